#pragma once
// Reply of `group_name_list` and the other short account-master lists: one flat list, also
// when the server groups the entries under their main groups.

#include "app/models/json/record.h"

// One account group (or master entry). `is_editable` false marks a system group.
struct AccountMasterData {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> groupDisplayName;
    std::optional<qint64> underGroupId;
    std::optional<QString> underGroupName;
    std::optional<qint64> sequence;
    std::optional<bool> isEditable;
    std::optional<QString> mainGroupName;
    std::optional<QString> superGroupName;

    static AccountMasterData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // The name with where it sits: "CASH - CURRENT ASSETS [ASSETS]", "CASH [ASSETS]" without a
    // super group, "CASH" with only the name.
    QString displayNameWithFullHierarchy() const;
    // Where the group sits, without its own name: "CURRENT ASSETS [ASSETS]", "[ASSETS]" without
    // a super group, "CURRENT ASSETS" without a main group, empty with neither.
    QString displayHierarchyWithoutName() const;
};

struct AccountMasterEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Never empty after reading: no list reads as an empty one.
    std::optional<QList<AccountMasterData>> data;
    std::optional<qint64> totalPage;

    static AccountMasterEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
