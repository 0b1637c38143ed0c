// The rights, permission catalogue, job title and employee status replies: golden replies
// decoded and written back in their key order, and the values their strict fields refuse.

#include "app/models/entity/cehck_permission_entity.h"
#include "app/models/entity/employee_job_title_list_entity.h"
#include "app/models/entity/employee_permission_list_entity.h"
#include "app/models/entity/employee_status_update_entity.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "tests/notifications/feature_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using feature_test::fixture;
using feature_test::quoted;

namespace {

// Only a DecodeError counts as a refusal. Any other exception passes through and fails the calling
// test. The decoded value is thrown away, so this checks whether a reply is accepted, not what it
// holds.
template <class T>
bool refuses(const std::string& reply)
{
    try {
        bx::json::decodeReply<T>(quoted(reply));
        return false;
    } catch (const bx::json::DecodeError&) {
        return true;
    }
}

// Relies on ordered_json keeping insertion order, so the list shows the order in which toJson()
// wrote its keys. A plain nlohmann::json would sort them by name and the order checks below would
// prove nothing.
QStringList keysOf(const nlohmann::ordered_json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

TEST(PermissionRecords, RightsReplyReadsGroupsAndSubPermissionsInOrder)
{
    const auto reply = bx::json::decodeReply<CehckPermissionEntity>(fixture("check_permission.json"));
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.message, QStringLiteral("Permission list"));
    // The ASSERT forms end the test when the list is absent or short, since the lines after them
    // dereference it and index into it.
    ASSERT_TRUE(reply.permission);
    ASSERT_EQ(reply.permission->size(), 3);
    const CehckPermissionPermission& customer = reply.permission->at(0);
    EXPECT_EQ(customer.name, QStringLiteral("Customer"));
    EXPECT_EQ(customer.checkMainPermission, true);
    ASSERT_TRUE(customer.permissionType);
    ASSERT_EQ(customer.permissionType->size(), 3);
    EXPECT_EQ(customer.permissionType->at(0).name, QStringLiteral(" view customer "));
    EXPECT_EQ(customer.permissionType->at(0).checkSubPermission, true);
    // A flag has three states: true, false and absent. This comparison would fail for an absent
    // flag, which tells it apart from the third entry.
    EXPECT_EQ(customer.permissionType->at(1).checkSubPermission, false);
    EXPECT_FALSE(customer.permissionType->at(2).checkSubPermission) << "absent stays empty";
    EXPECT_FALSE(reply.permission->at(2).permissionType) << "a group without permission_type";

    EXPECT_EQ(keysOf(reply.toJson()), (QStringList{"status", "message", "permission"}));
    EXPECT_EQ(keysOf(reply.toJson()["permission"][0]), (QStringList{"id", "name", "check_main_permission", "permission_type"}));
    // A field the reply left out is written as null instead of being dropped, so the written group
    // still has its four keys.
    EXPECT_EQ(reply.permission->at(2).toString().toStdString(),
              quoted("{'id':3,'name':'Empty','check_main_permission':true,'permission_type':null}"));
    EXPECT_EQ(customer.permissionType->at(2).toString().toStdString(),
              quoted("{'id':13,'name':'EDIT CUSTOMER','check_sub_permission':null}"));
}

TEST(PermissionRecords, RightsReplyRefusesFlagsThatAreNotJsonFlags)
{
    // One bad value refuses the whole reply, even two lists down. The two accepted rows mark the
    // limits: status may be 1.0 but not the text '1', and a name may arrive as the number 7, while
    // a flag of 1, 0 or 'true' is refused.
    const struct {
        const char* reply;
        bool refused;
    } cases[] = {
        {"{'permission':[{'permission_type':[{'name':'A','check_sub_permission':1}]}]}", true},
        {"{'permission':[{'permission_type':[{'name':'A','check_sub_permission':'true'}]}]}", true},
        {"{'permission':[{'check_main_permission':0}]}", true},
        {"{'permission':[{'permission_type':{}}]}", true},
        {"{'permission':[3]}", true},
        {"{'status':'1','permission':[]}", true},
        {"{'status':1.0,'permission':null}", false},
        {"{'permission':[{'name':7,'permission_type':[{'name':null,'check_sub_permission':null}]}]}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refuses<CehckPermissionEntity>(c.reply), c.refused) << c.reply;
}

// The reader has three outcomes: a list, an empty result when there is nothing to read, and a
// DecodeError when the list under status 1 is malformed.
TEST(PermissionRecords, CatalogueIsReadOnlyUnderStatusOneAndStrictly)
{
    const auto groups = readEmployeePermissionCatalogue(fixture("employee_permission_list.json"));
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2);
    EXPECT_EQ(groups->at(0).id, 1);
    ASSERT_TRUE(groups->at(0).permissionType);
    EXPECT_EQ(groups->at(0).permissionType->at(1).name, QStringLiteral("ADD CUSTOMER"));
    EXPECT_EQ(groups->at(1).toString().toStdString(), quoted("{'id':2,'name':'Dashboard','permission_type':null}"));

    // Folds the three outcomes into one string, so the table can name each expected result in a
    // single column.
    const auto read = [](const char* reply) -> std::string {
        try {
            const auto got = readEmployeePermissionCatalogue(QByteArray::fromStdString(quoted(reply)));
            return got ? std::to_string(got->size()) + " groups" : "nothing";
        } catch (const bx::json::DecodeError&) {
            return "refused";
        }
    };
    // Status is judged before the list: the id 'bad' goes unnoticed under status 0, while the id
    // '3' under status 1 is refused. The text '1' is not status 1 and gives nothing rather than a
    // refusal. A missing or null list also gives nothing, but an object in its place is refused.
    // Ids are stricter than the status of the rights reply: 3.0 is refused here although 1.0
    // passes there.
    const struct {
        const char* reply;
        const char* expected;
    } cases[] = {
        {"{'status':1,'permission_list':[{'id':3,'name':'A'}]}", "1 groups"},
        {"{'status':'1','permission_list':[{'id':3,'name':'A'}]}", "nothing"},
        {"{'status':0,'permission_list':[{'id':'bad'}]}", "nothing"},
        {"{'status':1}", "nothing"},
        {"{'status':1,'permission_list':null}", "nothing"},
        {"{'status':1,'permission_list':[{'id':'3','name':'A'}]}", "refused"},
        {"{'status':1,'permission_list':[{'id':3.0,'name':'A'}]}", "refused"},
        {"{'status':1,'permission_list':[{'id':3,'name':5}]}", "refused"},
        {"{'status':1,'permission_list':[{'id':3,'permission_type':[{'id':1,'name':null}]}]}", "1 groups"},
        {"{'status':1,'permission_list':[{'id':3,'permission_type':['x']}]}", "refused"},
        {"{'status':1,'permission_list':{}}", "refused"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.reply), c.expected) << c.reply;
}

TEST(PermissionRecords, JobTitlesReadWholeNumberIds)
{
    const auto reply = bx::json::decodeReply<EmployeeJobTitleListEntity>(fixture("employee_job_title_list.json"));
    ASSERT_TRUE(reply.employeeJobTitle);
    ASSERT_EQ(reply.employeeJobTitle->size(), 2);
    EXPECT_EQ(reply.employeeJobTitle->at(0).id, 4);
    // This reply writes message before status, the reverse of the rights reply; comparing the
    // whole text pins that order.
    EXPECT_EQ(reply.toString().toStdString(),
              quoted("{'message':'Job titles','status':1,'employee_job_title':[{'id':4,'name':'Mechanic'},{'id':5,'name':'Washer'}]}"));
    EXPECT_TRUE(refuses<EmployeeJobTitleListEntity>("{'employee_job_title':[{'id':'4'}]}"));
}

TEST(PermissionRecords, EmployeeStatusKeepsTheAccountButNotItsSecrets)
{
    const QByteArray body = fixture("employee_status_update.json");
    const auto reply = bx::json::decodeReply<EmployeeStatusUpdateEntity>(body);
    ASSERT_TRUE(reply.employee);
    const EmployeeStatusUpdateEmployee& e = *reply.employee;
    EXPECT_EQ(e.id, 57);
    EXPECT_EQ(e.employeeStatus, QStringLiteral("inactive"));
    EXPECT_EQ(e.subCategoryId.text(), QStringLiteral("7"));
    EXPECT_EQ(e.createdBy.json(), 12);

    const nlohmann::ordered_json written = e.toJson();
    const QStringList keys = keysOf(written);
    EXPECT_EQ(keys.size(), 37);
    EXPECT_EQ(keys.first(), "id");
    EXPECT_EQ(keys.last(), "deleted_at");
    // indexOf() gives -1 for a missing key, so a lost phoneno would make the left side 0. That is
    // the place of "id", so the check would still fail instead of passing by accident.
    EXPECT_EQ(keys.indexOf("phoneno") + 1, keys.indexOf("countryCode"));
    EXPECT_EQ(keys.indexOf("countryCode") + 1, keys.indexOf("smsCodeDateTime"));
    for (const char* secret : {"userToken", "sms_code", "email_code"})
        EXPECT_FALSE(keys.contains(secret)) << secret;
    // Searches the whole reply text too, because the key check would miss a secret written under
    // another name or at another level.
    const std::string text = reply.toString().toStdString();
    for (const char* value : {"employee-session-token", "4821", "7731"})
        EXPECT_EQ(text.find(value), std::string::npos) << value;

    // A null employee is accepted and leaves the field empty, whereas an empty list is the wrong
    // type and is refused.
    EXPECT_FALSE(bx::json::decodeReply<EmployeeStatusUpdateEntity>(quoted("{'status':1,'employee':null}")).employee);
    EXPECT_TRUE(refuses<EmployeeStatusUpdateEntity>("{'employee':[]}"));
    EXPECT_TRUE(refuses<EmployeeStatusUpdateEntity>("{'employee':{'verify_sms':'1'}}"));
}
