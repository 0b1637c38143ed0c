#pragma once
// Reply of `partner_list`: one page of the business's partners.

#include "app/models/json/record.h"

// One partner; `user_images` keeps its elements exactly as sent.
struct PartnerListPartners {
    std::optional<qint64> id;
    std::optional<qint64> bussinessProfileId;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<qint64> verifySms;
    std::optional<qint64> verifyEmail;
    std::optional<QString> email;
    std::optional<qint64> registerStatus;
    std::optional<QList<bx::json::AnyValue>> userImages;

    static PartnerListPartners fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `partner_list`; a page with no partners ends the list.
struct PartnerListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<PartnerListPartners>> partners;

    static PartnerListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
