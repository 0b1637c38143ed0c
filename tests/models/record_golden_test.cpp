// Every record family of the job cards, the catalogue, the orders and the master lists against
// its golden files: a reply decoded from tests/fixtures/<name>.json and written back equals
// tests/fixtures/<name>.written.json key for key, in order; and a reply with one wrong-typed
// strict field is refused as a whole. A missing or different golden file leaves the written
// reply in the test output folder, to compare or to adopt.

#include "app/models/entity/account_service_list_entity.h"
#include "tests/support/test_paths.h"
#include "app/models/entity/activity_card_list_entity.h"
#include "app/models/entity/add_job_sheet_entity.h"
#include "app/models/entity/customer_draft_job_card_list_entity.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/entity/employee_commission_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/genaral_commission_list_entity.h"
#include "app/models/entity/job_card_history_list_entity.h"
#include "app/models/entity/job_sheet_assign_employee_entity.h"
#include "app/models/entity/job_sheet_remider_status_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/order_accept_reject_list_entity.h"
#include "app/models/entity/product_brand_suggestion_entity.h"
#include "app/models/entity/product_registration_entity.h"
#include "app/models/entity/remark_garage_customer_list_entity.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/status_update_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "tests/models/json_test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using bx::test::refusesQuoted;

using RoundTrip = Json (*)(std::string_view body);

// Reads sample replies through their record types and compares what is written back with stored
// files. This template gives each record type the same plain function signature, so tables can
// pair a fixture name with a function pointer and one loop can serve unrelated types. The loops
// hand the written map to expectGolden, which reports a difference without stopping the test, so
// one run can show several. The last test takes the opposite case and checks that single
// wrong-typed values are refused.
template <class T>
Json roundTrip(std::string_view body)
{
    return bx::json::decodeReply<T>(body).toJson();
}

// Compares `written` with the golden file; on a difference, leaves `written` beside the test
// output for review.
void expectGolden(const std::string& name, const Json& written)
{
    const QByteArray golden = bx::test::fixture((name + ".written.json").c_str());
    // A missing golden file becomes a null value, and parsing with exceptions turned off makes a
    // broken one a discarded value. Neither equals a written object, so both cases fall through to
    // the failure path below instead of throwing.
    const Json expected = golden.isEmpty() ? Json() : Json::parse(golden.toStdString(), nullptr, false);
    // Equality on this ordered type includes key order, so the same keys and values in another
    // order count as a difference.
    if (expected == written)
        return;
    // The folder must exist before the file is opened, because QFile creates the file but not its
    // parent folders. mkpath also succeeds when the folder is already there.
    QDir().mkpath(bx::test::testOutputDir());
    QFile out(bx::test::testOutputDir() + QStringLiteral("/") + QString::fromStdString(name) + QStringLiteral(".written.json"));
    // If the file cannot be opened the test still fails below, and that message carries the whole
    // reply. The indented dump with a final newline is meant for line-by-line comparison with a
    // golden file.
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray::fromStdString(written.dump(2) + "\n"));
    // This failure is not fatal: the function returns and the caller goes on to its next check.
    ADD_FAILURE() << name << " written back differs from its golden file; got " << written.dump();
}

// Each family passes through three steps: decode, compare with its golden file and, where allowed,
// decode the written map once more.
TEST(RecordGoldenFiles, EachFamilyDecodesAndWritesBackItsGoldenReply)
{
    struct Family {
        const char* fixture;
        // A plain function pointer hides the record type, which is what lets the families share
        // one array.
        RoundTrip roundTrip;
        // Whether the written reply reads back to the same record. Not for replies with a field
        // whose null takes a default (a job card's round-off) or sends the reader to another
        // key (a service's price written as null, read again from its selling price).
        bool readsBackAlike = true;
    };
    // A new family needs a row here, a fixture and a golden file with the same base name. The flag
    // is true unless a row says otherwise, so only the two records that read differently the
    // second time set it to false.
    const Family families[] = {
        {"job_card_list", roundTrip<GarageShopCustomerEmployeeReminderJobCardListEntity>, false},
        {"add_job_sheet", roundTrip<AddJobSheetEntity>},
        {"status_update", roundTrip<StatusUpdateEntity>},
        {"reminder_status_update", roundTrip<JobSheetRemiderStatusEntity>},
        {"assign_employee", roundTrip<JobSheetAssignEmployeeEntity>},
        {"customer_draft_job_card_list", roundTrip<CustomerDraftJobCardListEntity>},
        {"repair_history", roundTrip<JobCardHistoryListEntity>},
        {"activity_list", roundTrip<ActivityCardListEntity>},
        {"remark_list", roundTrip<RemarkGarageCustomerListEntity>},
        {"service_list", roundTrip<ServiceListEntity>, false},
        {"vehicle_product_list", roundTrip<VehicleProductListEntity>},
        {"employee_commission_list", roundTrip<EmployeeCommissionListEntity>},
        {"general_commission_list", roundTrip<GenaralCommissionListEntity>},
        {"order_list", roundTrip<OrderAcceptRejectListEntity>},
        {"dashboard_shop_product_list", roundTrip<DashboardShopProductListEntity>},
        {"account_service_list", roundTrip<AccountServiceListEntity>},
        {"product_registration", roundTrip<ProductRegistrationEntity>},
        {"product_brand_suggestion", roundTrip<ProductBrandSuggestionEntity>},
    };
    for (const Family& family : families) {
        const QByteArray body = bx::test::fixture((std::string(family.fixture) + ".json").c_str());
        // The try block sits inside the loop, so a reply that fails to decode is reported under
        // its own name and the remaining families still run.
        try {
            // The view does not own the bytes, so body has to outlive this call. The size is
            // passed along, so the length does not depend on a terminating zero.
            const Json written = family.roundTrip(std::string_view(body.constData(), std::size_t(body.size())));
            expectGolden(family.fixture, written);
            // The second pass starts from the written map, so it shows whether a record can read
            // its own output. It is compared with the first write, not with the golden file, so it
            // still means something when the golden comparison has failed.
            if (family.readsBackAlike)
                EXPECT_EQ(family.roundTrip(written.dump()), written) << family.fixture;
        } catch (const std::exception& error) {
            ADD_FAILURE() << family.fixture << " did not decode: " << error.what();
        }
    }
}

// The master lists share one input file and one golden file, each an object with one entry per
// list, so a difference in any list shows up as a single failure for the whole object.
TEST(RecordGoldenFiles, MasterRepliesWriteBackTheirGoldenLists)
{
    const std::pair<const char*, RoundTrip> masters[] = {
        {"complaint_list", roundTrip<ComplainListEntity>},
        {"gst_tax_list", roundTrip<GstTaxEntity>},
        {"hsn_code_search", roundTrip<HsnCodeEntity>},
        {"measurement_unit_list", roundTrip<MeasurementUnitEntity>},
        {"product_category_list", roundTrip<ShopProductCategoryListEntity>},
        {"shop_product_type_list", roundTrip<ShopProductTypeListEntity>},
        {"job_card_type_list", roundTrip<JobCardTypeListEntity>},
        {"work_type_list", roundTrip<WorkTypeListEntity>},
        {"reminder_month_list", roundTrip<RemindermonthListEntity>},
        {"reminder_km_list", roundTrip<ReminderKmListEntity>},
        {"garment_list", roundTrip<GarmentListResponse>},
        {"color_list", roundTrip<ColorListResponse>},
    };
    // Parsed outside any try block and with exceptions on: without this file there is nothing to
    // loop over, so the test ends here.
    const Json replies = Json::parse(bx::test::fixture("master_lists.json").toStdString());
    // Entries are added in the order of the table above and key order counts in the comparison, so
    // moving or adding a row there also changes what the golden file must contain.
    Json written = Json::object();
    for (const auto& [endpoint, reply] : masters) {
        // The const lookup below requires the key to exist, so a missing entry ends the test here,
        // before the golden comparison.
        ASSERT_TRUE(replies.contains(endpoint)) << endpoint;
        try {
            written[endpoint] = reply(replies[endpoint].dump());
        } catch (const std::exception& error) {
            // The loop goes on after a failed decode, and the golden comparison below still runs
            // on what was collected.
            ADD_FAILURE() << endpoint << " did not decode: " << error.what();
        }
    }
    expectGolden("master_lists", written);

    // The dropdown reply has its own fixture and is checked by field, not against a golden file.
    // The two assertions guard the at(0) calls that follow.
    const auto types = bx::json::decodeReply<CommonDropdownListEntity>(bx::test::fixture("service_type_list.json"));
    ASSERT_TRUE(types.data);
    ASSERT_EQ(types.data->size(), 1);
    EXPECT_EQ(types.data->at(0).name, QStringLiteral("Wash"));
    EXPECT_EQ(types.data->at(0).imageUrl, QStringLiteral("https://img/wash.png"));
}

// Each row holds a small reply with one value of the wrong kind, often several levels down, to
// show that strictness reaches nested lists and is not limited to the top level.
TEST(RecordGoldenFiles, AWrongTypedStrictFieldRefusesTheWholeReply)
{
    struct Row {
        const char* what;
        bool refused;
    };
    // The first row puts the bad element after a good one: {'id':1} decodes, then 5 refuses the
    // list. Close kinds do not pass either: is_disabled 0 is no boolean, 'true' is only a text,
    // and the ids sent as '57' or '9' are not turned into numbers. It works the other way too,
    // with gst_percentage 18 and sequence 1 refused because they are numbers. Loosening one of
    // these readers makes its row fail.
    const Row rows[] = {
        {"job card list: a data element that is a number", refusesQuoted<GarageShopCustomerEmployeeReminderJobCardListEntity>("{'data':[{'id':1},5]}")},
        {"job card: a complaint's is_disabled 0", refusesQuoted<GarageShopCustomerEmployeeReminderJobCardListEntity>("{'data':[{'jobsheet_complaint':[{'is_disabled':0}]}]}")},
        {"job card: a line commission's is_check_disabled 'true'", refusesQuoted<GarageShopCustomerEmployeeReminderJobCardListEntity>("{'data':[{'jobsheet_service':[{'employee_commission':[{'is_check_disabled':'true'}]}]}]}")},
        {"create: status '1'", refusesQuoted<AddJobSheetEntity>("{'status':'1'}")},
        {"create: garage_jobsheet a list", refusesQuoted<AddJobSheetEntity>("{'status':1,'garage_jobsheet':[]}")},
        {"status change: header id text", refusesQuoted<StatusUpdateEntity>("{'status':1,'garage_jobsheet':{'id':'57'}}")},
        {"reminder status: reminder_km_id text", refusesQuoted<JobSheetRemiderStatusEntity>("{'garage_jobsheet':{'reminder_km_id':'2'}}")},
        {"assignment: header vehicle_id text", refusesQuoted<JobSheetAssignEmployeeEntity>("{'data':{'vehicle_id':'9'}}")},
        {"drafts: shopproduct a list", refusesQuoted<CustomerDraftJobCardListEntity>("{'jobsheet_list':[{'shopproduct':[]}]}")},
        {"drafts: total_page text", refusesQuoted<CustomerDraftJobCardListEntity>("{'total_page':'1'}")},
        {"history: repair_history an object", refusesQuoted<JobCardHistoryListEntity>("{'repair_history':{}}")},
        {"activity: jobsheet_id text", refusesQuoted<ActivityCardListEntity>("{'data':[{'activities':[{'jobsheet_id':'15'}]}]}")},
        {"remarks: id text", refusesQuoted<RemarkGarageCustomerListEntity>("{'data':[{'id':'5'}]}")},
        {"services: vehicle_service an object", refusesQuoted<ServiceListEntity>("{'vehicle_service':{}}")},
        {"parts: a commission id text", refusesQuoted<VehicleProductListEntity>("{'vehicle_parts':[{'employee_commission':[{'id':'1'}]}]}")},
        {"employee commissions: status '1'", refusesQuoted<EmployeeCommissionListEntity>("{'status':'1'}")},
        {"general commissions: a product_id text", refusesQuoted<GenaralCommissionListEntity>("{'product_commission':[{'product_id':'14'}]}")},
        {"orders: business_phoneno a number", refusesQuoted<OrderAcceptRejectListEntity>("{'orders':[{'business_phoneno':9000000077}]}")},
        {"orders: order_items an object", refusesQuoted<OrderAcceptRejectListEntity>("{'orders':[{'order_items':{}}]}")},
        {"catalogue: an items element that is text", refusesQuoted<DashboardShopProductListEntity>("{'items':['x']}")},
        {"catalogue: shop_details images an object", refusesQuoted<DashboardShopProductListEntity>("{'items':[{'shop_details':{'images':{}}}]}")},
        {"accounting services: image an object", refusesQuoted<AccountServiceListEntity>("{'services':[{'image':{}}]}")},
        {"product registration: status '1'", refusesQuoted<ProductRegistrationEntity>("{'status':'1'}")},
        {"brands: brand_manufacturer a number", refusesQuoted<ProductBrandSuggestionEntity>("{'status':1,'brand':[{'brand_manufacturer':5}]}")},
        {"complaints: total_page '3'", refusesQuoted<ComplainListEntity>("{'total_page':'3'}")},
        {"GST rates: gst_percentage 18", refusesQuoted<GstTaxEntity>("{'data':[{'gst_percentage':18}]}")},
        {"garments: name a number", refusesQuoted<GarmentListResponse>("{'garments':[{'name':5}]}")},
        {"colours: sequence a number", refusesQuoted<ColorListResponse>("{'data':[{'sequence':1}]}")},
        {"laundry types: image a number", refusesQuoted<CommonDropdownListEntity>("{'data':[{'image':5}]}")},
    };
    // The results were computed while the table was built, so this loop only reports them, and a
    // non-fatal check lets it name each row that was accepted.
    for (const Row& row : rows)
        EXPECT_TRUE(row.refused) << row.what;
}

} // namespace
