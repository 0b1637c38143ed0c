#pragma once
// Reply of the referral points the signed-in account has earned (`referral_point_list`).

#include "app/models/json/record.h"

// One entry; `points` must be a JSON number (12.9 reads 12).
struct ReffralPointListReferralPointList {
    std::optional<qint64> id;
    std::optional<qint64> points;
    std::optional<QString> pointType;
    std::optional<QString> referralUserName;
    std::optional<QString> createdDate;

    static ReffralPointListReferralPointList fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ReffralPointListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<ReffralPointListReferralPointList>> referralPointList;

    static ReffralPointListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
