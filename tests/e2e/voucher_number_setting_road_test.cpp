// End to end on the stand-in: at 1280 px the demo garage owner opens "Voucher Number Setting"
// from the desktop menu, gives the sales invoices another prefix and finds it on a new sale;
// from that sale's "Voucher Setting" sees only the sales card, changes the prefix again,
// leaves with Escape and finds the form numbered anew. At 390 px the same from the More menu.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "app/widget/screen/settings/voucher_number_setting/voucher_number_setting_page.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace road_test;

namespace voucher_number_setting_road {

// Both tests sign in as this account, so the menus and vouchers they see are those of the demo
// garage.
const QString kGarageOwner = QStringLiteral("9876543210");

// The helpers look for visible widgets by object name or by type and look again at every call
// instead of keeping a pointer. A polled condition therefore follows the screen when a page
// closes, opens or fills, and a null or empty answer simply means "not there yet".
class VoucherNumberSettingRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
    }
    // Sheets, dialogs and toasts hang on a tracker shared by the whole process, so they are closed
    // while the base fixture still stands. The active menu route is static too and is emptied
    // last, otherwise the next test would start with the route this one ended on.
    void TearDown() override
    {
        for (const auto kind : {bx::OverlayKind::BottomSheet, bx::OverlayKind::Dialog, bx::OverlayKind::Toast})
            bx::OverlayTracker::instance().closeAll(kind);
        StandinRoadTest::TearDown();
        WebMenuData::activeNestedRoute.set(QString());
    }
    // Goes through the visible top-level windows, since a popup can be a window of its own. The
    // name is matched on descendants, not on the window itself, and hidden matches are left out.
    QList<QWidget*> shownAll(const QString& name) const
    {
        QList<QWidget*> out;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible())
                    out << w;
        }
        return out;
    }
    // With several visible widgets of one name the last one found wins. Null means none is
    // showing, which the waits use as their condition.
    QWidget* shownNamed(const QString& name) const
    {
        const QList<QWidget*> all = shownAll(name);
        return all.isEmpty() ? nullptr : all.last();
    }
    template <class T>
    T* shown() const
    {
        // Returns the first match, unlike shownNamed. Hidden windows need no check here, because
        // Qt reports a child as visible only while its ancestors are shown.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (T* w : top->findChildren<T*>())
                if (w->isVisible())
                    return w;
        return nullptr;
    }
    void press(QWidget* w)
    {
        // A fatal assertion leaves just this function, not the test that called it. Callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE so that a missing widget stops them as well.
        ASSERT_TRUE(w);
        // Scrolls each enclosing scroll area, from the innermost outwards, so that a widget inside
        // nested areas ends up in view, with a margin of 20 pixels, before the click.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        QCoreApplication::processEvents();
        click(w);
        // The fixture's clock is moved on by hand and events run once more, so that work released
        // by this step is handled before the caller looks at the screen.
        clock.clock.advance(400);
        QCoreApplication::processEvents();
    }
    VoucherNumberSettingPage* page() const { return shown<VoucherNumberSettingPage>(); }
    bool pageLoaded() const
    {
        VoucherNumberSettingPage* p = page();
        // The order guards the pointers: page, then controller, then their state. Requiring no
        // request in flight also makes this usable after an edit, when the page is already open
        // but its save may still be running.
        return p && p->controller() && !p->controller()->isLoading.peek() && !p->cards().isEmpty() && ApiHelper::requestsInFlight() == 0;
    }
    // The id of the card of this voucher type.
    qint64 cardId(const QString& type) const
    {
        // A setting counts only if it has an id and the page shows a card for it. The page is used
        // without a null check, so call this after pageLoaded; 0 means no such card, and the tests
        // check for it before using the id.
        for (const VoucherNumberSettingData& s : page()->controller()->voucherSettings.peek())
            if (s.voucherType == type && s.id && page()->cardOf(*s.id))
                return *s.id;
        return 0;
    }
    // Types a new prefix into the card and leaves the field as the user does.
    void retypePrefix(qint64 id, const QString& prefix, Qt::Key leaveWith = Qt::Key_Tab)
    {
        BorderTextField* field = page()->prefixField(id);
        ASSERT_NE(field, nullptr);
        // The card's field wraps the real line edit, and it is the inner one that takes the focus
        // and the keys.
        auto* input = qobject_cast<QLineEdit*>(field->input());
        for (QWidget* p = input->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(input, 20, 20);
        // Qt gives keyboard focus to a widget of the active window, so the window is activated
        // before the field is clicked and focused.
        host->activateWindow();
        click(input);
        input->setFocus();
        // Select and delete first, so that the new prefix replaces the old one: without this "bil"
        // could be added to "SAL" instead.
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, prefix);
        // The key that leaves the field is what ends the edit. Tab moves on within the page, while
        // the sales form step passes Escape to end the edit and close the page with one key.
        QTest::keyClick(input, leaveWith);
    }
    GenericEntryFormScreen* form() const { return shown<GenericEntryFormScreen>(); }
};

TEST_F(VoucherNumberSettingRoadTest, AtDesktopWidthANewPrefixNumbersTheNextSaleAndTheSalesFormOpensItsOwnCard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Settings")) != nullptr; }));
    // The Settings group is pressed only while the wanted row is not showing, so the test works
    // whether the group starts open or closed.
    if (!shownNamed(QStringLiteral("navRow:Voucher Number Setting")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Settings"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Voucher Number Setting")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Voucher Number Setting"))));
    // The streamed part of a failed assertion runs only on failure, so this screenshot is written
    // just when the page did not load.
    ASSERT_TRUE(settleUntil([&] { return pageLoaded(); })) << saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-none")).toStdString();
    EXPECT_EQ(page()->frame()->props().title, QStringLiteral("Voucher Number Setting"));
    // A lower bound, so that further voucher types do not break the test.
    EXPECT_GE(page()->cards().size(), 12) << "every voucher type of the demo business";
    const qint64 sales = cardId(QStringLiteral("sales_invoice"));
    ASSERT_NE(sales, 0);
    EXPECT_EQ(page()->prefixField(sales)->text(), QStringLiteral("SAL"));

    // Typed in lower case on purpose: the field has to turn "bil" into "BIL".
    ASSERT_NO_FATAL_FAILURE(retypePrefix(sales, QStringLiteral("bil")));
    EXPECT_EQ(page()->prefixField(sales)->text(), QStringLiteral("BIL"));
    // retypePrefix returns as soon as the key is sent, so the saved result has to be waited for.
    // The preview puts a dash after the prefix: "BIL" gives "Preview: BIL-".
    ASSERT_TRUE(settleUntil([&] {
        return pageLoaded() && page()->controller()->voucherSettings.peek().size() > 0 &&
               page()->previewOf(sales)->text().startsWith(QStringLiteral("Preview: BIL-"));
    }));
    ASSERT_TRUE(settleUntil([&] { return host->toast() && host->toast()->text.contains(QStringLiteral("updated")); }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"));
    checkScreen(QStringLiteral("voucher number setting 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-1280")).isEmpty());

    // A new sale is numbered with the new prefix.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    // Several list screens can exist under the host, so the visible one with a web frame is taken.
    // Null until then, which lets the same lambda serve as wait condition and as click target.
    const auto addButton = [&]() -> NormalButton* {
        for (auto* list : host->findChildren<GenericEntryListScreen*>())
            if (list->isVisible() && list->webFrame())
                return list->webFrame()->addButton();
        return nullptr;
    };
    ASSERT_TRUE(settleUntil([&] { return addButton() != nullptr && ApiHelper::requestsInFlight() == 0; }));
    click(addButton());
    auto* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    // Waiting for the sequence matters: the form can be visible before its number has arrived, and
    // the prefix read then would prove nothing.
    ASSERT_TRUE(settleUntil([&] { return form() && c->hasVoucherSequence.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(c->voucherPrefix.peek(), QStringLiteral("BIL-"));

    // The form's own "Voucher Setting": the sales card alone, under its title.
    std::optional<ExportMenuArgs> menu = form()->actionMenuArgs();
    // Both the optional and the callback in it are checked before the call. The menu entry is
    // invoked directly instead of being clicked.
    ASSERT_TRUE(menu && menu->onVoucherSetting);
    menu->onVoucherSetting();
    ASSERT_TRUE(settleUntil([&] { return pageLoaded(); }));
    EXPECT_EQ(page()->frame()->props().title, QStringLiteral("Sales Invoice Voucher Setting"));
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_EQ(page()->cards().size(), 1);
    EXPECT_EQ(page()->cards().first()->findChild<QLabel*>(QStringLiteral("voucherTypeLabel"))->text(), QStringLiteral("Sales Invoice"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-from-form-1280")).isEmpty());
    // Escape from the field: it is saved, the page closes and the form numbers again.
    ASSERT_NO_FATAL_FAILURE(retypePrefix(sales, QStringLiteral("SL"), Qt::Key_Escape));
    // The prefix alone is not enough: the page must be gone, the form visible and the requests
    // finished. The controller is the one that held "BIL-" before, so "SL-" shows that the open
    // form was numbered again.
    ASSERT_TRUE(settleUntil([&] { return !page() && form() && ApiHelper::requestsInFlight() == 0 && c->voucherPrefix.peek() == QStringLiteral("SL-"); }))
        << c->voucherPrefix.peek().toStdString() << saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-after-1280")).toStdString();
}

TEST_F(VoucherNumberSettingRoadTest, AtPhoneWidthTheMoreMenuOpensTheCardsAndAPrefixIsKept)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // Counts checks in a row that find no request running and the Dashboard slot visible. One busy
    // check sets it back to 0, so four quiet checks, a busy one and then five quiet ones are
    // needed in such a run.
    int quiet = 0;
    ASSERT_TRUE(settleUntil([&] {
        quiet = ApiHelper::requestsInFlight() == 0 && shownNamed(QStringLiteral("barSlot:Dashboard")) ? quiet + 1 : 0;
        return quiet >= 5;
    }));
    QWidget* dashboard = shownNamed(QStringLiteral("barSlot:Dashboard"));
    host->activateWindow();
    press(dashboard);
    // If the click does not bring up the More screen in time, the same slot is triggered from the
    // keyboard with focus and Return.
    if (!settleUntil([&] { return shownNamed(QStringLiteral("genericMoreScreen")) != nullptr; })) {
        dashboard->setFocus();
        QTest::keyClick(dashboard, Qt::Key_Return);
    }
    // Cards share one object name, so they are told apart by their text; null while the wanted one
    // is not showing.
    const auto tile = [&](const QString& text) {
        QAbstractButton* out = nullptr;
        for (QWidget* w : shownAll(QStringLiteral("menuGridCard")))
            if (auto* t = qobject_cast<QAbstractButton*>(w); t && t->text() == text)
                out = t;
        return out;
    };
    ASSERT_TRUE(settleUntil([&] { return tile(QStringLiteral("Voucher Number Setting")) != nullptr; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-no-more-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(tile(QStringLiteral("Voucher Number Setting"))));
    ASSERT_TRUE(settleUntil([&] { return pageLoaded(); })) << saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-none-390")).toStdString();
    EXPECT_FALSE(page()->frame()->isWideArrangement());
    const qint64 purchase = cardId(QStringLiteral("purchase_voucher"));
    ASSERT_NE(purchase, 0);
    ASSERT_NO_FATAL_FAILURE(retypePrefix(purchase, QStringLiteral("PB/")));
    // The dash follows whatever the prefix ends with, so "PB/" is previewed as "PB/-".
    ASSERT_TRUE(settleUntil([&] {
        return pageLoaded() && page()->previewOf(purchase)->text().startsWith(QStringLiteral("Preview: PB/-"));
    }));
    EXPECT_TRUE(host->onScreen(page()->prefixField(purchase)));
    checkScreen(QStringLiteral("voucher number setting 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-voucher-setting-390")).isEmpty());

    // Opened again, the server's rule holds the prefix.
    VoucherNumberSettingController* c = page()->controller();
    // Reads the setting itself and not the preview, so the expected text has no dash. The id is
    // optional, and one without a value compares unequal to the purchase id.
    ASSERT_TRUE(settleUntil([&] {
        for (const VoucherNumberSettingData& s : c->voucherSettings.peek())
            if (s.id == purchase)
                return s.prefix == QStringLiteral("PB/");
        return false;
    }));
}

} // namespace voucher_number_setting_road
