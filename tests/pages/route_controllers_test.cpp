#include "pages_test_support.h"

#include "app/controllers/multiple_logout_controller.h"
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

#include <QPointer>
#include <functional>

using namespace bx::test;

namespace {

GenericEntryController* controllerOf(QWidget* page) { return qobject_cast<GenericEntryController*>(page->property("controller").value<QObject*>()); }

template<typename C>
std::function<GenericEntryController*()> registered(const char* tag = "")
{
    return [tag] { return bx::findOrNull<C>(QString::fromLatin1(tag)); };
}

} // namespace

TEST_F(RouteTableTest, EachEntryListRouteRegistersANewControllerOfItsTypeUnderItsTag)
{
    signIn();
    const std::optional<QString> debit = QStringLiteral("Debit");
    const struct {
        const char* route;
        std::function<GenericEntryController*()> find;
        const char* type;
        bool withStock;
        std::optional<QString> paymentType;
        const char* listTitle;
        const char* typeLabel;
        QVariant formTitle;
    } cases[] = {
        {"/salesEntry", registered<SalesEntryController>(), "Sales", true, {}, "Sales Invoices", "Sale", {}},
        {"/purchaseEntry", registered<PurchaseEntryController>(), "Purchase", true, {}, "Purchase Entries", "Purchase", {}},
        {"/estimateSaleEntry", registered<EstimateSaleEntryController>(), "Estimate/Sales Order", true, {}, "Estimate/Sales Orders",
         "Estimate/Sales Order", {}},
        {"/estimatePurchaseEntry", registered<EstimatePurchaseEntryController>(), "Purchase Order", true, {}, "Purchase Orders",
         "Purchase Order", {}},
        {"/creditNote", registered<CreditNoteController>(), "Credit Note", true, {}, "Credit Notes", "Credit Note", {}},
        {"/debitNote", registered<DebitNoteController>(), "Debit Note", true, {}, "Debit Notes", "Debit Note", {}},
        {"/creditNoteWithStock", registered<CreditNoteController>("credit_with_stock"), "Credit Note", true, {}, "Credit Note With Stock",
         "Credit Note", "Credit Note With Stock"},
        {"/creditNoteWithoutStock", registered<CreditNoteController>("credit_without_stock"), "Credit Note", false, {},
         "Credit Note Without Stock", "Credit Note", "Credit Note Without Stock"},
        {"/debitNoteWithStock", registered<DebitNoteController>("debit_with_stock"), "Debit Note", true, {}, "Debit Note With Stock",
         "Debit Note", "Debit Note With Stock"},
        {"/debitNoteWithoutStock", registered<DebitNoteController>("debit_without_stock"), "Debit Note", false, {},
         "Debit Note Without Stock", "Debit Note", "Debit Note Without Stock"},
        {"/expenseEntry", registered<ExpenseController>(), "Expense", true, debit, "Expenses Entry", "Expense", {}},
        {"/gstExpenseEntry", registered<GstExpenseController>(), "GstExpense", true, debit, "GST Expenses", "GstExpense", {}},
        {"/journalEntry", registered<JournalEntryController>(), "Journal", true, {}, "Journal Entries", "Journal", {}},
        {"/cashEntry", registered<CashBankController>("cash"), "Cash", true, {}, "Cash Entry", "Cash", {}},
        {"/bankEntry", registered<CashBankController>("bank"), "Bank", true, {}, "Bank Entry", "Bank", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        openAlone("/");
        flushDeletes();
        ASSERT_EQ(c.find(), nullptr);
        QWidget* page = open(c.route);
        ASSERT_EQ(navigator->currentRoute(), c.route);
        GenericEntryController* controller = c.find();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controllerOf(page), controller);
        EXPECT_EQ(controller->type, c.type);
        EXPECT_EQ(controller->isWithStock.peek(), c.withStock);
        EXPECT_EQ(controller->selectedPaymentType.peek(), c.paymentType);
        EXPECT_EQ(page->property("listTitle"), QVariant(QString::fromUtf8(c.listTitle)));
        EXPECT_EQ(page->property("typeLabel"), QVariant(QString::fromUtf8(c.typeLabel)));
        EXPECT_EQ(page->property("formTitle"), c.formTitle);
        EXPECT_EQ(page->property("embedded"), QVariant(false));
        // Closing the list lets its controller go.
        navigator->back();
        flushDeletes();
        EXPECT_EQ(c.find(), nullptr);
    }
}

TEST_F(RouteTableTest, ASecondCreditNoteWithStockListGetsTheRegisteredControllerWithItsFlagSetAgain)
{
    signIn();
    GenericEntryController* first = controllerOf(open("/creditNoteWithStock"));
    ASSERT_NE(first, nullptr);
    first->isWithStock.set(false);
    first->selectedPaymentType.set(QStringLiteral("12"));

    QWidget* second = open("/creditNoteWithStock", {}, false);
    ASSERT_EQ(navigator->routeStack(), (QStringList{"/creditNoteWithStock", "/creditNoteWithStock"}));
    EXPECT_EQ(controllerOf(second), first);
    EXPECT_EQ(bx::findOrNull<CreditNoteController>("credit_with_stock"), first);
    EXPECT_TRUE(first->isWithStock.peek());
    EXPECT_EQ(first->selectedPaymentType.peek(), QStringLiteral("12"));

    // The plain and the without-stock lists have controllers of their own.
    GenericEntryController* plain = controllerOf(open("/creditNote"));
    GenericEntryController* without = controllerOf(open("/creditNoteWithoutStock"));
    EXPECT_NE(plain, first);
    EXPECT_NE(without, first);
    EXPECT_NE(without, plain);
    EXPECT_TRUE(first->isWithStock.peek());
    EXPECT_FALSE(without->isWithStock.peek());
}

TEST_F(RouteTableTest, TheDebitPresetReachesOnlyANewlyRegisteredExpenseController)
{
    signIn();
    auto* kept = bx::put(new ExpenseController(QStringLiteral("Expense")));
    QPointer<ExpenseController> alive(kept);
    GenericEntryController* opened = controllerOf(open("/expenseEntry"));
    EXPECT_EQ(opened, kept);
    EXPECT_FALSE(kept->selectedPaymentType.peek().has_value());

    kept->selectedPaymentType.set(QStringLiteral("7"));
    open("/expenseEntry", {}, false);
    EXPECT_EQ(kept->selectedPaymentType.peek(), QStringLiteral("7"));
    flushDeletes();
    EXPECT_TRUE(alive); // the registered one stays; the list's new one was dropped
}

TEST_F(RouteTableTest, MultipleLogoutRegistersItsControllerLazilyWithoutTag)
{
    signIn();
    openAlone("/");
    open("/multipleLogout");
    ASSERT_EQ(navigator->currentRoute(), "/multipleLogout");
    EXPECT_TRUE(bx::isRegistered<MultipleLogoutController>());
    EXPECT_FALSE(bx::Registry::instance().isCreated<MultipleLogoutController>());
    // The screen's first lookup creates it.
    MultipleLogoutController* controller = bx::find<MultipleLogoutController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(bx::find<MultipleLogoutController>(), controller);
    QPointer<MultipleLogoutController> alive(controller);

    navigator->back();
    flushDeletes(); // the page, which takes its registry entries along
    EXPECT_FALSE(bx::isRegistered<MultipleLogoutController>());
    flushDeletes();
    EXPECT_FALSE(alive);
}

TEST_F(RouteTableTest, EmployeeReportRegistersAControllerThatIsBuiltAgainAfterARemoval)
{
    signIn();
    const QString tag = QStringLiteral("employee_report");
    open("/employeeReport");
    ASSERT_EQ(navigator->currentRoute(), "/employeeReport");
    EXPECT_FALSE(bx::isRegistered<EmployeeReportController>());
    ASSERT_TRUE(bx::isRegistered<EmployeeReportController>(tag));
    // The page's screen takes the one the binding registered.
    EXPECT_TRUE(bx::Registry::instance().isCreated<EmployeeReportController>(tag));

    QPointer<EmployeeReportController> first(bx::find<EmployeeReportController>(tag));
    ASSERT_TRUE(first);
    // It outlives its page; only a forced removal (the session's end) takes it, and the
    // route's binding registers a new one when the page is opened again.
    EXPECT_FALSE(bx::remove<EmployeeReportController>(tag));
    ASSERT_TRUE(bx::remove<EmployeeReportController>(tag, true));
    flushDeletes();
    EXPECT_FALSE(first);
    openAlone("/employeeReport");
    ASSERT_EQ(navigator->currentRoute(), "/employeeReport");
    EXPECT_TRUE(bx::isRegistered<EmployeeReportController>(tag));
    EXPECT_NE(bx::find<EmployeeReportController>(tag), nullptr);
}
