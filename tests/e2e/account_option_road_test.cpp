// End to end on the stand-in: the demo garage owner opens the account master's "Account" page
// from the desktop menu at 1280 px, sees the business's ledger parties with their groups,
// searches them, opens "Add Account" in place of the list with the keyboard on its first field,
// leaves it with Escape, opens a party for editing and leaves it again; at 390 px opens the same
// page from the More screen, where the form is a page of its own.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/account/widgets/account_option_page.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

using namespace road_test;

namespace account_option_road {

// Drives one signed-in session through the real widgets: a step presses or types, then settleUntil
// polls until the page, its list model and the request count agree, and the checks follow. The
// fixture's page() looks the page up afresh on each call, so no step holds a pointer across
// navigation. The steps build on each other: the search typed early must still filter the list
// when the edit form closes, and the controller fetched during editing is read again for the add
// form. The wide window has to be gone before the narrow one is built.
const QString kGarageOwner = QStringLiteral("9876543210");

class AccountOptionRoadTest : public DesktopRoadTest {
protected:
    // Runs even when a fatal assertion has ended the test body early, so overlays left by a
    // half-finished run are closed too, before the base fixture takes down its own part.
    void TearDown() override
    {
        for (const auto kind : {bx::OverlayKind::BottomSheet, bx::OverlayKind::Dialog, bx::OverlayKind::Toast})
            bx::OverlayTracker::instance().closeAll(kind);
        DesktopRoadTest::TearDown();
    }
    AccountOptionPage* page() const
    {
        // findChildren also returns hidden widgets, so visibility decides. The result is null
        // while no account page shows; waits test for that before they use the pointer.
        for (AccountOptionPage* p : host->findChildren<AccountOptionPage*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    // The names the list shows, company first as the table shows them.
    QStringList names() const
    {
        // Reads the model, not the painted rows, so parties scrolled out of view count as well. A
        // missing page gives the same empty list as a page without rows.
        QStringList out;
        if (AccountOptionPage* p = page())
            for (int i = 0; i < p->list()->model()->rowCount(); ++i)
                out << GenericCustomerList::titleOf(p->list()->model()->at(i), true);
        return out;
    }
    // Zero is also the count before a request has started, so the waits pair this with a condition
    // on what the page shows.
    bool settled() const { return ApiHelper::requestsInFlight() == 0; }
    // The first line edit of the form's card that takes typing, as the form picks it.
    static QLineEdit* firstField(AccountCustomerForm* form)
    {
        // findChildren walks the object tree, so "first" means first in that order, not topmost on
        // the screen. A field on a hidden part of the form, a disabled or read-only one, or one
        // that refuses focus is passed over.
        for (QLineEdit* input : form->card()->findChildren<QLineEdit*>())
            if (input->isVisibleTo(form) && input->isEnabled() && !input->isReadOnly() && input->focusPolicy() != Qt::NoFocus)
                return input;
        return nullptr;
    }
};

TEST_F(AccountOptionRoadTest, TheOwnerListsSearchesAndOpensTheLedgerPartiesAtBothWidths)
{
    // A fatal assertion inside a helper only leaves that helper; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Master")) != nullptr; }));
    // The group row is pressed only while its "Account" row is not shown, so a group that is
    // already open is left as it is.
    if (!shownNamed(QStringLiteral("navRow:Account")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Master"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account"))));
    // The streamed message is evaluated only when the assertion fails, so this screenshot is
    // written just for a failed wait.
    ASSERT_TRUE(settleUntil([&] { return page() && names().contains(QStringLiteral("Patil Traders")) && settled(); }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-account-option-none")).toStdString();
    // Non-fatal checks, so one run reports every missing party. Membership is tested rather than
    // equality, so further parties in the list do no harm.
    for (const char* seeded : {"Cash", "SBI Current A/c", "Shop Rent", "Patil Traders", "Sai Spares Suppliers"})
        EXPECT_TRUE(names().contains(QString::fromUtf8(seeded))) << seeded << " " << names().join(", ").toStdString();
    EXPECT_EQ(bx::screenController<GenericCustomerController>()->listType.peek(), QStringLiteral("account_customer"));
    EXPECT_NE(shownNamed(QStringLiteral("addCustomerButton")), nullptr);
    checkScreen(QStringLiteral("account option 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-option-1280")).isEmpty());

    // A search narrows the list after the typing pauses.
    auto* search = page()->list()->findChild<GenericSearchFilterRow*>(QStringLiteral("customerSearchRow"));
    // Fatal because the next line dereferences the pointer.
    ASSERT_NE(search, nullptr);
    QLineEdit* box = search->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("patil"));
    // Equality, not membership: the unfiltered list also contains this party, so only a one-row
    // list shows that the search has taken effect.
    ASSERT_TRUE(settleUntil([&] { return names() == QStringList{QStringLiteral("Patil Traders")} && settled(); })) << names().join(", ").toStdString();
    EXPECT_EQ(box->text(), QStringLiteral("Patil")) << "what was typed stays, capitalised as the search box writes it";

    // The party opens for editing in place of the list, and Escape brings the list back.
    page()->list()->tapRow(0);
    // The cast gives null both for no inline form and for another kind of widget, and either
    // counts as "not yet". isEditing() tells this form from the add form, which is the same class.
    ASSERT_TRUE(settleUntil([&] {
        auto* form = page() ? qobject_cast<AccountCustomerForm*>(page()->inlineForm()) : nullptr;
        return form && form->isVisible() && form->isEditing() && settled();
    }));
    auto* c = bx::screenController<GenericCustomerController>();
    // Waited for separately, since an open form and an idle request count do not by themselves
    // prove that the fields are filled.
    ASSERT_TRUE(settleUntil([&] { return c->customerSelectionController->companyNameController->text() == QStringLiteral("Patil Traders"); }));
    EXPECT_EQ(c->groupNameController->text(), QStringLiteral("Sundry Debtors"));
    EXPECT_FALSE(page()->list()->isVisible());
    checkScreen(QStringLiteral("account option edit 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-option-edit-1280")).isEmpty());
    host->activateWindow();
    // focusWidget() is null when no widget of the application has the focus; the key then goes to
    // the host instead of a null pointer.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.get(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page() && !page()->inlineForm() && page()->list()->isVisible(); }));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Patil Traders")}) << "the search still holds";

    // "Add Account" in place of the list, the keyboard on its first field.
    host->activateWindow();
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addCustomerButton"))));
    AccountCustomerForm* form = nullptr;
    // Each try assigns the form again, so after the wait the pointer is the one that met all the
    // conditions, the loaded registration types included.
    ASSERT_TRUE(settleUntil([&] {
        form = page() ? qobject_cast<AccountCustomerForm*>(page()->inlineForm()) : nullptr;
        return form && form->isVisible() && !form->isEditing() && !c->registrationTypes.peek().isEmpty() && settled();
    }));
    // Without the null test, no matching field and no focused widget would compare as two equal
    // null pointers and pass.
    ASSERT_TRUE(settleUntil([&] { return firstField(form) && QApplication::focusWidget() == firstField(form); }))
        << "the first field has the keyboard";
    EXPECT_EQ(form->title(), QStringLiteral("Add Account"));
    checkScreen(QStringLiteral("account option add 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-option-add-1280")).isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page() && !page()->inlineForm() && page()->list()->isVisible(); }));

    // At 390 from the More screen: cards, and the form as a page.
    host.reset();
    // The host pointer is null here, so nothing may use it until the next line builds the narrow
    // window. Flushing in between keeps remains of the wide window out of the searches over all
    // top-level widgets.
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    // There is no second sign-in: the session of the wide run has to carry "/" on to "/garage".
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && settled(); }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
    QAbstractButton* tile = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // Cleared on each try so that a tile found earlier and since removed is not pressed.
        tile = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QAbstractButton* t : top->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                if (t->isVisible() && t->text() == QStringLiteral("Account"))
                    tile = t;
        return tile != nullptr;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-account-option-no-more-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(tile));
    // This supplier was filtered out by the search at 1280, so finding it also shows that the old
    // search does not narrow the new list.
    ASSERT_TRUE(settleUntil([&] { return page() && page()->list()->cardList() && names().contains(QStringLiteral("Sai Spares Suppliers")) && settled(); }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-account-option-none-390")).toStdString();
    checkScreen(QStringLiteral("account option 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-option-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addCustomerButton"))));
    ASSERT_TRUE(settleUntil([&] {
        // At this width the form is the navigator's current page, not the account page's inline
        // form; the cast stays null while another page is on top.
        auto* shown = qobject_cast<AccountCustomerForm*>(host->navigator->currentPage());
        return shown && shown->isVisible() && !shown->props().isInline && settled();
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-account-option-no-form-390")).toStdString();
    checkScreen(QStringLiteral("account option add 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-option-add-390")).isEmpty());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.get(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page() && page()->list()->isVisible(); }));
}

} // namespace account_option_road
