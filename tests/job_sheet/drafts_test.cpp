// Draft auto-save: which cards are kept, the confirmation, the fingerprint of the form, the
// five-second pause between unforced saves, and the card a draft create leads to.

#include "tests/job_sheet/job_sheet_test_support.h"

#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "tests/support/screenshot.h"

#include <QLabel>

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::ScreenHost;

namespace {

// Fixture that judges drafts by the requests they cause. Tests call quietly() to save unasked, and
// build a ScreenHost only when the dialog itself is to be seen and clicked.
class DraftsTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        // The id 55 in the create reply is the one a following draft has to send as jobsheet_id;
        // the update reply carries none.
        server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"message":"Created","garage_jobsheet":{"id":55}})"));
        server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
    }
    void TearDown() override
    {
        // The host and its widgets go first, while what the base fixture set up still exists.
        host.reset();
        JobSheetTest::TearDown();
    }

    // The vehicle is what makes a garage card worth keeping: a bare garage engine saves nothing
    // even when forced.
    GenericJobsheetController* garageWithVehicle()
    {
        auto* c = engine("garage");
        c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
        return c;
    }
    // Confirmation is off by default because run() waits for the end of the save, and an open
    // dialog would wait for a click that no one makes.
    void quietly(GenericJobsheetController* c, bool force = true, DraftSaveOptions options = {.askConfirmation = false})
    {
        bx::test::run(c->saveAsDraft(force, std::move(options)));
    }
    // Creates and updates are added up, since a draft may take either way depending on whether the
    // card has an id.
    size_t saves() const { return sent("garage_shop_jobcard_create") + sent("garage_shop_jobcard_update"); }
    // Null both without a host and while no such dialog is visible, so tests can wait for it to
    // appear and to go.
    CustomLogoutDialog* dialog() const { return host ? host->visible<CustomLogoutDialog>("saveDraftDialog") : nullptr; }

    std::unique_ptr<ScreenHost> host;
};

TEST_F(DraftsTest, FinishedCardsAreNeverKeptAClosedOneIs)
{
    for (const char* status : {"Job Done", "Awaiting Customer Pickup", "Ready", "Delivered", "Closed Job"}) {
        SCOPED_TRACE(status);
        // The server keeps counting across the loop, so each status is judged by the difference it
        // makes.
        const size_t before = saves();
        auto* c = garageWithVehicle();
        c->jobStatus.set(QString::fromLatin1(status));
        quietly(c);
        // quietly() forces the save, yet four of the five statuses still send nothing: force does
        // not override the status rule.
        EXPECT_EQ(saves() - before, std::string(status) == "Closed Job" ? 1u : 0u);
    }
}

TEST_F(DraftsTest, AnEmptyNewCardIsNotSaved)
{
    quietly(engine("garage"));
    auto* shop = engine("shop");
    quietly(shop);
    EXPECT_EQ(saves(), 0u);
    // A shop card needs no vehicle; a name alone turns it from empty into one worth keeping.
    shop->ownerName().setText(QStringLiteral("Asha"));
    quietly(shop);
    EXPECT_EQ(saves(), 1u) << "a shop card with a customer name";
}

TEST_F(DraftsTest, DiscardAsksAgainSaveDraftSavesOnceAndACallWhileAskingIsDropped)
{
    host = std::make_unique<ScreenHost>(QSize(1280, 760));
    auto* c = garageWithVehicle();
    // Started detached because the save waits for the answer, and that click comes later in this
    // same test.
    bx::startDetached(c->saveAsDraft(true), QStringLiteral("leave"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    QStringList texts;
    for (QLabel* label : dialog()->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Save as Draft")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Do you want to save this Job Card as a draft?")));
    EXPECT_EQ(dialog()->confirmButton()->text(), QStringLiteral("Save Draft"));
    EXPECT_EQ(dialog()->cancelButton()->text(), QStringLiteral("Discard"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "job_sheet/draft_dialog").size() > 0);

    // This call asks for no confirmation and is forced, and is still dropped: the first save is
    // pending until its dialog is answered.
    quietly(c, true, {.askConfirmation = false});
    EXPECT_EQ(saves(), 0u) << "a call while the dialog is open";
    dialog()->cancelButton()->click();
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() == nullptr; }));
    EXPECT_EQ(saves(), 0u);
    // Discarding stores no baseline, so the unchanged card still counts as unsaved and the next
    // leave asks again.
    EXPECT_FALSE(c->draftBaselineHash.has_value());

    // For a moment after a dialog closes no new one may open. Without this step the second leave
    // would save unasked, and the wait for the dialog would fail.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    bx::startDetached(c->saveAsDraft(true), QStringLiteral("leave again"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; })) << "asks again";
    dialog()->confirmButton()->click();
    ASSERT_TRUE(server.waitForRequests(1));
    // The request reaching the server is not the end: the reply must be handled and the flag
    // cleared before the next call, or that call could be dropped as one made during a save.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isSavingDraft.peek(); }));
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 1u);
    EXPECT_EQ(field(server.requestsTo("/api/garage_shop_jobcard_create").back(), "draft_tag"), "draft");

    // The saved form is now the baseline, so this returns without a dialog and run() can wait for
    // it.
    bx::test::run(c->saveAsDraft(true));
    EXPECT_EQ(dialog(), nullptr) << "no change: nothing to ask";
    EXPECT_EQ(saves(), 1u);
}

TEST_F(DraftsTest, PricesAndPaymentsOtherThanTheAdvanceAreNoChange)
{
    auto* c = garageWithVehicle();
    c->serviceSelectionController->selectedServices.set({service(1, 1000)});
    c->serviceSelectionController->getPriceController(1, QStringLiteral("1000"));
    // The baseline is taken with the line and its price field in place; from here on just the
    // edits below can make a difference.
    c->seedDraftBaselineHash();
    // The line goes from 1000 to 1200, with 300 received and 20 discount, and the fingerprint
    // stays the same. The advance of 100 further down is part of it and brings the one save.
    c->serviceSelectionController->priceControllers.value(1)->setText(QStringLiteral("1200"));
    c->receivedPaymentAmountController.set(QStringLiteral("300"));
    c->discountAmountController.set(QStringLiteral("20"));
    quietly(c);
    EXPECT_EQ(saves(), 0u);
    c->advancePaymentAmountController.set(QStringLiteral("100"));
    quietly(c);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(DraftsTest, PausesWithinFiveSecondsSaveOnceAForcedCallGoesThrough)
{
    auto* c = garageWithVehicle();
    c->onApplicationStateChanged(Qt::ApplicationInactive);
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(saves(), 0u) << "a focus change is no pause";

    c->onApplicationStateChanged(Qt::ApplicationHidden);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !c->isSavingDraft.peek(); }));
    // The form is changed so that an equal fingerprint cannot be the reason the next pause saves
    // nothing; the time since the last save is.
    c->meterReadingController->setText(QStringLiteral("12500"));
    // Four seconds stay inside the five-second pause.
    clock.clock.advance(4000);
    c->onApplicationStateChanged(Qt::ApplicationSuspended);
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(saves(), 1u) << "too soon after the last";

    // The clock has not moved since the refused attempt, so force is what lets this one through,
    // with the changed meter reading.
    quietly(c, true);
    EXPECT_EQ(saves(), 2u) << "forced";
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 1u) << "the card the first draft created";
    EXPECT_EQ(field(server.requestsTo("/api/garage_shop_jobcard_update").back(), "jobsheet_id"), "55");
}

TEST_F(DraftsTest, AnAddedImageChangesTheFingerprint)
{
    auto* c = garageWithVehicle();
    c->seedDraftBaselineHash();
    // An empty status text gives the same fingerprint as the baseline, which was taken with none;
    // "before" in the second call differs and saves.
    quietly(c, true, {.askConfirmation = false, .imageStatuses = QString()});
    EXPECT_EQ(saves(), 0u);
    quietly(c, true, {.askConfirmation = false, .imageStatuses = QStringLiteral("before")});
    EXPECT_EQ(saves(), 1u);
}

TEST_F(DraftsTest, TheFingerprintIsLoggedWithoutTheCustomersNameMobileOrEmail)
{
    auto* c = garageWithVehicle();
    c->ownerName().setText(QStringLiteral("Kavita Deshpande"));
    c->mobile().setText(QStringLiteral("9812345670"));
    c->email().setText(QStringLiteral("kavita.d@mail.example"));
    // Clearing here leaves just the lines written by the two fingerprints below.
    log.clear();
    c->seedDraftBaselineHash();
    // One added initial must change the digest, which shows that the name takes part in it
    // although it is not logged.
    c->ownerName().setText(QStringLiteral("Kavita R Deshpande"));
    c->seedDraftBaselineHash();
    const QStringList hashLines = linesWith(QStringLiteral("Calculating hash: "));
    ASSERT_EQ(hashLines.size(), 2) << log.texts().join("\n").toStdString();
    EXPECT_NE(hashLines[0], hashLines[1]) << "the logged digest still tells a change";
    // The whole log is searched, not just the two digest lines, so a name written by another step
    // would be caught too.
    for (const QString& line : log.texts()) {
        for (const char* personal : {"Kavita", "Deshpande", "9812345670", "kavita.d@mail.example"})
            EXPECT_FALSE(line.contains(QLatin1String(personal))) << line.toStdString();
    }
}

TEST_F(DraftsTest, ALeaveJustAfterAnotherDialogClosedSavesWithoutAsking)
{
    host = std::make_unique<ScreenHost>(QSize(1280, 760));
    auto* c = garageWithVehicle();
    bx::startDetached(c->saveAsDraft(true), QStringLiteral("leave"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() != nullptr; }));
    dialog()->cancelButton()->click();
    // The clock is not advanced after this, unlike in the Discard test, so the lock on new dialogs
    // still holds for the next leave.
    ASSERT_TRUE(bx::test::waitUntil([&] { return dialog() == nullptr; }));
    // The launcher refuses dialogs for a moment after one closed: the draft is kept unasked,
    // as while another dialog is open, and not dropped as if refused.
    bx::test::run(c->saveAsDraft(true));
    EXPECT_EQ(dialog(), nullptr);
    // The discarded dialog saved nothing, so this one request belongs to the second leave.
    EXPECT_EQ(saves(), 1u);
}

TEST_F(DraftsTest, AShopDraftCreateWithAnIdIsUpdatedAfterwardsAndOneWithoutStopsTheDrafts)
{
    auto* c = engine("shop");
    c->ownerName().setText(QStringLiteral("Asha"));
    quietly(c);
    // The id in the create reply turns the open card into an edit of card 55, which sends the next
    // draft to the update endpoint.
    EXPECT_TRUE(c->isEditMode.peek());
    EXPECT_EQ(c->selectedJobsheetId().peek(), QStringLiteral("55"));
    // A changed field is needed for a second draft; with the same fingerprint nothing would be
    // sent.
    c->mobile().setText(QStringLiteral("9876500003"));
    quietly(c);
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 1u) << "never created twice";
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 1u);

    // From here a create succeeds without telling which card it made.
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"message":"Created"})"));
    auto* other = engine("shop");
    other->ownerName().setText(QStringLiteral("Ravi"));
    quietly(other);
    other->mobile().setText(QStringLiteral("9876500009"));
    quietly(other);
    // One create belongs to each card. The second card's changed mobile number would cause another
    // if drafts went on without an id, leaving the same job twice on the server.
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 2u) << "a reply without an id: no second card";
}

} // namespace
