// The shared More screen drawn offscreen: sections and their tiles, sheets, collapsing, the
// mode cards, the helpline, the bottom section and the menu search.

#include "tests/more_menu/more_test_support.h"

#include "app/widget/common/custom_switch.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/launcher/recording_launcher.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace more_test;

namespace {

// Records which callbacks ran, in order, so that a test can compare the whole sequence at once.
// Each callback keeps the address of this object, so it has to outlive the screens built from it;
// as a fixture member it does, because the base TearDown destroys the window first.
struct Taps {
    QStringList taps;
    std::function<void()> tap(const char* name)
    {
        // The name is copied into the lambda, so the callback does not depend on the pointer
        // passed in.
        return [this, n = QString::fromUtf8(name)] { taps << n; };
    }
};

// Builds menus whose leaf items write their own title to the log when run, and opens the screen
// with them. A test thus reads the effect of a tap from the log, and that of a refresh from the
// counter.
class MoreScreenTest : public MoreTest {
protected:
    MoreMenuItem item(const char* title, bool disabled = false)
    {
        // A disabled item gets a working callback too. An empty log after a click on it therefore
        // proves that the screen held the tap back, not that there was nothing to run.
        return MoreMenuItem{.icon = QStringLiteral("receipt_long"), .title = QString::fromUtf8(title), .onTap = log.tap(title), .isDisabled = disabled};
    }
    // A group has no callback of its own. The flag is shared with the caller, who can flip it
    // while the screen is up; without a flag the group stays one tile and its sub-items appear in
    // a sheet.
    MoreMenuItem group(const char* title, QList<MoreMenuItem> subs, std::shared_ptr<bx::Rx<bool>> flag = {})
    {
        return MoreMenuItem{.icon = QStringLiteral("settings"), .title = QString::fromUtf8(title), .subItems = std::move(subs), .isExpanded = std::move(flag)};
    }
    QList<MoreMenuItem> menu()
    {
        // One menu with each shape the tests need: a group inside a group, a disabled sub-item, a
        // disabled entry at the top level, a group without sub-items and a plain entry. Report has
        // seven items, so that it fills a first row and starts a second one at both six and four
        // columns.
        return {group("Transaction", {item("Quick Entry"), item("Cash Entry"), group("Sales Invoice", {item("Sales Invoice"), item("Estimate", true)})}),
                group("Report", {item("GST Report"), item("Day Book"), item("Cash"), item("Bank"), item("Journal"), item("Ledger"), item("Stock Report")}),
                group("Settings", {item("Notification Setting")}), item("Locked", true), group("Marketplace", {}), item("Contact Us")};
    }
    GenericMoreScreen::Props props(QList<MoreMenuItem> items)
    {
        return {.title = QStringLiteral("Dashboard"),
                .profileHeaderBuilder = [] { return new ProfileHeaderWidget({.roleLabel = QStringLiteral("Garage")}); },
                .menuItems = std::move(items),
                .onLogout = log.tap("logout"),
                .appVersion = QString(),
                .onRefresh = [this] {
                    ++refreshes;
                    return bx::finishedTask();
                },
                .refreshIndicatorKey = indicatorKey,
                .scrollController = &scroll};
    }
    GenericMoreScreen* open(GenericMoreScreen::Props p, int width = 1280)
    {
        // The builder holds its own copy of the props, so later edits to the caller's copy reach
        // the screen through setProps alone. Opening again within a test replaces the window and
        // the screen in it.
        return push<GenericMoreScreen>([p] { return new GenericMoreScreen(p); }, width);
    }
    DashboardSearchBar* bar() const { return screen()->searchBar(); }
    // Replaces the whole text instead of adding to it: "en" after "e" leaves "en", not "een". The
    // focus comes first, as it would for a user. Setting a text equal to the present one emits no
    // change signal, so a repeated call with the same text would filter nothing.
    void type(const QString& text)
    {
        bar()->field()->setFocus();
        bar()->field()->setText(text);
        settle();
    }
    void press(int k)
    {
        // The event goes straight to the field, whether or not it has the focus.
        QTest::keyClick(bar()->field(), Qt::Key(k));
        settle();
    }

    Taps log;
    int refreshes = 0;
    // Copies of the props share this one holder, so the indicator the screen puts in it can be
    // read from the test.
    RefreshIndicatorKey indicatorKey = std::make_shared<QPointer<RefreshIndicator>>();
    // The props carry its address, so every screen opened in a test uses the same controller. It
    // outlives them, since the window goes in TearDown.
    ScrollController scroll;
};

TEST_F(MoreScreenTest, GroupsBecomeSectionsAndANestedGroupOpensItsSheet)
{
    open(props(menu()));
    // Locked and Contact Us belong to no group, so they are gathered under Others, which comes
    // before Marketplace although the menu lists Contact Us last.
    EXPECT_EQ(sections(), (QStringList{"Transaction", "Report", "Settings", "Others", "Marketplace"}))
        << "a section-named entry without sub-items is its section's tile, drawn last";
    EXPECT_EQ(tileTitles("Transaction"), (QStringList{"Quick Entry", "Cash Entry", "Sales Invoice"}));
    EXPECT_EQ(tileTitles("Settings"), QStringList{"Notification Setting"});
    EXPECT_EQ(tileTitles("Others"), (QStringList{"Locked", "Contact Us", "Login Devices"}));

    tile("Others", "Locked")->click();
    settle();
    EXPECT_TRUE(log.taps.isEmpty()) << "a disabled tile does nothing";

    tile("Transaction", "Sales Invoice")->click();
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(labelsNamed(QStringLiteral("moreSheetTitle"), sheet()), QStringList{"Sales Invoice"});
    // The tiles are read once and used for both clicks. The disabled one is clicked first because
    // the click on the enabled one closes the sheet, after which these pointers must not be used.
    const QList<MenuGridCard*> inSheet = tilesIn(sheet());
    ASSERT_EQ(titles(inSheet), (QStringList{"Sales Invoice", "Estimate"}));
    inSheet[1]->click();
    settle();
    EXPECT_NE(sheet(), nullptr) << "a disabled sub-item leaves the sheet open";
    EXPECT_TRUE(log.taps.isEmpty());
    inSheet[0]->click();
    settle();
    EXPECT_EQ(sheet(), nullptr);
    // The group and its sub-item have the same title, but the group has no callback, so the single
    // entry comes from the tile in the sheet.
    EXPECT_EQ(log.taps, QStringList{"Sales Invoice"});
}

TEST_F(MoreScreenTest, LoginDevicesOpensTheDeviceListFromTheDashboard)
{
    open(props({}));
    // Even an empty menu has this section, because the screen adds the Login Devices tile itself.
    EXPECT_EQ(sections(), QStringList{"Others"});
    tile("Others", "Login Devices")->click();
    settle();
    EXPECT_EQ(routeNow(), "/multipleLogout");
    EXPECT_EQ(argumentsNow().value("from_dashboard"), true);
    EXPECT_EQ(argumentsNow().value("show_back_to_list"), true);
}

TEST_F(MoreScreenTest, SixColumnsOnADesktopWindowAndFourBelow)
{
    for (const auto& [width, columns] : {std::pair{1280, 6}, std::pair{390, 4}}) {
        open(props(menu()), width);
        const QList<MenuGridCard*> tiles = tilesIn(section("Report"));
        ASSERT_EQ(tiles.size(), 7);
        // Counts the different x positions among the tiles level with the first one, which gives
        // the number of columns as drawn.
        QSet<int> firstRow;
        for (MenuGridCard* t : tiles) {
            if (t->y() == tiles[0]->y())
                firstRow.insert(t->x());
        }
        EXPECT_EQ(firstRow.size(), columns) << width;
        const int grid = tiles[0]->parentWidget()->width();
        // The gaps between the columns are 4 px and are taken off before the division. A grid of
        // 620 px with six columns leaves 620 - 20 = 600, so 100 px for a tile. The tolerance of
        // one pixel covers the rounding to whole pixels.
        EXPECT_NEAR(tiles[0]->width(), (grid - (columns - 1) * 4) / double(columns), 1.0) << width;
        // With the first row full, the tile at index 6 or 4 is the first of the second row, so the
        // distance to tile 0 is one tile height plus the gap.
        EXPECT_EQ(tiles[columns]->y() - tiles[0]->y(), tiles[0]->height() + 10) << "10 px between rows";
    }
}

TEST_F(MoreScreenTest, ACollapsedSectionStaysCollapsedAcrossARefresh)
{
    open(props(menu()));
    auto* header = section("Report")->findChild<QAbstractButton*>(QStringLiteral("moreSectionHeader"));
    header->click();
    settle();
    EXPECT_TRUE(tileTitles("Report").isEmpty());
    // The section and its header stay when it is collapsed, while the card with the tiles is gone
    // from the widget tree and not merely hidden.
    EXPECT_EQ(section("Report")->findChild<QWidget*>(QStringLiteral("moreSectionCard")), nullptr);
    EXPECT_EQ(tileTitles("Transaction").size(), 3) << "the other sections keep their state";

    // Starts the refresh from code and waits for it to end, so the counter is at 1 before the new
    // props arrive.
    run(screen()->refreshIndicator()->show());
    screen()->setProps(props(menu())); // what the role does when its data changed
    settle();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(tileTitles("Report").isEmpty());
    // The key is sent to whichever widget has the focus. Putting the focus on the logout button
    // first makes sure that F5 starts inside the screen and away from the search field.
    host->visible<QPushButton>(QStringLiteral("moreLogoutButton"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    settle();
    EXPECT_EQ(refreshes, 2) << "F5 refreshes";
    EXPECT_EQ(*indicatorKey, screen()->refreshIndicator()) << "the role holds the indicator";

    // The header is looked up again instead of reusing the earlier pointer, which was taken before
    // the props were replaced.
    section("Report")->findChild<QAbstractButton*>(QStringLiteral("moreSectionHeader"))->click();
    settle();
    EXPECT_EQ(tileTitles("Report").size(), 7);
}

TEST_F(MoreScreenTest, AnExpandedGroupShowsItsSubItemsInline)
{
    auto flag = std::make_shared<bx::Rx<bool>>(false);
    // The same group shape opens a sheet when it has no flag. With one, its sub-items are drawn in
    // the section while the flag is true.
    open(props({group("Transaction", {item("Quick Entry"), group("Sales Invoice", {item("Sales Invoice"), item("Estimate")}, flag), item("Journal")})}));
    EXPECT_EQ(tileTitles("Transaction"), (QStringList{"Quick Entry", "Sales Invoice", "Journal"}));
    // The flag alone redraws the section, with no setProps: three tiles become five, and three
    // again once it is false.
    flag->set(true);
    settle();
    EXPECT_EQ(tileTitles("Transaction"), (QStringList{"Quick Entry", "Sales Invoice", "Sales Invoice", "Estimate", "Journal"}));
    const QList<MenuGridCard*> tiles = tilesIn(section("Transaction"));
    // The group at index 1 and its first sub-item at index 2 have the same title, so the property
    // and the tint are what tell them apart.
    EXPECT_TRUE(tiles[2]->property("subItem").toBool());
    EXPECT_EQ(tiles[2]->color(), QColor::fromRgba(GenericMoreScreen::kSubItemTint));
    EXPECT_FALSE(tiles[1]->property("subItem").toBool());
    flag->set(false);
    settle();
    EXPECT_EQ(tileTitles("Transaction").size(), 3);
}

TEST_F(MoreScreenTest, ModeCardsFollowTheirRecords)
{
    QList<bool> flips;
    GenericMoreScreen::Props p = props(menu());
    // The record is present but says not to be shown. The next check thus covers a hidden toggle,
    // not a missing one.
    p.customerModeToggle = CustomerModeToggle{.description = QStringLiteral("Switch to customer mode"), .onToggle = [&](bool v) { flips << v; },
                                              .showToggle = false};
    open(p);
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("moreModeCardList")), nullptr) << "a hidden toggle and no business cards draw nothing";

    p.customerModeToggle->showToggle = true;
    p.customerModeToggle->description = QStringLiteral("Switch back to garage employee mode");
    p.businessModeToggles = {{.title = QStringLiteral("Garage Mode"), .subtitle = QStringLiteral("Switch to garage experience"), .onToggle = [&](bool v) { flips << v; }},
                             {.title = QStringLiteral("Shop Mode"), .subtitle = QStringLiteral("Switch to shop experience")}};
    // The changes above were made to the test's own copy and take effect with this call.
    screen()->setProps(p);
    settle();
    auto* cards = host->visible<QWidget>(QStringLiteral("moreModeCardList"));
    ASSERT_NE(cards, nullptr);
    // The customer card takes its title from its description: "Switch back to garage employee
    // mode" gives "Garage employee Mode". The business cards show the titles they were given.
    EXPECT_EQ(labelsNamed(QStringLiteral("modeCardTitle"), cards), (QStringList{"Garage employee Mode", "Garage Mode", "Shop Mode"}));
    QStringList colours;
    // There are three cards but two icons with this name, hence two colours.
    for (QWidget* icon : cards->findChildren<QWidget*>(QStringLiteral("modeCardIcon")))
        colours << icon->property("iconColor").toString();
    EXPECT_EQ(colours, (QStringList{"#10b981", "#3b82f6"}));
    const QList<CustomSwitch*> switches = cards->findChildren<CustomSwitch*>();
    ASSERT_EQ(switches.size(), 3);
    // This record sets no value, so its switch starts off.
    EXPECT_FALSE(switches[1]->value());
    switches[0]->click();
    switches[1]->click();
    // Both switches were off, so each click reports the new value, true, in the order of the
    // clicks.
    EXPECT_EQ(flips, (QList<bool>{true, true}));

    // The Settings sheet carries the customer card too; other sheets do not.
    p.menuItems = {group("Others", {item("A")})};
    // The props still hold a visible customer toggle, so the missing card below is due to which
    // sheet it is and not to the toggle.
    screen()->setProps(p);
    settle();
    // A top-level group called "Others" is drawn as a tile within the section of that name and
    // does not become the section itself, so both arguments are the same.
    tile("Others", "Others")->click();
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->findChild<QWidget*>(QStringLiteral("sheetCustomerModeCard")), nullptr);
    // The sheet is closed and 200 ms of fake time pass before the test ends, so that timers due by
    // then have run while the window still exists.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
    later(200);
}

TEST_F(MoreScreenTest, TheSettingsSheetCarriesTheCustomerCard)
{
    GenericMoreScreen::Props p = props({});
    // A group named "Settings" inside a section is a tile that opens a sheet.
    p.menuItems = {group("Transaction", {group("Settings", {item("Notification Setting")})})};
    // The value is on but no action is given. The card must still show the state, with a switch
    // that cannot be used.
    p.customerModeToggle = CustomerModeToggle{.description = QStringLiteral("You are in customer experience"), .showToggle = true, .value = true};
    open(p);
    tile("Transaction", "Settings")->click();
    settle();
    ASSERT_NE(sheet(), nullptr);
    auto* card = sheet()->findChild<QWidget*>(QStringLiteral("sheetCustomerModeCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(labelsNamed(QStringLiteral("modeCardTitle"), card), QStringList{"Customer Mode"});
    EXPECT_TRUE(card->findChild<CustomSwitch*>()->value());
    EXPECT_FALSE(card->findChild<CustomSwitch*>()->isInteractive()) << "no action: drawn read-only";
}

TEST_F(MoreScreenTest, TheBottomSectionLogsOutAndShowsTheVersion)
{
    open(props({}));
    // The props of the fixture give the header a role label and nothing else, so the name falls
    // back to a fixed text.
    EXPECT_EQ(labelsNamed(QStringLiteral("profileName")), QStringList{"Username"}) << "a header without a name";
    EXPECT_FALSE(host->visible<QAbstractButton>(QStringLiteral("profileEditButton"))->isEnabled()) << "no edit action";
    // The label is the letter followed by the version, so an empty version leaves the letter
    // alone.
    EXPECT_EQ(labelsNamed(QStringLiteral("moreVersion")), QStringList{"v"});
    host->visible<QPushButton>(QStringLiteral("moreLogoutButton"))->click();
    EXPECT_EQ(log.taps, QStringList{"logout"});
    GenericMoreScreen::Props p = props({});
    p.appVersion = QStringLiteral("2.4.1");
    screen()->setProps(p);
    settle();
    EXPECT_EQ(labelsNamed(QStringLiteral("moreVersion")), QStringList{"v2.4.1"});
}

TEST_F(MoreScreenTest, TheHelplineDialsEachNumberAndOpensTheChat)
{
    // It is not handed to the screen, yet the taps below reach it, so it has to exist before the
    // first tap and stay until the list is read.
    bx::RecordingLauncher launcher;
    // Has to be set before the screen opens, since the numbers are requested while it does. It
    // takes the place of the reply set in SetUp.
    server.reply("POST", "contact_us",
                 FakeReply::json(R"({"office_helpline":{"Contact Phone":"020 4000 1000, 020 4000 2000,020 4000 3000","Whatsapp No":"9876543210","Opening Hours":"Mon-Sat 9 to 6"}})"));
    open(props({}));
    auto* phone = host->visible<QWidget>(QStringLiteral("helplinePhoneRow"));
    ASSERT_NE(phone, nullptr);
    QList<TapLabel*> numbers = phone->findChildren<TapLabel*>(QStringLiteral("helplineValue"));
    ASSERT_EQ(numbers.size(), 3) << "cut at every comma, with or without a blank";
    for (TapLabel* n : numbers)
        n->tap();
    auto* whatsapp = host->visible<QWidget>(QStringLiteral("helplineWhatsAppRow"));
    ASSERT_NE(whatsapp, nullptr);
    QList<TapLabel*> chat = whatsapp->findChildren<TapLabel*>(QStringLiteral("helplineValue"));
    ASSERT_EQ(chat.size(), 1);
    // A number without a country code is shown with +91 in front.
    EXPECT_EQ(chat[0]->text(), "+91 9876543210");
    chat[0]->tap();
    EXPECT_NE(host->visible<QLabel>(QStringLiteral("helplineOpenChip")), nullptr);
    EXPECT_EQ(host->findChild<QWidget*>(QStringLiteral("helplineHoursRow"))->findChildren<TapLabel*>().size(), 0) << "the hours are no link";
    // Three phone numbers and one chat make four. The launches need not be finished when tap
    // returns, so the test waits for the count before it reads the list.
    ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 4; }));
    QStringList opened;
    for (const QUrl& url : launcher.opened)
        opened << url.toString();
    // Blanks are dropped for dialling, so "020 4000 1000" becomes tel:02040001000. The chat link
    // also loses the plus sign: "+91 9876543210" becomes 919876543210.
    EXPECT_EQ(opened, (QStringList{"tel:02040001000", "tel:02040002000", "tel:02040003000", "https://wa.me/919876543210"}));
}

TEST_F(MoreScreenTest, AnInternationalWhatsAppNumberIsShownAsSent)
{
    bx::RecordingLauncher launcher;
    // The reply has no phone entry, which is why the phone row must be missing below.
    server.reply("POST", "contact_us", FakeReply::json(R"({"office_helpline":{"Whatsapp No":"+44 20 7946 0958"}})"));
    open(props({}), 390);
    auto* whatsapp = host->visible<QWidget>(QStringLiteral("helplineWhatsAppRow"));
    ASSERT_NE(whatsapp, nullptr);
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("helplinePhoneRow")), nullptr);
    auto* value = whatsapp->findChild<TapLabel*>(QStringLiteral("helplineValue"));
    // A number that already starts with a plus gets no +91.
    EXPECT_EQ(value->text(), "+44 20 7946 0958");
    value->tap();
    ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 1; }));
    // The link takes the digits alone: the plus and the blanks of the shown text are removed.
    EXPECT_EQ(launcher.opened[0].toString(), "https://wa.me/442079460958");
}

TEST_F(MoreScreenTest, NoContactReplyDrawsNoHelpline)
{
    // The request fails with status 500. The screen must still open, without the block and without
    // its heading.
    server.reply("POST", "contact_us", FakeReply::json("{}", 500));
    open(props({}));
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("moreHelpline")), nullptr);
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("helplineHeading")), nullptr);
}

// ---- the search ----

class MoreSearchTest : public MoreScreenTest {
protected:
    // Reads the matches from the bar itself and not from the drawn rows, in the order in which the
    // bar holds them.
    QStringList results() const
    {
        QStringList out;
        for (const DashboardSearchItem& i : bar()->filteredItems())
            out << i.title;
        return out;
    }
};

TEST_F(MoreSearchTest, TypingListsMatchesInAPanelUnderTheField)
{
    open(props(menu()));
    type(QStringLiteral("salesinvoice"));
    ASSERT_TRUE(bar()->isPanelShown());
    // The query has no blank and still matches. A group and its sub-item both have this title, yet
    // it is listed once.
    EXPECT_EQ(results(), QStringList{"Sales Invoice"});
    QWidget* panel = bar()->panel();
    EXPECT_EQ(panel->parentWidget(), bar()->window()) << "a child of the window, not a popup";
    EXPECT_FALSE(panel->isWindow());
    // The panel is placed in window coordinates, so the lower edge of the field is mapped to the
    // window before the 8 px gap is checked.
    const QPoint fieldBottom = bar()->field()->mapTo(bar()->window(), QPoint(0, bar()->field()->height()));
    EXPECT_EQ(panel->y(), fieldBottom.y() + 8);
    EXPECT_EQ(panel->width(), bar()->field()->width());
    EXPECT_TRUE(bar()->field()->hasFocus()) << "the field keeps the focus";
    EXPECT_EQ(panel->findChildren<QWidget*>(QStringLiteral("searchResultRow")).size(), 1);

    type(QStringLiteral("   "));
    EXPECT_FALSE(bar()->isPanelShown()) << "blanks only hide the panel";
    type(QStringLiteral("zzz"));
    EXPECT_FALSE(bar()->isPanelShown());
}

TEST_F(MoreSearchTest, ArrowsWrapEnterRunsAndEscapeKeepsTheText)
{
    open(props(menu()));
    type(QStringLiteral("e")); // many entries hold an e
    const int count = int(bar()->filteredItems().size());
    // More than six matches are needed for the wrap to be told apart from a single step.
    ASSERT_GT(count, 6);
    // The highlight starts on the first row. Up from there goes to the last index, count - 1, and
    // Down from the last returns to 0.
    EXPECT_EQ(bar()->highlightedIndex(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(bar()->highlightedIndex(), count - 1);
    press(Qt::Key_Down);
    EXPECT_EQ(bar()->highlightedIndex(), 0);
    press(Qt::Key_Escape);
    EXPECT_FALSE(bar()->isPanelShown());
    EXPECT_EQ(bar()->field()->text(), "e");
    // A different text is used on purpose: the field still holds "e", and setting that again would
    // signal no change.
    type(QStringLiteral("en"));
    EXPECT_TRUE(bar()->isPanelShown()) << "typing again opens it";
    // Empties the field so that the next query starts from a closed panel.
    bar()->field()->clear();
    settle();

    // Enter right after the panel first opens runs the first result.
    type(QStringLiteral("quick"));
    // No arrow was pressed, so Enter takes row 0. Running a result also empties the field and
    // gives up the focus.
    press(Qt::Key_Return);
    EXPECT_EQ(log.taps, QStringList{"Quick Entry"});
    EXPECT_TRUE(bar()->field()->text().isEmpty());
    EXPECT_FALSE(bar()->field()->hasFocus());
}

TEST_F(MoreSearchTest, TheHighlightStaysWhenTheNewResultsAreLongEnough)
{
    open(props(menu()));
    type(QStringLiteral("e"));
    // Five steps from row 0 reach row 5, which needs at least six results to stay valid.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(bar()->highlightedIndex(), 5);
    // Six results: the highlight stays at 5.
    type(QStringLiteral("--"));
    // No title holds a dash and still entries match, so the dashes do not narrow the list.
    ASSERT_GE(bar()->filteredItems().size(), 6);
    EXPECT_EQ(bar()->highlightedIndex(), 5);
    type(QStringLiteral("report"));
    // Two titles contain the word, but seven entries match: the number of items in the Report
    // group. The name of the group counts in the search as well.
    EXPECT_EQ(bar()->filteredItems().size(), 7);
    EXPECT_EQ(bar()->highlightedIndex(), 5);
    type(QStringLiteral("cash"));
    // The order is that of the menu. The exact title "Cash" does not move ahead of "Cash Entry".
    EXPECT_EQ(results(), (QStringList{"Cash Entry", "Cash"}));
    EXPECT_EQ(bar()->highlightedIndex(), 0) << "two results cannot keep 5";
}

TEST_F(MoreSearchTest, TheListScrollsToTheHighlightedRow)
{
    open(props(menu()));
    type(QStringLiteral("--"));
    const int count = int(bar()->filteredItems().size());
    // Without more rows than the panel can show there would be nothing to scroll, and the checks
    // below would say nothing.
    ASSERT_GT(count * DashboardSearchBar::kRowHeight, DashboardSearchBar::kPanelMaxHeight);
    EXPECT_LE(bar()->panel()->height(), DashboardSearchBar::kPanelMaxHeight);
    press(Qt::Key_Up); // to the last row, below the fold
    // The move to the row is animated on the fake clock; the extra 20 ms take it past its end.
    later(DashboardSearchBar::kScrollMs + 20);
    // This local hides the fixture's method of the same name for the rest of the test.
    ScrollController* results = bar()->resultsScroll();
    EXPECT_EQ(results->offset(), results->maxOffset());
    // Rules out the case where the offset equals the maximum because both are 0.
    EXPECT_GT(results->offset(), 0);
    press(Qt::Key_Down); // to the first again
    later(DashboardSearchBar::kScrollMs + 20);
    EXPECT_EQ(results->offset(), 0);
}

TEST_F(MoreSearchTest, AChoiceBlocksReopeningForHalfASecond)
{
    open(props(menu()));
    type(QStringLiteral("journal"));
    QWidget* row = bar()->panel()->findChild<QWidget*>(QStringLiteral("searchResultRow"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    EXPECT_EQ(log.taps, QStringList{"Journal"});
    EXPECT_TRUE(bar()->field()->text().isEmpty());
    EXPECT_FALSE(bar()->isPanelShown());

    // Text put back without a focus change, then a focus regain within 500 ms opens nothing.
    bar()->field()->blockSignals(true);
    // With signals blocked the field changes without the bar being told. Otherwise the text change
    // would count as typing, and the test would not be about the focus.
    bar()->field()->setText(QStringLiteral("journal"));
    bar()->field()->blockSignals(false);
    // 300 ms after the choice the block of 500 ms still holds, so gaining the focus opens nothing.
    later(300);
    bar()->field()->setFocus();
    settle();
    EXPECT_FALSE(bar()->isPanelShown());
    // The focus has to leave first, because setting it on a field that already has it sends no
    // focus event. With the second wait, 600 ms have passed since the choice.
    bar()->field()->clearFocus();
    later(300);
    bar()->field()->setFocus();
    settle();
    EXPECT_TRUE(bar()->isPanelShown()) << "after the block a focus gain filters again";
}

TEST_F(MoreSearchTest, LosingTheFocusHidesThePanelAfter150Ms)
{
    open(props(menu()));
    type(QStringLiteral("cash"));
    ASSERT_TRUE(bar()->isPanelShown());
    host->visible<QPushButton>(QStringLiteral("moreLogoutButton"))->setFocus();
    // At 100 ms the panel is still there; the further 60 ms bring the total to 160, past the delay
    // of 150.
    later(100);
    EXPECT_TRUE(bar()->isPanelShown());
    later(60);
    EXPECT_FALSE(bar()->isPanelShown());
}

TEST_F(MoreSearchTest, WithoutMatchesTheKeysReachTheScreen)
{
    open(props(menu()));
    // Counts the Down presses that arrive at the watched object. It returns false, so the event
    // goes on as if no filter were there.
    struct Recorder : QObject {
        int downs = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down)
                ++downs;
            return false;
        }
    } recorder;
    // The field passes an unhandled key on to its parents (the bar first, then the screen).
    bar()->installEventFilter(&recorder);
    type(QStringLiteral("zzz"));
    press(Qt::Key_Down);
    // Nothing matches, so the field leaves the key alone and it travels up to the bar, where the
    // filter sees it.
    EXPECT_EQ(recorder.downs, 1);
    type(QStringLiteral("cash"));
    press(Qt::Key_Down);
    EXPECT_EQ(recorder.downs, 1) << "with results the bar takes the arrow";
    // The recorder ends with this test body while the bar lives until TearDown, so the filter is
    // taken off here.
    bar()->removeEventFilter(&recorder);
}

} // namespace
