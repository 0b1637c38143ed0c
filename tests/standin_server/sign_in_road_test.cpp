// The sign-in road as the program walks it: mobile code, e-mail code, category, role, profile,
// sign-out; and the refusals on the way.

#include "standin_fixture.h"

#include <algorithm>
#include <regex>

namespace bx::test {
namespace {

// Follows an account through registration by feeding each reply's ids, codes and token into the
// next request. The order is binding: the mobile code yields the token, the e-mail must be
// verified before a category is saved, and the category decides the login type. Progress is read
// back through user_registration_step, which goes from 2 after the e-mail to 3 for a garage, while
// a customer and the seeded accounts stand at 4. The refusal tests send tables of bad bodies and
// then check that neither the step nor the count of issued codes has moved.
class SignInRoadTest : public StandinFixture {};

// Returns a copy of the first row with exactly this name; a row without a name is passed over
// rather than raising an error. A miss is recorded as a failure with the rows printed, but
// ADD_FAILURE does not stop the test, so an empty object is returned to the caller.
Json findByName(const Json& rows, const std::string& name)
{
    for (const Json& row : rows)
        if (row.value("name", "") == name)
            return row;
    ADD_FAILURE() << "no row named " << name << " in " << rows.dump();
    return Json::object();
}

TEST_F(SignInRoadTest, NewNumberWalksEveryStepToTheGarageHome)
{
    const std::string phone = "9000000001";
    const Answer sent = post("step1", {{"phoneno", phone}, {"countryCode", kIndia}});
    ASSERT_EQ(sent.status(), 1) << sent.body.dump();
    // The number has no account yet, so step1 itself must hand out the id that later steps send
    // back.
    const int userId = sent.body["user_id"].get<int>();
    EXPECT_GT(userId, 2); // after the seeded accounts
    // Mobile codes are looked up by target(phone), e-mail codes further down by the bare address.
    const std::string code = otpFor(target(phone));
    EXPECT_TRUE(std::regex_match(code, std::regex("[0-9]{4}"))) << code;

    // The code as typed, with the id as text the way the client keeps it.
    const Answer verified = post("verifyphone", {{"phoneno", phone},
                                                 {"countryCode", kIndia},
                                                 {"otp", code},
                                                 {"user_id", std::to_string(userId)},
                                                 {"fcm_token", "push-token"}});
    ASSERT_EQ(verified.status(), 1) << verified.body.dump();
    EXPECT_EQ(verified.body["register_step"], 1);
    // No category has been chosen yet, so there is no role to report; null stands for that.
    EXPECT_TRUE(verified.body["login_type"].is_null());
    EXPECT_EQ(verified.body["email_verifyed"], 0);
    const Json& userData = verified.body["user_data"];
    // The size checks in this test pin the number of fields in each reply. They differ by endpoint
    // (40 here, 30 for step2, 46 for verifyemail), so adding or dropping a field in a reply means
    // changing its count here.
    EXPECT_EQ(userData.size(), 40u);
    EXPECT_EQ(userData["id"], userId);
    EXPECT_EQ(userData["verify_sms"], 1);
    EXPECT_TRUE(userData["sms_code"].is_null()) << "the code must not come back";
    const std::string token = userData["userToken"].get<std::string>();
    // regex_match must cover the whole text, so the token is exactly 64 lower-case hex digits.
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}"))) << token;

    const Answer emailSent =
        post("step2", {{"user_id", std::to_string(userId)}, {"username", "Asha Rao"}, {"email", "asha@example.com"}}, token);
    ASSERT_EQ(emailSent.status(), 1) << emailSent.body.dump();
    EXPECT_EQ(emailSent.body["user"].size(), 30u);
    EXPECT_EQ(emailSent.body["user"]["email"], "asha@example.com");

    // The user id goes as a number here but went as text to step2; both forms must be accepted.
    const Answer emailVerified = post("verifyemail",
                                      {{"user_id", userId},
                                       {"username", "Asha Rao"},
                                       {"email", "asha@example.com"},
                                       {"otp", otpFor("asha@example.com")}},
                                      token);
    ASSERT_EQ(emailVerified.status(), 1) << emailVerified.body.dump();
    EXPECT_EQ(emailVerified.body["register_step"], 2);
    const Json& verifiedUser = emailVerified.body["user"];
    EXPECT_EQ(verifiedUser.size(), 46u);
    EXPECT_EQ(verifiedUser["phoneno"], phone);
    EXPECT_EQ(verifiedUser["verify_email"], 1);
    // This endpoint gives the step as text, while register_step in the other replies is a number.
    EXPECT_EQ(post("user_registration_step", nullptr, token).body["registration_step"], "2");

    // The masters the category screen loads, with the ids it sends back.
    const Answer categories = post("categorylist", Json::object());
    ASSERT_EQ(categories.status(), 1);
    // Ids are taken from the lists by name instead of being written in, so the walk uses what the
    // server really offers.
    const Json garage = findByName(categories.body["data"], "Garage Owner");
    EXPECT_EQ(garage.size(), 15u);
    // Each list is asked for with the id picked from the one before: category, then subcategory,
    // then services.
    const Answer subCategories = post("sub_categorylist", {{"category_id", garage["id"]}});
    const Json carGarage = findByName(subCategories.body["data"], "Car Garage");
    EXPECT_EQ(carGarage["category_id"], garage["id"]);
    const Answer services = post("register_servicelist", {{"sub_category_id", carGarage["id"]}});
    ASSERT_EQ(services.status(), 1);
    const Json oilChange = findByName(services.body["data"], "Oil Change");
    const Json carWash = findByName(services.body["data"], "Car Wash");

    // dump() turns a numeric id into bare digits, so ids 1 and 9 would become "1,9", the
    // comma-separated form step3 takes.
    const std::string serviceIds = oilChange["id"].dump() + "," + carWash["id"].dump();
    const Answer saved = post("step3",
                              {{"category_id", garage["id"].dump()},
                               {"sub_category_id", carGarage["id"].dump()},
                               {"currency", "₹"},
                               {"service_id", serviceIds}},
                              token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    EXPECT_EQ(saved.body["register_step"], 3);
    EXPECT_EQ(saved.body["login_type"], "garage");
    EXPECT_EQ(saved.body["user"].size(), 40u);
    // The id was a number in categorylist; dump() gives the text form needed for this comparison.
    EXPECT_EQ(saved.body["user"]["category_id"], garage["id"].dump()) << "the category save reply carries ids as text";

    const Answer loginType = post("user_login_type", Json::object(), token);
    EXPECT_EQ(loginType.body["login_type"], "garage");
    // The flag is the text "true", not a JSON boolean, so the quotes matter.
    EXPECT_EQ(loginType.body["switch_to_customer_btn_display"], "true");
    EXPECT_EQ(loginType.body["status"], 1);
    EXPECT_EQ(post("user_registration_step", nullptr, token).body["registration_step"], "3");

    const Answer profile = post("getprofile", Json::object(), token);
    ASSERT_EQ(profile.status(), 1);
    const Json& business = profile.body["profile"]["bussiness_profile_data"];
    EXPECT_EQ(business["category_name"], "Garage Owner");
    EXPECT_EQ(business["sub_category_name"], "Car Garage");
    // Collects the service ids in reply order. get<std::string>() throws on a number, so this also
    // holds the ids to being text.
    std::vector<std::string> offered;
    for (const Json& s : business["business_services"])
        offered.push_back(s["service_id"].get<std::string>());
    // Vectors compare element by element, so the services must come back in the order they were
    // sent, with none added or lost.
    EXPECT_EQ(offered, (std::vector<std::string>{oilChange["id"].dump(), carWash["id"].dump()}));
    EXPECT_EQ(profile.body["profile"]["bussiness_profile_id"], business["id"]);

    const Answer loggedOut = post("logout", nullptr, token);
    EXPECT_EQ(loggedOut.status(), 1);
    EXPECT_EQ(loggedOut.body["user"].size(), 32u);
    // The token that worked for getprofile above must be refused once logout has ended its
    // session.
    EXPECT_EQ(post("getprofile", Json::object(), token).message(), "Not Authorized");
}

TEST_F(SignInRoadTest, SeededAccountsSignInStraightToTheirRoles)
{
    // Each row gives a phone and the role and business its sign-in must lead to.
    struct Case {
        const char* phone;
        const char* loginType;
        const char* business;
    };
    // The employee must see the same business name as the owner, so an employee's profile resolves
    // to the garage they work for.
    for (const Case& c : {Case{kOwnerPhone, "garage", "Kumar Auto Garage"},
                          Case{kEmployeePhone, "garage_employee", "Kumar Auto Garage"}}) {
        SCOPED_TRACE(c.phone);
        const Answer verified = verifyMobile(c.phone);
        ASSERT_EQ(verified.status(), 1) << verified.body.dump();
        // Step 4 comes straight from the mobile code, with no e-mail or category step in between.
        EXPECT_EQ(verified.body["register_step"], 4);
        EXPECT_EQ(verified.body["login_type"], c.loginType);
        EXPECT_EQ(verified.body["email_verifyed"], 1);
        const std::string token = verified.body["user_data"]["userToken"];
        EXPECT_EQ(post("user_registration_step", nullptr, token).body["registration_step"], "4");
        EXPECT_EQ(post("getprofile", nullptr, token).body["profile"]["bussiness_profile_data"]["business_name"],
                  c.business);
    }
}

TEST_F(SignInRoadTest, EmailStepRefusesBadInputAndIssuesNoCode)
{
    // A number that has only passed the mobile step, so its e-mail is still open to be set.
    const std::string token = signIn("9000000002");
    // Taken after signIn, which needs a code of its own; otherwise that code would count against
    // the check at the end.
    const int codesBefore = otpCount();
    struct Case {
        const char* what;
        Json body;
        const char* message;
    };
    // Each body breaks one rule. " A " is three characters long but only one once the spaces are
    // gone. The taken address is sent with upper-case letters and must still be recognised. User
    // id 1 is refused because the token belongs to another account.
    const Case cases[] = {
        {"one-letter name", {{"username", " A "}, {"email", "a@example.com"}}, "at least 2 characters"},
        {"no dot after the at sign", {{"username", "Asha"}, {"email", "asha@example"}}, "valid email"},
        {"one-letter top level", {{"username", "Asha"}, {"email", "asha@example.c"}}, "valid email"},
        {"address of another account", {{"username", "Asha"}, {"email", "RAVI@kumarauto.example"}}, "already registered"},
        {"user id of another account", {{"user_id", 1}, {"username", "Asha"}, {"email", "a@example.com"}}, "does not match"},
        {"no address", {{"username", "Asha"}}, "email field is required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = post("step2", c.body, token);
        // Refusals travel as HTTP 200 with status 0 in the body, so the HTTP code alone does not
        // tell success from failure.
        EXPECT_EQ(answer.http, 200);
        EXPECT_EQ(answer.status(), 0);
        // Only a telling fragment is compared, which leaves the rest of the wording free to
        // change.
        EXPECT_NE(answer.message().find(c.message), std::string::npos) << answer.message();
    }
    // One comparison after the loop covers all the cases: a code issued for any of them would
    // raise the count.
    EXPECT_EQ(otpCount(), codesBefore);
}

TEST_F(SignInRoadTest, CategoryStepRefusesChoicesThatDoNotBelongTogether)
{
    const std::string token = signIn("9000000003");
    // Category 1 is refused for its timing, not its value: the e-mail has not been verified yet.
    EXPECT_EQ(post("step3", {{"category_id", 1}}, token).message(), "Please verify your email address first.");
    ASSERT_EQ(post("step2", {{"username", "Asha"}, {"email", "asha3@example.com"}}, token).status(), 1);
    // From here on the account stands at step 2, so the refusals below can come only from the
    // choices themselves.
    ASSERT_EQ(post("verifyemail",
                   {{"username", "Asha"}, {"email", "asha3@example.com"}, {"otp", otpFor("asha3@example.com")}}, token)
                  .status(),
              1);

    struct Case {
        const char* what;
        Json body;
        const char* message;
    };
    // Each case goes one level deeper: the category, then a subcategory under the wrong category,
    // then a service under the wrong subcategory. In the last, the pair 1 and 1 is valid and the
    // list "1,9" is refused as a whole.
    const Case cases[] = {
        {"unknown category", {{"category_id", 999}}, "valid category"},
        {"laundry under the garage category", {{"category_id", 1}, {"sub_category_id", 4}}, "valid subcategory"},
        {"laundry service for a car garage", {{"category_id", 1}, {"sub_category_id", 1}, {"service_id", "1,9"}},
         "valid services"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = post("step3", c.body, token);
        EXPECT_EQ(answer.status(), 0);
        EXPECT_NE(answer.message().find(c.message), std::string::npos) << answer.message();
    }
    // Nothing was saved by the refusals.
    EXPECT_EQ(post("user_registration_step", nullptr, token).body["registration_step"], "2");
    // Category 5 needs no subcategory or services and moves the account from step 2 to 4, where a
    // garage reaches 3 with the same call. It also shows that the refusals left the account able
    // to go on.
    const Answer customer = post("step3", {{"category_id", 5}}, token);
    EXPECT_EQ(customer.body["login_type"], "customer");
    EXPECT_EQ(customer.body["register_step"], 4);
    // An account that is already a customer gets "false", again as text; the garage account in the
    // first test got "true".
    EXPECT_EQ(post("user_login_type", nullptr, token).body["switch_to_customer_btn_display"], "false");
}

} // namespace
} // namespace bx::test
