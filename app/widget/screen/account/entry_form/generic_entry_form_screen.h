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
#include "app/utils/debounce_helper.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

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
    GenericEntryController* controller() const { return m_c.data(); }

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
    // The type's header (its captions and fields).
    QWidget* _buildHeaderSection();
    QWidget* _buildPartySection(const QString& caption);
    QWidget* _buildPdfImportBanner();
    QWidget* _buildItemsCard();
    QWidget* _buildActionMenu();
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
    void onPartyChosen(const CustomerListData& party);
    void watchEnter(QWidget* root);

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
};

namespace AppPages {
// Opens the entry form on `controller` for `entry` (none: a new one): a page of the main
// navigator on a narrow window, of the desktop shell's navigator on a wide one; a form that
// closes with true reloads the controller's list from page 1.
QCoro::Task<void> _handleGenericEntryNav(std::optional<AccountingEntryData> entry, QPointer<GenericEntryController> controller,
                                         std::optional<QString> title = std::nullopt, QWidget* context = nullptr);
} // namespace AppPages
