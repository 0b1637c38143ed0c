#pragma once
// Reply of the signed-in employee's rights (`check_permission`). The spelling of the record
// names follows the server's.

#include "app/models/json/record.h"

// One single permission; `check_sub_permission` must be a JSON flag.
struct CehckPermissionPermissionPermissionType {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> checkSubPermission;

    static CehckPermissionPermissionPermissionType fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One permission group; `check_main_permission` must be a JSON flag.
struct CehckPermissionPermission {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> checkMainPermission;
    std::optional<QList<CehckPermissionPermissionPermissionType>> permissionType;

    static CehckPermissionPermission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CehckPermissionEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<CehckPermissionPermission>> permission;

    static CehckPermissionEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
