#pragma once
// Reply of how far the signed-in user's registration has got.

#include "app/models/json/record.h"

// Reply of `user_registration_step`; the step arrives as text ("4"; 4.0 gives "4.0").
struct StepCounterEntity {
    std::optional<qint64> status;
    std::optional<QString> registrationStep;
    std::optional<QString> message;

    static StepCounterEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
