#pragma once
// Reply of `salesman_register_report`: the salesman's registrations and commission per business
// category, the same for referrals, and the follow-ups per call status.

#include "app/models/json/record.h"

// Written with the count under both `count` and `cat_count` and the commission under both
// `com_price` and `cat_com_price`.
struct DashboardCountReportCategory {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> count;
    std::optional<double> comPrice; // money: kept with its fraction

    static DashboardCountReportCategory fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// As a category, under the `ref_` keys.
struct DashboardCountReportReferralCategory {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> count;
    std::optional<double> comPrice; // money: kept with its fraction

    static DashboardCountReportReferralCategory fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardCountReportCallStatus {
    std::optional<QString> name;
    std::optional<qint64> count;

    static DashboardCountReportCallStatus fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardCountReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<DashboardCountReportCategory>> category;
    std::optional<QList<DashboardCountReportCallStatus>> callStatus;
    std::optional<QList<DashboardCountReportReferralCategory>> referralCategory;

    static DashboardCountReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
