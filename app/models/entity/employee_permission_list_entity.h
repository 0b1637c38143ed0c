#pragma once
// The catalogue of every permission a business can grant (`employee_permission_list`). The
// reply has no root record: readEmployeePermissionCatalogue takes the groups out of it.

#include "app/models/json/record.h"

#include <QByteArray>

// One single permission of the catalogue.
struct EmployeePermissionListPermissionListPermissionType {
    std::optional<qint64> id;
    std::optional<QString> name;

    static EmployeePermissionListPermissionListPermissionType fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One group of the catalogue, its permissions in the server's order.
struct EmployeePermissionListPermissionList {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QList<EmployeePermissionListPermissionListPermissionType>> permissionType;

    static EmployeePermissionListPermissionList fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The groups of a catalogue reply, or nothing when its `status` is not the number 1 or it has
// no `permission_list`. Throws bx::json::DecodeError when the body is not a JSON object or a
// value is refused; the caller then keeps the groups it had.
std::optional<QList<EmployeePermissionListPermissionList>> readEmployeePermissionCatalogue(const QByteArray& body);
