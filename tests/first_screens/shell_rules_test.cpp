// The rules both garage first screens share: the index protocol, the registration gate, the
// double tap, the default branch and the branch label.

#include "app/widget/screen/generic_home/garage_shell_rules.h"
#include "platform/state/manual_clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace GarageShellRules;

namespace {

// Arguments left out leave their fields unset, so a case can tell a missing value from an empty
// one. A main branch id marks a sub-branch, except 0, which the label cases treat as a main
// branch.
GetBranchListBranchs branch(qint64 id, std::optional<qint64> mainBranchId = std::nullopt, const char* isBranch = nullptr)
{
    GetBranchListBranchs b;
    b.id = id;
    b.businessName = QStringLiteral("Branch %1").arg(id);
    if (mainBranchId)
        b.mainBranchId = bx::json::AnyValue(nlohmann::ordered_json(*mainBranchId));
    if (isBranch)
        b.isBranch = QString::fromUtf8(isBranch);
    return b;
}

GetBranchListBranchs active(GetBranchListBranchs b)
{
    // The flag is the text "1", not a number, so the cases cover the textual form.
    b.isActiveValue = bx::json::AnyValue(nlohmann::ordered_json("1"));
    return b;
}

} // namespace

TEST(ShellRules, TheIndexProtocolNamesTheTabAndTheHomeSubTab)
{
    // From 100 on, an index means Home plus a sub-tab: 105 gives tab 0 and sub-tab 5. The call's
    // second value asks for the overview, as 100 and 199 do. A plain 0 makes a sub-tab call only
    // on a wide window, and other tabs make none.
    struct Case {
        int index;
        bool wide;
        int tab;
        std::optional<SubTabCall> call;
    } cases[] = {
        {0, false, 0, std::nullopt},      {0, true, 0, SubTabCall{0, true}},    {100, true, 0, SubTabCall{0, true}},
        {199, true, 0, SubTabCall{0, true}}, {101, true, 0, SubTabCall{1, false}}, {105, false, 0, SubTabCall{5, false}},
        {3, true, 3, std::nullopt},       {8, true, 8, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tabOf(c.index), c.tab) << c.index;
        EXPECT_EQ(subTabCall(c.index, c.wide), c.call) << c.index << (c.wide ? " wide" : " narrow");
    }
}

TEST(ShellRules, AnUnfinishedRegistrationHoldsTheFirstFourTabs)
{
    // The cases sit on both edges: tab 3 is held and tab 4 is not, step 3 holds and step 4 does
    // not.
    EXPECT_TRUE(registrationBlocks(0, 3));
    EXPECT_TRUE(registrationBlocks(3, 1));
    EXPECT_FALSE(registrationBlocks(4, 1)) << "Dashboard stays reachable";
    EXPECT_FALSE(registrationBlocks(0, 4));
    EXPECT_FALSE(registrationBlocks(0, std::nullopt)) << "a step not loaded counts as complete";
}

TEST(ShellRules, ASecondTapWithin300msRefreshesAndAThirdScrollsAgain)
{
    // Installed before the first tap so that each gap is exact. The taps fall at 0, 299, 309 and
    // 609 ms: the second is just inside the limit, the fourth exactly 300 ms after the third and
    // so outside it.
    bx::ScopedManualClock time;
    DoubleTap taps;
    EXPECT_EQ(taps.tapSelected(0), DoubleTap::Action::ScrollToTop);
    time.clock.advance(299);
    EXPECT_EQ(taps.tapSelected(0), DoubleTap::Action::Refresh);
    time.clock.advance(10);
    EXPECT_EQ(taps.tapSelected(0), DoubleTap::Action::ScrollToTop) << "the refresh forgot the tap";
    time.clock.advance(300);
    EXPECT_EQ(taps.tapSelected(0), DoubleTap::Action::ScrollToTop) << "300 ms is too late";
    // No time has passed since the last tap, so only the different index can keep this from being
    // a refresh.
    EXPECT_EQ(taps.tapSelected(4), DoubleTap::Action::ScrollToTop) << "another index is no second tap";
    // Without the clearing, the next tap would be the second on index 4 at the same instant and
    // would refresh.
    taps.clear();
    EXPECT_FALSE(taps.hasRecordedTap());
    EXPECT_EQ(taps.tapSelected(4), DoubleTap::Action::ScrollToTop) << "a tap on another item cleared it";
}

TEST(ShellRules, TheDefaultBranchPrefersActiveThenStoredThenMainThenFirst)
{
    // The main branch stands last on purpose: falling back to the main branch gives 1, while just
    // taking the first would give 7, so the two rules cannot be mistaken for each other.
    const QList<GetBranchListBranchs> subsFirst{branch(7, 1), branch(8, 1), branch(1)};
    struct Case {
        const char* what;
        QList<GetBranchListBranchs> list;
        QString stored;
        std::optional<qint64> chosen;
    } cases[] = {
        {"active wins over the stored id", {branch(1), active(branch(8, 1))}, QStringLiteral("1"), 8},
        {"the stored id", subsFirst, QStringLiteral("8"), 8},
        {"a stored \"null\" counts as none", subsFirst, QStringLiteral("null"), 1},
        {"a stored \"undefined\" counts as none", subsFirst, QStringLiteral("undefined"), 1},
        {"an unknown stored id falls to the main branch", subsFirst, QStringLiteral("99"), 1},
        {"no main branch: the first", {branch(7, 1), branch(8, 1)}, QString(), 7},
        {"no branches", {}, QStringLiteral("1"), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto chosen = chooseDefaultBranch(c.list, c.stored);
        // No choice is turned into an empty id, so the empty list is checked by the same
        // comparison as the rest.
        EXPECT_EQ(chosen ? chosen->id : std::nullopt, c.chosen) << c.what;
    }
}

TEST(ShellRules, TheBranchLabelNamesTheKindAndThePlace)
{
    // Builds a sub-branch of branch 1. A null city or location stays unset, which is a different
    // case from the blank city "  " used below.
    const auto sub = [](const char* kind, const char* city, const char* location) {
        GetBranchListBranchs b = branch(5, 1, kind);
        if (city)
            b.businessCity = QString::fromUtf8(city);
        if (location)
            b.businessLocation = QString::fromUtf8(location);
        return b;
    };
    // A blank or missing city falls back to the location, from which only the city is taken:
    // "Pune" comes out of both the five-part and the two-part address. The kind is matched without
    // regard to case, and an unknown one is shown as it stands. A long city is cut to 20
    // characters plus dots, so "Chhatrapati Sambhajinagar" ends after "Sambhaji".
    struct Case {
        std::optional<GetBranchListBranchs> branch;
        QString label;
    } cases[] = {
        {std::nullopt, QStringLiteral("Main Branch")},
        {branch(1), QStringLiteral("Main Branch")},
        {branch(2, 0, "garage"), QStringLiteral("Main Branch")},
        {sub("garage", "Pune", nullptr), QStringLiteral("Service Center • Pune")},
        {sub("Garage", "  ", "12 MG Road, Shivajinagar, Pune, Maharashtra, 411005"), QStringLiteral("Service Center • Pune")},
        {sub("shop", nullptr, "Market Yard, Pune"), QStringLiteral("Retail Location • Pune")},
        {sub("garage", "Chhatrapati Sambhajinagar", nullptr), QStringLiteral("Service Center • Chhatrapati Sambhaji...")},
        {sub("warehouse", nullptr, nullptr), QStringLiteral("warehouse")},
        {sub(nullptr, nullptr, nullptr), QStringLiteral("Business Branch")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(branchTypeLabel(c.branch), c.label);
}
