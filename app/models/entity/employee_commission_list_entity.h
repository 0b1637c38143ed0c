#pragma once
// Reply of the employees with their commission on each service and product (`garage_shop_employee_commission_list`).

#include "app/models/json/record.h"

struct EmployeeCommissionListDataServiceCommission {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    std::optional<QString> servicePrice;
    std::optional<QString> commission;

    static EmployeeCommissionListDataServiceCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeCommissionListDataProductCommission {
    std::optional<qint64> productId;
    std::optional<QString> name;
    std::optional<QString> partPrice;
    std::optional<QString> commission;
    std::optional<QString> quantity;

    static EmployeeCommissionListDataProductCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeCommissionListData {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    bx::json::AnyValue email;
    std::optional<QString> employeeStatus;
    bx::json::AnyValue jobTitleName;
    std::optional<QList<EmployeeCommissionListDataServiceCommission>> serviceCommission;
    std::optional<QList<EmployeeCommissionListDataProductCommission>> productCommission;

    static EmployeeCommissionListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeCommissionListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<EmployeeCommissionListData>> data;
    std::optional<qint64> totalPage;

    static EmployeeCommissionListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
