#pragma once
// Whether the signed-in account is a business employee, whose rights are restricted, and the
// employee's own user id.

#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

class EmployeeHelper {
public:
    // The stored login type, in lower case, is "garage_employee" or "shop_employee".
    static QCoro::Task<bool> isEmployeeUser();
    // For an employee, the stored `user_id` as decimal text when it is above 0.
    static QCoro::Task<std::optional<QString>> getEmployeeProfileId();

    // Whether a login type (any case) is one of the two employee types.
    static bool isEmployeeType(const QString& loginType);

    // A right asked of nobody (no rights loaded): an employee is denied, every other login type
    // is not restricted; without a store, denied.
    static bool storedLoginAllowsWithoutRights();
    // The "Permission Denied" toast's title and text for `action`.
    static constexpr const char* kPermissionDeniedTitle = "Permission Denied";
    static QString permissionDeniedMessage(const QString& action);
};
