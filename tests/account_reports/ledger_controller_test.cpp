// The account ledger and personal ledger controllers against the fake server: the bodies, the
// calendar presets (a clock change included), the filters, paging and its append rule, latest
// wins, the account edit, the report PDF and the exports.

#include "app/api/api_config.h"
#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/navigation/navigation.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "tests/account_reports/ledger_test_support.h"

#include <QLabel>
#include <QScopeGuard>

#include <cstdlib>
#include <ctime>

namespace ledger_controller_test {

using namespace bx::test;
using namespace ledger_support;

// Adds nothing to LedgerTest, but gives these tests a suite name of their own, since gtest names a
// suite after its fixture class.
class LedgerControllerTest : public LedgerTest {};

TEST_F(LedgerControllerTest, PresetsCountCalendarDaysInBothLedgers)
{
    // Both replies are scripted before the controllers exist, because each controller loads by
    // itself once it is put in the registry.
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({1}))));
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(1))));
    struct Case {
        QDate today;
        const char* label;
        const char* start;
        const char* end;
    };
    // Last 7 Days starts seven days before today, so 10 March gives 3 March and the range covers
    // eight dates. Last 30 Days goes back 10 days to 29 February and 20 more to 9 February. The
    // two Last Month rows check the leap day and the step from January into the previous year.
    const Case cases[] = {
        {{2024, 3, 10}, "Today", "2024-03-10", "2024-03-10"},
        {{2024, 3, 10}, "Yesterday", "2024-03-09", "2024-03-09"},
        {{2024, 3, 10}, "Last 7 Days", "2024-03-03", "2024-03-10"},
        {{2024, 3, 10}, "Last 30 Days", "2024-02-09", "2024-03-10"},
        {{2024, 3, 10}, "This Month", "2024-03-01", "2024-03-10"},
        {{2024, 3, 10}, "Last Month", "2024-02-01", "2024-02-29"},
        {{2025, 1, 15}, "Last Month", "2024-12-01", "2024-12-31"},
    };
    auto* accountsLedger = bx::put(new AccountLedgerController);
    // The personal ledger is registered under a tag made from its account id, so ledgers of
    // different accounts can exist side by side.
    auto* personal = bx::put(new PersonalLedgerController(42, QStringLiteral("Asha")), PersonalLedgerController::tagFor(42));
    ASSERT_TRUE(settled(accountsLedger) && settled(personal));
    EXPECT_EQ(body("account_ledger_report", 0), ordered_json({{"page", "1"}})) << "the first body is the page alone, as text";
    EXPECT_EQ(body("personal_ledger_report", 0), ordered_json({{"account_id", "42"}}));
    for (const Case& k : cases) {
        // The day is set before the preset is chosen, because the preset works out its dates from
        // the clock at that moment.
        setLocalNow(k.today);
        // run returns when the reload is over, so the last body of each endpoint belongs to the
        // preset just chosen.
        run(accountsLedger->setPreset(QString::fromLatin1(k.label)));
        run(personal->setPreset(QString::fromLatin1(k.label)));
        for (const ordered_json& sentBody : {lastBody("account_ledger_report"), lastBody("personal_ledger_report")}) {
            EXPECT_EQ(sentBody.value("start_date", ""), k.start) << k.label << " on " << k.today.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(sentBody.value("end_date", ""), k.end) << k.label << " on " << k.today.toString(Qt::ISODate).toStdString();
        }
        EXPECT_EQ(accountsLedger->selectedPresetLabel.peek(), QString::fromLatin1(k.label));
    }
    // Not a preset: nothing changes and nothing is sent.
    const size_t before = sent("account_ledger_report").size();
    run(accountsLedger->setPreset(QStringLiteral("Next Week")));
    EXPECT_EQ(sent("account_ledger_report").size(), before);
    // Last Month is the label of the last case above, so the unknown name has left the selection
    // as it was.
    EXPECT_EQ(accountsLedger->selectedPresetLabel.peek(), QStringLiteral("Last Month"));
}

TEST_F(LedgerControllerTest, YesterdayIsTheDayBeforeAcrossTheEndOfSummerTime)
{
    const QByteArray previous = qgetenv("TZ");
    // qgetenv gives an empty value both for an unset variable and for an empty one, so whether TZ
    // existed has to be remembered separately.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/London");
    // The C library keeps its own copy of the zone and rereads TZ here. Without this call the
    // change of the variable might not reach local time.
    tzset();
    // A guard, because a failing ASSERT leaves the test early, and the London zone would then stay
    // in force for the tests that follow.
    const auto restore = qScopeGuard([&] {
        if (hadTz)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    });
    // 27 October 2024 has 25 hours in London: 24 hours before 23:30 is still the 27th.
    setLocalNow({2024, 10, 27}, QTime(23, 30));
    ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(clock.clock.nowMs() - 24 * 3600 * 1000).date(), QDate(2024, 10, 27)) << "the case needs the clock change";
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({1}))));
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    run(c->setPresetYesterday());
    EXPECT_EQ(lastBody("account_ledger_report").value("start_date", ""), "2024-10-26");
    EXPECT_EQ(lastBody("account_ledger_report").value("end_date", ""), "2024-10-26");
}

TEST_F(LedgerControllerTest, FiltersAreSentAsStoredAndApplyAndClearKeepWhatTheyShould)
{
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({1}))));
    setLocalNow({2024, 3, 10});
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    // Blanks are used because a trimmed search would be empty and leave the body altogether. Here
    // they have to arrive unchanged.
    c->onSearchChanged(QStringLiteral("   "));
    EXPECT_EQ(c->searchText.peek(), QStringLiteral("   ")) << "the box and the empty text read it at once";
    EXPECT_EQ(sent("account_ledger_report").size(), 1u) << "the reload waits for the typing to pause";
    // The typing delay runs on the test clock, so moving that clock on ends the pause without real
    // waiting.
    clock.clock.advance(500);
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("account_ledger_report").size(), 2u);
    EXPECT_EQ(lastBody("account_ledger_report"), ordered_json({{"page", "1"}, {"search", "   "}})) << "three blanks are a search";

    run(c->setPresetThisMonth());
    // The arguments are city, country, group id, group name and state, which is not the order of
    // the body. All are strings, so a swapped pair would compile and show only in the comparison
    // below.
    run(c->applyFilters(QStringLiteral("Pune"), QStringLiteral("India"), QStringLiteral("26"), QStringLiteral("Sundry Debtors"), QStringLiteral("Maharashtra")));
    // Comparing ordered_json values checks the order of the keys as well, so the same filters in
    // another order would fail.
    EXPECT_EQ(lastBody("account_ledger_report"), ordered_json({{"page", "1"},
                                                                {"search", "   "},
                                                                {"group_id", "26"},
                                                                {"start_date", "2024-03-01"},
                                                                {"end_date", "2024-03-10"},
                                                                {"city", "Pune"},
                                                                {"state", "Maharashtra"},
                                                                {"country", "India"}}))
        << "the filters in their order; the range stays; the group name is never sent";
    EXPECT_EQ(c->groupName.peek(), QStringLiteral("Sundry Debtors"));

    // Clearing takes away the preset's range along with the filters, so the label and the start
    // date have to be empty too. Otherwise the screen would show a range that is no longer sent.
    run(c->clearFilters());
    EXPECT_EQ(lastBody("account_ledger_report"), ordered_json({{"page", "1"}, {"search", "   "}})) << "only the search stays";
    EXPECT_TRUE(c->selectedPresetLabel.peek().isEmpty());
    EXPECT_FALSE(c->startDate.peek().has_value());
}

TEST_F(LedgerControllerTest, FurtherPagesAppendByIdAndStopWhereThePagesEnd)
{
    struct Case {
        const char* what;
        ordered_json first;
        ordered_json second;
        QList<qint64> expected;
    };
    // In the first case the 3 on page 2 is already listed, so 1, 2, 3 and 3, 4 become four rows.
    // In the second, a 0 makes a row without an id, which ids() gives as -1. Such rows cannot be
    // told apart by id, so 2 + 3 stay five rows.
    const Case cases[] = {
        {"a repeated id is listed once", accounts({1, 2, 3}), accounts({3, 4}), {1, 2, 3, 4}},
        {"rows without an id are all kept", accounts({0, 0}), accounts({0, 0, 0}), {-1, -1, -1, -1, -1}},
    };
    for (const Case& k : cases) {
        // A fresh registry, with the deferred deletes run and the old scripts gone, keeps the
        // previous case's controller and unused replies out of this one.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        server.clearScripts();
        // Each of these replies serves one request, in this order: the first answers the
        // controller's own load and the second the call for page 2. The different totals, 60 and
        // 1, show which page the controller took them from.
        server.replyOnce("POST", "account_ledger_report", FakeReply::json(reply(k.first, {{"total_pages", 2}, {"total_closing", 60}})));
        server.replyOnce("POST", "account_ledger_report", FakeReply::json(reply(k.second, {{"total_pages", 2}, {"total_closing", 1}})));
        auto* c = bx::put(new AccountLedgerController);
        ASSERT_TRUE(settled(c)) << k.what;
        EXPECT_TRUE(c->hasMore.peek()) << k.what;
        // false asks for the page after the loaded ones, while a reload starts again from page 1.
        run(c->fetchLedgerReport(false));
        EXPECT_EQ(ids(c->ledgerList.peek()), k.expected) << k.what;
        EXPECT_DOUBLE_EQ(c->totalClosing.peek(), 60) << "the totals of page 1 stay";
        EXPECT_FALSE(c->hasMore.peek()) << k.what;
    }

    // Without total_pages there is one page.
    bx::Registry::instance().reset();
    feature_test::flushDeletes();
    server.clearScripts();
    // The count below is an absolute 1, so the requests of the cases above have to be forgotten
    // first.
    server.clearRequests();
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({1, 2}))));
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    EXPECT_FALSE(c->hasMore.peek());
    run(c->fetchLedgerReport(false));
    EXPECT_EQ(sent("account_ledger_report").size(), 1u) << "no second page is asked for";

    // A reload refused with status 0 keeps the rows and the totals.
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({9}), {{"total_closing", 999}}, 0)));
    // The refused reply has a row 9 and a total of 999, so accepting any part of it would show.
    // The total stays 0 because the reply before it had no total_closing.
    run(c->refreshList());
    EXPECT_EQ(ids(c->ledgerList.peek()), (QList<qint64>{1, 2}));
    EXPECT_DOUBLE_EQ(c->totalClosing.peek(), 0);
}

TEST_F(LedgerControllerTest, TheLatestReloadWinsOverAnOlderReplyThatComesLast)
{
    // Answers the controller's own first load and is then used up, so the handler set below sees
    // just the two reloads.
    server.replyOnce("POST", "account_ledger_report", FakeReply::json(reply(accounts({1}))));
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    auto gate = std::make_shared<ReplyGate>();
    // The older reload's reply waits; the newer one (another range) is answered at once.
    server.handle("POST", "account_ledger_report", [gate](const ReceivedRequest& r) {
        // The older reload has no date filter and the newer one has today's, so the body tells
        // them apart whatever order they arrive in.
        if (!r.json().contains("start_date"))
            return FakeReply::json(reply(accounts({7, 8}), {{"total_closing", 150}})).heldBy(gate);
        return FakeReply::json(reply(accounts({20}), {{"total_closing", 200}}));
    });
    bx::startDetached(c->refreshList(), QStringLiteral("older reload"));
    // The opening load and the older reload make two. Waiting for both makes sure the older one
    // was sent before the newer filters are set, or it would carry them as well.
    ASSERT_TRUE(server.waitForRequests(2));
    setLocalNow({2024, 3, 10});
    bx::startDetached(c->setPresetToday(), QStringLiteral("newer reload"));
    // Lets the newer reload get under way before the gate opens and the older reply is let go.
    QCoreApplication::processEvents();
    gate->open();
    ASSERT_TRUE(settled(c));
    // The loading flags may be seen down between the two loads, so the test waits for the newer
    // row itself, and then settles once more to give a late older reply its chance to do harm.
    ASSERT_TRUE(waitUntil([c] { return !c->ledgerList.peek().isEmpty() && c->ledgerList.peek().first().id == 20; }));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(ids(c->ledgerList.peek()), QList<qint64>{20}) << "the older reply never replaces the newer rows";
    EXPECT_DOUBLE_EQ(c->totalClosing.peek(), 200);
    EXPECT_EQ(lastBody("account_ledger_report").value("start_date", ""), "2024-03-10") << "the newer filters were asked for";
}

// The account form as the edit opens it: it keeps what it was given and saves with true.
QVariantMap g_editArgs;
int g_editOpened = 0;

TEST_F(LedgerControllerTest, EditingAnAccountOpensItsFormOrSaysItWasNotFound)
{
    AppPages::registerScreen(QStringLiteral("/accountEdit"), [](const QVariantMap& values) {
        g_editArgs = values;
        ++g_editOpened;
        auto* page = new QLabel(QStringLiteral("account form"));
        page->setObjectName(QStringLiteral("testAccountForm"));
        return page;
    });
    // The counter is a global and would keep its value if the test were repeated in one process.
    g_editOpened = 0;
    signIn(QStringLiteral("token"));
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    bx::Navigation::setRoutes(AppPages::routes());
    // Clears the routes on an early return too, so a failing ASSERT does not leave them set for
    // the next test.
    const auto routes = qScopeGuard([] { bx::Navigation::clearRoutes(); });
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->push([] { return new QLabel(QStringLiteral("the ledger's page")); }, QStringLiteral("/accountLedgerPage"));
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({5}))));
    // The server gives this same list whichever account is asked for. For 77 the controller
    // therefore has to notice that the row it got back is another account's and not open the form
    // with it.
    server.reply("POST", "customer_list",
                 FakeReply::json(reply(ordered_json::array({{{"id", 5}, {"name", "Anil Sharma"}, {"company_name", "Sharma Motors"}, {"city", "Pune"}}}))));
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));

    run(c->editAccount(77));
    EXPECT_TRUE(toasted(QStringLiteral("Failed to fetch account details"))) << toastTexts().join(" | ").toStdString();
    EXPECT_EQ(g_editOpened, 0) << "no form for an account the server does not return";
    EXPECT_EQ(AppDialogHelper::openCount(), 0) << "the progress dialog is closed first";

    const size_t reloads = sent("account_ledger_report").size();
    // Started and not run to its end, because the edit goes on to its reload only after the form
    // is closed further down. Waiting here would block the test.
    bx::startDetached(c->editAccount(5), QStringLiteral("edit"));
    ASSERT_TRUE(waitUntil([] { return g_editOpened == 1; }));
    // value() gives a default record when the stored type is another one, so the type is checked
    // before the company name is read.
    ASSERT_TRUE(g_editArgs.value(QStringLiteral("customer")).canConvert<CustomerListData>());
    EXPECT_EQ(g_editArgs.value(QStringLiteral("customer")).value<CustomerListData>().toJson().value("company_name", ""), "Sharma Motors");
    EXPECT_FALSE(g_editArgs.value(QStringLiteral("isCashBankEntry")).toBool());
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("/accountEdit")) != nullptr; }));
    clearOverlays();
    // The true is the form's result and means that something was saved. It is what makes the
    // waiting edit reload the ledger.
    AppNavigation::back(true);
    // Closing the page takes several steps, some of which wait for the test clock or for deferred
    // deletes. Each round therefore moves time on by 50 ms and runs the deletes before counting
    // again.
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(50);
        feature_test::flushDeletes();
        return sent("account_ledger_report").size() == reloads + 1; })) << "a saved account reloads the ledger";
    ASSERT_TRUE(settled(c));
}

TEST_F(LedgerControllerTest, TheReportPdfFailsWithItsStatusOrOpensInPlace)
{
    signIn(QStringLiteral("token"));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({1}))));
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    // Sets one filter, so the PDF request below has something to carry and its body can be
    // compared exactly.
    run(c->applyFilters({}, {}, QStringLiteral("26"), {}, {}));

    server.replyOnce("POST", "account_ledger_pdf", FakeReply::json(R"({"status":0})", 500));
    // A QPointer turns null when its widget is deleted, so the test does not hold a dangling
    // pointer if the viewer goes away by itself.
    QPointer<QWidget> shown;
    // The callback receives the viewer in place of a page being opened, so its not being called
    // shows that a failed load builds none.
    run(c->viewAccountLedgerPdf({}, [&shown](QWidget* viewer) { shown = viewer; }));
    EXPECT_TRUE(toasted(QStringLiteral("Failed to load PDF (500)"))) << toastTexts().join(" | ").toStdString();
    EXPECT_EQ(shown.data(), nullptr) << "no viewer for a failure";
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(lastBody("account_ledger_pdf"), ordered_json({{"group_id", "26"}})) << "the PDF carries the filters, no page";
    EXPECT_EQ(sent("account_ledger_pdf").back().header("Accept"), "application/pdf, application/json");

    server.reply("POST", "account_ledger_pdf", FakeReply::text("%PDF-1.4\n%%EOF\n", "application/pdf"));
    run(c->viewAccountLedgerPdf({}, [&shown](QWidget* viewer) { shown = viewer; }));
    auto* viewer = qobject_cast<PDFViewerScreen*>(shown.data());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Account Ledger Statement"));
    EXPECT_EQ(viewer->props().parentTitle, QStringLiteral("Account Ledger"));
    // The viewer was handed to the callback and no page took it over, so the test deletes it.
    // shown becomes null with it and is ready for the next call.
    delete viewer;

    // One account's statement needs its own address.
    AccountLedgerData none;
    none.accountName = QStringLiteral("Anil");
    run(c->viewAccountStatementPdf(none, {}, [&shown](QWidget* viewer) { shown = viewer; }));
    EXPECT_TRUE(toasted(QStringLiteral("Statement PDF not available")));
}

TEST_F(LedgerControllerTest, ExportsCarryTheFiltersAndThePersonalOneNeverTheSearch)
{
    signIn(QStringLiteral("token"));
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(accounts({1}))));
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(2))));
    // The exports are GET requests, so their filters are looked for in the query and not in a
    // body. The personal one has the account id in its path as well as among its parameters.
    server.reply("GET", "account_ledger_export", FakeReply::text("a,b\r\n", "text/csv"));
    server.reply("GET", "personal_ledger_export/42", FakeReply::text("a,b\r\n", "text/csv"));
    setLocalNow({2024, 3, 10});
    auto* c = bx::put(new AccountLedgerController);
    auto* p = bx::put(new PersonalLedgerController(42, QStringLiteral("Asha")), PersonalLedgerController::tagFor(42));
    ASSERT_TRUE(settled(c) && settled(p));
    run(c->applyFilters(QStringLiteral("Pune"), {}, {}, {}, {}));
    run(c->exportAccountLedgerExcel());
    // The export's request may go out after the call itself has returned, so it is waited for
    // before back() is used, which must not be called on an empty list.
    ASSERT_TRUE(waitUntil([&] { return !sent("account_ledger_export").empty(); }));
    const ReceivedRequest exported = sent("account_ledger_export").back();
    EXPECT_EQ(exported.queryParam("city"), "Pune");
    EXPECT_FALSE(exported.hasQueryParam("page"));
    EXPECT_TRUE(toasted(QStringLiteral("Exporting Excel...")));

    // A search is made active first and seen in the report's own request. Without that, its
    // absence from the export would prove nothing.
    p->onSearchChanged(QStringLiteral("SI-1"));
    clock.clock.advance(500);
    ASSERT_TRUE(settled(p));
    EXPECT_EQ(lastBody("personal_ledger_report").value("search", ""), "SI-1") << "the report request carries the search";
    run(p->setPresetToday());
    run(p->exportPersonalLedgerExcel());
    ASSERT_TRUE(waitUntil([&] { return !sent("personal_ledger_export/42").empty(); }));
    const ReceivedRequest personal = sent("personal_ledger_export/42").back();
    EXPECT_EQ(personal.queryParam("account_id"), "42");
    EXPECT_EQ(personal.queryParam("start_date"), "2024-03-10");
    EXPECT_FALSE(personal.hasQueryParam("search")) << "the export never carries the search";
    // Lets the last download finish before the fixture takes the server and the controllers down.
    ASSERT_TRUE(waitForReplies());
}

TEST_F(LedgerControllerTest, AnAccountBelowOneAsksForNothingAndTheLedgerIsOneRequest)
{
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(2000))));
    // Account 0 gets the same scripted reply as any other, so an empty list here means that the
    // controller did not ask, not that the server had nothing.
    auto* none = bx::put(new PersonalLedgerController(0, QStringLiteral("abc")), PersonalLedgerController::tagFor(0));
    // Both ways of loading are tried, because each has to refuse the account by itself or through
    // what it calls.
    run(none->fetchPersonalLedger());
    run(none->refreshList());
    EXPECT_TRUE(sent("personal_ledger_report").empty()) << "no ledger of account 0";
    EXPECT_TRUE(none->ledgerEntries.peek().isEmpty());

    auto* p = bx::put(new PersonalLedgerController(42, QStringLiteral("Asha")), PersonalLedgerController::tagFor(42));
    ASSERT_TRUE(settled(p));
    EXPECT_EQ(p->ledgerEntries.peek().size(), 2000);
    // The count of 1 includes the load that the controller started when it was put in the
    // registry, so loadMore has sent nothing, even after 2000 lines.
    run(p->loadMore());
    EXPECT_EQ(sent("personal_ledger_report").size(), 1u) << "the whole ledger came in one reply";
}

} // namespace ledger_controller_test
