// GenericRemarkController through the fake server: the three families' requests, the thread
// each list reply leaves, adds, edits and deletes with what they tell, the edit rule by role,
// and that the newest list wins.

#include "app/widget/controller/remark/generic_remark_controller.h"
#include "tests/shared_changes/shared_changes_test_support.h"

using namespace shared_changes_test;

namespace {

using Family = GenericRemarkController::Family;

// The tests run the controller's list, save and delete calls against canned replies, then compare
// the rows left in the thread, the requests sent and the toasts shown. A table of families with
// fixture helpers lets one test body cover all three, while tests of a single rule call the
// controller directly. A successful save sends a second request that reloads the thread, whereas a
// delete drops rows locally, so the request counts and the standing list replies depend on that
// difference. Gates hold replies back where the order of arrival matters.
struct FamilyCase {
    const char* what;
    Family family;
    const char* list;
    const char* save;
    const char* remove;
    const char* ownerKey;
};

const FamilyCase kFamilies[] = {
    {"job card", Family::JobCard, "garage_shop_customer_jobsheet_remark_list", "garage_shop_customer_jobsheet_remark_add_update",
     "garage_shop_customer_jobsheet_remark_delete", "jobsheet_id"},
    {"lead", Family::Lead, "garage_shop_customer_lead_remark_list", "garage_shop_customer_lead_remark_add_update",
     "garage_shop_customer_lead_remark_delete", "lead_id"},
    {"salesman", Family::Salesman, "salesman_garage_shop_remark_list", "salesman_garage_shop_remark_add_update",
     "salesman_garage_shop_remark_delete", "profile_id"},
};

// Builds a list reply from pairs of remark id and optional profile id. For {{1, nullopt}, {2, 7}}
// the data holds {"id":1,"remark":"r1"} and {"id":2,"remark":"r2","profile_id":7}.
std::string thread(std::vector<std::pair<int, std::optional<int>>> rows)
{
    ordered_json data = ordered_json::array();
    for (const auto& [id, profile] : rows) {
        ordered_json row{{"id", id}, {"remark", "r" + std::to_string(id)}};
        // Without a profile the key is left out altogether, not sent as null or 0.
        if (profile)
            row["profile_id"] = *profile;
        data.push_back(row);
    }
    return ordered_json{{"status", 1}, {"data", data}}.dump();
}

class GenericRemarkControllerTest : public SharedChangeTest {
protected:
    // Picks the family's own list call. Job cards leave the switch and use the return below it, so
    // every path returns a task.
    QCoro::Task<void> list(Family family, QString owner)
    {
        switch (family) {
        case Family::Lead: return controller.fetchLeadRemarkList(std::move(owner));
        case Family::Salesman: return controller.fetchSalesmanGarageShopRemarkList(std::move(owner));
        case Family::JobCard: break;
        }
        return controller.fetchRemarkList(std::move(owner));
    }
    // The argument order differs by family: leads and salesmen take the follow-up first and the
    // status last, job cards take the follow-up last. Several of these arguments are strings, so a
    // swap could compile unnoticed; the body test below would catch it.
    QCoro::Task<bool> save(Family family, QString owner, std::optional<qint64> remarkId, std::optional<QString> followUp)
    {
        switch (family) {
        case Family::Lead: return controller.addOrUpdateLeadRemark(followUp, owner, "Call back", remarkId, "Interested");
        case Family::Salesman: return controller.addOrUpdateSalesmanGarageShopRemark(followUp, owner, "Call back", remarkId, "Interested");
        case Family::JobCard: break;
        }
        return controller.addOrUpdateRemark(owner, "Call back", "Interested", remarkId, followUp);
    }
    QCoro::Task<bool> remove(Family family, QString owner, qint64 remarkId)
    {
        switch (family) {
        case Family::Lead: return controller.deleteLeadRemark(owner, remarkId);
        case Family::Salesman: return controller.deleteSalesmanGarageShopRemark(owner, remarkId);
        case Family::JobCard: break;
        }
        return controller.deleteRemark(owner, remarkId);
    }
    // Gives the thread's ids in row order, duplicates included. A row without an id shows as -1,
    // so it fails a comparison instead of vanishing from it.
    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (const auto& row : controller.remarkList.rows.peek())
            out << row.id.value_or(-1);
        return out;
    }

    GenericRemarkController controller;
};

TEST_F(GenericRemarkControllerTest, EachFamilyListsAddsAndDeletesAtItsOwnEndpointsUnderItsOwnerKey)
{
    // One controller serves all three passes, so each family's list has to replace the rows left
    // by the family before it.
    for (const FamilyCase& f : kFamilies) {
        SCOPED_TRACE(f.what);
        server.clearRequests();
        toasts.toasts.clear();
        server.reply("POST", f.list, FakeReply::json(thread({{1, std::nullopt}, {2, 7}})));
        server.reply("POST", f.save, FakeReply::json(R"({"status":1})"));
        server.reply("POST", f.remove, FakeReply::json(R"({"status":1})"));

        run(list(f.family, "55"));
        EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
        // The reload after this add gets the same list reply again, so rows 1 and 2 are both
        // present when the delete runs.
        EXPECT_TRUE(run(save(f.family, "55", std::nullopt, QStringLiteral("2024-06-01 10:00:00"))));
        EXPECT_TRUE(run(remove(f.family, "55", 2)));
        // The server's list reply still names row 2, so its absence comes from the controller
        // removing the row itself, not from another load.
        EXPECT_EQ(ids(), (QList<qint64>{1}));

        const auto sent = server.requests();
        EXPECT_EQ(sent.size(), 4u) << "list, add, the list reloaded after it, delete";
    }
}

TEST_F(GenericRemarkControllerTest, EachFamilySendsItsBodies)
{
    for (const FamilyCase& f : kFamilies) {
        SCOPED_TRACE(f.what);
        server.clearRequests();
        server.reply("POST", f.list, FakeReply::json(thread({{1, std::nullopt}, {2, 7}})));
        server.reply("POST", f.save, FakeReply::json(R"({"status":1})"));
        server.reply("POST", f.remove, FakeReply::json(R"({"status":1})"));
        run(list(f.family, "55"));
        // With a remark id this is an edit. The number 9 is expected in the body as the text "9",
        // just as the delete's 2 becomes "2".
        EXPECT_TRUE(run(save(f.family, "55", 9, QStringLiteral("2024-06-01 10:00:00"))));
        EXPECT_TRUE(run(remove(f.family, "55", 2)));
        const auto sent = server.requests();
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_EQ(sent[0].path, std::string("/api/") + f.list);
        EXPECT_EQ(sent[0].json(), (ordered_json{{f.ownerKey, "55"}}));
        EXPECT_EQ(sent[1].path, std::string("/api/") + f.save);
        // ordered_json keeps its keys in order and compares them that way, so this checks the
        // sequence of the fields as well as their values.
        EXPECT_EQ(sent[1].json(), (ordered_json{{f.ownerKey, "55"}, {"remark", "Call back"}, {"status", "Interested"},
                                      {"remark_id", "9"}, {"follow_up", "2024-06-01 10:00:00"}}));
        EXPECT_EQ(sent[2].path, std::string("/api/") + f.list) << "a saved remark reloads the thread";
        EXPECT_EQ(sent[3].json(), (ordered_json{{f.ownerKey, "55"}, {"remark_id", "2"}}));
    }
}

TEST_F(GenericRemarkControllerTest, TheThreadIsWhatTheListReplySaysAndStaysOnFailures)
{
    const char* endpoint = "garage_shop_customer_jobsheet_remark_list";
    server.reply("POST", endpoint, FakeReply::json(thread({{1, std::nullopt}, {2, 7}})));
    run(controller.fetchRemarkList("41"));
    ASSERT_EQ(ids(), (QList<qint64>{1, 2}));
    // The first two replies carry a row with id 9 that must not appear. The HTTP 500 one is a
    // well-formed thread, so only its status code can rule it out.
    for (const auto& [what, reply] : std::vector<std::pair<const char*, FakeReply>>{
             {"HTTP 500", FakeReply::json(thread({{9, 1}}), 500)},
             {"data not a list", FakeReply::json(R"({"status":1,"data":{"id":9}})")},
             {"not JSON", FakeReply::text("oops")}}) {
        SCOPED_TRACE(what);
        server.reply("POST", endpoint, reply);
        run(controller.fetchRemarkList("41"));
        EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
    }
    // Three failed loads leave two such lines, so one of the three fails without writing this one.
    EXPECT_EQ(linesWith("Error fetching remark list: ").size(), 2);
    server.reply("POST", endpoint, FakeReply::json(R"({"status":0,"data":[{"id":5}]})"));
    run(controller.fetchRemarkList("41"));
    EXPECT_EQ(ids(), (QList<qint64>{5})) << "the thread does not depend on status";
    // A missing data key empties the thread, unlike the earlier reply whose data was present but
    // not a list, which left the rows alone.
    server.reply("POST", endpoint, FakeReply::json(R"({"status":1})"));
    run(controller.fetchRemarkList("41"));
    EXPECT_TRUE(ids().isEmpty()) << "no data is an empty thread";
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(GenericRemarkControllerTest, TheNewestListRequestWinsWhicheverReplyComesLast)
{
    const char* endpoint = "garage_shop_customer_lead_remark_list";
    auto older = std::make_shared<ReplyGate>();
    // One-time replies are handed out in the order they were queued: the held thread with row 1
    // goes to the first request, row 2 to the second.
    server.replyOnce("POST", endpoint, FakeReply::json(thread({{1, std::nullopt}})).heldBy(older));
    server.replyOnce("POST", endpoint, FakeReply::json(thread({{2, std::nullopt}})));
    QCoro::Task<void> first = controller.fetchLeadRemarkList("8");
    // Starting the second load before this request has arrived could swap the two replies and make
    // the test meaningless.
    ASSERT_TRUE(server.waitForRequests(1));
    run(controller.fetchLeadRemarkList("8"));
    // The newer reply is applied at once, without waiting for the older request that is still
    // open.
    EXPECT_EQ(ids(), (QList<qint64>{2}));
    older->open();
    run(std::move(first));
    EXPECT_EQ(ids(), (QList<qint64>{2})) << "the older reply is dropped";
}

TEST_F(GenericRemarkControllerTest, AnAddOrEditSaysWhichItWasAndLeavesOutWhatWasNotGiven)
{
    server.reply("POST", "garage_shop_customer_jobsheet_remark_add_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(thread({{1, 7}})));
    // The follow-up is given here but is a null string, while the next call passes no follow-up at
    // all. Both must leave the key out.
    EXPECT_TRUE(run(controller.addOrUpdateRemark("41", "Call back", "Interested", std::nullopt, QString())));
    EXPECT_TRUE(run(controller.addOrUpdateRemark("41", "Call back", "Interested", 0, std::nullopt)));
    const auto sent = server.requestsTo("/api/garage_shop_customer_jobsheet_remark_add_update");
    ASSERT_EQ(sent.size(), 2u);
    const ordered_json plain{{"jobsheet_id", "41"}, {"remark", "Call back"}, {"status", "Interested"}};
    EXPECT_EQ(sent[0].json(), plain) << "an empty follow-up is not sent";
    EXPECT_EQ(sent[1].json(), plain) << "a remark id of 0 is not sent";
    // The wording follows whether an id was passed, not whether one was sent: the second call's id
    // of 0 is missing from its body, yet the toast says updated.
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"success: Remark added successfully", "success: Remark updated successfully"}));
    EXPECT_FALSE(controller.isLoading.peek());
}

TEST_F(GenericRemarkControllerTest, AFailedSaveOrDeleteSaysWhyAndChangesNothing)
{
    // Id 1 appears twice, once with a profile and once without, to show later that a delete
    // matches on the id alone.
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(thread({{1, 7}, {3, 7}, {1, std::nullopt}})));
    run(controller.fetchRemarkList("41"));
    // Forgets the load above, so any list request found after the loop must come from a failed
    // save or delete.
    server.clearRequests();
    // Each reply answers both a save and a delete, and the expected toasts are in that order. A
    // status of "1" as text counts as failure and its message is shown; without a message each
    // action has its own fallback. The HTTP 500 case shows no toast, even though its body says
    // status 1.
    const struct {
        const char* what;
        FakeReply reply;
        std::vector<std::string> toasts;
    } cases[] = {
        {"status 1 as text", FakeReply::json(R"({"status":"1","message":"Remark is locked"})"), {"error: Remark is locked", "error: Remark is locked"}},
        {"status 0 without words", FakeReply::json(R"({"status":0})"), {"error: Failed to save remark", "error: Failed to delete remark"}},
        {"HTTP 500", FakeReply::json(R"({"status":1})", 500), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        server.reply("POST", "garage_shop_customer_jobsheet_remark_add_update", c.reply);
        server.reply("POST", "garage_shop_customer_jobsheet_remark_delete", c.reply);
        EXPECT_FALSE(run(controller.addOrUpdateRemark("41", "x", "y")));
        EXPECT_FALSE(run(controller.deleteRemark("41", 1)));
        EXPECT_EQ(shownToasts(), c.toasts);
        // Row 1 was the delete's target, so finding it still there twice shows that rows go only
        // once the server has agreed.
        EXPECT_EQ(ids(), (QList<qint64>{1, 3, 1}));
    }
    EXPECT_TRUE(server.requestsTo("/api/garage_shop_customer_jobsheet_remark_list").empty()) << "no reload after a failure";

    server.reply("POST", "garage_shop_customer_jobsheet_remark_delete", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(run(controller.deleteRemark("41", 1)));
    EXPECT_EQ(ids(), (QList<qint64>{3})) << "both rows of that id go";
}

TEST_F(GenericRemarkControllerTest, ANetworkFailureOfASaveIsToldForJobCardsAndLeadsButNotForSalesmen)
{
    // With no connection kind available the requests fail without a reply, a different path from
    // the refused replies tested above.
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(run(controller.addOrUpdateSalesmanGarageShopRemark(std::nullopt, "12", "x", std::nullopt, "y")));
    // Checked before the other saves run, because their toasts would hide whether the salesman
    // save had shown one.
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_EQ(linesWith("Error adding/updating salesman garage shop remark: ").size(), 1);
    EXPECT_FALSE(run(controller.addOrUpdateRemark("41", "x", "y")));
    EXPECT_FALSE(run(controller.addOrUpdateLeadRemark(std::nullopt, "8", "x", std::nullopt, "y")));
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"error: Something went wrong", "error: Something went wrong"}));
    EXPECT_FALSE(run(controller.deleteLeadRemark("8", 1)));
    EXPECT_EQ(linesWith("Error deleting lead remark: ").size(), 1);
    // The count is still the two from the saves, so the lead delete added none and left only its
    // line.
    EXPECT_EQ(toasts.toasts.size(), 2u) << "a failed delete on the way tells nothing";
    EXPECT_FALSE(controller.isLoading.peek());
}

TEST_F(GenericRemarkControllerTest, ASecondSaveWhileOneRunsIsRefused)
{
    // The held reply keeps the first save running while the second is tried.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_customer_lead_remark_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    // The first save reloads the thread once it succeeds, so the list needs an answer too; an
    // empty thread is enough.
    server.reply("POST", "garage_shop_customer_lead_remark_list", FakeReply::json(thread({})));
    QCoro::Task<bool> first = controller.addOrUpdateLeadRemark(std::nullopt, "8", "x", std::nullopt, "y");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(controller.isLoading.peek());
    // This returns false while the first save is still open, and the request count below confirms
    // that it never reached the server.
    EXPECT_FALSE(run(controller.addOrUpdateLeadRemark(std::nullopt, "8", "x", std::nullopt, "y")));
    gate->open();
    EXPECT_TRUE(run(std::move(first)));
    EXPECT_EQ(server.requestsTo("/api/garage_shop_customer_lead_remark_add_update").size(), 1u);
    EXPECT_FALSE(controller.isLoading.peek());
}

TEST_F(GenericRemarkControllerTest, RowsAreEditableByWhoWroteThem)
{
    // A missing profile id and a profile id of 0 both mark a customer's row; a profile id such as
    // 7 marks a row from the business.
    RemarkGarageCustomerListData byCustomer{.id = 1};
    RemarkGarageCustomerListData byCustomerZero{.id = 2, .profileId = 0};
    RemarkGarageCustomerListData byBusiness{.id = 3, .profileId = 7};
    // The role is matched without regard to case, as "Customer" and "CUSTOMER" give the same
    // result. With no role stored the rules are those of the business side.
    const struct {
        const char* stored;
        bool customerRows;
        bool businessRows;
    } cases[] = {
        {nullptr, false, true},
        {"Customer", true, false},
        {"CUSTOMER", true, false},
        {"garage_employee", false, true},
    };
    {
        // Until the role is read a business row is editable and a customer's is not.
        GenericRemarkController unread;
        // This controller is built without being registered, so nothing has started reading the
        // role and loginType is still empty.
        EXPECT_FALSE(unread.loginType.has_value());
        EXPECT_FALSE(unread.canEditRemark(byCustomer));
        EXPECT_FALSE(unread.canEditRemark(byCustomerZero));
        EXPECT_TRUE(unread.canEditRemark(byBusiness));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no role stored");
        // Removing the key makes the first case hold whatever role was stored before it.
        if (c.stored)
            setLoginType(c.stored);
        else
            run(store().remove(StoreKeys::kSelectedLoginType));
        // Registering it starts reading the role.
        GenericRemarkController* remarks = bx::put(new GenericRemarkController, QStringLiteral("41"));
        // A stored role shows up as a value, so the test can wait for the read begun by
        // registering. With none stored it runs the read itself and waits for that to end instead.
        if (c.stored)
            ASSERT_TRUE(waitUntil([&] { return remarks->loginType.has_value(); }));
        else
            run(remarks->loadLoginType());
        EXPECT_EQ(remarks->canEditRemark(byCustomer), c.customerRows);
        EXPECT_EQ(remarks->canEditRemark(byCustomerZero), c.customerRows);
        EXPECT_EQ(remarks->canEditRemark(byBusiness), c.businessRows);
        // Every pass registers under the same tag, so the controller has to be gone, with its
        // pending deletion carried out, before the next role is tried on a new one.
        bx::remove<GenericRemarkController>(QStringLiteral("41"));
        flushDeletes();
    }
}

TEST_F(GenericRemarkControllerTest, ThreadsLiveSideBySideUnderTheirOwnersTags)
{
    // The first call for a tag creates the controller and later calls return the same one, so "41"
    // gives a again while "42" gives a separate thread.
    GenericRemarkController* a = GenericRemarkController::findOrCreate("41");
    GenericRemarkController* b = GenericRemarkController::findOrCreate("42");
    EXPECT_NE(a, b);
    EXPECT_EQ(GenericRemarkController::findOrCreate("41"), a);

    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(thread({{1, 7}})).heldBy(gate));
    // The load runs detached, so the test holds no task for it and can remove its controller while
    // the reply is still held.
    bx::startDetached(a->fetchRemarkList("41"), "remarks");
    ASSERT_TRUE(server.waitForRequests(1));
    bx::remove<GenericRemarkController>(QStringLiteral("41"));
    // Checked before the gate opens, so the connection is closed by the removal and not because
    // the reply had been delivered.
    EXPECT_TRUE(server.waitForClosedByClient(1)) << "the removed thread's load is aborted";
    gate->open();
    flushDeletes();
    // The other thread is untouched by the load and the removal: row 1 never reaches it.
    EXPECT_TRUE(b->remarkList.rows.peek().isEmpty());
}

} // namespace

namespace {

// A delete must outlast a list request sent before it, whose reply still holds the deleted row.
TEST_F(GenericRemarkControllerTest, AListThatWasOnItsWayWhenARemarkWasDeletedDoesNotBringItBack)
{
    server.reply("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(thread({{1, 7}, {2, 7}})));
    run(controller.fetchRemarkList("41"));
    auto gate = std::make_shared<ReplyGate>();
    // The one-time reply is used ahead of the standing one, so the reload gets this held copy with
    // rows 1 and 2.
    server.replyOnce("POST", "garage_shop_customer_jobsheet_remark_list", FakeReply::json(thread({{1, 7}, {2, 7}})).heldBy(gate));
    server.reply("POST", "garage_shop_customer_jobsheet_remark_delete", FakeReply::json(R"({"status":1})"));
    QCoro::Task<void> reload = controller.fetchRemarkList("41");
    // The count includes the finished first load, so two means the reload has reached the server
    // before the delete is sent.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(run(controller.deleteRemark("41", 2)));
    gate->open();
    run(std::move(reload));
    // The late reply says 1 and 2, but the thread keeps the state the delete left.
    EXPECT_EQ(ids(), (QList<qint64>{1}));
}

} // namespace
