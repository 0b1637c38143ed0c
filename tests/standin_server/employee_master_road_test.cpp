// The employee master on the stand-in server: the demo staff with one inactive and one with
// documents, one employee by id with its profile, a save that keeps the profile, the rights
// and the documents, "[]" taking every right away, and a catalogue the server does not offer
// refused before anything is saved.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class EmployeeMasterStandinTest : public StandinFixture {
protected:
    static std::string part(const std::string& name, const std::string& value)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    static std::string file(const std::string& name, const std::string& filename)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + filename +
               "\"\r\nContent-Type: image/png\r\n\r\nPNG\r\n";
    }
    Answer save(const std::vector<std::pair<std::string, std::string>>& fields, const std::vector<std::string>& files, const std::string& token)
    {
        std::string body;
        for (const auto& [name, value] : fields)
            body += part(name, value);
        for (const std::string& f : files)
            body += file("image[]", f);
        body += "--b0undary--\r\n";
        return postRaw("employee_add_update", body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    }
    static Json byPhone(const Json& rows, const std::string& phone)
    {
        for (const Json& row : rows)
            if (row.value("phoneno", "") == phone)
                return row;
        return Json();
    }
};

TEST_F(EmployeeMasterStandinTest, TheStaffTheProfileAndTheRightsOfAnEmployee)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer list = post("garage_shop_employee_list", {{"page", 1}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    const Json rows = list.body["data"];
    EXPECT_GE(rows.size(), 4u);
    EXPECT_EQ(byPhone(rows, "9876543213").value("status", ""), "Inactive");
    const Json documents = byPhone(rows, "9876543214")["profile_data"]["user_images"];
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].value("status", ""), "aadhar");
    EXPECT_EQ(post("employee_job_title_list", Json::object(), token).body["employee_job_title"].size(), 4u);
    EXPECT_EQ(post("employee_permission_list", Json::object(), token).body["permission_list"].size(), 3u);

    // A new employee with a profile, rights and a photo.
    const Answer added = save({{"username", "Asha Rao"},
                               {"phoneno", "9876577002"},
                               {"countryCode", kIndia},
                               {"job_title_id", "2"},
                               {"address", "3 Camp Road"},
                               {"pin_code", "411001"},
                               {"permission_id", R"([{"1":["1","3"]},{"2":["4"]}])"},
                               {"status", "profile"}},
                              {"asha.png"}, token);
    ASSERT_EQ(added.status(), 1) << added.body.dump();
    const std::int64_t id = added.body["employee"]["id"].get<std::int64_t>();
    const Json one = post("garage_shop_employee_list", {{"employee_id", std::to_string(id)}}, token).body["data"];
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["profile_data"].value("job_title_name", ""), "Service Advisor");
    EXPECT_EQ(one[0]["profile_data"].value("pin_code", ""), "411001");
    ASSERT_EQ(one[0]["profile_data"]["user_images"].size(), 1u);
    EXPECT_EQ(one[0]["profile_data"]["user_images"][0].value("status", ""), "profile");
    ASSERT_EQ(one[0]["permission"].size(), 2u);
    EXPECT_EQ(one[0]["permission"][0]["permission_type"][2].value("check_sub_permission", false), true);

    // "[]" takes every right away; a save without the key keeps them as they are.
    ASSERT_EQ(save({{"employee_id", std::to_string(id)}, {"username", "Asha Rao"}, {"phoneno", "9876577002"}, {"permission_id", "[]"}}, {}, token).status(), 1);
    EXPECT_TRUE(post("garage_shop_employee_list", {{"employee_id", std::to_string(id)}}, token).body["data"][0]["permission"].empty());

    // A group the catalogue does not hold is refused before anything changes.
    const Answer refused = save({{"employee_id", std::to_string(id)}, {"username", "Someone Else"}, {"phoneno", "9876577002"},
                                 {"permission_id", R"([{"99":["1"]}])"}},
                                {}, token);
    EXPECT_NE(refused.status(), 1);
    EXPECT_EQ(post("garage_shop_employee_list", {{"employee_id", std::to_string(id)}}, token).body["data"][0].value("username", ""), "Asha Rao");
}

} // namespace
} // namespace bx::test
