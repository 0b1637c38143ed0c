#pragma once
// Reply of "user_notification_list" and "admin_notification_list".

#include "app/models/json/record.h"

// One notification. `id` and `is_read` arrive as numbers or digit texts; anything else (7.0,
// true) reads as empty, so such a row is neither unread nor read.
struct NotificationListNotification {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> message;
    std::optional<qint64> isRead;
    std::optional<QString> loginType;
    std::optional<QString> timeAgo;

    static NotificationListNotification fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Unread for counting and marking: `is_read` exactly 0.
    bool isUnread() const { return isRead == 0; }
    // Drawn in the read style: `is_read` exactly 1.
    bool isShownRead() const { return isRead == 1; }
};

struct NotificationListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Empty (not an empty list) when the key is absent or null.
    std::optional<QList<NotificationListNotification>> notification;

    static NotificationListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
