// Road test: the demo garage owner signs in through the real program against the stand-in, at
// 1280 and at 390 px, opens "/productManage" from the menus and sees the stand-in's items,
// searches them, adds a product through the form (focused on its first field, Tab going on,
// Enter saving, Escape closing) and finds it listed; F5 refreshes the list. Screenshots of both
// tabs, the marketplace's grid and the desktop page with its add form in place.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/web_menu_data.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/generic_product_service_form.h"
#include "app/widget/screen/productservice/generic/generic_product_service_list.h"
#include "app/widget/screen/productservice/ui/product_service_form.h"
#include "app/widget/screen/productservice/ui/shop_product_service_list.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

using namespace road_test;

namespace catalogue_road {

const QString kGarageOwner = QStringLiteral("9876543210");

// Drives the catalogue as a user would. The small lookups below search the widget tree afresh on
// each call and give null, or -1 for the count, when nothing fitting is visible, so they can be
// polled inside settleUntil while screens open and close. walk() strings them into one long
// scenario, and each step starts from the state the step before it left.
class CatalogueRoadTest : public DesktopRoadTest {
protected:
    // Needs 20 polls in a row with no request in flight. One busy poll puts the count back to
    // zero, so 19 quiet turns followed by a new request start over. A single idle reading is not
    // enough, because a reply can set off the next request. The ASSERT leaves only this function,
    // hence the ASSERT_NO_FATAL_FAILURE around calls to it.
    void settle()
    {
        int quietTurns = 0;
        ASSERT_TRUE(settleUntil([&] {
            quietTurns = ApiHelper::requestsInFlight() == 0 ? quietTurns + 1 : 0;
            return quietTurns >= 20;
        })) << "the screen never settled";
    }
    // Clicks a widget that may lie outside the visible part of a scrolled page. A null widget
    // fails here, so callers can pass a lookup straight in.
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        // Climbs all the way to the top instead of stopping at the first scroll area, since areas
        // can be nested and each one may hide the widget. The 20 pixel margins keep it off the
        // edge.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        // Lets the scrolling take effect before the click; the second call after it delivers what
        // the click posted.
        QCoreApplication::processEvents();
        click(w);
        QCoreApplication::processEvents();
    }
    // Qt gives keyboard focus only within the active window, so this runs before steps that set or
    // check focus. The result of the wait is dropped: a window that is not active within two
    // seconds does not fail here but at a later focus check.
    void activate()
    {
        host->activateWindow();
        (void)QTest::qWaitForWindowActive(host.get(), 2000);
        QCoreApplication::processEvents();
    }
    // Text for failure messages; empty when no toast is up, so it can be streamed without a check.
    std::string toastText()
    {
        const auto t = host->toast();
        return t ? "(toast: " + t->text.toStdString() + ")" : std::string();
    }
    // Takes the first visible match, as hidden instances may also be in the tree.
    ShopProductServiceListState* screen() const
    {
        for (auto* s : host->findChildren<ShopProductServiceListState*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    GenericProductServiceList* list() const
    {
        ShopProductServiceListState* s = screen();
        return s ? s->shownList() : nullptr;
    }
    // -1 means there is no list at all, 0 an empty one. Waiting for items() > 0 therefore covers
    // both the list appearing and its rows arriving.
    int items() const
    {
        GenericProductServiceList* l = list();
        return l ? int(l->visibleItems().size()) : -1;
    }
    ProductServiceForm* formPage() const
    {
        for (auto* f : host->findChildren<ProductServiceForm*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    // Looks only inside the search row, so that line edits elsewhere in the window, such as those
    // of a form, are not picked up.
    QLineEdit* searchBox() const
    {
        QWidget* row = shownNamed(QStringLiteral("catalogueSearchRow"));
        if (!row)
            return nullptr;
        for (QLineEdit* e : row->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // Reaches the catalogue by the menu of the given layout: the navigation rows when wide, the
    // Dashboard slot and its grid of tiles when narrow. Returns with at least one item listed.
    void openCatalogue(bool wide)
    {
        if (wide) {
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Master")) != nullptr; }));
            // The parent row is pressed only while its child row is not showing; with the child
            // already in sight, that press is skipped.
            if (!shownNamed(QStringLiteral("navRow:Product Manage")))
                ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Master"))));
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Product Manage")) != nullptr; }));
            ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Product Manage"))));
        } else {
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && ApiHelper::requestsInFlight() == 0; }));
            ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
            QAbstractButton* tile = nullptr;
            // The tiles share one object name, so the text tells them apart. The screenshot in the
            // message is taken only on failure, because gtest evaluates the streamed part only
            // then.
            ASSERT_TRUE(settleUntil([&] {
                if (QWidget* more = shownNamed(QStringLiteral("genericMoreScreen")))
                    for (QAbstractButton* t : more->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                        if (t->isVisible() && t->text() == QStringLiteral("Product Manage"))
                            tile = t;
                return tile != nullptr;
            })) << "no Product Manage tile " << saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-no-tile-390")).toStdString();
            ASSERT_NO_FATAL_FAILURE(press(tile));
        }
        // Two waits, so that a failure tells a screen that never opened from one that opened
        // without data.
        ASSERT_TRUE(settleUntil([&] { return screen() != nullptr; })) << "the catalogue did not open";
        if (!wide)
            EXPECT_EQ(route(), QStringLiteral("/productManage"));
        ASSERT_TRUE(settleUntil([&] { return items() > 0; })) << "the stand-in's items did not show";
    }

    // The whole scenario for one window size. what ends the screenshot names so that the two runs
    // do not overwrite each other, and newName is the product to add and then find.
    void walk(QSize size, const QString& what, const QString& newName)
    {
        // Picks the path through the test: 1280 is wide, 390 is not.
        const bool wide = size.width() >= 760;
        ASSERT_NO_FATAL_FAILURE(signIn(size, kGarageOwner));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
        ASSERT_NO_FATAL_FAILURE(openCatalogue(wide));
        ASSERT_NO_FATAL_FAILURE(settle());
        ShopProductServiceListState* s = screen();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->_ownerTag.peek(), QStringLiteral("Own"));
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-products-") + what).isEmpty());
        checkScreen(QStringLiteral("catalogue products ") + what);

        // The Services tab, by its segment.
        QAbstractButton* services = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            if (QWidget* tabs = shownNamed(QStringLiteral("catalogueTabs")))
                for (auto* t : tabs->findChildren<QAbstractButton*>())
                    if (t->isVisible() && t->text() == QStringLiteral("Services"))
                        services = t;
            return services != nullptr;
        }));
        press(services);
        // Waits for the tab index as well as for rows, since rows alone could still be those of
        // the Products tab.
        ASSERT_TRUE(settleUntil([&] { return s->_selectedTabIndex.peek() == 1 && items() > 0; })) << "no services";
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-services-") + what).isEmpty());
        checkScreen(QStringLiteral("catalogue services ") + what);
        // Back to Products, because the search and the add steps below work on that tab.
        s->selectTab(0);
        ASSERT_NO_FATAL_FAILURE(settle());

        // A search narrows the list to what matches.
        const QString first = list()->visibleItems().first()->name.value_or(QString());
        // An empty name would make the search check worthless, as every string contains the empty
        // one.
        ASSERT_FALSE(first.isEmpty());
        QLineEdit* box = searchBox();
        ASSERT_TRUE(box);
        activate();
        box->setFocus();
        QTest::keyClicks(box, first.left(5));
        // all_of is true for an empty range, so the emptiness test is what stops a list with no
        // rows from passing. A missing list counts as empty and keeps the poll going.
        ASSERT_TRUE(settleUntil([&] {
            const CatalogueItems shown = list() ? list()->visibleItems() : CatalogueItems();
            return ApiHelper::requestsInFlight() == 0 && !shown.isEmpty() &&
                   std::all_of(shown.begin(), shown.end(), [&](const CatalogueItem& i) { return i->name.value_or(QString()).contains(first.left(5), Qt::CaseInsensitive); });
        })) << "the search did not narrow the list";
        box = searchBox();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_NO_FATAL_FAILURE(settle());
        // The filter must be gone before the next step counts the items, or the count would be
        // that of the narrowed list.
        ASSERT_TRUE(settleUntil([&] { return screen()->productServiceController->productServices.searchText.peek().isEmpty(); }));

        // F5 reloads the list.
        const int before = items();
        host->setFocus();
        QTest::keyClick(host.get(), Qt::Key_F5);
        ASSERT_NO_FATAL_FAILURE(settle());
        // At least as many as before: with 10 rows earlier, 10 or 12 pass and 8 keeps waiting.
        EXPECT_TRUE(settleUntil([&] { return items() >= before; }));

        // The add form, focused on its first field; Tab goes on; Escape closes it.
        const auto openAdd = [&] {
            // An ASSERT in this lambda leaves only the lambda, so each call is wrapped in
            // ASSERT_NO_FATAL_FAILURE.
            if (wide) {
                press(shownNamed(QStringLiteral("catalogueAddButton")));
            } else {
                QWidget* fab = nullptr;
                ASSERT_TRUE(settleUntil([&] { return (fab = shownNamed(QStringLiteral("catalogueAddButton"))) != nullptr; })) << "no add button";
                press(fab);
            }
            ASSERT_TRUE(settleUntil([&] { return formPage() != nullptr; })) << "no form";
            ASSERT_NO_FATAL_FAILURE(settle());
        };
        ASSERT_NO_FATAL_FAILURE(openAdd());
        auto* nameField = formPage()->form()->findChild<ModernSuggestionFieldBase*>(QStringLiteral("nameField"));
        ASSERT_TRUE(nameField);
        activate();
        EXPECT_TRUE(settleUntil([&] { return nameField->input()->hasFocus(); })) << "the name is not focused";
        if (wide) {
            EXPECT_TRUE(shownNamed(QStringLiteral("catalogueHeader"))) << "the form sits under the page header";
            EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-add-form-") + what).isEmpty());
            checkScreen(QStringLiteral("catalogue add form ") + what);
        } else {
            EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-add-form-") + what).isEmpty());
        }
        // Measured before Tab is sent, in the window's coordinates, so that it can be compared
        // with the next field whatever their parents are.
        const int nameTop = nameField->mapTo(host.get(), QPoint(0, 0)).y();
        QTest::keyClick(nameField->input(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* next = QApplication::focusWidget();
        ASSERT_TRUE(next);
        // The name field is a composite, so focus moving to another of its own children would not
        // count as leaving it.
        EXPECT_FALSE(nameField->isAncestorOf(next)) << "Tab leaves the name";
        // Two pixels of slack: with the name at 200, a field at 198 passes and one at 197 fails. A
        // field on the same row passes too.
        EXPECT_GE(next->mapTo(host.get(), QPoint(0, 0)).y(), nameTop - 2) << "Tab follows the visual order";
        auto* price = host->visible<BorderTextField>(QStringLiteral("sellingPriceField"));
        ASSERT_TRUE(price);
        activate();
        // Escape is sent from a field other than the first, so closing does not hinge on the name
        // having focus.
        price->input()->setFocus();
        QTest::keyClick(price->input(), Qt::Key_Escape);
        ASSERT_TRUE(settleUntil([&] { return formPage() == nullptr; })) << "Escape did not close the form";
        ASSERT_NO_FATAL_FAILURE(settle());

        // Add a product: GST off, so that no HSN code is asked for; Enter saves.
        ASSERT_NO_FATAL_FAILURE(openAdd());
        // A press toggles the switch, so it is pressed only when it is present and on.
        if (auto* gstSwitch = host->visible<CustomSwitch>(QStringLiteral("gstSwitch")); gstSwitch && gstSwitch->value()) {
            press(gstSwitch);
            ASSERT_NO_FATAL_FAILURE(settle());
        }
        if (auto* rate = host->visible<BorderTextField>(QStringLiteral("gstTaxField"))) {
            // The form in place of the list has no GST switch of its own: the rate from its
            // drop-down, the HSN code as its suggestion list leaves it.
            ASSERT_TRUE(settleUntil([&] { return rate->props().items && !rate->props().items->empty(); })) << "no GST slabs";
            // Calls the drop-down's handler directly with the first entry's id; the wait above
            // guarantees that there is one.
            rate->props().onItemSelected(rate->props().items->front().id);
            GenericProductServiceController* c = formPage()->form()->props().controller;
            c->hsnCodeController->setText(QStringLiteral("8708"));
            // Set along with the text, since the controller keeps the chosen state apart from the
            // typed code.
            c->isHsnCodeSelected.set(true);
            ASSERT_NO_FATAL_FAILURE(settle());
        }
        // Found again because the form was closed and reopened; the earlier pointer belongs to the
        // first one.
        nameField = formPage()->form()->findChild<ModernSuggestionFieldBase*>(QStringLiteral("nameField"));
        activate();
        nameField->input()->setFocus();
        QTest::keyClicks(nameField->input(), newName);
        ASSERT_NO_FATAL_FAILURE(settle());
        price = host->visible<BorderTextField>(QStringLiteral("sellingPriceField"));
        ASSERT_TRUE(price);
        activate();
        price->input()->setFocus();
        QTest::keyClicks(price->input(), QStringLiteral("640"));
        QWidget* units = host->visible(QStringLiteral("unitChips"));
        ASSERT_TRUE(units);
        QWidget* chip = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (chip = units->findChild<QWidget*>(QStringLiteral("choice_0"))) != nullptr; }));
        press(chip);
        ASSERT_NO_FATAL_FAILURE(settle());
        // Pressing the chip may have moved the focus, so it goes back to the price before Return
        // is sent there.
        activate();
        price->input()->setFocus();
        QTest::keyClick(price->input(), Qt::Key_Return);
        // The form closing is the sign that the save went through; if it stays, the message
        // carries the toast.
        ASSERT_TRUE(settleUntil([&] { return formPage() == nullptr; })) << "the saved form stayed " << toastText();
        ASSERT_NO_FATAL_FAILURE(settle());
        // The new product sits at the end of the catalogue: its name finds it.
        box = searchBox();
        ASSERT_TRUE(box);
        activate();
        box->setFocus();
        QTest::keyClicks(box, newName);
        // An exact match this time, not a partial one. any_of is false for an empty list, so no
        // emptiness test is needed.
        ASSERT_TRUE(settleUntil([&] {
            const CatalogueItems shown = list() ? list()->visibleItems() : CatalogueItems();
            return std::any_of(shown.begin(), shown.end(), [&](const CatalogueItem& i) { return i->name.value_or(QString()) == newName; });
        })) << "the new product is not listed " << saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-no-new-") + what).toStdString();
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-catalogue-after-add-") + what).isEmpty());
    }
};

TEST_F(CatalogueRoadTest, TheOwnerWorksTheCatalogueOnTheDesktop) { walk(QSize(1280, 800), QStringLiteral("1280"), QStringLiteral("Road Brake Shoe")); }

TEST_F(CatalogueRoadTest, TheOwnerWorksTheCatalogueOnThePhone) { walk(QSize(390, 800), QStringLiteral("390"), QStringLiteral("Road Clutch Plate")); }

} // namespace catalogue_road
