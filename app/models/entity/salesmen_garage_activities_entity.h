#pragma once
// Reply of a salesman's visit history of a garage or shop (`salesman_user_history`,
// `salesman_user_activity`): the visits in the order the server sends them.

#include "app/models/json/record.h"

struct SalesmenGarageActivitiesSalesmanActivities {
    std::optional<qint64> id;
    bx::json::AnyValue remark;
    std::optional<QString> salesManName;
    std::optional<QString> nextFollowUpDate;
    std::optional<QString> callstatus;
    std::optional<QString> timeAgo;
    std::optional<QString> visitedDate;

    static SalesmenGarageActivitiesSalesmanActivities fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesmenGarageActivitiesEntity {
    std::optional<QList<SalesmenGarageActivitiesSalesmanActivities>> salesmanActivities;
    std::optional<qint64> totalPage;

    static SalesmenGarageActivitiesEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
