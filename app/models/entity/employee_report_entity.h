#pragma once
// Reply of `employee_report`: one row per employee with attendance, jobs, collection,
// commission and deliveries, and a summary over all employees. Accepts snake_case and camelCase
// spellings; every field but the message and the summary always holds a value (0, 0.0 or "-").

#include "app/models/json/record.h"

struct EmployeeReportSummary {
    std::optional<qint64> totalEmployee;
    std::optional<qint64> present;
    std::optional<qint64> absent;
    std::optional<qint64> totalJob;
    std::optional<qint64> completedJob;
    std::optional<qint64> pendingJob;
    std::optional<double> totalCollection;
    std::optional<double> totalCommission;

    static EmployeeReportSummary fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeReportData {
    // The identifier as text (7 reads "7").
    std::optional<QString> employeeId;
    std::optional<QString> employeeName;
    std::optional<QString> mobile;
    std::optional<QString> email;
    std::optional<QString> jobTitle;
    std::optional<qint64> presentDays;
    std::optional<qint64> absentDays;
    std::optional<qint64> halfDays;
    std::optional<QString> lastActivityDate;
    std::optional<qint64> totalJobs;
    std::optional<qint64> completedJobs;
    std::optional<qint64> pendingJobs;
    std::optional<double> totalCollection;
    std::optional<double> commissionAmount;
    std::optional<qint64> deliveryCount;

    static EmployeeReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // 0 when the reply names no total of pages.
    std::optional<qint64> totalPage;
    std::optional<EmployeeReportSummary> summary;
    std::optional<QList<EmployeeReportData>> data;

    static EmployeeReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
