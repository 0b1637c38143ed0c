// Job cards with their lines, payments and parties; the action replies; drafts, history,
// activity and remarks.

#include "app/models/entity/activity_card_list_entity.h"
#include "app/models/entity/add_job_sheet_entity.h"
#include "app/models/entity/customer_draft_job_card_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/job_card_history_list_entity.h"
#include "app/models/entity/job_sheet_assign_employee_entity.h"
#include "app/models/entity/remark_garage_customer_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using bx::test::quoted;
using bx::test::Row;
using bx::test::expectRows;
using JobCards = GarageShopCustomerEmployeeReminderJobCardListEntity;


// The length of a list field; -1 when it holds no list.
template <class List>
std::optional<qint64> sizeOf(const std::optional<List>& list)
{
    // An empty list gives 0 and a missing one -1, so the tables can tell them apart. Both branches
    // are cast so that they have the same type.
    return list ? qint64(list->size()) : qint64(-1);
}

// The field `pick` takes from the first job card of a list reply whose one job card is `card`.
template <class Pick>
std::string card(std::string_view card, Pick pick)
{
    // Inside this body the name card means the parameter, not the function. The view is copied
    // into a std::string because a literal cannot be joined to a string_view with plus. The
    // wrapped text always has one element, but value() and at(0) are reached only if the reply
    // decodes.
    return decodedField<JobCards>("{'data':[" + std::string(card) + "]}", [&](const JobCards& r) { return pick(r.data.value().at(0)); });
}

// Job cards are read more leniently than employees. A scalar of the wrong type often leaves just
// its own field empty, and data that is an object counts as no list. An element that is not an
// object still refuses everything, as the row with the number 2 shows. The status '1', refused in
// other replies, is read here as 1.
TEST(JobCardRecords, ListReplyAndJobCardFollowTheirReaders)
{
    const auto data = [](const JobCards& r) { return r.data; };
    const auto listSize = [](const JobCards& r) { return sizeOf(r.data); };
    using Data = GarageShopCustomerEmployeeReminderJobCardListData;
    // Amounts become doubles whether they arrive as a number or as decimal text: 1250 is shown as
    // 1250.0 and '1250.50' as 1250.5. A thousands comma is not understood, so '1,250.50' leaves
    // the field empty without refusing the card.
    const auto bill = [](const Data& c) { return c.billAmount; };
    // Three keys can supply this list, and the length shows which one was used. The first key that
    // is not null decides, even if its value is unusable: the text '3' under assigneemployee gives
    // -1 although assign_employee beside it holds two entries. A null passes the choice on, so
    // employee_list then gives 1.
    const auto employees = [](const Data& c) { return sizeOf(c.assigneemployee); };
    // An id accepts 12.0 as 12 but drops 12.5, as it has no whole value. products stands in for a
    // null shopproduct only when it is an object; a list leaves the product empty. The two
    // round-off fields start at zero when their key is missing, unlike most others, which stay
    // null. days_reminder wins over days_until_reminder, so the pair '9' and '5' gives '5', and
    // the '9' is used only when it is alone.
    expectRows({
        {"data absent", decodedField<JobCards>("{'status':1}", data), "null"},
        {"data an object", decodedField<JobCards>("{'data':{'id':1}}", data), "null"},
        {"data null", decodedField<JobCards>("{'data':null}", data), "null"},
        {"data []", decodedField<JobCards>("{'data':[]}", listSize), "0"},
        {"data with a number", decodedField<JobCards>("{'data':[{'id':1},2]}", data), "refused"},
        {"status '1'", decodedField<JobCards>("{'status':'1'}", [](const JobCards& r) { return r.status; }), "1"},
        {"status true", decodedField<JobCards>("{'status':true}", [](const JobCards& r) { return r.status; }), "null"},
        {"id 12.0 (a whole-valued count)", card("{'id':12.0}", [](const Data& c) { return c.id; }), "12"},
        {"id 12.5", card("{'id':12.5}", [](const Data& c) { return c.id; }), "null"},
        {"bill_amount 1250", card("{'bill_amount':1250}", bill), "1250.0"},
        {"bill_amount 1250.5", card("{'bill_amount':1250.5}", bill), "1250.5"},
        {"bill_amount '1250.50'", card("{'bill_amount':'1250.50'}", bill), "1250.5"},
        {"bill_amount '1,250.50'", card("{'bill_amount':'1,250.50'}", bill), "null"},
        {"bill_amount ''", card("{'bill_amount':''}", bill), "null"},
        {"invoice_number 101", card("{'invoice_number':101}", [](const Data& c) { return c.invoiceNumber; }), "'101'"},
        {"assign_employee only", card("{'assign_employee':[{'id':1},{'id':2}]}", employees), "2"},
        {"assigneemployee '3' beside assign_employee", card("{'assigneemployee':'3','assign_employee':[{'id':1},{'id':2}]}", employees), "-1"},
        {"assigneemployee null, employee_list", card("{'assigneemployee':null,'employee_list':[{'id':1}]}", employees), "1"},
        {"shopproduct null, products an object", card("{'shopproduct':null,'products':{'name':'Battery'}}", [](const Data& c) { return c.shopproduct.value().name; }), "'Battery'"},
        {"products a list", card("{'products':[{'name':'Battery'}]}", [](const Data& c) { return c.shopproduct.has_value(); }), "false"},
        {"profile_info a list", card("{'profile_info':[{'id':1}]}", [](const Data& c) { return c.profileInfo.has_value(); }), "false"},
        {"round_off_amount absent", card("{}", [](const Data& c) { return c.roundOffAmount; }), "0.0"},
        {"round_off_amount ''", card("{'round_off_amount':''}", [](const Data& c) { return c.roundOffAmount; }), "null"},
        {"is_check_round_off absent", card("{}", [](const Data& c) { return c.isCheckRoundOff; }), "0"},
        {"days_reminder beside days_until_reminder", card("{'days_until_reminder':'9','days_reminder':'5'}", [](const Data& c) { return c.daysReminder; }), "'5'"},
        {"days_until_reminder alone", card("{'days_until_reminder':'9'}", [](const Data& c) { return c.daysReminder; }), "'9'"},
    });

    // The two reminder keys carry different values on purpose, so that the written card shows
    // which one the record kept.
    const auto written = decodeQuoted<JobCards>("{'data':[{'jobcard_type_id':2,'days_reminder':'5','days_until_reminder':'9','service_id':'5'}]}")
                             .data.value().at(0).toJson();
    const QStringList keys = keysOf(written);
    // Only four keys were sent, but the card writes its full set. Adding or removing a written
    // field changes this count.
    EXPECT_EQ(keys.size(), 81);
    // This key was in the input and still must not appear in the output.
    EXPECT_FALSE(keys.contains(QStringLiteral("jobcard_type_id")));
    // The two reminder keys must be neighbours, with days_until_reminder first. The positions mean
    // something because the written object keeps insertion order.
    EXPECT_EQ(keys.indexOf(QStringLiteral("days_until_reminder")) + 1, keys.indexOf(QStringLiteral("days_reminder")));
    // The record holds one reminder value and writes it under both keys, so the 9 that was sent
    // here is replaced by the 5 from days_reminder.
    EXPECT_EQ(written["days_until_reminder"], "5");
    EXPECT_EQ(written["days_reminder"], "5");
    EXPECT_EQ(written["service_id"], "5"); // as sent
    // A field that was never sent is written as null, so readers of the output can count on the
    // key being there.
    EXPECT_TRUE(written["remark"].is_null());
}

// Nested parts follow the same pattern as the card. A whole part of the wrong kind, such as an
// object for a commission list, is dropped, but a wrong element inside a list refuses the reply.
// That is why the text 'x' among the commissions fails everything while {} only leaves that list
// empty.
TEST(JobCardRecords, LinesPaymentsAndPartiesReadMoneyAsDecimals)
{
    using Data = GarageShopCustomerEmployeeReminderJobCardListData;
    // Takes the first received payment. '500.00' and 500.5 both end up as doubles, so trailing
    // zeros are gone and the first is shown as 500.0.
    const auto received = [](const Data& c) { return c.jobsheetReceivedPayments.value().at(0).paymentAmount; };
    // Returns a copy of the first employee, since plain auto drops the reference. The rows below
    // capture this picker by reference and read single fields from that copy.
    const auto employee = [](const Data& c) { return c.assigneemployee.value().at(0); };
    // employee_id falls back to id and then to user_id, but only past a null: with id 0 the answer
    // is 0 and the 7 is never reached, and 'abc' ends the search with no value although id holds
    // 5. is_disabled takes true or false only, so a 0 refuses the reply. garment_name is preferred
    // to name. The house number is also looked up under a key with a trailing blank, including
    // when the plain key is null. vehicle_type turns text into a number, while model_year turns a
    // number into text.
    expectRows({
        {"payment_amount 500.5", card("{'jobsheet_received_payments':[{'payment_amount':500.5}]}", received), "500.5"},
        {"payment_amount '500.00'", card("{'jobsheet_received_payments':[{'payment_amount':'500.00'}]}", received), "500.0"},
        {"service price 250.0", card("{'jobsheet_service':[{'price':250.0}]}", [](const Data& c) { return c.jobsheetService.value().at(0).price; }), "250.0"},
        {"line commission 12.5", card("{'jobsheet_service':[{'employee_commission':[{'commission':12.5}]}]}", [](const Data& c) { return c.jobsheetService.value().at(0).employeeCommission.value().at(0).commission; }), "12.5"},
        {"line commission list an object", card("{'jobsheet_service':[{'employee_commission':{}}]}", [](const Data& c) { return c.jobsheetService.value().at(0).employeeCommission.has_value(); }), "false"},
        {"line commission element a text", card("{'jobsheet_product':[{'employee_commission':['x']}]}", [](const Data& c) { return c.jobsheetProduct.has_value(); }), "refused"},
        {"employee commission '99.99'", card("{'assigneemployee':[{'commission':'99.99','bill_amount':1500.75}]}", [&](const Data& c) { return employee(c).commission; }), "99.99"},
        {"employee bill_amount 1500.75", card("{'assigneemployee':[{'commission':'99.99','bill_amount':1500.75}]}", [&](const Data& c) { return employee(c).billAmount; }), "1500.75"},
        {"employee_id null, id 0, user_id 7", card("{'assigneemployee':[{'employee_id':null,'id':0,'user_id':7}]}", [&](const Data& c) { return employee(c).employeeId; }), "0"},
        {"employee_id 'abc', id 5", card("{'assigneemployee':[{'employee_id':'abc','id':5}]}", [&](const Data& c) { return employee(c).employeeId; }), "null"},
        {"only username", card("{'assigneemployee':[{'username':'Kiran'}]}", [&](const Data& c) { return employee(c).toJson()["employee_name"] == "Kiran"; }), "true"},
        {"complaint is_disabled false", card("{'jobsheet_complaint':[{'is_disabled':false}]}", [](const Data& c) { return c.jobsheetComplaint.value().at(0).isDisabled; }), "false"},
        {"complaint is_disabled 0", card("{'jobsheet_complaint':[{'is_disabled':0}]}", [](const Data& c) { return c.jobsheetComplaint.has_value(); }), "refused"},
        {"garment name", card("{'jobsheet_garment':[{'garment_name':'Shirt','name':'Old'}]}", [](const Data& c) { return c.jobsheetGarment.value().at(0).name; }), "'Shirt'"},
        {"customer flat_house_number with a blank", card("{'shopcustomer':{'flat_house_number ':'B-12'}}", [](const Data& c) { return c.shopcustomer.value().flatHouseNumber; }), "'B-12'"},
        {"customer flat_house_number null", card("{'shopcustomer':{'flat_house_number':null,'flat_house_number ':'C-4'}}", [](const Data& c) { return c.shopcustomer.value().flatHouseNumber; }), "'C-4'"},
        {"vehicle_type '3'", card("{'vehicle_info':{'vehicle_type':'3','model_year':2019}}", [](const Data& c) { return c.vehicleInfo.value().vehicleType; }), "3"},
        {"model_year 2019", card("{'vehicle_info':{'vehicle_type':'3','model_year':2019}}", [](const Data& c) { return c.vehicleInfo.value().modelYear; }), "'2019'"},
        {"business location 411001", card("{'profile_info':{'location':411001}}", [](const Data& c) { return c.profileInfo.value().location; }), "'411001'"},
        {"product images []", card("{'shopproduct':{'product_image':[]}}", [](const Data& c) { return sizeOf(c.shopproduct.value().productImage); }), "0"},
        {"product images absent", card("{'shopproduct':{}}", [](const Data& c) { return c.shopproduct.value().productImage.has_value(); }), "false"},
    });

    // One card gathers the parts whose written form differs from what was read, so that a single
    // toJson call covers them.
    const auto job = decodeQuoted<JobCards>(
                         "{'data':[{'jobsheet_discount_payments':[{'id':4,'account_id':2}],'jobsheet_advance_payments':[{'id':1}],"
                         "'jobsheet_garment':[{'garment_name':'Shirt','name':'Old'}],'shopcustomer':{'flat_house_number ':'B-12'},"
                         "'profile_info':{'business_phoneno':9000000077},'shopproduct':{'mrp':'499.00'}}]}")
                         .data.value().at(0);
    const auto written = job.toJson();
    // The two payment lists write different keys. A discount payment leaves out account_id even
    // though 2 was sent, while an advance payment writes it as null even though none was sent.
    EXPECT_FALSE(written["jobsheet_discount_payments"][0].contains("account_id"));
    EXPECT_TRUE(written["jobsheet_advance_payments"][0].contains("account_id"));
    EXPECT_TRUE(written["jobsheet_advance_payments"][0]["account_id"].is_null());
    // Values read from a second key go out under the main key only: Shirt replaces Old under name,
    // and garment_name disappears.
    EXPECT_EQ(written["jobsheet_garment"][0]["name"], "Shirt");
    EXPECT_FALSE(written["jobsheet_garment"][0].contains("garment_name"));
    EXPECT_EQ(written["shopcustomer"]["flat_house_number"], "B-12");
    // The key checked here ends in a blank. It is accepted on reading and never written, so output
    // settles on the plain spelling.
    EXPECT_FALSE(written["shopcustomer"].contains("flat_house_number "));
    // Stays a JSON number, whereas the location in the same object is turned into text.
    EXPECT_EQ(written["profile_info"]["business_phoneno"], 9000000077);
    // The price label keeps its text exactly, with both zeros. An amount read as a double would
    // have come out as 499.0.
    EXPECT_EQ(written["shopproduct"]["mrp"], "499.00");
}

TEST(JobCardRecords, ActionRepliesCarryTheirHeader)
{
    // jobcard_date is present but null, so the date has to come from job_card_date. The test then
    // checks that only the first of the two names is written.
    const auto created = decodeQuoted<AddJobSheetEntity>(
        "{'status':1,'garage_jobsheet':{'id':57,'jobcard_date':null,'job_card_date':'2024-05-01'}}");
    // The arrow accesses below are undefined on an empty optional, so the test must stop here if
    // the header is missing.
    ASSERT_TRUE(created.garageJobsheet);
    EXPECT_EQ(created.garageJobsheet->id, 57);
    EXPECT_EQ(created.garageJobsheet->jobcardDate, QStringLiteral("2024-05-01"));
    const auto header = created.toJson()["garage_jobsheet"];
    EXPECT_EQ(header["jobcard_date"], "2024-05-01");
    EXPECT_FALSE(header.contains("job_card_date"));
    // message comes before status here, the reverse of the employee list reply.
    EXPECT_EQ(keysOf(created.toJson()), QStringList({"message", "status", "garage_jobsheet"}));

    const auto status = [](const AddJobSheetEntity& r) { return r.status; };
    // The trailing underscore keeps this picker apart from the JSON value named header a few lines
    // up, which is in the same scope.
    const auto header_ = [](const JobSheetAssignEmployeeEntity& r) { return r.garageJobsheet.has_value(); };
    // status is stricter here than in the job card list: '1' is refused, not converted. A fraction
    // is cut off and not rounded, so 1.9 gives 1, while a job card id of 12.5 gave no value. In an
    // assignment reply, data can stand in for a missing garage_jobsheet, but only as an object. A
    // text under garage_jobsheet gives no header, even with a usable data object beside it.
    expectRows({
        {"status '1'", decodedField<AddJobSheetEntity>("{'status':'1'}", status), "refused"},
        {"status 1.9", decodedField<AddJobSheetEntity>("{'status':1.9}", status), "1"},
        {"message 404", decodedField<AddJobSheetEntity>("{'message':404}", [](const AddJobSheetEntity& r) { return r.message; }), "'404'"},
        {"no garage_jobsheet", decodedField<AddJobSheetEntity>("{'status':1}", [](const AddJobSheetEntity& r) { return r.garageJobsheet.has_value(); }), "false"},
        {"assignment header ''", decodedField<JobSheetAssignEmployeeEntity>("{'garage_jobsheet':'','data':{'id':5}}", header_), "false"},
        {"assignment data a list", decodedField<JobSheetAssignEmployeeEntity>("{'data':[{'id':5}]}", header_), "false"},
        {"assignment from data", decodedField<JobSheetAssignEmployeeEntity>("{'data':{'employee_id':'7,9'}}", [](const JobSheetAssignEmployeeEntity& r) { return r.garageJobsheet.value().assignedEmployeeId; }), "'7,9'"},
    });
    // The employee_id sent inside data fills two fields of the header, and both are written under
    // garage_jobsheet. The text '7,9' is kept whole and not split into ids. The data key itself
    // does not come back.
    const auto assigned = decodeQuoted<JobSheetAssignEmployeeEntity>("{'data':{'employee_id':'7,9'}}").toJson();
    EXPECT_EQ(assigned["garage_jobsheet"]["garage_employee_id"], "7,9");
    EXPECT_EQ(assigned["garage_jobsheet"]["assigned_employee_id"], "7,9");
    EXPECT_FALSE(assigned.contains("data"));
}

TEST(JobCardRecords, DraftsHistoryActivityAndRemarks)
{
    using Drafts = CustomerDraftJobCardListEntity;
    // The three pickers throw if a list on the way is missing or its first element is not there.
    // Rows that expect refused therefore test the outer list with has_value, as decoding should
    // fail before a picker runs.
    const auto firstDraft = [](const Drafts& r) { return r.jobsheetList.value().at(0); };
    using History = JobCardHistoryListEntity;
    const auto entry = [](const History& r) { return r.repairHistory.value().at(0); };
    using Activity = ActivityCardListEntity;
    const auto action = [](const Activity& r) { return r.data.value().at(0).activities.value().at(0); };
    // Readers differ in strictness, so a rule seen in one record cannot be assumed for another. A
    // draft refuses a list under shopproduct, which a job card only drops, though null is fine in
    // both. History amounts accept '1499.75' as a number, but reminder_km refuses '5000'. In one
    // activity, jobsheet_id refuses '15' while lead_id keeps it as text. A vehicle_id of 12.0 is
    // read as 12, and insurance keeps a plain true.
    expectRows({
        {"no jobsheet_list", decodedField<Drafts>("{'total_page':1}", [](const Drafts& r) { return r.jobsheetList.has_value(); }), "false"},
        {"draft shopproduct a list", decodedField<Drafts>("{'jobsheet_list':[{'shopproduct':[]}]}", [](const Drafts& r) { return r.jobsheetList.has_value(); }), "refused"},
        {"draft shopproduct null", decodedField<Drafts>("{'jobsheet_list':[{'shopproduct':null}]}", [&](const Drafts& r) { return firstDraft(r).shopproduct.has_value(); }), "false"},
        {"draft vehicle_id 12.0", decodedField<Drafts>("{'jobsheet_list':[{'vehicle_id':12.0}]}", [&](const Drafts& r) { return firstDraft(r).vehicleId; }), "12"},
        {"draft insurance true", decodedField<Drafts>("{'jobsheet_list':[{'insurance':true}]}", [&](const Drafts& r) { return firstDraft(r).insurance; }), "true"},
        {"draft complaint a text", decodedField<Drafts>("{'jobsheet_list':[{'complaints':['Noise']}]}", [](const Drafts& r) { return r.jobsheetList.has_value(); }), "refused"},
        {"draft date from job_card_date", decodedField<Drafts>("{'jobsheet_list':[{'jobcard_date':null,'job_card_date':'2024-06-10'}]}", [&](const Drafts& r) { return firstDraft(r).toJson().contains("job_card_date"); }), "false"},
        {"history total_amount 1499.75", decodedField<History>("{'repair_history':[{'total_amount':1499.75}]}", [&](const History& r) { return entry(r).totalAmount; }), "1499.75"},
        {"history due_amount 999.75", decodedField<History>("{'repair_history':[{'due_amount':999.75}]}", [&](const History& r) { return entry(r).dueAmount; }), "999.75"},
        {"history total_amount '1499.75'", decodedField<History>("{'repair_history':[{'total_amount':'1499.75'}]}", [&](const History& r) { return entry(r).totalAmount; }), "1499.75"},
        {"history reminder_km '5000'", decodedField<History>("{'repair_history':[{'reminder_km':'5000'}]}", [](const History& r) { return r.repairHistory.has_value(); }), "refused"},
        {"activity jobsheet_id '15'", decodedField<Activity>("{'data':[{'activities':[{'jobsheet_id':'15'}]}]}", [](const Activity& r) { return r.data.has_value(); }), "refused"},
        {"activity lead_id '15'", decodedField<Activity>("{'data':[{'activities':[{'lead_id':'15'}]}]}", [&](const Activity& r) { return action(r).leadId; }), "'15'"},
        {"remarks totalPages 3 beside total_page", decodedField<RemarkGarageCustomerListEntity>("{'totalPages':3,'total_page':9}", [](const RemarkGarageCustomerListEntity& r) { return r.totalPages; }), "3"},
        {"remark follow_up null", decodedField<RemarkGarageCustomerListEntity>("{'data':[{'follow_up':null}]}", [](const RemarkGarageCustomerListEntity& r) { return r.data.value().at(0).followUp; }), "null"},
    });
    // totalPages wins with 3 when both spellings are sent, and the other spelling is not written
    // back.
    const auto remarks = decodeQuoted<RemarkGarageCustomerListEntity>("{'totalPages':3,'total_page':9}").toJson();
    EXPECT_FALSE(remarks.contains("total_page"));

    // Decodes a single day directly, without a reply around it, so that it can be passed to
    // withDays as a ready record.
    const ActivityCardListData today = decodeQuoted<ActivityCardListData>("{'date_label':'Today','activities':[]}");
    // Builds a reply from records instead of from JSON text. The nullopt comes out as a null
    // total_page, so an unknown page count keeps its key. The two ones appear as status and
    // current_page.
    const auto built = ActivityCardListEntity::withDays({today}, 1, QStringLiteral("Success"), std::nullopt, 1);
    // Comparing the whole string fixes the key order as well as the values, with data last. The
    // empty activities list must be written as [] and not as null.
    EXPECT_EQ(built.toString().toStdString(),
              quoted("{'status':1,'message':'Success','total_page':null,'current_page':1,'data':[{'date_label':'Today','activities':[]}]}"));
}

} // namespace
