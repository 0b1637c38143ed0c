#pragma once
// What the activity panel asks and reads, apart from its widgets: the request body, the
// reply parser (salesman visits become day groups), the title and the shared controller of
// an endpoint.

#include "app/models/entity/activity_card_list_entity.h"
#include "app/widget/screen/activity/generic_activity_controller.h"

#include <QString>

using ActivityController = GenericActivityController<ActivityCardListEntity, ActivityCardListData>;

class ActivityLog {
public:
    static constexpr const char* kDefaultEndpoint = "garage_shop_activity_list";
    static constexpr const char* kDefaultTag = "default_activity";

    // "History" for the salesman's visit history, else "Activity".
    static QString titleFor(const std::optional<QString>& endpoint);
    // `action_modal`, the ids that are given, then `page`; an access request's id goes as
    // `salesmen_access_id` so the server knows which request it is.
    static nlohmann::ordered_json buildBody(const ActivityParams& params, int page);
    // A reply with "salesman_activities" is a visit list turned into day groups; any other is
    // the day groups as sent. Visits that cannot be read give no groups.
    static ActivityCardListEntity parseResponse(const simdjson::dom::element& root);
    // The controller registered for `endpoint` (one per endpoint; "default_activity" for none),
    // made and registered now when there is none.
    static ActivityController* controllerFor(const std::optional<QString>& endpoint);
};
