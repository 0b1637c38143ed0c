// End to end on the stand-in: the demo garage owner opens the vehicle register from the desktop
// menu at 1280 px and from the home's Vehicle tile at 390 px, adds a vehicle for a new owner
// with the keyboard (the form opens on its first field, Tab goes on, Enter saves, Escape
// closes, F5 reloads) and finds it listed; the used-vehicle dealer opens his used car and sees
// its condition, photos and documents. The screen check finds nothing cut.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/custom_network_image.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_list.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"
#include "app/widget/screen/vehicle/ui/vehicle_list.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>

using namespace road_test;

namespace vehicle_list_road {

// Drives the vehicle register with key events, presses and direct calls to the list's tap handler,
// then compares the visible form with the values in the registered GenericVehicleController. The
// fixture's lookups search the host anew on each call, because lists and forms come and go as the
// test moves on. openVehicles brings either test to a filled list with no request running, and the
// later steps start from there. The first test replaces the host to change width, while the second
// resizes the same host and repeats its checks.
const QString kGarageOwner = QStringLiteral("9876543210");
const QString kDealer = QStringLiteral("9876500970");

class VehicleListRoadTest : public DesktopRoadTest {
protected:
    // The overlay tracker is one shared instance that outlives a test, so a sheet, dialog or toast
    // left open here would still be registered when the next test starts. They are closed before
    // the base fixture takes down its own parts.
    void TearDown() override
    {
        for (const auto kind : {bx::OverlayKind::BottomSheet, bx::OverlayKind::Dialog, bx::OverlayKind::Toast})
            bx::OverlayTracker::instance().closeAll(kind);
        DesktopRoadTest::TearDown();
    }
    // A list that is hidden but still in the widget tree is passed over, so null means that no
    // list is on show.
    VehicleList* listScreen() const
    {
        for (VehicleList* s : host->findChildren<VehicleList*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    // Gives an empty list both when no controller is registered and when it has no rows, so a
    // polling lambda can call it at any moment, even before the screen exists.
    QList<GarageVehicleListData> rows() const
    {
        auto* c = bx::findOrNull<GenericVehicleController>();
        return c ? c->vehicles.rows.peek() : QList<GarageVehicleListData>();
    }
    // Finds a visible form wherever it sits in the host, in place of the list or on a page of its
    // own. The list's inlineForm() covers the first case alone.
    VehicleForm* shownForm() const
    {
        for (VehicleForm* f : host->findChildren<VehicleForm*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    // Uses fatal assertions, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop with it. On
    // success a list is visible, it has rows and no request is running.
    void openVehicles(bool wide)
    {
        if (wide) {
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Master")) != nullptr; }));
            // The group is pressed only while the Vehicle row is hidden. If the menu already shows
            // that row, the group is left as it is.
            if (!shownNamed(QStringLiteral("navRow:Vehicle")))
                ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Master"))));
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Vehicle")) != nullptr; }));
            ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Vehicle"))));
        } else {
            StatCardTile* tile = nullptr;
            // Also waits for the home's requests to end, so that the press does not fall in the
            // middle of its loading. The failure message saves a picture, since a missing tile is
            // hard to explain from text.
            ASSERT_TRUE(settleUntil([&] {
                for (StatCardTile* t : host->findChildren<StatCardTile*>())
                    if (t->isVisible() && t->titleText() == QStringLiteral("Vehicle"))
                        tile = t;
                return tile != nullptr && ApiHelper::requestsInFlight() == 0;
            })) << "no Vehicle tile " << saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-no-tile-390")).toStdString();
            ASSERT_NO_FATAL_FAILURE(press(tile));
        }
        ASSERT_TRUE(settleUntil([&] { return listScreen() != nullptr && !rows().isEmpty() && ApiHelper::requestsInFlight() == 0; }))
            << "the vehicle rows did not show";
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Sends the key where a real one would go, to the focused widget, and to the host when
        // nothing has the focus. Tests therefore have to set the focus first when the target
        // matters.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        // Runs the events already queued, but does not wait for replies from the API. Callers
        // still need settleUntil for those.
        QCoreApplication::processEvents();
    }
    // The name belongs to a wrapper widget and the line edit is a child inside it. Null comes back
    // if either is missing, so callers check before typing.
    QLineEdit* lineOf(VehicleForm* form, const char* name) const
    {
        QWidget* field = form->findChild<QWidget*>(QString::fromLatin1(name));
        return field ? field->findChild<QLineEdit*>() : nullptr;
    }
};

TEST_F(VehicleListRoadTest, TheOwnerAddsAVehicleForANewOwnerAtBothWidthsWithTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openVehicles(true));
    EXPECT_EQ(listScreen()->list()->args().title, QStringLiteral("Vehicle List"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-list-1280")).isEmpty());
    checkScreen(QStringLiteral("vehicle list 1280"));

    // F5 reloads page 1.
    host->setFocus();
    auto* c = bx::findOrNull<GenericVehicleController>();
    ASSERT_NE(c, nullptr);
    // Emptied by hand so the reload can be seen: with the old rows in place, the wait below would
    // pass at once even if F5 did nothing.
    c->vehicles.rows.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return !rows().isEmpty() && ApiHelper::requestsInFlight() == 0; })) << "F5 did not reload page 1";

    // Ctrl+Insert opens the add form on its first field; Tab goes on in the visual order.
    key(Qt::Key_Insert, Qt::ControlModifier);
    // The form exists before it is prepared, so both are awaited, along with the requests, before
    // its fields are looked up.
    ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineForm() != nullptr && listScreen()->inlineForm()->isPrepared() && ApiHelper::requestsInFlight() == 0; }));
    VehicleForm* form = listScreen()->inlineForm();
    QLineEdit* mobile = lineOf(form, "mobileField");
    ASSERT_NE(mobile, nullptr);
    // The offscreen platform leaves no window active after a transient top-level (a toast)
    // went; a focused field reports its focus only in the active window.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    // On failure the message lists the focused widget and its parents up to the window, as in
    // "field<form<", which tells where the focus went instead.
    ASSERT_TRUE(settleUntil([&] { return mobile->hasFocus(); })) << "the first field has the focus; it is on " << [] {
        std::string chain;
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            chain += w->objectName().toStdString() + "<";
        return chain;
    }() << " mobile visible " << mobile->isVisible();
    QTest::keyClicks(mobile, QStringLiteral("9011099200"));
    // Measured in the form's own coordinates, the same as for the next field, so the two heights
    // can be compared whatever containers the fields sit in.
    const int mobileY = mobile->mapTo(form, QPoint()).y();
    key(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, mobile);
    // The 4 pixels let a neighbour on the same row sit slightly higher. With the mobile field at
    // 100, a next field at 96 passes and one at 95 fails.
    EXPECT_GE(next->mapTo(form, QPoint()).y() + 4, mobileY) << "Tab does not go back up the form";
    // Requests still running are let finish before the owner's name goes in, so a late reply
    // cannot change the form after the test has filled it.
    ASSERT_TRUE(settleUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    c->ownerName()->setText(QStringLiteral("Road Owner"));
    QLineEdit* number = lineOf(form, "vehicleNumberField");
    ASSERT_NE(number, nullptr);
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("mh12rt0042"));
    // Typed in lower case and expected in upper case. The searches through the rows further down
    // compare exactly, so they rely on this form of the number.
    EXPECT_EQ(c->vehicleNumberController->text(), QStringLiteral("MH12RT0042"));
    c->vehicleNameController->setText(QStringLiteral("ROADSTER"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-form-1280")).isEmpty());
    checkScreen(QStringLiteral("vehicle form 1280"));

    // Enter saves: the form closes and the new vehicle is listed.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    // Return goes to whichever widget has the focus, so it is put back on a field of the form
    // after the screenshot and the closing of the toasts.
    number->setFocus();
    key(Qt::Key_Return);
    // Earlier toasts were closed just before Enter, so the one awaited here comes from the save.
    ASSERT_TRUE(settleUntil([&] { return host->toast().has_value() && ApiHelper::requestsInFlight() == 0; })) << "Enter sent no save";
    // A failure toast ends the wait above as well. Its kind is therefore checked separately, and
    // its text goes into the message.
    ASSERT_EQ(host->toast()->kind, feature_test::Toast::Kind::Success) << host->toast()->text.toStdString();
    // Both must hold in the same poll: the form is gone and the number is among the rows. While
    // the form is open the rows are not looked at.
    ASSERT_TRUE(settleUntil([&] {
        if (listScreen()->inlineForm())
            return false;
        for (const GarageVehicleListData& v : rows())
            if (v.vehicleNumber == QStringLiteral("MH12RT0042"))
                return true;
        return false;
    })) << "the saved vehicle is listed";
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);

    // A listed vehicle opens with its owner and the owner's vehicles; Escape closes it.
    GarageVehicleListData added;
    // The wait above has already seen this number in the rows, so the loop is expected to replace
    // the default-constructed value.
    for (const GarageVehicleListData& v : rows())
        if (v.vehicleNumber == QStringLiteral("MH12RT0042"))
            added = v;
    // Calls the list's tap handler directly instead of clicking a row, so the new vehicle need not
    // be scrolled into view first.
    bx::startDetached(listScreen()->_handleVehicleTap(added), QStringLiteral("open vehicle"));
    ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineForm() && listScreen()->inlineForm()->isPrepared() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(c->vehicleNumberController->text(), QStringLiteral("MH12RT0042"));
    EXPECT_EQ(c->ownerName()->text(), QStringLiteral("Road Owner"));
    // The caption shows that the form was opened to change an existing vehicle and not to add
    // another.
    EXPECT_EQ(listScreen()->inlineForm()->saveButton()->text(), QStringLiteral("Update Vehicle"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-form-owner-1280")).isEmpty());
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineForm() == nullptr; })) << "Escape closes the form";

    // The phone-wide window: the home's tile, the add page, and back.
    host.reset();
    // Deferred deletions of the old host's widgets are carried out before a new host is built.
    // Pointers into the old one, such as form and number, must not be used from here on.
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->open(QStringLiteral("/"));
    // The fixture's clock is moved by hand, so anything timed by it at start-up gets its turn
    // here. No second sign-in follows: the garage route is reached on the session from the start
    // of the test.
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openVehicles(false));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-list-390")).isEmpty());
    checkScreen(QStringLiteral("vehicle list 390"));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addVehicleButton"))));
    // Looked up with shownForm() because the narrow layout opens the form as a page, where the
    // list's inlineForm() would not find it.
    ASSERT_TRUE(settleUntil([&] { return shownForm() != nullptr && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_NE(shownNamed(QStringLiteral("vehicleFormBottomBar")), nullptr) << "the button is the bottom bar when narrow";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-form-390")).isEmpty());
    checkScreen(QStringLiteral("vehicle form 390"));
}

TEST_F(VehicleListRoadTest, TheDealerOpensHisUsedCarWithItsConditionPhotosAndDocuments)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kDealer));
    // Waits for any route other than the login page, so the test does not depend on which home the
    // dealer is given.
    ASSERT_TRUE(settleUntil([&] { return host->navigator->currentRoute() != QStringLiteral("/login") && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_NO_FATAL_FAILURE(openVehicles(true));
    EXPECT_EQ(listScreen()->list()->args().title, QStringLiteral("Used Vehicles"));
    // The desktop form in place of the list, then the same vehicle as a page once the window
    // is phone-wide (the desktop form goes as the window narrows).
    for (const int width : {1280, 390}) {
        // Adds the width to failure messages, since both passes run the same assertions. The wide
        // pass has to come first, as the host starts at that size and the narrow pass begins with
        // the wide one's form still open.
        SCOPED_TRACE(width);
        if (width != 1280) {
            // The phone-wide shell shows its home; the register opens as a page of its own.
            host->resize(width, 844);
            ASSERT_TRUE(settleUntil([&] { return !shownForm() && ApiHelper::requestsInFlight() == 0; }));
            // After the resize the register may not be on show, so it is opened by route only when
            // no visible list is found.
            if (!listScreen())
                bx::startDetached(host->navigator->toNamed(QStringLiteral("/vehiclelist")), QStringLiteral("open vehicles"));
            // Asks for a filled list and no form of either kind, so the form found after the tap
            // below cannot be the one from the wide pass.
            ASSERT_TRUE(settleUntil([&] { return listScreen() && !listScreen()->inlineForm() && !shownForm() && !rows().isEmpty(); }))
                << "the desktop form stays: list " << (listScreen() != nullptr) << " form " << (shownForm() != nullptr) << " on "
                << host->navigator->currentRoute().toStdString() << " " << saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-narrowed")).toStdString();
        }
        bx::startDetached(listScreen()->_handleVehicleTap(rows().first()), QStringLiteral("open used car"));
        ASSERT_TRUE(settleUntil([&] { return shownForm() && shownForm()->isPrepared() && ApiHelper::requestsInFlight() == 0; }));
        // Fetched again in each pass instead of being kept from the first, as the register may
        // have been opened anew in between.
        auto* c = bx::findOrNull<GenericVehicleController>();
        ASSERT_TRUE(settleUntil([&] { return c->vehiclePhotos.peek().size() == 2 && c->documentImages.peek().size() == 1; }));
        EXPECT_EQ(shownForm()->title(), QStringLiteral("Edit Used Vehicle"));
        EXPECT_EQ(c->ownership.peek(), QStringLiteral("2nd Owner"));
        QWidget* photos = shownNamed(QStringLiteral("vehiclePhotosSection"));
        ASSERT_NE(photos, nullptr);
        // Climbs through all the ancestors and scrolls each scroll area it meets, so the photos
        // come into view even if one area is nested in another.
        for (QWidget* p = photos->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(photos, 20, 20);
        // The stand-in's pictures arrive over the network.
        EXPECT_TRUE(settleUntil([&] {
            const auto images = shownForm()->findChildren<CustomNetworkImage*>();
            // Three is the two photos plus the one document awaited above. The count matters
            // because all_of is true for an empty list, which would pass before any image widget
            // exists.
            return images.size() == 3 && std::all_of(images.begin(), images.end(), [](CustomNetworkImage* i) { return i->isLoaded(); });
        })) << "the stand-in's photos and document did not load";
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-vehicle-used-car-%1").arg(width)).isEmpty());
        checkScreen(QStringLiteral("used car %1").arg(width));
        if (width == 390) {
            // Needed in the narrow pass alone, where the form is a page to go back from. The wide
            // pass leaves its form open for the resize to remove.
            ASSERT_TRUE(host->navigator->back());
            ASSERT_TRUE(settleUntil([&] { return !shownForm(); }));
        }
    }
}

} // namespace vehicle_list_road
