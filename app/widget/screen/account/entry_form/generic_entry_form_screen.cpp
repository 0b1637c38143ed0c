/*
 * Runs one voucher form on a GenericEntryController, from opening to save. The constructor builds
 * sections chosen by the controller's type; a frame later _modeStep fills or clears the form, then
 * _listStep fetches party lists, settings and the voucher number. Button, Enter and shortcut all
 * go through submitSoon, which lets one request run at a time, and _handleSubmit validates, saves
 * and closes. The controller outlives neither the form nor the requests by any guarantee, so
 * coroutines hold weak pointers and test them again after waiting.
 */
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/utils/helper/invoice_sequence_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/utils/web_screen_titles.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/common/account_strings.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/entry_form_rules.h"
#include "app/widget/controller/custom_list_controller.h"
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
#include <QCoroTask>
#include <cmath>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

bool isEnter(const QKeyEvent* key)
{
    // Qt marks the number pad's Enter with the keypad modifier, so that one is masked out.
    // Shift+Enter or Ctrl+Enter does not count.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool oneOf(const QString& type, std::initializer_list<const char*> names)
{
    // Whole names are compared, case included: "Expense" does not match "GstExpense".
    for (const char* name : names) {
        if (type == QLatin1String(name))
            return true;
    }
    return false;
}

// The party lists of the type; the matches run once they are in, while the form is shown.
enum class ListMatch { None, Party, ExpenseAccount };

QCoro::Task<void> loadPartyLists(QPointer<GenericEntryFormScreen> screen, QPointer<GenericCustomerController> customers,
                                 GenericCustomerController::PartyLists lists, ListMatch match)
{
    if (!customers)
        co_return;
    // The form can be closed during this wait, hence the second check before it is touched.
    co_await bx::ownedBy(customers.data(), customers->fetchRequiredPartyLists(lists));
    if (!screen)
        co_return;
    // Matching before the fetch would search lists that may not hold the entry's account yet.
    if (match == ListMatch::Party)
        screen->matchParty();
    else if (match == ListMatch::ExpenseAccount)
        screen->matchExpenseAccount();
}

// A bank voucher starts on the bank account used last; with none yet, the one of the newest
// bank voucher.
QCoro::Task<void> rememberBankAccount(QPointer<GenericEntryController> c)
{
    if (!c)
        co_return;
    co_await bx::ownedBy(c.data(), c->fetchEntryList(false, true));
    if (!c)
        co_return;
    // The first row is taken as the newest voucher.
    const QList<AccountingEntryData> rows = c->entries.rows.peek();
    // The id is static, so later forms share it. With no rows, or no account on the first, it
    // stays as it was and the next bank form asks again.
    if (!rows.isEmpty() && rows.first().cashBankAccountId)
        GenericEntryController::lastBankAccountId = rows.first().cashBankAccountId;
}

} // namespace

// m_c is read from m_props after the move, and members initialise in the order of their
// declaration, so the class must declare m_props before m_c.
GenericEntryFormScreen::GenericEntryFormScreen(Props props, QWidget* parent)
    : QWidget(parent),
      partySearchController(new TextEditingController(this)),
      expenseAccountSearchController(new TextEditingController(this)),
      m_props(std::move(props)),
      m_c(m_props.controller)
{
    setObjectName(QStringLiteral("genericEntryFormScreen"));
    // Checked in debug builds alone; buildFrame uses the controller without a null test, so the
    // opener has to pass a live one.
    Q_ASSERT(m_c);
    m_c->screenContext = this;
    buildFrame();
    initState();
}

GenericEntryController* GenericEntryFormScreen::controller() const { return m_c.data(); }

// The loop below deletes direct children only, since each takes its own subtree with it; a
// recursive list would end up holding pointers already freed.
GenericEntryFormScreen::~GenericEntryFormScreen()
{
    WebShortcutHelper::instance().unregister(this);
    // A PDF import leaves nothing behind for the next new purchase.
    if (m_c && m_c->isFromPdfImport.peek()) {
        // The sections follow the controller: they go first, so that the reset redraws none of
        // them while this page is half destroyed.
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        // Dropped before the reset, while the import flag is what led here; ordinary entries keep
        // the controller's state when the form closes.
        m_c->pdfExtractedData.reset();
        m_c->resetForm(true);
    }
    // A party search still waiting to run must not reach a form that is gone.
    partySearchDebounce.cancel();
}

// ---- set-up ----

void GenericEntryFormScreen::initState()
{
    // Keeps a second call from filling the form again over what the user has typed.
    if (m_started)
        return;
    m_started = true;
    const QPointer<GenericEntryFormScreen> self(this);
    // Waits until the constructor has returned and the frame is built; the form may be deleted
    // before the callback runs.
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        // The mode comes first: the number request made in _listStep copies isEditMode at that
        // moment, so it must already be set for this entry.
        self->_modeStep();
        self->_listStep();
    });
}

// The checks go from special to general: a PDF import, then a new entry (return or blank), then an
// edit. Both prefilled cases must be caught before the reset, which would wipe what their openers
// prepared.
void GenericEntryFormScreen::_modeStep()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    // The PDF and return prefills fill the controller their openers prepared: no reset.
    if (c->isFromPdfImport.peek()) {
        c->isEditMode.set(false);
        try {
            _populatePdfImportForm();
        } catch (const std::exception& error) {
            // A failed fill is logged and goes no further, so the form stays open and _listStep
            // still runs.
            AppLogger::e(QStringLiteral("Error filling the form from the bill: ") + QString::fromUtf8(error.what()));
        }
        return;
    }
    if (!m_props.entry) {
        c->isEditMode.set(false);
        if (c->isReturnFlow.peek())
            _populateReturnForm();
        else
            c->resetForm(true);
        return;
    }
    c->isEditMode.set(true);
    // Clears the previous entry's values from the shared controller before this one's are filled
    // in.
    c->resetForm(false);
    // An entry with an id but no number is taken as incomplete and fetched in full. Id 7 with an
    // empty number is fetched; id 7 with number "12", or an entry without an id, is filled from
    // what was passed in.
    if (m_props.entry->id && m_props.entry->entryNumber.value_or(QString()).isEmpty())
        bx::startDetached(_fetchDetails(), QStringLiteral("entry details for the form"));
    else
        _populateForm(m_props.entry);
}

// Chooses the lists by type, starts the fetches side by side without waiting, and ties the voucher
// number to the fields it depends on. The match picked here runs later, inside loadPartyLists.
void GenericEntryFormScreen::_listStep()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    const QString type = c->type;
    GenericCustomerController::PartyLists lists;
    ListMatch match = ListMatch::None;
    if (type == QLatin1String("Cash")) {
        lists.fetchCash = true;
    } else if (type == QLatin1String("Bank")) {
        lists.fetchBank = true;
    } else if (type == QLatin1String("CashBank")) {
        lists.cashBank = true;
    } else if (oneOf(type, {"GstExpense", "Expense"})) {
        lists.expenses = true;
        match = ListMatch::ExpenseAccount;
    } else {
        // The remaining types need customers; all of them but the journal also take the cash
        // accounts.
        lists.fetchCash = type != QLatin1String("Journal");
        lists.accountCustomer = true;
        match = ListMatch::Party;
    }
    bx::startDetached(loadPartyLists(this, c->genericCustomerController, lists, match), QStringLiteral("entry form party lists"));

    // Asked only while no bank account is remembered, so later bank forms skip the request.
    if (type == QLatin1String("Bank") && !GenericEntryController::lastBankAccountId)
        bx::startDetached(rememberBankAccount(c), QStringLiteral("last bank account"));

    if (oneOf(type, {"Sales", "Estimate/Sales Order", "Purchase", "Purchase Order", "Credit Note", "Debit Note", "GstExpense", "Bank", "CashBank"})) {
        if (AccountSettingController* settings = c->accountSettingController())
            bx::startDetached(bx::ownedBy(settings, settings->fetchAccountSettingList()), QStringLiteral("account settings for the form"));
    }

    _fetchVoucherSequence();

    // The cash and bank rules depend on the side and the account: each change numbers again.
    const QPointer<GenericEntryFormScreen> self(this);
    // The type is tested when a change arrives. Picking another account in a bank voucher asks for
    // a new number, while a new payment type in a sale does nothing here.
    const auto renumber = [self] {
        if (self && self->m_c && oneOf(self->m_c->type, {"CashBank", "Cash", "Bank"}))
            self->_fetchVoucherSequence();
    };
    bx::ever(c->selectedPaymentType, renumber, this);
    bx::ever(c->cashBankAccountName, renumber, this);
}

void GenericEntryFormScreen::_fetchVoucherSequence()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    // The helper gets pointers to the controller's own fields and writes the number, prefix,
    // suffix and visibility straight into them when the answer arrives. isEditMode is passed as a
    // plain value, so a later change of mode needs a new call.
    InvoiceSequenceHelper::Targets t{.invNumberController = c->invNumberController,
                                     .voucherNumberController = c->voucherNumberController,
                                     .isEditMode = c->isEditMode.peek(),
                                     .voucherSettingType = c->voucherSettingType(),
                                     .voucherNumberLabel = &c->voucherNumberLabel,
                                     .showVoucherNumber = &c->showVoucherNumber,
                                     .showDocumentNumberDate = &c->showDocumentNumberDate,
                                     .hasVoucherSequence = &c->hasVoucherSequence,
                                     .voucherPrefix = &c->voucherPrefix,
                                     .voucherSuffix = &c->voucherSuffix,
                                     .invNumberSuccess = &c->invNumberSuccess,
                                     .voucherNumberSuccess = &c->voucherNumberSuccess};
    bx::startDetached(InvoiceSequenceHelper::fetchAndApplySequence(c, std::move(t)), QStringLiteral("voucher sequence"));
}

QCoro::Task<void> GenericEntryFormScreen::_fetchDetails()
{
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    if (!c || !m_props.entry || !m_props.entry->id)
        co_return;
    // The entry's id is read before the wait; afterwards the form may be gone, so nothing of it is
    // used until self is checked.
    const std::optional<AccountingEntryData> found = co_await c->fetchEntryDetails(*m_props.entry->id);
    if (!self)
        co_return;
    if (found) {
        self->_populateForm(found);
        // The numbers came after the opening's sequence run: the bare number shows only
        // once they are cut again, else a save would send the prefix and year twice.
        self->_fetchVoucherSequence();
        co_return;
    }
    ModernToast::showError(QStringLiteral("Failed to load details"), self);
    if (self->m_props.onCancel) {
        // The callback is copied first because it may delete this form, and with it the function
        // object being run.
        const auto onCancel = self->m_props.onCancel;
        onCancel();
        co_return;
    }
    // A wide window keeps the form open as it is.
    if (!ResponsiveHelper::isWebDesktop(self))
        closeFormPage(self, false);
}

// Replaces the party loaded with the entry by the full record from the fetched lists. It does
// nothing for a new entry, and without a match it leaves the loaded party in place.
void GenericEntryFormScreen::matchParty()
{
    GenericEntryController* c = m_c;
    if (!c || !m_props.entry || !c->genericCustomerController)
        return;
    // The arrived list may lack a loaded journal's accounts again.
    if (c->type == QLatin1String("Journal") && c->editingEntry && c->editingEntry->items)
        addMissingJournalAccounts(*c->editingEntry->items);
    const AccountingEntryData& e = *m_props.entry;
    // The entry's own partyUserId wins; the id inside partyDetail is used when that is missing.
    const std::optional<qint64> id = e.partyUserId ? e.partyUserId : (e.partyDetail ? e.partyDetail->id : std::nullopt);
    if (!id)
        return;
    std::optional<CustomerListData> found;
    for (const CustomerListData& p : c->genericCustomerController->accountCustomers.peek()) {
        if (p.id == id) {
            found = p;
            break;
        }
    }
    // The second source is searched only if the account customers lack the id, so their record
    // wins when both have it.
    if (!found && c->customListController) {
        for (const CustomerListData& p : c->customListController->customerList.peek()) {
            if (p.id == id) {
                found = p;
                break;
            }
        }
    }
    if (!found)
        return;
    // The loaded party's vehicles stay: the list's record rarely carries them.
    const std::optional<CustomerListData> current = c->selectedParty.peek();
    if (current && current->id == found->id && current->vehicleList && !found->vehicleList)
        found->vehicleList = current->vehicleList;
    c->selectedParty.set(found);
    // The search field holds its own text, so it has to be brought in line with the chosen party
    // by hand.
    partySearchController->setText(partyText(*found));
}

// The counterpart of matchParty for expense types: it needs the entry's expenseAccountDetail to
// carry an id, and an account not in the list changes nothing.
void GenericEntryFormScreen::matchExpenseAccount()
{
    GenericEntryController* c = m_c;
    if (!c || !m_props.entry || !m_props.entry->expenseAccountDetail || !c->genericCustomerController)
        return;
    const std::optional<qint64> id = m_props.entry->expenseAccountDetail->id;
    if (!id)
        return;
    for (const CustomerListData& account : c->genericCustomerController->expenseAccounts.peek()) {
        if (account.id == id) {
            c->expenseAccount.set(account);
            expenseAccountSearchController->setText(partyText(account));
            return;
        }
    }
}

QString GenericEntryFormScreen::partyText(const CustomerListData& party)
{
    // Trimmed before the test, so a company name of blanks falls back to the username. With both
    // missing the result is an empty string.
    const QString company = party.companyName.value_or(QString()).trimmed();
    return !company.isEmpty() ? company : party.username.value_or(QString()).trimmed();
}

// ---- frame ----

QString GenericEntryFormScreen::_screenTitle() const
{
    // A return's title beats the one passed in. A return type other than these two falls through
    // to the usual choice.
    if (m_c && m_c->isReturnFlow.peek()) {
        if (m_c->returnType.peek() == QLatin1String("sale_return"))
            return QStringLiteral("Sale Return (Credit Note With Stock)");
        if (m_c->returnType.peek() == QLatin1String("purchase_return"))
            return QStringLiteral("Purchase Return (Debit Note With Stock)");
    }
    if (m_props.title)
        return *m_props.title;
    return AccountStrings::getTitle(m_c ? m_c->type : QString());
}

QString GenericEntryFormScreen::formatAmount(double amount) { return entry_form::amountText(amount); }

// Builds the widgets once, in the order they appear. The controller must be set before this runs,
// and the two places for the submit button must exist before placeSubmit is called at the end.
void GenericEntryFormScreen::buildFrame()
{
    GenericEntryController* c = m_c;
    const QString type = c->type;
    const QPointer<GenericEntryFormScreen> self(this);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("entryFormContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(4);

    // An embedded form gets no app bar further down, so it carries its own back button, title and
    // actions here.
    if (m_props.isEmbedded) {
        auto* header = new QWidget;
        header->setObjectName(QStringLiteral("embeddedHeader"));
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(8, 0, 16, 0);
        auto* back = new QPushButton(QStringLiteral("←"), header);
        back->setObjectName(QStringLiteral("embeddedBack"));
        back->setToolTip(QStringLiteral("Back"));
        back->setCursor(Qt::PointingHandCursor);
        back->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; font-size: 20px; padding: 4px 8px; }"
                                           "QPushButton:hover, QPushButton:focus { background: #F3F4F6; border-radius: 16px; }"));
        connect(back, &QPushButton::clicked, this, [self] {
            if (self)
                self->cancel();
        });
        auto* title = new QLabel(_screenTitle(), header);
        title->setObjectName(QStringLiteral("embeddedTitle"));
        textStyleW600(AppColors::color(AppColors::grey900), 18).applyTo(title);
        row->addWidget(back);
        row->addWidget(title, 1);
        row->addWidget(_buildActionSlot(QStringLiteral("embeddedActionSlot")));
        m_column->addWidget(header);
    }
    m_column->addWidget(_buildPdfImportBanner());
    m_column->addWidget(_buildHeaderSection());
    if (type == QLatin1String("Journal")) {
        m_column->addWidget(_buildJournalLinesSection());
        m_column->addWidget(_buildJournalSummarySection());
        m_column->addWidget(_buildRemarkSection());
    } else if (oneOf(type, {"Cash", "Bank", "CashBank"})) {
        m_column->addWidget(_buildCashBankDetailsSection());
        m_column->addWidget(_buildRemarkSection());
    } else if (type == QLatin1String("Expense")) {
        m_column->addWidget(_buildExpenseTotalSection());
        m_column->addWidget(_buildRemarkSection());
    } else {
        // GstExpense lands here with items and a bill, although _listStep groups it with Expense
        // for its account list.
        m_column->addWidget(_buildRemarkSection());
        m_column->addWidget(_buildItemsCard());
        auto* bill = new BillAmountCard({.controller = BillAmountOwner(c), .formatAmount = &GenericEntryFormScreen::formatAmount});
        bill->setObjectName(QStringLiteral("entryBillCard"));
        m_column->addWidget(bill);
        m_column->addSpacing(4);
    }
    // The submit's place at the end of the body: wide windows and embedded forms.
    m_bodyEnd = new QWidget;
    m_bodyEnd->setObjectName(QStringLiteral("submitAtBodyEnd"));
    auto* end = new QVBoxLayout(m_bodyEnd);
    end->setContentsMargins(16, 24, 16, 24);
    m_column->addWidget(m_bodyEnd);

    QWidget* wrapper = FormUIHelper::buildRedesignFormWrapper(content, this, false, true, QMargins(0, 8, 0, 32));
    // Found by object name, so this name has to agree with the one the wrapper gives its scroll
    // area; otherwise the pointer is null.
    m_scroll = wrapper->findChild<QScrollArea*>(QStringLiteral("formScroll"));

    // These stay null for an embedded form, and so does m_bottomBar.
    QWidget* appBar = nullptr;
    QWidget* menuForHeader = nullptr;
    if (!m_props.isEmbedded) {
        CustomAppBarOptions bar{.onBackPressed = [self] {
            if (self)
                self->cancel();
        }};
        bar.actions = {_buildActionSlot(QStringLiteral("appBarActionSlot"))};
        appBar = customAppBar(this, _screenTitle(), std::move(bar));
        menuForHeader = _buildActionSlot(QStringLiteral("headerActionSlot"));
        m_bottomBar = new QWidget;
        m_bottomBar->setObjectName(QStringLiteral("submitBottomBar"));
        auto* bottom = new QVBoxLayout(m_bottomBar);
        bottom->setContentsMargins(16, 8, 16, 16);
    }
    // The button has no parent yet; placeSubmit gives it one.
    m_submitShake = _buildSubmitButton();

    m_frame = new WebFormLayout({.child = wrapper,
                                 .maxWidth = kWideBodyWidth,
                                 .isEmbedded = m_props.isEmbedded,
                                 .appBar = appBar,
                                 .bottomBar = m_bottomBar,
                                 .backgroundColor = m_props.isEmbedded ? QColor(Qt::transparent) : AppColors::color(AppColors::white),
                                 .title = _screenTitle(),
                                 .breadcrumbs = WebScreenTitles::getTransactionBreadcrumbs(type),
                                 .onBack = [self] {
                                     if (self)
                                         self->cancel();
                                 },
                                 .headerTrailing = menuForHeader},
                                this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // The first placement goes by the width known now; showEvent repeats it once the form is
    // really shown.
    placeSubmit();
    new WindowWidthWatcher(this, [self] {
        if (self)
            self->placeSubmit();
    });
    // Comes after the sections are added, so their fields are found in one pass.
    watchEnter(content);
}

// Narrow windows carry the submit in the bottom bar, wide ones (and embedded forms) at the end
// of the body; the same button moves, so a press under way and its busy state go with it.
void GenericEntryFormScreen::placeSubmit()
{
    // An embedded form is at the end whatever its width, which is why it can do without a bottom
    // bar.
    const bool atEnd = m_props.isEmbedded || ResponsiveHelper::isWebDesktop(this);
    QWidget* target = atEnd ? m_bodyEnd : m_bottomBar;
    // Leaves at once when the button is already in place, so a resize that does not cross the
    // limit moves nothing.
    if (!target || m_submitShake->parentWidget() == target)
        return;
    // Moving a widget to another parent takes its focus and hides it, so the focus is noted here
    // and both are restored below.
    const bool hadFocus = m_submit->hasFocus();
    target->layout()->addWidget(m_submitShake);
    m_submitShake->show();
    m_bodyEnd->setVisible(atEnd);
    if (m_bottomBar)
        m_bottomBar->setVisible(!atEnd);
    if (hadFocus)
        m_submit->setFocus();
}

QWidget* GenericEntryFormScreen::_buildSubmitButton()
{
    const QPointer<GenericEntryFormScreen> self(this);
    GenericEntryController* c = m_c;
    // The label is fixed when the form is built: an entry passed in means an update. The busy
    // state is bound to the controller, so loading and saving both show on the button.
    m_submit = new NormalButton({.onPressed = [self] {
                                     if (self)
                                         self->submitSoon();
                                 },
                                 .text = m_props.entry ? QStringLiteral("Update Entry") : QStringLiteral("Submit Entry"),
                                 .isLoading = bx::Bound<bool>::of(c, [](GenericEntryController* c) { return c->isLoading() || c->isSaving(); })});
    m_submit->setObjectName(QStringLiteral("entrySubmitButton"));
    auto* shake = new ShakeWidget(m_submit);
    shake->setObjectName(QStringLiteral("entrySubmitShake"));
    // Kept so that validation can shake the button when a field is wrong.
    shakeKey = shake;
    return shake;
}

void GenericEntryFormScreen::submitSoon()
{
    // One press, one request: a press or Enter while one runs sends nothing.
    if (m_submitting || !m_c || m_c->isSaving.peek() || m_c->isLoading.peek())
        return;
    bx::startDetached(_handleSubmit(), QStringLiteral("entry form submit"));
}

QCoro::Task<void> GenericEntryFormScreen::_handleSubmit()
{
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    if (!c || m_submitting)
        co_return;
    // Set before the first wait, so a second call during validation finds it and returns.
    m_submitting = true;
    // Clears the flag on whichever path the coroutine ends, an exception included. If the form is
    // gone by then, the weak pointer is null and nothing is written.
    struct Release {
        QPointer<GenericEntryFormScreen> self;
        ~Release()
        {
            if (self)
                self->m_submitting = false;
        }
    } release{self};
    // A field that commits its text on losing focus does so before validation reads it. Focus
    // outside this form is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // A controller that has gone counts as a failed check, so nothing is saved.
    const FormValidationUX::SyncValidator check = [c] { return c && c->validateForm(); };
    if (!co_await FormValidationUX::runValidation(this, shakeKey, check))
        co_return;
    if (!self || !c)
        co_return;
    const bool saved = co_await c->saveEntry(self->m_props.entry);
    if (!saved || !c)
        co_return;
    // Started detached so that closing does not wait for the list. It comes before the check of
    // self because the list needs the saved entry even if the form has been closed meanwhile.
    bx::startDetached(bx::ownedBy(c.data(), c->fetchEntryList(true)), QStringLiteral("entry list after a save"));
    if (!self)
        co_return;
    if (self->m_props.onSuccess) {
        // Copied before the call, as it may delete the form that owns it.
        const auto onSuccess = self->m_props.onSuccess;
        onSuccess();
        co_return;
    }
    closeFormPage(self, true);
}

void GenericEntryFormScreen::cancel()
{
    // The host's callback takes the whole decision when there is one. Otherwise the form's page is
    // closed if its navigator has something to pop, and the general way back is the last resort.
    if (m_props.onCancel) {
        const auto onCancel = m_props.onCancel;
        onCancel();
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop())
        closeFormPage(this, false);
    else
        AppNavigation::back();
}

void GenericEntryFormScreen::registerShortcuts()
{
    const QPointer<GenericEntryFormScreen> self(this);
    // Builds on the shortcuts registered beneath and replaces back, submit and the page kind. The
    // entry is keyed by this form, which is how the destructor removes it.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onBack =
                                     [self] {
                                         if (self)
                                             self->cancel();
                                     },
                                 .onSubmit =
                                     [self] {
                                         if (self)
                                             self->submitSoon();
                                     },
                                 .isFormPage = true});
    });
}

void GenericEntryFormScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    registerShortcuts();
    // The window may have changed width while the form was hidden, or had none yet when the frame
    // was built.
    placeSubmit();
    // The first field takes the focus on the first show alone; coming back to the form does not
    // move the user from where they were.
    if (m_focused)
        return;
    m_focused = true;
    const QPointer<GenericEntryFormScreen> self(this);
    // The field is focused after the frame, and by then the form may be deleted or hidden again,
    // hence the three checks.
    bx::afterFrame(this, [self] {
        if (self && self->m_firstField && self->isVisible())
            self->m_firstField->setFocus(Qt::OtherFocusReason);
    });
}

// Enter submits from any one-line field; the remark takes it as a new line, an open
// suggestion list as its choice.
void GenericEntryFormScreen::watchEnter(QWidget* root)
{
    // The root is watched as well, since ChildAdded is sent to the parent that receives the new
    // widget.
    root->installEventFilter(this);
    for (QWidget* child : root->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool GenericEntryFormScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // The added widget is watched in turn, so children it receives later are reported too. Qt
        // keeps a filter object once per widget, so a second install does not submit twice.
        if (auto* added = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            added->installEventFilter(this);
    }
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)) && qobject_cast<QLineEdit*>(watched)) {
        // Climbs from the field towards the form looking for a suggestion field around it. If its
        // list is open, the key passes through unfiltered and can choose the entry instead of
        // submitting.
        for (QObject* up = watched->parent(); up && up != this; up = up->parent()) {
            if (auto* suggestions = qobject_cast<ModernSuggestionFieldBase*>(up); suggestions && suggestions->isPanelShown())
                return false;
        }
        submitSoon();
        // Stops the key here, so the line edit does not handle the same Enter as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GenericEntryFormScreen::keyPressEvent(QKeyEvent* event)
{
    // Reached when the focused widget leaves Escape unhandled, as Qt then hands the key up to the
    // parent.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- opening the form ----

namespace AppPages {

// The arguments are taken by value because they are used after the coroutine has first waited,
// when the caller's own copies may be gone.
QCoro::Task<void> _handleGenericEntryNav(std::optional<AccountingEntryData> entry, QPointer<GenericEntryController> controller,
                                         std::optional<QString> title, QWidget* context)
{
    if (!controller)
        co_return;
    // Without a context the window counts as narrow, so the form opens on the root navigator.
    const bool wide = context ? ResponsiveHelper::isWebDesktop(context) : false;
    // The nested navigator needs both a wide window and a navigator registered under that id; if
    // either is missing, the root one is used.
    const int navigator = wide && bx::Navigation::navigator(bx::Navigation::NestedId) ? bx::Navigation::NestedId : bx::Navigation::RootId;
    const QVariant result = co_await bx::Navigation::toPage(
        [entry, controller, title]() -> QWidget* {
            return new GenericEntryFormScreen({.entry = entry, .controller = controller.data(), .isEmbedded = false, .title = title});
        },
        QString(), QVariant(), navigator, false);
    // Reloads the list only when the page returned true and the controller is still there. A page
    // left without a result reads as false.
    if (result.toBool() && controller)
        co_await bx::ownedBy(controller.data(), controller->fetchEntryList(true));
}

} // namespace AppPages
