#pragma once
// Reply of `garage_shop_jobcard_image_delete`: deleted when `status` or `success` is the
// number 1; the text is `message`, else `msg`.

#include "app/models/json/record.h"

struct JobcardImageDeleteEntity {
    bx::json::AnyValue status;
    bx::json::AnyValue success;
    std::optional<QString> message;
    std::optional<QString> msg;

    static JobcardImageDeleteEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool succeeded() const;
    // `message`, else `msg`; empty when neither has text.
    QString text() const;
};
