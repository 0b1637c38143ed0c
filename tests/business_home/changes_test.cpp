// The status changes the home lists offer and the employee assignment: what each sends, what
// it shows, what it reloads, and that a failure never looks like success.

#include "tests/business_home/business_home_test_support.h"

#include "app/widget/controller/custom_add_update_controller.h"

#include <gtest/gtest.h>

using namespace business_home_test;

namespace {

constexpr const char* kJobStatus = "garage_shop_jobcard_status_update";

// Job card 41 "JC-41" in "Pending", assigned to employees 2, 0 and 5.
std::string assignedJobReply()
{
    return R"({"status":1,"data":[{"id":41,"job_card_number":"JC-41","status":"Pending",
        "assigneemployee":[{"employee_id":2},{"employee_id":0},{"employee_id":5}]},
        {"id":42,"job_card_number":"JC-42","status":"Ready","assigneemployee":[{"employee_id":0}]}]})";
}

// Each test begins with two loaded cards: 41, "Pending" with employees 2, 0 and 5, and 42, "Ready"
// with employee 0 alone. The list and overview replies stay scripted, because a successful change
// reloads both.
class HomeChangeTest : public HomeTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since it creates the home and makes the server ready for the
        // replies scripted here.
        HomeTest::SetUp();
        server.reply("POST", kJobs, FakeReply::json(assignedJobReply()));
        server.reply("POST", kOverview, FakeReply::json(kOverviewReply));
        run(home->jobs.reload());
        ASSERT_EQ(home->jobs.rows.peek().size(), 2);
        // Drops the requests of the first load, so the counts in the tests cover only what the
        // change itself sends.
        server.clearRequests();
    }
    QString statusOf(int row) const { return home->jobs.rows.peek()[row].status.value_or(QString()); }
};

// Holds the status reply back to look at the state between request and answer, then opens the gate
// and checks the toast and the reloads.
TEST_F(HomeChangeTest, AJobCardStatusShowsOnlyOnceTheServerAgrees)
{
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kJobStatus, FakeReply::json(R"({"status":1,"message":"Moved to Ready"})").heldBy(gate));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(1, 41)));
    // A QCoro task starts running when it is called, so the request goes out here although the
    // result is awaited only after the gate opens.
    QCoro::Task<bool> change = home->statusUpdateJobsheet(QStringLiteral("41"), QStringLiteral("Ready"));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(statusOf(0), "Pending") << "before the reply the row keeps what the server holds";
    // While the first change of card 41 is out, a second one returns false at once and sends
    // nothing; the request count below stays at one.
    EXPECT_FALSE(run(home->statusUpdateJobsheet(QStringLiteral("41"), QStringLiteral("Hold")))) << "one change of a card at a time";
    EXPECT_EQ(server.requestCount(), 1u);
    // The employee ids come from the loaded row. The 0 is left out, so 2, 0 and 5 are sent as
    // "2,5".
    EXPECT_EQ(bodyTo(kJobStatus), ordered_json::parse(R"({"jobsheet_id":"41","status":"Ready","employee_id":"2,5"})"));
    gate->open();
    EXPECT_TRUE(run(std::move(change)));
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"success: Moved to Ready"}));
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(bodyTo(kJobs), ordered_json::parse(R"({"page":1})"));

    // Without words the default ones; a card without assigned ids sends none.
    server.reply("POST", kJobs, FakeReply::json(assignedJobReply()));
    // The reload after the first change left only card 41 in the list. Card 42 has to be loaded
    // again, because its assigned employees are looked up there. Its only id is 0, so the body has
    // no employee_id key at all.
    run(home->jobs.reload());
    server.clearRequests();
    toasts.toasts.clear();
    server.reply("POST", kJobStatus, FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(run(home->statusUpdateJobsheet(QStringLiteral("42"), QStringLiteral("Delivered"))));
    EXPECT_EQ(bodyTo(kJobStatus), ordered_json::parse(R"({"jobsheet_id":"42","status":"Delivered"})"));
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"success: Status updated successfully"}));
}

// The first row has status 1 in its body, so only the HTTP code makes it fail, and its message is
// ignored. A status sent as the text "1" is no success either, but there the server's message is
// shown. The default words stand in wherever no usable message arrived.
TEST_F(HomeChangeTest, AFailedJobCardStatusKeepsTheOldOneAndSaysSo)
{
    const struct {
        const char* what;
        FakeReply reply;
        const char* toast;
    } cases[] = {
        {"HTTP 500", FakeReply::json(R"({"status":1,"message":"ignored"})", 500), "error: Failed to update status"},
        {"status 0", FakeReply::json(R"({"status":0,"message":"Card is locked"})"), "error: Card is locked"},
        {"status 0 without words", FakeReply::json(R"({"status":0})"), "error: Failed to update status"},
        {"status as text", FakeReply::json(R"({"status":"1","message":"Card is locked"})"), "error: Card is locked"},
        {"no connection", FakeReply::dropped(), "error: Failed to update status"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        toasts.toasts.clear();
        server.clearRequests();
        server.reply("POST", kJobStatus, k.reply);
        EXPECT_FALSE(run(home->statusUpdateJobsheet(QStringLiteral("41"), QStringLiteral("Ready"))));
        EXPECT_EQ(statusOf(0), "Pending");
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{k.toast}));
        EXPECT_EQ(sentTo(kJobs), 0u) << "nothing reloads";
    }

    // An id that is no number still goes out as given and changes no row.
    server.clearRequests();
    server.reply("POST", kJobStatus, FakeReply::json(R"({"status":0})"));
    // No loaded row has this id, so there are no assigned employees to send along.
    EXPECT_FALSE(run(home->statusUpdateJobsheet(QStringLiteral("JC-41"), QStringLiteral("Ready"))));
    EXPECT_EQ(statusOf(0), "Pending");
    EXPECT_EQ(bodyTo(kJobStatus, 0)["jobsheet_id"], "JC-41");
    EXPECT_FALSE(bodyTo(kJobStatus, 0).contains("employee_id"));
}

// An inquiry is changed in its row after success, without a reload, while a reminder change
// fetches its list again. Both leave the list alone when the server refuses.
TEST_F(HomeChangeTest, InquiryAndReminderChangesTouchTheirListOnlyOnSuccess)
{
    server.reply("POST", kLeads, FakeReply::json(R"({"leads":[{"id":7,"status":"New Lead"}]})"));
    run(home->leads.reload());
    // Two refusals in a row, one by HTTP code and one by status. The toasts are not cleared
    // between them, so the check after the loop sees both in order.
    for (const FakeReply& reply : {FakeReply::json(R"({"status":1})", 500), FakeReply::json(R"({"status":0,"message":"Closed"})")}) {
        server.reply("POST", "lead_status_update", reply);
        run(home->statusUpdateLead(QStringLiteral("7"), QStringLiteral("Not Interested")));
        EXPECT_EQ(home->leads.rows.peek()[0].status, "New Lead");
    }
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"error: Failed to update status", "error: Closed"}));
    server.reply("POST", "lead_status_update", FakeReply::json(R"({"status":1})"));
    run(home->statusUpdateLead(QStringLiteral("7"), QStringLiteral("Not Interested")));
    EXPECT_EQ(home->leads.rows.peek()[0].status, "Not Interested");
    EXPECT_EQ(bodyTo("lead_status_update"), ordered_json::parse(R"({"lead_id":"7","status":"Not Interested"})"));

    // A reminder change reloads page 1 of reminders quietly with the stored filters.
    server.clearRequests();
    home->reminders.searchText.set(QStringLiteral("anil"));
    // Page 3 is set so that the return to page 1 can be seen, both in the request and in the
    // stored page. The search text has to survive the same reload.
    home->reminders.page.set(3);
    server.reply("POST", "garage_shop_jobcard_reminder_status_update", FakeReply::json(R"({"status":1,"message":"Saved"})"));
    server.reply("POST", kReminders, FakeReply::json(jobsReply(2)));
    run(home->statusUpdateReminder(QStringLiteral("41"), QStringLiteral("Service Done")));
    EXPECT_EQ(bodyTo("garage_shop_jobcard_reminder_status_update"), ordered_json::parse(R"({"jobsheet_id":"41","reminder_status":"Service Done"})"));
    EXPECT_EQ(bodyTo(kReminders), ordered_json::parse(R"({"search":"anil","page":1})"));
    EXPECT_EQ(home->reminders.page.peek(), 1);
    EXPECT_EQ(home->reminders.rows.peek().size(), 2);

    server.clearRequests();
    server.reply("POST", "garage_shop_jobcard_reminder_status_update", FakeReply::json(R"({"status":0,"message":"No reminder"})"));
    run(home->statusUpdateReminder(QStringLiteral("41"), QStringLiteral("Service Done")));
    EXPECT_EQ(sentTo(kReminders), 0u);
    // Only the newest toast is looked at, because those of the earlier changes in this test are
    // still in the list.
    EXPECT_EQ(shownToasts().back(), "error: No reminder");
}

// On success the toast has fixed words and the server's "Done" is not shown; on a refusal the
// server's own message is. A lost connection has a text of its own here, different from the one
// for HTTP 500.
TEST_F(HomeChangeTest, AnAppointmentDecisionSucceedsOnlyOnStatusOne)
{
    constexpr const char* kChange = "garage_shop_book_appointment_status_update";
    home->appointments.searchText.set(QStringLiteral("priya"));
    server.reply("POST", kAppointments, FakeReply::json(rowsReply("appointment_lists", 1)));
    const struct {
        const char* what;
        FakeReply reply;
        bool result;
        const char* toast;
        size_t reloads;
    } cases[] = {
        {"accepted", FakeReply::json(R"({"status":1,"message":"Done"})"), true, "success: Status updated successfully", 1},
        {"HTTP 500", FakeReply::json("{}", 500), false, "error: Failed to update status", 0},
        {"status 0", FakeReply::json(R"({"status":0,"message":"Slot taken"})"), false, "error: Slot taken", 0},
        {"no connection", FakeReply::dropped(), false, "error: Something went wrong. Please try again.", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        toasts.toasts.clear();
        server.clearRequests();
        server.reply("POST", kChange, k.reply);
        EXPECT_EQ(run(home->updateAppointmentStatus(QStringLiteral("12"), QStringLiteral("Accept"))), k.result);
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{k.toast}));
        // The list is empty until the accepted case, which comes first, has reloaded it. The check
        // for an empty list keeps the index valid if the cases are reordered.
        if (!k.result && !home->appointments.rows.peek().isEmpty())
            EXPECT_NE(home->appointments.rows.peek()[0].status, std::optional<QString>(QStringLiteral("Accept"))) << "a refused change shows nowhere";
        EXPECT_EQ(sentTo(kAppointments), k.reloads);
    }
    // Requests are cleared on each turn, so this is the body sent in the last case; it went out in
    // full although the connection dropped.
    EXPECT_EQ(bodyTo(kChange), ordered_json::parse(R"({"appointment_id":"12","status":"Accept"})"));
    // The home also answers the access notices through its slot.
    server.reply("POST", kChange, FakeReply::json(R"({"status":1})"));
    // The home was never put into the registry, yet the slot already leads to it, so creating the
    // controller is enough to fill the slot.
    EXPECT_TRUE(run(FeatureSlot<BusinessHomeAccess>::get()->updateAppointmentStatus(QStringLiteral("12"), QStringLiteral("Reject"))));
}

TEST_F(HomeChangeTest, AnAppointmentDecisionReloadsTheListBeforeItsToast)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_book_appointment_status_update", FakeReply::json(R"({"status":1})"));
    // The gate holds the list reply, not the status reply, so the change is stopped halfway
    // through its reload.
    server.reply("POST", kAppointments, FakeReply::json(rowsReply("appointment_lists", 1)).heldBy(gate));
    QCoro::Task<bool> change = home->updateAppointmentStatus(QStringLiteral("12"), QStringLiteral("Accept"));
    // Once the list request has arrived, the server's agreement has already been handled. An empty
    // toast list at this point therefore shows the order, and not just a slow reply.
    ASSERT_TRUE(waitUntil([&] { return sentTo(kAppointments) == 1; }));
    EXPECT_TRUE(shownToasts().empty()) << "no toast while the list reloads";
    gate->open();
    EXPECT_TRUE(run(std::move(change)));
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"success: Status updated successfully"}));
}

// The words depend on the status passed in, compared without case: "ACCEPT" and "accepted" read as
// accepted, and anything else in the table, even "Pending", reads as rejected. Success needs the
// number 1; the text "1" fails with the default words. HTTP 500 returns false without a toast,
// while a dropped connection shows one.
TEST_F(HomeChangeTest, AnAccessDecisionNamesWhatWasDecidedAndReloadsTheRequests)
{
    constexpr const char* kChange = "garage_request_accepted_rejected";
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 1)));
    const struct {
        const char* status;
        FakeReply reply;
        bool result;
        std::vector<std::string> toasts;
        size_t reloads;
    } cases[] = {
        {"Accept", FakeReply::json(R"({"status":1})"), true, {"success: Salesmen access accepted successfully"}, 1},
        {"ACCEPT", FakeReply::json(R"({"status":1})"), true, {"success: Salesmen access accepted successfully"}, 1},
        {"accepted", FakeReply::json(R"({"status":1})"), true, {"success: Salesmen access accepted successfully"}, 1},
        {"Reject", FakeReply::json(R"({"status":1})"), true, {"success: Salesmen access rejected successfully"}, 1},
        {"Pending", FakeReply::json(R"({"status":1})"), true, {"success: Salesmen access rejected successfully"}, 1},
        {"Accept", FakeReply::json(R"({"status":0})"), false, {"error: Failed to update access status"}, 0},
        {"Accept", FakeReply::json(R"({"status":"1"})"), false, {"error: Failed to update access status"}, 0},
        {"Accept", FakeReply::json(R"({"status":0,"message":"Already decided"})"), false, {"error: Already decided"}, 0},
        {"Accept", FakeReply::json("{}", 500), false, {}, 0},
        {"Accept", FakeReply::dropped(), false, {"error: Failed to update status"}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.status);
        toasts.toasts.clear();
        server.clearRequests();
        server.reply("POST", kChange, k.reply);
        EXPECT_EQ(run(home->updateSalesmenAccessStatus(QStringLiteral("8"), QString::fromLatin1(k.status))), k.result);
        EXPECT_EQ(shownToasts(), k.toasts);
        EXPECT_EQ(sentTo(kSalesmen), k.reloads);
    }
    // The one id passed in is sent twice, as access_id and as salesman_id.
    EXPECT_EQ(bodyTo(kChange), ordered_json::parse(R"({"access_id":"8","status":"Accept","salesman_id":"8"})"));
}

TEST_F(HomeChangeTest, AnAssignmentGoesThroughTheSharedChangeControllerThenReloadsTheCards)
{
    server.reply("POST", "garage_shop_jobcard_assign_employee", FakeReply::json(R"({"status":1,"garage_jobsheet":{"id":41}})"));
    // The employees are passed as one comma-separated text and go out unchanged in employee_id.
    run(home->assignEmployee(QStringLiteral("41"), QStringLiteral("2,5"), std::nullopt));
    const auto requests = server.requests();
    // Only the assignment is pinned to a position, the first. The overview and the card list are
    // counted by endpoint, so the order of those two reloads is left open.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/api/garage_shop_jobcard_assign_employee");
    EXPECT_EQ(requests[0].json(), ordered_json::parse(R"({"jobsheet_id":"41","employee_id":"2,5"})"));
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);
    // The home hands the assignment to this controller, which the test never registers itself;
    // finding it registered shows that the call went through it.
    EXPECT_TRUE(bx::isRegistered<CustomAddUpdateController>());
}

} // namespace
