#pragma once
// The voucher numbering rules, their controller and page against the fake server: the account
// views' window with its toast log, the rules as the server sends them, the bodies it got.

#include "app/widget/screen/settings/voucher_number_setting/controller/voucher_number_setting_controller.h"
#include "tests/account_views/account_views_support.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QTest>

namespace voucher_setting_test {

using account_views_test::ShownMessage;
using bx::test::FakeReply;
using bx::test::ReplyGate;
using bx::test::saveScreenshot;
using bx::test::waitUntil;
using nlohmann::ordered_json;

// One rule as voucher_number_setting_list sends it; every part on unless changed after.
inline ordered_json rule(qint64 id, const char* type, const char* prefix = "INV", qint64 start = 1, qint64 last = 0)
{
    return ordered_json{{"id", id},
                        {"profile_id", 7},
                        {"voucher_type", type},
                        {"prefix", prefix},
                        {"start_number", start},
                        {"last_number", last},
                        {"show_prefix", "on"},
                        {"show_year", "on"},
                        {"show_voucher_number", "on"},
                        {"show_voucher_number_lable", "Voucher Number"},
                        {"show_voucher_number_editable", true},
                        {"show_document_number_date", "off"}};
}

inline std::string rulesReply(std::initializer_list<ordered_json> rules)
{
    ordered_json body{{"status", 1}, {"message", "Data found"}, {"voucher_number_settings", ordered_json::array()}};
    for (const ordered_json& r : rules)
        body["voucher_number_settings"].push_back(r);
    return body.dump();
}

class VoucherSettingTest : public account_views_test::AccountViewsTest {
protected:
    void SetUp() override
    {
        AccountViewsTest::SetUp();
        server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":1,"message":"Saved"})"));
    }

    VoucherNumberSettingController* controller() { return bx::screenController<VoucherNumberSettingController>(); }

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
        if (messages)
            for (const ShownMessage& m : messages->shown)
                out << m.kind + QLatin1Char(' ') + m.text;
        return out;
    }
};

} // namespace voucher_setting_test
