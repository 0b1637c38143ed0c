/*
 * Represents a single content page wrapped in a status reply; decoding starts at the outer record,
 * which reads the page as a nested object, and encoding runs the same way back.
 */
#pragma once
// Reply of `terms-conditions`: one content page.

#include "app/models/json/record.h"

struct TermsData {
    std::optional<qint64> id;
    std::optional<QString> pageTitle;
    std::optional<QString> longDescription; // HTML
    std::optional<QString> metaTitle;
    std::optional<QString> metaDescription;
    bx::json::AnyValue image;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt; // ISO 8601 date-time
    bx::json::AnyValue deletedAt;

    static TermsData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct TermsEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // One page, not a list; test it before use, since a reply can be decoded without a page.
    std::optional<TermsData> data;

    static TermsEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
