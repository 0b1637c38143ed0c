// BranchProfileController through the fake server: the shared first page, paging, search,
// overtaken loads, the active branch and the business home's copy of it.

#include "app/core/constants.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "tests/business_flows/business_flows_test_support.h"
#include "tests/permissions/permissions_test_support.h"
#include "tests/profile_holder/profile_test_support.h"
#include "tests/support/run_task.h"

#include <QCoroTask>

using namespace bx::test;
using namespace profile_test;

namespace {

// Builds one server row. Without an id the key is left out altogether, not sent as null. The
// entries of extra are written last, so they replace a default of the same name.
ordered_json branchRow(std::optional<int> id, const char* name, ordered_json extra = ordered_json::object())
{
    ordered_json row{{"business_name", name}, {"main_branch_id", nullptr}};
    if (id)
        row["id"] = *id;
    for (const auto& [key, value] : extra.items())
        row[key] = value;
    return row;
}

// Wraps the rows in the reply envelope. status is the field in the body, not the HTTP status: with
// 0 the reply is refused although it still carries rows, which lets a test show that those rows
// are ignored.
std::string branches(std::vector<ordered_json> rows, int status = 1)
{
    // An explicit array, so that no rows at all are still sent as []; a default-made JSON value
    // would be null.
    ordered_json list = ordered_json::array();
    for (auto& r : rows)
        list.push_back(r);
    return ordered_json{{"status", status}, {"message", "ok"}, {"branchs", list}}.dump();
}

class BranchProfileControllerTest : public ProfileTest {
protected:
    BranchProfileController* make() { return BranchProfileController::findOrCreate(true); }
    size_t listRequests() const { return server.requestsTo("/api/branch_list").size(); }
    // Keeps the list's order, so one comparison checks content and order together. A row without
    // an id shows as -1.
    static QList<qint64> ids(const BranchProfileController* c)
    {
        QList<qint64> out;
        for (const auto& b : c->branchList.peek())
            out << b.id.value_or(-1);
        return out;
    }
};

// The gate holds the first reply, so that load is still open when the second fetch and the refresh
// arrive. All three must end on it. It holds branch 1 only, while the standing reply holds 1 and
// 2, so the ids tell which reply was used.
TEST_F(BranchProfileControllerTest, UnfilteredFirstPageCallersShareOneRequest)
{
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(1, "Main")})).heldBy(gate));
    server.reply("POST", "branch_list", FakeReply::json(branches({branchRow(1, "Main"), branchRow(2, "East")})));
    auto* c = make();
    // The flags have shared ownership because the detached tasks can outlive this function's
    // locals when an ASSERT returns early.
    auto first = std::make_shared<bool>(false);
    auto second = std::make_shared<bool>(false);
    auto third = std::make_shared<bool>(false);
    bx::startDetached(markDone(c->fetchBranchList({.reset = true}), first), QStringLiteral("first"));
    ASSERT_TRUE(server.waitForRequests(1));
    bx::startDetached(markDone(c->fetchBranchList({.reset = true}), second), QStringLiteral("second"));
    bx::startDetached(markDone(c->refreshBranchList(), third), QStringLiteral("refresh joins"));
    // One pass of the event loop gives the joined calls the chance to end too early or to send a
    // request of their own before the flags are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*first || *second || *third);
    EXPECT_TRUE(c->branchListFuture);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return *first && *second && *third; }));
    EXPECT_EQ(listRequests(), 1u);
    EXPECT_FALSE(c->branchListFuture);
    EXPECT_EQ(ids(c), (QList<qint64>{1}));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"page", 1}}));

    // branchListFuture is empty by now, so there is nothing to join. The standing reply answers,
    // and its two rows replace the old one; appended, they would give 1, 1, 2.
    ASSERT_TRUE(drive(c->fetchBranchList({.reset = true})));
    EXPECT_EQ(listRequests(), 2u) << "a call after the shared load ended sends again";
    EXPECT_EQ(ids(c), (QList<qint64>{1, 2}));
}

// Takes the page counter from 1 to 2 and 3 and back to 1, with the number of requests showing
// which calls reached the server.
TEST_F(BranchProfileControllerTest, PagingEndsAtTheFirstEmptyPageAndARefusedPageChangesNothing)
{
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(1, "Main")})));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchBranchList()));
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(2, "East")})).heldBy(gate));
    auto more = std::make_shared<bool>(false);
    bx::startDetached(markDone(c->loadMoreBranches(), more), QStringLiteral("page 2"));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(c->isLoadingMore.peek());
    // Page 2 is asked for again while its first load is held. The call ends at once without a
    // request, and isLoadingMore still belongs to the load that waits at the gate.
    ASSERT_TRUE(drive(c->fetchBranchList({.page = 2})));
    EXPECT_TRUE(c->isLoadingMore.peek()) << "the refused load changed no flag";
    EXPECT_EQ(listRequests(), 2u);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return *more; }));
    EXPECT_FALSE(c->isLoadingMore.peek());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(ids(c), (QList<qint64>{1, 2}));
    EXPECT_EQ(c->currentPage.peek(), 2);
    EXPECT_EQ(server.lastRequest().json()["page"], 2);

    // An empty page with a good status ends the paging: hasMore goes down, the counter still moves
    // on to 3 and the two rows stay. The next loadMoreBranches returns without sending, so the
    // count stays at 3.
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({})));
    ASSERT_TRUE(drive(c->loadMoreBranches()));
    EXPECT_FALSE(c->hasMore.peek());
    EXPECT_EQ(c->currentPage.peek(), 3);
    EXPECT_EQ(ids(c), (QList<qint64>{1, 2}));
    ASSERT_TRUE(drive(c->loadMoreBranches()));
    EXPECT_EQ(listRequests(), 3u) << "nothing more to load";

    // Row 9 comes in a refused reply, so its absence shows that the rows were not read. hasMore
    // was false before this refresh and is true after it, so it is reset together with the page,
    // whatever the reply says.
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(9, "Other")}, 0)));
    ASSERT_TRUE(drive(c->refreshBranchList()));
    EXPECT_EQ(listRequests(), 4u);
    EXPECT_EQ(ids(c), (QList<qint64>{1, 2})) << "status 0 changes nothing";
    EXPECT_EQ(c->currentPage.peek(), 1) << "the refresh itself went back to page 1";
    EXPECT_TRUE(c->hasMore.peek());
}

// Two loads with different search texts overlap: "ea" is held at the gate while "east" is sent and
// answered. Branch 5 stands for the old result and branch 6 for the new one.
TEST_F(BranchProfileControllerTest, SearchAndRangeAreSentAndAnOvertakenLoadIsDropped)
{
    auto* c = make();
    c->setCustomRange(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(c->selectedPreset.peek(), "Custom Range");
    auto slow = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(5, "Old search")})).heldBy(slow));
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(6, "East Wing")})));
    auto older = std::make_shared<bool>(false);
    bx::startDetached(markDone(c->fetchBranchList({.search = QStringLiteral("ea"), .reset = true}), older), QStringLiteral("older"));
    ASSERT_TRUE(server.waitForRequests(1));
    c->updateSearch(QStringLiteral("east"));
    // updateSearch is not awaited here, so the test watches the list itself until the newer result
    // is in.
    ASSERT_TRUE(waitUntil([&] { return ids(c) == QList<qint64>{6}; }));
    EXPECT_EQ(c->searchQuery.peek(), "east");
    // Opened only after branch 6 has landed; a late write by the older load would then show as 5
    // in place of 6.
    slow->open();
    ASSERT_TRUE(waitUntil([&] { return *older; }));
    EXPECT_EQ(ids(c), (QList<qint64>{6})) << "the older search's late reply is dropped";
    EXPECT_FALSE(c->isLoading.peek());
    const auto sent = server.requestsTo("/api/branch_list").back().json();
    EXPECT_EQ(sent, (ordered_json{{"page", 1}, {"search", "east"}, {"start_date", "2024-03-01"}, {"end_date", "2024-03-31"}}));

    // Clearing the dates loads again by itself and keeps the search text: the new body still has
    // "east" but neither date key.
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(6, "East Wing")})));
    ASSERT_TRUE(drive(c->clearDateFilter()));
    EXPECT_FALSE(c->startDate.peek());
    EXPECT_EQ(c->selectedPreset.peek(), "");
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"page", 1}, {"search", "east"}}));
}

// One list reply and the id stored before it. stored without a value means that the key is
// removed. The order of the rows matters, because several cases are decided by which fitting row
// comes first.
struct ActiveCase {
    const char* name;
    std::vector<ordered_json> rows;
    std::optional<QString> stored;
    std::optional<qint64> chosen; // the chosen branch's id, or none for the one without id
    const char* chosenName;
};

// The cases fix this order of choice: a row marked active, the row with the stored id, the first
// row that is no sub-branch, the first row. In the first case the stored 3 names West, and West is
// marked too, yet East stands earlier in the list and wins.
TEST_F(BranchProfileControllerTest, TheActiveBranchIsResolvedAndHandedToTheHome)
{
    const ordered_json sub{{"is_branch", "Sub Branch"}};
    // In "all sub-branches" West has no is_branch text, only a sub_branch_id. Taken for a main
    // branch it would be chosen before East, so that id alone makes a row a sub-branch.
    const ActiveCase cases[] = {
        {"the first marked active wins",
         {branchRow(1, "Main"), branchRow(2, "East", {{"is_active", "1"}}), branchRow(3, "West", {{"is_active", " TRUE "}})}, "3", 2, "East"},
        {"the stored id", {branchRow(1, "Main"), branchRow(3, "West", sub)}, "3", 3, "West"},
        {"a stored null is ignored", {branchRow(2, "East", sub), branchRow(1, "Main")}, "null", 1, "Main"},
        {"a stored undefined is ignored", {branchRow(2, "East", sub), branchRow(1, "Main")}, "undefined", 1, "Main"},
        {"all sub-branches", {branchRow(2, "East", sub), branchRow(3, "West", {{"sub_branch_id", 1}})}, std::nullopt, 2, "East"},
        {"no id", {branchRow(std::nullopt, "Nameless", {{"is_active", "yes"}})}, "7", std::nullopt, "Nameless"},
    };
    for (const ActiveCase& k : cases) {
        SCOPED_TRACE(k.name);
        bx::Registry::instance().reset();
        // Set or removed for each case because the load writes this key itself: the case before
        // "all sub-branches" leaves 1 behind, which must not count as its stored id.
        if (k.stored)
            run(store().setString(StoreKeys::kSelectedBranchId, *k.stored));
        else
            run(store().remove(StoreKeys::kSelectedBranchId));
        business_test::FakeBusinessHome home;
        server.replyOnce("POST", "branch_list", FakeReply::json(branches(k.rows)));
        auto* c = make();
        ASSERT_TRUE(drive(c->fetchBranchList()));
        ASSERT_TRUE(c->selectedBranch.peek());
        EXPECT_EQ(c->selectedBranch.peek()->businessName, QString::fromUtf8(k.chosenName));
        EXPECT_EQ(c->selectedBranch.peek()->id, k.chosen);
        // Only a branch with an id is written to the store. The nameless one has none, so the 7
        // from before stays.
        const QString expectedStored = k.chosen ? QString::number(*k.chosen) : k.stored.value_or(QString());
        EXPECT_EQ(store().getString(StoreKeys::kSelectedBranchId).value_or(QString()), expectedStored);
        ASSERT_TRUE(home.selected.peek() && home.active.peek());
        EXPECT_EQ(home.selected.peek()->businessName, QString::fromUtf8(k.chosenName));
        EXPECT_EQ(home.active.peek()->businessName, QString::fromUtf8(k.chosenName));
    }
}

// With no rows there is nothing to choose from, and neither the branch in memory nor the stored id
// is cleared. Both start as 4, so a reset of either would show.
TEST_F(BranchProfileControllerTest, AnEmptyListLeavesTheActiveBranchAlone)
{
    run(store().setString(StoreKeys::kSelectedBranchId, QStringLiteral("4")));
    auto* c = make();
    GetBranchListBranchs kept;
    kept.id = 4;
    c->selectedBranch.set(kept);
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({})));
    ASSERT_TRUE(drive(c->fetchBranchList()));
    ASSERT_TRUE(c->selectedBranch.peek());
    EXPECT_EQ(c->selectedBranch.peek()->id, 4);
    EXPECT_EQ(store().getString(StoreKeys::kSelectedBranchId), "4");
}

// The check has two sources: the home's active branch while no BranchProfileController is
// registered, then that controller's selectedBranch. So make() alone turns the answer from false
// to true, although the home still holds a sub-branch, and loading West turns it back.
TEST_F(BranchProfileControllerTest, MainBranchCheckReadsTheSelectedBranch)
{
    business_test::FakeBusinessHome home;
    home.active.set(permissions_test::branch(4, "Sub Branch"));
    EXPECT_FALSE(BranchChangeHelper::isMainBranchActive());
    auto* c = make();
    EXPECT_TRUE(BranchChangeHelper::isMainBranchActive()) << "the registered controller's branch, none yet, decides";
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(3, "West", {{"is_branch", "sub_branch"}})})));
    ASSERT_TRUE(drive(c->fetchBranchList()));
    EXPECT_FALSE(BranchChangeHelper::isMainBranchActive());
}

// The first load fills the list, so that the clearing can be seen; the refresh is held at the gate
// across the sign-out.
TEST_F(BranchProfileControllerTest, SignOutEmptiesTheListAndDropsAReplyStillOnItsWay)
{
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(1, "Main")})));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchBranchList()));
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "branch_list", FakeReply::json(branches({branchRow(8, "Last user's")})).heldBy(gate));
    auto late = std::make_shared<bool>(false);
    bx::startDetached(markDone(c->refreshBranchList(), late), QStringLiteral("late"));
    ASSERT_TRUE(server.waitForRequests(2));
    // The test goes on reading c after this call, so it relies on the clean-up emptying this
    // controller without deleting it.
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    EXPECT_TRUE(c->branchList.peek().isEmpty());
    EXPECT_FALSE(c->selectedBranch.peek());
    gate->open();
    // Waiting for the task to end makes sure the late reply has been dealt with; without it the
    // checks below could pass just because the reply was still pending.
    ASSERT_TRUE(waitUntil([&] { return *late; }));
    EXPECT_TRUE(c->branchList.peek().isEmpty()) << "the signed-out user's reply never lands";
    EXPECT_FALSE(c->selectedBranch.peek());
}

} // namespace
