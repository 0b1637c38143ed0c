// One vehicle loaded into the form for editing: the endpoint of the role, how each value is
// read, and which fill stands when the cached row and the server's row race.

#include "tests/vehicle/vehicle_fixture.h"

#include "app/models/json/decode_reply.h"

namespace vehicle_test {

// Decodes through the same JSON reader type as a reply, so a test can write numbers, texts or
// missing keys just as a server would send them.
GarageVehicleListData row(const std::string& json) { return bx::json::decodeReply<GarageVehicleListData>(QByteArray::fromStdString(json)); }

class VehicleDetailTest : public VehicleTest {};

// Of the logins tried, just "customer" uses the customer endpoint. The empty login takes the shop
// endpoint, so an unknown role falls on that side.
TEST_F(VehicleDetailTest, TheDetailGoesToTheEndpointOfTheRole)
{
    struct Case {
        const char* login;
        const char* endpoint;
    };
    const Case cases[] = {{"customer", "customer_vehicle_list"}, {"used_vehicle_dealer", "garage_shop_vehicle_list"},
                          {"shop_employee", "garage_shop_vehicle_list"}, {"", "garage_shop_vehicle_list"}};
    // Both endpoints answer, with no vehicles, so a request sent to the wrong one shows up as a
    // failed count and not as a failed call.
    server.reply("POST", "/api/customer_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
    server.reply("POST", "/api/garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
    start();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.login);
        loginAs(t.login);
        // Forgets the previous round's requests; three of the four rows share an endpoint, and
        // without this the count would grow past 1.
        server.clearRequests();
        bx::test::run(c->fetchVehicleListDetail(QStringLiteral("8")));
        ASSERT_EQ(sent(t.endpoint), 1u);
        // The body is the same for either role: the id goes out as text under two keys, with the
        // first page.
        EXPECT_EQ(lastBody(t.endpoint), (ordered_json{{"vehicle_id", "8"}, {"id", "8"}, {"page", 1}}));
        // An empty list must end the load too, or the form would stay in its fetching state.
        EXPECT_FALSE(c->isFetchingDetail.peek());
    }
}

// Each case carries its own check, which receives the fixture so that a captureless lambda can
// reach the controller. A row holds little beyond the value under test.
TEST_F(VehicleDetailTest, EachValueOfTheRowIsReadByItsRule)
{
    struct Case {
        const char* what;
        std::string json;
        std::function<void(VehicleDetailTest&)> check;
    };
    const Case cases[] = {
        {"an add check of 1", R"({"id":8,"garage_vehicle_add_check":"1"})", [](VehicleDetailTest& t) { EXPECT_TRUE(t.c->canEditOwner.peek()); }},
        {"an add check of TRUE in blanks", R"({"id":8,"garage_vehicle_add_check":" TRUE "})",
         [](VehicleDetailTest& t) { EXPECT_TRUE(t.c->canEditOwner.peek()); }},
        {"an add check of 0", R"({"id":8,"garage_vehicle_add_check":"0"})", [](VehicleDetailTest& t) { EXPECT_FALSE(t.c->canEditOwner.peek()); }},
        {"a day-first purchase date", R"({"id":8,"purchase_date":"15-08-2021"})",
         [](VehicleDetailTest& t) { EXPECT_EQ(t.c->purchaseDate.peek()->date(), QDate(2021, 8, 15)); }},
        {"a slashed purchase date", R"({"id":8,"purchase_date":"15/08/2021"})",
         [](VehicleDetailTest& t) { EXPECT_EQ(t.c->purchaseDate.peek()->date(), QDate(2021, 8, 15)); }},
        {"a year alone", R"({"id":8,"purchase_date":"2021"})",
         [](VehicleDetailTest& t) { EXPECT_EQ(t.c->purchaseDate.peek()->date(), QDate(2021, 1, 1)); }},
        {"only a model year", R"({"id":8,"model_year":2019})",
         [](VehicleDetailTest& t) {
             // Without a purchase date the model year stands in as 1 January, the same day that a
             // bare year in purchase_date gives, and the field counts as valid.
             EXPECT_EQ(t.c->purchaseDate.peek()->date(), QDate(2019, 1, 1));
             EXPECT_TRUE(t.c->purchaseDateValid.peek());
         }},
        {"photos as a text list", R"({"id":8,"vehicle_photos":"a.jpg, b.jpg"})",
         [](VehicleDetailTest& t) { EXPECT_EQ(t.c->vehiclePhotos.peek(), (QStringList{"a.jpg", "b.jpg"})); }},
        {"photos as JSON url objects", R"({"id":8,"vehicle_photos":"[{\"url\":\"x.jpg\"},{\"url\":\"y.jpg\"}]"})",
         [](VehicleDetailTest& t) { EXPECT_EQ(t.c->vehiclePhotos.peek(), (QStringList{"x.jpg", "y.jpg"})); }},
        {"a bare document text", R"({"id":8,"document_images":" rc.pdf "})",
         [](VehicleDetailTest& t) {
             // An assert, because the lines below index the first entry. Text that isn't JSON
             // becomes one document under a default name, with the blanks around the file name
             // removed.
             ASSERT_EQ(t.c->documentImages.peek().size(), 1);
             EXPECT_EQ(t.c->documentImages.peek()[0].value("name"), "Document");
             EXPECT_EQ(t.c->documentImages.peek()[0].value("image"), "rc.pdf");
         }},
        {"an impossible expiry day", R"({"id":8,"insurance_expiry_date":"31-02-2025","puc_expiry_date":"2025-06-30"})",
         [](VehicleDetailTest& t) {
             // 31 February doesn't exist and must leave the date unset, not roll over into March.
             // The second date, written year first, shows that one bad value doesn't stop the rest
             // of the row.
             EXPECT_FALSE(t.c->insuranceExpiryDate.peek().has_value());
             EXPECT_EQ(t.c->pucExpiryDate.peek()->date(), QDate(2025, 6, 30));
         }},
    };
    start();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Clears what the previous row filled in; otherwise a date or photo left from it could
        // satisfy the next check.
        c->resetForm();
        bx::test::run(c->_populateFromVehicleData(row(t.json)));
        t.check(*this);
        EXPECT_TRUE(c->isEditMode.peek());
    }
}

// The owner's details arrive as flat keys of the vehicle row. The fill builds a customer from
// them, keyed by user_id (21) and not by the vehicle's id (8), and writes the owner's name and
// number into the form.
TEST_F(VehicleDetailTest, TheOwnerOfTheRowBecomesTheChosenCustomer)
{
    start();
    bx::test::run(c->_populateFromVehicleData(
        row(R"({"id":8,"user_id":21,"phoneno":"9876543210","username":"Ravi Patel","email":"ravi@example.com","vehicle_number":"MH12AB1234","reminder_km":5000})")));
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 21);
    EXPECT_EQ(c->customerSearchResults.peek().size(), 1);
    EXPECT_EQ(s->ownerName->text(), "Ravi Patel");
    EXPECT_EQ(c->mobileQuery.peek(), "9876543210");
    EXPECT_EQ(c->vehicleNumberController->text(), "MH12AB1234");
}

// Two gates stop the load at its two waits, first the detail reply and then the type list, so the
// state in between can be checked. Order matters: each gate opens only after its request has been
// seen.
TEST_F(VehicleDetailTest, TheServersRowReplacesTheCachedOneAndTheFlagsWaitForItsFill)
{
    start();
    // The server's row points at category 1, so that category has to be present before the fill
    // looks for it.
    lists->vehicleCategoryList.set({VehicleCategoryVehicleCategory{1, QStringLiteral("Car")}});
    // The cached row has the requested id but other texts, so the number shown tells which fill
    // stands.
    lists->vehicleList.set({row(R"({"id":8,"vehicle_number":"CACHED1","vehicle_name":"Cached"})")});
    const auto detail = std::make_shared<ReplyGate>();
    const auto types = std::make_shared<ReplyGate>();
    server.reply("POST", "/api/garage_shop_vehicle_list",
                 FakeReply::json(R"({"status":1,"vehicle":[{"id":8,"vehicle_number":"SERVER1","vehicle_name":"Server","vehicle_category":1,"vehicle_type":4},{"id":9,"vehicle_number":"OTHER"}]})")
                     .heldBy(detail));
    server.reply("POST", "/api/vehicle_typelist", FakeReply::json(R"({"status":1,"vehicle_type":[{"id":4,"name":"SUV"}]})").heldBy(types));
    server.reply("POST", "/api/vehicle_variant_suggestion", FakeReply::json(R"({"status":1,"v_variant":[{"name":"VX"}]})"));

    bool done = false;
    // The controller and flag are passed as parameters, which a coroutine copies into its frame.
    // Captures would live in the lambda object, a temporary that is gone once the call returns,
    // while the coroutine is still waiting.
    bx::startDetached([](GenericVehicleController* c, bool* done) -> QCoro::Task<> {
        co_await c->fetchVehicleListDetail(QStringLiteral("8"));
        *done = true;
    }(c, &done), QStringLiteral("detail"));
    // Checked before any events are pumped: the cached fill must happen in the synchronous part of
    // the call, ahead of the first wait.
    EXPECT_EQ(c->vehicleNumberController->text(), "CACHED1") << "the cached row fills at once";
    EXPECT_TRUE(c->isFetchingDetail.peek());
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_vehicle_list") == 1; }));
    detail->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_typelist") == 1; }));
    // The plain texts are replaced before the type list arrives, so the number is already the
    // server's while the type is still open.
    EXPECT_EQ(c->vehicleNumberController->text(), "SERVER1");
    // The reply's other vehicle, id 9, is kept in the owner's list even though the form shows 8.
    EXPECT_EQ(c->ownerVehicles.peek().size(), 2);
    EXPECT_TRUE(c->isFetchingDetail.peek()) << "the server's fill still waits for the types";
    EXPECT_TRUE(s->isAutoFilling.peek());
    // The caller's await must not return early either, since it would then act on a half-filled
    // form.
    EXPECT_FALSE(done);
    types->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return done; }));
    EXPECT_FALSE(c->isFetchingDetail.peek());
    EXPECT_FALSE(s->isAutoFilling.peek());
    // Type 4 can be matched only once its list is there, which is why the fill has to wait for
    // that reply before it ends.
    ASSERT_TRUE(lists->selectedVehicleType.peek().has_value());
    EXPECT_EQ(lists->selectedVehicleType.peek()->id, 4);
    EXPECT_EQ(c->variantSuggestions.peek().size(), 1);
    EXPECT_EQ(c->vehicleNumberController->text(), "SERVER1");
    EXPECT_TRUE(c->isEditMode.peek());
}

// Load 8 is held at its type list while load 9 starts and ends up in the form. When the held reply
// comes, the older fill must notice that it has been overtaken and write nothing more.
TEST_F(VehicleDetailTest, ALaterLoadWinsOverAnEarlierOneStillFilling)
{
    start();
    lists->vehicleCategoryList.set({VehicleCategoryVehicleCategory{1, QStringLiteral("Car")}});
    const auto types = std::make_shared<ReplyGate>();
    // Answers one request only, so the first load gets vehicle 8 and the reply registered further
    // down serves the second.
    server.replyOnce("POST", "/api/garage_shop_vehicle_list",
                     FakeReply::json(R"({"status":1,"vehicle":[{"id":8,"vehicle_number":"FIRST8","vehicle_category":1,"vehicle_type":4}]})"));
    server.reply("POST", "/api/vehicle_typelist", FakeReply::json(R"({"status":1,"vehicle_type":[{"id":4,"name":"SUV"}]})").heldBy(types));
    bool firstDone = false;
    bx::startDetached([](GenericVehicleController* c, bool* done) -> QCoro::Task<> {
        co_await c->fetchVehicleListDetail(QStringLiteral("8"));
        *done = true;
    }(c, &firstDone), QStringLiteral("first detail"));
    // Makes sure the first load is inside its fill, past the detail reply, before the second
    // begins. Starting earlier would test a different race.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_typelist") == 1; }));
    ASSERT_EQ(c->vehicleNumberController->text(), "FIRST8");

    server.reply("POST", "/api/garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[{"id":9,"vehicle_number":"SECOND9"}]})"));
    bool secondDone = false;
    bx::startDetached([](GenericVehicleController* c, bool* done) -> QCoro::Task<> {
        co_await c->fetchVehicleListDetail(QStringLiteral("9"));
        *done = true;
    }(c, &secondDone), QStringLiteral("second detail"));
    // Releases the older fill while the newer load is under way. Both callers must still finish,
    // as being overtaken is not an error.
    types->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return firstDone && secondDone; }));
    EXPECT_EQ(c->vehicleNumberController->text(), "SECOND9");
    EXPECT_EQ(sent("vehicle_variant_suggestion"), 0u) << "the older fill stopped at its wait";
    // Vehicle 9 names no type, so a chosen type could only have come from the older fill.
    EXPECT_FALSE(lists->selectedVehicleType.peek().has_value());
    EXPECT_FALSE(c->isFetchingDetail.peek());
}

} // namespace vehicle_test
