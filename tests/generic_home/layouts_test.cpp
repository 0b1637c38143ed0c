// What the narrow and the wide layout show, the keyboard rows and shortcuts, the filters and
// date menu, the page header and the narrow-or-desktop wrapper.

#include "tests/generic_home/generic_home_test_support.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/utils/navigation/back_button_handler.h"
#include "app/web/web_menu_data.h"
#include "app/widget/common/back_to_list_button.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/generic_skeleton_loader.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/screen/generic/hide_scaffold_wrapper.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/generic_home/generic_home_texts.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "platform/navigation/navigation.h"

#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/widget/app_colors.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <simdjson.h>

using namespace generic_home_test;

namespace {

// The JSON text is parsed by a parser that dies when this function returns, and the elements
// simdjson hands out point into that parser. The returned branch may therefore keep only copies of
// what it reads.
GetBranchListBranchs decodeBranch(const char* json)
{
    simdjson::dom::parser parser;
    // simdjson reads a little past the end of its input. Its std::string overload makes a padded
    // copy when the string has too little spare room, so a plain literal can be handed in.
    const std::string text(json);
    return GetBranchListBranchs::fromJson(parser.parse(text));
}

// Gives the object name of the body on top of the tab's stack. A missing or empty stack gives an
// empty string, so a comparison fails with a readable message instead of crashing. The tab page
// itself must exist, because it is used unchecked.
QString shownBodyOf(GenericHome* home, int tab)
{
    auto* stack = home->tabPage(tab)->findChild<QStackedWidget*>(QStringLiteral("homeListBody"));
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

// Keeps only the labels, in column order. Whether a column is centred is lost here and has to be
// checked on homeColumnHeaders itself.
QStringList headerTexts(const QString& title, const QString& vehicle = QStringLiteral("Vehicle"))
{
    QStringList out;
    for (const HomeColumn& c : homeColumnHeaders(title, vehicle))
        out << c.label;
    return out;
}

} // namespace

// Walks one tab through its states by setting its notifiers. The order of precedence it fixes:
// loading for the first time shows placeholders, loading again the spinner, no rows the empty
// text, and rows the list. No events are processed between a set and its check, so the body has to
// follow at once.
TEST_F(GenericHomeTest, TheNarrowListShowsPlaceholdersSpinnerEmptyTextOrRows)
{
    TabState one;
    one.isLoading->set(true);
    one.isFirstLoad->set(true);
    GenericHome* home = showHome({.title = QStringLiteral("Bronti Vex"), .tabs = {makeTab(one, {.firstLoadFlag = true})}}, {390, 800});
    // A single tab needs no chips, so the bar is not made at all. The next test has two tabs and
    // does get one.
    EXPECT_EQ(home->chipBar(), nullptr);
    EXPECT_NE(home->tabPage(0)->findChild<GenericSearchFilterRow*>(QStringLiteral("homeSearchRow")), nullptr);
    EXPECT_EQ(shownBodyOf(home, 0), QStringLiteral("homeSkeleton"));
    EXPECT_EQ(home->tabPage(0)->findChild<QWidget*>(QStringLiteral("homeSkeleton"))->findChildren<SkeletonCardOutline*>().size(), 3);
    // isLoading is still true here, so the first-load flag alone decides between the placeholders
    // and the spinner.
    one.isFirstLoad->set(false);
    EXPECT_EQ(shownBodyOf(home, 0), QStringLiteral("homeLoading"));
    one.isLoading->set(false);
    one.search->set(QStringLiteral("abc"));
    // The widget is looked up once and read again after the search is cleared: the message has to
    // change in place, not on a new widget.
    auto* empty = home->tabPage(0)->findChild<EmptyStateWidget*>(QStringLiteral("homeEmptyState"));
    EXPECT_EQ(shownBodyOf(home, 0), QStringLiteral("homeEmptyState"));
    EXPECT_EQ(empty->message(), QStringLiteral("No matching items found"));
    // With no search text the empty list is no longer a failed search, so the wording changes
    // although the rows are the same.
    one.search->set(QString());
    EXPECT_EQ(empty->message(), QStringLiteral("No Rows Found"));
    one.items->set(rows(20));
    one.isLoadingMore->set(true);
    EXPECT_EQ(shownBodyOf(home, 0), QStringLiteral("homeScrollWrapper"));
    // 20 rows and one loading row at the end make 21. Loading more adds to the list and does not
    // replace it with the spinner.
    EXPECT_EQ(home->state()->rowView(0)->model()->rowCount(), 21);
    saveScreenshot(window.get(), QStringLiteral("generic_home/narrow_rows"));
}

TEST_F(GenericHomeTest, TheNarrowHomeWithoutFirstLoadFlagShowsTheSpinnerAndChipsFromTwoTabs)
{
    TabState a, b;
    a.isLoading->set(true);
    a.isFirstLoad->set(true); // not handed to the tab: counts as false
    GenericHome* home = showHome({.tabs = {makeTab(a, {.title = QStringLiteral("Job Card"), .add = true, .showMobileFab = false}),
                                           makeTab(b, {.title = QStringLiteral("Reminder"), .add = true})}},
                                 {390, 800});
    EXPECT_EQ(shownBodyOf(home, 0), QStringLiteral("homeLoading"));
    ASSERT_NE(home->chipBar(), nullptr);
    // The first tab can add, yet showMobileFab is false, so its button stays hidden. The second
    // tab leaves that option alone and shows the button.
    EXPECT_FALSE(home->floatingAddButton()->isVisible());
    home->state()->changeTab(1);
    EXPECT_TRUE(home->floatingAddButton()->isVisible());
    // The click comes after the tab change, so it has to run the add action of the tab now shown,
    // which b counts.
    QTest::mouseClick(static_cast<QAbstractButton*>(home->floatingAddButton()), Qt::LeftButton);
    EXPECT_EQ(*b.adds, 1);
}

// The name is the branch's own, then the trimmed profile name, then "Branch". A branch without a
// main branch is a "Main Branch" whatever its type. Otherwise garage gives "Service Center", shop
// "Retail Location" and another type "Branch". Example: id 4 has an empty name and main_branch_id
// "9", so it reads "Bronti Motors" and "Retail Location".
TEST_F(GenericHomeTest, TheBranchTileNamesTheBranchAndItsKind)
{
    // Wrapped in an optional so that the same table column can also hold std::nullopt, the case of
    // no branch at all.
    const auto branch = [](const char* json) { return std::optional(decodeBranch(json)); };
    const struct {
        std::optional<GetBranchListBranchs> branch;
        QString profileName;
        QString icon;
        QRgb color;
        QString name;
        QString kind;
    } cases[] = {
        {branch(R"({"id":3,"business_name":"Ring Road","is_branch":"Garage","main_branch_id":5})"), {}, "build_rounded",
         BranchAppbarDropdown::kGarageColor, "Ring Road", "Service Center"},
        {std::nullopt, QStringLiteral("  "), "business", AppColors::primaryColor, "Branch", "Main Branch"},
        {branch(R"({"id":4,"business_name":"","is_branch":"shop","main_branch_id":"9"})"), QStringLiteral(" Bronti Motors "), "storefront",
         BranchAppbarDropdown::kShopColor, "Bronti Motors", "Retail Location"},
        {branch(R"({"id":5,"business_name":"HQ","is_branch":"garage","main_branch_id":0})"), {}, "build_rounded", BranchAppbarDropdown::kGarageColor,
         "HQ", "Main Branch"},
        {branch(R"({"id":6,"business_name":"Depot","is_branch":"sub_branch","main_branch_id":2})"), {}, "business", AppColors::primaryColor, "Depot",
         "Branch"},
    };
    // "Garage" and "garage" both lead to the same icon and colour, so the type is compared without
    // regard to case. The main branch id is read from a number and from a string alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const BranchTile tile = branchTileFor(c.branch, c.profileName);
        EXPECT_EQ(tile.icon, c.icon);
        EXPECT_EQ(tile.color, c.color);
        EXPECT_EQ(tile.name, c.name);
        EXPECT_EQ(tile.kind, c.kind);
    }
}

TEST_F(GenericHomeTest, PickingTheShownBranchSendsNothing)
{
    server.reply("POST", "branch_list", FakeReply::json(R"({"status":1,"branchs":[
        {"id":12,"business_name":"Main Works","is_active":"1","main_branch_id":0},
        {"id":17,"business_name":"City Branch","is_active":"0","main_branch_id":12}]})"));
    // Put in the registry before the home is shown, because the home passes the branch it resolves
    // on to this controller, where the wait below looks for it.
    auto* business = bx::put(new GarageEmpHomeController);
    TabState a;
    GenericHome* home = showHome({.tabs = {makeTab(a)}, .showBranchSelector = true}, {390, 800});
    ASSERT_TRUE(waitUntil([&] { return business->currentBranch.peek().has_value(); }));
    flush();
    EXPECT_NE(home->appBar()->findChild<QWidget*>(QStringLiteral("homeBranchDropdown")), nullptr);
    // Branch 12 carries the active flag and is the main branch too, so it is the one shown.
    ASSERT_EQ(home->state()->shownBranch()->id, 12);
    // Counted only after the branch is resolved and the events are flushed, so that the requests
    // of the start-up are already in the number and cannot be taken for one caused by the pick.
    const auto before = server.requests().size();
    home->state()->onBranchPicked(*home->state()->shownBranch());
    flush();
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(GenericHomeTest, EscOnAnotherTabAsksTheBackHandlerAndAFalseAnswerKeepsTheApplication)
{
    int closes = 0;
    // The close action is shared by the whole program. A counter takes its place for this test,
    // and the previous action is put back at the end so that later tests find it unchanged.
    const auto previous = BackButtonHandler::setCloseApplication([&closes] { ++closes; });
    // The handler and the home hold the same two notifiers. The handler writes the tab it wants
    // into the request and the home follows it. The current tab starts at 3, which is why the home
    // opens there.
    auto current = std::make_shared<bx::Rx<int>>(3);
    auto request = std::make_shared<bx::Rx<int>>(-1);
    BackButtonHandler handler(current, request, [](int) {});
    // Four tabs, so that index 3 is valid. A start index beyond the tabs would open tab 0 and
    // leave nothing to go back from.
    TabState s[4];
    QList<HomeTabPtr> tabs;
    for (auto& t : s)
        tabs << makeTab(t);
    GenericHome* home = showHome({.tabs = tabs, .currentTabNotifier = current, .tabChangeRequestNotifier = request, .backButtonHandler = &handler}, {390, 800});
    ASSERT_EQ(home->state()->currentTabIndex(), 3);
    // The caret is in the search field when Esc is pressed, so the key has to reach the back
    // handler from a text input as well.
    home->tabPage(3)->findChild<CustomSearchField*>()->input()->setFocus();
    press(Qt::Key_Escape);
    // The handler asks for tab 0 and answers false after its pause.
    clock.clock.advance(BackButtonHandler::kSettleMs);
    // The handler's pause runs on the test clock, so moving the clock ends it without a real wait.
    // The flush then lets the resumed work and the tab change run.
    flush();
    EXPECT_EQ(home->state()->currentTabIndex(), 0);
    // Going back from tab 3 only leads to tab 0. A close counted here would mean that one Esc both
    // changed the tab and left the application.
    EXPECT_EQ(closes, 0);
    BackButtonHandler::setCloseApplication(previous);
}

// The first part calls the title rules directly. The second builds a wide home and checks that its
// widgets really use them, with the vehicle word taken from the business.
TEST_F(GenericHomeTest, TheWideTabsTakeTheirHeadersHeadingHintAndAddButtonFromTheTitle)
{
    EXPECT_EQ(headerTexts(QStringLiteral("Reminder Card")), QStringList({"Customer", "Vehicle", "Due Days / KM", "Status", "Created On"}));
    EXPECT_EQ(headerTexts(QStringLiteral("Customers")), QStringList({"Customer", "Location / Company", "Vehicle", "Grade", "Created On"}));
    EXPECT_EQ(headerTexts(QStringLiteral("Used Vehicles")), QStringList({"Customer", "Vehicle", "Amount", "Employee", "Status", "Created On"}));
    EXPECT_EQ(headerTexts(QStringLiteral("Inquiry")), QStringList({"Customer", "Location / Company", "Vehicle", "Status", "Created On"}));
    const auto nearMe = homeColumnHeaders(QStringLiteral("Near Me"), QStringLiteral("Vehicle"));
    // Centring belongs to the last column here and not to the first, which the label lists above
    // could not show.
    EXPECT_TRUE(nearMe.last().centred);
    EXPECT_FALSE(nearMe.first().centred);
    // The three headings cover three ways to a plural: a title already plural is left alone, "Job
    // Card" gets an s, and "Inquiry" becomes "Inquiries".
    EXPECT_EQ(homeListHeading(QStringLiteral("Used Vehicles")), QStringLiteral("Recent Used Vehicles"));
    EXPECT_EQ(homeListHeading(QStringLiteral("Job Card")), QStringLiteral("Recent Job Cards"));
    EXPECT_EQ(homeListHeading(QStringLiteral("Inquiry")), QStringLiteral("Recent Inquiries"));
    EXPECT_EQ(homeSearchHint(QStringLiteral("Customers"), QStringLiteral("Vehicle")), QStringLiteral("Search Customers..."));

    // A laundry reads "Garment"; an empty override falls back to the business.
    auto* profile = bx::put(new ProfileDetailController);
    // Set before the home is built, so the headers and the search hint are made with the laundry's
    // word from the start.
    profile->coreBusinessController->setText(QStringLiteral("Laundry"));
    TabState jobs, customers;
    GenericHome* home = showHome({.tabs = {makeTab(jobs, {.title = QStringLiteral("Job Card"), .add = true, .vehicleLabel = [] { return QString(); }}),
                                           makeTab(customers, {.title = QStringLiteral("Customers")})}},
                                 {1280, 800});
    ASSERT_TRUE(home->isWideLayout());
    QWidget* page = home->tabPage(0);
    QStringList shown;
    // The labels are compared as an ordered list, so a swapped column fails the test just like a
    // wrong word.
    for (auto* l : page->findChildren<QLabel*>(QStringLiteral("homeColumnHeader")))
        shown << l->text();
    EXPECT_EQ(shown, QStringList({"Customer", "Garment", "Amount", "Employee", "Status", "Created On"}));
    auto* search = page->findChild<CustomSearchField*>(QStringLiteral("homeSearchField"));
    // The job card hint also names the customer and the vehicle word, so the override has to reach
    // it too. The customers hint checked above has no vehicle word in it.
    EXPECT_EQ(search->props().hint, QStringLiteral("Search Job Card, Customer, Garment..."));
    EXPECT_EQ(search->width(), 400);
    EXPECT_EQ(search->toolTip(), QStringLiteral("Search (s)"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("homeListHeading"))->text(), QStringLiteral("Recent Job Cards"));
    auto* add = page->findChild<NormalButton*>(QStringLiteral("homeAddButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->props().text, QStringLiteral("Add"));
    EXPECT_EQ(add->toolTip(), QStringLiteral("Add (Ctrl+Insert)"));
    // The second tab was made without an add action, so the button is not created at all, rather
    // than created and hidden.
    EXPECT_EQ(home->tabPage(1)->findChild<NormalButton*>(QStringLiteral("homeAddButton")), nullptr);
    // No tab offers an export that would not happen.
    for (QAbstractButton* b : home->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->text().contains(QStringLiteral("Export")));
    saveScreenshot(window.get(), QStringLiteral("generic_home/wide_laundry"));
}

// Two things can cover a tab: an overlay that belongs to the whole home, set through static calls,
// and a form that belongs to one tab, set through its notifier. Each is put up and taken away in
// turn.
TEST_F(GenericHomeTest, ATabsFormReplacesItsPageAndTheOverlayCoversTheTabAreaOnlyWhenWide)
{
    TabState a;
    HomeTabPtr tab = makeTab(a, {.title = QStringLiteral("Job Card")});
    GenericHome* home = showHome({.tabs = {tab}}, {390, 800});
    auto* overlay = new QLabel(QStringLiteral("PDF"));
    GenericHomeState::showGlobalOverlay(overlay);
    flush();
    // The narrow layout accepts the overlay but does not show it. After the widening below it
    // appears without a second call, so the home has to keep it across the change of layout.
    EXPECT_FALSE(overlay->isVisible());

    resizeTo({1280, 800});
    ASSERT_TRUE(home->isWideLayout());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(home->overlayHost()->isVisible());
    // After this the test looks only at the host and no longer at the overlay, whose lifetime it
    // does not rely on.
    GenericHomeState::clearGlobalOverlay();
    flush();
    EXPECT_FALSE(home->overlayHost()->isVisible());

    auto* form = new QLabel(QStringLiteral("New Job Card"));
    tab->customWebForm->set(form);
    flush();
    // The cast holds because the window is wide now, where a tab's page is itself a stack with the
    // normal page and the form host in it.
    auto* page = static_cast<QStackedWidget*>(home->tabPage(0));
    EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("homeFormHost"));
    EXPECT_FALSE(page->findChild<WebPageHeader*>()->isVisible());
    EXPECT_TRUE(form->isVisible());
    // Clearing the notifier brings the normal page back and leaves the form alive. It still
    // belongs to the caller, so the test deletes it, and only after the flush, when the tab no
    // longer shows it.
    tab->customWebForm->set(nullptr);
    flush();
    EXPECT_TRUE(page->findChild<WebPageHeader*>()->isVisible());
    delete form;
}

TEST_F(GenericHomeTest, TheFilterButtonIsMarkedByTheFilterTestAndTheKeysToggleItsPanelAndTheDateMenu)
{
    TabState filtered, plain;
    // "All" is a preset that limits nothing, so the button must still be unmarked when it is first
    // checked.
    filtered.preset->set(QStringLiteral("All"));
    GenericHome* home = showHome({.tabs = {makeTab(filtered, {.title = QStringLiteral("Customers"), .filters = true}), makeTab(plain)}}, {1280, 800});
    auto* button = home->tabPage(0)->findChild<WebFilterButton*>(QStringLiteral("homeFilterButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Filter (F3)"));
    EXPECT_FALSE(button->isActive());
    filtered.chosen->set({QStringLiteral("Pending")});
    EXPECT_TRUE(button->isActive());
    // The chosen status is cleared before the date is set. Otherwise the mark could still come
    // from the status and the date would prove nothing.
    filtered.chosen->set({});
    filtered.start->set(QDate(2026, 3, 3));
    EXPECT_TRUE(button->isActive());

    // Takes the focus to the window itself, so that the key is handled as a shortcut of the home
    // and not by a field inside it.
    window->setFocus();
    press(Qt::Key_F3);
    EXPECT_TRUE(home->state()->isFilterPanelOpen.peek());
    auto* panel = home->tabPage(0)->findChild<QWidget*>(QStringLiteral("homeFilterPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(320, 650));
    // The same key closes the panel, so a second press has to find the state left by the first.
    press(Qt::Key_F3);
    EXPECT_FALSE(home->state()->isFilterPanelOpen.peek());

    auto* menu = home->tabPage(0)->findChild<WebPresetDropdown*>(QStringLiteral("homeDateMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->toolTip(), QStringLiteral("Date Filter (F2)"));
    press(Qt::Key_F2);
    EXPECT_TRUE(menu->isMenuOpen());
    // The home keeps an open flag for each tab index beside the menu's own state. Both are checked
    // after each press, since they must not drift apart.
    EXPECT_TRUE(home->state()->dateMenuOpen.value(0));
    press(Qt::Key_F2);
    EXPECT_FALSE(menu->isMenuOpen());
    EXPECT_FALSE(home->state()->dateMenuOpen.value(0));

    // A tab without filters: F3 does nothing.
    home->state()->changeTab(1);
    window->setFocus();
    press(Qt::Key_F3);
    EXPECT_FALSE(home->state()->isFilterPanelOpen.peek());
}

// Follows the keyboard through two tabs with three rows each, of which only the first has a row
// tap and an add action. It ends by destroying the home, which must take its shortcuts with it.
TEST_F(GenericHomeTest, RowKeysWrapOpenOnlyWithARowTapAndTheConfigurationGoesWithTheHome)
{
    TabState opened, closed;
    opened.items->set(rows(3));
    closed.items->set(rows(3));
    GenericHome* home = showHome({.tabs = {makeTab(opened, {.title = QStringLiteral("Job Card"), .rowTap = true, .add = true}), makeTab(closed)}},
                                 {1280, 800});
    GenericHomeState* state = home->state();
    ASSERT_TRUE(WebShortcutHelper::instance().isRegistered(state));
    window->setFocus();
    QList<int> seen;
    // Four presses over three rows: nothing is selected at first, so the highlight goes to 0, 1
    // and 2 and then wraps to 0. The -1 would stand for a press that selected nothing.
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Down);
        seen << state->selectedRows.peek().value(0, -1);
    }
    EXPECT_EQ(seen, QList<int>({0, 1, 2, 0}));
    press(Qt::Key_Return);
    // The highlight is on index 0 while the recorded tap is 1, so what the tab gets is taken from
    // the row and is not the index.
    EXPECT_EQ(*opened.tapped, QList<int>({1}));
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(*opened.adds, 1);

    state->changeTab(1);
    window->setFocus();
    press(Qt::Key_Up);
    // The selection is kept per tab, so this one starts without any. Up from there wraps to the
    // last of three rows, index 2.
    EXPECT_EQ(state->selectedRows.peek().value(1, -1), 2);
    press(Qt::Key_Return);
    // Return on a tab without a row tap does nothing. In particular it must not reach the tap of
    // the tab shown before, whose list still holds its one entry.
    EXPECT_EQ(*opened.tapped, QList<int>({1}));
    EXPECT_FALSE(WebShortcutHelper::instance().activeConfig()->onAdd);

    // Destroys the home. From here on state is only a key to look up and must not be dereferenced.
    window.reset();
    flush();
    EXPECT_FALSE(WebShortcutHelper::instance().isRegistered(state));
    EXPECT_EQ(GenericHomeState::activeInstance(), nullptr);
}

TEST_F(GenericHomeTest, ADashboardPageWithAnEmptyParentRouteOnlyGoesBack)
{
    feature_test::ScreenHost host(QSize(1280, 800));
    // The page at the bottom gives the back button somewhere to return to.
    bx::startDetached(host.navigator->toPage([] { return new QLabel(QStringLiteral("home")); }, QStringLiteral("/home")), QStringLiteral("home"));
    flush();
    WebPageHeader* header = nullptr;
    bx::startDetached(host.navigator->toPage([&header] { return header = new WebPageHeader({.title = QStringLiteral("Reviews")}); },
                                             QStringLiteral("/garagereviews"), QVariantMap{{"from_dashboard", true}, {"parent_route", ""}}, false),
                      QStringLiteral("open"));
    flush();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->backButton(), nullptr);
    // Taken while both pages are open. The click removes the page with the header, so the header
    // is not touched afterwards.
    const int depth = host.navigator->depth();
    WebMenuData::activeNestedRoute.set(QStringLiteral("/garagereviews"));
    QTest::mouseClick(header->backButton(), Qt::LeftButton);
    flush();
    EXPECT_EQ(host.navigator->depth(), depth - 1);
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/garagereviews"));
    // The route is static and outlives the test, so it is emptied for the tests that follow.
    WebMenuData::activeNestedRoute.set(QString());
}

TEST_F(GenericHomeTest, TheWrapperShowsTheNarrowPageBelow760AndTheDesktopBodyFrom760)
{
    auto* wrapper = new HideScaffoldWrapper({.desktopBuilder = [](QWidget*) { return new QLabel(QStringLiteral("desktop")); },
                                             .mobileBuilder = [](QWidget*) { return new QLabel(QStringLiteral("narrow")); }});
    // The window goes into the fixture's member, because resizeTo works on that one, but it holds
    // the bare wrapper and no home.
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the wrapper is as wide as the window, which the limit needs: with 9 pixels
    // on each side, a window of 760 would leave it only 742 and the narrow page would stay.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapper);
    window->resize(759, 600);
    window->show();
    flush();
    EXPECT_FALSE(wrapper->showsDesktop());
    EXPECT_EQ(static_cast<QLabel*>(wrapper->body())->text(), QStringLiteral("narrow"));
    // The desktop page is not made ahead of time. It exists only once the width has reached the
    // limit.
    EXPECT_EQ(wrapper->desktopPage(), nullptr);
    resizeTo({760, 600});
    EXPECT_TRUE(wrapper->showsDesktop());
    EXPECT_EQ(static_cast<QLabel*>(wrapper->body())->text(), QStringLiteral("desktop"));
    ASSERT_NE(wrapper->desktopPage(), nullptr);
    EXPECT_TRUE(wrapper->desktopPage()->styleSheet().contains(QStringLiteral("#f7f6f2")));
}

TEST_F(GenericHomeTest, ACustomRangeGoesToTheTabAndACancelledPickerCallsNothing)
{
    TabState jobs;
    GenericHome* home = showHome({.tabs = {makeTab(jobs, {.title = QStringLiteral("Job Card")})}}, {1280, 800});
    auto* menu = home->tabPage(0)->findChild<WebPresetDropdown*>(QStringLiteral("homeDateMenu"));
    ASSERT_NE(menu, nullptr);
    // Opens the menu, clicks the custom range row and returns the picker found in the window. It
    // gives null when no picker opened, for instance because the row is missing, so each caller
    // checks the result first.
    const auto pickCustomRange = [&] {
        menu->openMenu();
        flush();
        for (WebMenuItem* r : menu->menu()->rows()) {
            if (r->text() == QLatin1String("Custom Range")) {
                QTest::mouseClick(r, Qt::LeftButton);
                break;
            }
        }
        flush();
        return window->findChild<DateRangePicker*>();
    };
    DateRangePicker* picker = pickCustomRange();
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("rangeCancel")), Qt::LeftButton);
    flush();
    EXPECT_TRUE(jobs.ranges->isEmpty());
    // Cancelling has to lower the open flag as well, or the home would go on treating the date
    // menu as open.
    EXPECT_FALSE(home->state()->dateMenuOpen.value(0));

    picker = pickCustomRange();
    ASSERT_NE(picker, nullptr);
    // The first day chosen starts the range and the second ends it. Nothing is reported until the
    // save button is clicked.
    picker->chooseDay(QDate(2026, 3, 3));
    picker->chooseDay(QDate(2026, 3, 9));
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("rangeSave")), Qt::LeftButton);
    flush();
    // Exactly one entry: the cancelled round added none and the saved one reported its range once.
    ASSERT_EQ(jobs.ranges->size(), 1);
    EXPECT_EQ(jobs.ranges->first(), std::make_pair(QDate(2026, 3, 3), QDate(2026, 3, 9)));
}

// The home builds the shown tab's page only; a hidden one waits, however many turns of the event
// loop pass, until it is asked for (by a tab change or a caller), and is built at once then.
TEST_F(GenericHomeTest, TheShownTabsPageIsBuiltAndAHiddenOneWhenItIsAskedFor)
{
    TabState jobs, reminders, orders;
    // Set up by hand instead of through showHome, so that the pages can be examined before the
    // window is shown and before any event is processed.
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(1280, 800);
    auto* home = new GenericHome({.title = QStringLiteral("Bronti Vex"),
                                  .tabs = {makeTab(jobs, {.title = QStringLiteral("Job Card")}), makeTab(reminders, {.title = QStringLiteral("Reminder")}),
                                           makeTab(orders, {.title = QStringLiteral("Order")})}},
                                 window.get());
    layout->addWidget(home);
    auto* pages = home->findChild<QStackedWidget*>(QStringLiteral("homeTabPages"));
    ASSERT_NE(pages, nullptr);
    // Counts the placeholders by their object name. Each comparison adds 1 or 0, so three tabs
    // with one page built give 2.
    const auto waiting = [pages] {
        int n = 0;
        for (int i = 0; i < pages->count(); ++i)
            n += pages->widget(i)->objectName() == QStringLiteral("homeTabPageWaiting");
        return n;
    };
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("homeWideTabPage"));
    EXPECT_EQ(waiting(), 2);

    // Asked for, a waiting page is built in its place and the shown page stays shown.
    QWidget* order = home->tabPage(2);
    ASSERT_NE(order, nullptr);
    // The built page has to take over the placeholder's index, since the stack's indexes are the
    // tab indexes.
    EXPECT_EQ(pages->indexOf(order), 2);
    EXPECT_EQ(order->findChild<QLabel*>(QStringLiteral("homeListHeading"))->text(), homeListHeading(QStringLiteral("Order")));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(waiting(), 1);

    window->show();
    flush();
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(waiting(), 1) << "a hidden page nobody asked for was built";
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("homeTabPageWaiting"));

    // Its tab shown, the page is built in its place and shown.
    home->state()->changeTab(1);
    flush();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->widget(1), home->tabPage(1));
    EXPECT_EQ(pages->currentWidget(), home->tabPage(1));
    EXPECT_EQ(home->tabPage(1)->findChild<QLabel*>(QStringLiteral("homeListHeading"))->text(), homeListHeading(QStringLiteral("Reminder")));

    // A rebuilt layout (the window narrowed) starts again from the tab in sight.
    window->resize(390, 800);
    flush();
    // The stack is looked up again because narrowing rebuilds the layout. The earlier pointer
    // belongs to the wide one and is not used from here on.
    auto* narrowPages = home->findChild<QStackedWidget*>(QStringLiteral("homeTabPages"));
    ASSERT_NE(narrowPages, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !home->isWideLayout() && narrowPages->currentWidget() == home->tabPage(1); }));
    EXPECT_NE(home->tabPage(1)->findChild<GenericSearchFilterRow*>(QStringLiteral("homeSearchRow")), nullptr);
}
