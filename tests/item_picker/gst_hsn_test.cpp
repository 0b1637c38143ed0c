// Whether the picker works with GST, each line's switch and rate, and the HSN lookup.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

namespace {

using SavedService = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService;

SavedService savedLine(qint64 id, std::optional<double> price, std::optional<double> taxable, std::optional<double> total,
                       std::optional<double> gstHalf = std::nullopt, std::optional<qint64> isGst = std::nullopt)
{
    SavedService s;
    s.serviceId = id;
    s.price = price;
    s.taxableAmount = taxable;
    s.totalAmount = total;
    s.sgstAmount = gstHalf;
    s.cgstAmount = gstHalf;
    s.isGst = isGst;
    return s;
}

ordered_json hsnRow(const char* code, const char* type, const char* gst, const char* description)
{
    return ordered_json{{"id", 1}, {"hsn_code", code}, {"type", type}, {"gst", gst}, {"description", description}};
}

} // namespace

TEST_F(PickerTest, TheSettingsAndTheEditedCardDecideWhetherGstApplies)
{
    settings(1, 0);
    auto* c = picker();
    EXPECT_FALSE(c->isWithGst.peek());
    AccountSettingController::findOrCreate()->isSubGst.set(1);
    EXPECT_TRUE(c->isWithGst.peek());
    AccountSettingController::findOrCreate()->isGst.set(0);
    EXPECT_FALSE(c->isWithGst.peek());
    AccountSettingController::findOrCreate()->isSubGst.set(0);
    AccountSettingController::findOrCreate()->isSubGst.set(1);
    EXPECT_FALSE(c->isWithGst.peek()) << "is_sub_gst alone changes nothing while is_gst is 0";
    EXPECT_EQ(c->gstType.peek(), QStringLiteral("GST"));
}

TEST_F(PickerTest, AnEditedCardGivesTheSavedLinesTheirSwitches)
{
    settings(1, 1);
    FakeEngine engine;
    engine.invoiceType.set(QStringLiteral("IGST"));
    auto* c = picker();
    EXPECT_EQ(c->gstType.peek(), QStringLiteral("IGST"));

    JobsheetPickerAccess::JobCard card;
    card.jobsheetService = QList<SavedService>{
        savedLine(1, 1000, std::nullopt, 1000.04),      // the total is the price: tax inside
        savedLine(2, 1000, std::nullopt, 1180, 90),     // tax on top
        savedLine(3, 0, 0, std::nullopt),               // nothing to tell: on
        savedLine(4, 1000, std::nullopt, 1180, 90, 1),  // its own flag wins
        savedLine(5, 0, 500, 590, 45),                  // the taxable amount stands in for the price
    };
    engine.gstOption = QStringLiteral("Without GST");
    engine.cards.set({card});
    EXPECT_TRUE(c->isWithGst.peek()) << "not yet in edit mode";
    engine.editing.set(true);
    EXPECT_FALSE(c->isWithGst.peek()) << "an edited card without GST";
    const QList<bool> expected{true, false, true, true, false};
    for (qint64 id = 1; id <= 5; ++id)
        EXPECT_EQ(c->getServiceIsGstOn(id), expected[id - 1]) << "line " << id;
}

TEST_F(PickerTest, ASwitchComesFromTheLineElseTheCatalogue)
{
    auto* c = picker();
    auto unflagged = std::make_shared<ServiceListVehicleService>(pickerService(3));
    unflagged->isGst.reset();
    c->serviceList.set({unflagged});
    EXPECT_FALSE(c->getServiceIsGstOn(99)) << "an unknown id";
    EXPECT_TRUE(c->getServiceIsGstOn(3)) << "a catalogue service without the flag";
    c->serviceIsGstOn.insert(3, false);
    EXPECT_FALSE(c->getServiceIsGstOn(3));
}

TEST_F(PickerTest, RateAndCodeFieldsTakeAnInitialValueOnlyWhileBlank)
{
    settings(1, 1);
    auto* c = picker();
    TextEditingController* rate = c->getServiceGstTaxController(5, QStringLiteral("12"));
    EXPECT_EQ(c->getServiceGstTaxController(5, QStringLiteral("18"))->text(), QStringLiteral("12"));
    rate->clear();
    c->getServiceGstTaxController(5, QStringLiteral(" 18 "));
    EXPECT_EQ(rate->text(), QStringLiteral("18")) << "a blank field takes it at once, trimmed";

    c->getServiceHsnController(5, QStringLiteral("9987"), QStringLiteral(" Repair services "));
    EXPECT_FALSE(c->serviceLockedFields.peek().contains(5)) << "recorded after the frame";
    afterFrame();
    ASSERT_TRUE(c->serviceLockedFields.peek().contains(5));
    EXPECT_TRUE(c->serviceLockedFields.peek().value(5)->peek().isEmpty()) << "nothing is ever locked";
    EXPECT_EQ(c->serviceHsnDescriptions.peek().value(5), QStringLiteral("Repair services"));

    settings(1, 0);
    c->getProductGstTaxController(6, QStringLiteral("28"));
    c->getProductHsnController(6, QStringLiteral("8708"));
    afterFrame();
    EXPECT_TRUE(c->productLockedFields.peek().isEmpty()) << "nothing is recorded without GST";
}

TEST_F(PickerTest, TheHsnLookupWaitsForThePauseAndShowsOnlyTheNewestReply)
{
    auto oldGate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/hsn_code_search",
                     listReply("data", ordered_json::array({hsnRow("9987", "Service", "18", "Old")})).heldBy(oldGate));
    server.reply("POST", "/api/hsn_code_search", listReply("data", ordered_json::array({hsnRow("998714", "Service", "18", "Repair")})));
    auto* c = picker();

    for (const char* typed : {"9", "99", "998"}) {
        c->onHsnCodeChanged(QString::fromLatin1(typed), true);
        clock.clock.advance(200);
    }
    clock.clock.advance(299);
    EXPECT_EQ(sent("hsn_code_search"), 0u);
    clock.clock.advance(1);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("hsn_code_search"), (ordered_json{{"search", "998"}, {"type", "Service"}}));

    c->onHsnCodeChanged(QString(), false);
    clock.clock.advance(500);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(lastBody("hsn_code_search"), (ordered_json{{"type", "Goods"}})) << "an empty text is searched too";
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->hsnCodeSuggestions.peek().size() == 1; }));
    EXPECT_FALSE(c->isLoadingHsnCode.peek());
    oldGate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !linesWith(QStringLiteral("\"Old\"")).isEmpty(); })) << "the older reply came";
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(c->hsnCodeSuggestions.peek()[0].description, QStringLiteral("Repair")) << "the older reply is dropped";
}

TEST_F(PickerTest, ChoosingASuggestionFillsCodeDescriptionAndRate)
{
    server.reply("POST", "/api/part_price_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = picker();
    TextEditingController* code = c->getProductHsnController(8, QString());
    TextEditingController* rate = c->getProductGstTaxController(8, QStringLiteral("18"));
    c->hsnCodeSuggestions.set({HsnCodeData{}});
    HsnCodeData goods;
    goods.hsnCode = QStringLiteral("8708");
    goods.type = QStringLiteral("Goods");
    goods.gst = QStringLiteral("28");
    goods.description = QStringLiteral("Parts of motor vehicles");
    c->onHsnCodeSuggestionTap(goods, 8, false);
    EXPECT_EQ(code->text(), QStringLiteral("8708"));
    EXPECT_EQ(c->productHsnDescriptions.peek().value(8), QStringLiteral("[Goods] Parts of motor vehicles"));
    EXPECT_EQ(rate->text(), QStringLiteral("28"));
    EXPECT_EQ(c->productGstTaxs.peek().value(8), QStringLiteral("28"));
    EXPECT_TRUE(c->hsnCodeSuggestions.peek().isEmpty());
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("part_price_add_update"), (ordered_json{{"product_id", "8"}, {"hsn_code", "8708"}}));

    HsnCodeData bare;
    bare.hsnCode = QStringLiteral("4011");
    bare.description = QStringLiteral("Tyres");
    c->onHsnCodeSuggestionTap(bare, 8, false);
    EXPECT_EQ(c->productHsnDescriptions.peek().value(8), QStringLiteral("Tyres"));
    EXPECT_EQ(rate->text(), QStringLiteral("28")) << "no rate leaves the rate";
}
