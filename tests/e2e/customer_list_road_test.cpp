// End to end on the stand-in: the demo garage owner opens the customer master as a user does,
// from the desktop menu at 1280 px and from the home's Customer tile at 390 px, sees the demo customers
// (two pages of them), opens the add form focused on its first field, follows Tab, submits
// with Enter and closes with Escape, reloads with F5, and the screen check finds nothing cut.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/customer/ui/customer_list.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include <iostream>

using namespace road_test;

namespace customer_list_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class CustomerListRoadTest : public DesktopRoadTest {
protected:
    CustomerList* listScreen() const
    {
        for (CustomerList* s : host->findChildren<CustomerList*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    int rows() const
    {
        CustomerList* s = listScreen();
        return s ? s->list()->model()->rowCount() : -1;
    }
    // Opens the customer master the way the window's width offers it.
    void openCustomers(bool wide)
    {
        if (wide) {
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Master")) != nullptr; }));
            if (!shownNamed(QStringLiteral("navRow:Customer")))
                ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Master"))));
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Customer")) != nullptr; }));
            ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Customer"))));
        } else {
            // The phone's bottom bar shows the More screen, whose "Customer" tile opens the list.
            ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && ApiHelper::requestsInFlight() == 0; }))
                << "no bottom bar " << saveScreenshot(host.get(), QStringLiteral("e2e-customer-no-bar-390")).toStdString();
            ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
            QAbstractButton* tile = nullptr;
            ASSERT_TRUE(settleUntil([&] {
                if (QWidget* more = shownNamed(QStringLiteral("genericMoreScreen")))
                    for (QAbstractButton* t : more->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                        if (t->isVisible() && t->text() == QStringLiteral("Customer"))
                            tile = t;
                return tile != nullptr;
            })) << "no Customer tile on the More screen " << saveScreenshot(host.get(), QStringLiteral("e2e-customer-no-more-390")).toStdString();
            EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-more-390")).isEmpty());
            ASSERT_NO_FATAL_FAILURE(press(tile));
        }
        ASSERT_TRUE(settleUntil([&] { return rows() > 0; })) << "the customer rows did not show";
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
};

TEST_F(CustomerListRoadTest, TheOwnerOpensTheCustomerMasterAtBothWidthsAndWorksItWithTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openCustomers(true));
    // Ten to a page: the demo garage's 25 customers need three.
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(GenericCustomerController::findOrCreate()->customers.hasMore.peek());
    ASSERT_TRUE(settleUntil([] { return CustomListController::settings().isCustomerImport.peek(); }));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("addBulkButton")) != nullptr; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-list-1280")).isEmpty());
    checkScreen(QStringLiteral("customer list 1280"));

    // The filter panel beside the table.
    listScreen()->list()->_onFilterTap();
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("customerFilterPanel")) != nullptr; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-filter-1280")).isEmpty());
    checkScreen(QStringLiteral("customer filter 1280"));
    listScreen()->list()->_onFilterTap();
    QCoreApplication::processEvents();

    // F5 reloads page 1. A view at rest near its end then asks for the next page by itself, so
    // the check is that page 1's first customer is back at the top, not a count.
    host->setFocus();
    auto* customers = &GenericCustomerController::findOrCreate()->customers;
    ASSERT_FALSE(customers->rows.peek().empty());
    const std::optional<qint64> firstId = customers->rows.peek().front().id;
    customers->rows.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() >= 10 && ApiHelper::requestsInFlight() == 0; })) << "F5 did not reload page 1";
    EXPECT_EQ(customers->rows.peek().front().id, firstId);

    // Ctrl+Insert opens the add form focused on its first field; Tab goes on to the name. The
    // focus is read as the window keeps it (in this headless run the window need not be the
    // active one: the home's painted list cards are windows of their own).
    key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([&] { return listScreen() && listScreen()->inlineCustomerForm() != nullptr; }));
    auto* form = qobject_cast<CustomerForm*>(listScreen()->inlineCustomerForm());
    ASSERT_NE(form, nullptr);
    QLineEdit* phone = form->findChild<QWidget*>(QStringLiteral("mobileField"))->findChild<QLineEdit*>();
    QLineEdit* name = form->findChild<QWidget*>(QStringLiteral("nameField"))->findChild<QLineEdit*>();
    ASSERT_TRUE(phone && name);
    const auto focused = [&] { return host->focusWidget(); };
    ASSERT_TRUE(settleUntil([&] { return focused() == phone; })) << "the first field has the focus, not "
                                                                  << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
    // The window active again, as a user's click makes it: the keys below go to its focus.
    QApplication::setActiveWindow(host.get());
    QCoreApplication::processEvents();
    QTest::keyClicks(phone, QStringLiteral("9011099100"));
    QTest::keyClick(phone, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The button that adds a second phone sits between the mobile and the name.
    if (QWidget* addPhone = form->findChild<QWidget*>(QStringLiteral("addPhoneButton")); addPhone && focused() && addPhone->isAncestorOf(focused())) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(focused(), name) << "Tab follows the visual order";
    QTest::keyClicks(name, QStringLiteral("Road Test Customer"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-form-1280")).isEmpty());
    checkScreen(QStringLiteral("customer form 1280"));
    // Enter submits: a saved form closes with the new customer first in the list; one the
    // server refuses stays with what was typed.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return host->toast().has_value() && ApiHelper::requestsInFlight() == 0; })) << "Enter sent no save";
    if (host->toast()->kind == feature_test::Toast::Kind::Success) {
        ASSERT_TRUE(settleUntil([&] {
            const auto r = GenericCustomerController::findOrCreate()->customers.rows.peek();
            return !listScreen()->inlineCustomerForm() && !r.isEmpty() && r.first().username == QStringLiteral("Road Test Customer");
        })) << "a saved form closes and the list shows the new customer: " << (listScreen()->inlineCustomerForm() ? "the form is open, " : "the form closed, ")
            << (GenericCustomerController::findOrCreate()->customers.rows.peek().isEmpty()
                    ? std::string("no rows")
                    : GenericCustomerController::findOrCreate()->customers.rows.peek().first().username.value_or(QString()).toStdString() + " first")
            << (GenericCustomerController::findOrCreate() == listScreen()->customerController() ? "" : ", another controller")
            << ", model rows " << listScreen()->list()->model()->rowCount() << (GenericCustomerController::findOrCreate()->customers.isLoading.peek() ? ", loading" : "");
    } else {
        std::cout << "[customer road] the save was refused: " << host->toast()->text.toStdString() << "\n";
        ASSERT_EQ(listScreen()->inlineCustomerForm(), form) << "a refused save keeps the form";
        EXPECT_EQ(form->controller()->ownerName()->text(), QStringLiteral("Road Test Customer"));
    }
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);

    // Escape closes the add form without saving.
    if (!listScreen()->inlineCustomerForm()) {
        key(Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineCustomerForm() != nullptr; }));
    }
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineCustomerForm() == nullptr; })) << "Escape closes the form";

    // Editing the first demo customer shows what is stored of him: his group, tags, second
    // phone and birthday.
    GenericCustomerController::findOrCreate()->customers.search(QStringLiteral("Anil"));
    clock.clock.advance(600);
    ASSERT_TRUE(settleUntil([&] {
        const auto r = GenericCustomerController::findOrCreate()->customers.rows.peek();
        return ApiHelper::requestsInFlight() == 0 && !r.isEmpty() && r.first().username == QStringLiteral("Anil Sharma");
    })) << "the search did not find Anil Sharma";
    listScreen()->list()->tapRow(0);
    ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineCustomerForm() != nullptr; }));
    auto* edit = qobject_cast<CustomerForm*>(listScreen()->inlineCustomerForm());
    ASSERT_NE(edit, nullptr);
    CustomerSelectionController* picked = edit->controller()->customerSelectionController;
    ASSERT_TRUE(settleUntil([&] {
        return ApiHelper::requestsInFlight() == 0 && !edit->controller()->isFetchingDetail.peek() && picked->ownerName->text() == QStringLiteral("Anil Sharma");
    })) << "the customer was not loaded";
    EXPECT_EQ(edit->controller()->groupNameController->text(), QStringLiteral("Customer"));
    EXPECT_EQ(picked->selectedTagNames.peek(), (QStringList{QStringLiteral("Fleet"), QStringLiteral("Regular")}));
    EXPECT_EQ(picked->mobilephone2->text(), QStringLiteral("9812345600"));
    EXPECT_TRUE(picked->showMobilephone2.peek());
    EXPECT_EQ(picked->birthDate.peek(), std::optional<QDate>(QDate(1990, 3, 5)));
    EXPECT_EQ(edit->saveButton()->text(), QStringLiteral("Edit Customer"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-edit-1280")).isEmpty());
    checkScreen(QStringLiteral("customer edit 1280"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return listScreen()->inlineCustomerForm() == nullptr; })) << "Escape closes the edit";

    // The same session on a phone-wide window, through the More menu.
    host.reset();
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openCustomers(false));
    EXPECT_GE(rows(), 10);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-list-390")).isEmpty());
    checkScreen(QStringLiteral("customer list 390"));
    listScreen()->list()->_onFilterTap();
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("groupAndLocationFilters")) != nullptr; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-customer-filter-390")).isEmpty());
    checkScreen(QStringLiteral("customer filter 390"));
    // The sheet closes as a user closes it: the next test opens its own dialogs.
    for (const auto kind : {bx::OverlayKind::BottomSheet, bx::OverlayKind::Dialog, bx::OverlayKind::Toast})
        bx::OverlayTracker::instance().closeAll(kind);
    EXPECT_TRUE(settleUntil([] { return AppDialogHelper::openCount() == 0; }));
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 50);
    QCoreApplication::processEvents();
}

} // namespace customer_list_road
