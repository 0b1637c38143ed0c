// What happened to a job card, through the stand-in server: the deletes, the past job cards of
// the demo vehicle page by five, the activity log in day groups, and a salesman's visits.

#include "standin_fixture.h"

#include <set>

namespace bx::test {
namespace {

class HistoryRoadTest : public StandinFixture {};

TEST_F(HistoryRoadTest, TheDemoVehicleHasItsSixCardsAndSevenPastInvoicesInPagesOfFive)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer first = post("repair_history_list", Json{{"vehicle_id", "1"}, {"page", 1}}, token);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    ASSERT_EQ(first.body["repair_history"].size(), 5u);
    // Six cards and seven invoices are 13 rows, which at five a page gives pages of 5, 5 and 3.
    EXPECT_EQ(first.body["total_page"], 3);
    // The business's own cards of the vehicle are its newest history.
    EXPECT_EQ(first.body["repair_history"][0]["invoice_number"], "JC-1011");
    EXPECT_EQ(first.body["repair_history"][0]["date"], "2026-12-11");
    EXPECT_EQ(first.body["repair_history"][0]["shopcustomer"]["username"], "Anil Sharma");
    const Answer second = post("repair_history_list", Json{{"vehicle_id", "1"}, {"page", 2}}, token);
    ASSERT_EQ(second.body["repair_history"].size(), 5u);
    // Page one holds five of the six cards, so the sixth opens page two and the invoices begin on
    // the row after it. The two kinds are paged as one list.
    EXPECT_EQ(second.body["repair_history"][0]["invoice_number"], "JC-1001");
    // A reference into second, which must stay alive for as long as invoice is used.
    const Json& invoice = second.body["repair_history"][1];
    EXPECT_EQ(invoice["invoice_number"], "INV-0807");
    EXPECT_EQ(invoice["shopcustomer"]["phoneno"], "9812345670");
    // Only the start and the end of the address are compared, because the port between them
    // belongs to the running server.
    const std::string url = invoice["invoice_url"].get<std::string>();
    EXPECT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
    EXPECT_TRUE(url.ends_with("/invoices/INV-0807.pdf")) << url;
    EXPECT_EQ(second.body["repair_history"][0]["invoice_url"], "") << "a card names no invoice the server would not serve";
    // Cards and invoices come in one list, so their ids must not clash. The first two pages hold
    // both kinds: ten rows must give ten different ids.
    std::set<std::int64_t> ids;
    for (const Answer& a : {first, second})
        for (const Json& row : a.body["repair_history"])
            ids.insert(row["id"].get<std::int64_t>());
    EXPECT_EQ(ids.size(), 10u) << "cards and invoices share no id";
    // The invoice is served as a PDF; an invoice the server does not hold is not.
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Result pdf = client.Get("/invoices/INV-0807.pdf");
    // The result is false when no response came at all, and then there is nothing to dereference,
    // so this has to stop the test before the status is read.
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    EXPECT_TRUE(pdf->body.starts_with("%PDF-")) << pdf->body.substr(0, 20);
    // The invoice number is looked for in the raw bytes, which works only while the page text is
    // written uncompressed. The checks around it cover the start and the end of the PDF.
    EXPECT_NE(pdf->body.find("(Invoice INV-0807)"), std::string::npos);
    EXPECT_TRUE(pdf->body.ends_with("%%EOF\n"));
    const httplib::Result missing = client.Get("/invoices/INV-9999.pdf");
    // A 404 is still a response, so the result is true here and the refusal shows only in the
    // status.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // The last page holds what is left, 13 less 10, and the page after it is empty.
    EXPECT_EQ(post("repair_history_list", Json{{"vehicle_id", "1"}, {"page", 3}}, token).body["repair_history"].size(), 3u);
    EXPECT_EQ(post("repair_history_list", Json{{"vehicle_id", "1"}, {"page", 4}}, token).body["repair_history"].size(), 0u);
    // Asked by customer and without a page, the list still stops at five rows.
    EXPECT_EQ(post("repair_history_list", Json{{"customer_id", "1"}}, token).body["repair_history"].size(), 5u);
    // With neither a vehicle nor a customer the request is refused; it doesn't fall back to the
    // history of the whole business.
    EXPECT_EQ(post("repair_history_list", Json::object(), token).status(), 0);
}

TEST_F(HistoryRoadTest, ACustomerWithCardsAndNoPastInvoicesHasTheCardsAsHistory)
{
    const std::string token = signIn(kOwnerPhone);
    // Asks once by customer and once by vehicle. Both have the id 2 and both must lead to the same
    // cards.
    for (const Json& ask : {Json{{"customer_id", "2"}, {"page", 1}}, Json{{"vehicle_id", "2"}, {"page", 1}}}) {
        SCOPED_TRACE(ask.dump());
        const Answer page = post("repair_history_list", ask, token);
        ASSERT_EQ(page.status(), 1) << page.body.dump();
        // Six cards at five a page make two pages.
        EXPECT_EQ(page.body["total_page"], 2) << "Priya Nair's six cards";
        ASSERT_EQ(page.body["repair_history"].size(), 5u);
        EXPECT_EQ(page.body["repair_history"][0]["invoice_number"], "JC-1012");
        EXPECT_EQ(page.body["repair_history"][0]["status"], "In Process");
        EXPECT_EQ(page.body["repair_history"][0]["shopcustomer"]["username"], "Priya Nair");
    }
    // A card made now joins its customer's history.
    const Answer created = post("garage_shop_jobcard_create",
                                {{"jobcard_date", "2026-12-18"}, {"vehicle_id", "2"}, {"customer_id", "2"},
                                 {"jobsheet_service", R"([{"service_id":"1","price":1200,"quantity":"1"}])"}, {"final_total_amount", "1200.00"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const Answer after = post("repair_history_list", Json{{"customer_id", "2"}, {"page", 1}}, token);
    // Stops the test before row 0 of an empty list is read.
    ASSERT_FALSE(after.body["repair_history"].empty());
    // The new card's date puts it ahead of the saved ones. Its total of 1,200 agrees with its
    // single service line, one at 1,200.
    EXPECT_EQ(after.body["repair_history"][0]["date"], "2026-12-18");
    EXPECT_DOUBLE_EQ(after.body["repair_history"][0]["total_amount"].get<double>(), 1200.0);
}

TEST_F(HistoryRoadTest, ActivityComesInDayGroupsPerSubjectAndAnAccessRequestMustNameItself)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer job = post("garage_shop_activity_list", Json{{"action_modal", "job_sheet"}, {"jobsheet_id", "1"}, {"page", 1}}, token);
    ASSERT_EQ(job.status(), 1) << job.body.dump();
    // The groups are counted, not the entries: three days, of which the last holds two entries.
    ASSERT_EQ(job.body["data"].size(), 3u);
    EXPECT_EQ(job.body["data"][0]["date_label"], "2026-12-03");
    EXPECT_EQ(job.body["data"][2]["activities"].size(), 2u) << "two entries of one day in one group";
    EXPECT_EQ(job.body["data"][0]["activities"][0]["user_info"]["username"], "Meena Patil");
    // The id alone can name the subject, as with this order. The lead on the next line sends
    // action_modal as well, and both are answered.
    EXPECT_EQ(post("garage_shop_activity_list", Json{{"order_id", "1"}}, token).body["data"].size(), 1u);
    EXPECT_EQ(post("garage_shop_activity_list", Json{{"action_modal", "lead"}, {"lead_id", "1"}}, token).body["data"].size(), 1u);
    // The three day groups fit on the first page, so the second is empty.
    EXPECT_EQ(post("garage_shop_activity_list", Json{{"jobsheet_id", "1"}, {"page", 2}}, token).body["data"].size(), 0u);

    // An access request without its own id is refused, where an empty or unfiltered list would
    // hide the mistake. The call after it adds salesmen_access_id and gets its one group.
    EXPECT_EQ(post("garage_shop_activity_list", Json{{"action_modal", "salesmen_access"}, {"page", 1}}, token).status(), 0);
    const Answer access = post("garage_shop_activity_list", Json{{"action_modal", "salesmen_access"}, {"salesmen_access_id", "1"}}, token);
    ASSERT_EQ(access.body["data"].size(), 1u);
    EXPECT_EQ(access.body["data"][0]["activities"][0]["action"], "Access Requested");
}

TEST_F(HistoryRoadTest, SalesmanVisitsListInOrderWithTheirVisitDates)
{
    const std::string token = signIn(kOwnerPhone);
    // The two endpoints are held to the same answer for the same profile.
    for (const char* endpoint : {"salesman_user_activity", "salesman_user_history"}) {
        SCOPED_TRACE(endpoint);
        const Answer visits = post(endpoint, Json{{"profile_id", "1"}, {"page", 1}}, token);
        ASSERT_EQ(visits.status(), 1) << visits.body.dump();
        ASSERT_EQ(visits.body["salesman_activities"].size(), 3u);
        EXPECT_EQ(visits.body["salesman_activities"][0]["visited_date"], "2026-12-08 11:00:00");
        // A visit can have no date; it is still listed, with null in its place.
        EXPECT_TRUE(visits.body["salesman_activities"][2]["visited_date"].is_null());
    }
}

TEST_F(HistoryRoadTest, DeletingAJobCardRemovesItAndItsThreadAndRefusesUnknownOnes)
{
    const std::string token = signIn(kOwnerPhone);
    const Json card = post("garage_shop_jobcard_list", Json{{"search", "JC-1001"}}, token).body["data"][0];
    // Kept as Json so that it can be sent both ways: as text in the first delete and as a number
    // in the second.
    const Json id = card["id"];
    // Makes sure that there are two remarks to lose; without this, the empty thread after the
    // delete would prove nothing.
    ASSERT_EQ(post("garage_shop_customer_jobsheet_remark_list", Json{{"jobsheet_id", std::to_string(id.get<int>())}}, token).body["data"].size(), 2u);
    const Answer gone = post("garage_shop_jobcard_delete", Json{{"jobsheet_id", std::to_string(id.get<int>())}}, token);
    EXPECT_EQ(gone.status(), 1) << gone.body.dump();
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"search", "JC-1001"}}, token).body["data"].size(), 0u);
    // Asked for by the id of the deleted card, the thread has to be empty as well, so the delete
    // must take the remarks along with the card.
    EXPECT_EQ(post("garage_shop_customer_jobsheet_remark_list", Json{{"jobsheet_id", std::to_string(id.get<int>())}}, token).body["data"].size(), 0u);
    const Answer again = post("garage_shop_jobcard_delete", Json{{"jobsheet_id", id}}, token);
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(again.message(), "Job card not found.");
    // A draft delete is refused in the same way when there is no such draft to remove.
    EXPECT_EQ(post("customer_job_draft_delete", Json{{"job_draft_id", 5}}, token).status(), 0);
}

TEST_F(HistoryRoadTest, ARemarkMayBeAStatusAlone)
{
    const std::string token = signIn(kOwnerPhone);
    // The remark text is left out and the status carries the entry. The next call sends neither
    // and is refused.
    EXPECT_EQ(post("garage_shop_customer_jobsheet_remark_add_update", Json{{"jobsheet_id", "3"}, {"status", "Ready"}}, token).status(), 1);
    EXPECT_EQ(post("garage_shop_customer_jobsheet_remark_add_update", Json{{"jobsheet_id", "3"}}, token).status(), 0);
    const Answer thread = post("garage_shop_customer_jobsheet_remark_list", Json{{"jobsheet_id", "3"}}, token);
    // Exactly one row: the refused call wrote nothing, and the thread of this card was empty
    // before the test.
    ASSERT_EQ(thread.body["data"].size(), 1u);
    EXPECT_EQ(thread.body["data"][0]["status"], "Ready");
    EXPECT_EQ(thread.body["data"][0]["profile_id"], 1) << "a business writer's row carries its profile";
}

} // namespace
} // namespace bx::test
