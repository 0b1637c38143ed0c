#pragma once
// The employee master against the fake server: a signed-in owner, a clean registry, the toasts
// recorded, the two start-up lists and the employee replies of the test's choosing, and picked
// files on disk.

#include "app/core/constants.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace employee_master {

using nlohmann::ordered_json;
using bx::test::FakeReply;

// Three groups: "Job Card" (Add, Edit), "Engine" (Service, Repair), "Reports" without types.
inline std::string permissionCatalogue(ordered_json status = 1)
{
    return ordered_json{{"status", status},
                        {"permission_list",
                         {{{"id", 3}, {"name", "Job Card"}, {"permission_type", {{{"id", 7}, {"name", "Add"}}, {{"id", 9}, {"name", "Edit"}}}}},
                          {{"id", 5}, {"name", "Engine"}, {"permission_type", {{{"id", 11}, {"name", "Service"}}, {{"id", 12}, {"name", "Repair"}}}}},
                          {{"id", 6}, {"name", "Reports"}}}}}
        .dump();
}

inline std::string jobTitles()
{
    return ordered_json{{"status", 1}, {"employee_job_title", {{{"id", 1}, {"name", "Mechanic"}}, {{"id", 2}, {"name", "Manager"}}}}}.dump();
}

// Employee 12 with a profile; `profile` entries replace the defaults.
inline std::string employeeReply(ordered_json profile = ordered_json::object(), ordered_json permission = ordered_json::array())
{
    ordered_json p = {{"job_title_id", 2},
                      {"job_title_name", "Manager"},
                      {"address", "12 MG Road"},
                      {"location", "MG Road, Pune"},
                      {"city", "Pune"},
                      {"state", "Maharashtra"},
                      {"country", "India"},
                      {"pincode", "411001"},
                      {"aadhar_number", "234567890123"},
                      {"pan_number", "abcde1234f"},
                      {"salary", "25000"},
                      {"commission_yes_no", "no"},
                      {"joining_date", "2024-01-15"},
                      {"user_images", ordered_json::array()}};
    for (auto it = profile.begin(); it != profile.end(); ++it)
        p[it.key()] = it.value();
    return ordered_json{{"status", 1},
                        {"data",
                         {{{"id", 12},
                           {"username", "Ravi Kumar"},
                           {"countryCode", "+91"},
                           {"phoneno", "9876500012"},
                           {"email", "ravi@example.com"},
                           {"status", "Active"},
                           {"permission", permission},
                           {"profile_data", p}}}}}
        .dump();
}

class EmployeeMasterTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-75");
        bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
        server.reply("POST", "employee_job_title_list", FakeReply::json(jobTitles()));
        server.reply("POST", "employee_permission_list", FakeReply::json(permissionCatalogue()));
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    // A registered controller (its start-up loads run) for `id`, once both lists answered.
    GenericEmployeeController* registered(std::optional<QString> id = std::nullopt, bool waitForLists = true)
    {
        auto* c = bx::put(new GenericEmployeeController(std::move(id)));
        if (waitForLists) {
            EXPECT_TRUE(bx::test::waitUntil([&] { return sent("employee_permission_list") >= 1 && sent("employee_job_title_list") >= 1; }));
            EXPECT_TRUE(waitForReplies());
            EXPECT_TRUE(bx::test::waitUntil([c] { return !c->permissionList.peek().isEmpty() || !c->isLoading.peek(); }));
        }
        return c;
    }

    // Fills what every rule asks for; the person is verified.
    void fillValid(GenericEmployeeController* c)
    {
        c->isMobileVerified.set(true);
        c->isEmailVerified.set(true);
        c->profileImageUrl.set(QStringLiteral("https://cdn.example/p.jpg"));
        c->locationController->setText(QStringLiteral("MG Road, Pune"));
        c->addressController->setText(QStringLiteral("12 MG Road"));
        c->selectedJobTitle.set(c->jobTitleList.peek().value(0));
        c->selectNonePermissions();
    }

    // A picked file on disk.
    QString file(const QString& name, const QByteArray& content = "data")
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    const bx::test::ReceivedRequest& request(const char* endpoint, size_t index = 0) const
    {
        static const bx::test::ReceivedRequest none;
        const auto all = server.requestsTo(std::string("/api/") + endpoint);
        if (index >= all.size())
            return none;
        m_kept = all[index];
        return m_kept;
    }
    // The text fields of a multipart request, by name.
    static std::map<std::string, std::string> fieldsOf(const bx::test::ReceivedRequest& r)
    {
        std::map<std::string, std::string> out;
        for (const auto& part : r.parts)
            if (part.filename.empty())
                out[part.name] = part.content;
        return out;
    }
    static std::vector<std::string> fileNamesOf(const bx::test::ReceivedRequest& r)
    {
        std::vector<std::string> out;
        for (const auto& part : r.parts)
            if (!part.filename.empty())
                out.push_back(part.name + ":" + part.filename);
        return out;
    }
    QStringList toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts.toasts)
            out << t.text;
        return out;
    }

    feature_test::ToastRecorder toasts;
    QTemporaryDir dir;

private:
    mutable bx::test::ReceivedRequest m_kept;
};

} // namespace employee_master
