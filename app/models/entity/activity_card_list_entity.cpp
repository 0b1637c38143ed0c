#include "app/models/entity/activity_card_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ActivityCardListDataActivitiesUserInfo,
    field("id", &Self::id, integer),
    field("username", &Self::username, text),
    field("phoneno", &Self::phoneno, text),
    field("countryCode", &Self::countryCode, text),
    field("email", &Self::email, text))

BX_RECORD(ActivityCardListDataActivities,
    field("id", &Self::id, integer),
    field("user_id", &Self::userId, integer),
    field("jobsheet_id", &Self::jobsheetId, integer),
    field("lead_id", &Self::leadId, any),
    field("salesmen_access_id", &Self::salesmenAccessId, any),
    field("order_id", &Self::orderId, any),
    field("profile_id", &Self::profileId, any),
    field("login_type", &Self::loginType, text),
    field("action", &Self::action, text),
    field("action_modal", &Self::actionModal, text),
    field("description", &Self::description, text),
    field("ip_address", &Self::ipAddress, text),
    field("created_at", &Self::createdAt, text),
    field("user_info", &Self::userInfo, nested),
    field("created_date", &Self::createdDate, text))

BX_RECORD(ActivityCardListData,
    field("date_label", &Self::dateLabel, text),
    field("activities", &Self::activities, nestedList))

BX_RECORD(ActivityCardListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, integer),
    field("current_page", &Self::currentPage, integer),
    field("data", &Self::data, nestedList))

ActivityCardListEntity ActivityCardListEntity::withDays(QList<ActivityCardListData> days, std::optional<qint64> status,
                                                        std::optional<QString> message, std::optional<qint64> totalPage,
                                                        std::optional<qint64> currentPage)
{
    ActivityCardListEntity entity;
    entity.status = status;
    entity.message = std::move(message);
    entity.totalPage = totalPage;
    entity.currentPage = currentPage;
    entity.data = std::move(days);
    return entity;
}
