/*
 * Shows the form that adds or edits an account and saves it through GenericCustomerController,
 * which holds the field texts, the choices and the error flags. The constructor builds the
 * sections and binds them to that controller with bx::obx, so the widgets follow its values. Two
 * steps after the first frames then fill the form: firstFrame resets the controller and loads the
 * record, secondFrame starts the lookups and sets the focus. A save runs from submitSoon through
 * the validation to the controller's request. Callbacks and coroutines hold QPointers, because the
 * page or the controller can go while they wait.
 */
#include "app/widget/screen/account/ui/account_customer_form.h"

#include "app/models/json/decode_reply.h"
#include "app/web/route_screens.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_days_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/common_bank_details_form.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/screen/account/controllers/account_group_controller.h"
#include "app/widget/screen/account/ui/group_form.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace {

// Serves both the registration of the screen and the page that openForCashBankField pushes, so the
// two stay under one name.
const QString kRoute = QStringLiteral("/accountEdit");

// "/accountEdit": the record to edit (none for a new account), the bank lock and the entry type.
AccountCustomerForm* fromRoute(const QVariantMap& values)
{
    AccountCustomerForm::Props props;
    const QVariant customer = values.value(QStringLiteral("customer"));
    // A missing value, or one of another type, leaves props.customer unset, and the form then
    // opens empty instead of failing.
    if (customer.canConvert<AccountCustomerData>())
        props.customer = customer.value<AccountCustomerData>();
    props.isCashBankEntry = values.value(QStringLiteral("isCashBankEntry")).toBool();
    // An absent or null type keeps the default that Props carries; toString() on it would put an
    // empty string in its place.
    if (const QVariant type = values.value(QStringLiteral("entryType")); type.isValid() && !type.isNull())
        props.entryType = type.toString();
    return new AccountCustomerForm(std::move(props));
}

// Runs while the program's statics are initialised, so the route can be opened before a form was
// ever made. The constructor names the constant only to mark it as used.
const bool kRegistered = AppPages::registerScreen(kRoute, [](const QVariantMap& values) { return fromRoute(values); });

// The cash and bank account fields of the payment forms open this form for their accounts:
// the chosen one (its record holds the party id) to edit, none to add a bank account.
QCoro::Task<bool> openForCashBankField(std::optional<CashBankAccount> account, QString entryType)
{
    AccountCustomerForm::Props props{.isCashBankEntry = true};
    if (!entryType.isEmpty())
        props.entryType = entryType;
    if (account) {
        GenericCustomerController* c = bx::findOrNull<GenericCustomerController>();
        // The account's record has to hold an id that accountById can find. Without a controller,
        // a valid record or a match there is nothing to edit, so the caller gets false and no page
        // opens.
        const std::optional<CustomerListData> party = c && account->record.isValid() ? c->accountById(account->record.toLongLong()) : std::nullopt;
        if (!party)
            co_return false;
        // The list record and the form's record are separate types, so the party crosses over as
        // JSON: toJson writes it and decodeReply reads it back as the other type.
        props.customer = bx::json::decodeReply<AccountCustomerData>(QByteArray::fromStdString(party->toJson().dump()));
    }
    // Waits until the page has closed. _handleSubmit closes it with true after a save, while
    // close() passes an empty QVariant, which toBool() reads as false.
    const QVariant result = co_await AppNavigation::to([props] { return new AccountCustomerForm(props); }, kRoute);
    co_return result.toBool();
}

// A static needs a value, so the lambda makes the call for its side effect and returns a bool to
// store. From then on the dropdown can open this form through the installed function.
const bool kOpenerInstalled = [] {
    CashBankAccountDropdown::setAccountFormOpener(openForCashBankField);
    return true;
}();

// HexArgb writes the alpha first, the order Qt style sheets read for eight digits: 0xFF3B6D11
// becomes "#ff3b6d11".
QString hex(QRgb rgb) { return AppColors::color(rgb).name(QColor::HexArgb); }

bool isEnter(const QKeyEvent* key)
{
    // The Enter key of the number pad carries KeypadModifier, so that bit is dropped before the
    // comparison. Enter with Shift, Ctrl or Alt still does not count.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

QIcon glyphIcon(const QString& name, const QColor& color)
{
    // 40 by 40 device pixels at a ratio of 2 give a logical area of 20 by 20, which is why the
    // glyph is painted into a 20 px rectangle. The ratio has to be set before the painter opens,
    // or the glyph would fill only a quarter of the pixmap.
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    MaterialIcons::paint(p, name, QRectF(0, 0, 20, 20), color);
    return QIcon(pixmap);
}

// Makes a flat button whose hover and focus background is a circle: the radius of 15 px is half
// the fixed side of 30. It is returned without a parent, so the caller has to put it in a layout
// that adopts it.
QToolButton* iconButton(const char* objectName, const QString& glyph, const QColor& color, const QString& tip)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(objectName));
    b->setIcon(glyphIcon(glyph, color));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(30, 30);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 15px; }"
                                    "QToolButton:hover, QToolButton:focus { background: %1; }")
                         .arg(hex(AppColors::grey100)));
    return b;
}

// Compares the whole name, trimmed and without case: " Bank Accounts " matches, "My Bank" does
// not.
bool isBankGroupName(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    return lower == QLatin1String("bank") || lower == QLatin1String("bank accounts");
}

// The company field's label and hint, and the customer name field's label.
struct Labels {
    QString company, companyHint, name;
    bool operator==(const Labels&) const = default;
};

// Bank goes before expense for the company field, while the name label looks at the expense flag
// alone. With both flags set the result is "Name", "Enter Name" and "Account Name".
Labels labelsFor(bool cashBankEntry, bool expenseAccount, const QString& groupName)
{
    Labels out{QStringLiteral("Company / Party"), QStringLiteral("Enter Company Name"), QStringLiteral("Customer Name")};
    if (cashBankEntry || isBankGroupName(groupName)) {
        out.company = QStringLiteral("Name");
        out.companyHint = QStringLiteral("Enter Name");
    } else if (expenseAccount) {
        out.company = QStringLiteral("Expense Account Name");
        out.companyHint = QStringLiteral("Enter Expense Account Name");
    }
    if (expenseAccount)
        out.name = QStringLiteral("Account Name");
    return out;
}

// The party as the controller's record, through the same map the list records write.
std::optional<CustomerListData> asCustomerRecord(const AccountCustomerData& account)
{
    // A record that does not convert gives nullopt, so firstFrame leaves the fields reset instead
    // of letting an exception out of its frame callback.
    try {
        return bx::json::decodeReply<CustomerListData>(QByteArray::fromStdString(account.toJson().dump()));
    } catch (...) {
        return std::nullopt;
    }
}

// The signed-in user's country, unless the card got one while it was looked up.
QCoro::Task<void> initDefaultCountry(QPointer<CustomerSelectionController> card)
{
    if (!card)
        co_return;
    // The lookup fills this local value and not the card's own, so a country chosen during the
    // wait is still there to be found by the check after it.
    SelectedCountry fresh;
    co_await card->countryInitializer.initCountry(card.data(), fresh);
    if (card && !card->selectedCountry.peek())
        card->selectedCountry.set(fresh.peek());
}

} // namespace

// Builds the whole widget tree but loads no record yet; firstFrame does that. The order matters in
// two places: the group and registration fields must exist before the card, which takes them as a
// prop, and the sections must exist before the frame that wraps them.
AccountCustomerForm::AccountCustomerForm(Props props, QWidget* parent)
    : QWidget(parent),
      m_props(std::move(props)),
      m_c(bx::screenController<GenericCustomerController>()),
      m_groups(bx::screenController<AccountGroupController>())
{
    (void)kRegistered;
    (void)kOpenerInstalled;
    setObjectName(QStringLiteral("accountCustomerForm"));
    setProperty("pageTitle", title());
    // A QPointer turns null when its object is destroyed, so a callback that outlives the form or
    // the controller can test for that instead of using a dangling pointer.
    const QPointer<AccountCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    c->screenContext = this;

    // The group and registration type stand inside the card, under the contact row.
    auto* extras = new QWidget;
    extras->setObjectName(QStringLiteral("accountGroupFields"));
    auto* extraColumn = new QVBoxLayout(extras);
    extraColumn->setContentsMargins(0, 0, 0, 0);
    extraColumn->setSpacing(4);
    extraColumn->addWidget(buildGroupField());
    extraColumn->addWidget(buildRegistrationField());
    // Never squeezed below their height when the card's other fields come and go.
    for (QWidget* field : {static_cast<QWidget*>(m_groupField), m_registration})
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // No group is read yet. An empty name is no bank group, so the first labels follow the two
    // flags alone.
    const Labels first = labelsFor(m_props.isCashBankEntry, m_props.isExpenseAccount, QString());
    m_card = new CustomerSelectionCard({.controller = c->customerSelectionController,
                                        .isEditMode = isEditing(),
                                        .isMobileOptional = true,
                                        .extraFields = extras,
                                        .companyLabel = first.company,
                                        .companyHint = first.companyHint,
                                        .nameLabel = first.name});
    // Runs again when a value it read by calling it changes. That is why selectedGroupId() is
    // called and its result thrown away: a newly chosen group has to bring new labels.
    bx::obx(m_card, [self, c] {
        if (!self || !c)
            return;
        const QString group = c->groupNameController->text();
        (void)c->selectedGroupId();
        const Labels now = labelsFor(self->m_props.isCashBankEntry, self->m_props.isExpenseAccount, group);
        // From here on reads are no longer tracked, so whatever updateProps touches does not
        // become a reason to run this binding again.
        const bx::detail::RxTrackingScope untracked(nullptr);
        if (BorderTextField* company = self->m_card->textField(QStringLiteral("companyField")))
            company->updateProps([&](BorderTextField::Props& p) {
                p.label = now.company;
                p.hint = now.companyHint;
            });
        if (BorderTextField* name = self->m_card->textField(QStringLiteral("nameField")))
            name->updateProps([&](BorderTextField::Props& p) { p.label = now.name; });
    });
    // The group text is no observable: its changes ask the labels again.
    connect(c->groupNameController, &TextEditingController::textChanged, m_card, [self, c] {
        if (!self || !c)
            return;
        const Labels now = labelsFor(self->m_props.isCashBankEntry, self->m_props.isExpenseAccount, c->groupNameController->text());
        // The group name decides only the company field's texts. The name field's label depends on
        // the expense flag, which typing does not change, so it is left out here.
        if (BorderTextField* company = self->m_card->textField(QStringLiteral("companyField")))
            company->updateProps([&](BorderTextField::Props& p) {
                p.label = now.company;
                p.hint = now.companyHint;
            });
    });

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("accountFormContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_card);
    column->addWidget(buildOpeningBalanceSection());
    column->addWidget(buildTaxSettingsSection());
    column->addWidget(buildBankDetailsSection());

    m_save = new NormalButton({.onPressed = [self] {
                                   if (self)
                                       self->submitSoon();
                               },
                               .text = isEditing() ? QStringLiteral("Update Account") : QStringLiteral("Save Account"),
                               .isLoading = {c.data(), c->isLoading}});
    m_save->setObjectName(QStringLiteral("saveAccountButton"));
    // From here on the button is handled through its shake wrapper: the wrapper is what
    // placeSaveButton moves between the slots and what runValidation is given.
    m_shake = new ShakeWidget(m_save);
    m_shake->setObjectName(QStringLiteral("saveAccountShake"));
    // On a wide window (and inline) the button ends the body between two 24 px gaps; on a
    // narrow one it is the page's bottom bar. It moves between the two as the window does.
    m_bodySlot = new QWidget;
    m_bodySlot->setObjectName(QStringLiteral("saveInBody"));
    auto* bodyLine = new QVBoxLayout(m_bodySlot);
    bodyLine->setContentsMargins(16, 24, 16, 24);
    column->addWidget(m_bodySlot);
    QWidget* bottomBar = nullptr;
    // An inline form gets no bar slot, and placeSaveButton takes the null m_barSlot as a reason to
    // keep the button in the body.
    if (!m_props.isInline) {
        m_barSlot = new QWidget;
        m_barSlot->setObjectName(QStringLiteral("saveInBar"));
        auto* barLine = new QVBoxLayout(m_barSlot);
        barLine->setContentsMargins(0, 0, 0, 0);
        bottomBar = m_barSlot;
    }
    // The wrapper starts in the body slot, so it has a parent and a place before the first resize
    // or show event decides where it belongs.
    bodyLine->addWidget(m_shake);
    column->addStretch(1);

    QWidget* wrapper = FormUIHelper::buildRedesignFormWrapper(content, this, false, true);
    QWidget* appBar = m_props.isInline ? nullptr : customAppBar(this, title(), {.onBackPressed = [self] {
                                                                                   if (self)
                                                                                       self->close();
                                                                               }});
    m_frame = new WebFormLayout({.child = wrapper,
                                 .maxWidth = kMaxWidth,
                                 .isEmbedded = m_props.isInline,
                                 .appBar = appBar,
                                 .bottomBar = bottomBar,
                                 .title = title(),
                                 .breadcrumbs = QStringList{QStringLiteral("Account Master"), QStringLiteral("Account"), title()},
                                 .onBack = [self] {
                                     if (self)
                                         self->close();
                                 }},
                                this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // The fields are filled only after a frame, when the constructor is through and the bindings
    // have their widgets in place.
    bx::afterFrame(this, [self] {
        if (self)
            self->firstFrame();
    });
}

AccountCustomerForm::~AccountCustomerForm()
{
    // The shortcuts registered by showEvent hold callbacks to this form, so they go with it.
    WebShortcutHelper::instance().unregister(this);
    // After the frame in which the form goes: the next form starts from clean fields.
    if (GenericCustomerController* c = m_c.data()) {
        const QPointer<GenericCustomerController> held(c);
        // The timer's context is the controller and not the form, so the reset still runs once the
        // form is gone, and is dropped if the controller goes first.
        QTimer::singleShot(0, c, [held] {
            if (!held)
                return;
            held->resetAccountForm(true);
            held->customerSelectionController->resetFormState(true);
        });
    }
}

QString AccountCustomerForm::title() const { return isEditing() ? QStringLiteral("Edit Account") : QStringLiteral("Add Account"); }

// Looks the chosen id up among the loaded groups. It reads with peek, so a binding that calls it
// gains no dependency and must read the id and the list itself. An id whose group is not in the
// list gives nullopt, as no choice does.
std::optional<AccountMasterData> AccountCustomerForm::selectedGroup() const
{
    if (!m_c || !m_c->selectedGroupId.peek())
        return std::nullopt;
    for (const AccountMasterData& g : m_c->accountGroups().peek())
        if (g.id == m_c->selectedGroupId.peek())
            return g;
    return std::nullopt;
}

// ---- opening ----

void AccountCustomerForm::firstFrame()
{
    GenericCustomerController* c = m_c;
    if (!c)
        return;
    c->screenContext = this;
    CustomerSelectionController* card = c->customerSelectionController;
    // Both resets come before the record is loaded: run after onCustomerSelected, they would undo
    // the fields it fills.
    card->resetFormState(true);
    c->resetAccountForm(isEditing(), m_props.entryType, m_props.isCashBankEntry, m_props.isExpenseAccount);
    if (isEditing()) {
        if (const std::optional<CustomerListData> record = asCustomerRecord(*m_props.customer))
            c->onCustomerSelected(*record);
        // "Without" needs both a registration type of 2 and a blank GST number. Type 2 with "  "
        // gives "Without"; type 2 with a number, or another type with none, gives "With".
        const bool without = m_props.customer->registrationTypeId == 2 && m_props.customer->gstNumber.value_or(QString()).trimmed().isEmpty();
        c->onWithWithoutChanged(without ? QStringLiteral("Without") : QStringLiteral("With"));
    }
    // Set after the record is loaded, so the section starts closed whatever the loading left
    // there.
    card->isGradeDatesTagsExpanded.set(false);
    const QPointer<AccountCustomerForm> self(this);
    // Another frame passes before the focus is set, because focusFirstField looks for a visible
    // field and the record just loaded can hide some.
    bx::afterFrame(this, [self] {
        if (self)
            self->secondFrame();
    });
}

// Starts the lookups that fill the suggestions and dropdowns. They run detached, so none waits for
// another and the focus does not wait for the server. They are tied to the controller, which
// receives their results, and not to the form.
void AccountCustomerForm::secondFrame()
{
    GenericCustomerController* c = m_c;
    if (!c)
        return;
    CustomerSelectionController* card = c->customerSelectionController;
    // A country that came with the record is kept; the default is looked up only when there is
    // none.
    if (!card->selectedCountry.peek())
        bx::startDetached(bx::ownedBy(c, initDefaultCountry(card)), QStringLiteral("account form country"));
    bx::startDetached(bx::ownedBy(c, c->customListController->fetchCustomerGrades(true)), QStringLiteral("account form grades"));
    bx::startDetached(bx::ownedBy(c, c->fetchGroupNameList()), QStringLiteral("account form groups"));
    bx::startDetached(bx::ownedBy(c, c->fetchRegistrationTypeList()), QStringLiteral("account form registration types"));
    focusFirstField();
}

void AccountCustomerForm::focusFirstField()
{
    // m_focused makes this a one-time step, so a later show does not pull the focus from where the
    // user put it. While the form is hidden the flag stays false, and showEvent tries again.
    if (m_focused || !isVisible())
        return;
    // The first field that takes typing: the mobile number, or the first one left when the
    // group hides it.
    for (QLineEdit* input : m_card->findChildren<QLineEdit*>()) {
        // isVisibleTo asks about the input's state inside the form, so a field hidden with its row
        // is passed over. Read-only inputs are skipped because they take no typing. If no input
        // qualifies, the flag stays false for the next attempt.
        if (input->isVisibleTo(this) && input->isEnabled() && !input->isReadOnly() && input->focusPolicy() != Qt::NoFocus) {
            m_focused = true;
            input->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void AccountCustomerForm::placeSaveButton()
{
    // The button goes in the body for an inline form, for one without a bar and on a desktop
    // width; otherwise it goes in the bar.
    const bool inBody = m_props.isInline || !m_barSlot || ResponsiveHelper::isWebDesktop(this);
    QWidget* target = inBody ? m_bodySlot : m_barSlot;
    // Adding the wrapper to the other layout also takes it out of its old one. The test keeps a
    // resize that stays on the same side of the width limit from moving it again.
    if (m_shake->parentWidget() != target)
        target->layout()->addWidget(m_shake);
    // The slot without the button is hidden, or its margins would leave an empty strip: 24 px
    // above and below in the body.
    m_bodySlot->setVisible(inBody);
    if (m_barSlot)
        m_barSlot->setVisible(!inBody);
}

void AccountCustomerForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSaveButton();
}

void AccountCustomerForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed here as well as on a resize, so the button is right from the first time the form is
    // seen.
    placeSaveButton();
    // Shown after its opening steps ran: the focus comes now.
    if (!m_focused) {
        const QPointer<AccountCustomerForm> self(this);
        bx::afterFrame(this, [self] {
            if (self)
                self->focusFirstField();
        });
    }
    // This and the next call run at each show. hookEnterKeys marks the inputs it has done, so
    // repeating it adds nothing to them.
    registerShortcuts();
    hookEnterKeys();
}

void AccountCustomerForm::registerShortcuts()
{
    const QPointer<AccountCustomerForm> self(this);
    // The callback gets the configuration that lies beneath this one. copyWith replaces back,
    // submit and the form flag and carries the rest over, so the form does not have to know the
    // other shortcuts.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onBack = [self] { if (self) self->close(); },
                                 .onSubmit = [self] { if (self) self->submitSoon(); },
                                 .isFormPage = true});
    });
}

// Enter in any field saves, except where an open suggestion list takes it for a pick.
void AccountCustomerForm::hookEnterKeys()
{
    for (QLineEdit* input : findChildren<QLineEdit*>()) {
        // The mark lets this run again when inputs are added later, as for a new UPI row.
        // Installing the filter a second time would move it ahead of other filters set on the
        // input since then.
        if (input->property("accountFormEnter").toBool())
            continue;
        input->setProperty("accountFormEnter", true);
        input->installEventFilter(this);
    }
}

bool AccountCustomerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // Climbs from the input through its parents up to the form. Returning false for an open
        // suggestion panel lets the key go on to the field, which needs it to make the pick.
        for (QObject* up = watched; up && up != this; up = up->parent()) {
            if (auto* suggestions = qobject_cast<ModernSuggestionFieldBase*>(up); suggestions && suggestions->isPanelShown())
                return false;
        }
        submitSoon();
        // The key stops here. Passed on, it could climb to keyPressEvent, which asks for a save as
        // well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Gets the keys that no child took, such as Enter while the focus is on something other than a
// hooked line edit. Escape leaves the form and saves nothing.
void AccountCustomerForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    if (isEnter(event)) {
        submitSoon();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccountCustomerForm::mousePressEvent(QMouseEvent* event)
{
    // A press no control took: the keyboard goes away.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Leaves without saving. The caller's onClose comes first and replaces the rest; then the
// navigator closes the page with an empty result if it has one to go back to; otherwise the
// general back step runs.
void AccountCustomerForm::close()
{
    if (m_props.onClose) {
        // Copied before the call, because the callback may destroy the form and with it m_props
        // and the function being run.
        const auto onClose = m_props.onClose;
        onClose();
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop())
        closeFormPage(this, QVariant());
    else
        bx::Navigation::back();
}

// ---- save ----

void AccountCustomerForm::submitSoon()
{
    // One press, one save: a press while the check or the save runs does nothing.
    if (m_submitQueued || !m_c || m_c->isLoading.peek())
        return;
    // Started detached, because a button or key handler cannot wait. The task runs up to its first
    // wait at once, so m_submitQueued is already set when this call returns and a second press
    // finds it.
    bx::startDetached(_handleSubmit(), QStringLiteral("account form save"));
}

// Checks the fields, builds the body and sends it. It repeats submitSoon's test, so the rule of
// one save at a time holds for a direct call too.
QCoro::Task<void> AccountCustomerForm::_handleSubmit()
{
    const QPointer<AccountCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    if (!c || c->isLoading.peek() || m_submitQueued)
        co_return;
    // Set before the first wait. A return below that leaves the form in place has to clear it,
    // since a flag left set would block later saves.
    m_submitQueued = true;
    // An empty id stands for a new account; an existing one goes on as text, for example 42 as
    // "42". The check and the body must get the same id.
    const QString customerId = isEditing() && m_props.customer->id ? QString::number(*m_props.customer->id) : QString();
    const FormValidationUX::SyncValidator check = [c, customerId] { return c && c->validateAccountForm(customerId); };
    const bool valid = co_await FormValidationUX::runValidation(this, m_shake, check);
    // The form may have been destroyed during the wait, so no member is touched before this test.
    if (!self)
        co_return;
    if (!valid || !c) {
        self->m_submitQueued = false;
        co_return;
    }
    nlohmann::ordered_json body = c->prepareAccountSubmitBody(customerId);
    // Without a callback of the caller's the page closes with true once the server took it.
    std::function<void()> onSaved = self->m_props.onSaved;
    // A caller's own callback replaces the closing altogether, so that caller decides what becomes
    // of the form after a save.
    if (!onSaved)
        onSaved = [self] {
            if (self)
                closeFormPage(self, true);
        };
    // Handed over as a QPointer, so a form closed during the request reads as null and not as a
    // dangling parent.
    const QPointer<QWidget> context(self.data());
    co_await c->accountPartyAddUpdate(std::move(body), context, std::move(onSaved));
    // The saved callback may have closed the form by now, and then there is no flag left to clear.
    if (self)
        self->m_submitQueued = false;
}

// ---- group field ----

QWidget* AccountCustomerForm::buildGroupField()
{
    // The text, the choice and the suggestions live in the controller. Typing goes out through
    // onGroupNameChanged and a pick through onGroupNameSuggestionTap; the binding at the end
    // brings the label, the rows and the error state back into the field.
    const QPointer<AccountCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    auto* icons = new QWidget;
    icons->setObjectName(QStringLiteral("groupIcons"));
    auto* row = new QHBoxLayout(icons);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);
    m_editGroup = iconButton("editGroupButton", QStringLiteral("edit"), AppColors::color(AppColors::primaryColor), QStringLiteral("Edit Group"));
    m_deleteGroup = iconButton("deleteGroupButton", QStringLiteral("delete_outline"), AppColors::color(AppColors::red700), QStringLiteral("Delete Group"));
    m_addGroup = iconButton("addGroupButton", QStringLiteral("add_circle_outline"), AppColors::color(AppColors::primaryColor), QStringLiteral("Add Group"));
    m_clearGroup = iconButton("clearGroupButton", QStringLiteral("close"), AppColors::color(AppColors::webMutedText), QStringLiteral("Clear"));
    for (QToolButton* b : {m_editGroup, m_deleteGroup, m_addGroup, m_clearGroup})
        row->addWidget(b);
    // The group is looked up at the click and not when the button is made, so the group form gets
    // the choice as it stands then.
    connect(m_editGroup, &QToolButton::clicked, this, [self] {
        if (self)
            bx::startDetached(self->openGroupForm(self->selectedGroup()), QStringLiteral("edit group"));
    });
    connect(m_addGroup, &QToolButton::clicked, this, [self] {
        if (self)
            bx::startDetached(self->openGroupForm(std::nullopt), QStringLiteral("add group"));
    });
    connect(m_deleteGroup, &QToolButton::clicked, this, [self] {
        if (self)
            bx::startDetached(self->confirmDeleteGroup(), QStringLiteral("delete group"));
    });
    connect(m_clearGroup, &QToolButton::clicked, this, [self] {
        if (self)
            self->clearGroup();
    });

    m_groupField = new ModernSuggestionField<AccountMasterData>(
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
             // A tap repeats the search with the present text, so suggestions can appear before
             // anything is typed.
             if (c)
                 c->onGroupNameChanged(c->groupNameController->text());
         },
         .suffix = icons,
         // The controller waits for the typing to pause.
         .debounce = 0});
    m_groupField->setObjectName(QStringLiteral("groupNameField"));

    // Shared by the text signal and the binding, because the clear icon depends on both the text
    // and the chosen id. Typed text without a choice shows Clear next to Add; an editable group
    // shows Edit and Delete too. A group that does not say whether it is editable counts as not
    // editable.
    const auto showIcons = [self, c] {
        if (!self || !c)
            return;
        const std::optional<AccountMasterData> group = self->selectedGroup();
        const bool editable = group && group->isEditable.value_or(false);
        self->m_editGroup->setVisible(editable);
        self->m_deleteGroup->setVisible(editable);
        self->m_clearGroup->setVisible(!c->groupNameController->text().isEmpty() || c->selectedGroupId.peek().has_value());
    };
    connect(c->groupNameController, &TextEditingController::textChanged, m_groupField, showIcons);
    bx::obx(m_groupField, [self, c, showIcons] {
        if (!self || !c)
            return;
        QString label = QStringLiteral("Group Name");
        const std::optional<qint64> id = c->selectedGroupId();
        // Both the id and the list are read by calling them, because the groups may arrive after
        // the id was set and the label has to follow then as well.
        const QList<AccountMasterData>& all = c->accountGroups()();
        if (id) {
            for (const AccountMasterData& g : all) {
                if (g.id == id) {
                    // The place in the hierarchy is added to the label: "Assets" gives "Group Name
                    // (Assets)". An empty one keeps the plain label.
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
        // What the field depends on has been read above this line. The update below runs
        // untracked, so it cannot set off the binding that makes it.
        const bx::detail::RxTrackingScope untracked(nullptr);
        self->m_groupField->updateProps([&](ModernSuggestionField<AccountMasterData>::Props& p) {
            p.label = label;
            p.suggestions = std::move(rows);
            p.isError = isError;
            p.isValid = isValid;
        });
        // A newly loaded list can change whether the chosen group is found and editable while the
        // text stays the same, so the text signal alone would not be enough.
        showIcons();
    });
    return m_groupField;
}

void AccountCustomerForm::clearGroup()
{
    GenericCustomerController* c = m_c;
    if (!c)
        return;
    // A cash or bank entry is held to its group, so the clear button answers with a message and
    // leaves the choice alone.
    if (c->isCashBankEntry.peek()) {
        ModernToast::showError(QStringLiteral("Only Bank Accounts group is allowed for Bank"), this);
        return;
    }
    // The text is emptied first and the controller is then told of the empty name, the same pair
    // of steps as after a deleted group.
    c->groupNameController->clear();
    c->onGroupNameChanged(QString());
}

QCoro::Task<void> AccountCustomerForm::openGroupForm(std::optional<AccountMasterData> group)
{
    const QPointer<AccountCustomerForm> self(this);
    // The caller's handler takes over completely: the task ends after the call, and the group list
    // is not fetched again on this path. The handler is copied first, since it may remove this
    // form.
    if (m_props.onOpenGroupForm) {
        const auto open = m_props.onOpenGroupForm;
        open(std::move(group));
        co_return;
    }
    bx::Navigator* navigator = bx::Navigator::of(this);
    if (!navigator)
        co_return;
    const QVariant result = co_await navigator->toPage([group] { return new GroupForm({.group = group}); }, QString(), QVariant(), false);
    // A page closed without a true result changed nothing, so the list is fetched again only after
    // a save, and only if the form and the controller are still there.
    if (!self || !self->m_c || result.toBool() != true)
        co_return;
    const QPointer<GenericCustomerController> c = self->m_c;
    co_await bx::ownedBy(c.data(), c->fetchGroupNameList());
}

QCoro::Task<void> AccountCustomerForm::confirmDeleteGroup()
{
    const QPointer<AccountCustomerForm> self(this);
    // Keeps a copy of the group, so the one named in the question is the one deleted, even if the
    // choice changes while the dialog is open.
    const std::optional<AccountMasterData> group = selectedGroup();
    if (!group)
        co_return;
    const QString name = group->name.value_or(QString());
    // The dialog's callbacks need the dialog, which does not exist until its props are complete.
    // They share this holder, filled right after the construction; the QPointer in it turns null
    // when the dialog goes.
    auto holder = std::make_shared<QPointer<CustomLogoutDialog>>();
    auto* dialog = new CustomLogoutDialog({.title = QStringLiteral("Delete Group"),
                                           .message = QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\" group?"),
                                           .icon = glyphIcon(QStringLiteral("delete_outline"), Qt::white),
                                           .accentColor = AppColors::color(AppColors::red700),
                                           .onConfirm = [holder] {
                                               if (*holder)
                                                   AppDialogHelper::close(*holder, true);
                                           },
                                           .onCancel = [holder] {
                                               if (*holder)
                                                   AppDialogHelper::close(*holder, false);
                                           },
                                           .confirmText = QStringLiteral("Yes, Delete"),
                                           .cancelText = QStringLiteral("Cancel")});
    dialog->setObjectName(QStringLiteral("deleteGroupDialog"));
    *holder = dialog;
    const QVariant answer = co_await AppDialogHelper::getDialog(dialog);
    if (!answer.toBool() || !self || !self->m_c || !self->m_groups || !group->id)
        co_return;
    const QPointer<GenericCustomerController> c = self->m_c;
    const bool deleted = co_await self->m_groups->deleteGroup(*group->id, self.data());
    if (!c)
        co_return;
    // Fetched again whether or not the delete succeeded, so the suggestions show what the server
    // holds now.
    co_await bx::ownedBy(c.data(), c->fetchGroupNameList());
    // A group the server kept stays chosen.
    if (deleted && c && c->selectedGroupId.peek() == group->id) {
        // Reached only when the chosen id is still the deleted one. A group picked during the two
        // waits above is left as it is.
        c->groupNameController->clear();
        c->onGroupNameChanged(QString());
    }
}

// ---- registration or tax type ----

QWidget* AccountCustomerForm::buildRegistrationField()
{
    const QPointer<GenericCustomerController> c = m_c;
    // Made inside the form: shown while it has no parent it would open as a window of its own
    // and take the activation from the program's window.
    auto* field = new BorderTextField({.items = std::vector<DropdownItem>{}}, this);
    field->setObjectName(QStringLiteral("registrationTypeField"));
    m_registration = field;
    // One dropdown plays two parts: the tax type with its two fixed choices while showTaxType is
    // set, otherwise the registration types held by the controller.
    bx::obx(field, [c, field] {
        if (!c)
            return;
        const bool taxMode = c->showTaxType();
        // Tax mode goes before hiding: with both flags set the field still shows, as "Tax Type".
        const bool hidden = c->hideRegistrationType() && !taxMode;
        std::vector<DropdownItem> items;
        QVariant value;
        // Starts from the field's present props, so what is not set below is kept. Both branches
        // therefore have to set the same members; one left out would keep the other mode's label,
        // flags or handler after a switch.
        BorderTextField::Props next = field->props();
        if (taxMode) {
            items = {{QStringLiteral("GST"), QStringLiteral("GST")}, {QStringLiteral("TDS"), QStringLiteral("TDS")}};
            const QString tax = c->taxType();
            // An empty tax type becomes an invalid QVariant, meaning no selection, and not a
            // selection of an empty text.
            value = tax.isEmpty() ? QVariant() : QVariant(tax);
            next.label = QStringLiteral("Tax Type");
            next.hint = QStringLiteral("Select Tax Type");
            next.isError = false;
            next.isValid = !tax.isEmpty();
            // An invalid id is ignored here and the tax type keeps its value, unlike in the
            // handler below, which takes it as no choice.
            next.onItemSelected = [c](const QVariant& id) {
                if (c && id.isValid())
                    c->taxType.set(id.toString());
            };
        } else {
            // The ids go into the items as qlonglong, the type the selected value is given too, so
            // that the two can be compared. A type without an id is listed under 0.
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
                const std::optional<qint64> chosen = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
                c->selectedRegistrationTypeId.set(chosen);
                if (chosen)
                    c->registrationTypeValid.set(true);
                c->registrationTypeError.set(false);
                // Runs last, so the check of the dependent fields sees the new choice and the
                // cleared error.
                c->validateRegistrationDependentFields();
            };
        }
        next.items = std::move(items);
        next.selectedValue = value;
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->setVisible(!hidden);
        field->setProps(std::move(next));
    });
    return field;
}

// ---- opening balance and credit terms ----

QWidget* AccountCustomerForm::buildOpeningBalanceSection()
{
    const QPointer<AccountCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    CurrencyController* currency = CurrencyHelper::controller();

    auto* opening = new BorderTextField({.controller = c->openingBalanceController,
                                         .hint = QStringLiteral("Enter Opening Balance"),
                                         .keyboardType = TextInputType::Number,
                                         .onChanged = [c](const QString& text) {
                                             if (!c)
                                                 return;
                                             // Error and valid are two separate flags, not
                                             // opposites: a blank text is never valid, whether or
                                             // not it counts as an error. An amount that cannot be
                                             // read is an error and not valid.
                                             const bx::money::TypedAmount amount = bx::money::readTypedAmount(text);
                                             c->openingBalanceError.set(!amount.ok());
                                             c->openingBalanceValid.set(!text.trimmed().isEmpty() && amount.ok());
                                             // Typing an amount sets the side to "Dr" when none is
                                             // chosen yet; a side chosen before stays.
                                             if (c->acEntryType.peek().isEmpty())
                                                 c->acEntryType.set(QStringLiteral("Dr"));
                                         }});
    opening->setObjectName(QStringLiteral("openingBalanceField"));
    bx::obx(opening, [c, opening, currency] {
        if (!c)
            return;
        const QString label = QStringLiteral("Opening Balance (") + currency->activeSymbol() + QLatin1Char(')');
        const bool isError = c->openingBalanceError(), isValid = c->openingBalanceValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        opening->updateProps([&](BorderTextField::Props& p) {
            p.label = label;
            p.isError = isError;
            // The handler above sets the two flags one after the other, so for a moment both can
            // be true. The error wins.
            p.isValid = isValid && !isError;
            p.errorText = isError ? bx::money::notAnAmountText() : QString();
        });
    });
    QWidget* side = FormUIHelper::buildDebitCreditSelection(
        [c](const QString& chosen) {
            // An empty choice is turned into "Dr", so the selection cannot be left without a side.
            if (c)
                c->acEntryType.set(chosen.isEmpty() ? QStringLiteral("Dr") : chosen);
        },
        [c] { return c ? c->acEntryType() : QString(); });
    side->setObjectName(QStringLiteral("debitCreditSelection"));

    auto* limit = new BorderTextField({.controller = c->creditLimitController,
                                       .hint = QStringLiteral("Enter Credit Limit"),
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [c](const QString& text) {
                                           // The limit has an error state only; a readable one
                                           // gets no valid mark, unlike the opening balance.
                                           if (c)
                                               c->creditLimitError.set(!bx::money::readTypedAmount(text).ok());
                                       }});
    limit->setObjectName(QStringLiteral("creditLimitField"));
    bx::obx(limit, [c, limit, currency] {
        if (!c)
            return;
        const QString label = QStringLiteral("Credit Limit (") + currency->activeSymbol() + QLatin1Char(')');
        const bool isError = c->creditLimitError();
        const bx::detail::RxTrackingScope untracked(nullptr);
        limit->updateProps([&](BorderTextField::Props& p) {
            p.label = label;
            p.isError = isError;
            p.errorText = isError ? bx::money::notAnAmountText() : QString();
        });
    });
    // Read-only, because the number comes from the picker that a tap opens and not from typing.
    auto* days = new BorderTextField({.controller = c->creditDaysController,
                                      .label = QStringLiteral("Credit Days"),
                                      .hint = QStringLiteral("Select Credit Days"),
                                      .readOnly = true,
                                      .onTap = [self] {
                                          if (self)
                                              bx::startDetached(self->pickCreditDays(), QStringLiteral("credit days"));
                                      }});
    days->setObjectName(QStringLiteral("creditDaysField"));
    m_creditTerms = FormUIHelper::buildRedesignRow({limit, days});
    // The row needs a parent before its binding runs, since showing a widget that has none opens
    // it as a window. The tax and bank sections are made inside the form for the same reason.
    m_creditTerms->setParent(this);
    m_creditTerms->setObjectName(QStringLiteral("creditTermsRow"));
    bx::obx(m_creditTerms, [c, row = m_creditTerms] {
        if (c)
            row->setVisible(!c->customerSelectionController->hideGradeDatesTags());
    });

    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("openingBalanceSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("OPENING BALANCE")));
    column->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({opening, side}, {3, 2}), m_creditTerms}));
    m_openingSection = section;
    return section;
}

QCoro::Task<void> AccountCustomerForm::pickCreditDays()
{
    const QPointer<AccountCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    if (!c)
        co_return;
    bool ok = false;
    // toInt gives 0 for a blank or unreadable text as well as for a real "0"; ok tells them apart.
    // So "30" opens the picker on 30 and "" opens it with no number. Without a choice the field
    // keeps its text.
    const int current = c->creditDaysController->text().trimmed().toInt(&ok);
    const std::optional<int> chosen = co_await CustomDaysPicker::showDaysPicker(this, ok ? std::optional<int>(current) : std::nullopt);
    if (chosen && c)
        c->creditDaysController->setText(QString::number(*chosen));
}

// ---- tax settings ----

QWidget* AccountCustomerForm::buildTaxSettingsSection()
{
    const QPointer<GenericCustomerController> c = m_c;
    const std::vector<QString> options{QStringLiteral("Yes"), QStringLiteral("No")};
    QWidget* palette = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& option) { return option; }, options, QStringLiteral("TDS Applicable"),
        [c](std::optional<QString> chosen) {
            // Taking the choice back is stored as "No" and not as an empty value.
            if (c)
                c->tds.set(chosen ? *chosen : QStringLiteral("No"));
        },
        [c]() -> std::optional<QString> {
            if (!c)
                return std::nullopt;
            // The stored text is compared trimmed and without case, so " YES " selects "Yes". A
            // text that is neither yes nor no, an empty one included, selects nothing.
            const QString tds = c->tds().trimmed();
            if (tds.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Yes");
            if (tds.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("No");
            return std::nullopt;
        },
        QString(), QStringLiteral("Select TDS Option"), {}, {{QStringLiteral("YES"), QColor::fromRgba(0xFF3B6D11)}});
    palette->setObjectName(QStringLiteral("tdsPalette"));
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("taxSettingsSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("TAX SETTINGS")));
    column->addWidget(FormUIHelper::buildRedesignCard({palette}));
    bx::obx(section, [c, section] {
        if (c)
            section->setVisible(!c->hideTaxSettings());
    });
    m_taxSection = section;
    return section;
}

// ---- bank details ----

QWidget* AccountCustomerForm::buildBankDetailsSection()
{
    const QPointer<AccountCustomerForm> self(this);
    const QPointer<GenericCustomerController> c = m_c;
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("bankDetailsSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("BANK DETAILS")));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("bankFormHolder"));
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(16, 0, 16, 0);
    column->addWidget(holder);
    m_bankSection = section;

    // Remembers between runs of the binding which form state the widget below was built for. As a
    // shared pointer it also keeps that state alive for as long as it is the one shown.
    auto shown = std::make_shared<std::shared_ptr<BankDetailFormState>>();
    bx::obx(section, [self, c, section, holderColumn, shown] {
        if (!self || !c)
            return;
        // The list and the selected index are read here to be tracked. The index is thrown away,
        // because the one used comes from getBankFormIndexForCustomer, asked below where reads are
        // no longer tracked.
        const QList<std::shared_ptr<BankDetailFormState>> forms = c->bankForms();
        (void)c->selectedBankFormIndex();
        const bool hidden = c->hideBankDetails();
        const bx::detail::RxTrackingScope untracked(nullptr);
        const std::optional<QString> id = self->isEditing() && self->m_props.customer->id
                                              ? std::optional<QString>(QString::number(*self->m_props.customer->id))
                                              : std::nullopt;
        const int index = c->getBankFormIndexForCustomer(id);
        // An index outside the list gives no form, which hides the section: with two forms 0 and 1
        // are taken, while -1 and 2 give none.
        const std::shared_ptr<BankDetailFormState> form = index >= 0 && index < forms.size() ? forms[index] : nullptr;
        section->setVisible(!hidden && form);
        // The visibility is set before this return, since it can change while the form state stays
        // the same. Stopping here keeps the present widget, and with it the focus and cursor of
        // someone typing in it.
        if (form == *shown)
            return;
        *shown = form;
        // takeAt hands the layout item over, so it is deleted here, but the widget is not the
        // item's to delete. The widget is hidden at once and deleted later, because this can run
        // from a signal of that same widget.
        while (QLayoutItem* item = holderColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        if (!form)
            return;
        // The suggestions and the loading flag are passed together with the controller that owns
        // them, so the bank form can follow them without being built again.
        auto* bank = new CommonBankDetailsForm(
            {.form = form,
             .formIndex = index,
             .bankSuggestions = {c.data(), c->bankNameSuggestions},
             .isLoadingBankNames = {c.data(), c->isLoadingBankNames},
             .onBankNameChanged = [c](const QString& text) {
                 if (c)
                     c->onBankNameChanged(text);
             },
             .onBankNameSuggestionTap = [c](int formIndex, const FetchBranchNameBank& chosen) {
                 if (c)
                     c->onBankNameSuggestionTap(formIndex, chosen);
             },
             .onAddUpi = [self, c](int formIndex) {
                 if (!c)
                     return;
                 // The row is added first and the Enter keys are hooked on the next turn of the
                 // event loop, when the input for it can exist.
                 c->addUpiField(formIndex);
                 if (self)
                     QTimer::singleShot(0, self, [self] { if (self) self->hookEnterKeys(); });
             },
             .onRemoveUpi = [c](int formIndex, int upiIndex) {
                 if (c)
                     c->removeUpiField(formIndex, upiIndex);
             },
             .onSetPrimaryUpi = [c](int formIndex, int upiIndex) {
                 if (c)
                     c->setPrimaryUpi(formIndex, upiIndex);
             },
             .onValidate = [c, id] {
                 if (c)
                     c->validateBankFields(id);
             }});
        holderColumn->addWidget(bank);
        // The new bank form brings inputs that showEvent has not seen, so they are hooked here;
        // without this, Enter in them would not go through the form's filter.
        QTimer::singleShot(0, self, [self] { if (self) self->hookEnterKeys(); });
    });
    return section;
}
