#include "app/models/entity/notification_setting_entity.h"

#include "app/models/json/record_schema.h"

BX_READ_ONLY_RECORD(NotificationSettingData,
    field("id", &Self::id, textTolerantInteger),
    field("user_id", &Self::userId, textTolerantInteger),
    field("job_card", &Self::jobCard, textTolerantInteger),
    field("customer_review", &Self::customerReview, textTolerantInteger),
    field("employee_notification", &Self::employeeNotification, textTolerantInteger),
    field("business_profile_like", &Self::businessProfileLike, textTolerantInteger),
    field("all_mute", &Self::allMute, textTolerantInteger),
    field("job_card_mute", &Self::jobCardMute, textTolerantInteger),
    field("customer_review_mute", &Self::customerReviewMute, textTolerantInteger),
    field("employee_notification_mute", &Self::employeeNotificationMute, textTolerantInteger),
    field("business_profile_like_mute", &Self::businessProfileLikeMute, textTolerantInteger),
    field("created_at", &Self::createdAt, strictText),
    check("updated_at", strictText),
    check("deleted_at", strictText))

BX_READ_ONLY_RECORD(NotificationSettingEntity,
    field("status", &Self::status, textTolerantInteger),
    field("message", &Self::message, strictText),
    field("notification", &Self::notification, nested))
