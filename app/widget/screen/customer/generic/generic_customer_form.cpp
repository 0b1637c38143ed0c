/*
 * Builds the customer form: a customer card with group and registration fields, an optional
 * inquiry section, a save button and the page frame. The state lives in the controller; reactions
 * read its values and push them into the widgets, and the widgets' callbacks write back to it.
 * After the first frame the controller is reset and, when editing, the customer is loaded. Saving
 * runs the field checks and then hands the customer's id, if there is one, to the onSubmit
 * callback. Whether the form may be edited decides if the card is built read-only, while inquiries
 * have a wider test of their own.
 */
#include "app/widget/screen/customer/generic/generic_customer_form.h"

#include "app/web/widgets/web_form_layout.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/generic/all_caps_for_inquiry_with_space_input_formatter.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxWidth = 850;
constexpr int kAddButtonSize = 56;
constexpr int kChipSpacing = 6;
// Stands for no status chosen: picking it in the status dropdown does not count as a valid choice.
const QString kSelectStatus = QStringLiteral("Select Status");

// Shows the icon font's glyph when the name is known there; otherwise the fallback text stays in
// the button's normal font. The button is made without a parent, so whoever takes it into a layout
// or bar has to give it one.
QPushButton* glyphButton(const char* icon, const char* name, const QString& fallback)
{
    auto* b = new QPushButton;
    const std::optional<QChar> glyph = MaterialIcons::codepoint(QString::fromLatin1(icon));
    b->setText(glyph ? QString(*glyph) : fallback);
    if (glyph)
        b->setFont(MaterialIcons::font(20));
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

// The title alone can put a page under Inquiry: "Edit Inquiry" gives Inquiry > Edit Inquiry even
// when isInquiry is false. The match is case-sensitive.
QStringList GenericCustomerForm::breadcrumbsFor(const QString& title, bool isInquiry)
{
    if (isInquiry || title.contains(QLatin1String("Inquiry")))
        return {QStringLiteral("Inquiry"), title};
    return {QStringLiteral("Account Master"), QStringLiteral("Customer"), title};
}

// The controller is read from m_args and not from args, which has been moved from by then. This
// needs m_args to be declared before m_c in the class, as members are initialised in that order.
GenericCustomerForm::GenericCustomerForm(GenericCustomerFormArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_c(m_args.controller)
{
    setObjectName(QStringLiteral("genericCustomerForm"));
    // An empty id becomes no id at all, so isEditing(), firstFrame() and submitId() can go by
    // whether there is a value.
    m_args.customerId = nonEmpty(m_args.customerId);
    Q_ASSERT(m_c);
    // The callbacks and reactions below hold this guarded pointer instead of a bare this, and test
    // it first, as they may run when the form is already gone.
    const QPointer<GenericCustomerForm> self(this);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("customerFormContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_cardHolder = new QWidget;
    m_cardHolder->setObjectName(QStringLiteral("customerCardHolder"));
    m_cardColumn = new QVBoxLayout(m_cardHolder);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cardHolder);
    // The card follows the editable test: rebuilt only when its answer changes.
    bx::obx(m_cardHolder, [self] {
        if (self && self->m_c)
            self->rebuildCard(!self->editable());
    });

    if (m_args.isInquiry) {
        m_inquiry = buildInquirySection();
        column->addWidget(m_inquiry);
    }
    column->addSpacing(24);

    m_save = new NormalButton({.onPressed = [self] {
                                   if (self)
                                       bx::startDetached(self->submit(), QStringLiteral("customer form save"));
                               },
                               .text = m_args.addButtonText,
                               .isLoading = {m_c.data(), m_c->isLoading}});
    m_save->setObjectName(QStringLiteral("saveCustomerButton"));
    // The shake widget wraps the save button, and submit() passes it to the validation run. The
    // column therefore gets the wrapper and not the button itself.
    m_shake = new ShakeWidget(m_save);
    m_shake->setObjectName(QStringLiteral("saveCustomerShake"));
    column->addWidget(m_shake);
    bx::obx(m_save, [self] {
        if (!self || !self->m_c)
            return;
        // A customer picked in the card turns the button to its edit text even on a form opened
        // without an id. The test matches submitId(): the edit text shows when there is an id to
        // send.
        const auto& found = self->m_c->customerSelectionController->selectedCustomer();
        const bool edit = self->isEditing() || (found && found->id);
        self->m_save->setText(edit ? self->m_args.editButtonText : self->m_args.addButtonText);
    });

    QWidget* wrapper = FormUIHelper::buildRedesignFormWrapper(content, this, false, false);
    // An embedded form gets no app bar, and so no refresh button either. On a page of its own,
    // refresh is offered for a new customer but not while editing.
    if (!m_args.isEmbedded) {
        CustomAppBarOptions bar{.onBackPressed = [self] {
            if (self)
                self->close();
        }};
        if (!isEditing()) {
            auto* refresh = glyphButton("refresh", "refreshCustomerForm", QStringLiteral("⟳"));
            refresh->setToolTip(QStringLiteral("Refresh"));
            refresh->setStyleSheet(QStringLiteral("QPushButton { color: #111827; background: transparent; border: none; padding: 6px; }"
                                                  "QPushButton:hover, QPushButton:focus { background: #F3F4F6; border-radius: 18px; }"));
            connect(refresh, &QPushButton::clicked, this, [self] {
                if (self && self->m_args.onRefresh)
                    self->m_args.onRefresh();
            });
            m_refresh = refresh;
            bar.actions = {refresh};
        }
        m_appBar = customAppBar(this, m_args.title, std::move(bar));
    }
    m_frame = new WebFormLayout({.child = wrapper,
                                 .maxWidth = kMaxWidth,
                                 .isEmbedded = m_args.isEmbedded,
                                 .appBar = m_appBar,
                                 .title = m_args.title,
                                 .breadcrumbs = breadcrumbsFor(m_args.title, m_args.isInquiry),
                                 .onBack = [self] {
                                     if (self)
                                         self->close();
                                 }},
                                this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // The reset waits until after the first frame, when the reactions set up above are in place
    // and can carry the fresh values into the widgets.
    bx::afterFrame(this, [self] {
        if (self)
            self->firstFrame();
    });
}

GenericCustomerForm::~GenericCustomerForm() = default;

CustomerSelectionCard* GenericCustomerForm::card() const { return m_card.data(); }

// Goes by the id the form was opened with. Picking an existing customer in the card does not
// change the answer.
bool GenericCustomerForm::isEditing() const { return m_args.customerId.has_value(); }

// Without a canEdit callback the form is editable. The test is also called inside reactions, so
// reactive values that canEdit reads make them run again.
bool GenericCustomerForm::editable() const { return m_args.canEdit ? m_args.canEdit() : true; }

// Wider than editable(): on a read-only form an inquiry can still be added if the controller's
// addUpdateCheck() allows it. That check is not asked while the form is editable.
bool GenericCustomerForm::canAddInquiry() const { return m_c && (editable() || m_c->addUpdateCheck()); }

void GenericCustomerForm::firstFrame()
{
    if (!m_c)
        return;
    // The reset has to come before the fetch. The other way round it could clear details that were
    // just loaded.
    m_c->resetAndInitialize();
    if (m_args.customerId)
        bx::startDetached(bx::ownedBy(m_c.data(), m_c->fetchcustomerListDetail(*m_args.customerId, true)), QStringLiteral("customer detail"));
}

void GenericCustomerForm::close()
{
    // A given onClose replaces the navigation altogether. It may take the form down with it, so
    // nothing of the form is touched after the call.
    if (m_args.onClose) {
        m_args.onClose();
        return;
    }
    // With a page to go back to in the surrounding navigator, the form closes as a form page; with
    // no navigator, or nothing to pop, the general back step is used.
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop())
        closeFormPage(this, false);
    else
        bx::Navigation::back();
}

void GenericCustomerForm::mousePressEvent(QMouseEvent* event)
{
    // A press no control took: the keyboard focus goes.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// The id the form was opened with wins over the customer picked in the card. A picked customer
// with id 42 gives "42"; with neither there is no value, and onSubmit gets an empty optional. The
// peek() reads without making a calling reaction depend on the selection.
std::optional<QString> GenericCustomerForm::submitId() const
{
    if (m_args.customerId)
        return m_args.customerId;
    if (!m_c)
        return std::nullopt;
    const auto& found = m_c->customerSelectionController->selectedCustomer.peek();
    if (found && found->id)
        return QString::number(*found->id);
    return std::nullopt;
}

QCoro::Task<void> GenericCustomerForm::submit()
{
    // The form and the controller can both go away while the validation is awaited, so they are
    // held as guarded pointers and tested again afterwards.
    const QPointer<GenericCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    // A press while the controller is still loading is dropped, so one save does not start on top
    // of another.
    if (!c || c->isLoading.peek())
        co_return;
    // The card's fields mark an error without words: the check's first message is shown.
    const FormValidationUX::SyncValidator check = [c] { return c && c->validateCustomerFields(); };
    if (!co_await FormValidationUX::runValidation(this, m_shake, check, {.sayHeldBack = true}))
        co_return;
    if (!self || !self->m_args.onSubmit)
        co_return;
    // The callback is copied into the coroutine before it is awaited. It may close the form, which
    // would destroy m_args and the function object in it while it is still running.
    const auto onSubmit = self->m_args.onSubmit;
    co_await onSubmit(self->submitId());
}

// ---- the customer card ----

void GenericCustomerForm::rebuildCard(bool readOnly)
{
    // Needs both tests: on the first call there is no card yet, whatever m_builtReadOnly holds,
    // and later calls with the same answer keep the card and what the user has open in it.
    if (m_builtReadOnly == readOnly && m_card)
        return;
    m_builtReadOnly = readOnly;
    // What the new card reads while it is made is not this reaction's.
    const bx::detail::RxTrackingScope untracked(nullptr);
    // The old card is hidden at once and deleted when control is back in the event loop, as one of
    // its own handlers may still be running. Until then it stays in the column, but hidden it
    // takes no room.
    if (m_card) {
        m_card->hide();
        m_card->deleteLater();
    }
    // The group and registration fields are made anew with each card, because both take their
    // read-only state when they are built. Their text and choice survive the change, as those are
    // held by the controller.
    auto* extras = new QWidget;
    extras->setObjectName(QStringLiteral("customerGroupFields"));
    auto* extraColumn = new QVBoxLayout(extras);
    extraColumn->setContentsMargins(0, 0, 0, 0);
    extraColumn->setSpacing(4);
    extraColumn->addWidget(buildGroupField(readOnly));
    extraColumn->addWidget(buildRegistrationField(readOnly));
    // The list type is peeked, so isMobileOptional is settled when the card is built and a later
    // change of the type does not rebuild it.
    m_card = new CustomerSelectionCard({.controller = m_c->customerSelectionController,
                                        .isEditMode = isEditing(),
                                        .isReadOnly = readOnly,
                                        .isMobileOptional = m_c->listType.peek() == QLatin1String("account_customer"),
                                        .extraFields = extras,
                                        .showIdentitySection = true,
                                        .resetOnOpen = true},
                                       m_cardHolder);
    m_cardColumn->addWidget(m_card);
}

QWidget* GenericCustomerForm::buildGroupField(bool readOnly)
{
    const QPointer<GenericCustomerController> c = m_c;
    auto* clear = glyphButton("close", "clearGroupButton", QStringLiteral("✕"));
    clear->setFixedSize(32, 32);
    clear->setStyleSheet(QStringLiteral("QPushButton { color: #6B7280; background: transparent; border: none; border-radius: 16px; }"
                                        "QPushButton:hover, QPushButton:focus { background: #F3F4F6; }"));
    clear->setToolTip(QStringLiteral("Clear"));
    // Typing, tapping and clearing all end in onGroupNameChanged(). A tap passes the text already
    // there, so suggestions are asked for before anything is typed.
    auto* field = new ModernSuggestionField<AccountMasterData>(
        {.controller = c->groupNameController,
         .label = QStringLiteral("Group Name"),
         .hint = QStringLiteral("Search Group Name"),
         .itemText = [](const AccountMasterData& g) { return g.name.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onGroupNameChanged(text);
         },
         .onSelected = [c](const AccountMasterData& g) {
             if (c)
                 c->onGroupNameSuggestionTap(g);
         },
         .onTap = [c] {
             if (c)
                 c->onGroupNameChanged(c->groupNameController->text());
         },
         .suffix = clear,
         .readOnly = readOnly,
         // The controller waits for the typing to pause.
         .debounce = 0});
    field->setObjectName(QStringLiteral("groupNameField"));
    // In a cash or bank entry the group may not be cleared, so the press shows a message and
    // leaves text and choice alone. Otherwise the text is emptied first and the controller is then
    // told of the empty name.
    connect(clear, &QPushButton::clicked, field, [c] {
        if (!c)
            return;
        if (c->isCashBankEntry.peek()) {
            ModernToast::showError(QStringLiteral("Only Bank Accounts group is allowed for Bank"), c->screenContext.data());
            return;
        }
        c->groupNameController->clear();
        c->onGroupNameChanged(QString());
    });
    // The cross shows on an editable field that has text or a chosen group. Text changes reach it
    // through the signal below; a change of the chosen id, which is only peeked here, reaches it
    // through the reaction that reads selectedGroupId().
    const auto showClear = [c, clear, readOnly] {
        if (c)
            clear->setVisible(!readOnly && (!c->groupNameController->text().isEmpty() || c->selectedGroupId.peek().has_value()));
    };
    connect(c->groupNameController, &TextEditingController::textChanged, clear, showClear);
    bx::obx(field, [c, field, showClear] {
        if (!c)
            return;
        QString label = QStringLiteral("Group Name");
        // The label names where the chosen group sits: with a hierarchy of "Assets" it reads
        // "Group Name (Assets)". The list of groups is read only while an id is chosen, so without
        // one its changes do not run this reaction through the label.
        if (const std::optional<qint64> id = c->selectedGroupId()) {
            for (const AccountMasterData& g : c->accountGroups()()) {
                if (g.id == id) {
                    if (const QString where = g.displayHierarchyWithoutName(); !where.isEmpty())
                        label = QStringLiteral("Group Name (") + where + QLatin1Char(')');
                    break;
                }
            }
        }
        std::vector<AccountMasterData> rows;
        for (const AccountMasterData& g : c->filteredGroups())
            rows.push_back(g);
        const bool isError = c->groupError(), isValid = c->groupValid();
        // Tracking ends here: reads made while the field updates must not become triggers of this
        // reaction. A value the reaction should follow has to be read above this line. The other
        // reactions with this scope are built the same way.
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](ModernSuggestionField<AccountMasterData>::Props& p) {
            p.label = label;
            p.suggestions = std::move(rows);
            p.isError = isError;
            p.isValid = isValid;
        });
        showClear();
    });
    return field;
}

QWidget* GenericCustomerForm::buildRegistrationField(bool readOnly)
{
    const QPointer<GenericCustomerController> c = m_c;
    auto* field = new BorderTextField({.readOnly = readOnly, .items = std::vector<DropdownItem>{}, .isDisabled = readOnly});
    field->setObjectName(QStringLiteral("registrationTypeField"));
    bx::obx(field, [c, field, readOnly] {
        if (!c)
            return;
        const bool taxMode = c->showTaxType();
        // One field serves two purposes, and tax mode wins. With the flags visibilityOf() gives
        // for TaxAndTrading, registration hidden and tax type shown, it stays visible as Tax Type;
        // with those for Internal it disappears.
        field->setVisible(!c->hideRegistrationType() || taxMode);
        std::vector<DropdownItem> items;
        QVariant value;
        // Starts from the field's present props, so settings not named below are kept. Everything
        // that differs between the two modes must be set in both branches, or the other mode's
        // value would linger.
        BorderTextField::Props next = field->props();
        if (taxMode) {
            items = {{QStringLiteral("GST"), QStringLiteral("GST")}, {QStringLiteral("TDS"), QStringLiteral("TDS")}};
            const QString tax = c->taxType();
            // An empty tax type becomes an invalid QVariant, which means no selection, rather than
            // an item with an empty value.
            value = tax.isEmpty() ? QVariant() : QVariant(tax);
            next.label = QStringLiteral("Tax Type");
            next.hint = QStringLiteral("Select Tax Type");
            // The error and valid marks belong to the registration type, so they are taken off
            // while the field shows the tax type.
            next.isError = false;
            next.isValid = false;
            next.onItemSelected = [c](const QVariant& id) {
                if (c && id.isValid())
                    c->taxType.set(id.toString());
            };
        } else {
            // A type without an id is listed under 0, and one without a name gets an empty text.
            for (const AccountMasterData& t : c->registrationTypes())
                items.push_back({QVariant(qlonglong(t.id.value_or(0))), t.name.value_or(QString())});
            if (const std::optional<qint64> id = c->selectedRegistrationTypeId())
                value = QVariant(qlonglong(*id));
            next.label = QStringLiteral("Registration Type");
            next.hint = QStringLiteral("Select Registration Type");
            next.isError = c->registrationTypeError();
            next.isValid = c->registrationTypeValid();
            next.onItemSelected = [c](const QVariant& id) {
                if (!c)
                    return;
                // An invalid value means the choice was taken back and is stored as no id, not as
                // 0.
                const std::optional<qint64> chosen = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
                c->selectedRegistrationTypeId.set(chosen);
                if (chosen)
                    c->registrationTypeValid.set(true);
                c->registrationTypeError.set(false);
                // Comes last, so the checks that depend on the registration type see the new id.
                c->validateRegistrationDependentFields();
            };
        }
        next.items = std::move(items);
        next.selectedValue = value;
        next.readOnly = readOnly;
        next.isDisabled = readOnly;
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->setProps(std::move(next));
    });
    return field;
}

// ---- the inquiry section ----

QWidget* GenericCustomerForm::buildInquirySection()
{
    const QPointer<GenericCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("inquirySection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(6);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Inquiry Details")));

    // Shared by the plus button and the Enter key. The tests are made here as well, since the
    // button is not disabled while loading and Enter does not go through the button.
    const auto add = [self, c] {
        if (self && c && self->canAddInquiry() && !c->isLoading.peek())
            c->addInquiry();
    };
    auto* inquiry = new SpeechTextField({.controller = c->inquiryController,
                                         .label = QStringLiteral("Inquiry"),
                                         .hint = QStringLiteral("Enter Query"),
                                         .onChanged = [c](const QString& text) {
                                             if (!c)
                                                 return;
                                             // Typing takes the error mark off at once, without
                                             // waiting for the next check; the valid mark follows
                                             // whether there is any text.
                                             c->inquiryError.set(false);
                                             c->inquiryValid.set(!text.isEmpty());
                                         },
                                         .formatters = {AllCapsForInquiryWithSpaceInputFormatter{}},
                                         .maxLines = 1,
                                         .inputAction = TextInputAction::Done,
                                         .onSubmitted = [add](const QString&) { add(); }});
    inquiry->setObjectName(QStringLiteral("inquiryField"));
    auto* plus = new QPushButton(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("addInquiryButton"));
    plus->setFixedSize(kAddButtonSize, kAddButtonSize);
    plus->setCursor(Qt::PointingHandCursor);
    plus->setToolTip(QStringLiteral("Add inquiry"));
    plus->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #3E3C98; border: none; border-radius: 12px; font-size: 26px; font-weight: 500; }"
                                       "QPushButton:hover, QPushButton:focus { background: #4F4DB0; }"
                                       "QPushButton:disabled { background: #A5A4CF; }"));
    connect(plus, &QPushButton::clicked, section, add);
    auto* entry = new QWidget;
    auto* entryRow = new QHBoxLayout(entry);
    entryRow->setContentsMargins(0, 0, 0, 0);
    entryRow->setSpacing(8);
    entryRow->addWidget(inquiry, 1);
    entryRow->addWidget(plus, 0, Qt::AlignTop);
    bx::obx(inquiry, [self, c, inquiry, plus] {
        if (!self || !c)
            return;
        const bool open = self->canAddInquiry();
        const bool isError = c->inquiryError(), isValid = c->inquiryValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        inquiry->updateProps([&](SpeechTextField::Props& p) {
            p.isError = isError;
            p.isValid = isValid;
        });
        // Closed to typing and touches while inquiries may not be added.
        inquiry->setAttribute(Qt::WA_TransparentForMouseEvents, !open);
        // Ignoring the mouse does not stop the Tab key, so the focus policy is closed too, on the
        // field and on its inner line edit. Read-only then covers a line edit that already has the
        // focus when the right to add goes away.
        inquiry->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
        if (QLineEdit* input = inquiry->input()) {
            input->setReadOnly(!open);
            input->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
        }
        plus->setEnabled(open);
    });

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("inquiryChips"));
    auto* flow = new FlowLayout(chips, kChipSpacing);
    flow->setContentsMargins(0, 0, 0, 0);
    bx::obx(chips, [c, chips, flow] {
        if (!c)
            return;
        const QStringList list = c->inquiries();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // takeAt() hands over the layout item, which has to be deleted here, but not its widget.
        // The chip is deleted later because its own click may have led here: removeInquiry()
        // changes the list while the chip's clicked signal is still being handled.
        while (QLayoutItem* item = flow->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        for (const QString& text : list) {
            auto* chip = new QPushButton(text + QStringLiteral("  ✕"), chips);
            chip->setObjectName(QStringLiteral("inquiryChip"));
            // The button's text carries the cross as well, so the plain inquiry is kept in a
            // property.
            chip->setProperty("inquiry", text);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setToolTip(QStringLiteral("Remove"));
            chip->setStyleSheet(QStringLiteral("QPushButton { color: #3E3C98; background: rgba(62,60,152,0.08); border: 1px solid rgba(62,60,152,0.35);"
                                               " border-radius: 14px; padding: 4px 10px; font-size: 12px; font-weight: 600; }"
                                               "QPushButton:hover, QPushButton:focus { background: rgba(62,60,152,0.16); }"));
            // Always removable, also where no inquiry may be added.
            QObject::connect(chip, &QPushButton::clicked, chip, [c, text] {
                if (c)
                    c->removeInquiry(text);
            });
            flow->addWidget(chip);
        }
        // With no inquiries the row is hidden, so it takes no space between the entry and the
        // status.
        chips->setVisible(!list.isEmpty());
    });

    auto* statusHolder = new QWidget;
    statusHolder->setObjectName(QStringLiteral("leadStatusField"));
    auto* statusColumn = new QVBoxLayout(statusHolder);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    // A new customer has no id yet, so the dropdown gets "temp". The value is fixed when the
    // section is built.
    const QString itemId = m_args.customerId.value_or(QStringLiteral("temp"));
    // Unlike the other fields, the dropdown is built anew whenever the status, its marks or the
    // editable test change, as the helper returns a finished widget. The holder stays in place, so
    // the surrounding row is not disturbed.
    bx::obx(statusHolder, [self, c, statusHolder, statusColumn, itemId] {
        if (!self || !c)
            return;
        const QString status = c->customerStatus();
        const bool disabled = !self->editable();
        const bool isError = c->customerStatusError(), isValid = c->customerStatusValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        while (QLayoutItem* item = statusColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        statusColumn->addWidget(StatusDropdownHelper::buildLeadStatusDropdown(
            status, disabled, isError, isValid, itemId,
            [c](const QString& chosen) {
                if (!c)
                    return;
                c->customerStatus.set(chosen);
                c->customerStatusError.set(false);
                // Picking "Select Status" or an empty text stores it but leaves both marks off:
                // neither an error nor a valid choice.
                c->customerStatusValid.set(!chosen.isEmpty() && chosen != kSelectStatus);
            },
            [c](QString, QString chosen) -> QCoro::Task<> {
                // Sets the status without touching the marks and ignores the first argument. There
                // is nothing to wait for, so a task that is already finished is returned.
                if (c)
                    c->customerStatus.set(chosen);
                return bx::finishedTask();
            }));
        (void)statusHolder;
    });

    // The earliest day offered is today's date as read when the section is built. A picked time
    // goes to the controller first and comes back through the reaction below.
    auto* followUp = new CustomDateTimePicker({.label = QStringLiteral("Follow-up date & time"),
                                               .hint = QStringLiteral("DD-MM-YYYY"),
                                               .onChanged = [c](std::optional<QDateTime> at) {
                                                   if (c)
                                                       c->onFollowupDateSelected(at);
                                               },
                                               .firstDate = QDate::currentDate(),
                                               .includeTime = true,
                                               .fixedHeight = true});
    followUp->setObjectName(QStringLiteral("followUpField"));
    bx::obx(followUp, [c, followUp] {
        if (!c)
            return;
        // The picker shows the controller's value, so a date set by a reset or by loaded details
        // appears the same way as one picked by hand.
        const std::optional<QDateTime> at = c->followUpDate();
        const bool isError = c->followUpError(), isValid = c->followUpValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        followUp->updateProps([&](CustomDateTimePicker::Props& p) {
            p.selectedDate = at;
            p.isError = isError;
            p.isValid = isValid;
        });
    });

    column->addWidget(FormUIHelper::buildRedesignCard({entry, chips, FormUIHelper::buildRedesignRow({statusHolder, followUp})}));
    return section;
}
