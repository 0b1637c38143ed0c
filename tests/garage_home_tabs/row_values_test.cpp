// What the garage homes' rows read from their records: the job card's number, amount, status
// and employees, the other tabs' titles, statuses, phones and amounts, the Due Payment tile
// and the job status options by business.

#include "app/models/json/record.h"
#include "app/screens/garage/garage_home/garage_home_tabs.h"
#include "app/screens/garage/garage_home/garage_job_rows.h"
#include "app/widget/cards/home_records/home_record_cards.h"
#include "platform/state/registry.h"

#include <gtest/gtest.h>
#include <simdjson.h>

namespace {

// The parser is static, one for each T, and owns the memory of the document it parsed last; the
// next parse replaces it. That is fine as long as fromJson returns a record that keeps no view
// into the document. Malformed JSON makes value() throw, which fails the test.
template <class T>
T parse(const std::string& text)
{
    static simdjson::dom::parser parser;
    return T::fromJson(parser.parse(text).value());
}

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

// A null pointer becomes nullopt while "" stays a present, empty text, so the case tables can tell
// a missing value from an empty one.
std::optional<QString> opt(const char* s) { return s ? std::optional(QString::fromUtf8(s)) : std::nullopt; }

// An empty number is skipped just like a missing one: with an empty invoice and estimate number
// the row shows "JC-1". With none of the three there is no number at all, not an empty text.
TEST(GarageJobRowValues, TheJobCardNumberFallsBackFromInvoiceToEstimateToCardNumber)
{
    const struct {
        const char* json;
        const char* shown;
    } cases[] = {
        {R"({"invoice_number":"INV-9","estimate_number":"EST-4","job_card_number":"JC-1"})", "INV-9"},
        {R"({"invoice_number":"","estimate_number":"EST-4","job_card_number":"JC-1"})", "EST-4"},
        {R"({"invoice_number":"","estimate_number":"","job_card_number":"JC-1"})", "JC-1"},
        {R"({"job_card_number":"JC-1"})", "JC-1"},
        {R"({})", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.json);
        EXPECT_EQ(GarageJobRows::shownJobNumber(parse<Job>(k.json)), opt(k.shown));
    }
}

TEST(GarageJobRowValues, AmountStatusAndEmployeeNamesHaveTheirDefaults)
{
    const Job bare = parse<Job>("{}");
    EXPECT_EQ(GarageJobRows::billAmountText(bare), "0");
    EXPECT_EQ(GarageJobRows::statusText(bare), "Unknown");
    EXPECT_EQ(GarageJobRows::assignedNames(bare), std::nullopt);

    // The second employee has an empty name and is left out before joining, so the result is
    // "Ravi, Meena" without a stray comma between them.
    const Job full = parse<Job>(R"({"bill_amount":1499.75,"status":"Ready",
        "assigneemployee":[{"employee_id":2,"employee_name":"Ravi"},{"employee_id":3,"employee_name":""},{"employee_id":5,"employee_name":"Meena"}]})");
    EXPECT_EQ(GarageJobRows::billAmountText(full), "1499.75") << "money is never cut";
    EXPECT_EQ(GarageJobRows::statusText(full), "Ready");
    EXPECT_EQ(GarageJobRows::assignedNames(full), opt("Ravi, Meena"));
    // An amount sent as text is read as a number and written out again, so "500.00" comes back as
    // "500.0" and not as the server's own spelling.
    EXPECT_EQ(GarageJobRows::billAmountText(parse<Job>(R"({"bill_amount":"500.00"})")), "500.0") << "a decimal's text";
}

// The entries have the ids 5, 0, none, 5 and 9. Id 0 and the missing id drop out for both homes;
// the second 5 is dropped for the owner, giving 5, 9, and kept for the employee, giving 5, 5, 9.
TEST(GarageJobRowValues, TheChosenEmployeesKeepRepeatsOnlyForTheEmployeeAndLeaveOutIdZero)
{
    const Job job = parse<Job>(R"({"assigneemployee":[{"employee_id":5,"employee_name":"Meena"},{"employee_id":0,"employee_name":"Nobody"},
        {"employee_name":"No id"},{"employee_id":5,"employee_name":"Meena"},{"employee_id":9,"employee_name":"Gone"}]})");
    // Only employee 5 is in the shared list, with a name and phone that the job's entry lacks, so
    // the phone shows which source was used. Employee 9 is unknown there and must come from the
    // entry.
    EmployeeListData known;
    known.id = 5;
    known.username = QStringLiteral("Meena K");
    known.phoneno = QStringLiteral("98450");
    const auto ids = [](const QList<EmployeeListData>& list) {
        std::vector<qint64> out;
        // An employee without an id would show up as -1, so one that slipped through breaks the
        // comparison instead of passing unseen.
        for (const auto& e : list)
            out.push_back(e.id.value_or(-1));
        return out;
    };
    const QList<EmployeeListData> owner = GarageJobRows::chosenEmployees(job, {known}, false);
    EXPECT_EQ(ids(owner), (std::vector<qint64>{5, 9}));
    EXPECT_EQ(owner[0].phoneno, known.phoneno) << "a listed employee comes from the shared list";
    EXPECT_EQ(owner[1].username, opt("Gone")) << "a missing one is rebuilt from the entry";
    EXPECT_EQ(ids(GarageJobRows::chosenEmployees(job, {known}, true)), (std::vector<qint64>{5, 5, 9}));
}

TEST(HomeRecordValues, RequestStatusesReadPendingWhenBlank)
{
    // Missing, empty and spaces-only statuses all count as blank; a real status passes through
    // unchanged.
    for (const auto& [given, shown] : std::vector<std::pair<std::optional<QString>, QString>>{
             {std::nullopt, "Pending"}, {QString(), "Pending"}, {QStringLiteral("   "), "Pending"}, {QStringLiteral("Accept"), "Accept"}})
        EXPECT_EQ(HomeRecordValues::pendingWhenBlank(given), shown);
    // A reminder has a different default from the requests above: without a status it reads
    // "Unknown", not "Pending".
    EXPECT_EQ(HomeRecordValues::reminderStatus(parse<Job>("{}")), "Unknown");
}

TEST(HomeRecordValues, AReminderWithoutAVehicleIsTitledByItsCustomerThenItsService)
{
    EXPECT_EQ(HomeRecordValues::reminderHistoryTitle(parse<Job>(R"({"shopcustomer":{"username":"Anil"},"service_name":"Oil change"})")), opt("Anil"));
    EXPECT_EQ(HomeRecordValues::reminderHistoryTitle(parse<Job>(R"({"service_name":"Oil change"})")), opt("Oil change"));
    // Both a vehicle and a customer are present here, and the vehicle's number wins, so the
    // customer is used only when there is no vehicle.
    EXPECT_EQ(HomeRecordValues::reminderHistoryTitle(parse<Job>(R"({"vehicle_id":4,"vehicle_info":{"vehicle_number":"MH12"},
        "shopcustomer":{"username":"Anil"}})")),
              opt("MH12"));
}

// The count after the first vehicle is the list's length less one: three vehicles give "+2 more"
// and a single one gets no suffix. Missing parts of the first vehicle leave no gap, so "MH12"
// stands alone, and a first vehicle with nothing to show gives no text.
TEST(HomeRecordValues, ALeadShowsItsFirstVehicleAndHowManyMoreFollow)
{
    const struct {
        const char* json;
        const char* name;
        const char* vehicles;
    } cases[] = {
        {R"({"name":"Suresh","vehicle_list":[{"company_brand":"Maruti","vehicle_name":"Swift","vehicle_number":"MH12AB1234"},
            {"vehicle_number":"MH14"},{"vehicle_number":"MH15"}]})",
         "Suresh", "Maruti Swift MH12AB1234 +2 more"},
        {R"({"vehicle_list":[{"vehicle_number":"MH12"}]})", "Unknown Customer", "MH12"},
        {R"({"vehicle_list":[{"vehicle_number":""}]})", "Unknown Customer", nullptr},
        {R"({"name":"Kavita","vehicle_list":[]})", "Kavita", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.json);
        const auto lead = parse<LeadListLeads>(k.json);
        EXPECT_EQ(HomeRecordValues::leadName(lead), k.name);
        EXPECT_EQ(HomeRecordValues::leadVehicleInfo(lead), opt(k.vehicles));
    }
}

// Title and phone fall back separately. A name made of spaces counts as missing, so the second row
// takes the business name and, having no employee phone, the user's "999". The third has neither
// name nor phone left, and gives "Unknown" and no number.
TEST(HomeRecordValues, ASalesmenRequestIsTitledByTheEmployeeThenTheBusinessAndCallsTheUserWithoutAPhone)
{
    const struct {
        const char* json;
        const char* title;
        const char* phone;
    } cases[] = {
        {R"({"salesmen_detail":{"employee_name":"Rahul","employee_phone":"981"},"business_detail":{"business_name":"Parts Co"},
            "user_detail":{"phoneno":"999"}})",
         "Rahul", "981"},
        {R"({"salesmen_detail":{"employee_name":"  "},"business_detail":{"business_name":"Parts Co"},"user_detail":{"phoneno":"999"}})", "Parts Co",
         "999"},
        {R"({"salesmen_detail":{},"business_detail":{"business_name":" "}})", "Unknown", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.json);
        const auto row = parse<SalesmenAccsessListSalesmen>(k.json);
        EXPECT_EQ(HomeRecordValues::salesmenTitle(row), k.title);
        EXPECT_EQ(HomeRecordValues::salesmenPhone(row), opt(k.phone));
    }
}

TEST(HomeRecordValues, AnOrderIsAProductWithoutANameAndTakesThePriceOfItsProductLast)
{
    EXPECT_EQ(HomeRecordValues::orderName(parse<OrderAcceptRejectListOrders>("{}")), "Product");
    // An order without its own name takes the first item's name and counts the rest: two items
    // give "Oil filter + 1 more".
    EXPECT_EQ(HomeRecordValues::orderName(parse<OrderAcceptRejectListOrders>(R"({"order_items":[{"name":"Oil filter"},{"name":"Gasket"}]})")),
              "Oil filter + 1 more");
    // The order's own price comes before its product's, and its text is kept as sent, with the
    // trailing zero. The product's price is used only in the next check, where the order has none.
    EXPECT_EQ(HomeRecordValues::orderAmount(parse<OrderAcceptRejectListOrders>(R"({"selling_price":"450.50","uproduct":{"selling_price":"500"}})")),
              "450.50");
    EXPECT_EQ(HomeRecordValues::orderAmount(parse<OrderAcceptRejectListOrders>(R"({"uproduct":{"selling_price":"500"}})")), "500");
    EXPECT_EQ(HomeRecordValues::orderAmount(parse<OrderAcceptRejectListOrders>("{}")), "");
}

// The narrow text leaves out decimals for a whole amount and shows two otherwise: 12500 stays
// "12500" and 99.5 becomes "99.50". Numbers sent as text give the same result, and no overview at
// all reads as "0 - 0".
TEST(JobCardTiles, TheDuePaymentTileJoinsTheCountAndTheWholeAmount)
{
    EXPECT_EQ(GarageHomeTabs::dueTileText(std::nullopt, false), "0 - 0");
    const auto overview = [](const char* json) { return std::optional(parse<GarageShopDashBoardOverViewEntity>(json)); };
    EXPECT_EQ(GarageHomeTabs::dueTileText(overview(R"({"total_due_payment_jobsheet_count":5,"total_due":12500})"), false), "5 - 12500");
    EXPECT_EQ(GarageHomeTabs::dueTileText(overview(R"({"total_due_payment_jobsheet_count":5,"total_due":12500.75})"), false), "5 - 12500.75");
    EXPECT_EQ(GarageHomeTabs::dueTileText(overview(R"({"total_due_payment_jobsheet_count":"5","total_due":"12500.75"})"), false), "5 - 12500.75");
    EXPECT_EQ(GarageHomeTabs::dueTileText(overview(R"({"total_due_payment_jobsheet_count":1,"total_due":99.5})"), false), "1 - 99.50");
    // The wide text goes through the currency formatter, so the checks pin only the count and the
    // digits and accept 12500 with or without its grouping comma.
    const QString wide = GarageHomeTabs::dueTileText(overview(R"({"total_due_payment_jobsheet_count":5,"total_due":12500})"), true);
    EXPECT_TRUE(wide.startsWith("5 - ")) << wide.toStdString();
    EXPECT_TRUE(wide.contains("12,500") || wide.contains("12500")) << wide.toStdString();
    // The wide text's currency formatter registered its controller.
    bx::Registry::instance().reset();
}

TEST(JobCardFilters, TheStatusOptionsFollowTheBusinessOfTheEmployee)
{
    // Each count is written as 1 plus the number of statuses, the 1 being the leading "All". The
    // same business can differ by login: a Garage employee gets 15 statuses as "shop_employee" but
    // 8 as "garage_employee", and Laundry gives 9 to the employee and 8 to the owner.
    const struct {
        bool employee;
        const char* core;
        const char* login;
        qsizetype count;
    } cases[] = {
        {false, "Laundry", "garage", 1 + 8}, {true, "Laundry", "garage_employee", 1 + 9}, {true, "Garage", "shop_employee", 1 + 15},
        {true, "Garage", "garage_employee", 1 + 8}, {false, "Garage", "shop", 1 + 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.core) + " " + k.login);
        const QStringList options = GarageHomeTabs::jobStatusOptions(k.employee, opt(k.core), opt(k.login));
        EXPECT_EQ(options.size(), k.count);
        // value(0) returns an empty text for an empty list where indexing would be out of range,
        // so a wrong list fails the check without ending the run.
        EXPECT_EQ(options.value(0), "All");
    }
}

} // namespace
