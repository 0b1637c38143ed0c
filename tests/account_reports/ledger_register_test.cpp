// The ledgers and the registers against the fake server: the account ledger's text body, next
// page and append rule, the personal ledger's kept header and statement PDF, and the six
// registers' endpoints, paging by an empty page and their failures.

#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ledger_register {

using namespace bx::test;
using nlohmann::ordered_json;

// Drives the ledger and register controllers straight from the test, with a screen host only where
// a PDF viewer has to open. Putting a controller into the registry already starts its first load,
// so a test sets the server's replies first, puts the controller and then waits in settled()
// before it reads any state. Further loads go through run(), and the checks look both at the
// controller's fields and at the request bodies the server recorded. The JSON builders at the top
// make the reply envelope and its rows, and the registry, shared by the whole process, is emptied
// around each test.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object(), int status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    // Extras land beside "data" at the top level, where totals, total_pages and pdf_url are sent.
    // A key already in the envelope is overwritten, so an extra "status" would replace the
    // argument.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    // A null data leaves the key out altogether, which is not the same reply as an empty array.
    if (!data.is_null())
        out["data"] = std::move(data);
    return out.dump();
}

// The ids carry the meaning here: tests compare the id list after paging, so a repeated id stands
// for a repeated account. The closing of 10 is the same for each row.
ordered_json accounts(std::initializer_list<int> ids)
{
    ordered_json out = ordered_json::array();
    for (int id : ids)
        out.push_back({{"id", id}, {"account_name", "Account " + std::to_string(id)}, {"closing", 10}});
    return out;
}

// Ids run upwards from first, so bills(20, 100) gives 100 to 119 and bills(20, 200) gives 200 to
// 219. Pages built this way share no bill.
ordered_json bills(int count, int first)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i}, {"bill_no", "B-" + std::to_string(first + i)}, {"gst_assessable_amount", 100}, {"bill_amount", 118}});
    return out;
}

class LedgerRegisterTest : public ApiTest {
protected:
    // The registry is a singleton that outlives a test, so it is emptied here too, in case
    // something ran before with controllers under the same tags.
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
    }
    // The order matters: the host goes first because its widgets use the controllers, then the
    // registry lets the controllers go, and pending deletes are flushed while the base fixture and
    // its server still stand.
    void TearDown() override
    {
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // at() throws when fewer than i + 1 requests came, so a request that was never sent fails the
    // test instead of reading past the end.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    // Waits for the replies first and then for both loading flags, because a reply that has
    // arrived still has to be worked through before the flags fall. Returns false on a timeout, so
    // callers wrap it in ASSERT_TRUE.
    template <class C>
    bool settled(C* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // A row without an id becomes -1 rather than being dropped, so the result has as many entries
    // as the list.
    template <class Row>
    static QList<qint64> ids(const QList<Row>& list)
    {
        QList<qint64> out;
        for (const Row& r : list)
            out << r.id.value_or(-1);
        return out;
    }

    std::unique_ptr<feature_test::ScreenHost> host;
    feature_test::ToastRecorder toasts;
};

// ---- account ledger ----

TEST_F(LedgerRegisterTest, AccountLedgerSendsTextsAndNamesTheNextPageUntilTheLast)
{
    // The page is read as text: value() with a string default throws on a number, so a numeric
    // page would not get its rows here. Anything other than "1" or "2" gets the last page, with
    // account 5.
    server.handle("POST", "account_ledger_report", [](const ReceivedRequest& r) {
        const std::string page = r.json().value("page", std::string());
        if (page == "1")
            return FakeReply::json(reply(accounts({1, 2, 3}), {{"total_pages", 3}, {"total_debit", 500}}));
        // The total_debit of 1 differs from page one's 500 on purpose of the later check: a
        // controller that took totals from an appended page would show 1.
        if (page == "2") // repeats account 3
            return FakeReply::json(reply(accounts({3, 4}), {{"total_pages", 3}, {"total_debit", 1}}));
        return FakeReply::json(reply(accounts({5}), {{"total_pages", 3}}));
    });
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(body("account_ledger_report", 0), ordered_json({{"page", "1"}})) << "page as text, no empty filter";
    // currentPage names the page to ask for next, not the one just loaded, so it is 2 once page 1
    // is in.
    EXPECT_EQ(c->currentPage(), 2);
    run(c->fetchLedgerReport(false));
    EXPECT_EQ(body("account_ledger_report", 1)["page"], "2");
    EXPECT_EQ(ids(c->ledgerList.peek()), (QList<qint64>{1, 2, 3, 4})) << "a repeated account is listed once";
    EXPECT_DOUBLE_EQ(c->totalDebit.peek(), 500) << "totals from the first page";
    run(c->fetchLedgerReport(false));
    EXPECT_FALSE(c->hasMore.peek());
    // After the last of the 3 pages the number stays at 3 instead of moving on to a page that does
    // not exist.
    EXPECT_EQ(c->currentPage(), 3);
    // With hasMore false this call must return without a request, so the count stays at the three
    // pages already fetched.
    run(c->fetchLedgerReport(false));
    EXPECT_EQ(sent("account_ledger_report").size(), 3u);

    // New filters start again at page 1. The city is trimmed, the empty texts are left out, and
    // the group travels as its id 26 while its name is not sent. The comparison covers the whole
    // body, and ordered_json also compares the order of the keys.
    run(c->applyFilters(QStringLiteral(" Pune "), QString(), QStringLiteral("26"), QStringLiteral("Sundry Debtors"), QString()));
    EXPECT_EQ(body("account_ledger_report", 3), ordered_json({{"page", "1"}, {"group_id", "26"}, {"city", "Pune"}}));
}

TEST_F(LedgerRegisterTest, AFailedAccountLedgerPageKeepsItsRowsAndStopsPaging)
{
    // total_pages is 2 so that a next page is due; with 1 the fetch below would send nothing and
    // the failure would never happen.
    server.replyOnce("POST", "account_ledger_report", FakeReply::json(reply(accounts({1, 2}), {{"total_pages", 2}, {"total_closing", 20}})));
    auto* c = bx::put(new AccountLedgerController);
    ASSERT_TRUE(settled(c));
    // The connection is dropped without any HTTP answer, which takes the error path rather than
    // that of a refusing reply.
    server.reply("POST", "account_ledger_report", FakeReply::dropped());
    run(c->fetchLedgerReport(false));
    EXPECT_EQ(ids(c->ledgerList.peek()), (QList<qint64>{1, 2}));
    EXPECT_DOUBLE_EQ(c->totalClosing.peek(), 20);
    // Paging stops although page 2 of 2 never came, so reaching the end of the list does not ask
    // for the failing page again and again.
    EXPECT_FALSE(c->hasMore.peek());
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching account ledger report: ")).size(), 1);
}

// ---- personal ledger ----

TEST_F(LedgerRegisterTest, APersonalLedgerKeepsItsHeaderTotalsAndLinesWhenRefused)
{
    server.replyOnce("POST", "personal_ledger_report",
                     FakeReply::json(reply(ordered_json::array({{{"id", 7}, {"voucher_no", "SI-1"}}}),
                                           {{"account", {{"name", "Anil Sharma"}}}, {"total_debit", 1180}, {"closing_balance", 80}, {"pdf_url", "l.pdf"}})));
    // The tag is made from the account id, which is what lets ledgers of several accounts live in
    // the registry side by side.
    auto* c = bx::put(new PersonalLedgerController(12, QStringLiteral("Anil")), PersonalLedgerController::tagFor(12));
    ASSERT_TRUE(settled(c));
    // The whole body is compared, so this also shows that a personal ledger sends no page.
    EXPECT_EQ(body("personal_ledger_report", 0), ordered_json({{"account_id", "12"}}));
    EXPECT_FALSE(c->hasMore.peek());
    // This reply arrives intact but carries status 0, with no lines and a total of 0. Had any of
    // it been applied, the values checked below would have changed.
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(ordered_json::array(), {{"total_debit", 0}}, 0)));
    run(c->fetchPersonalLedger());
    EXPECT_EQ(c->accountInfo.peek()->name, QStringLiteral("Anil Sharma"));
    EXPECT_DOUBLE_EQ(c->totalDebit.peek(), 1180);
    EXPECT_DOUBLE_EQ(c->closingBalance.peek(), 80);
    EXPECT_EQ(ids(c->ledgerEntries.peek()), QList<qint64>{7});
    EXPECT_EQ(c->pdfUrl.peek(), QStringLiteral("l.pdf"));
    // The name from the reply's account wins over the opener's "Anil".
    EXPECT_EQ(c->statementTitle(), QStringLiteral("Anil Sharma Ledger"));
}

TEST_F(LedgerRegisterTest, TheStatementOpensInPlaceWithAddressesThatCarryNoToken)
{
    // A session has to exist, or there would be no token that the addresses could carry.
    signIn(QStringLiteral("secret-token"));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    // The first case expects the download to use the same address as the view, the second expects
    // its own file.
    struct Case {
        const char* downloadUrl;
        const char* expectDownload; // after the API root
    };
    for (const Case& k : {Case{"", "personal_ledger_pdf?account_id=15"}, Case{"ledger_download.pdf", "ledger_download.pdf"}}) {
        // Both rounds put a controller under the tag for account 15, so the first round's ledger
        // has to be gone before the second loads.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        // No account in the reply: the statement is titled with the opener's name.
        server.reply("POST", "personal_ledger_report",
                     FakeReply::json(reply(ordered_json::array(), {{"pdf_url", "personal_ledger_pdf?account_id=15"}, {"pdf_download_url", k.downloadUrl}})));
        server.reply("GET", "personal_ledger_pdf", FakeReply::text("%PDF-1.4\n%%EOF\n", "application/pdf"));
        auto* c = bx::put(new PersonalLedgerController(15, QStringLiteral("Bhavna")), PersonalLedgerController::tagFor(15));
        ASSERT_TRUE(settled(c));
        // A QPointer turns null when its widget is deleted, so a viewer that has already gone
        // fails the check below instead of being read.
        QPointer<QWidget> shown;
        bool closed = false;
        // The second callback receives the viewer for showing in place. This test keeps it there
        // and deletes it itself at the end of the round.
        run(c->viewLedgerPdf([&closed] { closed = true; }, [&shown](QWidget* viewer) { shown = viewer; }));
        auto* viewer = qobject_cast<PDFViewerScreen*>(shown.data());
        ASSERT_NE(viewer, nullptr) << "a wide window shows the statement in place";
        EXPECT_EQ(viewer->props().title, QStringLiteral("Bhavna Ledger"));
        EXPECT_EQ(viewer->props().parentTitle, QStringLiteral("Personal Ledger"));
        // startsWith pins the API root and the path but leaves room for further query parameters;
        // the checks after it rule out the token's value and its parameter name.
        EXPECT_TRUE(viewer->props().pdfUrl.startsWith(server.url(QStringLiteral("personal_ledger_pdf?account_id=15")))) << viewer->props().pdfUrl.toStdString();
        EXPECT_TRUE(viewer->props().pdfDownloadUrl.startsWith(server.url(QString::fromLatin1(k.expectDownload))))
            << viewer->props().pdfDownloadUrl.toStdString();
        EXPECT_FALSE(viewer->props().pdfUrl.contains(QStringLiteral("secret-token")));
        EXPECT_FALSE(viewer->props().pdfUrl.contains(QStringLiteral("userToken")));
        // The viewer fetches its document, so the replies are waited for before the viewer is
        // deleted.
        waitForReplies();
        delete viewer;
    }
}

TEST_F(LedgerRegisterTest, AStatementOnAnotherHostIsFetchedWithoutTheSessionToken)
{
    signIn(QStringLiteral("secret-token"));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    // A second server on its own port plays the other host, and its recorded requests show exactly
    // what it was sent.
    FakeServer foreign;
    foreign.reply("GET", "/statement.pdf", FakeReply::text("%PDF-1.4\n%%EOF\n", "application/pdf"));
    // This address is complete, unlike the relative ones in the test above, which are joined to
    // the API root.
    const QString address = QStringLiteral("http://127.0.0.1:%1/statement.pdf").arg(foreign.port());
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(ordered_json::array(), {{"pdf_url", address.toStdString()}})));
    auto* c = bx::put(new PersonalLedgerController(15, QStringLiteral("Bhavna")), PersonalLedgerController::tagFor(15));
    ASSERT_TRUE(settled(c));
    QPointer<QWidget> shown;
    run(c->viewLedgerPdf({}, [&shown](QWidget* viewer) { shown = viewer; }));
    ASSERT_NE(shown.data(), nullptr);
    // The request must have arrived before front() is called further down, as front() on an empty
    // list is undefined.
    ASSERT_TRUE(foreign.waitForRequests(1));
    ASSERT_TRUE(waitForReplies());
    const ReceivedRequest asked = foreign.requests().front();
    EXPECT_FALSE(asked.hasHeader("Authorization")) << "the token goes to our API host only";
    EXPECT_FALSE(asked.hasQueryParam("userToken"));
    // Searching the whole target also finds the token in the path or under some other parameter
    // name.
    EXPECT_EQ(asked.target.find("secret-token"), std::string::npos);
    delete shown.data();
}

TEST_F(LedgerRegisterTest, NoStatementSaysSoAndTwoPartiesKeepTwoLedgers)
{
    // The line's id echoes the account asked for, so a ledger that showed the other account's
    // lines would be noticed by its id.
    server.handle("POST", "personal_ledger_report", [](const ReceivedRequest& r) {
        return FakeReply::json(reply(ordered_json::array({{{"id", std::stoi(r.json().value("account_id", std::string("0")))}}})));
    });
    auto* twelve = bx::put(new PersonalLedgerController(12, QStringLiteral("A")), PersonalLedgerController::tagFor(12));
    auto* fifteen = bx::put(new PersonalLedgerController(15, QStringLiteral("B")), PersonalLedgerController::tagFor(15));
    ASSERT_TRUE(settled(twelve) && settled(fifteen));
    EXPECT_NE(twelve, fifteen);
    EXPECT_EQ(bx::find<PersonalLedgerController>(QStringLiteral("12"))->ledgerEntries.peek().first().id, 12);
    EXPECT_EQ(bx::find<PersonalLedgerController>(QStringLiteral("15"))->ledgerEntries.peek().first().id, 15);
    // The reply held no pdf_url, so the call has to end in the toast; neither callback is given.
    run(twelve->viewLedgerPdf({}, {}));
    ASSERT_EQ(toasts.toasts.size(), 1u);
    EXPECT_EQ(toasts.toasts.front(), feature_test::error("PDF not available"));
}

// ---- registers ----

TEST_F(LedgerRegisterTest, EachRegisterAsksItsOwnEndpointAndPagesUntilAnEmptyPage)
{
    // Samples of the fixed mapping from a route to a register type, and from the type to its tag,
    // endpoint and title. The tag is also the key its controller is registered under.
    EXPECT_EQ(RegisterTypes::fromRoute(QStringLiteral("/salesRegisterReport")), RegisterType::sales);
    EXPECT_EQ(RegisterTypes::tag(RegisterType::sales), QStringLiteral("RegisterType.sales"));
    EXPECT_EQ(RegisterTypes::endpoint(RegisterType::debitNoteWithoutStock), QStringLiteral("debit_note_without_stock_register_report"));
    EXPECT_EQ(RegisterTypes::title(RegisterType::creditNoteWithoutStock), QStringLiteral("Credit Note Without Stock"));
    EXPECT_EQ(RegisterTypes::all().size(), 6);

    // 40 bills in pages of 20.
    server.handle("POST", "sales_register_report", [](const ReceivedRequest& r) {
        const int page = r.json().value("page", 0);
        // Pages 1 and 2 hold bills 100 to 119 and 200 to 219, and page 3 is empty. The total of
        // 4720 is 40 bills of 118 and comes with page 1; the later pages send 1, which must not
        // replace it.
        return FakeReply::json(reply(page <= 2 ? bills(20, page * 100) : ordered_json::array(), {{"total_bill_amount", page == 1 ? 4720 : 1}}));
    });
    auto* c = bx::put(new RegisterReportController(RegisterType::sales), RegisterTypes::tag(RegisterType::sales));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(body("sales_register_report", 0), ordered_json({{"page", 1}}));
    run(c->loadMore());
    // All 40 bills are loaded by now, but the reply gives no page count, so the register cannot
    // know that and has to ask for page 3.
    EXPECT_TRUE(c->hasMore.peek());
    run(c->loadMore());
    EXPECT_EQ(body("sales_register_report", 2)["page"], 3);
    EXPECT_FALSE(c->hasMore.peek()) << "an empty page ends the paging";
    // hasMore is false, so this sends no fourth request.
    run(c->loadMore());
    EXPECT_EQ(sent("sales_register_report").size(), 3u);
    EXPECT_EQ(c->items.peek().size(), 40);
    EXPECT_DOUBLE_EQ(c->totalBillAmount.peek(), 4720);

    server.reply("POST", "debit_note_without_stock_register_report", FakeReply::json(reply(bills(1, 1))));
    auto* note = bx::put(new RegisterReportController(RegisterType::debitNoteWithoutStock), RegisterTypes::tag(RegisterType::debitNoteWithoutStock));
    ASSERT_TRUE(settled(note));
    EXPECT_EQ(sent("debit_note_without_stock_register_report").size(), 1u);
}

TEST_F(LedgerRegisterTest, AFailedRegisterFirstPageEmptiesItsRowsAndTotals)
{
    struct Case {
        FakeReply failure;
        const char* what;
    };
    // Two ways to fail: an HTTP error, and an HTTP success whose body refuses with status 0. Both
    // have to end in the same empty state.
    const Case cases[] = {{FakeReply::json("{}", 500), "HTTP 500"}, {FakeReply::json(R"({"status":0,"message":"no"})"), "status 0"}};
    server.reply("POST", "purchase_register_report", FakeReply::json(reply(bills(1, 1))));
    auto* c = bx::put(new RegisterReportController(RegisterType::purchase), RegisterTypes::tag(RegisterType::purchase));
    ASSERT_TRUE(settled(c));
    for (const Case& k : cases) {
        // Each round first fills the register again, so the second failure also has something to
        // clear. The state tax is sent as the text "27" and has to be read as the number 27.
        server.reply("POST", "purchase_register_report",
                     FakeReply::json(reply(bills(3, 1), {{"total_taxable_amount", 300}, {"total_state_tax_amount", "27"}, {"total_bill_amount", 354}})));
        // Loads the first page again although rows are already there, which an ordinary next page
        // would not do.
        run(c->forceRefreshOnOpen());
        ASSERT_EQ(c->items.peek().size(), 3) << k.what;
        ASSERT_DOUBLE_EQ(c->totalStateTaxAmount.peek(), 27) << k.what;
        server.reply("POST", "purchase_register_report", k.failure);
        run(c->forceRefreshOnOpen());
        // Unlike a failed next page of the account ledger, which keeps its rows, a failed first
        // page leaves nothing of the old result on show.
        EXPECT_TRUE(c->items.peek().isEmpty()) << k.what;
        for (double total : {c->totalTaxableAmount.peek(), c->totalStateTaxAmount.peek(), c->totalCentralTaxAmount.peek(),
                             c->totalIntegratedTaxAmount.peek(), c->totalBillAmount.peek()})
            EXPECT_DOUBLE_EQ(total, 0) << k.what;
        EXPECT_FALSE(c->hasMore.peek()) << k.what;
    }
}

} // namespace ledger_register
