#pragma once
// Reply of deleting a business or user image.

#include "app/models/json/record.h"

// Reply of `business_image_delete` and `user_image_delete`: `success`, not `status`, is 1 when
// the image was deleted; a `status` key is ignored.
struct BusinessImageDeleteEntity {
    std::optional<qint64> success;
    std::optional<QString> message;

    static BusinessImageDeleteEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
