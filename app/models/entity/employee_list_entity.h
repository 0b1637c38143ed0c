#pragma once
// Reply of `garage_shop_employee_list`, and the one employee record of the application: the
// lookup lists, the employee list and form, job cards and commission rules all hold employees
// as EmployeeListData (an assigned employee carries only `id` and `username`).

#include "app/models/json/record.h"

// One single permission of a granted group.
struct EmployeeListDataPermissionPermissionType {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> checkSubPermission; // read strictly: only true or false

    static EmployeeListDataPermissionPermissionType fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A permission group granted to the employee.
struct EmployeeListDataPermission {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> checkMainPermission; // read strictly: only true or false
    std::optional<QList<EmployeeListDataPermissionPermissionType>> permissionType;

    static EmployeeListDataPermission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The employee's photo or a document image.
struct EmployeeListDataProfileDataUserImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static EmployeeListDataProfileDataUserImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The employee's profile. The identity numbers, dates, salary and commission are kept as the
// server sends them; `pin_code` is read from `pincode` when `pin_code` is absent or null and is
// always written back as `pin_code`.
struct EmployeeListDataProfileData {
    std::optional<qint64> id;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<qint64> jobTitleId;
    std::optional<QString> jobTitleName;
    std::optional<QString> address;
    bx::json::AnyValue location;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    bx::json::AnyValue aadharNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue drivingLicenceNumber;
    bx::json::AnyValue joiningDate;
    bx::json::AnyValue salary;
    bx::json::AnyValue commission;
    bx::json::AnyValue workExperience;
    bx::json::AnyValue commissionYesNo;
    bx::json::AnyValue anniversaryDate;
    bx::json::AnyValue birthdayDate;
    bx::json::AnyValue pinCode;
    std::optional<QList<EmployeeListDataProfileDataUserImages>> userImages;

    static EmployeeListDataProfileData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee; `id` is the user id every reference to an employee uses. Callers that name an
// assigned employee build it as EmployeeListData{.id = ..., .username = ...}.
struct EmployeeListData {
    std::optional<qint64> id{};
    std::optional<QString> username{};
    std::optional<QString> countryCode{};
    std::optional<QString> phoneno{};
    std::optional<QString> email{};
    std::optional<QString> permissionId{};
    std::optional<QList<EmployeeListDataPermission>> permission{};
    std::optional<QString> status{};
    std::optional<QString> timeAgo{};
    std::optional<EmployeeListDataProfileData> profileData{};

    static EmployeeListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `garage_shop_employee_list`: one page of employees.
struct EmployeeListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<EmployeeListData>> data;
    std::optional<qint64> totalPage;

    static EmployeeListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
