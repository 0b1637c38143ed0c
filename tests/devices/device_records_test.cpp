// The device list and device logout replies: strict readers with defaults, golden replies,
// and the values that refuse a whole reply.

#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/models/login_device_model.h"
#include "app/models/response/logout_response.h"
#include "tests/notifications/feature_test_support.h"

#include <nlohmann/json.hpp>

using bx::json::decodeReply;
using namespace feature_test;

// Decodes stored and inline JSON into the logout and device list replies, checks the fields and
// writes the replies back as JSON. An absent or null key takes its default, while a value of the
// wrong type throws a DecodeError that carries the path of the refused field. The refusal tests
// run tables of bodies and compare that path, so a reply refused for another reason does not pass.
TEST(LogoutResponse, ReadsStatusAndMessageAndDefaultsBothWhenAbsentOrNull)
{
    const auto golden = decodeReply<LogoutResponse>(fixture("logout_device.json"));
    EXPECT_EQ(golden.status, 1);
    EXPECT_EQ(golden.message, QStringLiteral("Device logged out successfully"));
    EXPECT_TRUE(golden.succeeded());
    EXPECT_EQ(golden.toString(), QStringLiteral(R"({"status":1,"message":"Device logged out successfully"})"));

    // No keys, explicit nulls and an unknown key give the same reply. Status falls to 0, so an
    // empty answer never counts as a success.
    for (const char* body : {"{}", R"({"status":null,"message":null})", R"({"other":"x"})"}) {
        SCOPED_TRACE(body);
        const auto reply = decodeReply<LogoutResponse>(std::string(body));
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.message, QString());
        EXPECT_FALSE(reply.succeeded());
        EXPECT_EQ(reply.toString(), QStringLiteral(R"({"status":0,"message":""})"));
    }
    // Success means exactly 1; another non-zero status such as 2 is a failure.
    EXPECT_FALSE(decodeReply<LogoutResponse>(std::string(R"({"status":2})")).succeeded());
}

TEST(LogoutResponse, RefusesAStatusThatIsNoWholeNumberAndAMessageThatIsNoText)
{
    // 1.0 and 1e0 equal one, but JSON parses them as floating-point numbers, so they are refused
    // like text or a boolean.
    const struct {
        const char* body;
        const char* path;
    } cases[] = {
        {"{'status':'1'}", "status"},
        {"{'status':1.0}", "status"},
        {"{'status':1e0}", "status"},
        {"{'status':true}", "status"},
        {"{'status':1,'message':5}", "message"},
        {"{'status':1,'message':['a']}", "message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            decodeReply<LogoutResponse>(quoted(c.body));
            // Reached only if nothing was thrown. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const bx::json::DecodeError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

TEST(LoginDeviceListResponse, ReadsTheGoldenListInReplyOrderAndWritesItBack)
{
    const QByteArray body = fixture("login_device_list.json");
    const auto reply = decodeReply<LoginDeviceListResponse>(body);
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.message, QStringLiteral("Device list"));
    ASSERT_EQ(reply.data->size(), 3);
    const LoginDevice& first = reply.data->at(0);
    EXPECT_EQ(first.id, 501);
    EXPECT_EQ(first.userId, 77);
    EXPECT_EQ(first.deviceName, QStringLiteral("Windows PC"));
    EXPECT_EQ(first.lastActive, QStringLiteral("2024-05-02 10:15:00"));
    EXPECT_FALSE(first.deviceId.has_value());
    EXPECT_EQ(reply.data->at(2).deviceName, QStringLiteral("iPhone 13"));
    // ordered_json compares objects key by key in order, so writing back must keep the order of
    // the keys as well as their values.
    EXPECT_EQ(reply.toJson(), nlohmann::ordered_json::parse(body.toStdString()));
}

TEST(LoginDeviceListResponse, AbsentKeysTakeTheirDefaultsAndADeviceIdIsWrittenOnlyWhenSent)
{
    const auto empty = decodeReply<LoginDeviceListResponse>(std::string(R"({"status":1,"data":null})"));
    // A null list becomes a present but empty one, so data can be read without a check. It is
    // written back as [] and not as null.
    ASSERT_TRUE(empty.data.has_value());
    EXPECT_TRUE(empty.data->isEmpty());
    EXPECT_EQ(empty.toString(), QStringLiteral(R"({"status":1,"message":"","data":[]})"));

    const auto bare = decodeReply<LoginDeviceListResponse>(std::string(R"({"data":[{}]})"));
    EXPECT_EQ(bare.status, 0);
    // Even an empty entry is accepted. Its four plain fields are written with defaults, while the
    // device_id key stays out.
    EXPECT_EQ(bare.data->at(0).toString(), QStringLiteral(R"({"id":0,"user_id":0,"device_name":"","last_active":""})"));

    const auto withId = decodeReply<LoginDeviceListResponse>(std::string(R"({"data":[{"id":4,"device_id":"desktop_1_1000"}]})"));
    EXPECT_EQ(withId.data->at(0).deviceId, QStringLiteral("desktop_1_1000"));
    // back() is the last value of the object, so a device_id that was sent is written after the
    // other keys.
    EXPECT_EQ(withId.data->at(0).toJson().back(), "desktop_1_1000");
}

TEST(LoginDeviceListResponse, RefusesTheWholeReplyForAWrongType)
{
    // The path leads to the exact value: data[1] is a second entry that is no object,
    // data[0].user_id a field inside the first. In the data[1] case the first entry is valid, yet
    // it is not kept: one bad entry refuses the whole list.
    const struct {
        const char* body;
        const char* path;
    } cases[] = {
        {"{'status':'1','data':[]}", "status"},
        {"{'status':1.0,'data':[]}", "status"},
        {"{'status':1,'data':{'id':1}}", "data"},
        {"{'status':1,'data':[{'id':1},'x']}", "data[1]"},
        {"{'status':1,'data':[{'id':'501'}]}", "data[0].id"},
        {"{'status':1,'data':[{'id':1,'user_id':7.5}]}", "data[0].user_id"},
        {"{'status':1,'data':[{'device_name':12}]}", "data[0].device_name"},
        {"{'status':1,'data':[{'last_active':false}]}", "data[0].last_active"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            decodeReply<LoginDeviceListResponse>(quoted(c.body));
            ADD_FAILURE() << "decoded";
        } catch (const bx::json::DecodeError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
}
