// Leaving the owner's job card with a changed card: the shell asks "Save as Draft" while the
// form still shows. Escape (no answer) keeps the tab and the form as they were; Discard
// leaves without a save; Save Draft leaves after one. A saved card leaves the home's form at
// once, before the list has reloaded.

#include "tests/first_screens/first_screens_test_support.h"
#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/utils/helper/session_cleanup.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QApplication>
#include <QTest>

using namespace first_screens_test;

class DraftOnLeaveTest : public FirstScreensTest {
protected:
    void SetUp() override
    {
        FirstScreensTest::SetUp();
        server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"message":"Created","garage_jobsheet":{"id":55}})"));
    }
    CustomLogoutDialog* question() const
    {
        for (auto* d : host->findChildren<CustomLogoutDialog*>(QStringLiteral("saveDraftDialog")))
            if (d->isVisible())
                return d;
        return nullptr;
    }
    // Starts a switch that may wait for the question.
    void tap(int index)
    {
        bx::startDetached(shell()->onNavTap(index), QStringLiteral("tap"));
        settle();
    }
    size_t creates() const { return server.requestsTo("/api/garage_shop_jobcard_create").size(); }
    GenericJobsheetController* engine() const { return bx::findOrNull<GenericJobsheetController>(); }
    // The form's start-up timers have run; then the card is typed.
    void typeCard()
    {
        later(500);
        engine()->vehicleNumberController->setText(QStringLiteral("KA01AB1234"));
        engine()->meterReadingController->setText(QStringLiteral("12000"));
    }
    void expectCardKept()
    {
        EXPECT_EQ(engine()->vehicleNumberController->text(), QStringLiteral("KA01AB1234"));
        EXPECT_EQ(engine()->meterReadingController->text(), QStringLiteral("12000"));
        EXPECT_EQ(creates(), 0u);
    }
};

TEST_F(DraftOnLeaveTest, OnAWideWindowEscapeKeepsTheHomesFormAndDiscardLeavesIt)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    GarageHomeState* home = garageHome();
    ASSERT_NE(home, nullptr);
    home->openNewJobCardForm();
    settle();
    ASSERT_TRUE(home->isWebFormOpen());
    typeCard();
    tap(4);
    ASSERT_NE(question(), nullptr) << "asked before Dashboard opens";
    EXPECT_TRUE(home->isWebFormOpen()) << "the form shows behind the question";
    QTest::keyClick(question(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(s->currentIndex(), 100) << "the switch did not happen";
    EXPECT_TRUE(home->isWebFormOpen());
    expectCardKept();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/draft_kept_1280")).isEmpty());

    later(AppDialogHelper::kLockReleaseMs); // the launcher takes no dialog just after one closed
    tap(4);
    ASSERT_NE(question(), nullptr);
    question()->cancelButton()->click();
    settle();
    EXPECT_EQ(s->currentIndex(), 4);
    EXPECT_FALSE(home->isWebFormOpen());
    EXPECT_EQ(question(), nullptr) << "asked once, not again as the form closes";
    EXPECT_EQ(creates(), 0u) << "Discard saves nothing";
}

TEST_F(DraftOnLeaveTest, OnANarrowWindowTheJobCardTabStaysOnEscapeAndSaveDraftSavesOnce)
{
    GarageFirstScreen* s = open("/garage", 390);
    ASSERT_NE(s, nullptr);
    nav(2);
    ASSERT_EQ(s->currentIndex(), 2);
    typeCard();

    tap(4);
    ASSERT_NE(question(), nullptr);
    QTest::keyClick(question(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(s->currentIndex(), 2);
    expectCardKept();

    // The back key asks the same way.
    later(AppDialogHelper::kLockReleaseMs);
    bx::startDetached(s->handleBackKey(), QStringLiteral("back"));
    settle();
    ASSERT_NE(question(), nullptr);
    QTest::keyClick(question(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(s->currentIndex(), 2);
    expectCardKept();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/draft_kept_390")).isEmpty());

    later(AppDialogHelper::kLockReleaseMs);
    tap(4);
    ASSERT_NE(question(), nullptr);
    question()->confirmButton()->click();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return s->currentIndex() == 4; }));
    settle();
    EXPECT_EQ(creates(), 1u) << "one draft, not a second as the tab goes";
    EXPECT_EQ(question(), nullptr);
}

// Signing out with a changed card in the form: the sign-in page shows, with no question
// over it and no draft sent for the user who left.
TEST_F(DraftOnLeaveTest, SigningOutWithAChangedCardAsksNothingOverTheSignInPage)
{
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        GarageFirstScreen* s = open("/garage", width);
        ASSERT_NE(s, nullptr);
        // The home's New Job Card: the form in the home at 1280, its own page at 390.
        GarageHomeState* home = garageHome();
        ASSERT_NE(home, nullptr);
        home->openNewJobCardForm();
        settle();
        if (width == 390)
            ASSERT_EQ(host->navigator->currentRoute(), QStringLiteral("/jobSheetForm"));
        later(200);
        typeCard();
        run(SessionCleanup::run(SessionCleanup::Reason::SignOut));
        settle(20);
        later(200);
        EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/login"));
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(creates(), 0u);
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/signed_out_%1").arg(width)).isEmpty());
        host.reset();
        settle();
        signIn(QStringLiteral("token-1"));
        run(store().setBool(QString::fromLatin1(StoreKeys::kIsLoggedIn), true));
    }
}

// Saving a new card from the desktop home: the list shows while it reloads, never the form
// emptied by the save; the form goes for good once the save has finished.
TEST_F(DraftOnLeaveTest, OnAWideWindowASavedCardShowsTheListWhileItReloads)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    GarageHomeState* home = garageHome();
    ASSERT_NE(home, nullptr);
    home->openNewJobCardForm();
    settle();
    ASSERT_TRUE(home->isWebFormOpen());
    const QPointer<JobSheetForm> form = home->jobsheetFormInSlot();
    ASSERT_NE(form, nullptr);
    later(500);
    {
        using namespace job_sheet_test;
        GenericJobsheetController* c = engine();
        c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
        c->meterReadingController->setText(QStringLiteral("12000"));
        c->serviceSelectionController->selectedServices.set({service(1, 1000, "0")});
        c->remarkController->setText(QStringLiteral("brakes"));
        c->setReminderOptional(true);
        GenericJobsheetTestAccess(*c).recalculateTotals();
        settle();
    }
    ASSERT_TRUE(form->isVisible());

    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})").heldBy(gate));
    const size_t listsBefore = server.requestsTo("/api/garage_shop_jobcard_list").size();
    bx::startDetached(JobSheetFormTestAccess::submit(*form), QStringLiteral("save"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/garage_shop_jobcard_list").size() > listsBefore; })) << "no list reload after the save";
    settle();
    EXPECT_EQ(creates(), 1u);
    EXPECT_FALSE(home->isWebFormOpen()) << "the slot still holds the saved card's form";
    EXPECT_TRUE(!form || !form->isVisible()) << "the emptied form shows while the list reloads";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/saved_card_list_reloading_1280")).isEmpty());

    gate->open();
    EXPECT_TRUE(waitUntil([&] { return form.isNull(); })) << "the saved card's form is never deleted";
    EXPECT_FALSE(home->isWebFormOpen());
}
