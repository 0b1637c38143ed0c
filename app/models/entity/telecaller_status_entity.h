/*
 * Carries the selectable call statuses from JSON into typed records and back, the reply's
 * conversion covering the entries nested in it.
 */
#pragma once
// Reply of `sales_telecaller_call_status`: the call statuses a salesman records on a follow-up.

#include "app/models/json/record.h"

struct TelecallerStatusTelecallerCallStatus {
    std::optional<qint64> id;
    std::optional<QString> name;
    // Not tied to one JSON type, so a caller must check what it holds before using it as a number.
    bx::json::AnyValue position;

    static TelecallerStatusTelecallerCallStatus fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct TelecallerStatusEntity {
    std::optional<qint64> status;
    std::optional<QList<TelecallerStatusTelecallerCallStatus>> telecallerCallStatus;

    static TelecallerStatusEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
