// A list query over fields its owner names itself, with the flags following the newest load:
// the newest first page brings the loading flag down while an older one is still on its way,
// a further page is refused while any page loads and dropped after a reload, a page number the
// caller counts is sent as given, and a reply after the owner went touches nothing.

#include "app/controllers/list_query.h"
#include "app/models/entity/lead_list_entity.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace list_query_fields {

using namespace bx::test;
using nlohmann::ordered_json;
using Query = ListQuery<LeadListLeads>;

constexpr const char* kEndpoint = "lead_list";

// The extra keys are set last and by name, so they are added to the reply or replace its status
// and leads. page(2, 50, {{"total_page", 2}}) gives ids 50 and 51 with a page count of 2; without
// extra the reply carries no count.
std::string page(int count, int firstId, ordered_json extra = ordered_json::object())
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", firstId + i}, {"name", "Lead " + std::to_string(firstId + i)}});
    ordered_json reply = {{"status", 1}, {"leads", rows}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply.dump();
}

// An owner that names the list's fields itself, as a controller of the Parts does.
class LeadHolder : public QObject {
public:
    // These fields stand before leads because the query takes their addresses when it is built:
    // members are constructed in declaration order and destroyed in reverse, so the fields outlive
    // the query.
    bx::Rx<QList<LeadListLeads>> leadList;
    bx::Rx<int> leadPage{1};
    bx::Rx<bool> leadHasMore{false};
    bx::Rx<bool> isLeadLoading{false};
    bx::Rx<bool> isLeadLoadingMore{false};
    QString search;
    // Raised by afterFirstPage. The counter is not set back between rounds, so a test compares it
    // with a value read earlier.
    int firstPagesEnded = 0;
    int taken = 0;

    // The addresses at the end go by position: rows, page, has-more, first-page loading,
    // further-page loading. Swapping two of the bool fields would still compile. The lambdas
    // capture this, which holds because the query is a member of the holder.
    Query leads{this,
                {.endpoint = [] { return QString::fromLatin1(kEndpoint); },
                 .body =
                     [this](const Query&, int p) {
                         // The body reads search when it is built, so a test sets the text before
                         // it calls reload. An empty text leaves the key out.
                         ordered_json body = {{"page", p}};
                         if (!search.isEmpty())
                             body["search"] = search.toStdString();
                         return body;
                     },
                 .rows = [](const simdjson::dom::element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); },
                 .errorText = QStringLiteral("Error fetching lead list: "),
                 .onTaken = [this](bool) { ++taken; },
                 .flagsFollowLatest = true,
                 .afterFirstPage = [this] { ++firstPagesEnded; }},
                {&leadList, &leadPage, &leadHasMore, &isLeadLoading, &isLeadLoadingMore}};
};

class ListQueryFieldsTest : public ApiTest {
protected:
    void TearDown() override
    {
        // The query goes before the fixture it sends through is taken down.
        holder.reset();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent() const { return server.requestsTo(std::string("/api/") + kEndpoint); }
    QList<qint64> ids() const
    {
        QList<qint64> out;
        // A row without an id is listed as -1, so it spoils the comparison and does not vanish
        // from it.
        for (const auto& row : holder->leadList.peek())
            out << row.id.value_or(-1);
        return out;
    }

    std::unique_ptr<LeadHolder> holder = std::make_unique<LeadHolder>();
};

TEST_F(ListQueryFieldsTest, TheNewestFirstPageOwnsTheNamedFlagsWhicheverReplyComesLast)
{
    EXPECT_EQ(&holder->leads.rows, &holder->leadList) << "the query keeps the owner's fields, not copies";
    EXPECT_FALSE(holder->leads.hasMore.peek()) << "the owner's start value stays";
    for (bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "the newer reply first" : "the older reply first");
        server.clearRequests();
        auto older = std::make_shared<ReplyGate>();
        auto newer = std::make_shared<ReplyGate>();
        server.handle("POST", kEndpoint, [older, newer](const ReceivedRequest& request) {
            // The search text tells the two requests apart: the one without text gets ids 1 to 5
            // and no page count, the one for ford gets 50 and 51 and a count of 2. Each has its
            // own gate, so the test picks which reply comes first.
            const bool isNewer = request.json().value("search", "") == "ford";
            return FakeReply::json(isNewer ? page(2, 50, {{"total_page", 2}}) : page(5, 1)).heldBy(isNewer ? newer : older);
        });
        const int endedBefore = holder->firstPagesEnded;
        holder->search.clear();
        QCoro::Task<void> a = holder->leads.reload();
        // The first request must have arrived before search changes and the second reload starts;
        // otherwise it would not be certain which request is the older one.
        ASSERT_TRUE(waitUntil([&] { return sent().size() == 1; }));
        holder->search = QStringLiteral("ford");
        QCoro::Task<void> b = holder->leads.reload();
        ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));
        EXPECT_TRUE(holder->isLeadLoading.peek());
        if (newerFirst) {
            newer->open();
            run(std::move(b));
            EXPECT_FALSE(holder->isLeadLoading.peek()) << "the older page still on its way does not hold the flag";
            EXPECT_EQ(holder->firstPagesEnded, endedBefore + 1);
            older->open();
            run(std::move(a));
        } else {
            older->open();
            run(std::move(a));
            EXPECT_TRUE(holder->isLeadLoading.peek()) << "the newer page still loads";
            EXPECT_EQ(holder->firstPagesEnded, endedBefore) << "an overtaken page is no end of the newest";
            newer->open();
            run(std::move(b));
        }
        // Ids 1 to 5 must not replace these rows even when they come last.
        EXPECT_EQ(ids(), (QList<qint64>{50, 51}));
        EXPECT_TRUE(holder->leadHasMore.peek());
        EXPECT_FALSE(holder->isLeadLoading.peek());
        // One end for two loads: the overtaken page adds none, whether it comes before or after
        // the newer one.
        EXPECT_EQ(holder->firstPagesEnded, endedBefore + 1);
    }
}

TEST_F(ListQueryFieldsTest, AFurtherPageIsRefusedWhileAPageLoadsAndDroppedAfterAReload)
{
    server.reply("POST", kEndpoint, FakeReply::json(page(3, 1, {{"total_page", 9}})));
    run(holder->leads.reloadAt(1));
    ASSERT_EQ(ids(), (QList<qint64>{1, 2, 3}));

    // The caller counts its pages: page 5 is asked as given.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kEndpoint, FakeReply::json(page(3, 40, {{"total_page", 9}})).heldBy(gate));
    QCoro::Task<void> further = holder->leads.loadPage(5);
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));
    EXPECT_EQ(sent().back().json()["page"], 5);
    EXPECT_TRUE(holder->isLeadLoadingMore.peek());
    // The refused call can be run to its end although page 5 is still held, since it waits for no
    // reply.
    run(holder->leads.loadPage(6));
    EXPECT_EQ(sent().size(), 2u) << "refused while a further page loads";

    // A reload while page 5 is on its way: page 5 never lands.
    server.reply("POST", kEndpoint, FakeReply::json(page(2, 100, {{"total_page", 1}})));
    run(holder->leads.reload());
    gate->open();
    run(std::move(further));
    EXPECT_EQ(ids(), (QList<qint64>{100, 101}));
    // Page 5 of 9 would have left 5 and true here; the reload's count of 1 gives 1 and false.
    EXPECT_EQ(holder->leadPage.peek(), 1);
    EXPECT_FALSE(holder->leadHasMore.peek());
    EXPECT_FALSE(holder->isLeadLoadingMore.peek()) << "the dropped page still takes its flag down";
    EXPECT_EQ(holder->taken, 2) << "only the two first pages were shown";

    // While a first page loads, a further page is not asked.
    auto held = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kEndpoint, FakeReply::json(page(2, 200)).heldBy(held));
    QCoro::Task<void> first = holder->leads.reload();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 4; }));
    run(holder->leads.loadPage(2));
    EXPECT_EQ(sent().size(), 4u);
    held->open();
    run(std::move(first));
    EXPECT_EQ(ids(), (QList<qint64>{200, 201}));
}

TEST_F(ListQueryFieldsTest, AReplyAfterTheOwnerWentTouchesNothing)
{
    for (bool further : {false, true}) {
        SCOPED_TRACE(further ? "a further page" : "a first page");
        holder = std::make_unique<LeadHolder>();
        auto gate = std::make_shared<ReplyGate>();
        server.replyOnce("POST", kEndpoint, FakeReply::json(page(3, 1)).heldBy(gate));
        // A fresh holder has leadHasMore false, yet loadPage(2) is expected to send: a page the
        // caller numbers does not depend on the has-more flag.
        bx::startDetached(further ? holder->leads.loadPage(2) : holder->leads.reload(), QStringLiteral("held page"));
        ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 1; }));
        // The order matters: the request is in flight, then the holder and its query go, and only
        // then is the reply let out.
        holder.reset();
        gate->open();
        // Under the sanitizers a touch of the freed fields fails here.
        ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
        waitForReplies();
        server.clearRequests();
    }
}

} // namespace list_query_fields
