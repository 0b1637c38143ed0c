// BranchChangeHelper: when a switch is sent, what a successful one stores and updates, the
// restart at "/", and what each failure shows.

#include "app/utils/helper/branch_change_helper.h"
#include "tests/business_flows/business_flows_test_support.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace business_test;
using namespace feature_test;
using namespace permissions_test;
using namespace role_test;
using namespace std::chrono_literals;

namespace {

// Takes its state by pointer: it runs on after the statement that started it.
QCoro::Task<void> changeCounting(int* done, GetBranchListBranchs target, BranchRx* active, BranchRx* selected, bx::Rx<bool>* busy)
{
    // The wait covers the whole change, so the counter goes up once the call is over, whether the
    // switch was sent or dropped. The branch is moved in by value; the four pointers must stay
    // valid until then.
    co_await BranchChangeHelper::changeBranch(std::move(target), active, selected, busy);
    ++*done;
}

// Gives each test the three observables that changeBranch writes through and a root view opened at
// "/garage", so that a restart shows as a further build, a new key and a new route.
class BranchChangeTest : public RoleTest {
protected:
    void SetUp() override
    {
        // The base goes first, because building the root already starts a navigation that relies
        // on the base fixture's surroundings.
        RoleTest::SetUp();
        root = std::make_unique<RestartableRoot>(QStringLiteral("/garage"));
    }
    void TearDown() override
    {
        // The root goes before the base is torn down. Left to the member's destructor, it would
        // outlive what RoleTest::TearDown takes away.
        root.reset();
        RoleTest::TearDown();
    }

    void replyChange(const char* body, int status = 200, std::shared_ptr<ReplyGate> gate = {})
    {
        // Bodies are written with single quotes to stay readable in C++ and pass through quoted()
        // on the way. With the default empty gate the reply is not held back.
        server.reply("POST", "change_branch", FakeReply::json(quoted(body), status).heldBy(std::move(gate)));
    }
    std::vector<Toast> shown() { return windowToasts(&root->widget); }

    BranchRx active;
    BranchRx selected;
    bx::Rx<bool> busy{false};
    std::unique_ptr<RestartableRoot> root;
};

} // namespace

// Walks through the places the current branch id can come from: the held active branch, then the
// saved id, then a held selected branch. The running request count tells whether the target was
// taken for the current one.
TEST_F(BranchChangeTest, TheActiveBranchIsNotSentAgain)
{
    active.set(branch(7, "garage"));
    run(BranchChangeHelper::changeBranch(branch(7, "garage"), &active, &selected, &busy));
    // No reply is scripted up to here, since neither of the first two calls may reach the server.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(linesWith("is already active").size(), 1);

    // Without a held branch the saved id decides.
    active.set(std::nullopt);
    // The id is saved as text, so "7" has to match the numeric id 7 of the target.
    run(store().setString(StoreKeys::kSelectedBranchId, "7"));
    run(BranchChangeHelper::changeBranch(branch(7, "garage"), &active, &selected, &busy));
    EXPECT_EQ(server.requestCount(), 0u);

    // A held selected branch of another id wins over the saved id.
    selected.set(branch(3, "garage"));
    // The target 7 equals the saved id, but the comparison is now made with 3. The request goes
    // out and the count moves from 0 to 1.
    replyChange("{'status':1}");
    run(BranchChangeHelper::changeBranch(branch(7, "garage"), &active, &selected, &busy));
    EXPECT_EQ(server.requestCount(), 1u);

    // branch() fills in an id, so it is taken out afterwards. A null active holder is accepted on
    // this path, and the count stays at 1.
    GetBranchListBranchs noId = branch(1, "garage");
    noId.id.reset();
    run(BranchChangeHelper::changeBranch(noId, nullptr));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(linesWith("Target branch id is missing").size(), 1);
}

TEST_F(BranchChangeTest, ASuccessfulSwitchStoresUpdatesEveryHolderAndRestartsAtTheSplash)
{
    signIn("tok-b");
    // Starting from "garage" makes the later "salesman" proof of a write and not of a leftover
    // value.
    storeLoginType("garage");
    // Both fakes must exist before the switch, because the helper finds registered holders by
    // itself and is not handed these two.
    FakeBranchHolder holder;
    FakeBusinessHome home;
    replyChange("{'status':1,'message':'Branch changed'}");
    const int buildsBefore = root->builds;
    const quint64 keyBefore = root->widget.key();

    // The padded, mixed-case plural " SalesMen " has to end up as the stored login type
    // "salesman".
    run(BranchChangeHelper::changeBranch(branch(12, " SalesMen "), &active, &selected, &busy));
    const ReceivedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, "/api/change_branch");
    // The numeric id 12 travels as the string "12".
    EXPECT_EQ(request.json(), nlohmann::ordered_json({{"branch_id", "12"}}));
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-b");
    EXPECT_EQ(store().getString(StoreKeys::kSelectedBranchId), QStringLiteral("12"));
    EXPECT_EQ(storedLoginType(), QStringLiteral("salesman"));
    // Five holders must carry the new branch: the two passed in, and three reached through the
    // registered fakes. The assertion on the optional stops the test before an empty one is
    // dereferenced.
    for (const BranchRx* rx : {&active, &selected, &holder.active, &home.active, &home.selected}) {
        ASSERT_TRUE(rx->peek());
        EXPECT_EQ(rx->peek()->id, 12);
    }
    EXPECT_FALSE(busy.peek());
    EXPECT_FALSE(BranchChangeHelper::isProcessingBranchChange());
    EXPECT_EQ(root->builds, buildsBefore + 1);
    EXPECT_NE(root->widget.key(), keyBefore);
    // The rebuilt root first opens its own "/garage" and the helper's navigation runs on after the
    // call, so the route is waited for. The stack checked next must hold "/" alone.
    ASSERT_TRUE(waitUntil([&] { return root->currentRoute() == "/"; }));
    EXPECT_EQ(root->navigator()->routeStack(), QStringList{"/"});
    // The toast has its own fixed text; the server's "Branch changed" is not what is shown.
    EXPECT_EQ(shown(), (std::vector<Toast>{success("Branch changed successfully")}));
    EXPECT_EQ(linesWith("🔄 [BranchRestartHelper] restartAfterBranchChange called").size(), 1);

    // A branch that names no role leaves the login type as it is.
    replyChange("{'status':1}");
    // Passing the active holder alone is enough; the other two are optional.
    run(BranchChangeHelper::changeBranch(branch(13, "sub branch"), &active));
    EXPECT_EQ(store().getString(StoreKeys::kSelectedBranchId), QStringLiteral("13"));
    EXPECT_EQ(storedLoginType(), QStringLiteral("salesman"));
}

// The gate keeps the first reply back, which leaves the helper in the middle of a switch for as
// long as the test needs.
TEST_F(BranchChangeTest, ASecondChoiceWhileOneIsSentIsDropped)
{
    const auto gate = std::make_shared<ReplyGate>();
    replyChange("{'status':1}", 200, gate);
    int done = 0;
    // A detached task runs up to its first suspension at once, so both busy flags are already set
    // on the next lines. Using run() here would wait for a reply that the gate still holds.
    bx::startDetached(changeCounting(&done, branch(5, "garage"), &active, &selected, &busy), "first choice");
    EXPECT_TRUE(busy.peek());
    EXPECT_TRUE(BranchChangeHelper::isProcessingBranchChange());
    // This call has to return while the gate is closed, which shows that the second choice is
    // dropped and not queued.
    run(BranchChangeHelper::changeBranch(branch(6, "garage"), &active, &selected, &busy));
    EXPECT_EQ(linesWith("already in progress").size(), 1);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));
    EXPECT_EQ(server.requestsTo("/api/change_branch").size(), 1u);
    // The first choice, 5, is what gets stored; the dropped 6 leaves no trace.
    EXPECT_EQ(store().getString(StoreKeys::kSelectedBranchId), QStringLiteral("5"));
}

TEST_F(BranchChangeTest, FailuresKeepTheOldBranchAndSayWhy)
{
    storeLoginType("garage");
    run(store().setString(StoreKeys::kSelectedBranchId, "1"));
    active.set(branch(1, "garage"));
    // Each case scripts one way to fail. A null toast means that the text depends on the parser,
    // so just its prefix is compared.
    const struct {
        const char* what;
        std::function<void()> script;
        const char* toast;
    } cases[] = {
        {"status 0 without message", [&] { replyChange("{'status':0}"); }, "Failed to change branch"},
        {"status 0 with message", [&] { replyChange("{'status':0,'message':'Branch is disabled'}"); }, "Branch is disabled"},
        {"HTTP 500", [&] { replyChange("{'status':1}", 500); }, "Failed to change branch"},
        {"not JSON", [&] { server.reply("POST", "change_branch", FakeReply::text("<html>")); }, nullptr},
        {"no network", [&] { connectivity.setKinds({bx::ConnectionKind::None}); }, "Error changing branch: Exception: No Internet Connection"},
    };
    const int builds = root->builds;
    // The case without a network stays last, because nothing in the loop switches the connection
    // back on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        // The target is a "shop" with id 2, so a partial write would show in the saved id or in
        // the login type.
        run(BranchChangeHelper::changeBranch(branch(2, "shop"), &active, &selected, &busy));
        EXPECT_EQ(store().getString(StoreKeys::kSelectedBranchId), QStringLiteral("1"));
        EXPECT_EQ(storedLoginType(), QStringLiteral("garage"));
        EXPECT_EQ(active.peek()->id, 1);
        EXPECT_FALSE(selected.peek());
        EXPECT_FALSE(busy.peek());
        EXPECT_FALSE(BranchChangeHelper::isProcessingBranchChange());
        const auto toasts = shown();
        // One toast per round also shows that the toast of the round before is no longer visible.
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts.front().kind, Toast::Kind::Error);
        if (c.toast)
            EXPECT_EQ(toasts.front().text, QString::fromUtf8(c.toast));
        else
            EXPECT_TRUE(toasts.front().text.startsWith("Error changing branch: ")) << toasts.front().text.toStdString();
    }
    EXPECT_EQ(root->builds, builds) << "no restart after a failure";
    EXPECT_EQ(linesWith("❌ [BranchChangeHelper] HTTP error: 500").size(), 1);
}

TEST_F(BranchChangeTest, MainBranchFollowsTheHomeWhenNoBranchHolderIsRegistered)
{
    // With neither a branch holder nor a home registered, the main branch is assumed.
    EXPECT_TRUE(BranchChangeHelper::isMainBranchActive());
    FakeBusinessHome home;
    home.active.set(branch(4, "Sub Branch"));
    EXPECT_FALSE(BranchChangeHelper::isMainBranchActive());
    {
        // The home still says "Sub Branch", so a true result can come from this holder alone. The
        // end of the block removes it, and the home decides again.
        FakeBranchHolder holder;
        holder.active.set(branch(1, "headquarter"));
        EXPECT_TRUE(BranchChangeHelper::isMainBranchActive()) << "the branch holder goes first";
    }
    home.active.set(branch(1, "garage"));
    EXPECT_TRUE(BranchChangeHelper::isMainBranchActive());
}
