// End to end on the stand-in: the demo garage owner opens "Account Setting" from the desktop
// menu at 1280 px, turns the cheque fields on with Space and finds them on when the page opens
// again; from the account master's "Account" page adds a supplier with its bank account and UPI
// id in place of the list, saves it with Enter and opens it again from the list with every field
// back; at 390 px opens the settings from the More menu.

#include "tests/e2e/standin_road_fixture.h"

#include "app/models/json/decode_reply.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/account/ui/account_setting_page.h"
#include "app/widget/screen/account/widgets/account_option_page.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>

using namespace road_test;

namespace account_setting_road {

// Walks one owner through settings and account entry, checking that what is saved comes back from
// the server and not just from memory. The shown helper finds the visible widget of a type, while
// the controllers are read directly to learn when loading or saving has ended. The values typed
// into the account form are the ones compared after it is reopened, and the company name is also
// how the saved row is found, so they must change together. The narrow run at the end relies on
// the cheque setting saved in the first steps.
const QString kGarageOwner = QStringLiteral("9876543210");

class AccountSettingRoadTest : public DesktopRoadTest {
protected:
    template <class T>
    T* shown() const
    {
        // Looks through all top-level windows, not just the host, and takes the first visible
        // match. Only descendants are searched, so a widget that is itself a top-level window is
        // not found.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (T* w : top->findChildren<T*>())
                if (w->isVisible())
                    return w;
        return nullptr;
    }
    AccountSettingController* settings() { return bx::screenController<AccountSettingController>(); }
    AccountOptionPage* accountPage() const { return shown<AccountOptionPage>(); }
    bool pageLoaded()
    {
        // The registration test comes before settings(), so the controller is fetched only once it
        // exists. hasFetched rules out the moment before the first load, when nothing is loading
        // and no request is running either.
        AccountSettingPage* page = shown<AccountSettingPage>();
        return page && bx::isRegistered<AccountSettingController>() && settings()->hasFetched && !settings()->isLoading.peek() &&
               ApiHelper::requestsInFlight() == 0;
    }
    void openSettingsFromTheMenu()
    {
        // Uses fatal assertions, which need a void function, so callers wrap the call to stop when
        // it fails.
        ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Settings")) != nullptr; }));
        // Pressed only while the "Account Setting" row is not shown, so an open group stays open.
        if (!shownNamed(QStringLiteral("navRow:Account Setting")))
            ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Settings"))));
        ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Setting")) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Setting"))));
        ASSERT_TRUE(settleUntil([&] { return pageLoaded(); })) << saveScreenshot(host.get(), QStringLiteral("e2e-account-setting-none")).toStdString();
    }
};

TEST_F(AccountSettingRoadTest, TheOwnerTurnsTheChequeFieldsOnAndSavesABankAccountWithItsUpiId)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openSettingsFromTheMenu());
    AccountSettingPage* page = shown<AccountSettingPage>();
    EXPECT_TRUE(page->gstSwitch()->value()) << "the demo business bills with GST";
    EXPECT_FALSE(page->chequeSwitch()->value()) << "the cheque fields start off";
    page->chequeRow()->setFocus();
    QTest::keyClick(page->chequeRow(), Qt::Key_Space);
    // The switch is read only after the update has ended, so the check sees the value that stands
    // after the reply, not just the one the key press set.
    ASSERT_TRUE(settleUntil([&] { return !settings()->isUpdating.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_TRUE(page->chequeSwitch()->value());
    checkScreen(QStringLiteral("account setting 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-setting-1280")).isEmpty());

    // Opened again, it asks the server and shows what was saved.
    settings()->checkDdNumber.set(false);
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Setting"))));
    // pageLoaded() can still be true from the earlier load, so the wait also needs the switch
    // itself to be on. It stands first because it proves that the page pointer is not null.
    ASSERT_TRUE(settleUntil([&] { return pageLoaded() && shown<AccountSettingPage>()->chequeSwitch()->value(); }));

    // From the account master's "Account" page: a supplier with its bank account and UPI id,
    // added in place of the list and saved with Enter.
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Master")) != nullptr; }));
    if (!shownNamed(QStringLiteral("navRow:Account")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Master"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account"))));
    // Any row will do here, as the test adds the party it looks for later.
    ASSERT_TRUE(settleUntil([&] { return accountPage() && accountPage()->list()->model()->rowCount() > 0 && ApiHelper::requestsInFlight() == 0; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-account-page-none")).toStdString();
    host->activateWindow();
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addCustomerButton"))));
    auto* c = bx::screenController<GenericCustomerController>();
    AccountCustomerForm* form = nullptr;
    // The group suggestions and the registration choice below draw on these two lists, so typing
    // waits until both are filled.
    ASSERT_TRUE(settleUntil([&] {
        form = accountPage() ? qobject_cast<AccountCustomerForm*>(accountPage()->inlineForm()) : nullptr;
        return form && form->isVisible() && !c->accountGroups().peek().isEmpty() && !c->registrationTypes.peek().isEmpty() &&
               ApiHelper::requestsInFlight() == 0;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-account-form-none")).toStdString();
    // Any focused widget inside the card is accepted. Waiting for it also lets the form place its
    // first focus before the test moves the keyboard to the group field.
    ASSERT_TRUE(settleUntil([&] { return QApplication::focusWidget() && form->card()->isAncestorOf(QApplication::focusWidget()); }))
        << "the first field has the keyboard";
    // The group by its suggestions, as typed.
    auto* groupField = form->groupField();
    groupField->input()->setFocus();
    // "sundry" alone would also fit "Sundry Debtors", so the typing goes on to "cred".
    QTest::keyClicks(groupField->input(), QStringLiteral("sundry cred"));
    // The suggestions follow the typing once it pauses.
    ASSERT_TRUE(settleUntil([&] {
        // The emptiness test guards first(), which must not be called on an empty list. The wanted
        // group has to be the first suggestion, because a single Down followed by Return picks it
        // below.
        return groupField->isPanelShown() && !c->filteredGroups.peek().isEmpty() && c->filteredGroups.peek().first().name == QStringLiteral("Sundry Creditors");
    }));
    QTest::keyClick(groupField->input(), Qt::Key_Down);
    QTest::keyClick(groupField->input(), Qt::Key_Return);
    // Checks the group the controller has taken as selected; text left in the field would not be
    // enough.
    ASSERT_TRUE(settleUntil([&] { return c->selectedGroupName.peek() == QStringLiteral("Sundry Creditors"); })) << c->selectedGroupName.peek().toStdString();
    host->activateWindow();
    // The registration type's drop-down choice.
    auto* registration = qobject_cast<BorderTextField*>(form->registrationField());
    ASSERT_NE(registration, nullptr);
    // The handler is called directly, without opening the drop-down. Holding a copy keeps it
    // callable even if the choice makes the field replace its props.
    const std::function<void(const QVariant&)> chooseType = registration->props().onItemSelected;
    // Calling an empty std::function would throw, so a missing handler ends the test here.
    ASSERT_TRUE(chooseType);
    // The qlonglong makes the variant hold a 64-bit integer; a plain 2 would make it hold an int.
    chooseType(QVariant(qlonglong(2)));
    type(QStringLiteral("nameField"), QStringLiteral("Road Owner"));
    // This name must differ from the parties already in the list, since the single-match wait and
    // the reopening loop both search by it.
    type(QStringLiteral("companyField"), QStringLiteral("ROAD SUPPLIES"));
    type(QStringLiteral("bankNameField"), QStringLiteral("Road Co-op Bank"));
    type(QStringLiteral("accountNumberField"), QStringLiteral("123456789012"));
    type(QStringLiteral("ifscCodeField"), QStringLiteral("ROAD0001234"));
    type(QStringLiteral("branchNameField"), QStringLiteral("Camp"));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addUpiButton"))));
    // The UPI field is looked for only after the button press, and typing has to wait until it
    // shows.
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("upiIdField")) != nullptr; }));
    type(QStringLiteral("upiIdField"), QStringLiteral("road@okbank"));
    checkScreen(QStringLiteral("account form 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-form-1280")).isEmpty());
    QTest::keyClick(input(QStringLiteral("upiIdField")), Qt::Key_Return);
    // Gathers all matches rather than stopping at the first, so the size tells the cases apart: 0
    // is not listed yet, 1 is saved once, 2 would be a duplicate.
    const auto listed = [&] {
        QList<CustomerListData> out;
        if (AccountOptionPage* p = accountPage())
            for (int i = 0; i < p->list()->model()->rowCount(); ++i)
                if (p->list()->model()->at(i).companyName == QStringLiteral("ROAD SUPPLIES"))
                    out << p->list()->model()->at(i);
        return out;
    };
    // The form must have closed as well, so a row that appears while the form is still open does
    // not end the wait. Exactly one match also means that the loop below taps a single row.
    ASSERT_TRUE(settleUntil([&] { return accountPage() && !accountPage()->inlineForm() && listed().size() == 1 && ApiHelper::requestsInFlight() == 0; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-account-form-unsaved")).toStdString();

    // Opened again from the list: every field back.
    for (int i = 0; i < accountPage()->list()->model()->rowCount(); ++i)
        if (accountPage()->list()->model()->at(i).companyName == QStringLiteral("ROAD SUPPLIES"))
            accountPage()->list()->tapRow(i);
    ASSERT_TRUE(settleUntil([&] {
        // This local name hides the shown helper inside the lambda. isEditing() tells the reopened
        // party from an empty add form, which has the same class.
        auto* shown = accountPage() ? qobject_cast<AccountCustomerForm*>(accountPage()->inlineForm()) : nullptr;
        return shown && shown->isVisible() && shown->isEditing() && ApiHelper::requestsInFlight() == 0;
    }));
    // The null test comes first because the field may not be there yet. Once the UPI id is back,
    // the plain checks below read the form without waiting.
    ASSERT_TRUE(settleUntil([&] { return input(QStringLiteral("upiIdField")) && input(QStringLiteral("upiIdField"))->text() == QStringLiteral("road@okbank"); }));
    EXPECT_EQ(c->customerSelectionController->companyNameController->text(), QStringLiteral("ROAD SUPPLIES"));
    EXPECT_EQ(c->customerSelectionController->ownerName->text(), QStringLiteral("Road Owner"));
    EXPECT_EQ(input(QStringLiteral("bankNameField"))->text(), QStringLiteral("Road Co-op Bank"));
    EXPECT_EQ(input(QStringLiteral("accountNumberField"))->text(), QStringLiteral("123456789012"));
    EXPECT_EQ(input(QStringLiteral("ifscCodeField"))->text(), QStringLiteral("ROAD0001234"));
    EXPECT_EQ(input(QStringLiteral("branchNameField"))->text(), QStringLiteral("Camp"));
    // Only "sundry cred" was typed, so the full name shows that the chosen group was saved, not
    // the typed text.
    EXPECT_EQ(c->groupNameController->text(), QStringLiteral("Sundry Creditors"));
    checkScreen(QStringLiteral("account form edit 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-form-edit-1280")).isEmpty());

    // At 390 from the More menu.
    host.reset();
    // Done while no host exists, so that the searches over all top-level widgets do not meet
    // remains of the wide window.
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    // No new sign-in is made; the session from the wide run has to lead on to "/garage".
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
    // Looks the tile up again on each call, so the press below gets a current pointer and not one
    // kept from the wait. The text must match in full, so a tile named just "Account" is not
    // taken.
    const auto tile = [&](const QString& text) {
        QAbstractButton* out = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QAbstractButton* t : top->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                if (t->isVisible() && t->text() == text)
                    out = t;
        return out;
    };
    ASSERT_TRUE(settleUntil([&] { return tile(QStringLiteral("Account Setting")) != nullptr; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-account-setting-no-more-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(tile(QStringLiteral("Account Setting"))));
    ASSERT_TRUE(settleUntil([&] { return pageLoaded(); })) << saveScreenshot(host.get(), QStringLiteral("e2e-account-setting-none-390")).toStdString();
    EXPECT_TRUE(shown<AccountSettingPage>()->chequeSwitch()->value()) << "kept by the server";
    checkScreen(QStringLiteral("account setting 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-setting-390")).isEmpty());
    // Closed as the last step, while the narrow window still exists, so that no sheet, dialog or
    // toast is left for the base fixture's teardown.
    for (const auto kind : {bx::OverlayKind::BottomSheet, bx::OverlayKind::Dialog, bx::OverlayKind::Toast})
        bx::OverlayTracker::instance().closeAll(kind);
}

} // namespace account_setting_road
