// ReportForceRefreshHelper: which registered controller a route reloads, by type and tag.

#include "tests/web_shell/web_shell_support.h"

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/run_task.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace bx::test;
using web_shell::RefreshableCreditNote;

namespace {

// The three types add nothing to FakeReport. They exist because a route looks up its controller by
// type as well as by tag, so each report family needs a type of its own.
class FakeCashBankReport : public web_shell::FakeReport {};
class FakeRegisterReport : public web_shell::FakeReport {};
class FakeFinalAccountReport : public web_shell::FakeReport {};

class ReportRefreshTest : public ::testing::Test {
protected:
    // The routes are registered once for the suite while each test puts its own controllers, so
    // the registry reset in SetUp must leave the routes in place.
    static void SetUpTestSuite()
    {
        ReportForceRefreshHelper::registerRoute<FakeCashBankReport>(QStringLiteral("/cashReport"), QStringLiteral("cash_report"));
        // Shares its type with the cash route, so the tag alone tells the two controllers apart.
        ReportForceRefreshHelper::registerRoute<FakeCashBankReport>(QStringLiteral("/bankReport"), QStringLiteral("bank_report"));
        web_shell::registerRegisterRoutes<FakeRegisterReport>();
        ReportForceRefreshHelper::registerRoute<FakeFinalAccountReport>(QStringLiteral("/balanceSheetReport"), QStringLiteral("balance_sheet_report"));
        ReportForceRefreshHelper::registerRoute<FakeFinalAccountReport>(QStringLiteral("/tradingReport"), QStringLiteral("trading_report"));
        ReportForceRefreshHelper::registerRoute<FakeFinalAccountReport>(QStringLiteral("/profitLossReport"), QStringLiteral("profit_loss_report"));
    }
    void SetUp() override { bx::Registry::instance().reset(); }
    void TearDown() override
    {
        // The registry lets go of its controllers first, then the pending deletes run, so nothing
        // from this test is left for the next one.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
    }

    // Drives the coroutine to its end, so a counter can be read on the line after the call.
    static void refresh(const char* route) { run(ReportForceRefreshHelper::refreshByRoute(QString::fromLatin1(route))); }
};

} // namespace

TEST_F(ReportRefreshTest, TheCashReportReloadsOnlyTheControllerUnderItsTag)
{
    auto* cash = bx::put(new FakeCashBankReport, QStringLiteral("cash_report"));
    auto* bank = bx::put(new FakeCashBankReport, QStringLiteral("bank_report"));
    // Same type without a tag: a wrong fallback from a tagged route would show up in this counter.
    auto* untagged = bx::put(new FakeCashBankReport);
    refresh("/cashReport");
    EXPECT_EQ(cash->refreshes, 1);
    EXPECT_EQ(bank->refreshes, 0);
    EXPECT_EQ(untagged->refreshes, 0);
    refresh("/bankReport");
    EXPECT_EQ(bank->refreshes, 1);

    // With the tagged controller gone, the route finds nothing. The untagged one stays at 0 and
    // the bank one at the 1 it had before.
    bx::remove<FakeCashBankReport>(QStringLiteral("cash_report"));
    refresh("/cashReport");
    EXPECT_EQ(untagged->refreshes, 0);
    EXPECT_EQ(bank->refreshes, 1);
}

TEST_F(ReportRefreshTest, OnlyTheNoteRoutesWithoutStockFallBackToTheUntaggedController)
{
    auto* untagged = new RefreshableCreditNote;
    // The explicit template argument files the object under the base type. Deduction would file it
    // under RefreshableCreditNote, a different type from the one the route asks for.
    bx::put<CreditNoteController>(untagged);
    refresh("/creditNoteWithStock");
    EXPECT_EQ(untagged->refreshes, 0);
    refresh("/creditNoteWithoutStock");
    EXPECT_EQ(untagged->refreshes, 1);

    auto* tagged = new RefreshableCreditNote;
    bx::put<CreditNoteController>(tagged, QStringLiteral("credit_without_stock"));
    // Once a tagged controller exists it wins over the untagged one, which keeps the count of 1
    // from the fallback above.
    refresh("/creditNoteWithoutStock");
    EXPECT_EQ(tagged->refreshes, 1);
    EXPECT_EQ(untagged->refreshes, 1);

    // Every entry controller offers the reload: the untagged debit note is the fallback too.
    auto* debit = bx::put(new DebitNoteController(QStringLiteral("Debit Note")));
    refresh("/debitNoteWithoutStock");
    // A plain DebitNoteController has no counter, so the resolved pointer is compared instead. The
    // cast gives the interface pointer that controllerForRoute returns.
    EXPECT_EQ(ReportForceRefreshHelper::controllerForRoute(QStringLiteral("/debitNoteWithoutStock")), static_cast<ForceRefreshOnOpen*>(debit));
    EXPECT_EQ(ReportForceRefreshHelper::controllerForRoute(QStringLiteral("/debitNoteWithStock")), nullptr) << "no fallback with stock";
}

TEST_F(ReportRefreshTest, EveryRegisterRouteReloadsTheOneRegisterController)
{
    // Put without a tag, since the six routes share this one controller. One reload for each route
    // makes 6.
    auto* registers = bx::put(new FakeRegisterReport);
    for (const char* route : {"/salesRegisterReport", "/purchaseRegisterReport", "/creditNoteWithStockRegisterReport",
                              "/creditNoteWithoutStockRegisterReport", "/debitNoteWithStockRegisterReport", "/debitNoteWithoutStockRegisterReport"})
        refresh(route);
    EXPECT_EQ(registers->refreshes, 6);
}

TEST_F(ReportRefreshTest, EachFinalAccountRouteReloadsItsOwnTagOnly)
{
    auto* balance = bx::put(new FakeFinalAccountReport, QStringLiteral("balance_sheet_report"));
    auto* trading = bx::put(new FakeFinalAccountReport, QStringLiteral("trading_report"));
    auto* profit = bx::put(new FakeFinalAccountReport, QStringLiteral("profit_loss_report"));
    refresh("/tradingReport");
    refresh("/profitLossReport");
    // Visited twice, so the three counters end at 0, 1 and 2 and a mix-up between any two tags
    // shows.
    refresh("/profitLossReport");
    EXPECT_EQ(balance->refreshes, 0);
    EXPECT_EQ(trading->refreshes, 1);
    EXPECT_EQ(profit->refreshes, 2);
}

TEST_F(ReportRefreshTest, NamesMatchExactlyAndAFirstVisitDoesNothing)
{
    auto* cash = bx::put(new FakeCashBankReport, QStringLiteral("cash_report"));
    // Wrong case, a trailing slash, a missing leading slash, an empty name and an unknown route:
    // none may resolve to the cash controller.
    for (const char* route : {"/cashreport", "/CashReport", "/cashReport/", "cashReport", "", "/unknownReport"})
        refresh(route);
    EXPECT_EQ(cash->refreshes, 0);

    // Registered lazily by the route binding but not created yet: nothing to reload, and the
    // helper creates nothing.
    int created = 0;
    // The factory counts its own runs, so a lookup that instantiated the controller would raise
    // the counter above 0.
    bx::lazyPut<FakeRegisterReport>([&created] {
        ++created;
        return new FakeRegisterReport;
    });
    refresh("/salesRegisterReport");
    EXPECT_EQ(created, 0);
}
