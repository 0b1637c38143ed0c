#pragma once
// The past job cards of a vehicle or of a customer (`repair_history_list`): the controllers
// the history panels share. Every vehicle history uses one controller; each customer has
// their own, tagged "customer_history_" and the id.

#include "app/models/entity/job_card_history_list_entity.h"
#include "app/widget/screen/history/generic_history_controller.h"

using RepairHistoryController = GenericHistoryController<JobCardHistoryListEntity, JobCardHistoryListRepairHistory>;

class RepairHistory {
public:
    static constexpr const char* kEndpoint = "repair_history_list";

    // The registered controller, or a new one registered now.
    static RepairHistoryController* vehicleController();
    static RepairHistoryController* customerController(const QString& customerId);

    // `key` and the id as text, then `page`.
    static nlohmann::ordered_json body(const char* key, const QString& id, int page);
};
