// The catalogue, marketplace, cart and wish list: the toggles with their stock check and undo,
// the service items, the shop and similar products, the suggestions and the master preload.

#include "tests/lookup_lists/lookup_test_support.h"

#include "app/models/entity/account_service_list_entity.h"
#include "app/models/json/decode_reply.h"

using namespace bx::test;
using namespace lookup_test;
using namespace feature_test;

namespace {

ProductItem product(qint64 id, const char* stock = "10", bool cart = false, bool wish = false)
{
    auto item = std::make_shared<DashboardShopProductListItems>();
    item->id = id;
    item->stockQuantity = QString::fromLatin1(stock);
    item->isCart = cart;
    item->isWishlist = wish;
    return item;
}

QList<qint64> ids(const ProductItems& rows)
{
    QList<qint64> out;
    for (const auto& r : rows)
        out << r->id.value_or(-1);
    return out;
}

ordered_json productRows(std::initializer_list<int> idList)
{
    ordered_json rows = ordered_json::array();
    for (int id : idList)
        rows.push_back({{"id", id}, {"name", "Part " + std::to_string(id)}, {"stock_quantity", "4"}});
    return rows;
}

} // namespace

TEST_F(LookupListsTest, AddingToTheCartChecksTheStockFirst)
{
    server.reply("POST", "cart_add_remove", FakeReply::json(R"({"status":0,"message":"no"})"));
    const struct {
        const char* stock;
        int quantity;
        const char* toast;
    } cases[] = {
        {"5 pcs", 6, "Cannot add more than available stock (5)"},
        {"n/a", 1, "Product is out of stock"},
        {"", 1, "Product is out of stock"},
        {"0.5 kg", 1, "Product is out of stock"},
        {"2.5 kg", 3, "Cannot add more than available stock (2.5)"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.stock);
        toasts.toasts.clear();
        EXPECT_FALSE(run(c.toggleCart(*product(1, t.stock), t.quantity)));
        EXPECT_EQ(toasts.toasts, (std::vector<Toast>{error(t.toast)}));
    }
    EXPECT_EQ(sent("cart_add_remove"), 0u);

    toasts.toasts.clear();
    EXPECT_FALSE(run(c.toggleCart(*product(1, "5 pcs"), 5))) << "refused by the server";
    EXPECT_EQ(sent("cart_add_remove"), 1u);
    EXPECT_EQ(lastBody("cart_add_remove"), (ordered_json{{"product_id", "1"}, {"quantity", "5"}}));
    EXPECT_FALSE(run(c.toggleCart(*product(2, "0", true), 1))) << "removing checks no stock";
    EXPECT_EQ(sent("cart_add_remove"), 2u);
    EXPECT_TRUE(toasts.toasts.empty());
    DashboardShopProductListItems noId;
    EXPECT_FALSE(run(c.toggleCart(noId, 1)));
    EXPECT_EQ(sent("cart_add_remove"), 2u);
}

TEST_F(LookupListsTest, ASuccessfulCartChangeFlipsTheFlagAndReloadsTheFirstCatalogueAndCartPages)
{
    c.productServiceList.set({product(1), product(2)});
    c.dashboardProductList.set({product(2), product(1)});
    server.reply("POST", "cart_add_remove", FakeReply::json(R"({"status":"true"})"));
    server.reply("POST", "product_list", FakeReply::json(listReply("items", productRows({1, 2, 3}))));
    server.reply("POST", "cart_product_list", FakeReply::json(listReply("items", productRows({1}))));
    c.dashboardProductPage.set(3);
    EXPECT_TRUE(run(c.toggleCart(*product(1), 2)));
    EXPECT_TRUE(c.productServiceList.peek()[0]->isCart.value_or(false));
    ASSERT_TRUE(waitUntil([&] { return c.cartProductList.peek().size() == 1 && c.dashboardProductList.peek().size() == 3; }));
    EXPECT_EQ(lastBody("product_list")["page"], 1);
    EXPECT_EQ(lastBody("product_list")["owner_tag"], "All");
    EXPECT_EQ(lastBody("cart_product_list")["page"], 1);
    EXPECT_EQ(c.dashboardProductPage.peek(), 1);
    EXPECT_TRUE(c.isDashboardProductLoaded.peek());
}

TEST_F(LookupListsTest, AFailedToggleUndoesItsFlagButARemovedRowStaysOutUntilTheListLoadsAgain)
{
    const auto wished = product(5, "3", true, true);
    c.productServiceList.set({product(4), product(5, "3", true, true)});
    c.dashboardProductList.set({product(5, "3", true, true)});
    c.wishlistProductList.set({wished, product(6)});
    c.cartProductList.set({wished});
    server.reply("POST", "wishlist_add_remove", FakeReply::json(R"({"status":0,"message":"Try later"})"));
    EXPECT_FALSE(run(c.toggleWishlist(*wished)));
    EXPECT_TRUE(c.productServiceList.peek()[1]->isWishlist.value_or(false));
    EXPECT_TRUE(c.dashboardProductList.peek()[0]->isWishlist.value_or(false));
    EXPECT_EQ(ids(c.wishlistProductList.peek()), (QList<qint64>{6}));
    EXPECT_TRUE(wished->isWishlist.value_or(false)) << "the caller's row is not changed in place";

    server.reply("POST", "cart_add_remove", FakeReply::dropped());
    EXPECT_FALSE(run(c.toggleCart(*wished, 1)));
    EXPECT_TRUE(c.productServiceList.peek()[1]->isCart.value_or(false));
    EXPECT_TRUE(c.cartProductList.peek().isEmpty());
    EXPECT_EQ(linesWith(QStringLiteral("Error toggling cart: ")).size(), 1);

    server.reply("POST", "wishlist_add_remove", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(run(c.toggleWishlist(*product(4))));
    EXPECT_TRUE(c.productServiceList.peek()[0]->isWishlist.value_or(false));
    EXPECT_EQ(lastBody("wishlist_add_remove"), (ordered_json{{"product_id", "4"}}));
}

TEST_F(LookupListsTest, ServicesBecomeItemsWhenTheirStatusSaysTrue)
{
    const auto servicesReply = [](ordered_json status) {
        return reply({{"status", status},
                      {"total_page", 2},
                      {"services",
                       {{{"id", 31},
                         {"name", "Wash"},
                         {"mrp", "450.75"},
                         {"qty", "7"},
                         {"selling_price", "400"},
                         {"specifications", R"([{"key":"Time","value":"1 h"},{"key":"Level","specifications":"Full"},3])"},
                         {"image", {{{"id", 2}, {"image_url", "https://img/w.png"}}}}},
                        {{"id", 32}, {"name", "Polish"}, {"specifications", "not json"}}}}});
    };
    server.reply("POST", "service_list", FakeReply::json(servicesReply("true")));
    run(c.fetchAccountServiceList(1, true, {.search = QStringLiteral("wa")}, QStringLiteral("Service")));
    EXPECT_EQ(lastBody("service_list"), (ordered_json{{"page", 1}, {"search", "wa"}, {"owner_tag", "Service"}}));
    ASSERT_EQ(ids(c.accountServiceList.peek()), (QList<qint64>{31, 32}));
    const DashboardShopProductListItems& wash = *c.accountServiceList.peek()[0];
    EXPECT_EQ(wash.mrp, 450.75) << "a price keeps its fraction";
    EXPECT_EQ(wash.stockQuantity, QStringLiteral("7"));
    EXPECT_EQ(wash.sellingPrice, QStringLiteral("400"));
    EXPECT_EQ(wash.updateCheck, QStringLiteral("1"));
    ASSERT_EQ(wash.productSpecification->size(), 3);
    EXPECT_EQ((*wash.productSpecification)[0].value, QStringLiteral("1 h"));
    EXPECT_EQ((*wash.productSpecification)[1].value, QStringLiteral("Full"));
    EXPECT_EQ((*wash.productSpecification)[2].key, QString());
    ASSERT_EQ(wash.productImage->size(), 1);
    EXPECT_EQ((*wash.productImage)[0].imageUrl, QStringLiteral("https://img/w.png"));
    EXPECT_TRUE(c.accountServiceList.peek()[1]->productSpecification->isEmpty());
    EXPECT_FALSE(c.accountServiceList.peek()[1]->mrp.has_value());
    EXPECT_TRUE(c.accountServiceHasMore.peek());
    EXPECT_TRUE(c.isAccountServiceLoaded.peek());

    for (ordered_json refused : {ordered_json(0), ordered_json("1"), ordered_json(false)}) {
        SCOPED_TRACE(refused.dump());
        server.reply("POST", "service_list", FakeReply::json(reply({{"status", refused}, {"services", ordered_json::array()}})));
        run(c.fetchAccountServiceList(1, true));
        EXPECT_EQ(c.accountServiceList.peek().size(), 2);
    }
    server.reply("POST", "service_list", FakeReply::json(servicesReply(true)));
    run(c.fetchAccountServiceList(2, false));
    EXPECT_EQ(c.accountServiceList.peek().size(), 4);
    EXPECT_FALSE(c.accountServiceHasMore.peek()) << "page 2 of 2";

    // One service for editing, found by its id.
    const auto detail = run(c.fetchProductServiceDetail("32", true));
    ASSERT_TRUE(detail.has_value());
    EXPECT_EQ(detail->name, QStringLiteral("Polish"));
    EXPECT_EQ(lastBody("service_list"), (ordered_json{{"service_id", "32"}, {"page", 1}}));
    EXPECT_FALSE(run(c.fetchProductServiceDetail("99", true)).has_value());
}

TEST_F(LookupListsTest, ProductDetailSkuAndBrandSuggestionsReadTheirOwnKeys)
{
    server.reply("POST", "product_list", FakeReply::json(reply({{"status", 0}, {"vehicle_parts", productRows({7, 8})}})));
    const auto found = run(c.fetchProductServiceDetail("8", false));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, QStringLiteral("Part 8"));
    EXPECT_EQ(lastBody("product_list"), (ordered_json{{"product_id", "8"}, {"page", 1}}));
    server.reply("POST", "product_list", FakeReply::json(reply({{"products", ordered_json::array({1, 2})}})));
    EXPECT_FALSE(run(c.fetchProductServiceDetail("1", false)).has_value());
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching product/service detail: ")).size(), 1);

    server.reply("POST", "product_sku_suggestion",
                 FakeReply::json(reply({{"status", 1}, {"product_sku", {{{"product_sku", "AB-1"}}, {{"product_sku", ""}}, "x", {{"product_sku", 42}}}}})));
    const auto skus = run(c.fetchProductSkuSuggestion("AB"));
    ASSERT_EQ(skus.size(), 2);
    EXPECT_EQ(skus[0].skuProductCodeBarcode, QStringLiteral("AB-1"));
    EXPECT_EQ(skus[1].skuProductCodeBarcode, QStringLiteral("42"));
    server.reply("POST", "product_sku_suggestion", FakeReply::json(reply({{"status", "1"}, {"product_sku", {{{"product_sku", "AB-1"}}}}})));
    EXPECT_TRUE(run(c.fetchProductSkuSuggestion("AB")).isEmpty());

    server.reply("POST", "product_brand_suggestion", FakeReply::json(reply({{"status", 1}, {"brand", {{{"brand_manufacturer", "Bosch"}}}}})));
    run(c.fetchProductBrandSuggestion("Bo", QStringLiteral("3")));
    EXPECT_EQ(lastBody("product_brand_suggestion"), (ordered_json{{"search", "Bo"}, {"core_service_id", "3"}}));
    ASSERT_EQ(c.productBrandList.peek().size(), 1);
    server.reply("POST", "product_brand_suggestion", FakeReply::json(reply({{"status", "1"}, {"brand", ordered_json::array()}})));
    run(c.fetchProductBrandSuggestion("Bo"));
    EXPECT_EQ(c.productBrandList.peek().size(), 1);
}

TEST_F(LookupListsTest, ShopAndSimilarProductsAndTheMarketplaceFilters)
{
    c.listingType.set(QStringLiteral("sell"));
    c.maxBudget.set(QStringLiteral("5000"));
    server.reply("POST", "shop_under_product_list", FakeReply::json(listReply("products", productRows({1, 2}))));
    c.shopUnderProductSearch.set(QStringLiteral("   "));
    run(c.fetchShopUnderProductServiceList("12"));
    EXPECT_EQ(lastBody("shop_under_product_list"),
              (ordered_json{{"shop_id", "12"}, {"search", "   "}, {"page", 1}, {"owner_tag", "All"}, {"listing_type", "sell"}, {"max_budget", "5000"}}));
    EXPECT_EQ(c.shopUnderProductList.peek().size(), 2);
    EXPECT_TRUE(c.shopUnderProductHasMore.peek());
    c.shopUnderProductSearch.set(QStringLiteral("oil"));
    run(c.fetchShopUnderProductServiceList("12"));
    EXPECT_FALSE(lastBody("shop_under_product_list").contains("owner_tag"));

    server.reply("POST", "similar_product_list", FakeReply::json(reply({{"status", 1}, {"total_page", 1}, {"items", productRows({3, 4, 3})}})));
    run(c.fetchSimilarProducts("", "3", "12"));
    EXPECT_EQ(sent("similar_product_list"), 0u);
    EXPECT_FALSE(c.similarProductHasMore.peek());
    run(c.fetchSimilarProducts("9", "3", ""));
    EXPECT_EQ(lastBody("similar_product_list"), (ordered_json{{"category_id", "9"}, {"page", 1}, {"listing_type", "sell"}, {"max_budget", "5000"}}));
    EXPECT_EQ(ids(c.similarProductList.peek()), (QList<qint64>{4})) << "never the shown product";
    EXPECT_FALSE(c.similarProductHasMore.peek());

    server.reply("POST", "garage_customer_shop_product_list", FakeReply::json(listReply("items", productRows({1, 2}))));
    c.productServiceSearch.set(QStringLiteral("brake"));
    run(c.fetchProductServiceList(1, true));
    EXPECT_EQ(lastBody("garage_customer_shop_product_list")["search"], "brake");
    run(c.loadMoreProductServiceList(QStringLiteral("pad")));
    EXPECT_EQ(lastBody("garage_customer_shop_product_list")["page"], 2);
    EXPECT_EQ(lastBody("garage_customer_shop_product_list")["search"], "pad");
    EXPECT_EQ(c.productServiceList.peek().size(), 4);
    server.reply("POST", "garage_customer_shop_product_list", FakeReply::json(listReply("items", ordered_json::array())));
    run(c.loadMoreProductServiceList());
    EXPECT_FALSE(c.productServiceHasMore.peek()) << "an empty page ends the list";
    run(c.loadMoreProductServiceList());
    EXPECT_EQ(sent("garage_customer_shop_product_list"), 3u);
}

TEST_F(LookupListsTest, ACatalogueReplyThatArrivesAfterTheReset)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "product_list", FakeReply::json(listReply("items", productRows({1, 2}))).heldBy(gate));
    QCoro::Task<void> old = c.fetchDashboardProductServiceList(true);
    ASSERT_TRUE(arrived("product_list", 1));
    run(c.fetchDashboardSimpleProductList("3", "oil"));
    EXPECT_EQ(sent("product_list"), 1u) << "the simple list shares the catalogue's flag";
    c.clearAllLists();
    gate->open();
    run(std::move(old));
    EXPECT_TRUE(c.dashboardProductList.peek().isEmpty()) << "the older list is not brought back";
    EXPECT_FALSE(c.isDashboardProductLoading.peek());

    server.reply("POST", "product_list", FakeReply::json(reply({{"vehicle_parts", {{{"id", 5}}, "junk", {{"id", 7}, {"product_image", "none"}}, {{"id", 6}}}}})));
    run(c.fetchDashboardSimpleProductList("3", "oil"));
    EXPECT_EQ(lastBody("product_list"), (ordered_json{{"page", 1}, {"search", "oil"}, {"core_service_id", "3"}}));
    EXPECT_EQ(ids(c.dashboardProductList.peek()), (QList<qint64>{5, 6}));
    EXPECT_TRUE(c.dashboardProductHasMore.peek());
    EXPECT_FALSE(c.isDashboardProductLoaded.peek()) << "the completed flag is the full list's";
}

TEST_F(LookupListsTest, ThePreloadAsksOnlyForTheEmptyMastersAllAtOnce)
{
    for (const char* endpoint : {"gst_tax_list", "shop_product_type_list", "product_category_list", "vehicle_categorylist", "fuel_typelist",
                                 "gear_typelist", "vehicle_colorlist", "number_plate_color_list"})
        server.reply("POST", endpoint, FakeReply::json(R"({"status":1})"));
    c.gstTaxList.set({GstTaxData{}});
    run(c.prefetchProductServiceMasterData(true, true));
    EXPECT_TRUE(server.requests().empty()) << "a service form needs only the GST slabs";
    run(c.prefetchProductServiceMasterData(false, false));
    EXPECT_EQ(sent("shop_product_type_list"), 1u);
    EXPECT_EQ(sent("product_category_list"), 1u);
    EXPECT_EQ(sent("fuel_typelist"), 0u);
    c.fuelTypeList.set({FuelTypeFuelType{}});
    run(c.prefetchProductServiceMasterData(false, true));
    EXPECT_EQ(sent("vehicle_categorylist"), 1u);
    EXPECT_EQ(sent("gear_typelist"), 1u);
    EXPECT_EQ(sent("vehicle_colorlist"), 1u);
    EXPECT_EQ(sent("number_plate_color_list"), 1u);
    EXPECT_EQ(sent("fuel_typelist"), 0u);
    EXPECT_EQ(sent("gst_tax_list"), 0u);
}
