#pragma once
// The accounting settings, their page and the account party form against the fake server: the
// account views' window and toast log, with a page of the settings or the form pushed in it.

#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "tests/account_views/account_views_support.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QTest>

namespace account_setting_test {

using account_views_test::ShownMessage;
using bx::test::FakeReply;
using bx::test::ReplyGate;
using bx::test::saveScreenshot;
using bx::test::waitUntil;
using nlohmann::ordered_json;

inline std::string settingsReply(const char* setting) { return std::string(R"({"status":1,"message":"Data found","account_setting":)") + setting + "}"; }

class AccountSettingTest : public account_views_test::AccountViewsTest {
protected:
    AccountSettingController* settings() { return bx::screenController<AccountSettingController>(); }

    // The bodies that reached an endpoint, in order.
    std::vector<ordered_json> bodiesTo(const std::string& endpoint) const
    {
        std::vector<ordered_json> out;
        for (const auto& r : server.requestsTo("/api/" + endpoint))
            out.push_back(r.body.empty() ? ordered_json::object() : r.json());
        return out;
    }

    // Toasts shown in the window, as "kind text".
    QStringList shown() const
    {
        QStringList out;
        for (const ShownMessage& m : messages->shown)
            out << m.kind + QLatin1Char(' ') + m.text;
        return out;
    }
};

} // namespace account_setting_test
