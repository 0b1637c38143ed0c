// The vehicle form's checks before a save, the save body and what each server answer does.

#include "app/api/api_helper.h"
#include "app/core/country/country_list.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using bx::test::FakeReply;
using bx::test::ReplyGate;
using nlohmann::ordered_json;

// Runs the vehicle form's save, update and delete against a scripted server, and checks the
// validation before them, the body sent and the toasts after. Tests usually start from
// fillValid(), change one thing and call the controller; the request then shows up through sent()
// and lastBody(), and the outcome through the recorded toasts and the form's own flags. Loading
// state is shared by the three operations, so the tests that overlap them hold a reply at a gate.
// Tables reuse one controller, which makes the resets between cases part of each test.
Country india() { return CountryList::byCode(QStringLiteral("IN")); }

AccountMasterData type(qint64 id, const char* name)
{
    AccountMasterData t;
    t.id = id;
    t.name = QString::fromUtf8(name);
    return t;
}

// The phone is kept exactly as given, with spaces or a country code, so a test can check how
// loosely it is matched. Name and e-mail default to empty.
CustomerListData customer(qint64 id, const char* phone, const char* name = "", const char* mail = "")
{
    CustomerListData c;
    c.id = id;
    c.phoneno = QString::fromUtf8(phone);
    c.username = QString::fromUtf8(name);
    c.email = QString::fromUtf8(mail);
    return c;
}

class VehicleSaveTest : public bx::test::ApiTest {
protected:
    // Shared state is cleared before the controllers are made, so nothing from an earlier test
    // reaches them. The profile controller is registered as well, because used-car mode can be
    // decided by the business profile. India is set by hand, as these tests attach no screen to
    // the form.
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-70");
        bx::put(new ProfileDetailController);
        c = bx::put(new GenericVehicleController);
        s = c->customerSelectionController;
        s->selectedCountry.set(india());
    }
    // Requests are waited out before the registry is reset, since a reply arriving later would
    // resume code that still uses the controllers. Deferred deletes are flushed after that and
    // before the base fixture is taken down.
    void TearDown() override
    {
        EXPECT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    // An owner and a vehicle that pass every check.
    void fillValid()
    {
        s->selectedCountry.set(india());
        s->mobile->setText(QStringLiteral("9876543210"));
        s->ownerName->setText(QStringLiteral("Ravi Patel"));
        c->vehicleNumberController->setText(QStringLiteral("MH12AB1234"));
        // The part after the dash is a variant; the save body sends just "Alpha" as the vehicle's
        // name.
        c->vehicleNameController->setText(QStringLiteral("Alpha - Sport"));
    }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // Gives a null JSON value when nothing was sent. On such a value contains() is false for any
    // key, so a test for a missing key should also show that the request went out.
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    // Texts come in the order the toasts were raised, so back() is the newest. Comparing the whole
    // vector also proves that no second error was shown.
    std::vector<QString> errorTexts() const
    {
        std::vector<QString> out;
        for (const feature_test::Toast& t : toasts.toasts)
            if (t.kind == feature_test::Toast::Kind::Error)
                out.push_back(t.text);
        return out;
    }
    std::vector<QString> successTexts() const
    {
        std::vector<QString> out;
        for (const feature_test::Toast& t : toasts.toasts)
            if (t.kind == feature_test::Toast::Kind::Success)
                out.push_back(t.text);
        return out;
    }
    // ordered_json keeps the keys in the order they were sent, where nlohmann's plain json would
    // sort them. The checks on key order depend on that.
    static std::vector<std::string> keysOf(const ordered_json& body)
    {
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items())
            keys.push_back(key);
        return keys;
    }

public:
    // Public for the case tables' lambdas.
    GenericVehicleController* c = nullptr;
    CustomerSelectionController* s = nullptr;
    feature_test::ToastRecorder toasts;
};

// Every case starts from a form that passes and then makes its change, so the expected toast
// belongs to that change alone. A failing check must give exactly one message, not a list of all
// gaps.
TEST_F(VehicleSaveTest, TheChecksStopAtTheFirstGapWithItsMessage)
{
    struct Case {
        const char* what;
        std::function<void(VehicleSaveTest&)> change;
        // Handed to validateFields(). When true, search results with no customer picked are a
        // failure, even if the typed owner is fine.
        bool requireCustomer;
        bool passes;
        const char* message; // nullptr: no toast
    };
    // Several texts have the right length and still fail: "-12345" has six characters but is not
    // six digits, and "ABCDE12345" has a PAN's ten characters but ends in a digit. A name of two
    // spaces counts as missing, while a PAN in lower case passes.
    const Case cases[] = {
        {"a two-character number", [](VehicleSaveTest& t) { t.c->vehicleNumberController->setText(QStringLiteral("AB")); }, false, false,
         "Please enter a valid Vehicle Number"},
        {"no vehicle name", [](VehicleSaveTest& t) { t.c->vehicleNameController->setText(QStringLiteral("  ")); }, false, false,
         "Please enter Vehicle Name"},
        {"a two-letter owner", [](VehicleSaveTest& t) { t.s->ownerName->setText(QStringLiteral("Al")); }, false, false,
         "Please enter owner name (at least 3 characters)"},
        {"nine digits", [](VehicleSaveTest& t) { t.s->mobile->setText(QStringLiteral("987654321")); }, false, false,
         "Please enter a valid mobile number (at least 10 digits)"},
        {"results but none picked, a customer required",
         [](VehicleSaveTest& t) { t.c->customerSearchResults.set({customer(4, "9000000001"), customer(5, "9000000002")}); }, true, false,
         "Please select a customer from the list"},
        {"no owner data and none required",
         [](VehicleSaveTest& t) {
             // Mobile and name are emptied together. Without any owner data the owner may be left
             // out; a mobile with no name is still refused.
             t.s->mobile->clear();
             t.s->ownerName->clear();
         },
         false, true, nullptr},
        {"a signed pincode", [](VehicleSaveTest& t) { t.s->pincodeController->setText(QStringLiteral("-12345")); }, false, false,
         "Please enter a valid 6-digit Pincode"},
        {"a lower-case PAN", [](VehicleSaveTest& t) { t.s->panController->setText(QStringLiteral("abcde1234f")); }, false, true, nullptr},
        {"a bad PAN", [](VehicleSaveTest& t) { t.s->panController->setText(QStringLiteral("ABCDE12345")); }, false, false,
         "Please enter a valid PAN Number"},
        {"an 11-digit Aadhar", [](VehicleSaveTest& t) { t.s->aadharController->setText(QStringLiteral("12345678901")); }, false, false,
         "Please enter a valid 12-digit Aadhar Number"},
        {"no registration type once the types are known",
         [](VehicleSaveTest& t) { t.c->registrationTypes.set({type(2, "UNREGISTERED-CONSUMER"), type(3, "REGISTERED-REGULAR")}); }, false,
         false, "Please select Registration Type"},
        {"registered-regular with an empty GST",
         [](VehicleSaveTest& t) {
             // Everything the registered-regular type demands is filled except the GST number. The
             // message names the whole group of fields even when a single one is missing.
             t.c->registrationTypes.set({type(2, "UNREGISTERED-CONSUMER"), type(3, "REGISTERED-REGULAR")});
             t.c->selectedRegistrationTypeId.set(3);
             t.s->companyNameController->setText(QStringLiteral("Patel Motors"));
             t.s->cityController->setText(QStringLiteral("Pune"));
             t.s->stateController->setText(QStringLiteral("Maharashtra"));
             t.s->countryController->setText(QStringLiteral("India"));
             t.s->pincodeController->setText(QStringLiteral("411001"));
         },
         false, false, "Company/Party, City, State, Country, Pincode and GST are compulsory for REGISTERED-REGULAR"},
        {"a tax group needs no type",
         [](VehicleSaveTest& t) {
             // The types are known and none is chosen, which fails two cases earlier. Here the tax
             // type flag lifts that demand.
             t.c->registrationTypes.set({type(2, "UNREGISTERED-CONSUMER")});
             t.c->showTaxType.set(true);
         },
         false, true, nullptr},
        {"a dealer without KM driven",
         [](VehicleSaveTest& t) {
             // Ownership is filled so that KM driven is the only gap. It is reported on the field
             // and without a toast. Keep this case last: the checks after the loop read the state
             // it leaves behind.
             t.c->usedCarDealerOverride.set(true);
             t.c->ownership.set(QStringLiteral("1st Owner"));
         },
         false, false, nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // One controller serves the whole table, so the dealer override, the known types, the tax
        // flag and the country are set back along with the form. A leftover type list, for
        // example, would make the following cases fail for want of a registration type.
        c->resetForm();
        c->usedCarDealerOverride.set(std::nullopt);
        c->registrationTypes.set({});
        c->showTaxType.set(false);
        s->selectedCountry.set(india());
        // Emptied for each case, since the expected vector holds this case's message alone.
        toasts.toasts.clear();
        fillValid();
        // Runs after fillValid(), which would otherwise overwrite the change with a good value.
        t.change(*this);
        EXPECT_EQ(c->validateFields(t.requireCustomer), t.passes);
        if (t.message)
            EXPECT_EQ(errorTexts(), std::vector{QString::fromUtf8(t.message)});
        else
            EXPECT_TRUE(errorTexts().empty());
    }
    // These read what the last case left: KM driven is marked, ownership is not, and the form has
    // been told to show its errors.
    EXPECT_TRUE(c->kmDrivenError.peek()) << "the dealer's gap shows on its field";
    EXPECT_FALSE(c->ownershipError.peek());
    EXPECT_TRUE(c->showValidationErrors.peek());
}

TEST_F(VehicleSaveTest, TheFailingFieldIsMarkedAndTheRegisteredRegularGapsToo)
{
    fillValid();
    // The first call stops at the two-character number. The second gets past it with "ABC", which
    // also has to turn the field's mark from error to valid.
    c->vehicleNumberController->setText(QStringLiteral("AB"));
    EXPECT_FALSE(c->validateFields());
    EXPECT_TRUE(c->vehicleNumberError.peek());
    EXPECT_FALSE(c->vehicleNumberValid.peek());
    c->vehicleNumberController->setText(QStringLiteral("ABC"));
    // Type 3 is selected and none of its compulsory fields is filled, so all six are marked in one
    // pass, unlike the other checks, which stop at the first gap.
    c->registrationTypes.set({type(3, "REGISTERED-REGULAR")});
    c->selectedRegistrationTypeId.set(3);
    EXPECT_FALSE(c->validateFields());
    EXPECT_TRUE(c->vehicleNumberValid.peek());
    for (bx::Rx<bool>* error : {&s->cityError, &s->stateError, &s->countryError, &s->pincodeError, &s->companyNameError, &s->gstError})
        EXPECT_TRUE(error->peek());
}

// With one search result, validateFields() can pick the customer itself, provided the stored phone
// and the typed one match.
TEST_F(VehicleSaveTest, TheSoleSearchResultIsPickedOnlyWhenBothPhonesHoldDigits)
{
    fillValid();
    // With the name gone, the form can pass only if a customer is picked and fills it in.
    s->ownerName->clear();
    // Treating an empty phone as part of every number would pick "Nobody" here and let the form
    // through.
    c->customerSearchResults.set({customer(9, "", "Nobody", "no@example.com")});
    EXPECT_FALSE(c->validateFields());
    EXPECT_FALSE(c->selectedCustomer.peek().has_value()) << "an empty stored phone matches no number";
    EXPECT_EQ(errorTexts().back(), QStringLiteral("Please enter owner name (at least 3 characters)"));

    // The stored phone matches 9876543210 in spite of its spaces and +91. The pick has to come
    // before the check of the owner's name, because that name is still empty when validation
    // begins and "Meena Shah" is what satisfies it.
    c->customerSearchResults.set({customer(7, " +91 9876543210 ", "Meena Shah", "meena@example.com")});
    EXPECT_TRUE(c->validateFields(true));
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, 7);
    EXPECT_TRUE(c->isCustomerSelected.peek());
    EXPECT_EQ(s->ownerName->text(), QStringLiteral("Meena Shah"));
    EXPECT_EQ(s->email->text(), QStringLiteral("meena@example.com"));
}

// Fills nearly every field so that the whole body can be compared, both the keys in their order
// and the way each kind of value is written.
TEST_F(VehicleSaveTest, TheBodyHoldsEveryKeyInOrder)
{
    server.reply("POST", "/api/vehicle_registration", FakeReply::json(R"({"status":1})"));
    fillValid();
    // The second and third numbers get no country of their own, so the mobile's +91 is sent with
    // them.
    s->mobilephone2->setText(QStringLiteral("9876500002"));
    s->mobilephone3->setText(QStringLiteral("9876500003"));
    s->email->setText(QStringLiteral("ravi@example.com"));
    c->companyBrandController->setText(QStringLiteral("Maker"));
    c->vehicleVariantController->setText(QStringLiteral("Sport"));
    CustomListController* lists = c->customListController;
    lists->selectedVehicleCategory.set(VehicleCategoryVehicleCategory{.id = 11, .name = QStringLiteral("Car")});
    lists->selectedVehicleType.set(VehicleTypeVehicleType{.id = 12, .name = QStringLiteral("Hatchback")});
    lists->selectedFuelType.set(FuelTypeFuelType{.id = 13, .name = QStringLiteral("Petrol")});
    lists->selectedGearType.set(GearTypeGearType{.id = 14, .name = QStringLiteral("Manual")});
    lists->selectedVehicleColor.set(VehicleColorVehicleColor{.id = 15, .name = QStringLiteral("Red")});
    lists->selectedNumberPlateColor.set(NumberPlateColorListNumberPlateColor{.id = 16, .name = QStringLiteral("White")});
    ReminderKmListReminderKm km;
    // The id and the number in the name differ on purpose: the KM reminder is sent as 5000, read
    // from "5,000 KM", while the month reminder below is sent by its id.
    km.id = 2;
    km.name = QStringLiteral("5,000 KM");
    lists->selectedReminderKm.set(km);
    RemindermonthListReminderMonth month;
    month.id = 3;
    month.name = QStringLiteral("90 Days");
    lists->selectedReminderMonth.set(month);
    c->chassisNoController->setText(QStringLiteral("CH1"));
    c->engineNoController->setText(QStringLiteral("EN1"));
    c->policyNoController->setText(QStringLiteral("PO1"));
    c->purchaseDate.set(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    c->insuranceExpiryDate.set(QDateTime(QDate(2025, 1, 2), QTime(10, 30)));
    c->pucExpiryDate.set(QDateTime(QDate(2025, 6, 7), QTime(0, 0)));
    // The spaces around the address and the state are there to show that both are trimmed.
    s->addressController->setText(QStringLiteral(" 1 Main Road "));
    s->locationController->setText(QStringLiteral("Shivaji Nagar"));
    // The city is set as a chosen value while the state is only typed into its text field; both
    // must reach the body.
    s->city.set(QStringLiteral("Pune"));
    s->stateController->setText(QStringLiteral(" Maharashtra "));
    s->latitude.set(QStringLiteral("18.5"));
    s->longitude.set(QStringLiteral("73.8"));
    s->pincodeController->setText(QStringLiteral("411001"));
    s->birthDate.set(QDate(1990, 4, 1));
    s->anniversaryDate.set(QDate(2015, 5, 2));
    s->companyNameController->setText(QStringLiteral("Patel Motors"));
    s->panController->setText(QStringLiteral("ABCDE1234F"));
    s->aadharController->setText(QStringLiteral("123456789012"));
    s->customerGradeId.set(4);
    c->selectedGroupId.set(7);
    c->selectedRegistrationTypeId.set(2);
    c->taxType.set(QStringLiteral("GST"));

    // A new registration takes the customer's id first and the vehicle's second. The update takes
    // them the other way round, and as both are strings the compiler cannot notice a swap.
    EXPECT_TRUE(bx::test::run(c->vehicleRegistration(QStringLiteral("21"), QStringLiteral("8"))));
    const ordered_json body = lastBody("vehicle_registration");
    // The list is exact: a key that is added, dropped or moved in the body has to be changed here
    // too.
    const std::vector<std::string> expected{
        "vehicle_id",       "customer_id",     "countryCode",       "mobile_number",         "business_countrycode", "business_phoneno",
        "business_countrycode2", "business_phoneno2", "business_countrycode3", "business_phoneno3", "name", "email", "vehicle_number",
        "vehicle_name",     "company_brand",   "vehicle_variant",   "vehicle_category",      "vehicle_type",         "fuel_type",
        "gear_type",        "vehicle_color",   "number_plate_color_id", "chassis_no",        "engine_no",            "purchase_date",
        "policy_no",        "insurance_expiry_date", "puc_expiry_date", "reminder_km",       "reminder_month_id",    "address",
        "location",         "city",            "state",             "country",               "latitude",             "longitude",
        "pin_code",         "birthday_date",   "anniversary_date",  "company_name",          "pan_number",           "aadhar_number",
        "customer_grade_id", "customer_group", "group_name_id",     "registration_type_id",  "tax_type"};
    EXPECT_EQ(keysOf(body), expected) << "gst_number is empty and not sent";
    EXPECT_EQ(body["vehicle_id"], "8");
    EXPECT_EQ(body["customer_id"], "21");
    EXPECT_EQ(body["countryCode"], "+91");
    EXPECT_EQ(body["business_countrycode2"], "+91") << "no own country: the mobile's";
    EXPECT_EQ(body["vehicle_name"], "Alpha");
    // Ids go out as text, so the number 11 becomes "11".
    EXPECT_EQ(body["vehicle_category"], "11");
    EXPECT_EQ(body["number_plate_color_id"], "16");
    // Vehicle dates carry a time down to the millisecond, while the owner's birthday below is a
    // plain date.
    EXPECT_EQ(body["purchase_date"], "2024-03-05T00:00:00.000");
    EXPECT_EQ(body["insurance_expiry_date"], "2025-01-02T10:30:00.000");
    EXPECT_EQ(body["reminder_km"], "5000");
    EXPECT_EQ(body["reminder_month_id"], "3");
    EXPECT_EQ(body["address"], "1 Main Road");
    EXPECT_EQ(body["city"], "Pune");
    EXPECT_EQ(body["state"], "Maharashtra") << "the typed state when none was chosen";
    // No country was typed or chosen, so the name comes from the mobile's country.
    EXPECT_EQ(body["country"], "India");
    EXPECT_EQ(body["birthday_date"], "1990-04-01");
    EXPECT_EQ(body["customer_grade_id"], "4");
    // The one selected group is sent under two keys, and they must agree.
    EXPECT_EQ(body["customer_group"], "7");
    EXPECT_EQ(body["group_name_id"], "7");
    EXPECT_EQ(body["registration_type_id"], "2");
    EXPECT_EQ(body["tax_type"], "GST");
}

// A grade and a group that were never set are left out of the body altogether, and so are the
// dealer's fields when the form is not in dealer mode.
TEST_F(VehicleSaveTest, GradeZeroAndPhotosOutsideDealerMode)
{
    server.reply("POST", "/api/vehicle_registration", FakeReply::json(R"({"status":1})"));
    fillValid();
    c->vehiclePhotos.set({QStringLiteral("a.jpg"), QStringLiteral("data:image/jpeg;base64,AAA=")});
    EXPECT_TRUE(bx::test::run(c->vehicleRegistration(QString(), QString())));
    // The body is const, and nlohmann's const operator[] needs the key to be there, so absent keys
    // are asked about with contains().
    const ordered_json body = lastBody("vehicle_registration");
    EXPECT_FALSE(body.contains("customer_grade_id"));
    EXPECT_FALSE(body.contains("customer_group"));
    EXPECT_FALSE(body.contains("km_driven"));
    // The photos are sent twice, each time as JSON written into a string: once as a plain list,
    // and once as objects that all carry the name "Vehicle Photo". File names and data URIs are
    // passed on as they are.
    EXPECT_EQ(body["vehicle_photos"], R"(["a.jpg","data:image/jpeg;base64,AAA="])");
    EXPECT_EQ(body["user_images"],
              R"([{"name":"Vehicle Photo","image":"a.jpg"},{"name":"Vehicle Photo","image":"data:image/jpeg;base64,AAA="}])");
    EXPECT_FALSE(body.contains("document_images"));
}

TEST_F(VehicleSaveTest, ADealersSaveDropsTheOwnerExtrasAndAppendsTheInspection)
{
    server.reply("POST", "/api/vehicle_reg_update", FakeReply::json(R"({"status":1})"));
    // Dealer mode is forced through the override, so the test needs neither a dealer login nor a
    // profile.
    c->usedCarDealerOverride.set(true);
    fillValid();
    ReminderKmListReminderKm km;
    km.id = 2;
    km.name = QStringLiteral("5,000 KM");
    // The reminder, both dates and the grade are filled in so that their absence from the body is
    // the work of dealer mode and not of empty fields.
    c->customListController->selectedReminderKm.set(km);
    s->birthDate.set(QDate(1990, 4, 1));
    s->anniversaryDate.set(QDate(2015, 5, 2));
    s->customerGradeId.set(4);
    c->kmDrivenController->setText(QStringLiteral(" 42000 "));
    c->ownership.set(QStringLiteral("2nd Owner"));
    c->engineCondition.set(QStringLiteral("Good Condition"));
    // An empty answer is left out, so accident history has no key between the engine condition and
    // the service answer.
    c->accidentHistory.set(QString());
    c->serviceRequired.set(QStringLiteral("No"));
    c->remarkController->setText(QStringLiteral(" Clean "));
    // The second document has no name; it is still sent, with an empty one.
    c->documentImages.set({{{QStringLiteral("name"), QStringLiteral("RC")}, {QStringLiteral("image"), QStringLiteral("rc.jpg")}},
                           {{QStringLiteral("image"), QStringLiteral("x.jpg")}}});
    EXPECT_TRUE(bx::test::run(c->editVehicleRegistration(QStringLiteral("8"), QStringLiteral("21"))));
    const ordered_json body = lastBody("vehicle_reg_update");
    for (const char* dropped : {"reminder_km", "reminder_month_id", "birthday_date", "anniversary_date", "customer_grade_id"})
        EXPECT_FALSE(body.contains(dropped)) << dropped;
    const std::vector<std::string> keys = keysOf(body);
    // Takes the end of the body, where the inspection is appended. The 6 has to match the length
    // of the list below, so a new inspection key changes both.
    const std::vector<std::string> tail(keys.end() - 6, keys.end());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(tail, (std::vector<std::string>{"km_driven", "ownership", "engine_condition", "service_required", "remark", "document_images"}));
    EXPECT_EQ(body["km_driven"], "42000");
    EXPECT_EQ(body["remark"], "Clean");
    EXPECT_EQ(body["document_images"], R"([{"name":"RC","image":"rc.jpg"},{"name":"","image":"x.jpg"}])");
    EXPECT_EQ(body["vehicle_id"], "8") << "the update takes the vehicle first";
    EXPECT_EQ(body["customer_id"], "21");
}

// Success shows the server's message if there is one and a fixed text otherwise; a refusal does
// the same with an error toast. Only a success empties the form, so the user can correct a refused
// save and send it again.
TEST_F(VehicleSaveTest, EachServerAnswerIsToldAndOnlySuccessResets)
{
    struct Case {
        const char* what;
        bool update;
        FakeReply reply;
        bool saved;
        // Exactly one of the two texts is set per case. The loop chooses its checks by whether
        // this one is null, so a case with both would have its error ignored.
        const char* success;
        const char* error;
    };
    const Case cases[] = {
        {"created", false, FakeReply::json(R"({"status":1})"), true, "Vehicle Registered", nullptr},
        {"updated", true, FakeReply::json(R"({"status":1})"), true, "Vehicle Registered Updated", nullptr},
        {"the server's own words", false, FakeReply::json(R"({"status":1,"message":"Saved it"})"), true, "Saved it", nullptr},
        {"refused", false, FakeReply::json(R"({"status":0})"), false, nullptr, "Vehicle Registered failed"},
        {"refused with a reason", true, FakeReply::json(R"({"status":0,"message":"Duplicate number"})"), false, nullptr, "Duplicate number"},
        {"a server error", false, FakeReply::json("{}", 500), false, nullptr, "Vehicle Registered failed: Internal Server Error"},
        {"a server error on update", true, FakeReply::json("{}", 500), false, nullptr,
         "Vehicle Registered Updated failed: Internal Server Error"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Drops the previous case's scripted reply, so the request can be answered only by this
        // case's own.
        server.clearScripts();
        server.reply("POST", t.update ? "/api/vehicle_reg_update" : "/api/vehicle_registration", t.reply);
        toasts.toasts.clear();
        c->resetForm();
        fillValid();
        // Set after resetForm(), because a reset ends edit mode. The checks below rely on it: a
        // successful update leaves edit mode, and a failed one stays in it.
        c->isEditMode.set(t.update);
        const bool saved = bx::test::run(t.update ? c->editVehicleRegistration(QStringLiteral("8"), QString())
                                                  : c->vehicleRegistration(QString(), QString()));
        EXPECT_EQ(saved, t.saved);
        EXPECT_FALSE(c->isLoading.peek());
        if (t.success) {
            EXPECT_EQ(successTexts(), std::vector{QString::fromUtf8(t.success)});
            EXPECT_TRUE(c->vehicleNumberController->text().isEmpty()) << "a saved form is reset";
            EXPECT_FALSE(c->isEditMode.peek());
            // The number is remembered apart from the form, so it can still be read once the field
            // has been emptied.
            EXPECT_EQ(c->lastSavedVehicleNumber(), QStringLiteral("MH12AB1234"));
        } else {
            EXPECT_EQ(errorTexts(), std::vector{QString::fromUtf8(t.error)});
            EXPECT_EQ(c->vehicleNumberController->text(), QStringLiteral("MH12AB1234")) << "a failed save keeps the form";
            EXPECT_EQ(c->isEditMode.peek(), t.update);
        }
    }
}

TEST_F(VehicleSaveTest, AFailedCheckSendsNothingAndASecondSaveMeanwhileSendsNothing)
{
    // Two characters fail the number check, so the save has to end before any request is made; no
    // reply is scripted for it.
    c->vehicleNumberController->setText(QStringLiteral("AB"));
    c->vehicleNameController->setText(QStringLiteral("Alpha"));
    EXPECT_FALSE(bx::test::run(c->vehicleRegistration(QString(), QString())));
    EXPECT_EQ(sent("vehicle_registration"), 0u);

    // The gate holds back the server's answer, which keeps the first save running for as long as
    // the test needs.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "/api/vehicle_registration", FakeReply::json(R"({"status":1})").heldBy(gate));
    fillValid();
    bool firstDone = false;
    // The controller and the flag are parameters rather than captures: a coroutine copies its
    // parameters into its own frame, while captures live in the lambda object, which is gone at
    // the end of this statement, long before the reply comes.
    bx::startDetached([](GenericVehicleController* c, bool* done) -> QCoro::Task<> {
        *done = co_await c->vehicleRegistration(QString(), QString());
    }(c, &firstDone), QStringLiteral("first save"));
    // Waiting for the request to reach the server makes sure the first save is really under way
    // before the others are tried.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_registration") == 1; }));
    EXPECT_TRUE(c->isLoading.peek());
    // Both calls must return false at once, with the gate still closed. The update is refused as
    // well as a second registration, since one loading state covers both.
    EXPECT_FALSE(bx::test::run(c->vehicleRegistration(QString(), QString())));
    EXPECT_FALSE(bx::test::run(c->editVehicleRegistration(QStringLiteral("8"), QString())));
    gate->open();
    // The running save writes to firstDone, a local of this test, so the test must not end before
    // it is set.
    ASSERT_TRUE(bx::test::waitUntil([&] { return firstDone; }));
    EXPECT_EQ(sent("vehicle_registration"), 1u);
    EXPECT_EQ(sent("vehicle_reg_update"), 0u);
    EXPECT_FALSE(c->isLoading.peek());
}

// Works upwards from the weakest source, each new value winning over those set before it: India as
// the last resort, then the mobile's country, then the typed text, then the chosen country. Typed
// and chosen names are trimmed, so " Kenya " gives "Kenya".
TEST_F(VehicleSaveTest, TheEffectiveCountryFallsBackToTheMobilesThenIndia)
{
    EXPECT_EQ(c->effectiveCountry(), QStringLiteral("India"));
    s->selectedCountry.set(std::nullopt);
    EXPECT_EQ(c->effectiveCountry(), QStringLiteral("India"));
    s->countryController->setText(QStringLiteral(" Kenya "));
    EXPECT_EQ(c->effectiveCountry(), QStringLiteral("Kenya"));
    s->country.set(QStringLiteral(" Nepal "));
    EXPECT_EQ(c->effectiveCountry(), QStringLiteral("Nepal"));
}

// Shows that the three kinds of failure, an HTTP error, a refusal and a body that cannot be
// parsed, each have their own message, and that the vehicle list is fetched again after a success
// only.
TEST_F(VehicleSaveTest, ADeleteTellsEachAnswerAndReloadsTheOwnersVehicles)
{
    struct Case {
        const char* what;
        FakeReply reply;
        bool deleted;
        const char* success;
        const char* error;
    };
    const Case cases[] = {
        {"deleted", FakeReply::json(R"({"status":1})"), true, "Vehicle deleted successfully", nullptr},
        {"deleted, in the server's words", FakeReply::json(R"({"status":1,"message":"Gone"})"), true, "Gone", nullptr},
        {"a server error", FakeReply::json("{}", 500), false, nullptr, "Failed to delete vehicle"},
        {"refused", FakeReply::json(R"({"status":0})"), false, nullptr, "Something went wrong. Please try again."},
        {"not JSON", FakeReply::text("<html>oops</html>"), false, nullptr, "An error occurred while deleting the vehicle"},
    };
    // Stays selected for the whole table, so each successful delete reloads by customer id 21.
    c->selectedCustomer.set(customer(21, "9876543210"));
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Requests are counted per case, so the record is emptied along with the scripts;
        // otherwise the expected count of one would fail from the second case on.
        server.clearRequests();
        server.clearScripts();
        server.reply("POST", "/api/garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
        server.reply("POST", "/api/garage_vehicle_delete", t.reply);
        toasts.toasts.clear();
        EXPECT_EQ(bx::test::run(c->deleteVehicle(nullptr, QStringLiteral("8"))), t.deleted);
        EXPECT_FALSE(c->isLoading.peek());
        ASSERT_EQ(sent("garage_vehicle_delete"), 1u);
        // The doubled braces build an object with the single key vehicle_id, so the comparison
        // also proves that nothing else is sent. The outer parentheses are there for the macro.
        EXPECT_EQ(lastBody("garage_vehicle_delete"), (ordered_json{{"vehicle_id", "8"}}));
        if (t.deleted) {
            EXPECT_EQ(successTexts(), std::vector{QString::fromUtf8(t.success)});
            ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
            EXPECT_EQ(lastBody("garage_shop_vehicle_list")["customer_id"], "21");
        } else {
            EXPECT_EQ(errorTexts(), std::vector{QString::fromUtf8(t.error)});
            EXPECT_EQ(sent("garage_shop_vehicle_list"), 0u) << "a failed delete reloads nothing";
        }
    }

    // No owner found: the typed mobile is the search; neither: no reload.
    server.clearScripts();
    server.reply("POST", "/api/garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
    server.reply("POST", "/api/garage_vehicle_delete", FakeReply::json(R"({"status":1})"));
    // With no customer the reload falls back to the typed digits, sent as search and without a
    // customer_id key.
    c->selectedCustomer.set(std::nullopt);
    c->mobileQuery.set(QStringLiteral("98765"));
    server.clearRequests();
    EXPECT_TRUE(bx::test::run(c->deleteVehicle(nullptr, QStringLiteral("9"))));
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "98765");
    EXPECT_FALSE(lastBody("garage_shop_vehicle_list").contains("customer_id"));
    // Now there is neither a customer nor a typed mobile. The delete still succeeds, but there is
    // nothing to search by and no list is requested.
    c->mobileQuery.set(QString());
    server.clearRequests();
    EXPECT_TRUE(bx::test::run(c->deleteVehicle(nullptr, QStringLiteral("9"))));
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 0u);
}

TEST_F(VehicleSaveTest, ADeleteWhileASaveRunsSendsNothing)
{
    // The save is held at the gate so that the delete meets a form that is still loading. It must
    // be turned away without a request, just like a second save.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "/api/vehicle_registration", FakeReply::json(R"({"status":1})").heldBy(gate));
    fillValid();
    bool saveDone = false;
    bx::startDetached([](GenericVehicleController* c, bool* done) -> QCoro::Task<> {
        *done = co_await c->vehicleRegistration(QString(), QString());
    }(c, &saveDone), QStringLiteral("save"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("vehicle_registration") == 1; }));
    EXPECT_FALSE(bx::test::run(c->deleteVehicle(nullptr, QStringLiteral("8"))));
    gate->open();
    // The save is allowed to finish before the count is taken, so a delete put off until then
    // would be noticed, and saveDone outlives the coroutine that writes to it.
    ASSERT_TRUE(bx::test::waitUntil([&] { return saveDone; }));
    EXPECT_EQ(sent("garage_vehicle_delete"), 0u);
}

TEST_F(VehicleSaveTest, ARecordsDateIsReadInEachOfItsFormsAndAnImpossibleDayIsNone)
{
    struct Case {
        const char* text;
        std::optional<QDateTime> expected;
    };
    // Two expected values cover the full dates: forms with a time must keep 10:30, and forms
    // without one must give midnight.
    const QDateTime moment(QDate(2024, 3, 5), QTime(10, 30));
    const QDateTime fifthOfMarch(QDate(2024, 3, 5), QTime(0, 0));
    // When the year comes last the day comes first, so "05/03/2024" is 5 March. A bare year means
    // 1 January, but 1900 and 2100 are outside the accepted range. "31-02-2021" must give no date
    // instead of rolling over into March.
    const Case cases[] = {
        {"2024-03-05T10:30:00", moment},
        {"2024-03-05 10:30:00", moment},
        {" 2024-03-05 ", fifthOfMarch},
        {"05-03-2024", fifthOfMarch},
        {"05/03/2024", fifthOfMarch},
        {"2024/03/05", fifthOfMarch},
        {"1995", QDateTime(QDate(1995, 1, 1), QTime(0, 0))},
        {"1900", std::nullopt},
        {"2100", std::nullopt},
        {"abc", std::nullopt},
        {"31-02-2021", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        const std::optional<QDateTime> read = GenericVehicleController::_parseRobustDate(QString::fromUtf8(t.text));
        // Fatal on purpose: past this line both sides have a value or neither has, so the
        // dereferences below cannot meet an empty optional.
        ASSERT_EQ(read.has_value(), t.expected.has_value());
        if (read)
            EXPECT_EQ(*read, *t.expected);
    }
}

// The sources are set one after another on the same controller, and the mode is asked for again
// after each change, so it must not be remembered from an earlier answer.
TEST_F(VehicleSaveTest, UsedCarModeComesFromTheOverrideThenTheLoginThenTheProfile)
{
    auto* profile = bx::findOrNull<ProfileDetailController>();
    ASSERT_NE(profile, nullptr);
    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, "garage"));
    EXPECT_FALSE(c->isUsedCarDealer());
    // The stored login type is matched without regard to case.
    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, "Used_Car_Dealer"));
    EXPECT_TRUE(c->isUsedCarDealer());
    c->usedCarDealerOverride.set(false);
    EXPECT_FALSE(c->isUsedCarDealer()) << "the form's own mode wins over a dealer login";
    c->usedCarDealerOverride.set(std::nullopt);
    // A login that is not a dealer's leaves the decision to the business profile.
    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, "shop"));
    GetAllProfileProfileBussinessProfileData business;
    // The spaces and lower case show that the category's name is compared loosely.
    business.categoryName = QStringLiteral(" used car dealers ");
    profile->businessProfiles.set({business});
    EXPECT_TRUE(c->isUsedCarDealer());
    // Reset while the profile alone makes this a dealer, so the hidden fields must follow the mode
    // in force and not just the override.
    c->resetForm();
    EXPECT_TRUE(s->hideGradeDatesTags.peek()) << "a dealer's reset keeps the grade, dates and tags hidden";
    // The category no longer says dealer, so the subcategory has to decide: "Used Vehicle Sales"
    // counts, "Car Wash" does not.
    business.categoryName = QStringLiteral("Garage");
    business.subCategoryName = QStringLiteral("Used Vehicle Sales");
    // The profile list holds its own copy of the record, so each edit to business takes effect
    // only after it is set again.
    profile->businessProfiles.set({business});
    EXPECT_TRUE(c->isUsedCarDealer());
    business.subCategoryName = QStringLiteral("Car Wash");
    profile->businessProfiles.set({business});
    EXPECT_FALSE(c->isUsedCarDealer());
}

} // namespace
