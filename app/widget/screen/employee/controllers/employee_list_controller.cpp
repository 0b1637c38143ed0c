/*
 * Tells the shared list query how to ask for employees, read the rows out of a reply and decide
 * whether another page is worth asking for. The load flag goes down as page 1 is sent and up after
 * a load, so the view can tell a list still on its way from an empty one.
 */
#include "app/widget/screen/employee/controllers/employee_list_controller.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

EmployeeListController::EmployeeListController(QObject* parent) : QObject(parent), employees(this, employeeQuery())
{
    // Nothing to page on before the first page came.
    employees.hasMore.set(false);
}

EmployeeListController::~EmployeeListController() = default;

ListQuery<EmployeeListData>::Config EmployeeListController::employeeQuery()
{
    // An absent or empty value is left out of the request.
    const auto text = [](const std::optional<QString>& value) {
        return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
    };
    // A page with even one row promises another, so the end shows only as an empty page: 20 rows
    // on page 1 allow page 2, and 0 rows there end the paging.
    return {.endpoint = [] { return QStringLiteral("garage_shop_employee_list"); },
            .body =
                [text](const ListQuery<EmployeeListData>& q, int page) {
                    nlohmann::ordered_json body = nlohmann::ordered_json::object();
                    body["employee_id"] = "";
                    body["search"] = text(q.searchOrNone());
                    body["page"] = page;
                    body["start_date"] = text(q.startDateText());
                    body["end_date"] = text(q.endDateText());
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return EmployeeListEntity::fromJson(reply).data.value_or(QList<EmployeeListData>()); },
            .hasMore = [](const ListEnvelope&, int, qsizetype count) { return count > 0; },
            .afterLoad = [this] { isLoaded.set(true); },
            .debounceMs = kSearchDelayMs,
            .clearAlwaysReloads = true,
            .emptySearchLoads = true,
            .errorText = QStringLiteral("Error fetching Employee: "),
            .loadedText = QStringLiteral("Employee list fetched. Count: "),
            .beforeSend =
                [this](int page, const nlohmann::ordered_json&) {
                    // Page 2 and later leave the flag up, since the rows already shown still count
                    // as loaded.
                    if (page == 1)
                        isLoaded.set(false);
                }};
}
