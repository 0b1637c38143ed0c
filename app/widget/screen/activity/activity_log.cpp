/*
 * Translates between the activity panel and its endpoints. controllerFor() gives the controller
 * buildBody() for its requests and parseResponse() for its replies, and parseResponse() brings two
 * reply shapes to the same day-group entity. The panel therefore needs no knowledge of which
 * endpoint it shows.
 */
#include "app/widget/screen/activity/activity_log.h"

#include "app/models/entity/salesmen_garage_activities_entity.h"
#include "app/core/logger_helper.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <simdjson.h>

#include <exception>

QString ActivityLog::titleFor(const std::optional<QString>& endpoint)
{
    return endpoint == QStringLiteral("salesman_user_history") ? QStringLiteral("History") : QStringLiteral("Activity");
}

nlohmann::ordered_json ActivityLog::buildBody(const ActivityParams& params, int page)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // An unset id is left out of the body altogether, while one that is set but empty is still
    // sent as an empty string.
    const auto put = [&body](const char* key, const std::optional<QString>& value) {
        if (value)
            body[key] = value->toStdString();
    };
    put("action_modal", params.actionModal);
    put("jobsheet_id", params.jobsheetId);
    put("lead_id", params.leadId);
    put("order_id", params.orderId);
    put("profile_id", params.profileId);
    put("salesmen_access_id", params.activityId);
    body["page"] = page;
    return body;
}

namespace {

ActivityCardListEntity daysOfVisits(const simdjson::dom::element& root)
{
    const SalesmenGarageActivitiesEntity visits = SalesmenGarageActivitiesEntity::fromJson(root);
    QList<ActivityCardListData> days;
    for (const SalesmenGarageActivitiesSalesmanActivities& visit : visits.salesmanActivities.value_or(QList<SalesmenGarageActivitiesSalesmanActivities>())) {
        const QString visited = visit.visitedDate.value_or(QString());
        // The label is the text before the first space, so "Mon 09:30" becomes "Mon". Text without
        // a space is used whole.
        const QString label = visited.isEmpty() ? QStringLiteral("Unknown Date") : visited.section(QLatin1Char(' '), 0, 0);
        ActivityCardListDataActivities entry;
        entry.id = visit.id;
        entry.loginType = QStringLiteral("Salesman");
        entry.action = visit.callstatus;
        if (!visit.remark.isEmpty())
            entry.description = visit.remark.text();
        entry.userInfo = ActivityCardListDataActivitiesUserInfo{.username = visit.salesManName};
        entry.createdDate = visit.visitedDate;
        // Visits with the same label join one group even when they are not adjacent, and groups
        // keep the order in which their labels first appear.
        auto day = std::find_if(days.begin(), days.end(), [&](const ActivityCardListData& d) { return d.dateLabel == label; });
        if (day == days.end()) {
            days.append(ActivityCardListData{.dateLabel = label, .activities = QList<ActivityCardListDataActivities>()});
            // Appending may move the list's storage, so the iterator is taken again before use.
            day = days.end() - 1;
        }
        // The optional is always set here, since each group above is created with an empty list.
        day->activities->append(std::move(entry));
    }
    return ActivityCardListEntity::withDays(std::move(days), 1, QStringLiteral("Success"), visits.totalPage, 1);
}

} // namespace

ActivityCardListEntity ActivityLog::parseResponse(const simdjson::dom::element& root)
{
    simdjson::dom::element visits;
    // The presence of the key alone picks the branch, whatever its value. Only the visit branch
    // catches exceptions; one thrown while reading plain day groups reaches the caller.
    if (root.at_key("salesman_activities").get(visits) != simdjson::SUCCESS)
        return ActivityCardListEntity::fromJson(root);
    try {
        return daysOfVisits(root);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error parsing salesman activity keys: ") + QString::fromUtf8(e.what()));
        return ActivityCardListEntity::withDays({});
    }
}

ActivityController* ActivityLog::controllerFor(const std::optional<QString>& endpoint)
{
    // An empty endpoint counts as none, here and for the path below, so the tag and the requested
    // path fall back together.
    const QString tag = endpoint && !endpoint->isEmpty() ? *endpoint : QString::fromLatin1(kDefaultTag);
    return bx::screenController<ActivityController>(
        [endpoint] {
            const QString path = endpoint && !endpoint->isEmpty() ? *endpoint : QString::fromLatin1(kDefaultEndpoint);
            // The path is captured by value because the controller outlives this call.
            return new ActivityController({.getEndpoint = [path] { return path; },
                                           .parseResponse = &ActivityLog::parseResponse,
                                           .getItems = [](const ActivityCardListEntity& r) { return r.data.value_or(QList<ActivityCardListData>()); }},
                                          &ActivityLog::buildBody);
        },
        tag);
}
