#pragma once
// Reply of the activity log, grouped by day (`garage_shop_activity_list` and the salesmen's activity lists).

#include "app/models/json/record.h"

struct ActivityCardListDataActivitiesUserInfo {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> phoneno;
    std::optional<QString> countryCode;
    std::optional<QString> email;

    static ActivityCardListDataActivitiesUserInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ActivityCardListDataActivities {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<qint64> jobsheetId;
    bx::json::AnyValue leadId;
    bx::json::AnyValue salesmenAccessId;
    bx::json::AnyValue orderId;
    bx::json::AnyValue profileId;
    std::optional<QString> loginType;
    std::optional<QString> action;
    std::optional<QString> actionModal;
    std::optional<QString> description;
    std::optional<QString> ipAddress;
    std::optional<QString> createdAt;
    std::optional<ActivityCardListDataActivitiesUserInfo> userInfo;
    std::optional<QString> createdDate;

    static ActivityCardListDataActivities fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ActivityCardListData {
    std::optional<QString> dateLabel;
    std::optional<QList<ActivityCardListDataActivities>> activities;

    static ActivityCardListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ActivityCardListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<qint64> currentPage;
    std::optional<QList<ActivityCardListData>> data;

    // Built from day groups in code (a salesman's visit history); a value not given stays empty.
    static ActivityCardListEntity withDays(QList<ActivityCardListData> days, std::optional<qint64> status = {},
                                           std::optional<QString> message = {}, std::optional<qint64> totalPage = {},
                                           std::optional<qint64> currentPage = {});

    static ActivityCardListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
