// The stock status of a note from the route that opened its list: the route's own flag, then
// the route's arguments and parameters, read again by every list fetch.

#include "pages_test_support.h"

#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"

namespace note_stock_route {

using namespace bx::test;

class NoteStockRouteTest : public RouteTableTest {
protected:
    std::string listedStock(const char* endpoint)
    {
        const auto requests = server.requestsTo(endpoint);
        return requests.empty() ? std::string() : requests.back().json().value("stock_status", std::string());
    }
};

TEST_F(NoteStockRouteTest, TheListAsksWithTheStockStatusOfItsRoute)
{
    signIn();
    server.reply("POST", "credit_note_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", "debit_note_list", FakeReply::json(R"({"status":1,"data":[]})"));

    open("/creditNoteWithoutStock");
    auto* without = bx::findOrNull<CreditNoteController>(QStringLiteral("credit_without_stock"));
    ASSERT_NE(without, nullptr);
    run(without->fetchEntryList(true));
    EXPECT_EQ(listedStock("credit_note_list"), "Without Stock");

    // Parameters win over arguments.
    open("/debitNoteWithStock?stock_status=Without%20Stock", QVariantMap{{QStringLiteral("stock_status"), QStringLiteral("With Stock")}});
    auto* debit = bx::findOrNull<DebitNoteController>(QStringLiteral("debit_with_stock"));
    ASSERT_NE(debit, nullptr);
    run(debit->fetchEntryList(true));
    EXPECT_FALSE(debit->isWithStock.peek());
    EXPECT_EQ(listedStock("debit_note_list"), "Without Stock");
}

TEST_F(NoteStockRouteTest, IsWithStockCountsAsTrueOnlyAsABooleanArgumentOrTheParameterText)
{
    signIn();
    server.reply("POST", "credit_note_list", FakeReply::json(R"({"status":1,"data":[]})"));
    open("/creditNote", QVariantMap{{QStringLiteral("isWithStock"), QStringLiteral("true")}});
    auto* c = bx::findOrNull<CreditNoteController>();
    ASSERT_NE(c, nullptr);
    run(c->fetchEntryList(true));
    EXPECT_FALSE(c->isWithStock.peek()) << "the text \"true\" in the arguments";
    navigator->back();
    flushDeletes();

    const size_t before = server.requestsTo("/api/credit_note_list").size();
    open("/creditNote?isWithStock=true");
    c = bx::findOrNull<CreditNoteController>();
    ASSERT_NE(c, nullptr);
    // The list loads its first page when it opens; the flag is changed after that load.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/credit_note_list").size() > before && !c->isLoading.peek(); }));
    c->isWithStock.set(false);
    run(c->fetchEntryList(true));
    EXPECT_TRUE(c->isWithStock.peek()) << "the parameter \"true\"";
    EXPECT_EQ(listedStock("credit_note_list"), "With Stock");
}

} // namespace note_stock_route
