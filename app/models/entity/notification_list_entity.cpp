#include "app/models/entity/notification_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(NotificationListNotification,
    field("id", &Self::id, textTolerantInteger),
    field("title", &Self::title, text),
    field("message", &Self::message, text),
    field("is_read", &Self::isRead, textTolerantInteger),
    field("login_type", &Self::loginType, text),
    field("time_ago", &Self::timeAgo, text))

BX_RECORD(NotificationListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("notification", &Self::notification, nestedList))
