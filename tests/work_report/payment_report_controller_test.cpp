// The received-payment report's controller against the fake server: the merge of a further
// page by invoice number, the search per keystroke where only the newest reply is shown, the
// refusal of a load beside a non-silent one, and an employee locked to its own id.

#include "tests/work_report/work_report_support.h"

#include "app/utils/helper/report_force_refresh_helper.h"

#include <set>


namespace payment_report_controller_test {

using namespace work_report_test;
using Row = GarageShopEmployeeReportData;

class PaymentControllerTest : public WorkReportTest {
protected:
    static std::string page(std::initializer_list<ordered_json> rows)
    {
        return ordered_json{{"status", 1}, {"total_amount", 100}, {"data", ordered_json(rows)}}.dump();
    }
    QStringList invoices(PaymentReportController* c) const
    {
        QStringList out;
        for (const auto& row : c->query.rows.peek())
            out.append(row.invoiceNumber.value_or(QStringLiteral("-")));
        return out;
    }
};

TEST_F(PaymentControllerTest, AFurtherPageAppendsOnlyInvoicesNotShownAndKeepsRowsWithoutOne)
{
    auto* c = makePayments();
    server.replyOnce("POST", kPayments, FakeReply::json(page({paymentRow("A"), paymentRow("B"), paymentRow("")})));
    run(c->refreshAllData());
    ASSERT_EQ(c->query.rows.peek().size(), 3);
    server.replyOnce("POST", kPayments, FakeReply::json(R"({"status":1,"total_amount":999,"data":[)" + paymentRow("B").dump() + "," +
                                                        paymentRow("C").dump() + "," + paymentRow("").dump() + "]}"));
    run(c->loadMoreData());
    EXPECT_EQ(invoices(c), (QStringList{"A", "B", "-", "C", "-"})) << "B is not repeated; both rows without a number stay";
    EXPECT_EQ(c->query.page.peek(), 2);
    EXPECT_TRUE(c->query.hasMore.peek());
    EXPECT_EQ(c->reportData.peek()->totalAmount, 100) << "a further page keeps page 1's totals";

    server.replyOnce("POST", kPayments, FakeReply::json(R"({"status":1,"data":[]})"));
    run(c->loadMoreData());
    EXPECT_FALSE(c->query.hasMore.peek());
    server.clearRequests();
    run(c->loadMoreData());
    EXPECT_EQ(sent(kPayments), 0u);
}

TEST_F(PaymentControllerTest, EveryKeystrokeAsksAndOnlyTheNewestReplyIsShown)
{
    auto* c = makePayments();
    // The first keystroke's reply comes last.
    auto first = std::make_shared<ReplyGate>();
    // Held by what it asks, whichever order the requests arrive in.
    server.handle("POST", kPayments, [first](const ReceivedRequest& r) {
        const FakeReply reply = FakeReply::json(paymentReply(r.json()));
        return r.json().value("search", std::string()) == "a" ? reply.heldBy(first) : reply;
    });
    c->updateSearch(QStringLiteral("a"));
    c->updateSearch(QStringLiteral("ab"));
    c->updateSearch(QStringLiteral("abc"));
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(waitUntil([this, c] { return !c->query.rows.peek().isEmpty() && server.heldAtGate() == 1; }));
    settle();
    EXPECT_EQ(c->query.rows.peek().first().invoiceNumber, QStringLiteral("P1-0abc"));
    first->open();
    ASSERT_TRUE(waitForReplies());
    settle();
    std::set<std::string> searches;
    for (size_t i = 0; i < 3; ++i)
        searches.insert(body(i, kPayments)["search"].get<std::string>());
    EXPECT_EQ(searches, (std::set<std::string>{"a", "ab", "abc"})) << "one request per keystroke";
    EXPECT_EQ(c->query.rows.peek().first().invoiceNumber, QStringLiteral("P1-0abc")) << "the late older reply is dropped";
    EXPECT_FALSE(c->query.isLoading.peek());
}

TEST_F(PaymentControllerTest, APresetSendsOneRequestAndALoadBesideANonSilentOneIsRefused)
{
    auto* c = makePayments();
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kPayments, FakeReply::json(paymentReply(ordered_json{{"page", 1}})).heldBy(gate));
    c->setPresetLast7Days();
    bool applied = false;
    bx::startDetached([](PaymentReportController* ctrl, bool* done) -> QCoro::Task<void> {
        co_await ctrl->applyDateFilter();
        *done = true;
    }(c, &applied),
                      QStringLiteral("view apply"));
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    EXPECT_TRUE(applied) << "refused at once";
    EXPECT_TRUE(c->query.isLoading.peek());
    run(c->loadMoreData());
    EXPECT_EQ(sent(kPayments), 1u);
    gate->open();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent(kPayments), 1u);
    EXPECT_TRUE(body(0, kPayments).contains("start_date"));
    EXPECT_EQ(c->query.preset.peek(), QStringLiteral("Last 7 Days"));
}

TEST_F(PaymentControllerTest, ShowingTheTabLoadsEveryTimeWithTheStoredRange)
{
    auto* c = makePayments({});
    run(c->initializeData());
    EXPECT_EQ(loaderCalls, 1) << "no employees known: the list is loaded first";
    EXPECT_EQ(lastBody(kPayments), (ordered_json{{"page", 1}}));
    c->setPresetThisMonth();
    ASSERT_TRUE(waitForReplies());
    settle();
    run(c->initializeData());
    run(c->forceRefreshOnOpen());
    ASSERT_EQ(sent(kPayments), 4u);
    for (size_t i : {size_t(2), size_t(3)}) {
        EXPECT_EQ(body(i, kPayments)["start_date"], body(1, kPayments)["start_date"]) << "request " << i;
        EXPECT_EQ(body(i, kPayments)["end_date"], body(1, kPayments)["end_date"]) << "request " << i;
    }
    EXPECT_EQ(ReportForceRefreshHelper::controllerForRoute(QStringLiteral("/paymentReport")), static_cast<ForceRefreshOnOpen*>(c));
}

TEST_F(PaymentControllerTest, ARefusedOrFailedReplyKeepsTheRowsAndTotals)
{
    auto* c = makePayments();
    run(c->refreshAllData());
    ASSERT_EQ(c->query.rows.peek().size(), 10);
    for (const FakeReply& reply : {FakeReply::json(R"({"status":0,"message":"Try later"})"), FakeReply::json(R"({"status":1})", 500)}) {
        server.replyOnce("POST", kPayments, reply);
        run(c->refreshAllData());
        EXPECT_EQ(c->query.rows.peek().size(), 10);
        ASSERT_TRUE(c->reportData.peek());
        EXPECT_EQ(c->reportData.peek()->totalAmount, 2400);
        EXPECT_FALSE(c->query.isLoading.peek());
    }
    EXPECT_FALSE(linesWith(QStringLiteral("Try later")).isEmpty());
}

TEST_F(PaymentControllerTest, AnEmployeeSendsTheOwnIdAlwaysAndNothingWhileItIsUnknown)
{
    signInAsEmployee(12);
    auto* c = makePayments();
    ASSERT_TRUE(waitUntil([c] { return c->isEmployee.peek(); }));
    run(c->initializeData());
    run(c->clearEmployeeFilter());
    run(c->selectEmployee(QStringLiteral("all"), QStringLiteral("All Employees")));
    c->updateSearch(QStringLiteral("x"));
    ASSERT_TRUE(waitForReplies());
    settle();
    run(c->loadMoreData());
    ASSERT_EQ(sent(kPayments), 3u);
    for (size_t i = 0; i < sent(kPayments); ++i)
        EXPECT_EQ(body(i, kPayments)["employee_id"], "12") << "request " << i;
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("12"));
    EXPECT_EQ(loaderCalls, 0);

    bx::remove<PaymentReportController>({}, true);
    run(store().remove(QString::fromLatin1(StoreKeys::kUserId)));
    server.clearRequests();
    auto* blind = makePayments();
    ASSERT_TRUE(waitUntil([blind] { return blind->isEmployee.peek(); }));
    run(blind->initializeData());
    run(blind->refreshAllData());
    EXPECT_EQ(sent(kPayments), 0u);
}

TEST_F(PaymentControllerTest, AllEmployeesSendsTheKnownIdsJoined)
{
    auto* c = makePayments({employee(4, "Ravi"), employee(7, "Meena"), employee(QVariant(), "Nobody")});
    run(c->selectEmployee(QStringLiteral("all"), QStringLiteral("All Employees")));
    EXPECT_EQ(lastBody(kPayments)["employee_id"], "4,7");
    employees.clear();
    run(c->refreshAllData());
    EXPECT_FALSE(lastBody(kPayments).contains("employee_id"));
}

} // namespace payment_report_controller_test
