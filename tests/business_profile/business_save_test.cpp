// The business profile's multipart save: the fields and files it sends, its replies, one
// press one request, and what follows a success (the completion prompt, the way home, the
// profile read back, the branch choice of the home and the registration step).

#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/profile/ui/business_profile_completion_dialog.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "tests/business_profile/business_profile_test_support.h"
#include "tests/support/screenshot.h"

#include <QFile>

using namespace bx::test;
using namespace business_profile_test;

namespace {

// Drives the controller's multipart save against the fake server and checks the request it sends,
// the toast it shows and the reloads it sets off. A test registers the reply for
// update_business_profile, takes a controller from filled(), changes its fields and then saves,
// through save() or, where it must look at a call still pending, through a detached coroutine. The
// request is read back from the fake server, the messages from the recorded toasts and the log.
// Work that follows a success can end after the save has returned, so those tests wait for its
// effects before comparing.
class BusinessSaveTest : public BusinessProfileTest {
protected:
    // These replies serve the reads that follow a successful save. A test that cares about
    // branches registers its own branch_list reply afterwards, and that one then answers in place
    // of this one.
    void SetUp() override
    {
        BusinessProfileTest::SetUp();
        server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(profileWithBusiness())));
        server.reply("POST", "categorylist", FakeReply::json(profile_test::listReply(idNames({{1, "Garage"}, {2, "Laundry"}}))));
        server.reply("POST", "branch_list", FakeReply::json(branches({})));
    }

    static ordered_json profileWithBusiness()
    {
        ordered_json profile = profile_test::baseProfile();
        profile["bussiness_profile_data"] = ordered_json{{"id", 9}, {"business_name", "Rao Motors"}};
        return profile;
    }

    // The rows go under "branchs", the key these replies use for the list. SetUp's `{}` becomes
    // JSON null, not an empty array, so its reply carries no list at all.
    static std::string branches(ordered_json rows)
    {
        return ordered_json{{"status", 1}, {"message", "ok"}, {"total_page", 1}, {"branchs", std::move(rows)}}.dump();
    }

    // resize() sets the length without writing content, so even 60 MiB is made quickly; 25 gives
    // 26,214,400 bytes. The checks are EXPECT because ASSERT can't be used in a function that
    // returns a value.
    QString sized(const QString& name, qint64 mebibytes)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_TRUE(out.resize(mebibytes * 1048576));
        return path;
    }
};

TEST_F(BusinessSaveTest, TheFieldsInOrderTrimmedWithEmptiesLeftOut)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok("Saved")));
    auto* c = filled();
    // filled() has already chosen service 101, so this toggle adds a second one and the ids are
    // joined as "101,102".
    c->toggleServiceSelected(102);
    c->businessName->setText(QStringLiteral("  Rao Motors  "));
    c->businessPhone->setText(QStringLiteral(" 9876543210 "));
    c->businessPhoneCountry.set(std::nullopt);
    c->businessPhone2->setText(QString());
    c->businessPhone3->setText(QString());
    c->businessEmail->setText(QStringLiteral("rao@example.com"));
    c->businessCity.set(QStringLiteral("Pune"));
    c->businessArea.set(QStringLiteral("Kothrud"));
    EXPECT_TRUE(save(c));

    const auto fields = textFields();
    EXPECT_EQ(fields.at("category_id"), "1");
    EXPECT_EQ(fields.at("sub_category_id"), "11");
    EXPECT_EQ(fields.at("service_id"), "101,102");
    EXPECT_EQ(fields.at("business_name"), "Rao Motors");
    // A phone without a chosen country goes without a calling code.
    EXPECT_EQ(fields.at("business_phone"), "9876543210");
    // Counting tells a part that was left out from one sent with an empty value: the latter would
    // count as 1.
    for (const char* absent : {"business_countrycode", "business_phone2", "business_countrycode2", "business_phone3", "business_countrycode3",
                               "gst_number", "website", "bussiness_image_status"})
        EXPECT_EQ(fields.count(absent), 0u) << absent;
    EXPECT_EQ(fields.at("business_city"), "Pune");
    EXPECT_EQ(fields.at("business_area"), "Kothrud");

    // The map of fields can't show order or a repeated part, so the names are also gathered from
    // the raw parts and compared as a whole. An extra field would fail here too.
    std::vector<std::string> order;
    for (const MultipartPart& part : lastSave().parts)
        order.push_back(part.name);
    // The order belongs to the save, not to the order in which the form was filled: the email was
    // set before the city, yet the city is sent first. business_location is not set in this test,
    // so its value comes from filled().
    const std::vector<std::string> expected{"category_id",      "sub_category_id", "service_id", "business_name", "business_location",
                                            "business_city",    "business_phone",  "business_email", "business_area"};
    EXPECT_EQ(order, expected);
    // No files were passed to save(), so there are neither file parts nor the
    // bussiness_image_status field checked above.
    EXPECT_TRUE(uploadedNames().empty());
}

TEST_F(BusinessSaveTest, PhonesTakeTheirCallingCodeAndNoChoiceSendsNoIds)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    auto* c = filled();
    c->businessPhone->setText(QStringLiteral("9876543210"));
    c->businessPhone2->setText(QStringLiteral("9123456780"));
    c->selectedCategoryId.reset();
    // The selection is a list of flags matched to the sub-categories by position. Two false values
    // keep its length while choosing nothing, and sub_category_id is then dropped instead of being
    // sent empty.
    c->subCategorySelection.set({false, false});
    c->selectedServiceIds.set({});
    EXPECT_TRUE(save(c));
    const auto fields = textFields();
    EXPECT_EQ(fields.at("business_countrycode"), "+91");
    EXPECT_EQ(fields.at("business_phone2"), "9123456780");
    EXPECT_EQ(fields.at("business_countrycode2"), "+91");
    EXPECT_EQ(fields.count("business_countrycode3"), 0u);
    for (const char* absent : {"category_id", "sub_category_id", "service_id"})
        EXPECT_EQ(fields.count(absent), 0u) << absent;
}

TEST_F(BusinessSaveTest, FilesGoUnderOneNameWithTheirLabels)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    auto* c = filled();
    const QString board = file(QStringLiteral("board.jpg"));
    const QString outside = file(QStringLiteral("outside.jpg"));
    const QString third = file(QStringLiteral("third.jpg"));
    // The holder's own documents are not sent again: the screen's files carry them.
    c->businessGstImage.set(file(QStringLiteral("gst.jpg")));
    // Labels are split at the commas, trimmed and matched to files by position. Three files meet
    // two labels here, so the third file gets "other document"; the space before "Outside" is gone
    // from the joined result.
    EXPECT_TRUE(save(c, {board, outside, third}, QStringLiteral("Card/Board, Outside")));
    EXPECT_EQ(uploadedNames(), (std::vector<std::string>{"board.jpg", "outside.jpg", "third.jpg"}));
    EXPECT_EQ(textFields().at("bussiness_image_status"), "Card/Board,Outside,other document");

    // Ready parts come first; each list counts its labels from the first.
    MultipartFile ready{.field = QStringLiteral("bussiness_image[]"), .content = "abc", .contentType = QStringLiteral("image/png"), .filename = QStringLiteral("web.png")};
    EXPECT_TRUE(save(c, {board}, QStringLiteral("Logo,Card/Board"), {ready}));
    EXPECT_EQ(uploadedNames(), (std::vector<std::string>{"web.png", "board.jpg"}));
    // The ready part is number 0 of its list and takes "Logo"; board.jpg is number 0 of the other
    // list and takes "Logo" as well. "Card/Board" is left unused.
    EXPECT_EQ(textFields().at("bussiness_image_status"), "Logo,Logo");

    // A file that is not there is left out with its label.
    EXPECT_TRUE(save(c, {files.filePath(QStringLiteral("gone.jpg")), outside}, QStringLiteral("Card/Board,Outside")));
    EXPECT_EQ(uploadedNames(), (std::vector<std::string>{"outside.jpg"}));
    // A skipped file does not shift the labels: gone.jpg takes "Card/Board" away with it, and
    // outside.jpg, at position 1, still gets "Outside".
    EXPECT_EQ(textFields().at("bussiness_image_status"), "Outside");
    EXPECT_FALSE(linesWith(QStringLiteral("[updateBusinessProfile] Error processing UI file 0")).isEmpty());
}

TEST_F(BusinessSaveTest, BigUploadsWarnAndAreSentAllTheSame)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    auto* c = filled();
    // 25 MiB lies between the two limits, above 20 and below 50, so it draws the milder warning
    // alone.
    EXPECT_TRUE(save(c, {sized(QStringLiteral("a.jpg"), 25)}, QStringLiteral("Card/Board")));
    EXPECT_EQ(linesWith(QStringLiteral("MB exceeds 20MB - may cause performance issues!")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("Total size 25.00MB")).size(), 1);
    EXPECT_EQ(uploadedNames().size(), 1u);

    // Sent on the real clock: a big upload under the sanitizers takes a while.
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading.peek(); }));
    // The optional separates "still running" (empty) from "ended with false"; a plain bool could
    // not. It is shared so that the detached coroutine can write to it however the test ends.
    auto sent = std::make_shared<std::optional<bool>>();
    // The values are passed as parameters, not captured. A coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, which is gone once this statement ends
    // and the coroutine may still be suspended.
    bx::startDetached([](ProfileDetailController* c, QString path, std::shared_ptr<std::optional<bool>> sent) -> QCoro::Task<void> {
        *sent = co_await c->updateBusinessProfile({path}, QStringLiteral("Card/Board"));
    }(c, sized(QStringLiteral("b.jpg"), 60), sent), QStringLiteral("big save"));
    ASSERT_TRUE(waitUntil([sent] { return sent->has_value(); }, 120000));
    EXPECT_TRUE(**sent);
    EXPECT_EQ(linesWith(QStringLiteral("MB exceeds 50MB - may cause memory issues!")).size(), 1);
    // The log still holds the first save's lines, so a count of 1 means the 60 MiB file added no
    // 20MB warning: it gets the 50MB one instead of both.
    EXPECT_EQ(linesWith(QStringLiteral("MB exceeds 20MB")).size(), 1);
    EXPECT_EQ(uploadedNames().size(), 1u);
}

TEST_F(BusinessSaveTest, RepliesThatAreNoSuccess)
{
    // Success needs both a good HTTP status and a numeric status of 1. The string "1" is refused
    // although its message says "Saved", and a 500 with a success body shows the general text, not
    // the body's message. A refusal without a message falls back to that same text.
    const struct {
        FakeReply reply;
        const char* toast;
    } cases[] = {
        {FakeReply::json(refused()), "Failed to update business profile"},
        {FakeReply::json(refused("GST number already used")), "GST number already used"},
        {FakeReply::json(R"({"status":"1","message":"Saved"})"), "Saved"},
        {FakeReply::json(ok("Saved"), 500), "Failed to update business profile"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.toast);
        // The recorder keeps toasts from earlier rows, so it is emptied to make back() belong to
        // this row.
        toasts.toasts.clear();
        server.reply("POST", "update_business_profile", row.reply);
        auto* c = filled();
        c->businessName->setText(QStringLiteral("Kept"));
        EXPECT_FALSE(save(c));
        ASSERT_FALSE(toasts.toasts.empty());
        EXPECT_EQ(toasts.toasts.back().text, QString::fromLatin1(row.toast));
        EXPECT_EQ(toasts.toasts.back().kind, feature_test::Toast::Kind::Error);
        EXPECT_FALSE(c->isLoading.peek());
        // A refused save leaves what the user typed in the form, and the untouched update count
        // shows that no profile read-back was counted.
        EXPECT_EQ(c->businessName->text(), QStringLiteral("Kept"));
        EXPECT_EQ(c->profileUpdateCount.peek(), 0);
        // Whatever this row put into the registry is dropped here, so the next row's filled() does
        // not start from it.
        bx::Registry::instance().reset();
    }
}

TEST_F(BusinessSaveTest, AFailedCallLogsTheExceptionAndItsType)
{
    // The two rows fail at different points: the first connection is dropped before a reply
    // arrives, the second delivers HTML that can't be decoded as the expected reply. The logged
    // type tells them apart.
    const struct {
        FakeReply reply;
        const char* type;
    } cases[] = {
        {FakeReply::dropped(), "ApiException"},
        {FakeReply::text("<html>busy</html>", "text/html"), "DecodeError"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.type);
        // The checks below expect exactly one matching line, so lines from the row before must not
        // be counted.
        log.clear();
        toasts.toasts.clear();
        server.reply("POST", "update_business_profile", row.reply);
        auto* c = filled();
        EXPECT_FALSE(save(c));
        EXPECT_EQ(linesWith(QStringLiteral("[updateBusinessProfile] EXCEPTION: ")).size(), 1);
        EXPECT_EQ(linesWith(QStringLiteral("[updateBusinessProfile] Exception type: ") + QString::fromLatin1(row.type)).size(), 1)
            << log.texts().join("\n").toStdString();
        ASSERT_FALSE(toasts.toasts.empty());
        // Just the fixed beginning is compared, since the rest of the toast depends on the
        // failure.
        EXPECT_TRUE(toasts.toasts.back().text.startsWith(QStringLiteral("Error updating business profile: ")));
        bx::Registry::instance().reset();
    }
}

TEST_F(BusinessSaveTest, ASecondPressDuringASaveSendsNothing)
{
    // The gate holds the reply back, which keeps the first save in flight until the test opens it.
    // Without it the first save could be over before the second press.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "update_business_profile", FakeReply::json(ok()).heldBy(gate));
    auto* c = filled();
    auto first = std::make_shared<bool>(false);
    bx::startDetached([](ProfileDetailController* c, std::shared_ptr<bool> result) -> QCoro::Task<void> {
        *result = co_await c->updateBusinessProfile();
    }(c, first), QStringLiteral("first press"));
    // The second press must come after the first request has reached the server; otherwise the
    // test would not show which call sent it.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // Starts as true, the opposite of the expected result, so a false afterwards proves that the
    // second call ran and returned it.
    auto second = std::make_shared<bool>(true);
    // This is driven to its end while the gate is still shut: the second press returns at once
    // instead of queueing behind the first.
    ASSERT_TRUE(drive([](ProfileDetailController* c, std::shared_ptr<bool> result) -> QCoro::Task<void> {
        *result = co_await c->updateBusinessProfile();
    }(c, second)));
    EXPECT_FALSE(*second);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return *first; }));
    EXPECT_EQ(server.requestsTo("update_business_profile").size(), 1u);
}

TEST_F(BusinessSaveTest, ASuccessReadsTheProfileBackAndReloadsWhatDependsOnIt)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    // The main branch is the row whose main_branch_id is 0. It stands second on purpose of the
    // check below: taking the first row would give 7, not 3.
    server.reply("POST", "branch_list",
                 FakeReply::json(branches(ordered_json::array({ordered_json{{"id", 7}, {"main_branch_id", 3}, {"business_name", "Sub"}},
                                                               ordered_json{{"id", 3}, {"main_branch_id", 0}, {"business_name", "Main"}}}))));
    FakeHome home;
    GetBranchListBranchs gone;
    gone.id = 99;
    home.active.set(gone);
    // One failure is used up by the first attempt and the second succeeds, hence stepLoads of 2
    // below and no step load on the salesman home.
    home.failingLoads = 1;
    FakeSalesmanHome salesman;
    auto* c = filled();
    EXPECT_TRUE(save(c));
    EXPECT_TRUE(hasToast(QStringLiteral("Business profile updated successfully")));
    // The counter rises with the read-back that follows the save, so it is waited for and not
    // compared straight after save() returns.
    ASSERT_TRUE(waitUntil([&] { return c->profileUpdateCount.peek() == 1; }));
    // The profile is read back although one was loaded: the load is forced.
    EXPECT_EQ(server.requestsTo("getprofile").size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo("categorylist").empty(); }));

    // The home's branch is gone from the reloaded list: the main branch takes its place.
    ASSERT_TRUE(waitUntil([&] { return home.active.peek() && home.active.peek()->id == 3; }));
    EXPECT_EQ(home.selected.peek()->id, 3);
    // The dashboard keeps the branch controller whose list was reloaded.
    ASSERT_TRUE(bx::isRegistered<BranchProfileController>());
    EXPECT_EQ(home.branches.data(), bx::find<BranchProfileController>());
    // The step load failed once and was tried again on the business home, the prompt held shut.
    ASSERT_TRUE(waitUntil([&] { return home.stepLoads == 2; }));
    EXPECT_TRUE(home.suppressedAtLoad);
    EXPECT_FALSE(home.shown.peek());
    EXPECT_EQ(salesman.stepLoads, 0);
}

TEST_F(BusinessSaveTest, TheDashboardsOwnBranchControllerIsTheOneReloaded)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    // A single row needs array() around it: a one-element brace list may be taken as the row
    // itself, and "branchs" would then hold an object.
    server.reply("POST", "branch_list", FakeReply::json(branches(ordered_json::array({ordered_json{{"id", 5}, {"main_branch_id", 0}}}))));
    FakeHome home;
    // This controller is known through the home's pointer and is not in the registry, so the
    // reload can reach it only by way of the home.
    auto* own = new BranchProfileController;
    home.branches = own;
    auto* c = filled();
    EXPECT_TRUE(save(c));
    ASSERT_TRUE(waitUntil([&] { return home.active.peek() && home.active.peek()->id == 5; }));
    EXPECT_EQ(own->branchList.peek().size(), 1);
    EXPECT_EQ(home.branches.data(), own);
    EXPECT_FALSE(bx::isRegistered<BranchProfileController>()) << "no other one is made";
    // The registry does not own this controller, so the test deletes it, after the last check that
    // uses it.
    delete own;
}

TEST_F(BusinessSaveTest, WithoutAMainBranchTheFirstIsTakenAndTheSalesmanHomeIsTheLastResort)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    // Both rows point to a main branch 3 that is not in the list, so no row qualifies as main and
    // the first, 7, is chosen.
    server.reply("POST", "branch_list",
                 FakeReply::json(branches(ordered_json::array({ordered_json{{"id", 7}, {"main_branch_id", 3}}, ordered_json{{"id", 8}, {"main_branch_id", 3}}}))));
    FakeHome home;
    // Two failures use up both attempts on the business home, and the step load then moves on to
    // the salesman home, which is asked once.
    home.failingLoads = 2;
    FakeSalesmanHome salesman;
    auto* c = filled();
    EXPECT_TRUE(save(c));
    ASSERT_TRUE(waitUntil([&] { return home.active.peek() && home.active.peek()->id == 7; }));
    ASSERT_TRUE(waitUntil([&] { return salesman.stepLoads == 1; }));
    EXPECT_EQ(home.stepLoads, 2);
    EXPECT_TRUE(salesman.suppressed.peek());
    EXPECT_FALSE(salesman.shown.peek());
}

// Adds a window to the save tests so that the completion prompt has somewhere to open. The save
// does not return until the prompt is answered, so these tests start it detached, click a button
// in the dialog and then wait for `done`.
class CompletionPromptTest : public BusinessSaveTest {
protected:
    void SetUp() override
    {
        BusinessSaveTest::SetUp();
        server.reply("POST", "update_business_profile", FakeReply::json(ok()));
        host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 760));
        host->push([] { return new QWidget; }, QStringLiteral("/businessprofile"));
        c = filled();
        // An empty profile is set first so that the copy taken by peek() holds a value to edit.
        // The copy is changed and set again, since editing it alone would not reach the
        // controller.
        c->profile.set(GetAllProfileProfile{});
        auto loaded = c->profile.peek();
        loaded->id = 41;
        GetAllProfileProfileBussinessProfileData business;
        // The profile has id 41 and the business id 9. Keeping them different lets the tests see
        // that the skip flag is stored under the business id when there is one.
        business.id = 9;
        loaded->bussinessProfileData = business;
        c->profile.set(loaded);
        c->formMode.set(BusinessProfileFormMode::requiredOnly);
    }
    void TearDown() override
    {
        // The window goes first, taking its dialogs with it, while the state set up by the base
        // fixture is still in place.
        host.reset();
        BusinessSaveTest::TearDown();
    }

    // Looks the dialog up afresh on each call and gives null until it exists, so callers test the
    // pointer before asking whether it is visible.
    BusinessProfileCompletionDialog* dialog() const { return host->findChild<BusinessProfileCompletionDialog*>(); }

    std::unique_ptr<feature_test::ScreenHost> host;
    ProfileDetailController* c = nullptr;
};

TEST_F(CompletionPromptTest, AddFullBusinessProfileKeepsTheFormOpenWithEveryField)
{
    auto done = std::make_shared<bool>(false);
    auto result = std::make_shared<bool>(false);
    bx::startDetached([](ProfileDetailController* c, std::shared_ptr<bool> result, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        *result = co_await c->updateBusinessProfile();
        *done = true;
    }(c, result, done), QStringLiteral("save"));
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->isVisible(); }));
    // Loading has already ended while the prompt is open, even though the save itself is still
    // suspended on the answer.
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_TRUE(saveScreenshot(host.get(), "business_profile/completion_dialog").size() > 0);
    dialog()->addFullProfileButton()->click();
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(c->formMode.peek(), BusinessProfileFormMode::fullProfile);
    EXPECT_EQ(host->navigator->currentSettings().name, QStringLiteral("/businessprofile"));
    // A flag that was not stored reads as false here, so choosing the full form must not leave a
    // true value behind.
    EXPECT_FALSE(store().getBool(QStringLiteral("business_profile_completion_dialog_skipped_9")).value_or(false));
}

TEST_F(CompletionPromptTest, SkipStoresTheFlagOfTheBusinessAndGoesHome)
{
    auto done = std::make_shared<bool>(false);
    bx::startDetached([](ProfileDetailController* c, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        co_await c->updateBusinessProfile();
        *done = true;
    }(c, done), QStringLiteral("save"));
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->isVisible(); }));
    dialog()->skipButton()->click();
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    // The end of the save does not show that everything it started is finished, so another 200 ms
    // pass before the store is read.
    ASSERT_TRUE(drive([]() -> QCoro::Task<void> { co_await bx::delay(200); }()));
    EXPECT_TRUE(store().getBool(QStringLiteral("business_profile_completion_dialog_skipped_9")).value_or(false));
    EXPECT_EQ(c->getBusinessProfileSkippedStorageKey(), QStringLiteral("business_profile_completion_dialog_skipped_9"));
    EXPECT_EQ(c->formMode.peek(), BusinessProfileFormMode::requiredOnly);
}

TEST_F(BusinessSaveTest, TheSkippedKeyAndTheSelectedIds)
{
    auto* c = filled();
    // The key's ending follows what is loaded: nothing without a profile, the profile id 41
    // without a business, and the business id 9 in the prompt tests, where both are present.
    EXPECT_EQ(c->getBusinessProfileSkippedStorageKey(), QStringLiteral("business_profile_completion_dialog_skipped"));
    GetAllProfileProfile loaded;
    loaded.id = 41;
    c->profile.set(loaded);
    EXPECT_EQ(c->getBusinessProfileSkippedStorageKey(), QStringLiteral("business_profile_completion_dialog_skipped_41"));
    ASSERT_TRUE(drive(c->setBusinessProfileCompletionDialogSkipped()));
    EXPECT_TRUE(store().getBool(QStringLiteral("business_profile_completion_dialog_skipped_41")).value_or(false));

    SubCategoryData noId;
    const QList<SubCategoryData> rows{subCategory(11, "A"), noId, subCategory(13, "C")};
    // A row without an id is skipped even when its flag is set, so three chosen rows give two ids
    // and no empty place between the commas.
    EXPECT_EQ(ProfileDetailController::getSelectedIds(rows, {true, true, true}), QStringLiteral("11,13"));
    EXPECT_EQ(ProfileDetailController::getSelectedIds(rows, {false, false, false}), QString());
}

} // namespace
