// Appointments, leads and reviews.

#include "app/models/entity/book_appointment_list_entity.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/models/entity/review_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Parses a fixture without going through a record, giving the untouched side of the round-trip
// comparisons.
Json fixtureJson(const char* name) { return Json::parse(bx::test::fixture(name).toStdString()); }

// In each fixture the first element must survive decoding and writing unchanged, while the second
// holds values that the records convert, drop or fill in, so it is checked field by field.
TEST(AppointmentRecords, AppointmentsLeadsAndReviewsDecodeAndWriteBack)
{
    const auto appointments = bx::json::decodeReply<BookAppointmentListEntity>(bx::test::fixture("book_appointment_list.json"));
    // A fatal check, because the code below takes elements 0 and 1; with fewer it must stop here.
    ASSERT_EQ(appointments.appointmentLists.value().size(), 2);
    const Json appointmentsIn = fixtureJson("book_appointment_list.json");
    const Json appointmentsOut = appointments.toJson();
    // Compares the whole nested object. With the ordered JSON type this covers key order as well
    // as values, so the writer has to follow the fixture's order.
    EXPECT_EQ(appointmentsOut["appointment_lists"][0], appointmentsIn["appointment_lists"][0]);
    const BookAppointmentListAppointmentLists& booked = appointments.appointmentLists->at(0);
    EXPECT_EQ(booked.customerInfo.value().location.json(), 5);            // the customer's stays a number
    EXPECT_EQ(booked.draftJobSheet.value().vehicleCategory, QStringLiteral("3"));
    EXPECT_EQ(booked.draftJobSheet->modelYear.json(), 2019);
    // Draft services are kept as raw JSON, so the price is looked up by key and not through a
    // typed field.
    EXPECT_EQ(booked.draftJobSheet->draftJobsheetServices.value().at(0).json().at("price"), 499.5);
    const BookAppointmentListAppointmentLists& other = appointments.appointmentLists->at(1);
    EXPECT_EQ(other.id, 902);
    EXPECT_FALSE(other.draftJobSheet); // only draft_Job_Sheet counts, and it is null
    EXPECT_EQ(other.garageInfo.value().location, QStringLiteral("5")); // the business's reads as text
    // Keys without a value are left out of an appointment, with one exception: draft_Job_Sheet is
    // listed although its value is null.
    EXPECT_EQ(keysOf(appointmentsOut["appointment_lists"][1]),
              QStringList({"id", "customer_id", "draft_jobsheet_id", "garage_id", "status", "time_ago", "customer_info",
                           "garage_info", "draft_Job_Sheet"}));

    const auto leads = bx::json::decodeReply<LeadListEntity>(bx::test::fixture("lead_list.json"));
    const Json leadsIn = fixtureJson("lead_list.json");
    const Json leadsOut = leads.toJson();
    EXPECT_EQ(keysOf(leadsOut), QStringList({"status", "message", "leads", "total_page"}));
    EXPECT_EQ(leadsOut["leads"][0], leadsIn["leads"][0]);
    EXPECT_EQ(leads.leads.value().at(1).phoneno, QStringLiteral("9000000078"));
    EXPECT_EQ(leads.leads->at(1).pinCode, QStringLiteral("560001"));
    EXPECT_EQ(leadsOut["leads"][1].size(), 26u);

    const auto reviews = bx::json::decodeReply<ReviewListEntity>(bx::test::fixture("review_list.json"));
    const Json reviewsIn = fixtureJson("review_list.json");
    const Json reviewsOut = reviews.toJson();
    EXPECT_EQ(reviewsOut["review"][0], reviewsIn["review"][0]);
    // The fraction is cut, not rounded, so this element could not match its fixture in a whole
    // comparison.
    EXPECT_EQ(reviews.review.value().at(1).rating, 4); // 4.5
    // Presence and null are checked apart, since a reply list without a value keeps its key.
    EXPECT_TRUE(reviewsOut["review"][1].contains("reply_list"));
    EXPECT_TRUE(reviewsOut["review"][1]["reply_list"].is_null());
}

// Shows how strict these three records are: a wrong type for a nested object, a list or an id
// refuses the whole reply, while phone and location numbers are accepted as text.
TEST(AppointmentRecords, ReadingRules)
{
    // The arrow access does not test for absence as value() does, so a row has to supply the list
    // with one element, and garage_info too where the location is read.
    const auto draft = [](const BookAppointmentListEntity& r) { return r.appointmentLists->at(0).draftJobSheet.has_value(); };
    const auto garageLocation = [](const BookAppointmentListEntity& r) { return r.appointmentLists->at(0).garageInfo->location; };
    const auto leadProfile = [](const LeadListEntity& r) { return r.leads->at(0).profileId; };
    const auto leadPhone = [](const LeadListEntity& r) { return r.leads->at(0).phoneno; };
    const auto rating = [](const ReviewListEntity& r) { return r.review->at(0).rating; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // Expected texts carry JSON's double quotes, because this table is compared directly: location
    // 5 must come out as "5" in quotes, a text. The draft key is matched by exact case, so
    // draft_job_sheet is ignored without an error, while a list under the exact key is refused. A
    // rating of 4.5 is cut to 4, but the text '4' is refused.
    const Row rows[] = {
        {"draft in lower case", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'draft_job_sheet':{'id':1}}]}", draft), "false"},
        {"draft exact key", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'draft_Job_Sheet':{'id':1}}]}", draft), "true"},
        {"draft a list", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'draft_Job_Sheet':[]}]}", draft), "refused"},
        {"draft services an object", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'draft_Job_Sheet':{'draft_jobsheet_services':{}}}]}", draft), "refused"},
        {"customer_info a text", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'customer_info':'Kiran'}]}", draft), "refused"},
        {"garage location 5", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'garage_info':{'location':5}}]}", garageLocation), "\"5\""},
        {"garage images of texts", decodedField<BookAppointmentListEntity>("{'appointment_lists':[{'garage_info':{'images':['a.jpg']}}]}", garageLocation), "refused"},
        {"lead profile_id text", decodedField<LeadListEntity>("{'leads':[{'profile_id':'88'}]}", leadProfile), "refused"},
        {"lead phone a number", decodedField<LeadListEntity>("{'leads':[{'phoneno':9000000078}]}", leadPhone), "\"9000000078\""},
        {"lead vehicles an object", decodedField<LeadListEntity>("{'leads':[{'vehicle_list':{}}]}", leadPhone), "refused"},
        {"rating 4.5", decodedField<ReviewListEntity>("{'review':[{'rating':4.5}]}", rating), "4"},
        {"rating absent", decodedField<ReviewListEntity>("{'review':[{}]}", rating), "null"},
        {"rating text", decodedField<ReviewListEntity>("{'review':[{'rating':'4'}]}", rating), "refused"},
        {"reply id text", decodedField<ReviewListEntity>("{'review':[{'reply_list':[{'id':'5'}]}]}", rating), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

} // namespace
