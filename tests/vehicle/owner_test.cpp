// The vehicle's owner: a customer record chosen, the search by mobile, and the business's
// default reminders.

#include "tests/vehicle/vehicle_fixture.h"

#include "app/models/json/decode_reply.h"

namespace vehicle_test {

// Drives the vehicle form's owner side with customer records, search replies and shared settings,
// then reads back what reached the controllers. Each record is decoded from JSON here, so string
// ids, decimal ids and missing keys go through the app's own reply decoder. Most tests call
// start() before they touch the controllers; the country test builds its controller by hand,
// because it needs a screen attached first. A record enters through onCustomerSelected(), the
// mobile search or the selectedCustomer value itself.
CustomerListData ownerRecord(const char* json) { return bx::json::decodeReply<CustomerListData>(QByteArray(json)); }

class VehicleOwnerTest : public VehicleTest {};

// The same controller takes the three records in turn, so the last case also shows that "vat"
// clears the TDS left by the second. An empty tax_type lets the tds field decide.
TEST_F(VehicleOwnerTest, TheTaxTypeIsGstOrTdsInCapitalsElseNone)
{
    struct Case {
        const char* record;
        const char* taxType;
    };
    const Case cases[] = {
        {R"({"id":1,"phoneno":"9876543210","tax_type":"gst"})", "GST"},
        {R"({"id":1,"phoneno":"9876543210","tax_type":"","tds":"tds"})", "TDS"},
        {R"({"id":1,"phoneno":"9876543210","tax_type":"vat"})", ""},
    };
    start();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.record);
        c->onCustomerSelected(ownerRecord(t.record));
        EXPECT_EQ(c->taxType.peek(), QString::fromUtf8(t.taxType));
    }
}

TEST_F(VehicleOwnerTest, TheOwnersGroupIsFoundByIdThenNameElseItsNameIsShown)
{
    struct Case {
        const char* record;
        // std::nullopt expects no chosen id, with the group's name shown as text only.
        std::optional<int> groupId;
        const char* text;
        bool valid;
    };
    // Id 7 is found whether it comes as "7" or 7.0. Id 99 is not in the list, so the name decides,
    // ignoring case, and gives 7. Id 55 with an unlisted name is kept as it came, and a record
    // with neither id nor name gets the "Customer" group, 9.
    const Case cases[] = {
        {R"({"id":1,"group_name_id":"7"})", 7, "Sundry Debtors", true},
        {R"({"id":1,"group_name_id":7.0})", 7, "Sundry Debtors", true},
        {R"({"id":1,"group_name_id":99,"group_name":"sundry debtors"})", 7, "Sundry Debtors", true},
        {R"({"id":1,"group_name_id":55,"group_name":"Fleet Owners"})", 55, "Fleet Owners", true},
        {R"({"id":1,"group_name":"Fleet Owners"})", std::nullopt, "Fleet Owners", true},
        {R"({"id":1})", 9, "Customer", true},
    };
    start();
    lists->groupNameList.set({master(7, "Sundry Debtors"), master(9, "Customer")});
    for (const Case& t : cases) {
        SCOPED_TRACE(t.record);
        // The group's text, id and default flag are put back before each case. Otherwise the 7
        // chosen by the first record could make the second pass without any lookup.
        c->resetCustomerFields();
        c->groupNameController->clear();
        c->selectedGroupId.set(std::nullopt);
        c->defaultGroupApplied = false;
        c->onCustomerSelected(ownerRecord(t.record));
        EXPECT_EQ(c->selectedGroupId.peek(), t.groupId);
        EXPECT_EQ(c->groupNameController->text(), QString::fromUtf8(t.text));
        EXPECT_EQ(c->groupValid.peek(), t.valid);
    }
}

TEST_F(VehicleOwnerTest, TheRecordsOwnTypeWinsOverItsTaxGroup)
{
    start();
    c->registrationTypes.set({master(2, "UNREGISTERED-CONSUMER"), master(3, "REGISTERED-REGULAR")});
    // Group 5 is a tax group, which turns the tax type on. The record's registration type 2 must
    // still end up selected and valid.
    lists->groupNameList.set({master(5, "Duties & Taxes"), master(9, "Customer")});
    c->onCustomerSelected(ownerRecord(R"({"id":1,"group_name_id":5,"registration_type_id":2})"));
    EXPECT_TRUE(c->showTaxType.peek());
    EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 2);
    EXPECT_TRUE(c->registrationTypeValid.peek());
}

TEST_F(VehicleOwnerTest, TheOwnersValuesFillTheFormAndTheMaskedEmail)
{
    start();
    c->onCustomerSelected(ownerRecord(
        R"({"id":4,"phoneno":"9876543210","username":"Ravi Patel","email":"ravi@example.com","city":"Pune","business_phoneno2":"9000000002","customer_grade_id":"3","birthday_date":"05-03-1990"})"));
    EXPECT_TRUE(c->isCustomerSelected.peek());
    EXPECT_EQ(s->mobile->text(), "9876543210");
    EXPECT_EQ(s->maskedEmailController->text(), CustomerSelectionController::maskEmail(QStringLiteral("ravi@example.com")));
    // The comparison above would also hold if both sides were empty, so the masked text is checked
    // for content too.
    EXPECT_FALSE(s->maskedEmailController->text().isEmpty());
    EXPECT_EQ(s->city.peek(), "Pune");
    EXPECT_TRUE(s->showMobilephone2.peek());
    EXPECT_EQ(s->customerGradeId.peek(), 3);
    // The birthday is read day first: "05-03-1990" is 5 March, not 3 May.
    EXPECT_EQ(s->birthDate.peek(), QDate(1990, 3, 5));
    EXPECT_TRUE(s->mobileSuccess.peek());
    c->onCustomerSelected(ownerRecord(R"({"id":5,"phoneno":"9123456780"})"));
    EXPECT_TRUE(s->maskedEmailController->text().isEmpty()) << "no e-mail clears the masked one";
}

TEST_F(VehicleOwnerTest, TheSearchChoosesTheFirstHitAndAnEmptyTextAsksNothing)
{
    start();
    server.reply("POST", "/api/customer_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":11,"phoneno":"9876543210","username":"First"},{"id":12,"phoneno":"9876543211"},{"id":13,"phoneno":"9876543212"}]})"));
    // Counted after start(), so requests sent while starting do not matter to the check that an
    // empty search sends none.
    const size_t before = sent("customer_list");
    EXPECT_FALSE(bx::test::run(c->searchCustomerList(QString())));
    EXPECT_EQ(sent("customer_list"), before);
    EXPECT_FALSE(c->isLoading.peek());

    EXPECT_TRUE(bx::test::run(c->searchCustomerList(QStringLiteral("98765"))));
    EXPECT_EQ(lastBody("customer_list")["search"], "98765");
    EXPECT_EQ(c->customerSearchResults.peek().size(), 3);
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 11);
    EXPECT_EQ(s->ownerName->text(), "First");
    EXPECT_FALSE(c->isLoading.peek());

    server.reply("POST", "/api/customer_list", FakeReply::json(R"({"status":1,"data":[]})"));
    // Replaces the "First" filled in by the earlier hit, so the last check can tell typed text
    // from a leftover.
    s->ownerName->setText(QStringLiteral("Typed Name"));
    EXPECT_FALSE(bx::test::run(c->searchCustomerList(QStringLiteral("91111"))));
    EXPECT_FALSE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(s->ownerName->text(), "Typed Name") << "what was typed stays";
}

TEST_F(VehicleOwnerTest, TheSettingsReminderPicksTheKmOptionByItsNumber)
{
    // The setting holds 5000 and the wanted option has id 2, so a match by id would find nothing.
    // The number has to be read out of "5,000 KM", comma and unit aside.
    server.reply("POST", "/api/profile_setting_list", FakeReply::json(R"({"status":1,"data":{"profile_setting":{"reminder_km":5000,"reminder_month_id":2}}})"));
    server.reply("POST", "/api/reminder_km_list",
                 FakeReply::json(R"({"status":1,"reminder_km":[{"id":1,"name":"1,000 KM"},{"id":2,"name":"5,000 KM"}]})"));
    loginAs("garage");
    start();
    server.reply("POST", "/api/reminder_month_list", FakeReply::json(R"({"status":1,"reminder_month":[{"id":1,"name":"30 Days"},{"id":2,"name":"90 Days"}]})"));
    bx::test::run(c->populateFromSharedSettings());
    ASSERT_TRUE(lists->selectedReminderKm.peek().has_value());
    EXPECT_EQ(lists->selectedReminderKm.peek()->name, "5,000 KM");
    EXPECT_TRUE(lists->reminderKmValid.peek());
}

TEST_F(VehicleOwnerTest, IndiaIsTheMobilesCountryAfterTheFirstFrameWhileAScreenShowsTheForm)
{
    QObject screen;
    auto* raw = new GenericVehicleController;
    // The screen is attached and the country cleared before put(), so a country seen later can
    // only come from the controller's own work after the first frame.
    raw->customerSelectionController->screenContext = &screen;
    raw->customerSelectionController->selectedCountry.set(std::nullopt);
    c = bx::put(raw);
    s = c->customerSelectionController;
    EXPECT_FALSE(s->selectedCountry.peek().has_value()) << "not before the first frame";
    // Advancing the test clock by zero and running the event loop lets the work queued for the
    // next frame happen.
    clock.clock.advance(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s->selectedCountry.peek().has_value());
    EXPECT_EQ(s->selectedCountry.peek()->callingCode, "+91");

    s->selectedCountry.set(std::nullopt);
    s->screenContext = nullptr;
    bx::test::run(c->ensureIndiaCountry());
    EXPECT_FALSE(s->selectedCountry.peek().has_value()) << "no screen, no country";
    s->screenContext = &screen;
    bx::test::run(c->ensureIndiaCountry());
    EXPECT_EQ(s->selectedCountry.peek()->name, "India");
}

TEST_F(VehicleOwnerTest, ThePickedCustomersAddressFillsTheOwnerFormAndNoneEmptiesIt)
{
    start();
    // Setting the value is enough to fill the form; onCustomerSelected() is not called here.
    c->selectedCustomer.set(ownerRecord(R"({"id":4,"location":"Near City Mall","address":"4 Lake View","city":"Pune","anniversary_date":"2015-11-20"})"));
    EXPECT_EQ(s->locationController->text(), "Near City Mall");
    EXPECT_TRUE(s->locationSuccess.peek());
    EXPECT_EQ(s->addressController->text(), "4 Lake View");
    EXPECT_EQ(s->city.peek(), "Pune");
    EXPECT_EQ(s->anniversaryDate.peek(), QDate(2015, 11, 20));
    c->selectedCustomer.set(std::nullopt);
    EXPECT_TRUE(s->locationController->text().isEmpty());
    EXPECT_FALSE(s->locationSuccess.peek());
    EXPECT_TRUE(s->city.peek().isEmpty());
    EXPECT_FALSE(s->anniversaryDate.peek().has_value());

    // While a detail is being fetched, a new customer must not fill the form. The location was
    // emptied just above, so "Elsewhere" would show up at once.
    c->isFetchingDetail.set(true);
    c->selectedCustomer.set(ownerRecord(R"({"id":5,"location":"Elsewhere"})"));
    EXPECT_TRUE(s->locationController->text().isEmpty()) << "a detail fill writes the owner itself";
}

TEST_F(VehicleOwnerTest, TheInitialChecksMarkTheRequiredFieldsOnly)
{
    start();
    // Two characters are too few for a vehicle number and three are enough. The empty brand is
    // neither an error nor valid, since it is not required.
    c->vehicleNumberController->setText(QStringLiteral("AB"));
    c->triggerInitialValidation();
    EXPECT_TRUE(c->vehicleNumberError.peek());
    EXPECT_FALSE(c->companyBrandError.peek());
    EXPECT_FALSE(c->companyBrandValid.peek());
    c->vehicleNumberController->setText(QStringLiteral("ABC"));
    c->triggerInitialValidation();
    EXPECT_TRUE(c->vehicleNumberValid.peek());
    EXPECT_TRUE(c->showValidationErrors.peek());
}

} // namespace vehicle_test
