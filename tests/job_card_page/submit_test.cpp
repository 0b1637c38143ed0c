// The job card page's submit: the payment checks against the due, the rights, the id, one
// request per press, the delivery flag on a failed update, the photos and their labels.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/images/file_pick_helper.h"

#include <QTemporaryDir>

using namespace job_card_page_test;

namespace {

// Submits the job card page against a fake server and checks the requests that went out, the error
// toast, the flags and the callback. The tests take an engine, switch it to edit mode where an
// existing card is wanted, open the page and then fill or load the card, since the page has to be
// there first. Submits are run to their end, except where a reply is held back or two presses must
// overlap; those are started detached and the test waits for a condition.
QCoro::Task<std::optional<QString>> picked(std::optional<QString> path) { co_return path; }

class SubmitTest : public JobCardPageTest {
protected:
    // Submits and gives the error toast it left, or "" when none.
    QString submitAndToast()
    {
        // Another kind of toast counts as none, so "" means that no error is showing and not that
        // nothing was told.
        bx::test::run(Access::submit(*page));
        settle();
        const auto toast = host->toast();
        return toast && toast->kind == feature_test::Toast::Kind::Error ? toast->text : QString();
    }
    // The toasts are tracked behind a static instance, apart from the page, so a table test clears
    // them after each row. Otherwise one row's error could be read as the next row's result.
    void closeToasts()
    {
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        feature_test::flushDeletes();
    }
};

// One row of the payment table. The amounts are texts as a user would type them, which allows
// "1,000.5" and "abc"; the two account flags decide whether an account id is set at all.
struct PaymentCase {
    const char* name;
    bool edited;
    const char* status;
    const char* advance;
    bool advanceAccount;
    const char* received;
    bool receivedAccount;
    const char* discount;
    const char* expected; // "" passes
};

TEST_F(SubmitTest, PaymentsAreCheckedAgainstTheTotalOrTheRemainingDue)
{
    // The limits are 1000 for a new card and 400 for an edited one. "1,000.5" is read as 1000.5
    // and is just too much, while exactly 1000 passes. For the sum, 300 alone fits into 400, 300 +
    // 150 = 450 does not, and 300 + 100 = 400 passes because the limit itself is allowed.
    const PaymentCase cases[] = {
        {"advance without account", false, "Created", "500", false, "", false, "", "Please select Cash / Bank Account when entering amount"},
        {"account without advance", false, "Created", "", true, "", false, "", "Please enter payment amount when selecting Cash / Bank Account"},
        {"ready: no advance pairing", false, "Ready", "500", false, "", false, "", ""},
        {"advance equal to the total", false, "Created", "1000", true, "", false, "", ""},
        {"advance above the total", false, "Created", "1,000.5", true, "", false, "", "Advance amount cannot be greater than total"},
        {"discount not a number", false, "Created", "", false, "", false, "abc", "Discount: Enter a valid amount"},
        {"received above the due", true, "Ready", "", false, "500", true, "", "Received amount cannot be greater than remaining due"},
        {"received and discount above the due", true, "Ready", "", false, "300", true, "150",
         "Received amount + discount cannot exceed remaining due"},
        {"received and discount within the due", true, "Ready", "", false, "300", true, "100", ""},
    };
    for (const PaymentCase& t : cases) {
        SCOPED_TRACE(t.name);
        auto* c = engine("garage");
        if (t.edited)
            c->isEditMode.set(true);
        open(c);
        if (t.edited) {
            loadEditedCard(c, t.status);
            c->paymentReceiveOrPending().set(QStringLiteral("received"));
        } else {
            fillGarageCard(c);
            c->jobStatus.set(QString::fromLatin1(t.status));
            c->paymentReceiveOrPending().set(QStringLiteral("pending"));
        }
        // Proves the due the rows are built on before any amount is entered. If the card data of
        // the fixture changes, the test stops here and not at a misleading message further down.
        ASSERT_DOUBLE_EQ(c->computedDynamicDueBeforeCurrentPayment(), t.edited ? 400.0 : 1000.0);
        c->advancePaymentAmountController.set(QString::fromUtf8(t.advance));
        if (t.advanceAccount)
            c->advancePaymentAccountId.set(7);
        c->receivedPaymentAmountController.set(QString::fromUtf8(t.received));
        if (t.receivedAccount)
            c->receivedPaymentAccountId.set(8);
        c->discountAmountController.set(QString::fromUtf8(t.discount));
        // The save count runs on over the rows, so each row looks at the difference.
        const size_t before = saves();
        EXPECT_EQ(submitAndToast(), QString::fromUtf8(t.expected));
        // A non-empty expected message means no save, an empty one means exactly one.
        EXPECT_EQ(saves() - before, *t.expected ? 0u : 1u) << "a failed check sends nothing";
        closeToasts();
        // Drops the host with its page, so the next row opens a new page and no amount or account
        // is carried over.
        host.reset();
        settle();
    }
}

TEST_F(SubmitTest, AnAdvanceGoesOutAsItsShortestText)
{
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    c->jobStatus.set(QStringLiteral("Created"));
    c->advancePaymentAmountController.set(QStringLiteral("500.00"));
    // Without an account the advance of a "Created" card is refused, and there would be no request
    // to look at.
    c->advancePaymentAccountId.set(7);
    bx::test::run(Access::submit(*page));
    ASSERT_EQ(sent("garage_shop_jobcard_create"), 1u);
    EXPECT_EQ(field(server.requestsTo("/api/garage_shop_jobcard_create").back(), "payment_amount"), "500");
}

// The employee may add cards but not edit them, and the card is in edit mode, so the missing right
// alone must stop the submit.
TEST_F(SubmitTest, AnEmployeeWithoutTheEditRightIsStoppedAndTheCardIsNotMarkedDelivered)
{
    server.reply("POST", "check_permission", FakeReply::json(rights({"ADD JOB CARD"})));
    auto* c = engine("garage_employee");
    c->isEditMode.set(true);
    open(c);
    ASSERT_TRUE(bx::test::waitUntil([&] { return page->permissionsKnown(); }));
    auto* rights = bx::find<EmployeePermissionController>();
    // Knowing that permissions apply is not enough: permissionsKnown() can be true while the reply
    // is still held. Submit is blocked during that time too, so without this wait the test could
    // pass for the wrong reason.
    ASSERT_TRUE(bx::test::waitUntil([&] { return rights->permission(QStringLiteral("ADD JOB CARD")); }));
    loadEditedCard(c, "Job Done");
    EXPECT_TRUE(Access::isSubmitBlocked(*page));
    EXPECT_EQ(submitAndToast(), QStringLiteral("Permission Denied: You do not have permission to edit job cards. Please contact your administrator."));
    EXPECT_EQ(saves(), 0u);
    EXPECT_FALSE(c->markDeliveredOnSave.peek()) << "raised only for a save that goes out";
}

TEST_F(SubmitTest, AnEditedCardWithoutAnyIdIsNotSent)
{
    auto* c = engine("garage");
    c->isEditMode.set(true);
    open(c);
    loadEditedCard(c, "In Process");
    // The id is held in two places, by the engine and by the page. Both are emptied, so that
    // submit finds none in either.
    c->selectedJobsheetId().set(std::nullopt);
    page->selectedJobSheetId->set(std::nullopt);
    EXPECT_EQ(submitAndToast(), QStringLiteral("Job Sheet ID is missing. Cannot update job sheet."));
    EXPECT_EQ(saves(), 0u);
}

TEST_F(SubmitTest, AnEmployeesPressBeforeTheRightsArriveSendsNothing)
{
    // The gate keeps the permission reply back until the test opens it, which makes the time
    // before the rights arrive as long as the test needs.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "check_permission", FakeReply::json(rights({"ADD JOB CARD", "EDIT JOB CARD"})).heldBy(gate));
    auto* c = engine("garage_employee");
    open(c);
    ASSERT_TRUE(page->permissionsKnown());
    fillGarageCard(c);
    EXPECT_TRUE(Access::isSubmitBlocked(*page)) << "rights fail closed until they arrive";
    bx::startDetached(form()->pressSubmit(), QStringLiteral("press"));
    // Gives a wrongly sent save time to reach the server; counting at once would prove nothing.
    pass(100);
    EXPECT_EQ(saves(), 0u);
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !Access::isSubmitBlocked(*page); }));
    bx::startDetached(form()->pressSubmit(), QStringLiteral("press again"));
    pass(100);
    ASSERT_TRUE(bx::test::waitUntil([&] { return saves() == 1u; }));
}

TEST_F(SubmitTest, TwoFastPressesSendOneCreate)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The first create stays unanswered, so the second press falls into the time when the first is
    // still under way.
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"message":"Created","garage_jobsheet":{"id":55}})").heldBy(gate));
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    bx::startDetached(Access::submit(*page), QStringLiteral("first press"));
    bx::startDetached(Access::submit(*page), QStringLiteral("second press"));
    ASSERT_TRUE(server.waitForRequests(1));
    gate->open();
    // Waits until nothing is in flight and the loading flag is down, so a second create would have
    // been counted by then.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isLoading.peek(); }));
    settle();
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 1u);
}

TEST_F(SubmitTest, AFailedUpdateLowersTheDeliveryFlagAndSkipsOnSubmit)
{
    // The refusal is in the body, as status 0, and must be treated as a failed save although an
    // answer came.
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":0,"message":"Vehicle is blocked"})"));
    auto* c = engine("garage");
    c->isEditMode.set(true);
    int submitted = 0;
    open(c, {.onSubmit = [&](QWidget*, bool) { ++submitted; }});
    loadEditedCard(c, "Job Done");
    bx::test::run(Access::submit(*page));
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 1u);
    EXPECT_FALSE(c->markDeliveredOnSave.peek());
    EXPECT_EQ(submitted, 0);
}

TEST_F(SubmitTest, ASuccessfulCreateCallsOnSubmitWithTrue)
{
    auto* c = engine("garage");
    std::vector<bool> results;
    open(c, {.onSubmit = [&](QWidget*, bool result) { results.push_back(result); }});
    fillGarageCard(c);
    bx::test::run(Access::submit(*page));
    // Comparing the whole list checks the number of calls as well as the value: one call, with
    // true.
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(SubmitTest, NewPhotosWithoutStatusAreNumberedAndServerPhotosAreNotSentAgain)
{
    // The directory and its files are deleted when dir goes out of scope, so it has to live until
    // the submit is done.
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.jpg")), second = dir.filePath(QStringLiteral("b.jpg"));
    for (const QString& path : {first, second}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpegdata");
    }
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    GenericBusinessImageSection* section = form()->imageSection();
    ASSERT_NE(section, nullptr);
    // The counter lives in the lambda: the first pick gives a.jpg, later ones b.jpg. The path is
    // passed by value, so the coroutine keeps its own copy.
    FilePickHelper::setPicker([&, n = 0](QWidget*, PickKind) mutable { return picked(n++ == 0 ? first : second); });
    section->pick(std::nullopt);
    settle();
    section->pick(std::nullopt);
    settle();
    // Loading the server's photo adds to the two picked ones, which gives the three checked below.
    // It already has an id and a status, so just the two picked files and their two labels go out.
    section->loadFromApi({{.id = 3, .imageUrl = QStringLiteral("https://img.example/3.jpg"), .status = QStringLiteral("Front")}});
    ASSERT_EQ(section->getOtherImagesList().size(), 3);
    bx::test::run(Access::submit(*page));
    ASSERT_EQ(sent("garage_shop_jobcard_create"), 1u);
    const auto request = server.requestsTo("/api/garage_shop_jobcard_create").back();
    EXPECT_EQ(field(request, "jobsheet_image_status"), "Jobcard 1,Jobcard 2");
    EXPECT_EQ(request.partsNamed("jobsheet_image[]").size(), 2u);
    // The picker is set through a static function and refers to this test's local paths, so it is
    // taken out before they are gone.
    FilePickHelper::setPicker({});
}

} // namespace
