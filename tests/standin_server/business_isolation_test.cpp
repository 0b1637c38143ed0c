// What one business saves and reads stays its own, a deleted card is gone everywhere, no
// number can poison a stored card, and one mobile number is one account however it is written.

#include "standin_fixture.h"

#include "tools/standin-server/database.h"

#include <limits>

namespace bx::test {
namespace {

// Sets two businesses side by side: the demo garage, whose ids 1, 2 and 7 the tests borrow, and a
// second one that must not reach them. Requests go through the server, while the database file is
// opened directly to plant rows the server would refuse and to count what was really stored.
class BusinessIsolationTest : public StandinFixture {
protected:
    // A second garage, signed up beside the demo garage (business 1, vehicle 1 of customer 1,
    // employee 2).
    std::string otherGarage() { return signUpGarage("9000000071", "second@garage.example"); }

    // The demo garage's saved cards (and the tables behind them), made on first use.
    void openDemoCard(const std::string& token) { ASSERT_EQ(post("garage_shop_jobcard_list", {{"jobsheet_id", "7"}}, token).status(), 1); }

    // Reads the business id straight from the users table. Both results are dereferenced
    // unchecked, so the phone must be written as stored and belong to a user who already has a
    // business.
    std::int64_t businessOfPhone(const std::string& phone)
    {
        standin::Database db(dbPath());
        return *standin::rowInt(*db.queryOne("SELECT business_id FROM users WHERE phoneno = ?", {phone}), "business_id");
    }
};

TEST_F(BusinessIsolationTest, ASaveNamingAnotherBusinesssVehicleCustomerOrEmployeeIsRefused)
{
    // Has to come before countRows, since the job card tables are only made on first use.
    openDemoCard(signIn(kOwnerPhone));
    const std::string other = otherGarage();
    const std::int64_t before = countRows("jobcards");
    // The work list travels as JSON text inside one field, hence the dump() where it is used.
    // Employee 2 belongs to the demo garage.
    const Json foreignWork = Json::array({Json{{"employee_id", "2"}, {"service_id", "1"}, {"commission", "10"}}});
    // Each body names a single foreign id, so the expected message does not depend on the order in
    // which the server checks its fields. An employee can be named in two ways, directly or inside
    // the work list, and both must be caught.
    const struct {
        Json body;
        const char* message;
    } cases[] = {
        {{{"vehicle_id", "1"}}, "Vehicle not found."},
        {{{"customer_id", "1"}}, "Customer not found."},
        {{{"employee_id", "2"}}, "Employee not found."},
        {{{"employee_service_commisson", foreignWork.dump()}}, "Employee not found."},
    };
    for (const auto& c : cases) {
        const Answer answer = post("garage_shop_jobcard_create", c.body, other);
        EXPECT_EQ(answer.status(), 0) << c.body.dump();
        EXPECT_EQ(answer.message(), c.message) << c.body.dump();
    }
    EXPECT_EQ(countRows("jobcards"), before) << "nothing stored";

    // A line's employees changed on its own card are checked the same way.
    const Answer own = post("garage_shop_jobcard_create", {{"jobsheet_service", R"([{"service_id":"1","price":100}])"}}, other);
    // This card names nothing foreign and is stored, so the refusal below can only concern the
    // employee and not the card or its service line.
    ASSERT_EQ(own.status(), 1) << own.body.dump();
    const std::string id = std::to_string(own.body["garage_jobsheet"]["id"].get<std::int64_t>());
    EXPECT_EQ(post("garage_shop_jobsheet_service_part_assign_employee_change",
                   {{"jobsheet_id", id}, {"service_id", "1"}, {"employee_service_commisson", foreignWork.dump()}}, other)
                  .message(),
              "Employee not found.");
}

TEST_F(BusinessIsolationTest, ACardHoldingAnotherBusinesssIdsReadsBackNoneOfItsData)
{
    const std::string other = otherGarage();
    const std::int64_t business = businessOfPhone("9000000071");
    // Were the new garage business 1, the planted ids would be its own and the rest of the test
    // would prove nothing.
    ASSERT_NE(business, 1);
    // A card stored before the checks, naming the demo garage's vehicle, customer and employee.
    {
        // The braces end this connection's life before the server is asked to read the card back.
        standin::Database db(dbPath());
        // An ordinary card is saved through the server first, so that the tables exist when the
        // rows below are inserted by hand.
        ASSERT_EQ(post("garage_shop_jobcard_create", {{"meter_reading", "1"}}, other).status(), 1);
        // The row belongs to the second garage but points at customer 1 and vehicle 1 in its
        // columns and at employee 2 inside the JSON fields, so each way of looking up a name is
        // tried.
        db.execute("INSERT INTO jobcards (id, business_id, customer_id, vehicle_id, status, fields) VALUES (5000, ?, 1, 1, 'Created', ?)",
                   {business, Json{{"employee_id", "2"}, {"jobsheet_service", R"([{"service_id":1,"price":10}])"}}.dump()});
        // Line id 1 equals the service_id of the card's only line, so this work row shows up under
        // that line when the card is read.
        db.execute("INSERT INTO jobcard_line_work (jobsheet_id, kind, line_id, employee_id) VALUES (5000, 'service', 1, 2)");
    }
    const Answer loaded = post("garage_shop_jobcard_list", {{"jobsheet_id", "5000"}}, other);
    ASSERT_EQ(loaded.status(), 1) << loaded.body.dump();
    const Json& card = loaded.body["data"][0];
    // Foreign data disappears in two ways: the vehicle and customer blocks are left out
    // altogether, while the employee entries stay in their lists with a null name. A reader of the
    // card must cope with both.
    EXPECT_FALSE(card.contains("vehicle_info")) << card.dump();
    EXPECT_FALSE(card.contains("shopcustomer")) << card.dump();
    EXPECT_TRUE(card["assigneemployee"][0]["employee_name"].is_null()) << card.dump();
    EXPECT_TRUE(card["jobsheet_service"][0]["employee_commission"][0]["employee_name"].is_null()) << card.dump();
}

TEST_F(BusinessIsolationTest, APaymentOnAForeignOrUnknownCardIsRefused)
{
    // Opening the card as its owner first proves that card 7 exists, so the refusal below is about
    // whose it is.
    openDemoCard(signIn(kOwnerPhone));
    const std::string other = otherGarage();
    const std::int64_t before = countRows("jobcard_payments");
    // One id exists in another business and the other exists nowhere; both must give status 0 and
    // no payment id.
    for (const char* card : {"7", "999999"}) { // 7 is the demo garage's card
        const Answer paid = post("garage_shop_jobcard_payment_add", {{"jobsheet_id", card}, {"payment_amount", "500"}, {"payment_by", "Cash"}}, other);
        EXPECT_EQ(paid.status(), 0) << card << ": " << paid.body.dump();
        EXPECT_FALSE(paid.body.contains("payment_id"));
    }
    // The demo garage itself is refused on an unknown card, so the card has to exist whoever pays.
    // With the loop that makes three attempts, and the payment count must not move.
    EXPECT_EQ(post("garage_shop_jobcard_payment_add", {{"jobsheet_id", "999999"}, {"payment_amount", "500"}}, signIn(kOwnerPhone)).status(), 0);
    EXPECT_EQ(countRows("jobcard_payments"), before);
}

TEST_F(BusinessIsolationTest, ADeletedCardIsNotFoundOnAnyEndpoint)
{
    const std::string token = signIn(kOwnerPhone);
    ASSERT_EQ(post("garage_shop_jobcard_list", {{"page", 1}}, token).status(), 1); // the home list exists
    // The card gets a service line with an employee, and a payment further down, so that rows
    // exist in both side tables. Without them the zero counts at the end would hold even if the
    // delete removed nothing.
    const Answer created = post("garage_shop_jobcard_create",
                                {{"customer_id", "1"}, {"vehicle_id", "1"}, {"jobsheet_service", R"([{"service_id":"1","price":100}])"},
                                 {"employee_service_commisson", R"([{"employee_id":"2","service_id":"1"}])"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const std::string id = std::to_string(created.body["garage_jobsheet"]["id"].get<std::int64_t>());
    ASSERT_EQ(post("garage_shop_jobcard_payment_add", {{"jobsheet_id", id}, {"payment_amount", "50"}}, token).status(), 1);
    ASSERT_EQ(post("garage_shop_jobcard_delete", {{"jobsheet_id", id}}, token).status(), 1);

    // The six calls cover reading, changing, paying, moving the status, ticking off work and
    // deleting a second time. The work check names the employee and service the card really had,
    // leaving the deleted card as the reason to refuse.
    const std::pair<const char*, Json> calls[] = {
        {"garage_shop_jobcard_list", {{"jobsheet_id", id}}},
        {"garage_shop_jobcard_update", {{"jobsheet_id", id}, {"customer_id", "1"}}},
        {"garage_shop_jobcard_payment_add", {{"jobsheet_id", id}, {"payment_amount", "50"}}},
        {"garage_shop_jobcard_status_update", {{"jobsheet_id", id}, {"status", "Ready"}}},
        {"garage_shop_jobsheet_check_work", {{"jobsheet_id", id}, {"employee_id", "2"}, {"service_id", "1"}, {"is_check", "1"}}},
        {"garage_shop_jobcard_delete", {{"jobsheet_id", id}}},
    };
    for (const auto& [endpoint, body] : calls) {
        const Answer answer = post(endpoint, body, token);
        EXPECT_EQ(answer.status(), 0) << endpoint;
        // rfind with position 0 can match only at the very start, so it returns 0 when the message
        // begins with these words and npos otherwise. Words after them are allowed.
        EXPECT_EQ(answer.message().rfind("Job card not found", 0), 0u) << endpoint << ": " << answer.message();
    }
    // Counted after the six calls, so a payment slipped onto the deleted card would show as well
    // as rows the delete left behind.
    standin::Database db(dbPath());
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM jobcard_payments WHERE jobsheet_id = ?", {std::stoll(id)}), 0);
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM jobcard_line_work WHERE jobsheet_id = ?", {std::stoll(id)}), 0);
}

TEST_F(BusinessIsolationTest, NumbersBeyondRangeAreRefusedInEveryNumericKeyAndTheServerStaysUp)
{
    const std::string token = signIn(kOwnerPhone);
    openDemoCard(token);
    const std::int64_t before = countRows("jobcards");
    // The largest 64-bit integer is about 9.22e18, so 9.3e18 lies just beyond it and is tried both
    // as a number and as text. The infinities and nan are texts because JSON has no such numbers,
    // yet C's usual text-to-number functions accept them.
    const Json bad[] = {"1e30", "inf", "nan", "-inf", 9.3e18, "9300000000000000000"};
    // Seventeen keys times six values make 102 requests. A numeric key added to the job card
    // belongs in this list too.
    const char* keys[] = {"fuel_level", "fuel_km", "reminder_month_id", "reminder_km", "is_reminder", "jobcard_type_id",
                          "is_check_round_off", "service_id", "product_id", "total_taxable_amount", "total_sgst_amount",
                          "total_cgst_amount", "total_igst_amount", "total_amount", "round_off_amount", "transportation_amount",
                          "final_total_amount"};
    for (const char* key : keys) {
        for (const Json& value : bad) {
            // Only one field is wrong in each request; a body with the same customer and good
            // numbers is accepted at the end of the test.
            const Answer answer = post("garage_shop_jobcard_create", {{"customer_id", "1"}, {key, value}}, token);
            EXPECT_EQ(answer.status(), 0) << key << "=" << value.dump();
            EXPECT_NE(answer.message().find(key), std::string::npos) << "the message names the key: " << answer.message();
        }
    }
    // In a line, too.
    for (const Json& value : bad) {
        // The price sits inside JSON text within the request, so it is parsed in a second step and
        // needs a check of its own.
        const Json line = Json::array({Json{{"service_id", "1"}, {"price", value}, {"quantity", "1"}}});
        EXPECT_EQ(post("garage_shop_jobcard_create", {{"jobsheet_service", line.dump()}}, token).status(), 0) << value.dump();
    }
    // Not a number where one is read, nor a list where a text is.
    EXPECT_EQ(post("garage_shop_jobcard_create", {{"fuel_level", "lots"}}, token).status(), 0);
    // The opposite mistake: a list is sent where the card expects a plain text.
    EXPECT_EQ(post("garage_shop_jobcard_create", {{"meter_reading", Json::array({1})}}, token).status(), 0);
    // By now 102 single keys, 6 line prices and 2 wrong types have been refused, and none of the
    // 110 may have left a row.
    EXPECT_EQ(countRows("jobcards"), before) << "nothing stored";

    // A value stored before the checks reads as nothing instead of breaking the read.
    standin::Database(dbPath()).execute("UPDATE jobcards SET fields = ? WHERE id = 7",
                                        {Json{{"fuel_level", "1e30"}, {"total_amount", "9.3e18"}, {"reminder_km", "nan"},
                                              {"jobsheet_service", R"([{"service_id":"inf","price":"1e300"}])"}}
                                             .dump()});
    // Card 7 was overwritten directly in the database, past the checks on saving. The read must
    // still succeed as a whole, with null in place of each number it cannot use.
    const Answer poisoned = post("garage_shop_jobcard_list", {{"jobsheet_id", "7"}}, token);
    ASSERT_EQ(poisoned.status(), 1) << poisoned.body.dump();
    EXPECT_TRUE(poisoned.body["data"][0]["fuel_level"].is_null());
    EXPECT_TRUE(poisoned.body["data"][0]["total_amount"].is_null());
    // 1e300 fits a double, so the null shows a limit tighter than the type's own range.
    EXPECT_TRUE(poisoned.body["data"][0]["jobsheet_service"][0]["price"].is_null());

    // Goes round pages 1, 2 and 3 with the poisoned card still stored. Only the HTTP status
    // matters, as the question is whether the server keeps answering; the first failure ends the
    // loop.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(post("garage_shop_jobcard_list", {{"page", 1 + i % 3}}, token).http, 200) << "request " << i;
    // The counterpart to the refusals: the same keys with ordinary values are accepted, so the
    // range check does not turn away real amounts.
    const Answer valid = post("garage_shop_jobcard_create", {{"customer_id", "1"}, {"fuel_level", "3"}, {"final_total_amount", "999999.99"}}, token);
    EXPECT_EQ(valid.status(), 1) << valid.body.dump();
}

TEST_F(BusinessIsolationTest, OneMobileNumberIsOneAccountHoweverItIsWritten)
{
    const Answer first = post("step1", {{"phoneno", "9876500005"}, {"countryCode", "+91"}});
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    const std::int64_t account = first.body["user_id"].get<std::int64_t>();
    // The spellings vary the number and the code separately: the country code repeated with or
    // without a plus, a leading zero, spaces between digits, a code without its plus or with an
    // extra zero, and no code at all when the number carries it. All must come down to the same
    // ten digits.
    const std::pair<const char*, const char*> spellings[] = {
        {"+91 9876500005", "+91"}, {"91 9876500005", "+91"}, {"09876500005", "+91"}, {"9876500005", "91"},
        {"9876500005", "+091"},    {"+91 98765 00005", ""},  {"+919876500005", "+91"},
    };
    for (const auto& [phone, code] : spellings) {
        // Moves the fixture's clock on by 600,000 ms, which is ten minutes, without really
        // waiting. Otherwise the repeated requests for one number would run into the limit and not
        // test the spelling.
        m_clock.advance(10 * 60 * 1000); // past the limit of codes a minute
        const Answer again = post("step1", {{"phoneno", phone}, {"countryCode", code}});
        ASSERT_EQ(again.status(), 1) << phone << " / " << code << ": " << again.body.dump();
        EXPECT_EQ(again.body["user_id"], account) << phone << " / " << code;
    }
    standin::Database db(dbPath());
    // The leading % also matches rows stored with a prefix, so a second account under another
    // spelling would be counted and not overlooked.
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM users WHERE phoneno LIKE '%9876500005'"), 1);
    // The code printed for the number as the account holds it.
    EXPECT_FALSE(otpFor("+91 9876500005").empty());
    // The number's own prefix contradicts the separate code, and the request is refused instead of
    // one of the two being preferred.
    EXPECT_EQ(post("step1", {{"phoneno", "+44 9876500005"}, {"countryCode", "+91"}}).status(), 0) << "two country codes";
}

TEST_F(BusinessIsolationTest, ASearchHoldingANulCharacterIsRefused)
{
    const std::string token = signIn(kOwnerPhone);
    // The explicit length of 7 keeps the NUL and the four letters after it; built from the literal
    // alone, the string would end at the NUL and hold just "An".
    const Answer answer = post("customer_list", {{"search", std::string("An\0zzzz", 7)}}, token);
    EXPECT_EQ(answer.status(), 0) << answer.body.dump();
    // The same search without the NUL and what follows it succeeds, so the refusal above is not
    // about the short text itself.
    EXPECT_EQ(post("customer_list", {{"search", "An"}}, token).status(), 1);
}

} // namespace
} // namespace bx::test
