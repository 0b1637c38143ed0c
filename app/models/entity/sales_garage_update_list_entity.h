#pragma once
// Reply of `garage_shop_add_update_business_profile` and `garage_shop_add_update_with_out_otp`:
// the business a salesman saved. Its record reads the phones and the partners' contact keys only
// under their first-choice names and keeps `last_followup` as sent.

#include "app/models/entity/sales_garage_add_list_entity.h"

using SalesGarageUpdateListGarageBusinessImage = SalesGarageAddListGarageBusinessImage;
using SalesGarageUpdateListGarageBusinessService = SalesGarageAddListGarageBusinessService;

struct SalesGarageUpdateListGaragePartner : SalesGarageAddListGaragePartner {
    static SalesGarageUpdateListGaragePartner fromJson(const simdjson::dom::element& json);
};

struct SalesGarageUpdateListGarage : SalesGarageFields<SalesGarageUpdateListGaragePartner, bx::json::AnyValue> {
    static SalesGarageUpdateListGarage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesGarageUpdateListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<QList<SalesGarageUpdateListGarage>> garage;

    static SalesGarageUpdateListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
