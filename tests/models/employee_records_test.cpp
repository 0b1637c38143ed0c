// The employee list reply and the employee record.

#include "app/models/entity/employee_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Decodes employee list replies, from a stored fixture and from short inline texts, and checks
// both what the records hold and what they write back. The key list below is the order in which a
// written employee gives its fields, and the first test holds both fixture employees to it. The
// table test takes one field from a tiny reply and compares its text form, where null stands for
// no value and refused for a reply that failed to decode. The last test looks at the path such a
// failure carries.
const QStringList kEmployeeKeys = {"id", "username", "countryCode", "phoneno", "email", "permission_id",
                                   "permission", "status", "time_ago", "profile_data"};

TEST(EmployeeRecords, EmployeeListReadsAndWritesBackInKeyOrder)
{
    const auto reply = bx::json::decodeReply<EmployeeListEntity>(bx::test::fixture("employee_list.json"));
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.totalPage, 3);
    // ASSERT ends the test here if the count is wrong, because at(0) and at(1) below need both
    // employees.
    ASSERT_EQ(reply.data.value().size(), 2);

    const EmployeeListData& suresh = reply.data->at(0);
    EXPECT_EQ(suresh.id, 41);
    EXPECT_EQ(suresh.username, QStringLiteral("Suresh Kumar"));
    EXPECT_EQ(suresh.permissionId, QStringLiteral("3")); // the number 3
    EXPECT_EQ(suresh.status, QStringLiteral("Active"));
    ASSERT_EQ(suresh.permission.value().size(), 2);
    const EmployeeListDataPermission& customer = suresh.permission->at(0);
    EXPECT_EQ(customer.id, 2);
    EXPECT_EQ(customer.checkMainPermission, false);
    ASSERT_EQ(customer.permissionType.value().size(), 2);
    EXPECT_EQ(customer.permissionType->at(0).name, QStringLiteral("ADD CUSTOMER"));
    EXPECT_EQ(customer.permissionType->at(0).checkSubPermission, true);
    EXPECT_EQ(customer.permissionType->at(1).checkSubPermission, false);
    // An empty permission_type list stays a list of length zero. It is not the same as the second
    // employee's permission, which holds no list at all.
    EXPECT_TRUE(suresh.permission->at(1).permissionType.value().isEmpty());

    // Must come before the dereference on the next line, which is undefined on an empty optional.
    ASSERT_TRUE(suresh.profileData);
    const EmployeeListDataProfileData& profile = *suresh.profileData;
    EXPECT_EQ(profile.jobTitleId, 4);
    EXPECT_EQ(profile.jobTitleName, QStringLiteral("Mechanic"));
    EXPECT_EQ(profile.latitude, QStringLiteral("12.9716")); // a number, read as text
    EXPECT_EQ(profile.location.text(), QStringLiteral("Indiranagar, Bengaluru"));
    // Twelve digits go past the 32 bit limit of 2147483647, so the value is compared as a 64 bit
    // integer, hence the LL.
    EXPECT_EQ(profile.aadharNumber.json(), 123412341234LL);
    EXPECT_TRUE(profile.lightBillNumber.isEmpty());
    // Fields read through json() keep the JSON type that came in, while latitude above was turned
    // into text.
    EXPECT_EQ(profile.salary.json(), 15000);    // stays a number
    EXPECT_EQ(profile.commission.json(), "2.5"); // stays a text
    EXPECT_EQ(profile.pinCode.json(), "560038"); // from pincode
    ASSERT_EQ(profile.userImages.value().size(), 2);
    EXPECT_EQ(profile.userImages->at(1).status, QStringLiteral("aadhar"));

    const EmployeeListData& meena = reply.data->at(1);
    EXPECT_EQ(meena.id, 42); // 42.0
    EXPECT_EQ(meena.phoneno, QStringLiteral("9000000042"));
    EXPECT_FALSE(meena.email);
    EXPECT_FALSE(meena.permission);
    EXPECT_FALSE(meena.profileData);

    // ordered_json keeps keys in the order they were added, which is what lets keysOf check the
    // order. The plain nlohmann::json type would sort them by name.
    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data", "total_page"}));
    EXPECT_EQ(keysOf(written["data"][0]), kEmployeeKeys);
    // This employee has no email, permission or profile, yet still writes all ten keys. A field
    // without a value is written as null and not left out.
    EXPECT_EQ(keysOf(written["data"][1]), kEmployeeKeys);
    EXPECT_TRUE(written["data"][1]["profile_data"].is_null());
    // The reply sent a number here. Once read as text it is written as text, so the output can
    // differ in type from what was received.
    EXPECT_EQ(written["data"][0]["permission_id"], "3");
    EXPECT_EQ(keysOf(written["data"][0]["permission"][0]),
              QStringList({"id", "name", "check_main_permission", "permission_type"}));
    EXPECT_EQ(keysOf(written["data"][0]["permission"][0]["permission_type"][0]),
              QStringList({"id", "name", "check_sub_permission"}));
    const Json& writtenProfile = written["data"][0]["profile_data"];
    EXPECT_EQ(keysOf(writtenProfile),
              QStringList({"id", "category_id", "category_name", "job_title_id", "job_title_name", "address",
                           "location", "city", "state", "country", "latitude", "longitude", "aadhar_number",
                           "pan_number", "light_bill_number", "driving_licence_number", "joining_date", "salary",
                           "commission", "work_experience", "commission_yes_no", "anniversary_date",
                           "birthday_date", "pin_code", "user_images"}));
    EXPECT_EQ(writtenProfile["pin_code"], "560038");
    EXPECT_EQ(writtenProfile["salary"], 15000);
    EXPECT_EQ(writtenProfile["commission"], "2.5");
    EXPECT_EQ(writtenProfile["latitude"], "12.9716");
    EXPECT_EQ(keysOf(writtenProfile["user_images"][0]), QStringList({"id", "image_url", "status"}));

    // What was written reads back to the same record.
    EXPECT_EQ(bx::json::decodeReply<EmployeeListEntity>(written.dump()).toJson(), written);
}

TEST(EmployeeRecords, AnAssignedEmployeeWritesAllTenKeys)
{
    // Members not named in the initialiser hold no value, so eight of the ten keys come out as
    // null. Comparing the whole string also fixes the key order and the compact form without
    // blanks.
    const EmployeeListData assigned{.id = 7, .username = QStringLiteral("Ravi")};
    EXPECT_EQ(assigned.toString(),
              QStringLiteral(R"({"id":7,"username":"Ravi","countryCode":null,"phoneno":null,"email":null,)"
                             R"("permission_id":null,"permission":null,"status":null,"time_ago":null,)"
                             R"("profile_data":null})"));
}

TEST(EmployeeRecords, PinCodeFallbackAndRefusals)
{
    // pin and salary call value() at each step, so they suit only rows whose first employee has a
    // profile. The refusal rows use data, since decoding is expected to fail before anything is
    // picked.
    const auto pin = [](const EmployeeListEntity& r) { return r.data.value().at(0).profileData.value().pinCode; };
    const auto data = [](const EmployeeListEntity& r) { return r.data; };
    const auto salary = [](const EmployeeListEntity& r) { return r.data.value().at(0).profileData.value().salary; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // pin_code wins whenever it holds a value, even if pincode comes first in the text: the row
    // with both gives 560003, not 1. A null pin_code counts as missing, so 560002 is taken from
    // pincode. The JSON type is kept on this path too, which is why 560001 is expected without
    // quotes.
    const Row rows[] = {
        {"pincode only", decodedField<EmployeeListEntity>("{'data':[{'profile_data':{'pincode':560001}}]}", pin), "560001"},
        {"pin_code null", decodedField<EmployeeListEntity>("{'data':[{'profile_data':{'pin_code':null,'pincode':'560002'}}]}", pin), R"("560002")"},
        {"both", decodedField<EmployeeListEntity>("{'data':[{'profile_data':{'pincode':'1','pin_code':'560003'}}]}", pin), R"("560003")"},
        {"neither", decodedField<EmployeeListEntity>("{'data':[{'profile_data':{}}]}", pin), "null"},
        {"salary text", decodedField<EmployeeListEntity>("{'data':[{'profile_data':{'salary':'15000'}}]}", salary), R"("15000")"},
        {"no data", decodedField<EmployeeListEntity>("{'status':1}", data), "null"},
        {"empty data", decodedField<EmployeeListEntity>("{'status':1,'data':[]}", data), "[]"},
        // A wrong-typed strict flag anywhere fails the whole reply.
        {"main permission 1", decodedField<EmployeeListEntity>("{'data':[{'permission':[{'check_main_permission':1}]}]}", data), "refused"},
        {"sub permission 'true'", decodedField<EmployeeListEntity>("{'data':[{'permission':[{'permission_type':[{'check_sub_permission':'true'}]}]}]}", data), "refused"},
        {"id as text", decodedField<EmployeeListEntity>("{'data':[{'id':'41'}]}", data), "refused"},
        {"profile an array", decodedField<EmployeeListEntity>("{'data':[{'profile_data':[]}]}", data), "refused"},
        {"element a number", decodedField<EmployeeListEntity>("{'data':[1]}", data), "refused"},
        {"job title as text", decodedField<EmployeeListEntity>("{'data':[{'profile_data':{'job_title_id':'4'}}]}", data), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // The second key is for reading only. A value taken from pincode goes out under pin_code
    // alone.
    const Json written = decodeQuoted<EmployeeListEntity>("{'data':[{'profile_data':{'pincode':'560001'}}]}").toJson();
    const Json& profile = written.at("data").at(0).at("profile_data");
    EXPECT_EQ(profile.at("pin_code"), "560001");
    EXPECT_FALSE(profile.contains("pincode"));
}

TEST(EmployeeRecords, RefusalNamesThePathToTheBadValue)
{
    try {
        // The first employee is an empty object and decodes, so the path must say data[1]. The
        // index inside permission counts from zero on its own.
        decodeQuoted<EmployeeListEntity>("{'data':[{},{'permission':[{'check_main_permission':1}]}]}");
        // Reached only when nothing was thrown. Without it, a reply that decoded would let the
        // test pass with no check made.
        FAIL() << "decoded";
    } catch (const bx::json::DecodeError& error) {
        EXPECT_EQ(error.path(), "data[1].permission[0].check_main_permission");
    }
}

} // namespace
