/*
 * Creates the controllers that page through the repairs of a vehicle or a customer. Both kinds
 * come from one factory and share endpoint, parser and item getter; they differ only in the JSON
 * key that carries the id.
 */
#include "app/widget/screen/history/repair_history.h"

#include "platform/state/bound.h"
#include "platform/state/registry.h"

namespace {

// The request lambda keeps the pointer `key`, not a copy of the text, so it must outlive the
// controller, as the string literals passed below do. A response without a list counts as an empty
// page.
RepairHistoryController* makeController(const char* key)
{
    return new RepairHistoryController(
        {.getEndpoint = [] { return QString::fromLatin1(RepairHistory::kEndpoint); },
         .parseResponse = [](const simdjson::dom::element& root) { return JobCardHistoryListEntity::fromJson(root); },
         .getItems = [](const JobCardHistoryListEntity& r) { return r.repairHistory.value_or(QList<JobCardHistoryListRepairHistory>()); }},
        [key](const QString& id, int page) { return RepairHistory::body(key, id, page); });
}

} // namespace

// The ordered JSON type keeps the insertion order: key "vehicle_id", id "12" and page 1 give
// {"vehicle_id":"12","page":1}.
nlohmann::ordered_json RepairHistory::body(const char* key, const QString& id, int page)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out[key] = id.toStdString();
    out["page"] = page;
    return out;
}

RepairHistoryController* RepairHistory::vehicleController()
{
    return bx::screenController<RepairHistoryController>([] { return makeController("vehicle_id"); });
}

RepairHistoryController* RepairHistory::customerController(const QString& customerId)
{
    return bx::screenController<RepairHistoryController>([] { return makeController("customer_id"); }, QStringLiteral("customer_history_") + customerId);
}
