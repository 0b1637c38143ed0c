// The catalogue tab's list: owner tag, search, dates, paging, latest wins and delete.

#include "tests/catalogue_model/catalogue_test_support.h"

using namespace catalogue_test;

namespace {

// Builds a successful page of services whose rows carry only an id and a name, so id 7 becomes
// "Service 7". totalPage is passed in because the paging of services is judged against it.
FakeReply servicesReply(std::initializer_list<qint64> ids, int totalPage)
{
    ordered_json rows = ordered_json::array();
    for (qint64 id : ids)
        rows.push_back({{"id", id}, {"name", "Service " + std::to_string(id)}});
    return FakeReply::json(ordered_json{{"status", 1}, {"services", rows}, {"total_page", totalPage}}.dump());
}

} // namespace

TEST_F(CatalogueTest, TheOwnerTagDefaultsToAllAndAnEmptySearchSendsNone)
{
    auto* c = controller();
    server.reply("POST", "product_list", goodsReply(ordered_json::array({goodsRow(1)})));
    // Emptying the tag first shows that the refresh itself turns a missing tag into "All".
    lists()->ownerTag.set(QString());
    bx::test::run(c->refreshProductServiceData());
    EXPECT_EQ(lastBody("product_list")["owner_tag"], "All");
    bx::test::run(c->refreshProductServiceData(QStringLiteral("Own")));
    EXPECT_EQ(lastBody("product_list")["owner_tag"], "Own");

    // This call hands back no task to run, so settle() has to let the request finish before the
    // checks. The two refreshes above already sent 2 requests, which makes this one the third.
    c->updateSearchProductService(QString());
    settle();
    EXPECT_EQ(sent("product_list"), 3u) << "an empty search still reloads page 1";
    EXPECT_FALSE(lastBody("product_list").contains("search"));
    EXPECT_EQ(lastBody("product_list")["page"], 1);
}

TEST_F(CatalogueTest, TheDateFilterKeepsTheSearchAndTheNextPageRepeatsBoth)
{
    auto* c = controller();
    server.reply("POST", "product_list", goodsReply(ordered_json::array({goodsRow(1), goodsRow(2)})));
    c->setCustomRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(c->productServices.preset.peek(), QStringLiteral("Custom Range"));
    EXPECT_EQ(sent("product_list"), 0u) << "a preset only stores the range";
    c->updateSearchProductService(QStringLiteral("pad"));
    settle();
    ordered_json body = lastBody("product_list");
    EXPECT_EQ(body["search"], "pad");
    EXPECT_EQ(body["start_date"], "2026-03-01");
    EXPECT_EQ(body["end_date"], "2026-03-31");

    // Only the owner tag is passed in. The page number, the search and the dates come from what
    // the controller kept from the request before.
    bx::test::run(c->loadMoreProductServices(QStringLiteral("All")));
    body = lastBody("product_list");
    EXPECT_EQ(body["page"], 2);
    EXPECT_EQ(body["search"], "pad") << "the next page carries the search";
    EXPECT_EQ(body["start_date"], "2026-03-01");

    // Clearing the filter sends a request of its own: the body read next has lost the dates but
    // still holds the search.
    bx::test::run(c->clearDateFilter());
    body = lastBody("product_list");
    EXPECT_EQ(body["search"], "pad");
    EXPECT_FALSE(body.contains("start_date"));
    EXPECT_FALSE(body.contains("end_date"));
    EXPECT_TRUE(c->productServices.preset.peek().isEmpty());
}

TEST_F(CatalogueTest, ASearchTypedWhileOneLoadsEndsOnItsOwnRows)
{
    auto* c = controller();
    // The gate holds back the reply to "a" until the test opens it, which lets the later search
    // finish first.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "product_list", goodsReply(ordered_json::array({goodsRow(1)})).heldBy(gate));
    server.replyOnce("POST", "product_list", goodsReply(ordered_json::array({goodsRow(2), goodsRow(3)})));
    c->updateSearchProductService(QStringLiteral("a"));
    // "a" must have reached the server before "b" is typed, or the held reply could go to the
    // wrong search. The count is 2 because a new controller also asks for the measurement units.
    ASSERT_TRUE(server.waitForRequests(2));
    c->updateSearchProductService(QStringLiteral("b"));
    // The row counts tell the replies apart: one row belongs to "a", two rows to "b". The gate
    // opens only once the two rows are in, so the older reply surely comes last.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->productServiceList().peek().size() == 2; }));
    gate->open();
    settle();
    ASSERT_EQ(c->productServiceList().peek().size(), 2) << "the older reply is dropped";
    EXPECT_EQ(c->productServiceList().peek()[0]->id, 2);
    EXPECT_EQ(lastBody("product_list")["search"], "b");
}

TEST_F(CatalogueTest, ServicesPageUpToTotalPageAndGoodsUntilAnEmptyPage)
{
    auto* s = controller(true);
    server.replyOnce("POST", "service_list", servicesReply({1, 2}, 2));
    server.replyOnce("POST", "service_list", servicesReply({3}, 2));
    bx::test::run(s->refreshProductServiceData());
    EXPECT_TRUE(s->productServices.hasMore.peek());
    bx::test::run(s->loadMoreProductServices(QStringLiteral("All")));
    EXPECT_EQ(s->productServiceList().peek().size(), 3);
    EXPECT_FALSE(s->productServices.hasMore.peek()) << "page 2 of 2";
    // With hasMore down, a further call returns without a request, so the count stays at the two
    // pages already fetched.
    bx::test::run(s->loadMoreProductServices(QStringLiteral("All")));
    EXPECT_EQ(sent("service_list"), 2u);

    // Drops the service controller so that the next controller() call builds one for goods.
    bx::remove<GenericProductServiceController>({}, true);
    auto* g = controller();
    // Goods end by a different rule: page 1 has a row and leaves more to fetch, page 2 is empty
    // and lowers hasMore. Finding the end therefore costs one request beyond the last filled page.
    server.replyOnce("POST", "product_list", goodsReply(ordered_json::array({goodsRow(1)})));
    server.replyOnce("POST", "product_list", goodsReply(ordered_json::array()));
    bx::test::run(g->refreshProductServiceData());
    bx::test::run(g->loadMoreProductServices(QStringLiteral("All")));
    EXPECT_FALSE(g->productServices.hasMore.peek()) << "an empty page ends the goods";
    bx::test::run(g->loadMoreProductServices(QStringLiteral("All")));
    EXPECT_EQ(sent("product_list"), 2u);
}

TEST_F(CatalogueTest, DeleteAsksThenTellsEachOutcome)
{
    QStringList asked;
    // The handler captures this by reference, so one handler can first refuse and later agree. It
    // must outlive each delete run below.
    bool answer = false;
    GenericProductServiceController::setConfirm([&](QString title, QString message) {
        asked << title << message;
        return bx::finishedTask(answer);
    });
    auto* c = controller();
    DashboardShopProductListItems item;
    item.id = 5;
    bx::test::run(c->deleteProductService(item));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Delete Product"), QStringLiteral("Are you sure you want to delete this product?")}));
    EXPECT_EQ(sent("product_delete"), 0u);
    EXPECT_TRUE(toasts.toasts.empty());

    answer = true;
    // A standing reply is needed here because a successful delete loads the list again.
    server.reply("POST", "product_list", goodsReply(ordered_json::array()));
    // The text "true" counts as success just as a number would. A refusal shows the server's
    // message if there is one and the general text if not, and an HTTP 500 fails even though its
    // body says status 1.
    const struct {
        FakeReply reply;
        const char* toast;
    } cases[] = {{FakeReply::json(R"({"status":"true"})"), "Product Deleted successfully"},
                 {FakeReply::json(R"({"status":0})"), "Failed to delete"},
                 {FakeReply::json(R"({"status":0,"message":"In use"})"), "In use"},
                 {FakeReply::json(R"({"status":1})", 500), "Failed to delete"}};
    for (const auto& row : cases) {
        server.replyOnce("POST", "product_delete", row.reply);
        bx::test::run(c->deleteProductService(item));
        settle();
        EXPECT_EQ(lastToast(), QString::fromUtf8(row.toast));
    }
    // Comparing the whole body shows that the id goes out alone, and as a number.
    EXPECT_EQ(lastBody("product_delete"), (ordered_json{{"product_id", 5}}));
    EXPECT_EQ(sent("product_list"), 1u) << "only the success reloads";
}
