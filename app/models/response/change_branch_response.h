#pragma once
// Reply of "change_branch": whether the server switched the user's active branch.

#include "app/models/json/record.h"

struct ChangeBranchResponse {
    std::optional<qint64> status;
    std::optional<QString> message;

    static ChangeBranchResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
