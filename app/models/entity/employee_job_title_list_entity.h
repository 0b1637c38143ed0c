#pragma once
// Reply of the job titles an employee can hold (`employee_job_title_list`).

#include "app/models/json/record.h"

struct EmployeeJobTitleListEmployeeJobTitle {
    std::optional<qint64> id;
    std::optional<QString> name;

    static EmployeeJobTitleListEmployeeJobTitle fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeJobTitleListEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<QList<EmployeeJobTitleListEmployeeJobTitle>> employeeJobTitle;

    static EmployeeJobTitleListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
