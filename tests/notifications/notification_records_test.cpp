// The notification list reply: golden rows, the text-tolerant id and read flag, the row list
// that may be absent, and the values that refuse the whole reply.

#include "app/models/entity/notification_list_entity.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "tests/notifications/feature_test_support.h"

#include <nlohmann/json.hpp>

using bx::json::decodeReply;
using namespace feature_test;

TEST(NotificationListEntity, ReadsTheGoldenUserListAndWritesItBackKeyForKey)
{
    const QByteArray body = fixture("notification_list_user.json");
    const auto reply = decodeReply<NotificationListEntity>(body);
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.message, QStringLiteral("User notifications"));
    ASSERT_TRUE(reply.notification.has_value());
    ASSERT_EQ(reply.notification->size(), 3);
    const NotificationListNotification& first = reply.notification->at(0);
    EXPECT_EQ(first.id, 41);
    EXPECT_EQ(first.title, QStringLiteral("Job card ready"));
    EXPECT_EQ(first.message, QStringLiteral("Job card JC-1042 for MH12 AB 1234 is ready for delivery."));
    EXPECT_EQ(first.isRead, 0);
    EXPECT_EQ(first.loginType, QStringLiteral("garage"));
    EXPECT_EQ(first.timeAgo, QStringLiteral("2 hours ago"));
    EXPECT_TRUE(first.isUnread());
    EXPECT_FALSE(first.isShownRead());
    EXPECT_TRUE(reply.notification->at(1).isShownRead());
    const NotificationListNotification& bare = reply.notification->at(2);
    EXPECT_FALSE(bare.title.has_value());
    EXPECT_FALSE(bare.timeAgo.has_value());

    // Every key in table order, empty fields as null: the fixture itself.
    EXPECT_EQ(reply.toJson(), nlohmann::ordered_json::parse(body.toStdString()));
    EXPECT_EQ(bare.toString(),
              QStringLiteral(R"({"id":12,"title":null,"message":null,"is_read":0,"login_type":null,"time_ago":null})"));
}

TEST(NotificationListEntity, IdAndReadFlagTakeWholeNumbersAndDigitTextsOnly)
{
    const struct {
        const char* value;
        std::optional<qint64> read;
    } cases[] = {
        {"0", 0},
        {"1", 1},
        {"'1'", 1},
        {"'0'", 0},
        {"true", std::nullopt},  // neither unread nor read
        {"7.0", std::nullopt},
        {"'1.0'", std::nullopt},
        {"'yes'", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string body = quoted(std::string("{'notification':[{'id':") + c.value + ",'is_read':" + c.value + "}]}");
        const auto reply = decodeReply<NotificationListEntity>(body);
        const NotificationListNotification& row = reply.notification->at(0);
        EXPECT_EQ(row.id, c.read);
        EXPECT_EQ(row.isRead, c.read);
        EXPECT_EQ(row.isUnread(), c.read == 0);
        EXPECT_EQ(row.isShownRead(), c.read == 1);
    }
}

TEST(NotificationListEntity, AnAbsentRowListStaysEmptyAndIsWrittenAsNull)
{
    for (const char* body : {R"({"status":1,"message":"none"})", R"({"status":1,"notification":null})"}) {
        SCOPED_TRACE(body);
        const auto reply = decodeReply<NotificationListEntity>(std::string(body));
        EXPECT_FALSE(reply.notification.has_value());
        EXPECT_TRUE(reply.toJson().at("notification").is_null());
    }
    const auto empty = decodeReply<NotificationListEntity>(std::string(R"({"notification":[]})"));
    ASSERT_TRUE(empty.notification.has_value());
    EXPECT_TRUE(empty.notification->isEmpty());
    EXPECT_EQ(empty.toString(), QStringLiteral(R"({"status":null,"message":null,"notification":[]})"));
}

TEST(NotificationListEntity, ARefusedValueFailsTheWholeReplyWithItsPath)
{
    const struct {
        const char* body;
        const char* path;
    } cases[] = {
        {"{'status':'1','notification':[]}", "status"},
        {"{'status':true}", "status"},
        {"{'notification':{'id':1}}", "notification"},
        {"{'notification':[{'id':1},3]}", "notification[1]"},
        {"[{'id':1}]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            decodeReply<NotificationListEntity>(quoted(c.body));
            ADD_FAILURE() << "decoded";
        } catch (const bx::json::DecodeError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
}
