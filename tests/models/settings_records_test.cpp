// The profile, notification and WhatsApp settings replies, which accept their settings in
// several shapes.

#include "app/models/entity/notification_setting_entity.h"
#include "app/models/entity/profile_setting_list_entity.h"
#include "app/models/entity/whatsapp_setting_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Reads the nested fixture field by field, then compares the complete written text, which also
// fixes key order and the defaults for fields the reply left out.
TEST(SettingsRecords, ProfileSettingsUnderDataReadLeniently)
{
    const auto reply = bx::json::decodeReply<ProfileSettingListEntity>(bx::test::fixture("profile_setting_list.json"));
    // The optional is dereferenced on the next line, so the test has to stop here when no settings
    // were found.
    ASSERT_TRUE(reply.profileSetting);
    const ProfileSettingListProfileSetting& s = *reply.profileSetting;
    EXPECT_EQ(s.id, 3);
    EXPECT_EQ(s.reminderMonthId, 2);
    EXPECT_EQ(s.reminderKm, 1000);
    // A number field takes no leading digits from a longer text, so "7 days" gives null and not 7.
    EXPECT_FALSE(s.daysReminder); // "7 days"
    EXPECT_EQ(s.isCustomerImport, true);
    EXPECT_EQ(s.isVehicleImport, true);
    // Import flags are never left empty: a value that doesn't count as true, such as 2 or "2",
    // becomes false, just like an absent one.
    EXPECT_EQ(s.isComplaintImport, false); // 2
    EXPECT_EQ(s.isServiceImport, false);   // "2"
    EXPECT_EQ(s.isProductImport, false);   // absent
    EXPECT_EQ(s.customerImportOnAt, QStringLiteral("2024-03-01 10:00:00"));
    // The creation, update and import times fall back to an empty text, so they are written as ''
    // below. deleted_at is different and stays null.
    EXPECT_EQ(s.vehicleImportOnAt, QString(""));
    EXPECT_EQ(s.createdAt, QString("")); // null

    // Written flat at the top whatever the reply's shape, with the defaults filled in.
    EXPECT_EQ(reply.toString().toStdString(),
              bx::test::quoted("{'status':1,'profile_setting':{'id':3,'profile_id':88,'reminder_month_id':2,"
                               "'reminder_km':1000,'days_reminder':null,'is_customer_import':true,"
                               "'is_vehicle_import':true,'is_complaint_import':false,'is_service_import':false,"
                               "'is_product_import':false,'customer_import_on_at':'2024-03-01 10:00:00',"
                               "'vehicle_import_on_at':'','complaint_import_on_at':'','service_import_on_at':'',"
                               "'product_import_on_at':'','created_at':'','updated_at':'','deleted_at':null},"
                               "'message':'Profile setting'}"));
}

// Covers the places where the settings may sit, and what happens when a candidate place holds the
// wrong kind of value.
TEST(SettingsRecords, ProfileSettingsAreFoundInEachShape)
{
    // Reports only whether settings were found, for rows where the place matters and the values
    // don't.
    const auto settings = [](const auto& r) { return r.profileSetting.has_value(); };
    const auto km = [](const auto& r) { return r.profileSetting.value().reminderKm; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Both '1000' and 1000.9 give 1000, while '10x' gives null. The flat row is still recognised
    // although its is_product_import is null, so the presence of a known key is enough. A text
    // under profile_setting doesn't end the search: data itself is tried and matches through
    // is_vehicle_import. An array under data is not searched, even though its element has a known
    // key. Leniency stops at the outer reply, where a status text is refused.
    const Row rows[] = {
        {"under profile_setting", decodedField<ProfileSettingListEntity>("{'profile_setting':{'reminder_km':'1000'}}", km), "1000"},
        {"data.profile_setting", decodedField<ProfileSettingListEntity>("{'data':{'profile_setting':{'reminder_km':1000.9}}}", km), "1000"},
        {"flat at the top", decodedField<ProfileSettingListEntity>("{'is_product_import':null,'reminder_km':'10x'}", km), "null"},
        {"data an array", decodedField<ProfileSettingListEntity>("{'status':1,'data':[{'is_vehicle_import':1}]}", settings), "false"},
        {"profile_setting a text", decodedField<ProfileSettingListEntity>("{'data':{'profile_setting':'x','is_vehicle_import':1}}", settings), "true"},
        {"nothing found", decodedField<ProfileSettingListEntity>("{'status':1,'data':{'other':1}}", settings), "false"},
        {"status text", decodedField<ProfileSettingListEntity>("{'status':'1'}", settings), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

// These fields are stricter than the profile flags: a value of the wrong kind becomes null rather
// than false, so "off" and "not understood" stay distinct.
TEST(SettingsRecords, NotificationSettingsTakeIntegersOrDigitTexts)
{
    const auto reply = bx::json::decodeReply<NotificationSettingEntity>(bx::test::fixture("notification_setting_list.json"));
    EXPECT_EQ(reply.status, 1); // "1"
    EXPECT_EQ(reply.message, QStringLiteral("Notification setting"));
    ASSERT_TRUE(reply.notification);
    // A reference into the reply, valid because reply lives to the end of the test and the
    // assertion above has ruled out an empty optional.
    const NotificationSettingData& n = *reply.notification;
    EXPECT_EQ(n.userId, 1042);
    EXPECT_EQ(n.jobCard, 1);
    EXPECT_EQ(n.customerReview, 0);         // "0"
    // An integral value isn't enough: 1.0 is a decimal in JSON and is dropped, as is true in the
    // next field. Only whole numbers and digit texts such as "0" are taken.
    EXPECT_FALSE(n.employeeNotification);   // 1.0
    EXPECT_FALSE(n.businessProfileLike);    // true
    EXPECT_FALSE(n.jobCardMute);            // absent
    EXPECT_EQ(n.createdAt, QStringLiteral("2024-01-01 00:00:00"));

    // Used by the date rows as well. Those replies have no status, so if the date were accepted
    // the result would be null; "refused" therefore points to the date field.
    const auto status = [](const auto& r) { return r.status; };
    const auto mute = [](const auto& r) { return r.notification.value().allMute; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Two kinds of bad input are kept apart. A number field that can't be read becomes null and
    // the reply survives, as with status 1.0 or a switch set to false. A text or date field of the
    // wrong type, or a list in place of the notification object, refuses the whole reply.
    const Row rows[] = {
        {"status 1.0", decodedField<NotificationSettingEntity>("{'status':1.0}", status), "null"},
        {"message a number", decodedField<NotificationSettingEntity>("{'status':1,'message':5}", status), "refused"},
        {"switch '0'", decodedField<NotificationSettingEntity>("{'notification':{'all_mute':'0'}}", mute), "0"},
        {"switch false", decodedField<NotificationSettingEntity>("{'notification':{'all_mute':false}}", mute), "null"},
        {"updated_at a number", decodedField<NotificationSettingEntity>("{'notification':{'updated_at':5}}", status), "refused"},
        {"deleted_at a flag", decodedField<NotificationSettingEntity>("{'notification':{'deleted_at':false}}", status), "refused"},
        {"created_at a number", decodedField<NotificationSettingEntity>("{'notification':{'created_at':5}}", status), "refused"},
        {"notification []", decodedField<NotificationSettingEntity>("{'notification':[]}", status), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

// The fixture mixes misspelt keys, older keys and unusable values, so each expectation below shows
// which rule supplied the value: a cleaned key, a fallback key or a default.
TEST(SettingsRecords, WhatsAppSettingsUnderSettingWithBlanksFallbacksAndDefaults)
{
    const auto reply = bx::json::decodeReply<WhatsAppSettingEntity>(bx::test::fixture("whatsapp_setting_list.json"));
    ASSERT_TRUE(reply.whatsappSetting);
    const WhatsAppSettingData& w = *reply.whatsappSetting;
    // Both ids are 7 because user_id takes its value from profile_id; the profile id is read as
    // usual and isn't used up by that.
    EXPECT_EQ(w.userId, 7);    // from profile_id
    EXPECT_EQ(w.profileId, 7);
    EXPECT_EQ(w.whatsappStatusType, QStringLiteral("specific")); // key with a trailing blank
    // The statuses arrive as a text that itself contains JSON, so they are parsed a second time to
    // obtain the two entries.
    ASSERT_EQ(w.whatsappSelectedStatuses.value().size(), 2);     // JSON text under the older key
    EXPECT_EQ(w.whatsappSelectedStatuses->at(0).json().dump(), R"({"Pending":true})");
    EXPECT_EQ(w.whatsappServiceReminder, 1); // from service_reminder
    EXPECT_EQ(w.whatsappServiceReminderDays.value().size(), 2);
    // Defaults differ by field: the repeat and first-reminder counts fall back to 1 when absent or
    // unreadable, whereas order_after_received below falls back to 0.
    EXPECT_EQ(w.dueSendFirstReminder, 1);    // "abc"
    EXPECT_EQ(w.dueRepeatReminderEvery, 1);  // absent
    EXPECT_EQ(w.serviceRepeatReminderEveryDay, 1); // absent
    EXPECT_EQ(w.order, 1);                          // "1" under "order "
    // Blanks around a key are forgiven, but blanks between words are not turned into underscores,
    // so this key matches nothing and the field keeps its default of 0.
    EXPECT_EQ(w.orderAfterReceived, 0);             // "order after received" is no match
    EXPECT_EQ(w.appointment, 0);
    EXPECT_FALSE(w.pucReminderDays);                // an object
    // The fraction is cut, not rounded, so 1.9 gives 1.
    EXPECT_EQ(w.insuranceReminder, 1);              // 1.9
    EXPECT_EQ(w.updatedAt, QString(""));

    // Both templates are indexed below, so a shorter list must end the test here.
    ASSERT_EQ(reply.sampleTemplates.value().size(), 2);
    const SampleTemplate& due = reply.sampleTemplates->at(0);
    EXPECT_EQ(due.id, 12);
    EXPECT_EQ(due.bodySamples, QStringList({"Ravi", "KA01AB1234"}));
    EXPECT_FALSE(due.headerParameter);
    EXPECT_EQ(reply.sampleTemplates->at(1).templateName, QStringLiteral("payment_received")); // " template_name "
    // Removing the inner blank yields a name no field has, so the body stays empty, while "
    // template_name " above loses only its outer blanks and matches.
    EXPECT_FALSE(reply.sampleTemplates->at(1).templateBody); // "template body" shortens to "templatebody"
    EXPECT_FALSE(reply.sampleTemplates->at(1).bodySamples);

    const Json written = reply.toJson();
    // The sample templates are read but not written, so they are missing from the top-level keys
    // although this reply has two of them.
    EXPECT_EQ(keysOf(written), QStringList({"status", "whatsapp_setting", "message"}));
    // Whatever spelling a key had on arrival, it leaves under its one regular name, in this fixed
    // order.
    EXPECT_EQ(keysOf(written.at("whatsapp_setting")),
              QStringList({"id", "user_id", "profile_id", "whatsapp_status_type", "whatsapp_selected_statuses",
                           "whatsapp_service_reminder", "whatsapp_service_reminder_days",
                           "service_repeat_reminder_every_day", "due_payment_reminder", "due_send_first_reminder",
                           "due_repeat_reminder_every", "appointment", "order", "order_after_received",
                           "order_after_dispatch", "order_after_delivery", "payment_received", "inquiry_received",
                           "inquiry_status_update", "puc_reminder", "puc_reminder_days",
                           "puc_repeat_reminder_every_day", "insurance_reminder", "insurance_reminder_days",
                           "insurance_repeat_reminder_every_day", "created_at", "updated_at"}));
    // The statuses go out as a real JSON list, not as the text they were sent as, so the written
    // form differs from the received one on purpose.
    EXPECT_EQ(written.at("whatsapp_setting").at("whatsapp_selected_statuses").dump(),
              R"([{"Pending":true},{"Delivered":false}])");
}

// Checks where the settings may sit, which place wins, and which faults are absorbed by the
// settings but refused elsewhere in the reply.
TEST(SettingsRecords, WhatsAppSettingsAreFoundInEachShapeAndNeverFailOnTheirOwnKeys)
{
    const auto found = [](const auto& r) { return r.whatsappSetting.has_value(); };
    // Builds a reader for one setting: pick works on the settings alone, and the returned function
    // first takes them out of the reply. value() throws when there are none, so rows built this
    // way also prove that the settings were found.
    const auto setting = [](auto pick) {
        return [pick](const WhatsAppSettingEntity& r) { return pick(r.whatsappSetting.value()); };
    };
    const auto order = setting([](const WhatsAppSettingData& w) { return w.order; });
    const auto reminder = setting([](const WhatsAppSettingData& w) { return w.whatsappServiceReminder; });
    const auto statuses = setting([](const WhatsAppSettingData& w) { return w.whatsappSelectedStatuses; });
    const auto firstDue = setting([](const WhatsAppSettingData& w) { return w.dueSendFirstReminder; });
    const auto templates = [](const auto& r) { return r.sampleTemplates.has_value(); };
    // Needs at least one decoded template. The row using it expects null, which shows that the
    // template was kept and only its id was dropped.
    const auto firstTemplateId = [](const auto& r) { return r.sampleTemplates.value().at(0).id; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // With both places filled, whatsapp_setting wins over setting, so the order is 1 and not 2.
    // Flat settings are recognised only by exact keys, so one with a trailing blank finds nothing.
    // The service reminder separates null, read as 0, from letters, read as null. Statuses that
    // can't be used become null. Templates are stricter once they form a list: an object in place
    // of the list is ignored, but a non-object entry, an id of 12.0 or a numeric body sample
    // refuses the reply, while an id of letters is only null.
    const Row rows[] = {
        {"top-level whatsapp_setting", decodedField<WhatsAppSettingEntity>("{'whatsapp_setting':{'order':1}}", order), "1"},
        {"whatsapp_setting before setting", decodedField<WhatsAppSettingEntity>("{'data':{'setting':{'order':2},'whatsapp_setting':{'order':1}}}", order), "1"},
        {"flat under data", decodedField<WhatsAppSettingEntity>("{'data':{'whatsapp_service_reminder':null,'order':3}}", order), "3"},
        {"flat, reminder null", decodedField<WhatsAppSettingEntity>("{'data':{'whatsapp_service_reminder':null}}", reminder), "0"},
        {"flat needs exact keys", decodedField<WhatsAppSettingEntity>("{'data':{'whatsapp_status_type ':'all'}}", found), "false"},
        {"reminder letters", decodedField<WhatsAppSettingEntity>("{'setting':{'whatsapp_service_reminder':'on'}}", reminder), "null"},
        {"first due absent", decodedField<WhatsAppSettingEntity>("{'setting':{}}", firstDue), "1"},
        {"statuses not JSON", decodedField<WhatsAppSettingEntity>("{'setting':{'whatsapp_selected_statuses':'[oops'}}", statuses), "null"},
        {"statuses an object", decodedField<WhatsAppSettingEntity>("{'setting':{'whatsapp_selected_statuses':{'a':1}}}", statuses), "null"},
        {"status a text", decodedField<WhatsAppSettingEntity>("{'status':'1'}", found), "refused"},
        {"templates an object", decodedField<WhatsAppSettingEntity>("{'sample_templates':{'id':1}}", templates), "false"},
        {"template not an object", decodedField<WhatsAppSettingEntity>("{'sample_templates':[1]}", templates), "refused"},
        {"template id letters", decodedField<WhatsAppSettingEntity>("{'sample_templates':[{'id':'x'}]}", firstTemplateId), "null"},
        {"template id 12.0", decodedField<WhatsAppSettingEntity>("{'sample_templates':[{'id':12.0}]}", templates), "refused"},
        {"body sample a number", decodedField<WhatsAppSettingEntity>("{'sample_templates':[{'body_samples':['a',1]}]}", templates), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // Confirms with a minimal reply that the key is left out altogether, not written as null like
    // other empty fields.
    EXPECT_FALSE(decodeQuoted<WhatsAppSettingEntity>("{'sample_templates':[{'id':1}]}").toJson().contains("sample_templates"));
}

} // namespace
