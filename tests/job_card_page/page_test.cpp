// The job card page: the form body for the business, the submit button's text and lock,
// the start of a new and an edited card, the shortcuts, drafts on leaving, and screenshots.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/utils/helper/session_cleanup.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_page_header.h"

#include <QTest>

using namespace job_card_page_test;

namespace {

// Most tests open the page and then work on the engine, the button, the shortcuts or the
// navigator. Those about leaving the page's own route build the window by hand, with a home page
// beneath, so that going back has somewhere to land. A card counts as changed once
// fillGarageCard() has run after the page settled; before that, leaving is silent.
class PageTest : public JobCardPageTest {};

TEST_F(PageTest, TheBodyFollowsTheBusiness)
{
    struct Case {
        const char* role;
        const char* category;
        bool laundry;
    };
    // The category is matched without regard to case or outer spaces, and an employee of a shop
    // counts as the shop. A garage login keeps the generic form even when its category says
    // laundry.
    const Case cases[] = {{"shop", " laundry ", true}, {"shop_employee", "LAUNDRY", true}, {"shop", "MOBILE REPAIR SHOP", false},
                          {"garage", "LAUNDRY", false}, {"shop", "TYRE SHOP", false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.role) + " / " + t.category);
        auto* c = engine(t.role);
        c->coreBusiness.set(QString::fromUtf8(t.category));
        open(c);
        // The two checks together hold that exactly one body exists at a time.
        EXPECT_EQ(page->laundryForm() != nullptr, t.laundry);
        EXPECT_EQ(page->genericForm() != nullptr, !t.laundry);
        host.reset();
        settle();
    }
}

TEST_F(PageTest, TheButtonTextFollowsModeLoginAndStatus)
{
    struct Case {
        bool edit;
        bool shop;
        bool ready;
        const char* text;
    };
    // A new card ignores the other two flags, as the second row shows with both of them on. For an
    // edited card the ready flag decides first, and the login then chooses between Delivered and
    // Close.
    const Case cases[] = {{false, false, false, "Create Job Card"}, {false, true, true, "Create Job Card"},
                          {true, false, true, "Delivered Job Card"}, {true, true, true, "Close Job Card"},
                          {true, false, false, "Update Job Card"},   {true, true, false, "Update Job Card"}};
    for (const Case& t : cases)
        EXPECT_EQ(GenericJobsheetForm::submitTextFor(std::nullopt, t.edit, t.shop, t.ready), QString::fromUtf8(t.text));

    auto* c = engine("garage");
    c->isEditMode.set(true);
    open(c);
    // The card is loaded after the page is open, so the button has to follow the engine and not
    // just its state at the start.
    loadEditedCard(c, "Job Done");
    EXPECT_EQ(form()->submitButton()->text(), QStringLiteral("Delivered Job Card"));
    c->jobStatus.set(QStringLiteral("Delivered"));
    EXPECT_TRUE(form()->isSubmitDisabled()) << "a delivered garage card waits for Rework";
    EXPECT_FALSE(form()->submitButton()->isEnabled());
    // The lock opens through this flag while the status still reads Delivered.
    c->reopenDeliveredOnSave.set(true);
    EXPECT_FALSE(form()->isSubmitDisabled());

    // From the next open() on, form() means the shop's page; the garage window is gone.
    auto* shop = engine("shop");
    shop->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    shop->isEditMode.set(true);
    open(shop);
    shop->jobStatus.set(QStringLiteral("Awaiting Customer Pickup"));
    EXPECT_EQ(form()->submitButton()->text(), QStringLiteral("Close Job Card"));
    shop->jobStatus.set(QStringLiteral("Closed Job"));
    EXPECT_TRUE(form()->isSubmitDisabled()) << "a closed shop card waits for Rework Required";
    shop->reworkClosedJobOnSave.set(true);
    EXPECT_FALSE(form()->isSubmitDisabled());
}

TEST_F(PageTest, ANewCardIsResetAndDatedNowAnEditedOneIsKept)
{
    auto* c = engine("garage");
    // Stands for text another card left in the shared controller.
    c->remarkController->setText(QStringLiteral("left over"));
    // Emptied first, so a date found after opening can only have been put there by the page.
    c->followUpDateTime.set(std::nullopt);
    c->followUpDateTimeText.set(QString());
    open(c);
    EXPECT_TRUE(c->remarkController->text().isEmpty()) << "a new card starts empty";
    ASSERT_TRUE(c->followUpDateTime.peek().has_value());
    // Exact to the millisecond because open() settles without moving the clock.
    EXPECT_EQ(c->followUpDateTime.peek()->toMSecsSinceEpoch(), clock.clock.nowMs());
    EXPECT_EQ(form()->submitButton()->text(), QStringLiteral("Create Job Card"));
    host.reset();
    settle();

    auto* edited = engine("garage");
    edited->isEditMode.set(true);
    // The same kind of left-over text as above, but edit mode makes it part of the card, so
    // opening must not wipe it.
    edited->remarkController->setText(QStringLiteral("kept"));
    open(edited);
    EXPECT_EQ(edited->remarkController->text(), QStringLiteral("kept"));
}

TEST_F(PageTest, WithoutAnActiveConfigurationTheShortcutsHoldOnlyTheFormsThree)
{
    auto* c = engine("garage");
    open(c);
    const auto config = WebShortcutHelper::instance().configOf(page);
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(config->isFormPage);
    EXPECT_TRUE(bool(config->onAdd));
    EXPECT_TRUE(bool(config->onBack));
    // The remaining entries are checked to be empty, so that a key press for one of them finds
    // nothing of this form to run.
    EXPECT_FALSE(bool(config->onSubmit) || bool(config->onRefresh) || bool(config->onNextRow) || config->isListPage || config->isDialog);

    // Without onCancel the back action goes back one page.
    host->push([] { return new QWidget; }, QStringLiteral("/above"));
    // The form and the page above it make two; the back action then takes off the upper one,
    // leaving the form at depth 1.
    ASSERT_EQ(host->navigator->depth(), 2);
    config->onBack();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->navigator->depth(), 1);
}

TEST_F(PageTest, WithOnCancelTheBackShortcutRunsIt)
{
    auto* c = engine("garage");
    int cancelled = 0;
    // The callback takes the place of going back a page, which is how a form inside a panel gets
    // closed.
    open(c, {.onCancel = [&] { ++cancelled; }});
    WebShortcutHelper::instance().configOf(page)->onBack();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(PageTest, AShopsRouteBecomingCurrentAgainReloadsTheCategoryUnlessEdited)
{
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    open(c);
    // The profile holds the category while the engine's own copy is emptied, so a value seen later
    // must have come from the profile.
    profile->coreBusinessController->setText(QStringLiteral("Tyre Shop"));
    c->coreBusiness.set(QString());
    host->push([] { return new QWidget; }, QStringLiteral("/above"));
    // Taking off the upper page makes the form's route current again, and that is what sets off
    // the reload.
    host->navigator->back();
    settle();
    EXPECT_FALSE(c->coreBusiness.peek().isEmpty()) << "the category came back from the profile";

    c->isEditMode.set(true);
    c->coreBusiness.set(QStringLiteral("kept"));
    host->push([] { return new QWidget; }, QStringLiteral("/above"));
    // The profile now says something else, so a reload would overwrite the engine's value and be
    // noticed.
    profile->coreBusinessController->setText(QStringLiteral("Other"));
    host->navigator->back();
    settle();
    EXPECT_EQ(c->coreBusiness.peek(), QStringLiteral("kept"));
}

TEST_F(PageTest, LeavingAnUntouchedNewCardAsksNothingAndSendsNothing)
{
    auto* c = engine("garage");
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    vehicles = bx::put(new GenericVehicleController);
    // Without this page beneath, the form would be the bottom of the stack and could not be left
    // by going back.
    host->push([] { return new QWidget; }, QStringLiteral("/home"));
    host->push([=, this] { return new JobSheetForm(c, CountryInitializer(), true, vehicles); }, QStringLiteral("/jobSheetForm"));
    settle();
    host->navigator->back();
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(saves(), 0u);
}

TEST_F(PageTest, LeavingAChangedGarageCardAsksAndSaveDraftSendsOneDraft)
{
    auto* c = engine("garage");
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    vehicles = bx::put(new GenericVehicleController);
    host->push([] { return new QWidget; }, QStringLiteral("/home"));
    host->push([=, this] { return new JobSheetForm(c, CountryInitializer(), true, vehicles); }, QStringLiteral("/jobSheetForm"));
    settle();
    // Filled after settling, so the values differ from what the page took as its untouched state.
    fillGarageCard(c);
    host->navigator->back();
    // Here the navigator itself goes back, so the question follows from the route being left and
    // not from a button of the form.
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    QStringList texts;
    for (QLabel* label : dialog()->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Save as Draft")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Do you want to save this Job Card as a draft?")));
    dialog()->confirmButton()->click();
    ASSERT_TRUE(server.waitForRequests(1));
    // The reply's arrival is not the end of the save, so the engine's saving flag has to fall as
    // well before the result is read.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isSavingDraft.peek(); }));
    ASSERT_EQ(sent("garage_shop_jobcard_create"), 1u);
    // The draft uses the ordinary create request; this field is what sets it apart from a full
    // save.
    EXPECT_EQ(field(server.requestsTo("/api/garage_shop_jobcard_create").back(), "draft_tag"), "draft");
}

// The header's close asks about a changed card while the form still shows; the form goes
// once the draft is saved.
TEST_F(PageTest, TheHeadersCloseAsksFirstThenSavesTheDraftAndCancels)
{
    auto* c = engine("garage");
    int cancelled = 0;
    // The page is set up as in a panel: it draws its own header, and leaving it means calling
    // onCancel.
    open(c, {.onCancel = [&] { ++cancelled; }, .hideScaffold = true});
    fillGarageCard(c);
    auto* header = page->findChild<WebPageHeader*>("jobCardHeader");
    ASSERT_NE(header, nullptr);
    settle();
    EXPECT_GE(header->mapTo(page, QPoint(0, 0)).x(), 16) << "the header starts at the page's edge";
    // The first pair of brackets fetches the stored action, the second runs it.
    header->backAction()();
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(cancelled, 0) << "the form stays behind the question";
    dialog()->confirmButton()->click();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isSavingDraft.peek(); }));
    EXPECT_EQ(saves(), 1u);
    // Leaving waits for the save to succeed, and then happens once.
    EXPECT_EQ(cancelled, 1);
}

// Escape closes the question and keeps the form as it was; only Discard gives the card up.
// The back shortcut of the form in a panel asks the same way; a failed draft keeps the form.
TEST_F(PageTest, EscapeOnTheDraftQuestionKeepsTheFormAndOnlyDiscardLeaves)
{
    auto* c = engine("garage");
    int cancelled = 0;
    open(c, {.onCancel = [&] { ++cancelled; }, .hideScaffold = true});
    fillGarageCard(c);
    auto* header = page->findChild<WebPageHeader*>("jobCardHeader");
    ASSERT_NE(header, nullptr);
    // Both ways back go through the same steps below, so they cannot drift apart in what they ask
    // or keep.
    const std::vector<std::function<void()>> backs{header->backAction(), [this] { WebShortcutHelper::instance().configOf(page)->onBack(); }};
    for (const auto& back : backs) {
        pass(AppDialogHelper::kLockReleaseMs); // the launcher takes no dialog just after one closed
        back();
        ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
        back(); // a second back while asked waits for the answer
        // One key press must be enough to leave no dialog, which also shows that the second back
        // did not open another one.
        QTest::keyClick(dialog(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(dialog(), nullptr) << "Escape closes the question";
        EXPECT_EQ(cancelled, 0) << "and the form stays";
        EXPECT_EQ(saves(), 0u);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(c->meterReadingController->text(), QStringLiteral("12000"));
        EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes"));
        ASSERT_TRUE(c->selectedVehicle().peek().has_value());
        // A missing id reads as 0 and fails the comparison instead of throwing.
        EXPECT_EQ(c->selectedVehicle().peek()->id.value_or(0), 5);
    }
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("job_card_page/kept_after_escape")).size() > 0);

    // Save Draft with a refused create: the failure keeps the form too.
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":0,"message":"Refused"})"));
    // The create reply now has status 0, so the request goes through but the save counts as
    // failed.
    pass(AppDialogHelper::kLockReleaseMs);
    header->backAction()();
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    dialog()->confirmButton()->click();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isSavingDraft.peek(); }));
    settle();
    EXPECT_EQ(cancelled, 0) << "a failed draft is no reason to leave";

    // The failed save counted for nothing: the next back asks again. Discard.
    pass(AppDialogHelper::kLockReleaseMs);
    header->backAction()();
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    // The cancel button of this dialog is Discard; staying on the form is reached by Escape
    // instead.
    dialog()->cancelButton()->click();
    settle();
    EXPECT_EQ(cancelled, 1) << "Discard leaves";
    // The one request counted is the refused draft from before, so Discard added none.
    EXPECT_EQ(saves(), 1u) << "without another save";
}

// The session clean-up removes the engine: leaving the page afterwards, as the sign-out's move
// to the sign-in page does, asks nothing and sends nothing.
TEST_F(PageTest, AfterSignOutLeavingTheFormAsksNothing)
{
    auto* c = engine("garage");
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    vehicles = bx::put(new GenericVehicleController);
    host->push([] { return new QWidget; }, QStringLiteral("/home"));
    host->push([=, this] { return new JobSheetForm(c, CountryInitializer(), true, vehicles); }, QStringLiteral("/jobSheetForm"));
    settle();
    fillGarageCard(c);
    // The engine may be gone after this call, so c is not read again below; the page has to cope
    // with leaving in the same state.
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    host->navigator->back();
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(saves(), 0u);
}

// A job card page of its own (a narrow window) asks about the card while it still shows:
// Escape on the question keeps the page with what it holds; Discard leaves, asking once.
TEST_F(PageTest, TheOwnPagesBackAsksBeforeThePageGoes)
{
    auto* c = engine("garage");
    host = std::make_unique<ScreenHost>(QSize(390, 844));
    vehicles = bx::put(new GenericVehicleController);
    host->push([] { return new QWidget; }, QStringLiteral("/home"));
    // The guarded pointer stands in for the fixture's page, which this test never sets, and inside
    // the test it hides the fixture's form().
    QPointer<JobSheetForm> form;
    host->push([&, this] { return form = new JobSheetForm(c, CountryInitializer(), true, vehicles); }, QStringLiteral("/jobSheetForm"));
    settle();
    ASSERT_TRUE(form);
    fillGarageCard(c);
    // The configuration is looked up at each call, so the action is the one the page has
    // registered at that moment.
    const auto back = [&] { WebShortcutHelper::instance().configOf(form)->onBack(); };

    pass(AppDialogHelper::kLockReleaseMs);
    back();
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/jobSheetForm")) << "asked while the page still shows";
    QTest::keyClick(dialog(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/jobSheetForm")) << "Escape keeps the page";
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes"));
    EXPECT_EQ(saves(), 0u);

    pass(AppDialogHelper::kLockReleaseMs);
    back();
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    dialog()->cancelButton()->click();
    settle();
    // Home is current again, so the discarded page has really been taken off and not just hidden.
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/home")) << "Discard leaves";
    EXPECT_EQ(dialog(), nullptr) << "leaving the route asks no second time";
    // Neither the Escape round nor Discard may have sent the card.
    EXPECT_EQ(saves(), 0u);
}

TEST_F(PageTest, PausingSavesAChangedCardUnaskedButNotWhileAPhotoIsPicked)
{
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    // Picking a photo can send the app to the background by itself, and that pause must not be
    // taken for the user leaving.
    c->isTakingPhoto.set(true);
    page->didChangeAppLifecycleState(bx::AppLifecycleState::Paused);
    // Gives a save that was wrongly started the time to be sent, so the zero below means
    // something.
    settle();
    EXPECT_EQ(saves(), 0u);
    c->isTakingPhoto.set(false);
    // The card and the event are the same as before; the cleared photo flag alone makes the
    // difference.
    page->didChangeAppLifecycleState(bx::AppLifecycleState::Paused);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isSavingDraft.peek(); }));
    // Nobody is there to answer while the app is paused, so the save must not ask.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(PageTest, ScreenshotsOfAGarageCardAndALaundryShop)
{
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        const QString width = QString::number(size.width());
        auto* garage = engine("garage");
        open(garage, {}, true, size);
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("job_card_page/garage_new_") + width).size() > 0);
        // The garage window is closed before the laundry engine is made, so the two rounds do not
        // share a page.
        host.reset();
        settle();

        auto* laundry = engine("shop");
        laundry->coreBusiness.set(QStringLiteral("Laundry"));
        // The laundry page is opened without the vehicle section, unlike the garage card above.
        open(laundry, {}, false, size);
        ASSERT_NE(page->laundryForm(), nullptr);
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("job_card_page/laundry_") + width).size() > 0);
        host.reset();
        settle();
    }
}

} // namespace
