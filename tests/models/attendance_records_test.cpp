// The attendance list and leave list replies, both read strictly.

#include "app/models/entity/attendence_emlpoyee_list_response.h"
#include "app/models/entity/leave_list_response.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Reads the stored reply, checks chosen fields of both employees, then writes it out and reads it
// again. The key lists are compared in order, so moving a key in the writer fails this test as
// surely as dropping one.
TEST(AttendanceRecords, AttendanceListReadsAndWritesBackWithoutMessage)
{
    const auto reply = bx::json::decodeReply<AttendenceEmlpoyeeListResponse>(bx::test::fixture("attendance_employee_list.json"));
    EXPECT_EQ(reply.status, 1);
    // An ASSERT, because elements 0 and 1 are indexed below; an EXPECT would carry on and index
    // past the end of a short list.
    ASSERT_EQ(reply.data.value().size(), 2);
    const AttendenceEmlpoyeeListData& suresh = reply.data->at(0);
    EXPECT_EQ(suresh.userId, 41);
    EXPECT_EQ(suresh.role, QStringLiteral("Mechanic"));
    EXPECT_EQ(suresh.isCheckIn, 1);
    ASSERT_EQ(suresh.checkInHistory.value().size(), 2);
    EXPECT_EQ(suresh.checkInHistory->at(0).checkInTime, QStringLiteral("09:02 AM"));
    // The dash for a missing check-out stays as text. The model does not turn it into null, so
    // code that shows or parses the time has to expect it.
    EXPECT_EQ(suresh.checkInHistory->at(1).checkOutTime, QStringLiteral("-"));
    EXPECT_EQ(suresh.totalBreakTime, QStringLiteral("1h 00m"));
    const AttendenceEmlpoyeeListData& meena = reply.data->at(1);
    // This tests whether a role is present at all, so an empty text would not pass here; the null
    // has to survive decoding.
    EXPECT_FALSE(meena.role);
    EXPECT_EQ(meena.isCheckIn, 0);
    // An employee with no check-ins has an empty list, which is a different answer from a null
    // one.
    EXPECT_TRUE(meena.checkInHistory.value().isEmpty());

    const Json written = reply.toJson();
    // The writer gives these two keys only, so a message does not survive a round trip through
    // this type.
    EXPECT_EQ(keysOf(written), QStringList({"status", "data"}));
    EXPECT_EQ(keysOf(written["data"][0]),
              QStringList({"user_id", "name", "role", "status", "date", "is_check_in", "check_in_history",
                           "total_work_time", "total_break_time"}));
    EXPECT_EQ(keysOf(written["data"][0]["check_in_history"][0]),
              QStringList({"check_in_time", "check_out_time", "total_work_hours"}));
    // A missing role is written as an explicit null and its key is kept.
    EXPECT_TRUE(written["data"][1]["role"].is_null());
    // Comparing the JSON of the second pass with the first shows that nulls and empty lists
    // survive. A field the writer forgets would be absent from both sides, which is why the key
    // lists above are checked too.
    EXPECT_EQ(bx::json::decodeReply<AttendenceEmlpoyeeListResponse>(written.dump()).toJson(), written);
}

// Each row decodes a small reply and compares the chosen field, shown as text, with the expected
// outcome: a value, null, or refused.
TEST(AttendanceRecords, AttendanceRefusesEveryConvertedValue)
{
    const auto data = [](const AttendenceEmlpoyeeListResponse& r) { return r.data; };
    const auto status = [](const AttendenceEmlpoyeeListResponse& r) { return r.status; };
    // Reaches into the first employee, so it suits only a row whose data holds at least one
    // element.
    const auto history = [](const AttendenceEmlpoyeeListResponse& r) { return r.data.value().at(0).checkInHistory; };
    // The result is a std::string, so comparing it with the expected literal compares characters
    // and not pointers.
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Only a JSON integer passes as a number: 1 is read, while 1.0 and '1' are refused. A wrong
    // type deep inside, such as a false check_in_time, refuses the whole reply. An absent field is
    // no error and reads as null.
    const Row rows[] = {
        {"status 1", decodedField<AttendenceEmlpoyeeListResponse>("{'status':1}", status), "1"},
        {"status 1.0", decodedField<AttendenceEmlpoyeeListResponse>("{'status':1.0}", status), "refused"},
        {"status '1'", decodedField<AttendenceEmlpoyeeListResponse>("{'status':'1'}", status), "refused"},
        {"user_id '12'", decodedField<AttendenceEmlpoyeeListResponse>("{'data':[{'user_id':'12'}]}", data), "refused"},
        {"name a number", decodedField<AttendenceEmlpoyeeListResponse>("{'data':[{'name':5}]}", data), "refused"},
        {"is_check_in true", decodedField<AttendenceEmlpoyeeListResponse>("{'data':[{'is_check_in':true}]}", data), "refused"},
        {"check-in false", decodedField<AttendenceEmlpoyeeListResponse>("{'data':[{'check_in_history':[{'check_in_time':false}]}]}", data), "refused"},
        {"history an object", decodedField<AttendenceEmlpoyeeListResponse>("{'data':[{'check_in_history':{}}]}", data), "refused"},
        {"no history", decodedField<AttendenceEmlpoyeeListResponse>("{'data':[{'user_id':3}]}", history), "null"},
        {"no data", decodedField<AttendenceEmlpoyeeListResponse>("{'status':1}", data), "null"},
    };
    // EXPECT lets the loop go on after a mismatch, and the label tells which row failed.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
    // An absent history is written as null and not as an empty array. The at() calls throw on a
    // missing key, so this also proves the key is there.
    EXPECT_TRUE(decodeQuoted<AttendenceEmlpoyeeListResponse>("{'data':[{'user_id':3}]}")
                    .toJson().at("data").at(0).at("check_in_history").is_null());
}

TEST(AttendanceRecords, LeaveListReadsAndWritesBack)
{
    const auto reply = bx::json::decodeReply<LeaveListResponse>(bx::test::fixture("leave_list.json"));
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.message, QStringLiteral("Leave list"));
    ASSERT_EQ(reply.data.value().size(), 2);
    const LeaveListData& first = reply.data->at(0);
    EXPECT_EQ(first.id, 501);
    EXPECT_EQ(first.status, QStringLiteral("PENDING"));
    EXPECT_EQ(first.deletedAt.json(), 0); // any value, a number
    // Guards the dereferences just below; the second leave shows that user_info can be missing.
    ASSERT_TRUE(first.userInfo);
    EXPECT_EQ(first.userInfo->username, QStringLiteral("Suresh Kumar"));
    EXPECT_EQ(first.userInfo->gender.json(), 1);
    EXPECT_EQ(first.userInfo->userImages.value().at(0).status, QStringLiteral("profile"));
    ASSERT_TRUE(first.profileInfo);
    // Ten digits do not fit in 32 bits, whose signed limit is 2147483647, so the number has to be
    // carried in 64 bits.
    EXPECT_EQ(first.profileInfo->businessPhoneno3.json(), 9000000003LL);
    EXPECT_EQ(first.profileInfo->partners.value().at(0).username, QStringLiteral("Asha"));
    const LeaveListData& second = reply.data->at(1);
    EXPECT_FALSE(second.status);
    EXPECT_FALSE(second.userInfo);
    EXPECT_TRUE(second.deletedAt.isEmpty());

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data"}));
    // Checked on the second leave because its status and user_info are null: the keys must still
    // be written, in the same order.
    EXPECT_EQ(keysOf(written["data"][1]),
              QStringList({"id", "user_id", "start_date", "end_date", "status", "reason", "profile_id", "created_at",
                           "updated_at", "deleted_at", "user_info", "profile_info"}));
    // Zero counts as a value here and comes back as the number 0, not as null.
    EXPECT_EQ(written["data"][0]["deleted_at"], 0);
    EXPECT_TRUE(written["data"][1]["user_info"].is_null());
    EXPECT_EQ(keysOf(written["data"][0]["user_info"]),
              QStringList({"username", "countryCode", "phoneno", "email", "gender", "add_by", "address", "location",
                           "city", "state", "country", "birth_date", "anniversary_date", "user_images"}));
    EXPECT_EQ(keysOf(written["data"][0]["user_info"]["user_images"][0]), QStringList({"id", "image_url", "status"}));
    EXPECT_EQ(keysOf(written["data"][0]["profile_info"]),
              QStringList({"id", "business_name", "business_countrycode", "business_phoneno", "business_countrycode2",
                           "business_phoneno2", "business_countrycode3", "business_phoneno3", "business_email",
                           "location", "address", "city", "state", "country", "category_id", "category_name",
                           "images", "partners"}));
    EXPECT_EQ(keysOf(written["data"][0]["profile_info"]["images"][0]), QStringList({"id", "image_url", "status"}));
    EXPECT_EQ(keysOf(written["data"][0]["profile_info"]["partners"][0]),
              QStringList({"id", "username", "countryCode", "phoneno", "email"}));
    EXPECT_EQ(bx::json::decodeReply<LeaveListResponse>(written.dump()).toJson(), written);
}

TEST(AttendanceRecords, LeaveListRefusesEveryConvertedValue)
{
    const auto data = [](const LeaveListResponse& r) { return r.data; };
    // Both value() calls need something to unwrap, so a row using this must supply a data element
    // with a profile_info.
    const auto phone3 = [](const LeaveListResponse& r) { return r.data.value().at(0).profileInfo.value().businessPhoneno3; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The two phone fields differ: 98 in business_phoneno3 is kept as a number, while 98 in
    // business_phoneno2 is refused because it must be text. One bad image id or partner email
    // refuses the entire reply and is not skipped.
    const Row rows[] = {
        {"phoneno3 a number", decodedField<LeaveListResponse>("{'data':[{'profile_info':{'business_phoneno3':98}}]}", phone3), "98"},
        {"phoneno2 a number", decodedField<LeaveListResponse>("{'data':[{'profile_info':{'business_phoneno2':98}}]}", data), "refused"},
        {"message a number", decodedField<LeaveListResponse>("{'status':1,'message':404}", data), "refused"},
        {"id 5.0", decodedField<LeaveListResponse>("{'data':[{'id':5.0}]}", data), "refused"},
        {"profile_id '88'", decodedField<LeaveListResponse>("{'data':[{'profile_id':'88'}]}", data), "refused"},
        {"user_info an array", decodedField<LeaveListResponse>("{'data':[{'user_info':[]}]}", data), "refused"},
        {"add_by a number", decodedField<LeaveListResponse>("{'data':[{'user_info':{'add_by':88}}]}", data), "refused"},
        {"image id '9'", decodedField<LeaveListResponse>("{'data':[{'user_info':{'user_images':[{'id':'9'}]}}]}", data), "refused"},
        {"partner email false", decodedField<LeaveListResponse>("{'data':[{'profile_info':{'partners':[{'email':false}]}}]}", data), "refused"},
        {"no data", decodedField<LeaveListResponse>("{'status':0,'message':'None'}", data), "null"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

} // namespace
