#pragma once
// The account ledger: every account with its opening balance, debit, credit and closing
// balance for a period, filtered by group and address, page by page; and from it one
// account's statement, the whole report's PDF, the spreadsheet export and the account's edit.
// Registered untagged by its page, which removes it when it closes.

#include "app/models/entity/account_ledger_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>

#include <functional>

class TextEditingController;
class QWidget;

class AccountLedgerController : public QObject, public ForceRefreshOnOpen, public ReportQuery<AccountLedgerData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr const char* kParentTitle = "Account Ledger";

    explicit AccountLedgerController(QObject* parent = nullptr);

    // Beside the query's rows, flags, page, search and range:
    bx::Rx<QList<AccountLedgerData>>& ledgerList = query.rows;
    bx::Rx<QString> excelUrl;
    // The applied filters, sent when not empty; groupName is shown again, never sent.
    bx::Rx<QString> groupId;
    bx::Rx<QString> groupName;
    bx::Rx<QString> city;
    bx::Rx<QString> state;
    bx::Rx<QString> country;
    // What the filter fields hold until "Apply".
    TextEditingController* const cityController;
    TextEditingController* const stateController;
    TextEditingController* const countryController;
    TextEditingController* const groupNameController;
    bx::Rx<bool> showFilterPanel{false};
    bx::Rx<double> totalOpening{0};
    bx::Rx<double> totalDebit{0};
    bx::Rx<double> totalCredit{0};
    bx::Rx<double> totalClosing{0};

    // The page to ask for next: the one after the page shown while more remain.
    int currentPage() const;

    // `reset`: page 1 again; otherwise the next page, when there is one and nothing loads.
    QCoro::Task<void> fetchLedgerReport(bool reset);
    QCoro::Task<void> forceRefreshOnOpen() override;

    // The presets count calendar days from today (ledger_common.h).
    QCoro::Task<void> setPresetToday();
    QCoro::Task<void> setPresetYesterday();
    QCoro::Task<void> setPresetLast7Days();
    QCoro::Task<void> setPresetLast30Days();
    QCoro::Task<void> setPresetThisMonth();
    QCoro::Task<void> setPresetLastMonth();
    // A preset by its menu label; any other label changes nothing.
    QCoro::Task<void> setPreset(QString label);

    // Stores the five filters and reloads; the range stays.
    QCoro::Task<void> applyFilters(QString city, QString country, QString groupId, QString groupName, QString state);
    // Empties the five filters, the range and its label, then page 1; the search stays.
    QCoro::Task<void> clearFilters();

    // The filters of every call, in their order, each only when not empty (texts as stored).
    QVariantMap filterParameters() const;
    nlohmann::ordered_json filterBody() const;

    // Opens the account's master form ("/accountEdit"); a save reloads.
    QCoro::Task<void> editAccount(qint64 accountId);
    // One account's statement: in place through `onForm` on a wide window, a page otherwise.
    QCoro::Task<void> viewAccountStatementPdf(AccountLedgerData row, std::function<void()> onClose, std::function<void(QWidget*)> onForm);
    // The whole report's PDF with the current filters.
    QCoro::Task<void> viewAccountLedgerPdf(std::function<void()> onClose, std::function<void(QWidget*)> onForm);
    QCoro::Task<void> exportAccountLedgerExcel();

    void onInit();
    void onClose();

private:
    ListQuery<AccountLedgerData>::Config config();
    QCoro::Task<void> useRange(QString label);
};
