#pragma once
// Reply of `notification_setting_list`: the notification switches (read only).

#include "app/models/json/record.h"

// The switches; each is an integer or a digit text (1.0 and true give an empty field).
// `updated_at` and `deleted_at` must be texts when present but are not kept.
struct NotificationSettingData {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<qint64> jobCard;
    std::optional<qint64> customerReview;
    std::optional<qint64> employeeNotification;
    std::optional<qint64> businessProfileLike;
    std::optional<qint64> allMute;
    std::optional<qint64> jobCardMute;
    std::optional<qint64> customerReviewMute;
    std::optional<qint64> employeeNotificationMute;
    std::optional<qint64> businessProfileLikeMute;
    std::optional<QString> createdAt;

    static NotificationSettingData fromJson(const simdjson::dom::element& json);
};

// Reply of `notification_setting_list`.
struct NotificationSettingEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<NotificationSettingData> notification;

    static NotificationSettingEntity fromJson(const simdjson::dom::element& json);
};
