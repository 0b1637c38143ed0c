// The customer master on the stand-in: the demo garage's customers page, the list filters, an
// employee's customer rights enforced by the server, the customer import and sample file.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Exercises customer_list, customer_add_update, customer_delete and customer_import with owner and
// employee tokens, and checks the replies. List tests read pages and filters, the rights test
// tries the same endpoints under two accounts, and the import test sends multipart bodies that
// filePart builds and upload posts. The boundary text is shared between those two helpers, so it
// has to change in both together. Within the rights test the order matters, because its last step
// really deletes customer 2.
class CustomerScreenRoadTest : public StandinFixture {
protected:
    // Builds a complete body with one part: two dashes and the boundary open it, and the same text
    // with two more dashes closes it. The content type is fixed, so calls differ in file name and
    // content alone.
    static std::string filePart(const std::string& filename, const std::string& content)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"excel_file\"; filename=\"" + filename +
               "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--b0undary--\r\n";
    }
    Answer upload(const std::string& body, const std::string& token)
    {
        return postRaw("customer_import", body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    }
};

TEST_F(CustomerScreenRoadTest, TheDemoGaragesCustomerListHasThreePagesAndItsFiltersNarrowIt)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer first = post("customer_list", {{"page", 1}, {"type", "customer"}}, token);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    EXPECT_EQ(first.body["data"].size(), 10u);
    EXPECT_EQ(first.body["total_page"], 3);
    // Two full pages of 10 and a last one of 5 give 25 customers, which is why total_page is 3.
    EXPECT_EQ(post("customer_list", {{"page", 3}, {"type", "customer"}}, token).body["data"].size(), 5u) << "25 in all";
    // Repeats the first request: if listing seeded the 25 customers again there would be 50, and
    // total_page would read 5.
    EXPECT_EQ(post("customer_list", {{"page", 1}, {"type", "customer"}}, token).body["total_page"], 3) << "seeded once";

    // The lower-case fragment "nash" has to match "Nashik", so the city filter is expected to
    // ignore case and accept part of a name.
    const Json nashik = post("customer_list", {{"page", 1}, {"type", "customer"}, {"city", "nash"}}, token).body["data"];
    // Without this check an empty result would pass, since the loop below would have nothing to
    // compare.
    ASSERT_FALSE(nashik.empty());
    for (const Json& row : nashik)
        EXPECT_EQ(row["city"], "Nashik");
    EXPECT_TRUE(post("customer_list", {{"page", 1}, {"type", "customer"}, {"start_date", "2999-01-01"}}, token).body["data"].empty());
}

TEST_F(CustomerScreenRoadTest, EachCustomerRowCarriesItsOwnVehicles)
{
    const std::string token = signIn(kOwnerPhone);
    Json rows = post("customer_list", {{"page", 1}, {"type", "customer"}}, token).body["data"];
    // The first page need not include Anil, so a search for him is appended to the rows. If he
    // turns up twice nothing breaks, because the flags below only ever go from false to true.
    const Json searched = post("customer_list", {{"page", 1}, {"type", "customer"}, {"search", "Anil"}}, token).body["data"];
    for (const Json& row : searched)
        rows.push_back(row);
    bool sawAnil = false, sawNone = false;
    for (const Json& row : rows) {
        // The key must exist and be an array even for a customer without vehicles; a null or
        // missing list stops the test.
        ASSERT_TRUE(row.contains("vehicle_list") && row["vehicle_list"].is_array()) << row.dump();
        if (row.value("username", std::string()) == "Anil Sharma") {
            sawAnil = true;
            ASSERT_EQ(row["vehicle_list"].size(), 1u) << row.dump();
            const Json& v = row["vehicle_list"][0];
            EXPECT_EQ(v["vehicle_number"], "MH12AB1234");
            EXPECT_EQ(v["vehicle_variant"], "VXi");
            EXPECT_EQ(v["company_brand"], "Maruti Suzuki");
        }
        sawNone = sawNone || row["vehicle_list"].empty();
    }
    EXPECT_TRUE(sawAnil);
    EXPECT_TRUE(sawNone) << "a customer without a vehicle has an empty list";
    // The one-customer load carries them too.
    const Json one = post("customer_list", {{"customer_id", "1"}, {"search", ""}, {"page", 1}}, token).body["data"];
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["vehicle_list"].size(), 1u);
}

TEST_F(CustomerScreenRoadTest, TheServerRefusesAnEmployeesEditAndDeleteWithoutTheRights)
{
    const std::string owner = signIn(kOwnerPhone);
    const std::string employee = signIn(kEmployeePhone);
    // Sending customer_id makes this an edit; the later call without one is an add, which the same
    // employee is allowed.
    const Answer edit = post("customer_add_update", {{"customer_id", "1"}, {"name", "Renamed"}, {"mobile_number", "9812345670"}}, employee);
    EXPECT_EQ(edit.status(), 0);
    EXPECT_EQ(edit.message(), "You do not have permission to edit customers.");
    const Answer remove = post("customer_delete", {{"customer_id", "2"}}, employee);
    EXPECT_EQ(remove.status(), 0);
    EXPECT_EQ(remove.message(), "You do not have permission to delete customers.");
    // Looked up with the owner's token, so the answer does not depend on what the employee may
    // see. It has to run before the owner's own delete of the same customer below.
    EXPECT_EQ(post("customer_list", {{"customer_id", "2"}}, owner).body["data"].size(), 1u) << "nothing was deleted";

    // The employee may add; the owner may do everything.
    const Answer added = post("customer_add_update", {{"name", "New One"}, {"mobile_number", "9011000999"}, {"countryCode", "+91"}}, employee);
    EXPECT_EQ(added.status(), 1) << added.body.dump();
    EXPECT_EQ(post("customer_delete", {{"customer_id", "2"}}, owner).status(), 1);
}

TEST_F(CustomerScreenRoadTest, TheImportTakesASpreadsheetAndAnythingElseIsStatusZeroAlone)
{
    const std::string token = signIn(kOwnerPhone);
    // Two bytes of content are enough to be accepted, so this test says nothing about how rows
    // inside a workbook are read.
    const Answer taken = upload(filePart("customers.xlsx", "PK"), token);
    EXPECT_EQ(taken.status(), 1);
    EXPECT_FALSE(taken.message().empty());
    const Answer refused = upload(filePart("customers.csv", "a,b"), token);
    // Compares the whole body, so even an added message key would fail.
    EXPECT_EQ(refused.body, Json({{"status", 0}}));

    const Answer sample = post("customer_sample_file_export", {{"format", "pdf"}}, token);
    ASSERT_EQ(sample.status(), 1);
    const std::string url = sample.body["file_url"].get<std::string>();
    // Cuts the scheme and host off the URL, because the request line needs just the path. If
    // "/samples/" were absent, find would give npos and substr would throw, failing the test.
    const std::string reply = rawExchange("GET " + url.substr(url.find("/samples/")) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(reply.find("%PDF-1.4"), std::string::npos);
    EXPECT_EQ(post("profile_setting_list", Json::object(), token).body["data"]["profile_setting"]["is_customer_import"], 1);
}

} // namespace
} // namespace bx::test
