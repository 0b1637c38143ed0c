// The typed lookups (on the manual clock) and the picks that fill the form.

#include "tests/catalogue_model/catalogue_test_support.h"

using namespace catalogue_test;

// Each key starts the wait again. The keys fall at 0, 300 and 600 ms, so the lookup is due at
// 1100: at 1090 nothing has been sent, and the last 10 ms send a single request with the latest
// text.
TEST_F(CatalogueTest, TypingTheNameLooksUpOnce500MsAfterTheLastKey)
{
    auto* c = controller();
    server.reply("POST", "product_list", goodsReply(ordered_json::array({goodsRow(1), goodsRow(2)})));
    c->onNameChanged(QStringLiteral("a"));
    clock.clock.advance(300);
    c->onNameChanged(QStringLiteral("ab"));
    clock.clock.advance(300);
    c->onNameChanged(QStringLiteral("abc"));
    clock.clock.advance(490);
    EXPECT_EQ(sent("product_list"), 0u) << "not before the wait";
    clock.clock.advance(10);
    settle();
    ASSERT_EQ(sent("product_list"), 1u);
    EXPECT_EQ(lastBody("product_list")["search"], "abc");
    EXPECT_EQ(c->nameSuggestions.peek().size(), 2);
    EXPECT_FALSE(c->isLoadingNameSuggestions.peek());

    // The error and the lowered valid flag appear at once, before the clock moves. The lookup
    // still waits its 500 ms and then goes out without a search field.
    c->onNameChanged(QString());
    EXPECT_TRUE(c->nameError.peek());
    EXPECT_FALSE(c->isNameValid.peek());
    clock.clock.advance(500);
    settle();
    ASSERT_EQ(sent("product_list"), 2u);
    EXPECT_FALSE(lastBody("product_list").contains("search"));
}

TEST_F(CatalogueTest, ANameLookupTypedWhileOneRunsEndsOnTheLatestText)
{
    auto* c = controller(true);
    // Holds the reply to "wa" so that it arrives after the one to "wax". The first reply has one
    // name and the second has two, so the size of the list shows whose reply is on display.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "service_list", FakeReply::json(R"({"status":1,"services":[{"id":1,"name":"Wash"}]})").heldBy(gate));
    server.replyOnce("POST", "service_list", FakeReply::json(R"({"status":1,"services":[{"id":2,"name":"Wax"},{"id":3,"name":"Wax Plus"}]})"));
    c->onNameChanged(QStringLiteral("wa"));
    clock.clock.advance(500);
    // The first lookup must be at the server before the next text is typed. Otherwise the new key
    // would restart the wait, "wa" would never be sent and "wax" would get the held reply.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("service_list") == 1; }));
    EXPECT_TRUE(c->isLoadingNameSuggestions.peek());
    c->onNameChanged(QStringLiteral("wax"));
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->nameSuggestions.peek().size() == 2; }));
    gate->open();
    settle();
    EXPECT_EQ(c->nameSuggestions.peek().size(), 2) << "the older reply is dropped";
    // The full comparison shows that a name lookup sends just the page and the text, without the
    // owner tag that the list's own requests carry.
    EXPECT_EQ(lastBody("service_list"), (ordered_json{{"page", 1}, {"search", "wax"}}));
    EXPECT_TRUE(bx::test::waitUntil([&] { return !c->isLoadingNameSuggestions.peek(); })) << "the flag comes down";
}

TEST_F(CatalogueTest, InEditModeSkuAndBrandTypingEmptyTheirSuggestionsAndSendNothing)
{
    auto* c = controller(false, true);
    // Both lists are filled first, so that finding them empty proves the typing cleared them.
    c->skuSuggestions.set({DashboardShopProductListItems{}});
    c->brandManufacturerSuggestions.set({ProductBrand{.brandManufacturer = QStringLiteral("Bosch")}});
    c->onSkuProductServiceCodeBarcodeChanged(QStringLiteral("SKU1"));
    c->onBrandManufacturerChanged(QStringLiteral("Bo"));
    // 1000 ms is twice the usual wait, so a lookup that was merely delayed would have been sent by
    // now.
    clock.clock.advance(1000);
    settle();
    EXPECT_TRUE(c->skuSuggestions.peek().isEmpty());
    EXPECT_TRUE(c->brandManufacturerSuggestions.peek().isEmpty());
    EXPECT_TRUE(c->isSkuValid.peek());
    EXPECT_EQ(sent("product_sku_suggestion") + sent("product_brand_suggestion"), 0u);

    // The same typing is repeated on a controller that adds a new item, where the lookup does run.
    bx::remove<GenericProductServiceController>({}, true);
    auto* added = controller();
    // Of the three entries only the first is kept: one has an empty code and the other has no
    // product_sku at all. The typed " BP " is sent without its spaces.
    server.reply("POST", "product_sku_suggestion",
                 FakeReply::json(R"({"status":1,"product_sku":[{"product_sku":"BP-1"},{"product_sku":""},{"other":1}]})"));
    added->onSkuProductServiceCodeBarcodeChanged(QStringLiteral(" BP "));
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return added->skuSuggestions.peek().size() == 1; }));
    EXPECT_EQ(lastBody("product_sku_suggestion")["search"], "BP");
    EXPECT_EQ(added->skuSuggestions.peek()[0].skuProductCodeBarcode, QStringLiteral("BP-1"));
}

TEST_F(CatalogueTest, AnHsnPickSetsTypeDescriptionRateAndSlab)
{
    auto* c = controller();
    slabs({"0", "5", "12", "18", "28"});
    // The type comes in capitals and is changed to the form's "Service", while the description
    // keeps the original spelling in brackets. The rate "18" fills the field and also selects the
    // matching slab.
    c->onHsnCodeSuggestionTap(HsnCodeData{.id = 11, .hsnCode = QStringLiteral("998714"), .type = QStringLiteral("SERVICE"),
                                          .gst = QStringLiteral("18"), .description = QStringLiteral("Maintenance")});
    EXPECT_EQ(c->hsnType.peek(), QStringLiteral("Service"));
    EXPECT_EQ(c->hsnDescription.peek(), QStringLiteral("[SERVICE] Maintenance"));
    EXPECT_EQ(c->gstTaxController->text(), QStringLiteral("18"));
    ASSERT_TRUE(c->selectedGstTax.peek());
    EXPECT_EQ(c->selectedGstTax.peek()->gstPercentage, QStringLiteral("18"));
    EXPECT_TRUE(c->isHsnCodeSelected.peek());
    EXPECT_EQ(c->hsnCodeId.peek(), 11);

    // This pick has neither a type nor a rate, and nothing of the previous pick may remain: the
    // field and the slab are cleared, and the type goes from Service back to Goods.
    c->onHsnCodeSuggestionTap(HsnCodeData{.id = 12, .hsnCode = QStringLiteral("8708")});
    EXPECT_TRUE(c->gstTaxController->text().isEmpty()) << "no gst clears the rate";
    EXPECT_FALSE(c->selectedGstTax.peek().has_value());
    EXPECT_EQ(c->hsnType.peek(), QStringLiteral("Goods"));

    server.reply("POST", "hsn_code_search", FakeReply::json(R"({"status":1,"data":[]})"));
    // Typing undoes the pick at once, before any lookup, so a changed code is never paired with
    // the id of the old one. The lookup that follows also sends the current HSN type.
    c->onHsnCodeChanged(QStringLiteral("87"));
    EXPECT_FALSE(c->isHsnCodeSelected.peek());
    EXPECT_FALSE(c->hsnCodeId.peek().has_value());
    clock.clock.advance(500);
    settle();
    EXPECT_EQ(lastBody("hsn_code_search"), (ordered_json{{"search", "87"}, {"type", "Goods"}}));
}

// No vehicle type is selected here, so there is nothing to look variants up for. The typing still
// empties the old suggestions and marks the text valid.
TEST_F(CatalogueTest, VariantTypingWithoutAVehicleTypeSendsNothing)
{
    auto* c = controller();
    c->vehicleVariantSuggestions.set({VehicleVariantVVariant{.name = QStringLiteral("VXI")}});
    c->onVehicleVariantChanged(QStringLiteral("LX"));
    clock.clock.advance(1000);
    settle();
    EXPECT_TRUE(c->vehicleVariantSuggestions.peek().isEmpty());
    EXPECT_TRUE(c->isVehicleVariantValid.peek());
    EXPECT_EQ(sent("vehicle_variant_suggestion"), 0u);
}

TEST_F(CatalogueTest, ANamePickWithAnIdMakesTheNextSaveAnUpdateKeepingStoredValues)
{
    settings(0, 0);
    auto* c = controller();
    // The stored item holds values that the picked suggestion below lacks: reverse charge, serial
    // number, stock and minimum stock.
    server.reply("POST", "product_list",
                 goodsReply(ordered_json::array({goodsRow(4, {{"reverse_charge", "yes"},
                                                              {"serial_no", "yes"},
                                                              {"product_serial_no", "A1"},
                                                              {"stock_quantity", "1"},
                                                              {"min_stock_qty", "2.9"}})})));
    DashboardShopProductListItems picked;
    picked.id = 4;
    picked.name = QStringLiteral("Part 4");
    picked.sellingPrice = QStringLiteral("450");
    c->nameSuggestions.set({picked});
    // The pick has to run to its end before the save. It loads the stored item by its id, and an
    // update sent earlier would go out without those values.
    bx::test::run(c->onNameSuggestionTap(picked));
    EXPECT_TRUE(c->nameSuggestions.peek().isEmpty());
    EXPECT_TRUE(c->isEdit.peek());
    EXPECT_EQ(c->editId.peek(), QStringLiteral("4"));

    server.reply("POST", "product_update", FakeReply::json(R"({"status":1})"));
    ASSERT_TRUE(bx::test::run(c->productServiceUpdate(nullptr)));
    const ordered_json body = lastBody("product_update");
    // The update sends the id as text, taken from editId.
    EXPECT_EQ(body["product_id"], "4");
    EXPECT_EQ(body["reverse_charge"], "yes");
    EXPECT_EQ(body["serial_no"], "yes");
    EXPECT_EQ(body["product_serial_no"], "A1");
    // The stored "2.9" comes back as "2.90", because the save sends the amount in the form's
    // two-decimal style.
    EXPECT_EQ(body["min_stock_qty"], "2.90");
}

TEST_F(CatalogueTest, ASkuPickWithoutANameSetsOnlyTheSku)
{
    auto* c = controller();
    c->nameController->setText(QStringLiteral("Kept"));
    // The suggestion has only a code, with no name and no id. There is no stored item to load, so
    // the typed name stays and the form goes on adding a new item.
    DashboardShopProductListItems sku;
    sku.skuProductCodeBarcode = QStringLiteral("BP-1");
    bx::test::run(c->onSkuProductServiceCodeBarcodeSuggestionTap(sku));
    EXPECT_EQ(c->skuController->text(), QStringLiteral("BP-1"));
    EXPECT_EQ(c->nameController->text(), QStringLiteral("Kept"));
    EXPECT_FALSE(c->isEdit.peek());
}
