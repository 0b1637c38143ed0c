// The More screen's rules without widgets: filing a role's menu into sections, the searchable
// entries and the query rules, the mode card title and the role label.

#include "app/widget/screen/more/more_menu.h"

#include <gtest/gtest.h>

namespace {

// Checks the menu rules as plain functions on data, with no window, server or navigator. Small
// builders make menu entries, which groupSections() files into sections; inDrawingOrder() then
// sorts these for display, while searchItems() flattens them and filter() applies a query. The
// tests turn the results into short strings or title lists, so that order is compared along with
// content. Title and role wording and the menu card's colour and line breaking are covered the
// same way, from input to result.
MoreMenuItem tile(const char* title, std::function<void()> onTap = {}) { return MoreMenuItem{.title = QString::fromUtf8(title), .onTap = std::move(onTap)}; }

MoreMenuItem group(const char* title, QList<MoreMenuItem> subItems, std::optional<QString> icon = std::nullopt)
{
    return MoreMenuItem{.icon = icon, .title = QString::fromUtf8(title), .subItems = std::move(subItems)};
}

// "Section: a, b | Section: c" in drawing order.
QString layout(const QList<MoreMenuItem>& menu)
{
    QStringList out;
    // The Login Devices action is left empty because just the titles are read here; nothing calls
    // it.
    for (const MoreMenuSection& s : more_menu::inDrawingOrder(more_menu::groupSections(menu, {}))) {
        QStringList titles;
        for (const MoreMenuItem& i : s.items)
            titles << i.title;
        out << s.name + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
    }
    return out.join(QStringLiteral(" | "));
}

// Built to hold the awkward shapes at once: a group with the same title as one of its sub-items,
// icons on a section and on a nested group, a third level under Deep, and a loose entry outside
// any section. It gives 12 searchable entries, Login Devices included, and the query test relies
// on that number.
QList<MoreMenuItem> sampleMenu()
{
    return {group("Transaction", {tile("Quick Entry"), tile("Cash Entry"), group("Sales Invoice", {tile("Sales Invoice"), tile("Estimate/Sales Order")}, QStringLiteral("point_of_sale"))},
                  QStringLiteral("receipt_long")),
            group("Report", {tile("GST Report"), tile("Day Book"), group("Payment", {tile("Receivable"), group("Deep", {tile("Hidden Ledger")})})}),
            group("Employee", {tile("Attendance"), tile("Employee Report")}), tile("Contact Us")};
}

QStringList titlesFound(const char* query)
{
    QStringList out;
    for (const DashboardSearchItem& i : more_menu::filter(more_menu::searchItems(more_menu::groupSections(sampleMenu(), {})), QString::fromUtf8(query)))
        out << i.section + QStringLiteral("/") + i.title;
    return out;
}

} // namespace

TEST(MoreMenuRules, EntriesAreFiledOneLevelDeepIntoTheFixedSectionOrder)
{
    // Filing and drawing order differ: Marketplace comes first in its menu but is drawn after
    // Others. A nested group counts as one entry, so Sales Invoice appears once, without Estimate.
    // A plain entry named like a section forms that section with itself inside, whereas one named
    // Others becomes a tile next to Login Devices.
    const struct {
        const char* name;
        QList<MoreMenuItem> menu;
        const char* expected;
    } cases[] = {
        {"group with a nested group",
         {group("Transaction", {tile("Quick Entry"), tile("Cash Entry"), group("Sales Invoice", {tile("Sales Invoice"), tile("Estimate")})})},
         "Transaction: Quick Entry, Cash Entry, Sales Invoice | Others: Login Devices"},
        {"a settings group of one", {group("Settings", {tile("Notification Setting")})}, "Settings: Notification Setting | Others: Login Devices"},
        {"empty menu", {}, "Others: Login Devices"},
        {"marketplace first", {tile("Marketplace"), tile("My Cart")}, "Others: My Cart, Login Devices | Marketplace: Marketplace"},
        {"section names without sub-items", {tile("Report"), tile("Employee"), tile("Dashboard")},
         "Dashboard: Dashboard | Report: Report | Employee: Employee | Others: Login Devices"},
        {"an entry named Others is a tile", {tile("Others")}, "Others: Others, Login Devices"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout(c.menu), QString::fromUtf8(c.expected)) << c.name;
}

TEST(MoreMenuRules, LoginDevicesIsTheLastEntryAndRunsTheGivenAction)
{
    int opened = 0;
    // Contact Us is no section name, so it lands in Others, the same section that receives Login
    // Devices. That is why one section with two entries is expected.
    const QList<MoreMenuSection> sections = more_menu::groupSections({tile("Contact Us")}, [&] { ++opened; });
    ASSERT_EQ(sections.size(), 1);
    ASSERT_EQ(sections[0].items.size(), 2);
    EXPECT_EQ(sections[0].items.last().title, "Login Devices");
    EXPECT_FALSE(sections[0].items.last().isDisabled);
    sections[0].items.last().onTap();
    EXPECT_EQ(opened, 1);
}

TEST(MoreMenuRules, SearchEntriesTakeTheParentsIconAndStopAtTheSecondLevel)
{
    const QList<DashboardSearchItem> items = more_menu::searchItems(more_menu::groupSections(sampleMenu(), {}));
    QStringList titles;
    for (const DashboardSearchItem& i : items)
        titles << i.title;
    // Sections in the order first filled; a group gives its sub-items, not itself.
    EXPECT_EQ(titles, (QStringList{"Quick Entry", "Cash Entry", "Sales Invoice", "Estimate/Sales Order", "GST Report", "Day Book", "Receivable",
                                   "Deep", "Attendance", "Employee Report", "Contact Us", "Login Devices"}));
    EXPECT_FALSE(titles.contains("Hidden Ledger"));
    const auto estimate = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.title == "Estimate/Sales Order"; });
    // Has to stop the test when nothing is found, because the next line dereferences the iterator.
    ASSERT_NE(estimate, items.end());
    EXPECT_EQ(estimate->icon, QStringLiteral("point_of_sale")) << "a sub-item without an icon shows its group's";
    // Quick Entry sits directly in Transaction, whose icon is receipt_long, yet it gets none.
    // Icons are handed down from a group inside a section, not from the section.
    EXPECT_FALSE(items[0].icon.has_value()) << "the section's own entries keep theirs";
    EXPECT_EQ(items.last().section, "Others");
}

TEST(MoreMenuRules, QueriesMatchTitlesAndSectionsLooselyInMenuOrder)
{
    // Spaces, dashes, underscores and case make no difference to a match. "report" finds the four
    // entries of the Report section by section name, even Day Book, plus Employee Report by its
    // title; Attendance is left out because neither its title nor Employee contains the word.
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        {"salesinvoice", {"Transaction/Sales Invoice"}},
        {"sales-invoice", {"Transaction/Sales Invoice"}},
        {"SALES_INVOICE", {"Transaction/Sales Invoice"}},
        {"  day book ", {"Report/Day Book"}},
        {"report", {"Report/GST Report", "Report/Day Book", "Report/Receivable", "Report/Deep", "Employee/Employee Report"}},
        {"   ", {}},
        {"zzz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titlesFound(c.query), c.expected) << c.query;
    // Unlike blanks, which count as no query and find nothing, dashes are a query. Once the
    // ignored characters are dropped nothing is left that could fail to match, so all 12 sample
    // entries come back.
    EXPECT_EQ(titlesFound("--").size(), 12) << "a query of dashes only matches every entry";
    EXPECT_EQ(titlesFound("_ -").size(), 12);
}

TEST(MoreMenuRules, TheToggleTitleComesFromTheDescription)
{
    // From "Switch back to ... mode" the role in the middle is taken and just its first letter
    // raised, hence "Garage employee Mode" with a small e. The other descriptions, the empty one
    // included, give "Customer Mode".
    const struct {
        const char* description;
        const char* title;
    } cases[] = {
        {"Switch back to salesmen mode", "Salesmen Mode"},
        {"Switch back to garage employee mode", "Garage employee Mode"},
        {"Switch back to used vehicle dealer mode", "Used vehicle dealer Mode"},
        {"Switch back to shop mode", "Shop Mode"},
        {"Switch to customer mode", "Customer Mode"},
        {"You are in customer experience", "Customer Mode"},
        {"", "Customer Mode"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(more_menu::toggleTitle(QString::fromUtf8(c.description)), QString::fromUtf8(c.title)) << c.description;
}

TEST(MoreMenuRules, TheRoleLabelOfEachLoginType)
{
    // Case is ignored, both employee types share one label, and the two spellings salesman and
    // salesmen meet in "Salesmen". A used vehicle dealer, an empty type and a missing type have an
    // empty label.
    const struct {
        std::optional<QString> type;
        const char* label;
    } cases[] = {
        {QStringLiteral("GARAGE"), "Garage"},         {QStringLiteral("garage_employee"), "Employee"}, {QStringLiteral("Shop_Employee"), "Employee"},
        {QStringLiteral("salesman"), "Salesmen"},     {QStringLiteral("salesmen"), "Salesmen"},        {QStringLiteral("customer"), "Customer"},
        {QStringLiteral("shop"), "Shop"},             {QStringLiteral("used_vehicle_dealer"), ""},     {QStringLiteral(""), ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getLoginTypeDisplayName(c.type), QString::fromUtf8(c.label)) << c.type.value_or(QStringLiteral("<none>")).toStdString();
}

#include "app/widget/cards/menu_grid_card.h"

TEST(MenuGridCardRules, TheColourComesFromTheTitlesCodeUnitsUnlessGiven)
{
    // "😀" is two UTF-16 code units, 0xD83D + 0xDE00 = 112189, and 112189 % 12 == 1.
    EXPECT_EQ(MenuGridCard::colorForTitle(QString::fromUtf8("😀")), MenuGridCard::colorForTitle(QString(QChar(1))));
    // 65 and 77 both leave 5 when divided by 12, so they share a colour. "B" is 66 and leaves 6,
    // which must be a different one.
    EXPECT_EQ(MenuGridCard::colorForTitle(QStringLiteral("A")), MenuGridCard::colorForTitle(QString(QChar(65 + 12))));
    EXPECT_NE(MenuGridCard::colorForTitle(QStringLiteral("A")), MenuGridCard::colorForTitle(QStringLiteral("B")));
    // A colour passed in wins over the one worked out from the title; the plain card below has the
    // same title and shows the fallback.
    MenuGridCard given({.title = QStringLiteral("A"), .color = QColor(Qt::red)});
    EXPECT_EQ(given.color(), QColor(Qt::red));
    MenuGridCard plain({.title = QStringLiteral("A")});
    EXPECT_EQ(plain.color(), MenuGridCard::colorForTitle(QStringLiteral("A")));
}

TEST(MenuGridCardRules, ALongTitleTakesTwoLinesAndIsElided)
{
    int taps = 0;
    MenuGridCard card({.title = QStringLiteral("Credit Note Without Stock Register Report"), .onTap = [&] { ++taps; }});
    // At a width of 70 the title needs more than two lines, so the second must end in an ellipsis.
    // At 2000 it fits on one line and has to come back whole.
    const QStringList lines = card.titleLines(70);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines.join("|").toStdString();
    EXPECT_EQ(card.titleLines(2000), QStringList{"Credit Note Without Stock Register Report"});
    // The card was never shown, so the tap action must not depend on its being visible.
    card.click();
    EXPECT_EQ(taps, 1);
}
