#include "app/models/entity/dashboard_count_report_entity.h"

#include "app/models/json/record_schema.h"

namespace {

using Json = nlohmann::ordered_json;

// A category reads its count and commission from its own keys, else the plain ones.
template <class Self>
Self readCategory(const simdjson::dom::element& json, std::string_view countKey, std::string_view priceKey)
{
    using namespace bx::json;
    static const auto table = makeSchema<Self>(
        field("id", &Self::id, integer),
        field("name", &Self::name, text),
        field("count", &Self::count, integer).readFrom(countKey, "count"),
        field("com_price", &Self::comPrice, decimal).readFrom(priceKey, "com_price"));
    return table.read(json);
}

// ... and writes each under the plain key and then its own.
template <class Self>
Json writeCategory(const Self& category, const char* countKey, const char* priceKey)
{
    using bx::json::detail::toJsonValue;
    Json out = Json::object();
    out["id"] = toJsonValue(category.id);
    out["name"] = toJsonValue(category.name);
    out["count"] = toJsonValue(category.count);
    out[countKey] = toJsonValue(category.count);
    out["com_price"] = toJsonValue(category.comPrice);
    out[priceKey] = toJsonValue(category.comPrice);
    return out;
}

} // namespace

DashboardCountReportCategory DashboardCountReportCategory::fromJson(const simdjson::dom::element& json)
{
    return readCategory<DashboardCountReportCategory>(json, "cat_count", "cat_com_price");
}
Json DashboardCountReportCategory::toJson() const { return writeCategory(*this, "cat_count", "cat_com_price"); }
QString DashboardCountReportCategory::toString() const { return bx::json::compactText(toJson()); }

DashboardCountReportReferralCategory DashboardCountReportReferralCategory::fromJson(const simdjson::dom::element& json)
{
    return readCategory<DashboardCountReportReferralCategory>(json, "ref_cat_count", "ref_cat_com_price");
}
Json DashboardCountReportReferralCategory::toJson() const { return writeCategory(*this, "ref_cat_count", "ref_cat_com_price"); }
QString DashboardCountReportReferralCategory::toString() const { return bx::json::compactText(toJson()); }

BX_RECORD(DashboardCountReportCallStatus,
    field("name", &Self::name, text),
    field("count", &Self::count, integer))

BX_RECORD(DashboardCountReportEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("category", &Self::category, nestedList),
    field("call_status", &Self::callStatus, nestedList),
    field("referral_category", &Self::referralCategory, nestedList))
