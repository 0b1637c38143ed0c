// BranchAppbarDropdown: what the anchor shows for a branch, the menu of the holder's branches
// under it, and how a choice or a tap outside closes it.

#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/widget/common/elided_label.h"
#include "tests/business_flows/business_flows_test_support.h"
#include "tests/support/screenshot.h"

#include <QTest>
#include <QVBoxLayout>

using namespace bx::test;
using namespace permissions_test;

namespace {

// A null argument leaves the field as branch() made it, while an empty or blank string is really
// set. The label rules are tested with both.
GetBranchListBranchs located(const char* isBranch, const char* city, const char* location)
{
    GetBranchListBranchs b = branch(1, isBranch);
    if (city)
        b.businessCity = QString::fromUtf8(city);
    if (location)
        b.businessLocation = QString::fromUtf8(location);
    return b;
}

// Shows the dropdown in a real window with three branches: the current headquarter, a sub branch
// and a shop whose name is missing. Chosen ids are recorded in order.
class BranchDropdownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetBranchListBranchs hq = branch(1, "headquarter");
        hq.businessName = QStringLiteral("Asha Motors");
        hq.businessCity = QStringLiteral("Surat");
        GetBranchListBranchs sub = branch(2, "sub branch");
        sub.businessName = QStringLiteral("Asha Motors Varachha");
        GetBranchListBranchs shop = branch(3, "shop");
        // Without a name the row has to fall back to "Unknown Branch".
        shop.businessName.reset();
        holder.branches.set({hq, sub, shop});

        window.resize(900, 600);
        auto* layout = new QVBoxLayout(&window);
        // The layout makes the window the dropdown's parent, which then frees it. An id of -1 in
        // the record would mean a choice without an id.
        dropdown = new BranchAppbarDropdown(&holder, hq, [this](const GetBranchListBranchs& b) { chosen << b.id.value_or(-1); });
        // Narrower than the menu's minimum width, so the menu cannot just take over the anchor's
        // width unnoticed.
        dropdown->setFixedWidth(200);
        layout->addWidget(dropdown, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch(1);
        window.show();
        // Visibility and mapped positions mean something once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Looks the rows up afresh on each call, since the menu can be closed, reopened or refilled in
    // between. A closed menu gives an empty list.
    QList<QWidget*> rows() const
    {
        QList<QWidget*> out;
        if (QWidget* menu = dropdown->menu())
            out = menu->findChildren<QWidget*>(QStringLiteral("branchRow"));
        return out;
    }

    // Declared before the window, so it is destroyed after it and outlives the dropdown that
    // points to it.
    FakeBranchHolder holder;
    QWidget window;
    BranchAppbarDropdown* dropdown = nullptr;
    QList<qint64> chosen;
};

} // namespace

TEST(BranchDropdownRules, ColourKindAndPlace)
{
    // Case is ignored, so "Shop" gets the shop colour, but a leading space is enough to fall back
    // to the default.
    EXPECT_EQ(BranchAppbarDropdown::branchColor(branch(1, "Shop")), QColor(BranchAppbarDropdown::kShopColor));
    EXPECT_EQ(BranchAppbarDropdown::branchColor(branch(1, "garage")), QColor(BranchAppbarDropdown::kGarageColor));
    EXPECT_EQ(BranchAppbarDropdown::branchColor(branch(1, " shop")), QColor(BranchAppbarDropdown::kDefaultColor)) << "not trimmed";
    EXPECT_EQ(BranchAppbarDropdown::branchColor(std::nullopt), QColor(BranchAppbarDropdown::kDefaultColor));

    // The city is trimmed and goes before the location. Of the five comma-separated parts of the
    // long address "Varachha" is taken, of two parts the last. A place longer than 20 characters
    // is cut: "Thiruvananthapuram N" is exactly 20, then the dots follow. Blank texts count as
    // missing.
    const struct {
        std::optional<GetBranchListBranchs> branch;
        const char* label;
    } cases[] = {
        {std::nullopt, "Main Branch"},
        {located("headquarter", " Surat ", nullptr), "Main Branch • Surat"},
        {located("sub branch", nullptr, "Shop 4, Ring Road, Varachha, Surat, Gujarat"), "Sub Branch • Varachha"},
        {located("sub branch", nullptr, "Varachha, Surat"), "Sub Branch • Surat"},
        {located("garage", "Thiruvananthapuram North", nullptr), "Main Branch • Thiruvananthapuram N..."},
        {located("garage", "", " "), "Main Branch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BranchAppbarDropdown::typeLabel(c.branch), QString::fromUtf8(c.label)) << c.label;

    // The missing name is not replaced by the id, and the arrow for a sub branch stays in front of
    // the fallback text.
    GetBranchListBranchs nameless = branch(5, "sub branch");
    nameless.businessName.reset();
    EXPECT_EQ(BranchAppbarDropdown::rowTitle(nameless), QStringLiteral("↳ Unknown Branch"));
    EXPECT_EQ(BranchAppbarDropdown::rowTitle(branch(6, "garage")), QStringLiteral("Branch 6"));
}

TEST_F(BranchDropdownTest, TheAnchorShowsTheSelectedBranch)
{
    EXPECT_EQ(dropdown->shownName(), QStringLiteral("Asha Motors"));
    EXPECT_EQ(dropdown->shownTypeLabel(), QStringLiteral("Main Branch • Surat"));
    EXPECT_EQ(dropdown->height(), BranchAppbarDropdown::kHeight);
    // Without a selected branch the name becomes a prompt, while the kind still reads as the main
    // branch. The callback can be empty because nothing is chosen here.
    BranchAppbarDropdown none(&holder, std::nullopt, {});
    EXPECT_EQ(none.shownName(), QStringLiteral("Select Branch"));
    EXPECT_EQ(none.shownTypeLabel(), QStringLiteral("Main Branch"));
}

TEST_F(BranchDropdownTest, ATapOpensTheMenuOfTheHoldersBranchesBelowTheAnchor)
{
    QTest::mouseClick(dropdown, Qt::LeftButton);
    ASSERT_TRUE(dropdown->isOpen());
    QWidget* menu = dropdown->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // Anchor and menu are both mapped into window coordinates, so the comparison does not depend
    // on which widget is the parent of which.
    const QPoint anchorBottom = dropdown->mapTo(&window, QPoint(0, dropdown->height()));
    EXPECT_EQ(menu->mapTo(&window, QPoint(0, 0)), anchorBottom + QPoint(0, BranchAppbarDropdown::kMenuGap));
    // The anchor is 200 wide, so this width comes from the minimum and not from the anchor.
    EXPECT_EQ(menu->width(), BranchAppbarDropdown::kMenuMinWidth) << "at least 240 wide";
    EXPECT_LE(menu->height(), BranchAppbarDropdown::kMenuMaxHeight);

    const QList<QWidget*> shown = rows();
    ASSERT_EQ(shown.size(), 3);
    QStringList titles;
    QList<bool> checks;
    for (QWidget* row : shown) {
        titles << row->findChild<ElidedLabel*>("branchRowTitle")->text();
        // isVisibleTo asks whether the mark would show if the row did, so the result does not
        // depend on the row being scrolled into view.
        checks << row->findChild<QWidget*>("branchRowCheck")->isVisibleTo(row);
    }
    EXPECT_EQ(titles, (QStringList{"Asha Motors", "↳ Asha Motors Varachha", "Unknown Branch"}));
    EXPECT_EQ(checks, (QList<bool>{true, false, false}));
    // The arrow turns in an animation; the exact angle is reached at its end, hence the wait of up
    // to two seconds.
    EXPECT_TRUE(waitUntil([&] { return dropdown->arrowAngle() == 180.0; }, 2000));
    saveScreenshot(&window, QStringLiteral("business_flows/branch_dropdown_open"));

    // The rows follow the holder's list while open.
    holder.branches.update([](auto& list) { list.append(branch(4, "garage")); });
    // The rows are fetched again without running the event loop, so the menu has to be updated
    // within the change of the list itself.
    EXPECT_EQ(rows().size(), 4);

    // Many branches scroll inside a menu of at most 400.
    holder.branches.update([](auto& list) {
        // Twenty more branches make 24 rows, enough to hit the height limit, which is then checked
        // for equality.
        for (int i = 10; i < 30; ++i)
            list.append(branch(i, "garage"));
    });
    EXPECT_EQ(dropdown->menu()->height(), BranchAppbarDropdown::kMenuMaxHeight);
}

TEST_F(BranchDropdownTest, ChoosingARowHandsItOnAndCloses)
{
    QTest::mouseClick(dropdown, Qt::LeftButton);
    ASSERT_EQ(rows().size(), 3);
    QTest::mouseClick(rows().at(1), Qt::LeftButton);
    // Row 1 is the sub branch, whose id is 2.
    EXPECT_EQ(chosen, QList<qint64>{2});
    EXPECT_FALSE(dropdown->isOpen());
    // The closed menu's widgets may still wait for their deferred deletion, which must run before
    // the backdrop is looked for.
    feature_test::flushDeletes();
    EXPECT_EQ(window.findChild<QWidget*>("branchMenuBackdrop"), nullptr);

    // The current branch is handed on too; the caller ignores it.
    QTest::mouseClick(dropdown, Qt::LeftButton);
    // The reopened menu has new rows, so the list is asked for again and not kept from the first
    // opening.
    QTest::mouseClick(rows().at(0), Qt::LeftButton);
    EXPECT_EQ(chosen, (QList<qint64>{2, 1}));
}

TEST_F(BranchDropdownTest, ATapOutsideOrASecondTapClosesWithoutAChoice)
{
    QTest::mouseClick(dropdown, Qt::LeftButton);
    QWidget* backdrop = window.findChild<QWidget*>("branchMenuBackdrop");
    ASSERT_NE(backdrop, nullptr);
    // The backdrop has to cover the whole window, or a tap beside the menu would reach the page
    // beneath it.
    EXPECT_EQ(backdrop->geometry(), window.rect());
    // The point lies well to the right of the menu, which is 240 wide and starts near the left
    // edge.
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(700, 500));
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_TRUE(chosen.isEmpty());

    dropdown->open();
    EXPECT_TRUE(dropdown->isOpen());
    // Closing from code turns the arrow back to 0 as well and, like the tap outside, reports no
    // choice.
    dropdown->close();
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_TRUE(waitUntil([&] { return dropdown->arrowAngle() == 0.0; }, 2000));

    dropdown->open();
    // Deleted on purpose while the menu is open. The backdrop lies over the window and not inside
    // the anchor, so the dropdown has to take it down itself.
    delete dropdown;
    dropdown = nullptr;
    feature_test::flushDeletes();
    EXPECT_EQ(window.findChild<QWidget*>("branchMenuBackdrop"), nullptr) << "the menu goes with the dropdown";
}
