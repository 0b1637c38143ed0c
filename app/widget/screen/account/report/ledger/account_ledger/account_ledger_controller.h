#pragma once
// The account ledger: every account with its opening balance, debit, credit and closing
// balance for a period, filtered by group and address, page by page. One for the whole
// program, registered untagged.

#include "app/models/entity/account_ledger_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

class AccountLedgerController : public QObject, public ForceRefreshOnOpen, public ReportQuery<AccountLedgerData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;

    explicit AccountLedgerController(QObject* parent = nullptr);

    bx::Rx<QList<AccountLedgerData>>& ledgerList = query.rows;
    bx::Rx<QString> pdfUrl;
    bx::Rx<QString> pdfDownloadUrl;
    bx::Rx<QString> excelUrl;
    // The applied filters, sent when not empty.
    bx::Rx<QString> groupId;
    bx::Rx<QString> groupName;
    bx::Rx<QString> city;
    bx::Rx<QString> state;
    bx::Rx<QString> country;
    // What the filter form's fields hold until "Apply".
    bx::Rx<QString> cityField;
    bx::Rx<QString> stateField;
    bx::Rx<QString> countryField;
    bx::Rx<QString> groupNameField;
    bx::Rx<bool> isFilterPanelOpen{false};
    bx::Rx<double> totalOpening{0};
    bx::Rx<double> totalDebit{0};
    bx::Rx<double> totalCredit{0};
    bx::Rx<double> totalClosing{0};

    // The page to ask for next: the one after the page shown while more remain.
    int currentPage() const;

    // `reset`: page 1 again; otherwise the next page, when there is one and nothing loads.
    QCoro::Task<void> fetchLedgerReport(bool reset);
    QCoro::Task<void> forceRefreshOnOpen() override;
    QCoro::Task<void> applyFilters(QString city, QString country, QString groupId, QString groupName, QString state);
    // Empties the five filters, the period and its label, then page 1.
    QCoro::Task<void> clearFilters();

    void onInit();
    void onClose();

private:
    ListQuery<AccountLedgerData>::Config config();
};
