// The vehicle register: the generic list's first load, empty texts, import and buy-and-sell
// controls and keys, and the route's titles, search, reminders, rights, delete, exports, custom
// range, import and back.

#include "tests/vehicle_screens/vehicle_screens_support.h"

#include "tests/generic_home/generic_home_test_support.h"

#include "app/widget/common/empty_state_widget.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_rights.h"
#include "app/widget/screen/used_vehicle/ui/used_vehicle_dealer_buy_sell_screen.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

using namespace vehicle_screens;

namespace vehicle_list_test {

// Checks the vehicle register at two levels. The first group builds the bare list widget with
// callbacks that note their names in a string list, and steers it through reactive values held by
// its parent. The second group opens the routed page on the fake server, calls its handlers and
// counts the requests that result. Time moves only when a test advances the fake clock, so delayed
// searches and reloads can be checked on both sides of their wait. Tests that open a second window
// drop the first one before they go on.
class GenericVehicleListTest : public VehicleScreensTest {
protected:
    // Parent of the list and holder of the reactive values its arguments point to, so values and
    // list live and die together. Changing a value here is how a test plays the part of the page
    // around the list.
    struct Owner : QWidget {
        bx::Rx<QList<GarageVehicleListData>> rows;
        bx::Rx<QString> search;
        bx::Rx<QString> preset;
        bx::Rx<bool> imports{true};
    };
    // Builds a window with the given number of rows and returns the list inside it. The optional
    // function can change the arguments before the list takes them over; the default is empty and
    // is skipped.
    GenericVehicleList* build(int rows, int width, std::function<void(GenericVehicleListArgs&)> adjust = {})
    {
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        auto* owner = new Owner;
        QList<GarageVehicleListData> list;
        for (int i = 0; i < rows; ++i) {
            GarageVehicleListData v;
            v.id = i + 1;
            // Row ids start at 1 but the plates at 1000, so the first row has id 1 and number
            // MH12AB1000.
            v.vehicleNumber = QStringLiteral("MH12AB%1").arg(1000 + i);
            list << v;
        }
        owner->rows.set(list);
        auto* scroll = new ScrollController(owner);
        // Each callback leaves a short text such as "add" or "open 2" in calls. No import action
        // is given, which the test of the import controls depends on.
        GenericVehicleListArgs a{.onAdd = [this] { calls << QStringLiteral("add"); },
                                 .onRefresh = [this] {
                                     calls << QStringLiteral("refresh");
                                     return bx::finishedTask();
                                 },
                                 .onSearchChanged = [this](QString t) { calls << QStringLiteral("search '%1'").arg(t); },
                                 .onVehicleTap = [this](GarageVehicleListData v) {
                                     // A row without an id is noted as "open 0", which no built
                                     // row can produce because their ids begin at 1.
                                     calls << QStringLiteral("open %1").arg(v.id.value_or(0));
                                     return bx::finishedTask();
                                 },
                                 .scrollController = scroll,
                                 .searchText = {owner, owner->search},
                                 .title = QStringLiteral("Vehicle List"),
                                 .vehicles = {owner, owner->rows},
                                 .selectedPresetLabel = {owner, owner->preset},
                                 .onExport = [this](QString f) { calls << "export " + f; },
                                 .isVehicleImport = {owner, owner->imports}};
        if (adjust)
            adjust(a);
        auto* list2 = new GenericVehicleList(std::move(a), owner);
        // Creating the layout with the owner as its parent installs it, so the next line can fetch
        // it from the owner.
        new QVBoxLayout(owner);
        owner->layout()->addWidget(list2);
        state = owner;
        // The route is given the owner already filled, so the list has its rows when it is first
        // shown.
        host->push([owner] { return owner; }, QStringLiteral("/vehiclelist"));
        settle();
        return list2;
    }
    // Turns null by itself when the window deletes the owner; the next build points it at the new
    // one.
    QPointer<Owner> state;
    // Entries add up over several builds in one test, so a test that checks a second build for
    // absence has to clear them first.
    QStringList calls;
};

TEST_F(GenericVehicleListTest, AFirstBuildWithoutRowsAsksTheFirstLoadOnceAndWithRowsNothing)
{
    build(0, 1280);
    // The first load is asked for after the build and not within it, so the clock is moved on
    // before counting. The exact count of 1 also catches a load asked for twice.
    later(100);
    EXPECT_EQ(calls.count(QStringLiteral("search ''")), 1);
    host.reset();
    feature_test::flushDeletes();
    // Without this the entry of the first build would still be there and fail the check below.
    calls.clear();
    build(2, 1280);
    later(100);
    EXPECT_FALSE(calls.contains(QStringLiteral("search ''")));
}

TEST_F(GenericVehicleListTest, ComingBackFromARouteOverItClearsTheSearch)
{
    GenericVehicleList* list = build(2, 1280);
    state->search.set(QStringLiteral("swift"));
    // Any page on top will do: only being covered and shown again matters to the list.
    host->push([] { return new QWidget; }, QStringLiteral("/other"));
    settle();
    EXPECT_EQ(state->search.peek(), QStringLiteral("swift")) << "nothing at the first appearance or while covered";
    host->navigator->back();
    settle();
    EXPECT_EQ(state->search.peek(), QString());
    EXPECT_TRUE(list->isVisible());
}

TEST_F(GenericVehicleListTest, AnEmptyListNamesAFilterAndTheImportControlsNeedTheirActions)
{
    GenericVehicleList* list = build(0, 1280);
    ASSERT_NE(list->emptyState(), nullptr);
    EXPECT_EQ(list->shownState(), QStringLiteral("empty"));
    EXPECT_EQ(list->emptyState()->message(), QStringLiteral("No vehicles found"));
    // With a filter label set, the empty text changes on the list that is already shown, without a
    // rebuild by the test.
    state->preset.set(QStringLiteral("Today"));
    settle();
    EXPECT_EQ(list->emptyState()->message(), QStringLiteral("No Data found"));
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("addBulkButton")), nullptr) << "imports on, but no import action";
    EXPECT_NE(list->findChild<QWidget*>(QStringLiteral("exportButton")), nullptr);
    EXPECT_NE(list->findChild<QWidget*>(QStringLiteral("buySellButton")), nullptr);
}

TEST_F(GenericVehicleListTest, BuyAndSellShowsInPlaceOnTheDesktopUntilClosedAndAsAPageWhenNarrow)
{
    GenericVehicleList* list = build(2, 1280);
    list->_handleBuySellWeb();
    settle();
    auto* screen = list->findChild<UsedVehicleDealerBuySellScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(list->table(), nullptr) << "the screen stands in place of the list";
    // Closing goes through the screen's own back, which must hand the place back to the table.
    screen->back();
    settle();
    EXPECT_EQ(list->embeddedBuySellScreen(), nullptr);
    EXPECT_NE(list->table(), nullptr);

    host.reset();
    feature_test::flushDeletes();
    // At 390 pixels the same call pushes a route, so the check looks at the navigator and not
    // inside the list.
    GenericVehicleList* narrow = build(2, 390);
    narrow->_handleBuySellWeb();
    settle();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/buySellVehicle"));
}

// On the desktop a list inside a shown tabbed home opens buy and sell in that home's form slot;
// a list beside the home, not in it, keeps the screen in its own place.
TEST_F(GenericVehicleListTest, BuyAndSellGoesToTheFormSlotOfTheHomeThatHoldsTheList)
{
    // This list is a sibling of the home below. It is the counterexample: a visible home exists,
    // yet does not hold it.
    GenericVehicleList* beside = build(2, 1280);
    generic_home_test::TabState tab;
    auto* home = new GenericHome({.title = QStringLiteral("Home"), .tabs = {generic_home_test::makeTab(tab)}}, state);
    state->layout()->addWidget(home);
    settle();
    // Made as a child of the home, which is what sets it apart from the other list. It needs
    // show() because a child added to a parent already on screen stays hidden otherwise.
    auto* inside = new GenericVehicleList({.title = QStringLiteral("Vehicle List"), .vehicles = {state.data(), state->rows}}, home);
    inside->show();
    settle();
    ASSERT_TRUE(home->state()->isVisibleShell());
    // The slot is kept so that both halves of the test look at the same one.
    const HomeFormSlot slot = home->state()->currentFormSlot();
    ASSERT_TRUE(slot);

    inside->_handleBuySellWeb();
    settle();
    EXPECT_NE(qobject_cast<UsedVehicleDealerBuySellScreen*>(slot->peek().data()), nullptr) << "in the slot of the home that holds the list";
    EXPECT_EQ(inside->embeddedBuySellScreen(), nullptr);

    // Emptied first, so that a null slot at the end proves the outer list did not use it.
    slot->set(nullptr);
    settle();
    beside->_handleBuySellWeb();
    settle();
    EXPECT_NE(beside->embeddedBuySellScreen(), nullptr) << "in place of the list beside the home";
    EXPECT_EQ(slot->peek(), nullptr);
}

TEST_F(GenericVehicleListTest, DownUpAndReturnOpenRowsInsertAddsAndF5Reloads)
{
    GenericVehicleList* list = build(3, 1280);
    ASSERT_NE(list->table(), nullptr);
    settle();
    QWidget* window = host.get();
    // The keys go to the window and not to the table, so the list has to pick them up as shortcuts
    // of the page.
    window->activateWindow();
    // Down selects the first row, Down again the second, Up returns to the first, and Return opens
    // it: id 1.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_TRUE(calls.contains(QStringLiteral("open 1"))) << calls.join(", ").toStdString();
    // Insert is sent together with Control; F5 goes alone.
    QTest::keyClick(window, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_F5);
    settle();
    EXPECT_TRUE(calls.contains(QStringLiteral("add")));
    EXPECT_TRUE(calls.contains(QStringLiteral("refresh")));
}

// Adds nothing to the shared fixture. No login type is stored here, so a test that depends on one
// stores it before opening the page.
class VehicleRouteTest : public VehicleScreensTest {};

TEST_F(VehicleRouteTest, ADealerSeesTheUsedVehiclesTitlesAndOthersTheVehicleList)
{
    storeLoginType("used_vehicle_dealer");
    VehicleList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->list()->args().title, QStringLiteral("Used Vehicles"));
    EXPECT_EQ(s->list()->addLabel(), QStringLiteral("Add Used Vehicle"));
    EXPECT_EQ(s->list()->args().breadcrumbs, (QStringList{QStringLiteral("Account Master"), QStringLiteral("Vehicle"), QStringLiteral("Used Vehicles")}));
    // The window must go, because openList() uses an existing one again, and the registry must be
    // reset so that the second page gets a controller made under the new login.
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    storeLoginType("garage");
    s = openList(1280);
    EXPECT_EQ(s->list()->args().title, QStringLiteral("Vehicle List"));
    EXPECT_EQ(s->list()->addLabel(), QStringLiteral("Add Vehicle"));
    // The three rows come from the default reply of the shared setup.
    EXPECT_EQ(s->vehicleController()->vehicles.rows.peek().size(), 3);
}

TEST_F(VehicleRouteTest, ThreeLettersWithinTheWaitSearchOnceForAllThree)
{
    VehicleList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    // Forgets the load made on opening, so the counts below are about typing alone.
    server.clearRequests();
    for (const char* typed : {"s", "sw", "swi"}) {
        s->_onSearchChanged(QString::fromLatin1(typed));
        // The letters come at 0, 200 and 400 ms, each before the previous wait has run out. At 600
        // ms nothing is sent yet, 200 ms after the last letter.
        later(200);
    }
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 0u);
    // Now 600 ms have passed since the last letter, so the wait is over and a single search
    // carries "swi".
    later(400);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list").value("search", ""), "swi");
}

TEST_F(VehicleRouteTest, AVehicleWithBothDatesOffersThreeRemindersAndDismissingSendsNothing)
{
    VehicleList* s = openList(1280);
    // A copy of the first row receives the two dates; the list itself keeps its rows as they were.
    GarageVehicleListData v = s->vehicleController()->vehicles.rows.peek().first();
    v.pucExpiryDate = bx::json::AnyValue(nlohmann::ordered_json("2026-05-01"));
    v.insuranceExpiryDate = bx::json::AnyValue(nlohmann::ordered_json("2026-06-01"));
    server.clearRequests();
    // Started without waiting, because the handler stays suspended until the sheet is answered;
    // running it to its end here would block.
    bx::startDetached(s->handleWhatsApp(v), QStringLiteral("remind"));
    settle();
    QWidget* sheet = host->findChild<QWidget*>(QStringLiteral("reminderTypeSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("reminderType")).size(), 3);
    // Closing without a result counts as dismissing the sheet.
    AppDialogHelper::close(sheet);
    settle();
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(VehicleRouteTest, AnEmployeeWithoutDeleteIsRefusedAndAnOwnersDoubleDeleteSendsOneRequest)
{
    // Deleting is left out of the granted rights, and this has to be in place before the page asks
    // for them.
    employeeRights({"VIEW VEHICLE", "EDIT VEHICLE"});
    VehicleList* s = openList(1280);
    ASSERT_TRUE(waitForReplies());
    settle();
    const GarageVehicleListData v = s->vehicleController()->vehicles.rows.peek().first();
    bx::startDetached(s->handleDelete(v), QStringLiteral("delete"));
    settle();
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, denial("delete vehicle"));
    // No question is shown either, so the refusal comes before the confirmation.
    EXPECT_EQ(host->findChild<YesNoDialog*>(), nullptr);
    EXPECT_EQ(sent("garage_vehicle_delete"), 0u);
    closeToasts();
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();

    storeLoginType("garage");
    // The gate keeps the reply back, so the second press falls while the first delete is still
    // under way.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_vehicle_delete", FakeReply::json(R"({"status":1,"message":"Vehicle deleted"})").heldBy(gate));
    s = openList(1280);
    const GarageVehicleListData first = s->vehicleController()->vehicles.rows.peek().first();
    // Each press confirms a dialog if one appears. The second may be turned away before it asks,
    // hence the test for null.
    for (int press = 0; press < 2; ++press) {
        bx::startDetached(s->handleDelete(first), QStringLiteral("delete"));
        settle();
        if (auto* dialog = host->findChild<YesNoDialog*>())
            AppDialogHelper::close(dialog, true);
        settle();
    }
    // Makes sure the request has reached the server before its reply is let go.
    ASSERT_TRUE(server.waitForRequests(1));
    gate->open();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("garage_vehicle_delete"), 1u);
    // The id travels as text: "1", not the number 1.
    EXPECT_EQ(lastBody("garage_vehicle_delete").value("vehicle_id", ""), "1");
}

TEST_F(VehicleRouteTest, ExportsCustomRangeImportAndBack)
{
    server.reply("POST", "vehicle_sample_file_export", FakeReply::json(R"({"status":1,"message":"ok","file_url":"http://127.0.0.1:1/samples/vehicle_sample.csv"})"));
    // Takes the place of the real handling of the exported file, so nothing outside the test is
    // opened.
    ImportExportController::setLocalFileHandler([](const QString&, const QString&, const QString&) {});
    VehicleList* s = openList(1280);
    // The format named by the button is not the one sent: "whatsapp" asks the server for an
    // "excel" file.
    s->onExport(QStringLiteral("whatsapp"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(lastBody("vehicle_sample_file_export").value("format", ""), "excel");

    // "Custom Range" cancelled: the range stays, page 1 again.
    GenericVehicleController* c = s->vehicleController();
    // Run to its end before the requests are cleared, so the load that the range itself causes is
    // not counted below.
    bx::test::run(c->vehicles.setRange(QDate(2026, 1, 1), QDate(2026, 1, 31)));
    server.clearRequests();
    bx::startDetached(s->onPresetSelected(QStringLiteral("Custom Range")), QStringLiteral("range"));
    settle();
    // Closing the dialog from outside gives no dates, which is how a cancel looks to the handler.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
    settle();
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list").value("page", 0), 1);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list").value("start_date", ""), "2026-01-01");

    // An accepted import reloads page 1 half a second later.
    QTemporaryDir dir;
    // The file must really exist because the import uploads it. Its content can be anything, as
    // the server's answer is fixed. The directory is removed when the test ends.
    const QString sheet = dir.filePath(QStringLiteral("vehicles.xlsx"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK-sheet");
    file.close();
    // Answers the file choice at once with the path, which is captured by value, so no system
    // dialog opens.
    ImportExportController::setFilePicker([sheet](QWidget*) { return bx::finishedTask(std::optional<QString>(sheet)); });
    server.reply("POST", "vehicle_import", FakeReply::json(R"({"status":1,"message":"Imported"})"));
    server.clearRequests();
    s->onImport();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("vehicle_import"), 1u);
    // settle() moves the clock by nothing, so the delayed reload cannot have run yet.
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 0u);
    later(500);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 1u);
    // The shared teardown clears the file picker but not this handler, so it is removed here to
    // keep it from later tests.
    ImportExportController::setLocalFileHandler({});

    // Back leaves a clean form for the next one.
    c->vehicleNumberController->setText(QStringLiteral("MH12ZZ0001"));
    s->_handleBackPressed();
    settle();
    EXPECT_EQ(c->vehicleNumberController->text(), QString());
}

} // namespace vehicle_list_test
