#include "app/models/entity/dashboard_count_report_entity.h"

#include "app/models/json/record_schema.h"

// A category reads its count and commission from its own keys, else the plain ones, and writes
// each under the plain key and then its own.
BX_RECORD(DashboardCountReportCategory,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("count", &Self::count, integer).readFrom("cat_count", "count"),
    alsoWrittenAs("cat_count", &Self::count),
    field("com_price", &Self::comPrice, decimal).readFrom("cat_com_price", "com_price"),
    alsoWrittenAs("cat_com_price", &Self::comPrice))

BX_RECORD(DashboardCountReportReferralCategory,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("count", &Self::count, integer).readFrom("ref_cat_count", "count"),
    alsoWrittenAs("ref_cat_count", &Self::count),
    field("com_price", &Self::comPrice, decimal).readFrom("ref_cat_com_price", "com_price"),
    alsoWrittenAs("ref_cat_com_price", &Self::comPrice))

BX_RECORD(DashboardCountReportCallStatus,
    field("name", &Self::name, text),
    field("count", &Self::count, integer))

BX_RECORD(DashboardCountReportEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("category", &Self::category, nestedList),
    field("call_status", &Self::callStatus, nestedList),
    field("referral_category", &Self::referralCategory, nestedList))
