// The multipart request that writes a job card: its fields, their order and formats, the line
// texts, the employees and reminders, the pictures.

#include "tests/job_sheet/job_sheet_test_support.h"

#include <QTemporaryDir>

using namespace job_sheet_test;
using bx::test::FakeReply;
using bx::test::ReceivedRequest;

namespace {

// Each test fills a controller from engine(), runs one draft save against the fake server and
// reads back the multipart request that arrived. draftCreate and draftUpdate clear the recorded
// requests before they save, so what they return belongs to the save just run. lines() then parses
// the JSON arrays that travel as text inside single form fields, and names() with before() checks
// the order of the parts. The success replies must be registered before a save, because both
// helpers expect it to return true. Expectations pin text forms as well as values: a part quantity
// of 3 has to arrive as 3.00.
const char* kCreated = R"({"status":1,"message":"Saved","garage_jobsheet":{"id":57}})";

// Answers the create and the update endpoint with the same success body, so the tests can look at
// what was sent without scripting replies themselves.
class SaveRequestTest : public JobSheetTest {
protected:
    // Base setup comes first, then the scripting of the server. An update reply carries id 57 as
    // well, although draftUpdate names card 77; the tests here read requests and do not depend on
    // that id.
    void SetUp() override
    {
        JobSheetTest::SetUp();
        server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(kCreated));
        server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(kCreated));
    }

    // A draft create (no checks, no purchase): the request it sent.
    ReceivedRequest draftCreate(GenericJobsheetController* c, QStringList files = {}, std::optional<QString> vehicleId = std::nullopt)
    {
        // Matters when a save sends nothing: the request of an earlier save would still be
        // recorded, and back() below would return it as if it were new.
        server.clearRequests();
        // EXPECT rather than ASSERT, because GoogleTest's fatal macros return void and do not
        // compile in a function that returns a value. A failed save is recorded and the helper
        // still returns.
        EXPECT_TRUE(bx::test::run(c->addJobSheet(files, QString(), vehicleId, {}, {.draftTag = QStringLiteral("draft")})));
        const auto sent = server.requestsTo("/api/garage_shop_jobcard_create");
        // back() on an empty container is undefined, so a save that sent nothing yields a default
        // request instead.
        return sent.empty() ? ReceivedRequest() : sent.back();
    }

    // Clears, saves and falls back like draftCreate. The id is passed with blanks around it on
    // purpose: the advance payment test expects jobsheet_id to arrive as 77, which holds only if
    // the save trims it.
    ReceivedRequest draftUpdate(GenericJobsheetController* c)
    {
        server.clearRequests();
        EXPECT_TRUE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral(" 77 "), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
        const auto sent = server.requestsTo("/api/garage_shop_jobcard_update");
        return sent.empty() ? ReceivedRequest() : sent.back();
    }

    // Decodes a second layer: the form field holds a whole JSON array as text. parse throws on
    // malformed text, which GoogleTest reports as a failure of the running test.
    static ordered_json lines(const ReceivedRequest& r, const char* name) { return ordered_json::parse(field(r, name)); }

    // Part names in the order received, duplicates kept; two pictures would give jobsheet_image[]
    // twice.
    static std::vector<std::string> names(const ReceivedRequest& r)
    {
        std::vector<std::string> all;
        for (const auto& part : r.parts)
            all.push_back(part.name);
        return all;
    }
};

// Compares first occurrences. For the names jobsheet_id, remark, draft_tag the call before(remark,
// draft_tag) compares positions 1 and 2 and holds. An absent name gives false, so a field that
// disappears fails its order check too.
bool before(const std::vector<std::string>& names, const std::string& a, const std::string& b)
{
    const auto ia = std::find(names.begin(), names.end(), a);
    const auto ib = std::find(names.begin(), names.end(), b);
    // Without the end() checks a present a and an absent b would pass, since each valid position
    // lies before end().
    return ia != names.end() && ib != names.end() && ia < ib;
}

} // namespace

TEST_F(SaveRequestTest, AGarageCreateSendsItsFieldsInOrderWithTheirFormatsAndPictures)
{
    GenericJobsheetController* c = engine();
    // The time of day is there to be dropped: 18:40 on 5 March has to arrive as plain 2026-03-05.
    c->setJobCardDate(QDateTime(QDate(2026, 3, 5), QTime(18, 40)));
    auto& picker = *c->serviceSelectionController;
    picker.selectedServices.set({service(1, 1000.25, "18")});
    // The totals checked below depend on the picked service, so the change is announced and the
    // event loop gets a turn before the save reads them.
    picker.bumpRefresh();
    turnEventLoop();
    c->remarkController->setText(QStringLiteral("  brakes  "));
    QTemporaryDir dir;
    // A real file, closed before the save so that its buffered bytes are on disk when the upload
    // reads them. The temporary directory removes it when the test ends.
    QFile photo(dir.filePath(QStringLiteral("front.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("jpeg bytes");
    photo.close();

    const ReceivedRequest r = draftCreate(c, {photo.fileName()});
    EXPECT_EQ(field(r, "jobcard_date"), "2026-03-05");
    EXPECT_EQ(field(r, "is_reminder"), "0");
    EXPECT_FALSE(hasField(r, "vehicle_id")) << "neither the argument nor a selected vehicle gives one";
    EXPECT_FALSE(hasField(r, "customer_id"));
    EXPECT_EQ(field(r, "round_off_amount"), "0.00");
    // No round-off was entered, so the 0.25 stays: round_off_amount is 0.00 and both totals carry
    // 1000.25.
    EXPECT_EQ(field(r, "final_total_amount"), "1000.25");
    EXPECT_EQ(field(r, "total_amount"), "1000.25");
    EXPECT_EQ(field(r, "transportation_amount"), "0");
    EXPECT_EQ(field(r, "remark"), "brakes");
    EXPECT_EQ(field(r, "draft_tag"), "draft");
    EXPECT_EQ(field(r, "fuel_level"), "0");
    const auto pictures = r.partsNamed("jobsheet_image[]");
    // Fatal on purpose, as pictures[0] would be out of range on an empty list.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].filename, "front.jpg");
    EXPECT_EQ(pictures[0].content, "jpeg bytes");
    const auto order = names(r);
    // The order is pinned in pairs rather than as a full list, so a new field can go between
    // others without breaking the test. The exception is the front, which belongs to jobcard_date.
    EXPECT_EQ(order.front(), "jobcard_date");
    EXPECT_TRUE(before(order, "is_reminder", "jobsheet_service"));
    EXPECT_TRUE(before(order, "jobsheet_service", "fuel_level"));
    EXPECT_TRUE(before(order, "remark", "draft_tag"));
    EXPECT_TRUE(before(order, "draft_tag", "round_off_amount"));
    EXPECT_TRUE(before(order, "final_total_amount", "total_amount"));

    // The vehicle id argument of a non-shop login goes as given.
    EXPECT_EQ(field(draftCreate(c, {}, QStringLiteral("31")), "vehicle_id"), "31");
}

TEST_F(SaveRequestTest, ServiceAndPartLinesCarryPricesQuantitiesAndGstOnlyWhereItApplies)
{
    // Of the four cases only GST on with a rate of 18% gives GST keys. GST switched off, an empty
    // rate and a rate of 0 each leave them out. The percent sign is part of the input and must be
    // gone from the sent rate, 18.
    struct Case {
        bool gst;
        const char* rate;
        bool gstKeys;
    } cases[] = {{false, "18", false}, {true, "18%", true}, {true, "", false}, {true, "0", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("gst ") + (k.gst ? "on" : "off") + ", rate '" + k.rate + "'");
        gstOn(k.gst);
        GenericJobsheetController* c = engine();
        auto& picker = *c->serviceSelectionController;
        // The two services cover both number forms: price 1000 and quantity 2 stay whole, while
        // price 10.5 keeps its fraction and quantity 2.5 becomes 2.50.
        ServiceListVehicleService whole = service(1, 1000, k.rate, "2");
        ServiceListVehicleService fraction = service(2, 10.5, k.rate, "2.5");
        picker.selectedServices.set({whole, fraction});
        // Keyed by service id, here 1 and 2, and given the same rate as the line itself so the two
        // sources cannot disagree within a case.
        picker.serviceGstTaxs.set({{1, QString::fromLatin1(k.rate)}, {2, QString::fromLatin1(k.rate)}});
        VehicleProductListVehicleProducts first = part(7, 250, k.rate);
        VehicleProductListVehicleProducts last = part(8, 99.99, k.rate);
        // The quantities first: a started picker gives a part picked without one a quantity of 1.
        picker.getVehicleProductQuantityController(7, 3);
        picker.getVehicleProductQuantityController(8, 1);
        picker.selectedVehicleProducts.set({first, last});
        picker.productGstTaxs.set({{7, QString::fromLatin1(k.rate)}, {8, QString::fromLatin1(k.rate)}});

        const ReceivedRequest r = draftCreate(c);
        const ordered_json services = lines(r, "jobsheet_service");
        ASSERT_EQ(services.size(), 2u);
        EXPECT_EQ(services[0]["service_id"], "1");
        // The type needs its own check: the JSON library treats 1000 and 1000.0 as equal, so the
        // value comparison alone would let a decimal form through.
        EXPECT_TRUE(services[0]["price"].is_number_integer());
        EXPECT_EQ(services[0]["price"], 1000);
        EXPECT_EQ(services[0]["quantity"], "2");
        EXPECT_EQ(services[1]["price"], 10.5);
        EXPECT_EQ(services[1]["quantity"], "2.50");
        EXPECT_EQ(services[0]["is_amc_used_service"], false);
        EXPECT_EQ(services[0].contains("gst"), k.gstKeys);
        EXPECT_EQ(services[0].contains("taxable_amount"), k.gstKeys);
        // The tax goes on top of the price here: 1000 x 2 = 2000 is taxable as a whole, 18 % of it
        // is 360, and half of that, 180, is the CGST share.
        if (k.gstKeys) {
            EXPECT_EQ(services[0]["gst"], "18");
            EXPECT_EQ(services[0]["is_gst"], false);
            EXPECT_EQ(services[0]["taxable_amount"], 2000.0);
            EXPECT_EQ(services[0]["cgst_amount"], 180.0);
        }
        const ordered_json parts = lines(r, "jobsheet_product");
        ASSERT_EQ(parts.size(), 2u);
        // Parts carry two decimals even for a whole quantity, unlike the first service, whose 2 is
        // sent as 2.
        EXPECT_EQ(parts[0]["quantity"], "3.00");
        EXPECT_EQ(parts[1]["price"], 99.99);
        EXPECT_EQ(parts[1].contains("gst"), k.gstKeys);
        EXPECT_EQ(field(r, "quantity"), "1.00") << "the last part's quantity";
    }
}

TEST_F(SaveRequestTest, AnAmcCoveredServiceGoesFreeWithItsSubscription)
{
    // With GST on and a rate of 18 for both services, a covered line still goes through the tax
    // calculation, but from price 0 instead of 1200 or 600.
    gstOn();
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    ServiceListVehicleService own = service(1, 1200);
    own.isAmcService = QStringLiteral("1");
    // This service names subscription 31 itself, the next one names none. The expectations show
    // the rule: the service's own id wins over the selected 44, and 44 fills in where there is
    // none.
    own.amcSubscriptionId = QStringLiteral("31");
    ServiceListVehicleService bySubscription = service(2, 600);
    bySubscription.isAmcService = QStringLiteral("1");
    picker.selectedServices.set({own, bySubscription});
    picker.serviceGstTaxs.set({{1, QStringLiteral("18")}, {2, QStringLiteral("18")}});
    picker.selectedAmcSubscription.set(VehicleAmcSubscription{.id = 44});
    c->selectedAmcSubscriptionId.set(44);

    const ReceivedRequest r = draftCreate(c);
    const ordered_json services = lines(r, "jobsheet_service");
    EXPECT_EQ(services[0]["price"], 0);
    EXPECT_EQ(services[0]["is_amc_used_service"], true);
    // Inside the line the id is a JSON number although the service holds it as text; the form
    // field amc_subscription_id further down is text.
    EXPECT_EQ(services[0]["amc_subscription_id"], 31);
    EXPECT_EQ(services[0]["total_amount"], 0.0) << "GST keys of amount 0";
    EXPECT_EQ(services[1]["amc_subscription_id"], 44);
    EXPECT_EQ(field(r, "amc_subscription_id"), "44");
}

TEST_F(SaveRequestTest, ALaundryCardSendsOnlyTheGarmentsThatCount)
{
    // Builds a line without a garment id and with fabric type 3. The sent line shows how the gap
    // is filled: an empty id becomes garment_id 0.
    const auto garment = [](const char* name, qint64 quantity, double price, bool selected) {
        auto g = std::make_shared<LaundryGarmentItem>(QStringLiteral("k"), QString(), QStringLiteral("3"), QString::fromLatin1(name), quantity,
                                                      price, [] {});
        g->isSelected.set(selected);
        return g;
    };
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("LAUNDRY"));
    // Only the Shirt counts. The Saree has price 0, the third line no name, the Coat quantity 0,
    // and the Cap is not selected, so each of the other four fails exactly one condition.
    c->garmentItems.set({garment("Shirt", 2, 40, true), garment("Saree", 1, 0, true), garment("", 1, 50, true), garment("Coat", 0, 90, true),
                         garment("Cap", 1, 30, false)});
    ReceivedRequest r = draftCreate(c);
    const ordered_json sent = lines(r, "jobsheet_garment");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["garment_id"], "0");
    EXPECT_EQ(sent[0]["fabric_type_id"], "3");
    EXPECT_EQ(sent[0]["quantity"], "2");
    EXPECT_EQ(sent[0]["total_amount"], 80.0) << "GST off";
    EXPECT_FALSE(sent[0].contains("gst"));
    EXPECT_FALSE(hasField(r, "vehicle_id")) << "a laundry is no vehicle flow";

    // The same Shirt line, now with the tax contained in its price: 2 x 40 = 80, and 80 / 1.18 =
    // 67.797, rounded to 67.8. is_gst is the number 1 here, where the service lines use a boolean.
    gstOn();
    r = draftCreate(c);
    const ordered_json taxed = lines(r, "jobsheet_garment");
    EXPECT_EQ(taxed[0]["gst"], "18");
    EXPECT_EQ(taxed[0]["is_gst"], 1);
    EXPECT_EQ(taxed[0]["taxable_amount"], 67.8);

    // When no garment counts, the field is left out altogether rather than sent as an empty array.
    c->garmentItems.set({garment("Saree", 1, 0, true)});
    EXPECT_FALSE(hasField(draftCreate(c), "jobsheet_garment"));
}

TEST_F(SaveRequestTest, EmployeesGoAsIdsAndASignedInEmployeeStandsInForNone)
{
    GenericJobsheetController* owner = engine("garage");
    owner->serviceSelectionController->selectedServices.set({service(12, 500)});
    // The third employee has id 0 and is dropped, so three selected entries give the list 4,9.
    owner->selectedEmployees.set({EmployeeListData{.id = 4, .username = QStringLiteral("Ravi")}, EmployeeListData{.id = 9},
                                  EmployeeListData{.id = 0}});
    ReceivedRequest r = draftCreate(owner);
    EXPECT_EQ(field(r, "employee_id"), "4,9");
    // One service for two employees with a usable id gives two entries.
    EXPECT_EQ(lines(r, "employee_service_commisson").size(), 2u);
    EXPECT_TRUE(hasField(r, "employee_product_commission"));

    owner->selectedEmployees.set({});
    r = draftCreate(owner);
    EXPECT_FALSE(hasField(r, "employee_id"));
    EXPECT_FALSE(hasField(r, "employee_service_commisson")) << "an owner with no employee sends no commission";

    // The user id has to be in the store before the employee's save, which falls back to it when
    // nobody is selected.
    bx::test::run(store().setInt(StoreKeys::kUserId, 12));
    GenericJobsheetController* employee = engine("shop_employee");
    r = draftCreate(employee);
    EXPECT_EQ(field(r, "employee_id"), "12");
    // An employee's save sends the field even with no service picked, as an empty array; the
    // owner's save above omits it.
    EXPECT_EQ(field(r, "employee_service_commisson"), "[]");
    ASSERT_EQ(employee->selectedEmployees.peek().size(), 1);
    EXPECT_EQ(employee->selectedEmployees.peek().first().id, 12);
    EXPECT_EQ(employee->selectedEmployees.peek().first().username, QStringLiteral("Employee"));
}

TEST_F(SaveRequestTest, AnAdvanceTravelsWithACreateButAnUpdateCarriesOnlyItsAccount)
{
    GenericJobsheetController* c = engine();
    c->advancePaymentAccountId.set(3);
    c->advancePaymentAccountName.set(QStringLiteral(" Cash "));
    c->advancePaymentAmountController.set(QStringLiteral("300"));
    // The payment date is taken from the follow-up time and turned into day-month-year with a
    // 12-hour clock: 14:07 becomes 02:07 PM.
    c->followUpDateTime.set(QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
    ReceivedRequest r = draftCreate(c);
    EXPECT_EQ(field(r, "account_id"), "3");
    EXPECT_EQ(field(r, "payment_by"), "Cash");
    EXPECT_EQ(field(r, "payment_date"), "05-03-2025 02:07 PM");
    EXPECT_EQ(field(r, "payment_amount"), "300");
    EXPECT_EQ(field(r, "payment_type"), "Advance Payment");

    c->discountAmountController.set(QStringLiteral("20"));
    // The discount account is found by its name among the cash and bank accounts, which is how id
    // 8 reaches discount_account_id without being chosen anywhere.
    c->customerController->cashBankAccounts.set({CustomerListData{.id = 8, .username = QStringLiteral("Discount")}});
    r = draftUpdate(c);
    EXPECT_EQ(names(r).front(), "jobsheet_id");
    EXPECT_EQ(field(r, "jobsheet_id"), "77");
    EXPECT_EQ(field(r, "account_id"), "3");
    EXPECT_EQ(field(r, "payment_by"), "Cash");
    // On an update the amount and type travel in a separate payment request after the card is
    // saved, so the update itself must not repeat them.
    EXPECT_FALSE(hasField(r, "payment_amount"));
    EXPECT_FALSE(hasField(r, "payment_date"));
    EXPECT_FALSE(hasField(r, "payment_type"));
    EXPECT_EQ(field(r, "discount_amount"), "20");
    EXPECT_EQ(field(r, "discount_account_id"), "8");
    EXPECT_TRUE(before(names(r), "discount_account_id", "payment_by")) << "an update names the discount account before the payment";
}

TEST_F(SaveRequestTest, RemindersFollowTheFlowAndTheOptionalSwitch)
{
    // The id is 0, so the value has to come from the name: 90 Days gives 90. In the same way 5,000
    // KM gives 5000, without the comma.
    const RemindermonthListReminderMonth ninety{.id = 0, .name = QStringLiteral("90 Days")};
    const ReminderKmListReminderKm km{.name = QStringLiteral("5,000 KM")};

    GenericJobsheetController* garage = engine("garage");
    // Lower case and surrounding blanks check that the status is compared in a normalized form.
    garage->jobStatus.set(QStringLiteral(" delivered "));
    garage->customListController->selectedReminderMonth.set(ninety);
    garage->customListController->selectedReminderKm.set(km);
    ReceivedRequest r = draftCreate(garage);
    EXPECT_EQ(field(r, "reminder_month_id"), "90");
    EXPECT_EQ(field(r, "reminder_km"), "5000");
    EXPECT_FALSE(hasField(r, "days_reminder"));

    // Both reminder values stay selected; the switch alone turns is_reminder to 1 and keeps them
    // out of the request.
    garage->isReminderOptional.set(true);
    r = draftCreate(garage);
    EXPECT_EQ(field(r, "is_reminder"), "1");
    EXPECT_FALSE(hasField(r, "reminder_month_id"));
    EXPECT_FALSE(hasField(r, "reminder_km"));

    // Switched back so that only the status can be the reason for the absent field.
    garage->isReminderOptional.set(false);
    garage->jobStatus.set(QStringLiteral("Created"));
    EXPECT_FALSE(hasField(draftCreate(garage), "reminder_month_id")) << "the section shows only when the card is ready or delivered";

    GenericJobsheetController* shop = engine("shop");
    // Outside the vehicle trades the same 90 Days choice goes out as days_reminder, and Closed Job
    // opens the reminder section as delivered does for the garage.
    shop->coreBusiness.set(QStringLiteral("HOME APPLIANCES"));
    shop->jobStatus.set(QStringLiteral("Closed Job"));
    shop->customListController->selectedReminderMonth.set(ninety);
    shop->mobile().setText(QStringLiteral(" 9876543210 "));
    shop->mobileCountry.set(Country{.name = QStringLiteral("India"), .code = QStringLiteral("IN"), .callingCode = QStringLiteral("+91")});
    r = draftCreate(shop);
    EXPECT_EQ(field(r, "days_reminder"), "90");
    EXPECT_FALSE(hasField(r, "reminder_month_id"));
    EXPECT_FALSE(hasField(r, "vehicle_id"));
    // The number is trimmed and sent without its country prefix, which has its own field.
    EXPECT_EQ(field(r, "mobile_number"), "9876543210");
    EXPECT_EQ(field(r, "countryCode"), "+91");
}
