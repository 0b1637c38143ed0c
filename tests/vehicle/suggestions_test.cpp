// The vehicle name, brand and variant suggestions: one request per pause, the newest text
// asked when a request of its kind ends, and what a tapped name fills in.

#include "tests/vehicle/vehicle_fixture.h"

#include "app/models/json/decode_reply.h"

namespace vehicle_test {

// Runs a GenericVehicleController against a scripted server and a test clock, so the pause after
// typing takes no real time. Most tests script the replies, call start, hand text to a change
// handler, move the clock past the pause and then compare the requests sent with the lists and
// fields left behind. A ReplyGate holds a reply back, so a test can look at the state while that
// request is still running. Replies arrive through the event loop, so waits come before checks
// that depend on one.
class VehicleSuggestionsTest : public VehicleTest {
protected:
    // The clock moves first and one event pass follows, so work that has come due can run before
    // the caller's next check. That pass does not promise that a reply has arrived, so callers
    // still use waitUntil.
    void advance(qint64 ms)
    {
        clock.clock.advance(ms);
        QCoreApplication::processEvents();
    }
};

TEST_F(VehicleSuggestionsTest, FiveKeysAPauseApartSendOneNameRequestWithTheWholeText)
{
    server.reply("POST", "/api/vehicle_name_suggestion", FakeReply::json(R"({"status":1,"v_name":[{"id":1,"v_name":"Alpha"}]})"));
    start();
    QString typed;
    for (const char* key : {"A", "l", "p", "h", "a"}) {
        typed += QString::fromUtf8(key);
        c->onVehicleNameChanged(typed);
        // The keys fall at 0, 100, 200, 300 and 400 ms and the loop ends at 500 ms. The first key
        // is then 500 ms old and the last only 100 ms, so the zero below holds only if each key
        // restarts the wait.
        advance(100);
    }
    EXPECT_EQ(sent("vehicle_name_suggestion"), 0u);
    // This brings the last key to 500 ms, and one request may now go out.
    advance(400);
    ASSERT_TRUE(bx::test::waitUntil([&] { return lists->vehicleNameList.peek().size() == 1; }));
    EXPECT_EQ(sent("vehicle_name_suggestion"), 1u);
    // The whole body is compared, so an extra key would fail as surely as a wrong text.
    EXPECT_EQ(lastBody("vehicle_name_suggestion"), (ordered_json{{"search", "Alpha"}}));
}

TEST_F(VehicleSuggestionsTest, AnEmptiedNameClearsTheRestAtOnceAndStillAsksWithoutText)
{
    server.reply("POST", "/api/vehicle_name_suggestion", FakeReply::json(R"({"status":1,"v_name":[]})"));
    start();
    c->companyBrandController->setText(QStringLiteral("Maker"));
    c->vehicleVariantController->setText(QStringLiteral("VX"));
    // Each value the handler must clear is filled in first, otherwise the checks below would pass
    // on defaults.
    lists->selectedGearType.set(GearTypeGearType{2, QStringLiteral("Manual")});
    lists->gearTypeValid.set(true);
    c->brandSuggestions.set({FetchVehicleCompanyCompany{QStringLiteral("Maker")}});
    // Two blanks count as an emptied name. The checks that follow run before the clock moves, so
    // the clearing must happen inside this call and not after the pause.
    c->onVehicleNameChanged(QStringLiteral("  "));
    EXPECT_TRUE(c->companyBrandController->text().isEmpty());
    EXPECT_TRUE(c->vehicleVariantController->text().isEmpty());
    EXPECT_FALSE(lists->selectedGearType.peek().has_value());
    EXPECT_FALSE(lists->gearTypeValid.peek());
    EXPECT_TRUE(c->brandSuggestions.peek().isEmpty());
    EXPECT_TRUE(c->vehicleNameError.peek());
    advance(500);
    // The wait has to succeed before the body is read: without a request lastBody gives a null
    // value, which contains no "search" either.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_name_suggestion") == 1; }));
    EXPECT_FALSE(lastBody("vehicle_name_suggestion").contains("search"));
}

TEST_F(VehicleSuggestionsTest, AVariantBeforeAnyTypeEmptiesTheListAndAsksNothing)
{
    start();
    c->variantSuggestions.set({VehicleVariantVVariant{QStringLiteral("VX"), 1}});
    c->onVehicleVariantChanged(QStringLiteral("V"));
    // 600 ms is longer than the 500 ms that release a request in the other tests, so a request
    // that was merely waiting would show up in the count.
    advance(600);
    EXPECT_TRUE(c->variantSuggestions.peek().isEmpty());
    EXPECT_EQ(sent("vehicle_variant_suggestion"), 0u);
    EXPECT_TRUE(c->vehicleVariantValid.peek());
}

TEST_F(VehicleSuggestionsTest, ANameTapReloadsTheCategorysTypesBeforeChoosingTheTypeThenItsVariants)
{
    const auto types = std::make_shared<ReplyGate>();
    // The gate keeps the type list unanswered, which lets the test see what the tap has filled in
    // before the types are there.
    server.reply("POST", "/api/vehicle_typelist", FakeReply::json(R"({"status":1,"vehicle_type":[{"id":4,"name":"SUV"}]})").heldBy(types));
    server.reply("POST", "/api/vehicle_variant_suggestion", FakeReply::json(R"({"status":1,"v_variant":[{"name":"VX","v_name_id":1}]})"));
    server.reply("POST", "/api/vehicle_company_suggestion", FakeReply::json(R"({"status":1,"company":[{"name":"Maker"}]})"));
    start();
    lists->vehicleCategoryList.set({VehicleCategoryVehicleCategory{1, QStringLiteral("Car")}});
    lists->fuelTypeList.set({FuelTypeFuelType{3, QStringLiteral("Petrol")}});
    lists->gearTypeList.set({GearTypeGearType{2, QStringLiteral("Manual")}});
    const auto name = bx::json::decodeReply<FetchVehicleNameVName>(QByteArray(
        R"({"id":1,"v_name":"Alpha","v_company":{"id":5,"name":"Maker"},"v_variant":{"id":6,"name":"VX"},"v_category":{"id":1,"name":"Car"},"v_type":{"id":4,"name":"SUV"},"fuel_type":{"id":3,"name":"Petrol"},"gear_type":{"id":2,"name":"Manual"}})"));
    bool done = false;
    // The coroutine gets its values as parameters because those are copied into its frame.
    // Captures would belong to the temporary lambda, which is gone after this statement while the
    // coroutine may still be suspended.
    bx::startDetached([](GenericVehicleController* c, FetchVehicleNameVName n, bool* done) -> QCoro::Task<> {
        co_await c->onVehicleNameSuggestionTap(n);
        *done = true;
    }(c, name, &done), QStringLiteral("tap"));
    // No wait stands between the launch and these checks, so the fields and the choices must be
    // set before the tap first suspends.
    EXPECT_EQ(c->vehicleNameController->text(), "Alpha");
    EXPECT_EQ(c->companyBrandController->text(), "Maker");
    EXPECT_EQ(c->vehicleVariantController->text(), "VX");
    EXPECT_EQ(lists->selectedVehicleCategory.peek()->id, 1);
    EXPECT_EQ(lists->selectedFuelType.peek()->id, 3);
    EXPECT_EQ(lists->selectedGearType.peek()->id, 2);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_typelist") == 1; }));
    EXPECT_EQ(lastBody("vehicle_typelist"), (ordered_json{{"vehicle_categorie_id", "1"}}));
    EXPECT_FALSE(lists->selectedVehicleType.peek().has_value()) << "the type waits for the category's types";
    EXPECT_EQ(sent("vehicle_variant_suggestion"), 0u);
    types->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return done; }));
    EXPECT_EQ(lists->selectedVehicleType.peek()->id, 4);
    EXPECT_EQ(lastBody("vehicle_variant_suggestion"), (ordered_json{{"vehicle_type_id", "4"}, {"search", "VX"}}));
    EXPECT_EQ(c->variantSuggestions.peek().size(), 1);
    // The brand list needs its own wait, since done only tells that the tap's coroutine has ended.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->brandSuggestions.peek().size() == 1; }));
}

TEST_F(VehicleSuggestionsTest, ABrandTypedWhileABrandRequestRunsIsAskedWhenItEnds)
{
    const auto first = std::make_shared<ReplyGate>();
    // Only the first brand request takes this held reply. The next one gets the reply set further
    // down, so the two answers can be told apart by name.
    server.replyOnce("POST", "/api/vehicle_company_suggestion", FakeReply::json(R"({"status":1,"company":[{"name":"Old"}]})").heldBy(first));
    start();
    c->companyBrandController->setText(QStringLiteral("Al"));
    c->onVehicleBrandChanged(QStringLiteral("Al"));
    advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_company_suggestion") == 1; }));
    server.reply("POST", "/api/vehicle_company_suggestion", FakeReply::json(R"({"status":1,"company":[{"name":"Alpine"}]})"));
    c->companyBrandController->setText(QStringLiteral("Alp"));
    c->onVehicleBrandChanged(QStringLiteral("Alp"));
    // The pause for "Alp" is over here, yet the first request is still held, so the new text has
    // to wait for it.
    advance(500);
    EXPECT_EQ(sent("vehicle_company_suggestion"), 1u) << "one request of the kind at a time";
    first->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_company_suggestion") == 2 && !c->brandSuggestions.peek().isEmpty(); }));
    EXPECT_EQ(lastBody("vehicle_company_suggestion"), (ordered_json{{"search", "Alp"}}));
    ASSERT_EQ(c->brandSuggestions.peek().size(), 1);
    EXPECT_EQ(c->brandSuggestions.peek()[0].name, "Alpine") << "the older reply is never shown";
    // The shared company list must agree with the suggestions and hold nothing from the first
    // reply.
    ASSERT_EQ(lists->vehicleCompanyList.peek().size(), 1);
    EXPECT_EQ(lists->vehicleCompanyList.peek()[0].name, "Alpine");
}

} // namespace vehicle_test
