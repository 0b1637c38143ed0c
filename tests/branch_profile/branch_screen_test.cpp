// The branch profile page offscreen against the fake server: add and edit mode, the branch
// that may not be edited, the phone rows, the stored images, the parent field, a fresh
// verification per opening, the save button and what the save sends.

#include "app/pages/app_pages.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/profile/ui/branch_profile.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "tests/branch_profile/branch_test_support.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QTest>

using namespace bx::test;
using namespace branch_test;

namespace {

// Builds the JSON of a main branch that can be edited. Its partner is the manager, whose id 41 and
// name "Ravi" turn up later as the verified user and in the saved fields.
ordered_json editable(ordered_json extra = ordered_json::object())
{
    ordered_json b{{"id", 20},
                   {"business_name", "Rao Motors East"},
                   {"business_location", "MG Road, Pune"},
                   {"business_countrycode", "+91"},
                   {"business_phoneno", "9876543210"},
                   {"category_id", 1},
                   {"category_name", "Garage"},
                   {"sub_category_id", 11},
                   {"partner", ordered_json::array({ordered_json{{"id", 41}, {"username", "Ravi"}, {"countryCode", "+91"},
                                                                 {"phoneno", "9123456780"}, {"email", "ravi@example.com"}}})}};
    // Keys in extra are added or replace the value above as a whole. Nested arrays and objects are
    // not merged, so passing "partner" would drop Ravi entirely.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        b[it.key()] = it.value();
    return b;
}

// Runs the real page inside an offscreen host. A test calls open(), changes the state through
// holder() or by clicks, lets the page catch up with settle(), and then reads widgets, toasts or
// the requests at the fake server.
class BranchScreenTest : public BranchTest {
protected:
    void SetUp() override
    {
        BranchTest::SetUp();
        // open() reaches the page by its route name, so the routes have to be known before any
        // test body runs.
        bx::Navigation::setRoutes(AppPages::routes());
        bx::test::run(store().setBool(StoreKeys::kIsLoggedIn, true));
    }
    void TearDown() override
    {
        // The page goes first, while the registry and the server it uses still exist. Widgets
        // deleted later by Qt are then flushed before the rest is taken down.
        host.reset();
        feature_test::flushDeletes();
        // A picker set by a test may hold a reference to a local variable of that test, so it must
        // not outlive it.
        FilePickHelper::setPicker({});
        bx::Navigation::clearRoutes();
        BranchTest::TearDown();
    }

    // Without a branch the page opens in add mode, with one in edit mode. The returned pointer is
    // null when the page closed itself during the opening.
    BranchProfile* open(std::optional<ordered_json> branch = std::nullopt, QSize size = QSize(1200, 900))
    {
        // Registers the controller with its lookup lists before the page is built, so the page and
        // holder() work on the same prepared object.
        make();
        host = std::make_unique<feature_test::ScreenHost>(size);
        // An empty page lies underneath, so that closing the branch page has somewhere to return
        // to. Tests recognise the closing by this route.
        host->push([] { return new QWidget; }, QStringLiteral("/branchlist"));
        QVariant arguments;
        if (branch)
            arguments = QVariantMap{{QStringLiteral("branchData"), QVariant::fromValue(branchOf(*branch))}};
        // Started without waiting for its end; the settle() that follows gives the navigation the
        // turns it needs.
        bx::startDetached(host->navigator->toNamed(QStringLiteral("/branchprofile"), arguments), QStringLiteral("open branch profile"));
        settle();
        return page();
    }
    // The cast yields null as soon as another page is on top, which is how a test sees that the
    // branch page has closed.
    BranchProfile* page() const { return host ? qobject_cast<BranchProfile*>(host->navigator->currentPage()) : nullptr; }
    BranchProfileController* holder() const { return bx::find<BranchProfileController>(); }
    // Each round handles events, moves the test clock by 10 and waits for replies. The default of
    // 40 rounds therefore covers 400 ms of timers, and settle(5) only 50.
    void settle(int rounds = 40)
    {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::processEvents();
            clock.clock.advance(10);
            waitForReplies();
        }
        // The last round may have queued new events through its replies, and this turn handles
        // them.
        QCoreApplication::processEvents();
    }
    bool visible(const char* name) const { return host->visible(QString::fromLatin1(name)) != nullptr; }
    // Puts the verified state in place directly, without going through the code entry. The event
    // turn at the end lets the page show its save button.
    void verifyManager()
    {
        holder()->existingUserId.set(QStringLiteral("41"));
        holder()->isMobileVerified.set(true);
        holder()->isEmailVerified.set(true);
        QCoreApplication::processEvents();
    }

    // Owns the window and the page in it. Resetting it in the middle of a test is how a page is
    // closed for good before the next opening.
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(BranchScreenTest, AddModeShowsTheSaveButtonOnlyAfterBothVerifications)
{
    BranchProfile* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isEditMode());
    EXPECT_FALSE(p->saveButton()->isVisible());
    // The empty form marks its required fields once the opening reset has run.
    EXPECT_TRUE(holder()->showValidation.peek());
    EXPECT_TRUE(holder()->businessNameError.peek());
    // The flags are set one at a time with an event turn between them, so that a button appearing
    // after the mobile number alone would be caught.
    holder()->isMobileVerified.set(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->saveButton()->isVisible());
    holder()->isEmailVerified.set(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->saveButton()->isVisible());
    EXPECT_EQ(p->saveButton()->props().text, "Submit Branch");
    saveScreenshot(host.get(), QStringLiteral("branch_profile/add_wide"));
}

TEST_F(BranchScreenTest, EditModeFillsTheFormAndTheVerification)
{
    // The second number opens its row. The record has no third one, so that row stays hidden.
    BranchProfile* p = open(editable({{"business_phoneno2", "9000000001"}}));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isEditMode());
    EXPECT_EQ(holder()->businessNameController->text(), "Rao Motors East");
    GenericOtpController* otp = p->otpController();
    // The page did not run any verification: both flags and the user id 41 are taken over from the
    // partner in the record.
    EXPECT_TRUE(otp->isMobileVerified.peek());
    EXPECT_TRUE(otp->isEmailVerified.peek());
    EXPECT_EQ(otp->userId.peek(), "41");
    EXPECT_TRUE(visible("branchPhone2Field"));
    EXPECT_FALSE(visible("branchPhone3Field"));
    EXPECT_TRUE(p->saveButton()->isVisible());
    EXPECT_EQ(p->saveButton()->props().text, "Update Branch");
    EXPECT_FALSE(visible("parentBranchField"));
    saveScreenshot(host.get(), QStringLiteral("branch_profile/edit_wide"));
}

TEST_F(BranchScreenTest, ABranchThatMayNotBeEditedCloses)
{
    // The record asks the page to close while it is still opening, so the pointer returned by
    // open() is not used.
    open(editable({{"is_editable", "0"}}));
    settle();
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(host->navigator->currentRoute(), "/branchlist");
    // The message may have reached the recorder or the host's own toast, depending on which page
    // was on top, and either place counts.
    bool shown = false;
    for (const auto& toast : toasts.toasts)
        shown = shown || toast == feature_test::error("Editing is not allowed for this branch");
    EXPECT_TRUE(shown || host->toast() == feature_test::error("Editing is not allowed for this branch"));
}

TEST_F(BranchScreenTest, EachOpeningGetsAFreshVerification)
{
    BranchProfile* first = open(editable());
    GenericOtpController* firstOtp = first->otpController();
    EXPECT_TRUE(firstOtp->isMobileVerified.peek());
    // The first page and its deferred deletions must be finished before the registry is asked,
    // since the verification is to leave it together with the page.
    host.reset();
    feature_test::flushDeletes();
    EXPECT_FALSE(bx::isRegistered<GenericOtpController>(QStringLiteral("branch_otp")));

    BranchProfile* second = open();
    GenericOtpController* otp = second->otpController();
    ASSERT_NE(otp, nullptr);
    // The instance registered under this tag must be the one the new page uses, and it must not
    // carry over the flags or the user id of the first opening.
    EXPECT_EQ(bx::findOrNull<GenericOtpController>(QStringLiteral("branch_otp")), otp);
    EXPECT_FALSE(otp->isMobileVerified.peek());
    EXPECT_TRUE(otp->userId.peek().isEmpty());
}

TEST_F(BranchScreenTest, TheParentFieldWithoutCandidatesSaysSo)
{
    // The sub-branch mode is set before the page exists. It has to survive the opening, or the
    // parent field would not be visible below.
    BranchProfileController* c = make();
    c->resetForNewBranch(true);
    auto gate = std::make_shared<ReplyGate>();
    // The list of branches is held back, so there is no candidate at the time of the click,
    // whatever the reply would say.
    server.reply("POST", "branch_list", FakeReply::json(branches(ordered_json::array())).heldBy(gate));
    BranchProfile* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(visible("parentBranchField"));
    // The click goes to the line edit inside the field, because that child is what receives the
    // mouse.
    QTest::mouseClick(host->visible<BorderTextField>(QStringLiteral("parentBranchField"))->findChild<QLineEdit*>(), Qt::LeftButton);
    settle();
    EXPECT_EQ(host->toast(), feature_test::error("No parent branches available"));
    EXPECT_EQ(host->findChild<OptionSheet*>(), nullptr);
    // Lets the held request finish before the fixture is taken down.
    gate->open();
    settle();
}

TEST_F(BranchScreenTest, AChangeOfTheActiveBranchHandsItsImagesToTheSections)
{
    BranchProfile* p = open(editable());
    // The opening hands over images as well. Counting starts only after loading has ended, so that
    // those calls do not mix with the ones measured.
    ASSERT_TRUE(waitUntil([&] {
        settle(5);
        return !holder()->isLoadingBranchData.peek() && ApiHelper::requestsInFlight() == 0;
    }));
    settle();
    const int before = p->imageHandOvers();
    holder()->selectedBranch.set(branchOf(editable(
        {{"business_image", ordered_json::array({ordered_json{{"id", 5}, {"image_url", "https://example.com/board.jpg"}, {"status", "card_board"}}})}})));
    // The frame is the window system's, so a loaded machine may need more turns for it.
    ASSERT_TRUE(waitUntil([&] {
        settle(5);
        return p->imageHandOvers() - before >= 3;
    }));
    // Another 300 ms on the test clock would bring out a fourth hand-over. The wait above stops at
    // three and could not tell.
    settle(30);
    EXPECT_EQ(p->imageHandOvers() - before, 3) << "at once, after a frame and 200 ms later";
}

TEST_F(BranchScreenTest, AddAnotherPhoneGoesAfterTwoPresses)
{
    open();
    ASSERT_TRUE(visible("addAnotherPhoneLink"));
    // The same link is pressed twice. After the second press all three rows are in use and it
    // disappears.
    auto* link = host->visible<QAbstractButton>(QStringLiteral("addAnotherPhoneLink"));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(visible("branchPhone2Field"));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(visible("branchPhone3Field"));
    EXPECT_FALSE(visible("addAnotherPhoneLink"));
    // Removing the second row while the third stays open frees one place, which is enough to bring
    // the link back.
    QTest::mouseClick(host->visible<QAbstractButton>(QStringLiteral("branchPhone2FieldRemove")), Qt::LeftButton);
    EXPECT_FALSE(visible("branchPhone2Field"));
    EXPECT_TRUE(visible("addAnotherPhoneLink"));
}

TEST_F(BranchScreenTest, TheNatureOfBusinessPickerIsGatedForOwners)
{
    // The same click is tried on a filled and on an empty field: this login type may make a first
    // choice but not change an existing one.
    for (const bool preset : {true, false}) {
        SCOPED_TRACE(preset);
        setLoginType("garage");
        toasts.toasts.clear();
        open();
        if (preset)
            holder()->natureOfBusinessController->setText(QStringLiteral("Garage"));
        ASSERT_TRUE(visible("natureOfBusinessField"));
        QTest::mouseClick(host->visible<BorderTextField>(QStringLiteral("natureOfBusinessField"))->findChild<QLineEdit*>(), Qt::LeftButton);
        settle();
        // An option sheet in the host is the sign that the picker opened.
        const bool opened = host->findChild<OptionSheet*>() != nullptr;
        EXPECT_EQ(opened, !preset);
        if (preset)
            EXPECT_EQ(host->toast(), feature_test::error("Nature of Business cannot be changed"));
        // The second pass must not meet the page or the controllers of the first, so the window
        // goes first and the registry after it.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
    }
}

TEST_F(BranchScreenTest, WithoutAPhotoTheButtonShakesQuietly)
{
    BranchProfile* p = open();
    // Needed for the button to be visible at all; the click below would otherwise hit nothing.
    verifyManager();
    toasts.toasts.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    settle(5);
    EXPECT_TRUE(holder()->isPhotoMissing.peek());
    EXPECT_TRUE(holder()->showValidation.peek());
    // The missing photo is reported by flags on the form only. Both the recorder and the host are
    // checked, so a toast by either way would fail the test.
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_EQ(host->toast(), std::nullopt);
    EXPECT_TRUE(server.requestsTo("main_branch_add_update_business_profile").empty());
    saveScreenshot(host.get(), QStringLiteral("branch_profile/photo_missing"));
}

TEST_F(BranchScreenTest, TheSaveSendsOtherPhotosAsOtherBranchAndCloses)
{
    server.reply("POST", "main_branch_add_update_business_profile", FakeReply::json(own_profile_test::ok()));
    BranchProfile* p = open(editable());
    const QString board = file(QStringLiteral("board.png"));
    const QString extra = file(QStringLiteral("extra.png"));
    QStringList picks{board, extra};
    // Gives out one path per call, in order. It takes them from the local list by reference, and
    // that list holds exactly the two picks made below.
    FilePickHelper::setPicker([&picks](QWidget*, PickKind) { return bx::finishedTask(std::optional<QString>(picks.takeFirst())); });
    // Position 0 is the Card/Board photo. The pick without a position adds a further photo, which
    // is sent with the label "Other Branch 1".
    p->photoSection()->pick(0);
    settle();
    p->photoSection()->pick(std::nullopt);
    settle();
    holder()->natureOfBusinessController->setText(QStringLiteral("Garage"));
    bx::startDetached(p->_handleUpdateProfile(), QStringLiteral("save"));
    // The request reaching the server is not the end of the save, so the flag has to drop as well
    // before the fields are read.
    ASSERT_TRUE(waitUntil([this] {
        settle(1);
        return !server.requestsTo("main_branch_add_update_business_profile").empty() && !holder()->isSaving.peek();
    }));
    const auto fields = fieldsOf(lastSave());
    EXPECT_EQ(fields.at("bussiness_image_status"), "Card/Board,Other Branch 1");
    EXPECT_EQ(fields.at("branch_id"), "20");
    EXPECT_EQ(fields.at("user_id"), "41");
    EXPECT_EQ(fields.at("username"), "Ravi");
    settle();
    EXPECT_EQ(host->navigator->currentRoute(), "/branchlist");
}

TEST_F(BranchScreenTest, AddingOutsideTheMainBranchIsRefused)
{
    BranchProfile* p = open();
    // With the manager verified, the refusal below can only be due to the selected branch.
    verifyManager();
    holder()->selectedBranch.set(branchOf({{"id", 30}, {"business_name", "West"}, {"is_branch", "sub_branch"}}));
    toasts.toasts.clear();
    bx::startDetached(p->_handleUpdateProfile(), QStringLiteral("save"));
    settle(5);
    EXPECT_EQ(host->toast(), feature_test::error("Headquarter profile editing is only allowed from Main Branch"));
    // There is no photo either, yet the flag stays down: the branch is checked before the photo,
    // and the refusal ends the save there.
    EXPECT_FALSE(holder()->isPhotoMissing.peek());
}

TEST_F(BranchScreenTest, NarrowWindowsPutTheButtonInTheBottomBar)
{
    // The width of 420 against the usual 1200 is what moves the button; the record is the same as
    // in the other edit tests.
    BranchProfile* p = open(editable(), QSize(420, 860));
    EXPECT_TRUE(p->buttonInBottomBar());
    saveScreenshot(host.get(), QStringLiteral("branch_profile/edit_narrow"));
}

} // namespace
