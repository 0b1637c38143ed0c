#include "app/utils/helper/report_force_refresh_helper.h"

#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"

#include <QCoroTask>
#include <QHash>

namespace {

struct Row {
    const char* route;
    const char* type;
    const char* tag;
    // Without a controller under the tag, the untagged one of the type.
    bool untaggedFallback = false;
};

// Compared exactly, first match wins.
constexpr Row kRows[] = {
    {"/duepaymentlist", "GenericDuePaymentController", ""},
    {"/workReport", "GenericReportController", ""},
    {"/accountLedger", "AccountLedgerController", ""},
    {"/paymentReport", "PaymentReportController", ""},
    {"/employeeReport", "EmployeeReportController", "employee_report"},
    {"/stockReport", "StockReportController", ""},
    {"/payableReport", "PayableReceivableReportController", "payable_report"},
    {"/receivableReport", "PayableReceivableReportController", "receivable_report"},
    {"/salesRegisterReport", "RegisterReportController", ""},
    {"/purchaseRegisterReport", "RegisterReportController", ""},
    {"/creditNoteWithStockRegisterReport", "RegisterReportController", ""},
    {"/creditNoteWithoutStockRegisterReport", "RegisterReportController", ""},
    {"/debitNoteWithStockRegisterReport", "RegisterReportController", ""},
    {"/debitNoteWithoutStockRegisterReport", "RegisterReportController", ""},
    {"/amcRevenueReport", "AmcRevenueReportController", ""},
    {"/commissionReport", "GenericCommissionReportController", ""},
    {"/cashReport", "CashBankReportController", "cash_report"},
    {"/bankReport", "CashBankReportController", "bank_report"},
    {"/dayBookReport", "DayBookController", "day_book_report"},
    {"/journalReport", "JournalReportController", ""},
    {"/gstReport", "GstReportController", "gst_report"},
    {"/balanceSheetReport", "FinalAccountReportController", "balance_sheet_report"},
    {"/tradingReport", "FinalAccountReportController", "trading_report"},
    {"/profitLossReport", "FinalAccountReportController", "profit_loss_report"},
    {"/gstExpenseEntry", "GstExpenseController", ""},
    {"/expenseEntry", "ExpenseController", ""},
    {"/salesEntry", "SalesEntryController", ""},
    {"/purchaseEntry", "PurchaseEntryController", ""},
    {"/journalEntry", "JournalEntryController", ""},
    {"/creditNoteWithStock", "CreditNoteController", "credit_with_stock"},
    {"/creditNoteWithoutStock", "CreditNoteController", "credit_without_stock", true},
    {"/debitNoteWithStock", "DebitNoteController", "debit_with_stock"},
    {"/debitNoteWithoutStock", "DebitNoteController", "debit_without_stock", true},
    {"/cashEntry", "CashBankController", "cash"},
    {"/bankEntry", "CashBankController", "bank"},
    {"/estimateSaleEntry", "EstimateSaleEntryController", ""},
    {"/estimatePurchaseEntry", "EstimatePurchaseEntryController", ""},
};

QHash<QString, ReportForceRefreshHelper::Finder>& finders()
{
    static QHash<QString, ReportForceRefreshHelper::Finder> table;
    return table;
}

// The types this source can name; the others register themselves.
void registerKnownTypes()
{
    static const bool done = [] {
        ReportForceRefreshHelper::registerControllerType<EmployeeReportController>(QStringLiteral("EmployeeReportController"));
        ReportForceRefreshHelper::registerControllerType<GstExpenseController>(QStringLiteral("GstExpenseController"));
        ReportForceRefreshHelper::registerControllerType<ExpenseController>(QStringLiteral("ExpenseController"));
        ReportForceRefreshHelper::registerControllerType<SalesEntryController>(QStringLiteral("SalesEntryController"));
        ReportForceRefreshHelper::registerControllerType<PurchaseEntryController>(QStringLiteral("PurchaseEntryController"));
        ReportForceRefreshHelper::registerControllerType<JournalEntryController>(QStringLiteral("JournalEntryController"));
        ReportForceRefreshHelper::registerControllerType<CreditNoteController>(QStringLiteral("CreditNoteController"));
        ReportForceRefreshHelper::registerControllerType<DebitNoteController>(QStringLiteral("DebitNoteController"));
        ReportForceRefreshHelper::registerControllerType<CashBankController>(QStringLiteral("CashBankController"));
        ReportForceRefreshHelper::registerControllerType<EstimateSaleEntryController>(QStringLiteral("EstimateSaleEntryController"));
        ReportForceRefreshHelper::registerControllerType<EstimatePurchaseEntryController>(
            QStringLiteral("EstimatePurchaseEntryController"));
        return true;
    }();
    (void)done;
}

// A controller that does not offer the reload (not built for it yet) counts as absent.
ForceRefreshOnOpen* lookUp(const QString& type, const QString& tag)
{
    registerKnownTypes();
    const auto it = finders().constFind(type);
    if (it == finders().constEnd() || !*it)
        return nullptr;
    return dynamic_cast<ForceRefreshOnOpen*>((*it)(tag));
}

} // namespace

void ReportForceRefreshHelper::registerFinder(const QString& typeName, Finder finder) { finders().insert(typeName, std::move(finder)); }

ForceRefreshOnOpen* ReportForceRefreshHelper::controllerForRoute(const QString& route)
{
    for (const Row& row : kRows) {
        if (route != QLatin1String(row.route))
            continue;
        const QString type = QString::fromLatin1(row.type);
        if (ForceRefreshOnOpen* found = lookUp(type, QString::fromLatin1(row.tag)))
            return found;
        return row.untaggedFallback ? lookUp(type, QString()) : nullptr;
    }
    return nullptr;
}

QCoro::Task<void> ReportForceRefreshHelper::refreshByRoute(QString route)
{
    ForceRefreshOnOpen* controller = controllerForRoute(route);
    if (!controller)
        co_return;
    co_await controller->forceRefreshOnOpen();
}
