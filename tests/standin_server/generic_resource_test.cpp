// The generic list, save and delete endpoints over the demo business's customers and
// vehicles: paging, search, update, delete, and the wall between businesses.

#include "standin_fixture.h"

#include "tools/standin-server/generic_resource.h"

#include <set>

namespace bx::test {
namespace {

class GenericResourceTest : public StandinFixture {
protected:
    // Collects the row ids of one page in list order. An id that isn't a number makes get<int>()
    // throw, which fails the test.
    std::vector<int> ids(const Answer& list)
    {
        std::vector<int> out;
        for (const Json& row : list.body["data"])
            out.push_back(row["id"].get<int>());
        return out;
    }
    // Passes the query on unchanged, so a test can send ids and pages as numbers or as text; both
    // forms are used below.
    Answer customers(const std::string& token, const Json& query) { return post("customer_list", query, token); }
};

TEST_F(GenericResourceTest, PagesThroughCustomersTenAtATime)
{
    const std::string token = signIn(kOwnerPhone);
    // Names are padded to two digits, so the first is "Walk-in 01" and the search for "walk-in 1"
    // further down can't match it. The phone endings run from 11 to 33, which keeps the 23 numbers
    // distinct and ten digits long.
    for (int i = 1; i <= 23; ++i) {
        const std::string name = "Walk-in " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        const Answer saved = post("customer_add_update",
                                  {{"name", name}, {"mobile_number", "70000000" + std::to_string(10 + i)},
                                   {"countryCode", kIndia}},
                                  token);
        ASSERT_EQ(saved.status(), 1) << saved.body.dump();
        ASSERT_TRUE(saved.body["customer"]["user_id"].is_number());
    }

    // Gathers the ids across the pages. insert().second is false for an id already held, which is
    // how a customer listed on two pages is caught.
    std::set<int> seen;
    const std::size_t expected[] = {10, 10, 5}; // 23 new and the 2 seeded
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const Answer list = customers(token, {{"customer_id", ""}, {"search", ""}, {"page", page}});
        ASSERT_EQ(list.status(), 1);
        // 25 customers at ten a page need three pages, and the total is the same whichever page is
        // asked for.
        EXPECT_EQ(list.body["total_page"], 3);
        EXPECT_EQ(list.body["data"].size(), expected[page - 1]);
        for (int id : ids(list))
            EXPECT_TRUE(seen.insert(id).second) << "customer " << id << " on two pages";
    }
    EXPECT_EQ(seen.size(), 25u);
    // A page past the end gives no rows but still reports the real number of pages. The page is
    // sent as text here and as a number in the loop.
    const Answer beyond = customers(token, {{"page", "4"}});
    EXPECT_TRUE(beyond.body["data"].empty());
    EXPECT_EQ(beyond.body["total_page"], 3);

    // The search is in lower case while the stored names begin with a capital, so case must not
    // matter. The page total follows the matches and not the whole register: ten matches fill
    // exactly one page.
    const Answer search = customers(token, {{"search", "walk-in 1"}, {"page", 1}});
    EXPECT_EQ(search.body["data"].size(), 10u); // Walk-in 10 to 19
    EXPECT_EQ(search.body["total_page"], 1);
}

TEST_F(GenericResourceTest, SearchTextIsMatchedLiterally)
{
    const std::string token = signIn(kOwnerPhone);
    ASSERT_EQ(post("customer_add_update", {{"name", "Sean O'Brien"}}, token).status(), 1);
    ASSERT_EQ(post("customer_add_update", {{"name", "100% Motors"}}, token).status(), 1);
    // With the two seeded customers there are four to search. As a wildcard, "%" would match all
    // of them, but as plain text it is found only in "100% Motors"; "_" is in none. The quotes
    // must neither break the query nor widen it, and "Sharma" shows that an ordinary search still
    // finds its row.
    struct Case {
        const char* search;
        std::size_t rows;
    };
    for (const Case& c : {Case{"o'brien", 1}, Case{"%", 1}, Case{"_", 0}, Case{"' OR '1'='1", 0},
                          Case{"Sharma", 1}}) {
        SCOPED_TRACE(c.search);
        const Answer list = customers(token, {{"search", c.search}});
        ASSERT_EQ(list.status(), 1);
        EXPECT_EQ(list.body["data"].size(), c.rows);
    }
}

TEST_F(GenericResourceTest, UpdatesAndDeletesOneCustomer)
{
    const std::string token = signIn(kOwnerPhone);
    // A phone number alone doesn't make a customer: without a customer_id the name is required.
    EXPECT_EQ(post("customer_add_update", {{"mobile_number", "7000000001"}}, token).message(),
              "The name field is required.");
    const Answer created = post("customer_add_update", {{"name", "Ramesh"}, {"city", "Nashik"}}, token);
    // The reply names the new id user_id, while the later calls send the same value as
    // customer_id.
    const int id = created.body["customer"]["user_id"];

    // The same endpoint creates without a customer_id and updates with one. The city is left out
    // on purpose, so that the check below can show it survives the update.
    const Answer updated = post("customer_add_update", {{"customer_id", std::to_string(id)}, {"name", "Ramesh Jadhav"}}, token);
    EXPECT_EQ(updated.status(), 1);
    // As a list filter, customer_id narrows the answer to the one row. The name saved as "name" is
    // read back as "username".
    const Answer one = customers(token, {{"customer_id", id}, {"page", 1}});
    ASSERT_EQ(one.body["data"].size(), 1u);
    EXPECT_EQ(one.body["data"][0]["username"], "Ramesh Jadhav");
    EXPECT_EQ(one.body["data"][0]["city"], "Nashik") << "keys not sent stay as they were";

    EXPECT_EQ(post("customer_delete", {{"customer_id", std::to_string(id)}}, token).status(), 1);
    EXPECT_TRUE(customers(token, {{"customer_id", id}}).body["data"].empty());
    // The second delete sends the id as a number where the first sent text. The customer is gone,
    // so it is refused and not reported as done again.
    EXPECT_EQ(post("customer_delete", {{"customer_id", id}}, token).message(), "Customer not found.");
}

TEST_F(GenericResourceTest, ABusinessSeesAndChangesOnlyItsOwnRows)
{
    // Three sessions are needed: the owner and an employee share one garage, and the stranger has
    // signed up a garage of their own with nothing in it.
    const std::string owner = signIn(kOwnerPhone);
    const std::string employee = signIn(kEmployeePhone);
    const std::string stranger = signUpGarage("9000000020", "other.garage@example.com");

    EXPECT_EQ(customers(employee, Json::object()).body["data"].size(), 2u) << "the employee works in the same garage";
    EXPECT_TRUE(customers(stranger, Json::object()).body["data"].empty());
    // Customer 1 exists but belongs to the demo garage. The stranger gets the same message as for
    // a deleted customer, so the answer doesn't tell that the row exists.
    EXPECT_EQ(post("customer_add_update", {{"customer_id", 1}, {"name", "Taken over"}}, stranger).message(),
              "Customer not found.");
    EXPECT_EQ(post("customer_delete", {{"customer_id", 1}}, stranger).message(), "Customer not found.");
    // A vehicle can't be attached to another garage's customer either. The owner registers the
    // same number further down and succeeds, so this refused call must not have taken it.
    EXPECT_EQ(post("vehicle_registration", {{"vehicle_number", "MH01ZZ0001"}, {"customer_id", 1}}, stranger).status(), 0);
    // Read back as the owner, to show that the refused update and delete really left the row
    // alone.
    EXPECT_EQ(customers(owner, {{"customer_id", 1}}).body["data"][0]["username"], "Anil Sharma");

    // Vehicles follow the same rules, with the customer as a filter.
    const Answer anilsVehicles = post("garage_shop_vehicle_list", {{"customer_id", "1"}, {"page", 1}}, owner);
    ASSERT_EQ(anilsVehicles.body["data"].size(), 1u);
    EXPECT_EQ(anilsVehicles.body["data"][0]["vehicle_number"], "MH12AB1234");
    const Answer added = post("vehicle_registration",
                              {{"vehicle_number", "MH01ZZ0001"}, {"customer_id", 1}, {"vehicle_name", "City"}}, owner);
    ASSERT_EQ(added.status(), 1) << added.body.dump();
    // The customer_id sent with the vehicle comes back as the user_id of the vehicle.
    EXPECT_EQ(added.body["vehicle"]["user_id"], 1);
    // The seeded vehicle and the one just added.
    EXPECT_EQ(post("garage_shop_vehicle_list", {{"customer_id", 1}}, owner).body["data"].size(), 2u);
}

TEST_F(GenericResourceTest, AVehicleAddedWithItsOwnersPhoneAndNameBelongsToThatOwner)
{
    const std::string owner = signIn(kOwnerPhone);
    // Finds a vehicle by searching for its whole number and gives the first row, or null when
    // nothing matches. That lets the end of the test ask whether a vehicle exists without indexing
    // into an empty list.
    const auto ownerOf = [&](const std::string& number) {
        const Answer found = post("garage_shop_vehicle_list", {{"search", number}, {"page", 1}}, owner);
        return found.body["data"].empty() ? Json() : found.body["data"][0];
    };
    // A new owner: a customer of the business is made from the owner's fields.
    const Answer added = post("vehicle_registration",
                              {{"countryCode", "+91"}, {"mobile_number", "9000011111"}, {"business_countrycode", "+91"},
                               {"business_phoneno", "9000011111"}, {"name", "Kiran Rao"}, {"email", "kiran@example.com"},
                               {"vehicle_number", "MH12KR0001"}, {"vehicle_name", "Baleno"}},
                              owner);
    ASSERT_EQ(added.status(), 1) << added.body.dump();
    const Json kiran = ownerOf("MH12KR0001");
    EXPECT_EQ(kiran["username"], "Kiran Rao");
    EXPECT_EQ(kiran["phoneno"], "9000011111");
    EXPECT_EQ(kiran["countryCode"], "+91");
    EXPECT_EQ(kiran["email"], "kiran@example.com");
    // One match for the phone shows that the owner was saved once, as a customer who can be found
    // in the register.
    EXPECT_EQ(customers(owner, {{"search", "9000011111"}}).body["data"].size(), 1u);

    // A known phone: that customer owns the next vehicle, no second customer is made.
    ASSERT_EQ(post("vehicle_registration", {{"business_phoneno", "9000011111"}, {"name", "K Rao"}, {"vehicle_number", "MH12KR0002"}}, owner).status(), 1);
    // The phone decides who the owner is, not the name. "K Rao" was sent with a known number, so
    // the vehicle goes to Kiran's user_id, and the stored name "Kiran Rao" is not overwritten.
    EXPECT_EQ(ownerOf("MH12KR0002")["user_id"], kiran["user_id"]);
    EXPECT_EQ(customers(owner, {{"search", "9000011111"}}).body["data"].size(), 1u);
    EXPECT_EQ(ownerOf("MH12KR0002")["username"], "Kiran Rao");

    // A new phone without a name is refused, and leaves neither a customer nor a vehicle.
    const Answer nameless = post("vehicle_registration", {{"business_phoneno", "9000022222"}, {"vehicle_number", "MH12KR0003"}}, owner);
    EXPECT_EQ(nameless.status(), 0);
    EXPECT_EQ(nameless.message(), "Please enter owner name.");
    // A vehicle refused for its own fields leaves no owner behind either.
    EXPECT_EQ(post("vehicle_registration", {{"business_phoneno", "9000033333"}, {"name", "Nobody"}}, owner).status(), 0);
    // All three phones used in this test begin with 90000. A single match means that only Kiran
    // was kept, and that neither refused call left a customer behind. The owner and the vehicle
    // must therefore be saved together or not at all.
    EXPECT_TRUE(customers(owner, {{"search", "90000"}}).body["data"].size() == 1u);
    EXPECT_TRUE(ownerOf("MH12KR0003").is_null());
}

// Needs no server and so doesn't use the fixture: it hands resource descriptions straight to
// addResource. Table and column names have to be plain identifiers, and that is checked when a
// resource is added, before a request can use it.
TEST(GenericResourceTable, RefusesNamesThatAreNotIdentifiers)
{
    // Each case spoils one part of the same base description, so a failure points at the one kind
    // of name that was let through.
    struct Case {
        const char* what;
        std::function<void(standin::Resource&)> spoil;
    };
    const Case cases[] = {
        {"table", [](standin::Resource& r) { r.table = "customers; DROP TABLE users"; }},
        {"listed column", [](standin::Resource& r) { r.listColumns.push_back("name AS x"); }},
        {"search column", [](standin::Resource& r) { r.searchColumns.push_back("1=1 OR name"); }},
        {"field column", [](standin::Resource& r) { r.fields.push_back({"k", "bad-name", {}, false, ""}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case; otherwise the bad name from one case would still be there in
        // the next and could cause the throw in its place.
        standin::Resource r;
        r.table = "customers";
        r.noun = "Customer";
        r.idKey = "customer_id";
        r.listColumns = {"id", "username"};
        r.listEndpoint = "x_list";
        c.spoil(r);
        standin::EndpointTable endpoints;
        EXPECT_THROW(standin::addResource(endpoints, r), std::logic_error);
        // The throw has to come before an endpoint is stored. A resource that is refused halfway
        // must not leave its list endpoint in the table.
        EXPECT_TRUE(endpoints.empty());
    }
}

} // namespace
} // namespace bx::test
