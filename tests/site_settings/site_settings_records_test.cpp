// The site_settings reply: the four settings read, everything else ignored, all or nothing.

#include "app/models/entity/site_settings_entity.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "tests/notifications/feature_test_support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using feature_test::quoted;

namespace {

// Decodes site_settings replies into SiteSettingsEntity and compares both the fields read and the
// JSON text written back by toString. Short replies go through this helper, which passes them
// through quoted, as the expected texts are too. The first test takes a whole reply from a fixture
// file instead and calls decodeReply directly. The second runs a table of small replies and
// records either the text written or the word refused when a DecodeError is thrown.
SiteSettingsEntity decode(const std::string& text) { return bx::json::decodeReply<SiteSettingsEntity>(quoted(text)); }

} // namespace

TEST(SiteSettingsRecord, AFullReplyKeepsOnlyItsOwnKeysInOrder)
{
    const auto reply = bx::json::decodeReply<SiteSettingsEntity>(feature_test::fixture("site_settings.json"));
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.message, QStringLiteral("Site settings"));
    // Stops the test here if the settings are absent, since the lines below read through the
    // field.
    ASSERT_TRUE(reply.siteSettings);
    EXPECT_EQ(reply.siteSettings->maxEmployeeJobSheetCreate, 25);
    EXPECT_EQ(reply.siteSettings->appAndroidMaintenance, QStringLiteral("off"));
    EXPECT_EQ(reply.siteSettings->appIosMaintenance, QStringLiteral("0"));
    // The spaces and capitals survive: the text is stored as sent, neither trimmed nor lowered.
    EXPECT_EQ(reply.siteSettings->webMaintenance, QStringLiteral(" ON "));

    // Compared as text, so the order of the keys counts as well as their values, and a foreign key
    // written back would fail.
    EXPECT_EQ(reply.toString().toStdString(),
              quoted("{'status':1,'site_settings':{'max_employee_job_sheet_create':25,'app_android_maintenance':'off',"
                     "'app_ios_maintenance':'0','web_maintenance':' ON '},'message':'Site settings'}"));
    EXPECT_EQ(reply.siteSettings->toString().toStdString(),
              quoted("{'max_employee_job_sheet_create':25,'app_android_maintenance':'off','app_ios_maintenance':'0','web_maintenance':' ON '}"));
}

TEST(SiteSettingsRecord, ReadsEachKeyByTheStandardReaders)
{
    const struct {
        const char* reply;
        const char* written; // toString, or "refused"
    } cases[] = {
        // The switches take any scalar as text.
        {"{'status':1,'site_settings':{'web_maintenance':1}}",
         "{'status':1,'site_settings':{'max_employee_job_sheet_create':null,'app_android_maintenance':null,'app_ios_maintenance':null,'web_maintenance':'1'},'message':null}"},
        {"{'site_settings':{'app_ios_maintenance':true,'app_android_maintenance':2.5}}",
         "{'status':null,'site_settings':{'max_employee_job_sheet_create':null,'app_android_maintenance':'2.5','app_ios_maintenance':'true','web_maintenance':null},'message':null}"},
        // A whole-valued cap and status are integers.
        {"{'status':1.0,'site_settings':{'max_employee_job_sheet_create':10.0}}",
         "{'status':1,'site_settings':{'max_employee_job_sheet_create':10,'app_android_maintenance':null,'app_ios_maintenance':null,'web_maintenance':null},'message':null}"},
        // No settings, or null: an empty field.
        {"{'status':1,'message':'ok'}", "{'status':1,'site_settings':null,'message':'ok'}"},
        {"{'status':0,'site_settings':null,'message':404}", "{'status':0,'site_settings':null,'message':'404'}"},
        // Digit texts where numbers belong, and settings that are no object, fail the reply.
        {"{'status':'1','site_settings':{}}", "refused"},
        {"{'status':1,'site_settings':{'max_employee_job_sheet_create':'5'}}", "refused"},
        {"{'status':1,'site_settings':[]}", "refused"},
        {"[]", "refused"},
    };
    // A reply that decodes where a refusal is expected fails as well, since its JSON text cannot
    // equal the word refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        std::string written;
        try {
            // Only DecodeError counts as a refusal; an exception of another kind leaves the loop
            // and fails the test.
            written = decode(c.reply).toString().toStdString();
        } catch (const bx::json::DecodeError&) {
            written = "refused";
        }
        EXPECT_EQ(written, quoted(c.written));
    }
}
