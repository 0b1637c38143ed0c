// Bringing an item into the form: the edit load, the fill from a list row and the converters.

#include "tests/catalogue_model/catalogue_test_support.h"

using namespace catalogue_test;

namespace {

// Reads the rows in their order, empty ones included, so that a whole set of rows can be compared
// in one check.
QStringList rowTexts(const QList<TextEditingController*>& rows)
{
    QStringList texts;
    for (const TextEditingController* row : rows)
        texts << row->text();
    return texts;
}

} // namespace

// Covers both directions: loose server values into the form's fixed choices, and those choices
// back into what the API is sent. Most converters are called without an object, but
// _normalizeTaxValueFromApi needs the controller because its default depends on the account
// settings.
TEST_F(CatalogueTest, TheConvertersTurnLooseValuesIntoTheFormsChoices)
{
    settings(1, 1);
    auto* c = controller();
    using C = GenericProductServiceController;
    // Case is ignored but spaces are not: "YES" is read as Yes, while " yes" is unknown and gives
    // the fallback, here an empty text. A missing value and an unknown word such as "maybe" take
    // the fallback too.
    const struct {
        std::optional<QString> value;
        const char* fallback;
        const char* expected;
    } bools[] = {{std::nullopt, "Yes", "Yes"}, {QStringLiteral("1"), "No", "Yes"}, {QStringLiteral("YES"), "No", "Yes"},
                 {QStringLiteral("0"), "Yes", "No"}, {QStringLiteral("no"), "Yes", "No"}, {QStringLiteral(" yes"), "", ""},
                 {QStringLiteral("maybe"), "Yes", "Yes"}};
    for (const auto& row : bools)
        EXPECT_EQ(C::_normalizeBoolFromApi(row.value, QString::fromLatin1(row.fallback)), QString::fromLatin1(row.expected))
            << row.value.value_or(QStringLiteral("<none>")).toStdString();

    // Reading always ends on one of the two choices: "18%" names neither, so it takes the default,
    // which is With GST under settings(1, 1). Writing only corrects the case of a known choice and
    // passes anything else on unchanged, so "18" stays "18" and an empty text stays empty.
    const struct {
        const char* value;
        const char* expected;
    } taxes[] = {{"With GST", "With GST"}, {"with gst", "With GST"}, {"EXCLUDING, WITHOUT tax", "Without GST"}, {"18%", "With GST"},
                 {"", "With GST"}},
      forApi[] = {{"with gst", "With GST"}, {"Without GST", "Without GST"}, {"", ""}, {"18", "18"}};
    for (const auto& row : taxes)
        EXPECT_EQ(c->_normalizeTaxValueFromApi(QString::fromLatin1(row.value)), QString::fromLatin1(row.expected)) << row.value;
    for (const auto& row : forApi)
        EXPECT_EQ(C::_getTaxValueForApi(QString::fromLatin1(row.value)), QString::fromLatin1(row.expected)) << row.value;
    // The settings change after the controller was built, and the same "18%" now gives the other
    // answer. The default is thus looked up at each call and not stored at the start.
    settings(1, 0);
    EXPECT_EQ(c->_normalizeTaxValueFromApi(QStringLiteral("18%")), QStringLiteral("Without GST")) << "the default follows the settings";

    // A whole number loses its decimals and any other gets exactly two. 2.675 has no exact double
    // and is stored slightly below that value, which is why it becomes 2.67 and not 2.68.
    EXPECT_EQ(C::_formatDouble(5.0), QStringLiteral("5"));
    EXPECT_EQ(C::_formatDouble(2.5), QStringLiteral("2.50"));
    EXPECT_EQ(C::_formatDouble(2.675), QStringLiteral("2.67")) << "rounded the one way";
    // Unlike _formatDouble, this one drops trailing zeros without padding to two places: "12.50"
    // becomes "12.5", where 2.5 above became "2.50". Text that is no number comes back as it was.
    EXPECT_EQ(C::_formatNumericString(QString()), QString());
    EXPECT_EQ(C::_formatNumericString(QStringLiteral("18.0")), QStringLiteral("18"));
    EXPECT_EQ(C::_formatNumericString(QStringLiteral("12.50")), QStringLiteral("12.5"));
    EXPECT_EQ(C::_formatNumericString(QStringLiteral("n/a")), QStringLiteral("n/a"));
    // The API takes the lower-case words, and an unset choice is sent as "no".
    EXPECT_EQ(C::_mapBoolToApi(QStringLiteral("Yes")), QStringLiteral("yes"));
    EXPECT_EQ(C::_mapBoolToApi(QString()), QStringLiteral("no"));
}

TEST_F(CatalogueTest, TheSlabIsChosenByItsTextOrAnEqualNumber)
{
    auto* c = controller();
    slabs({"0", "5", "12", "18", "28"});
    // "18.00" differs from the slab's text "18" but equals it as a number, so the slab is found
    // and its own text goes into the field.
    c->setGstTaxByPercentage(QStringLiteral("18.00"));
    ASSERT_TRUE(c->selectedGstTax.peek());
    EXPECT_EQ(c->selectedGstTax.peek()->gstPercentage, QStringLiteral("18"));
    EXPECT_EQ(c->gstTaxController->text(), QStringLiteral("18"));
    EXPECT_TRUE(c->isGstTaxValid.peek());
    // The two misses differ: 7 is in no slab and leaves 18 selected, while an empty text clears
    // the selection.
    c->setGstTaxByPercentage(QStringLiteral("7"));
    EXPECT_EQ(c->selectedGstTax.peek()->gstPercentage, QStringLiteral("18")) << "not found changes nothing";
    c->setGstTaxByPercentage(QString());
    EXPECT_FALSE(c->selectedGstTax.peek().has_value());
}

// The serial_no value may be a flag or the numbers themselves, and product_serial_no may list them
// separately. The load has to tell these apart so that a flag such as "yes" or "true" never shows
// up as a serial number in a row.
TEST_F(CatalogueTest, SerialNumbersLoadFromTheListOrTheRawTextButNeverFromAFlag)
{
    settings(0, 0);
    // In the first case the list gives A1 and B2, trimmed and with the blank part dropped, and a
    // stock of 3 adds one empty row. With a flag alone the stock decides the number of empty rows.
    // A listed number outweighs a "0" flag: C7 still makes the item tracked. "SN-9, SN-10" is no
    // flag, so it is split into two rows.
    const struct {
        const char* serialNo;
        const char* listed;
        const char* stock;
        const char* tracked;
        QStringList rows;
    } cases[] = {
        {"yes", "A1, ,B2 ", "3", "Yes", {QStringLiteral("A1"), QStringLiteral("B2"), QString()}},
        {"1", "", "2", "Yes", {QString(), QString()}},
        {"true", "", "1", "Yes", {QString()}},
        {"0", "C7", "1", "Yes", {QStringLiteral("C7")}},
        {"no", "", "2", "No", {}},
        {"false", "", "2", "No", {}},
        {"SN-9, SN-10", "", "2", "Yes", {QStringLiteral("SN-9"), QStringLiteral("SN-10")}},
    };
    for (const auto& row : cases) {
        // A new controller for each case keeps the rows and flags of the previous item from
        // passing for the result of this one.
        bx::remove<GenericProductServiceController>({}, true);
        auto* c = controller(false, true);
        server.reply("POST", "product_list",
                     goodsReply(ordered_json::array(
                         {goodsRow(4, {{"serial_no", row.serialNo}, {"product_serial_no", row.listed}, {"stock_quantity", row.stock}})})));
        bx::test::run(c->fetchShopListDetail(QStringLiteral("4")));
        EXPECT_EQ(c->serialNo.peek(), QString::fromLatin1(row.tracked)) << row.serialNo << " / " << row.listed;
        EXPECT_EQ(rowTexts(c->productServiceSerialNoControllers.peek()), row.rows) << row.serialNo << " / " << row.listed;
    }
}

TEST_F(CatalogueTest, TheEditLoadFillsTheFormAndKeepsFractions)
{
    settings(0, 0);
    auto* c = controller();
    slabs({"0", "5", "12", "18", "28"});
    // Item 3 comes first, so the load must pick its row by id and not by position. The values
    // arrive partly as text and partly as numbers, as with mrp "450.75" and min_stock_qty 2.9, and
    // both kinds have to reach the form.
    server.reply("POST", "product_list",
                 goodsReply(ordered_json::array({goodsRow(3), goodsRow(4, {{"mrp", "450.75"},
                                                                           {"min_stock_qty", 2.9},
                                                                           {"opening_qty", "1.25"},
                                                                           {"stock_quantity", "6"},
                                                                           {"gst_tax", "18.0"},
                                                                           {"hsn_code", "8708"},
                                                                           {"reverse_charge", "1"},
                                                                           {"stock_maintain", "0"},
                                                                           {"similar_product_sku", "S1,S2"},
                                                                           {"product_specification", ordered_json::array({{{"key", "Size"}, {"specifications", "M"}}})},
                                                                           {"product_image", ordered_json::array({{{"id", 1}, {"image_url", "http://x/a.png"}},
                                                                                                                   {{"id", 2}, {"image_url", ""}}})}})})));
    bx::test::run(c->fetchShopListDetail(QStringLiteral("4")));
    // The edit load uses the same list request, narrowed by product_id. The id goes out as text,
    // and no search or owner tag goes with it.
    EXPECT_EQ(lastBody("product_list"), (ordered_json{{"product_id", "4"}, {"page", 1}}));
    EXPECT_TRUE(c->isEdit.peek());
    EXPECT_EQ(c->editId.peek(), QStringLiteral("4"));
    EXPECT_EQ(c->nameController->text(), QStringLiteral("Part 4"));
    EXPECT_EQ(c->mrpController->text(), QStringLiteral("450.75")) << "a price keeps its fraction";
    // The field shows two decimals while the value behind it stays the plain 2.9.
    EXPECT_EQ(c->minStockQtyController->text(), QStringLiteral("2.90"));
    EXPECT_EQ(c->minStockQty.peek(), 2.9);
    EXPECT_EQ(c->openingQtyController->text(), QStringLiteral("1.25"));
    EXPECT_EQ(c->stockQtyController->text(), QStringLiteral("6"));
    ASSERT_TRUE(c->selectedGstTax.peek());
    EXPECT_EQ(c->gstTaxController->text(), QStringLiteral("18")) << "the slab's own text";
    // The original keeps the server's spelling, although the field now shows the slab's "18". Code
    // that compares the two must allow for this difference in text.
    EXPECT_EQ(c->originalGstTax, QStringLiteral("18.0"));
    EXPECT_EQ(c->originalHsnCode, QStringLiteral("8708"));
    // An HSN code that comes with the item counts as picked, without a tap on a suggestion.
    EXPECT_TRUE(c->isHsnCodeSelected.peek());
    EXPECT_EQ(c->reverseCharge.peek(), QStringLiteral("Yes"));
    EXPECT_EQ(c->stockMaintain.peek(), QStringLiteral("No"));
    EXPECT_EQ(rowTexts(c->similarProductServiceSkuControllers.peek()), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
    EXPECT_EQ(c->similarProductServiceNameControllers.peek().size(), 1) << "one empty row when none came";
    ASSERT_EQ(c->specificationControllers.peek().size(), 1);
    EXPECT_EQ(c->specificationControllers.peek()[0].value->text(), QStringLiteral("M"));
    ASSERT_EQ(c->productServiceImages.peek().size(), 1) << "an image without its address is left out";
    EXPECT_EQ(c->productServiceImages.peek()[0]->imageUrl, QStringLiteral("http://x/a.png"));
    // All the flags are checked after the load has ended. Choosing a slab with
    // setGstTaxByPercentage raises isGstTaxValid, yet here a slab is selected and the flag is
    // down, so a finished fill must not leave it raised.
    EXPECT_FALSE(c->isPopulating.peek());
    EXPECT_FALSE(c->isLoading().peek());
    EXPECT_FALSE(c->isGstTaxValid.peek()) << "the flags end clear";

    // The fill from a list row shows the same fractions.
    DashboardShopProductListItems row;
    // A list row has other types than the server's reply: the minimum stock is text and the mrp a
    // number. Both must still come out as the edit load shows them, and the numeric id becomes the
    // text "9" in editId.
    row.id = 9;
    row.name = QStringLiteral("Row");
    row.minStockQty = QStringLiteral("2.9");
    row.mrp = 450.75;
    row.gstTax = QStringLiteral("18.0");
    bx::test::run(c->populateFieldsFromProductService(row));
    EXPECT_EQ(c->minStockQtyController->text(), QStringLiteral("2.90"));
    EXPECT_EQ(c->mrpController->text(), QStringLiteral("450.75"));
    EXPECT_EQ(c->gstTaxController->text(), QStringLiteral("18"));
    EXPECT_EQ(c->editId.peek(), QStringLiteral("9"));
}

TEST_F(CatalogueTest, AMissingItemChangesNothing)
{
    auto* c = controller();
    c->nameController->setText(QStringLiteral("Typed"));
    // The reply is a success but holds only item 3, so the search for id 4 finds no match. The
    // typed name must survive, edit mode must stay off and the loading flag must still come down.
    server.reply("POST", "product_list", goodsReply(ordered_json::array({goodsRow(3)})));
    bx::test::run(c->fetchShopListDetail(QStringLiteral("4")));
    EXPECT_EQ(c->nameController->text(), QStringLiteral("Typed"));
    EXPECT_FALSE(c->isEdit.peek());
    EXPECT_FALSE(c->isLoading().peek());
}

TEST_F(CatalogueTest, AServiceNeverSelectsAProductTypeOrCategoryAndLosesItsVehicleTexts)
{
    settings(0, 0);
    auto* c = controller(true);
    // Everything a service must not keep is filled in beforehand: a vehicle core business, a
    // vehicle name and a vehicle category. Without this the empty checks at the end would pass on
    // a fresh form.
    c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    c->vehicleNameController->setText(QStringLiteral("Swift"));
    // This type has the same id, 2, as the product_type_id in the reply below. A match is
    // therefore possible, and the type stays unselected because the item is a service.
    lists()->productTypeList.set({ShopProductTypeListProductType{.id = 2, .name = QStringLiteral("Tyre")}});
    lists()->selectedVehicleCategory.set(VehicleCategoryVehicleCategory{.id = 1, .name = QStringLiteral("CAR")});
    server.reply("POST", "service_list",
                 FakeReply::json(ordered_json{{"status", 1},
                                              {"services", ordered_json::array({{{"id", 8},
                                                                                 {"name", "Fitting"},
                                                                                 {"selling_price", "300"},
                                                                                 {"mrp", "450.75"},
                                                                                 {"qty", "2"},
                                                                                 {"product_type_id", 2}}})}}
                                     .dump()));
    bx::test::run(c->fetchShopListDetail(QStringLiteral("8")));
    EXPECT_EQ(c->nameController->text(), QStringLiteral("Fitting"));
    EXPECT_EQ(c->mrpController->text(), QStringLiteral("450.75"));
    EXPECT_FALSE(c->selectedProductType.peek().has_value());
    EXPECT_FALSE(c->selectedProductCategory.peek().has_value());
    EXPECT_TRUE(c->vehicleNameController->text().isEmpty());
    EXPECT_FALSE(lists()->selectedVehicleCategory.peek().has_value());
    // As no product type is chosen, its categories are not asked for either.
    EXPECT_EQ(sent("product_category_list"), 0u);
}
