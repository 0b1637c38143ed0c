#pragma once
// The one form in which every voucher type is entered and edited. It keeps no entry data: all
// it shows lives in the voucher type's GenericEntryController, which the opener hands in (and
// prepares first for a return or a PDF import). At opening it decides the mode (new, edit,
// return, PDF import), loads the party lists and settings the type needs, numbers the voucher
// from the business's sequence and, for an edit, fills the controller from the entry. Each
// section is a widget of its own, rebuilt from the controller's observables.
//
//   auto* form = new GenericEntryFormScreen({.entry = row, .controller = c, .onSuccess = reload});

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/screen/account/models/account_customer_entity.h"
#include "app/core/debounce_helper.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CashBankAccountSource;
struct ExportMenuArgs;
struct VoucherSettingEntryConfig;
class GenericEntryController;
class NormalButton;
class TextEditingController;
class WebFormLayout;
class QVBoxLayout;
class QScrollArea;

class GenericEntryFormScreen : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::optional<AccountingEntryData> entry{};
        GenericEntryController* controller = nullptr; // required
        bool isEmbedded = false;
        std::optional<QString> title{};
        std::function<void()> onSuccess{};
        std::function<void()> onCancel{};
    };
    static constexpr int kWideBodyWidth = 750;
    static constexpr int kPartySearchDelayMs = 300;
    static constexpr int kVehicleScrollFrom = 5;
    static constexpr int kVehicleListMaxHeight = 220;
    static constexpr int kVehiclePagesPerSource = 10;

    explicit GenericEntryFormScreen(Props props, QWidget* parent = nullptr);
    ~GenericEntryFormScreen() override;

    const Props& props() const { return m_props; }
    GenericEntryController* controller() const;

    // ---- state ----
    ShakeKey shakeKey;
    TextEditingController* const partySearchController;
    TextEditingController* const expenseAccountSearchController;
    bx::Rx<bool> isRemarkExpanded{false};
    bx::Rx<bool> isLoadingVehicles{false};
    DebounceHelper partySearchDebounce{kPartySearchDelayMs};

    // ---- set-up ----
    // The mode step and the list step, after the first frame.
    void initState();
    void _fetchVoucherSequence();
    QCoro::Task<void> _fetchDetails();

    // ---- loading ----
    // Fills the controller from `entry` (the screen's own when none); after resetForm(false).
    void _populateForm(std::optional<AccountingEntryData> entry = std::nullopt);

    // ---- return and PDF import ----
    // A sale or purchase return from the controller's source entry: its party, bill number and
    // date, and each line as a part at what may still be returned (the limit kept for the save).
    void _populateReturnForm();
    // A purchase the bill import filled: its lines into the item picker, the filled fields
    // marked valid, then the bill's own amounts, now and kPdfReapplyDelayMs later while shown.
    void _populatePdfImportForm();
    // The kept bill's GST type (when none or "Without GST" is chosen), taxes and totals.
    void _reapplyPdfAmountsIfNeeded();
    static constexpr int kPdfReapplyDelayMs = 700;
    // A bill line's price already holds its GST: its total is rate × quantity (within 0.05).
    static bool isPdfLineInclusive(const AccountingEntryItem& line);

    // ---- vehicles ----
    // The customer's vehicles from the party, its full record and the vehicle register; of
    // overlapping loads only the latest, for the party still chosen, writes.
    QCoro::Task<void> _loadCustomerVehicles(CustomerListData party, bool preserveSelectedVehicleId = false);
    QWidget* _buildCustomerVehicleSelection();
    // "Add Vehicle": the vehicle form for the chosen party, then a reload choosing the last one.
    QCoro::Task<void> _addVehicle();

    // ---- layout ----
    QString _screenTitle() const;
    // The bill card's amount text: a whole number without decimals, else two decimals with
    // one trailing zero dropped.
    static QString formatAmount(double amount);
    QWidget* _buildSubmitButton();
    QWidget* _buildCashBankDetailsSection();
    QWidget* _buildExpenseTotalSection();
    QWidget* _buildRemarkSection();
    QWidget* _buildJournalLinesSection();
    QWidget* _buildJournalLineRow(int index, const AccountingEntryItem& line);
    QWidget* _buildJournalSummarySection();
    QWidget* _buildPdfImportBanner();
    QWidget* _buildItemsCard();

    // ---- header sections ----
    // The type's header: one of the seven below.
    QWidget* _buildHeaderSection();
    QWidget* _buildCreditDebitNoteHeaderSection();
    QWidget* _buildSalesHeaderSection();
    QWidget* _buildExpenseHeaderSection();
    QWidget* _buildGstExpenseHeaderSection();
    QWidget* _buildPurchaseHeaderSection();
    QWidget* _buildCashBankHeaderSection();
    QWidget* _buildJournalHeaderSection();
    // "Document Date" and "Document Number", while the numbering rule shows them.
    QWidget* _buildDocumentDateNumberRow();
    // The voucher number's and date's captions of the types that follow the type.
    QString _numberLabel() const;
    QString _dateLabel() const;

    // ---- party and accounts ----
    // The party field with its clear, edit and add buttons, and the group and state line.
    QWidget* _buildPartySelection(bool useRedesignStyle = true);
    // The account form over the form (inside the desktop content on a wide window); `onSaved`
    // runs only when it closes with true.
    QCoro::Task<void> _openAccountCustomerForm(std::function<void()> onSaved, std::optional<AccountCustomerData> customer = std::nullopt,
                                               bool isExpenseAccount = false);
    void onPartyTyped(const QString& text);
    void onPartyChosen(const CustomerListData& party);
    void clearParty();
    QCoro::Task<void> editParty();
    // A new party or expense account; nothing is picked, its list is loaded again.
    QCoro::Task<void> addAccount(bool isExpenseAccount);
    QCoro::Task<void> editExpenseAccount();
    // The account form's record of a list record, through its JSON form.
    static std::optional<AccountCustomerData> accountRecordOf(const CustomerListData& account);

    // ---- journal lines ----
    void onJournalSideChosen(int index, const QString& side);
    void onJournalAmountTyped(int index, bool debitField, const QString& text);
    void onJournalAccountTyped(int index, const QString& text);
    void onJournalAccountPicked(int index, const CustomerListData& account);
    QCoro::Task<void> editJournalAccount(int index);

    // ---- action menu ----
    // The numbering and, for a saved entry, its export, print and share; none when it has none.
    QWidget* _buildActionMenu();
    // A holder that builds the menu again when what it reads changes.
    QWidget* _buildActionSlot(const QString& name);
    // What the menu is built from; none when it has no item.
    std::optional<ExportMenuArgs> actionMenuArgs();
    // The numbering rule "Voucher Setting" opens for the entry as it stands.
    std::optional<VoucherSettingEntryConfig> voucherSettingConfig() const;
    QString _getSingleExportEndpoint() const;
    QString _getSingleExportParamName() const;
    // Validation, the save, a forced list reload, then onSuccess or a close with true.
    QCoro::Task<void> _handleSubmit();
    void submitSoon();
    // The form is left without saving.
    void cancel();

    NormalButton* submitButton() const { return m_submit; }
    WebFormLayout* frame() const { return m_frame; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The first field of the form, which takes the focus when it opens.
    QWidget* firstField() const { return m_firstField; }
    bool isSubmitting() const { return m_submitting; }

    // After the party lists arrive: the list's record of an edited entry's party, or of its
    // expense account, takes the place of the loaded one.
    void matchParty();
    void matchExpenseAccount();
    // A loaded journal's line accounts that the party list lacks join it, so that they show.
    void addMissingJournalAccounts(const QList<AccountingEntryItem>& lines);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _modeStep();
    void _listStep();
    void buildFrame();
    void placeSubmit();
    void registerShortcuts();
    // A party's display name in the party field: company name, else user name, trimmed.
    static QString partyText(const CustomerListData& party);
    void watchEnter(QWidget* root);
    // Drops the party and its vehicle; the field's marks stay.
    void dropParty();
    QWidget* _buildCashDebitAndInvoiceType(const QString& invoiceHint);
    QWidget* _buildInvoiceDateNumberCard(const QString& numberHint);
    QWidget* _buildExpenseAccountField(const QString& hint);

    Props m_props;
    QPointer<GenericEntryController> m_c;
    WebFormLayout* m_frame = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_bodyEnd = nullptr;
    QWidget* m_submitShake = nullptr;
    NormalButton* m_submit = nullptr;
    QPointer<QWidget> m_firstField;
    bool m_submitting = false;
    bool m_started = false;
    bool m_focused = false;
    // The latest vehicle load; an older one drops its result.
    quint64 m_vehicleLoad = 0;
    // The cash and bank accounts as the account picker reads them.
    CashBankAccountSource* m_accountSource = nullptr;
    // Typing in the party field filters its list again.
    bx::Rx<int> m_partyTick{0};
};

namespace AppPages {
// Opens the entry form on `controller` for `entry` (none: a new one): a page of the main
// navigator on a narrow window, of the desktop shell's navigator on a wide one; a form that
// closes with true reloads the controller's list from page 1.
QCoro::Task<void> _handleGenericEntryNav(std::optional<AccountingEntryData> entry, QPointer<GenericEntryController> controller,
                                         std::optional<QString> title = std::nullopt, QWidget* context = nullptr);
} // namespace AppPages
