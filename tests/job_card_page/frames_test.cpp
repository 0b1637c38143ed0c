// The two form frames: the reminder section and its KM field, the photo hand-over with its
// retries, a card already loaded, the laundry form's start and the party lists.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

using namespace job_card_page_test;

namespace {

// A fetch that ends at once and loads nothing; the tests count the calls through the lambdas
// around it.
QCoro::Task<void> fetched() { co_return; }

// The tests set up the engine's values, open the page, change a value and then settle() or pass()
// before looking at the form. Values that decide which body is built or whether a card is fetched
// are set before open(), because the page acts on them while it starts.
class FramesTest : public JobCardPageTest {};

JobCardImage photo(qint64 id)
{
    return {.id = id, .status = QStringLiteral("Jobcard"), .imageUrl = QStringLiteral("https://img.example/%1.jpg").arg(id)};
}

TEST_F(FramesTest, TheReminderShowsForFinishedCardsByLogin)
{
    struct Case {
        bool shop;
        const char* status;
        bool customerView;
        bool shows;
    };
    // The two logins finish on different words: a shop card shows the reminder at closed job but
    // not at Delivered, a garage card the other way round. The customer view turns the garage's
    // Closed Job from hidden to shown, and the lower-case row holds that the spelling's case does
    // not matter there.
    const Case cases[] = {{true, "Ready", false, true},    {true, "closed job", false, true}, {true, "Delivered", false, false},
                          {false, "Ready", false, true},   {false, "Delivered", false, true}, {false, "Closed Job", false, false},
                          {false, "Closed Job", true, true}, {false, "In Process", false, false}};
    for (const Case& t : cases)
        EXPECT_EQ(GenericJobsheetForm::reminderVisible(t.shop, QString::fromUtf8(t.status), t.customerView), t.shows) << t.status;
}

TEST_F(FramesTest, AKmChoiceWhileLockedChangesNothingElseItTurnsOptionalOff)
{
    auto* c = engine("garage");
    open(c);
    CustomListController* lists = c->customListController;
    // The list holds the entry with id 4 before the field is asked to pick that id.
    lists->reminderKmList.set({ReminderKmListReminderKm{.id = 4, .name = QStringLiteral("5000")}});
    c->setReminderOptional(true);
    auto* km = page->findChild<BorderTextField*>("reminderKmField");
    ASSERT_NE(km, nullptr);
    c->shouldDisableFields().set(true);
    // The handler's own write refreshes the field's props, so it is copied out first.
    auto pick = km->props().onItemSelected;
    pick(QVariant(qint64(4)));
    // Under the lock the pick is dropped whole: neither the selection nor the optional flag moves.
    EXPECT_FALSE(lists->selectedReminderKm.peek().has_value());
    EXPECT_TRUE(c->isReminderOptional.peek());
    c->shouldDisableFields().set(false);
    // The handler is read again after the unlock, so the pick runs through the props the field
    // holds now.
    pick = km->props().onItemSelected;
    pick(QVariant(qint64(4)));
    ASSERT_TRUE(lists->selectedReminderKm.peek().has_value());
    EXPECT_FALSE(c->isReminderOptional.peek());
    EXPECT_TRUE(lists->reminderKmValid.peek());
    EXPECT_FALSE(lists->reminderKmError.peek());
}

TEST_F(FramesTest, WithoutAnImageSectionTheHandOverIsTriedSixTimesOverOnePointFiveSeconds)
{
    auto* c = engine("garage");
    open(c);
    // The test needs a section to begin with, otherwise the delete below would prove nothing about
    // losing it.
    ASSERT_NE(form()->imageSection(), nullptr);
    // The section goes for good: the hand-over retries, then gives up.
    delete form()->imageSection();
    c->jobsheetImages.set({photo(1)});
    // Twice the expected span, so a seventh attempt in that time would show up in the count.
    pass(3000);
    const QList<qint64> attempts = form()->handOverAttempts();
    ASSERT_EQ(attempts.size(), GenericJobsheetForm::kImageRetries);
    // Six attempts have five gaps between them: 100 + 200 + 300 + 400 + 500 = 1500 ms. The clock
    // moves in steps of 10 ms, which divide each gap evenly, so exact equality can be asked for.
    EXPECT_EQ(attempts.last() - attempts.first(), 1500);
    for (int i = 1; i < attempts.size(); ++i)
        EXPECT_EQ(attempts[i] - attempts[i - 1], i * 100) << "attempt " << i;
}

TEST_F(FramesTest, EmptiedPhotosClearTheSectionAndNewOnesAreHandedOver)
{
    auto* c = engine("garage");
    open(c);
    // The same section pointer is read after both changes, so the photos must be put into and
    // taken out of this very widget.
    GenericBusinessImageSection* section = form()->imageSection();
    ASSERT_NE(section, nullptr);
    c->jobsheetImages.set({photo(1), photo(2)});
    settle();
    EXPECT_EQ(section->getOtherImagesList().size(), 2);
    c->jobsheetImages.set({});
    settle();
    EXPECT_TRUE(section->getOtherImagesList().isEmpty());
}

TEST_F(FramesTest, ACardAlreadyLoadedIsNotFetchedAgainAndTheSkipIsLogged)
{
    auto* c = engine("garage");
    c->isEditMode.set(true);
    JobCardRecord card;
    card.id = 9;
    c->jobListDetail().set({card});
    // The id selected in the engine, the id of the loaded record and the id in the page's
    // arguments are all 9; that agreement is what lets the fetch be skipped.
    c->selectedJobsheetId().set(QStringLiteral("9"));
    int fetches = 0;
    open(c, {.jobSheetId = QStringLiteral("9"), .onFetchJobSheetDetail = [&](QString) {
                 ++fetches;
                 return fetched();
             }});
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(linesWith(QStringLiteral("[GenericJobsheetForm] JobSheet detail already loaded for 9, skipping duplicate fetch on rebuild.")).isEmpty());

    // Another id loads that card, seeds the baseline and hands over its photos.
    c->jobsheetImages.set({photo(3)});
    // The page stays open and only its arguments change, so this checks the update path and not
    // the start.
    page->setArgs({.jobSheetId = QStringLiteral("10"), .onFetchJobSheetDetail = [&](QString id) {
                       EXPECT_EQ(id, QStringLiteral("10"));
                       ++fetches;
                       return fetched();
                   }});
    settle();
    // The count was still 0 after opening, so this one call belongs to card 10.
    EXPECT_EQ(fetches, 1);
    // The fetch loads nothing here, so the baseline is seeded once the task ends, whatever it
    // brought.
    EXPECT_TRUE(c->draftBaselineHash.has_value());
}

TEST_F(FramesTest, TheLaundryFormFetchesOnlyAnotherCardAndSeedsAfterIt)
{
    struct Case {
        std::optional<QString> id;
        bool fetches;
    };
    // A new card has no id to fetch, id 9 matches the record loaded below, and 12 differs from it,
    // so the last row alone fetches.
    const Case cases[] = {{std::nullopt, false}, {QStringLiteral("9"), false}, {QStringLiteral("12"), true}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.id.value_or(QStringLiteral("new")).toStdString());
        auto* c = engine("shop");
        // Set before open(), so the page builds the laundry body from the start.
        c->coreBusiness.set(QStringLiteral("Laundry"));
        if (t.id) {
            c->isEditMode.set(true);
            JobCardRecord card;
            card.id = 9;
            c->jobListDetail().set({card});
            c->selectedJobsheetId().set(QStringLiteral("9"));
        }
        int fetches = 0;
        open(c, {.jobSheetId = t.id, .onFetchJobSheetDetail = [&](QString) {
                     ++fetches;
                     return fetched();
                 }});
        ASSERT_NE(page->laundryForm(), nullptr);
        EXPECT_EQ(fetches, t.fetches ? 1 : 0);
        if (t.fetches)
            EXPECT_TRUE(c->draftBaselineHash.has_value());
        // The page's callback refers to this round's counter, so the window goes before the
        // counter does.
        host.reset();
        settle();
    }
}

TEST_F(FramesTest, ThePhotosSurviveABodyChangeAndGoWithThePage)
{
    auto* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("Repair"));
    open(c);
    ASSERT_NE(form(), nullptr);
    // The guarded pointer turns null when the section is destroyed, so its lifetime can be asked
    // about without touching freed memory.
    const QPointer<GenericBusinessImageSection> section = form()->imageSection();
    ASSERT_FALSE(section.isNull());

    c->coreBusiness.set(QStringLiteral("Laundry"));
    settle();
    ASSERT_NE(page->laundryForm(), nullptr);
    // Deferred deletes are run by hand, so a section merely scheduled for deletion would already
    // be gone at the next check.
    feature_test::flushDeletes();
    ASSERT_FALSE(section.isNull()) << "kept while the body has no images";

    c->coreBusiness.set(QStringLiteral("Repair"));
    settle();
    feature_test::flushDeletes();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->imageSection(), section.data()) << "the same photos come back";
    // Being the same object is not enough: it must also sit inside the newly built form again.
    EXPECT_TRUE(form()->isAncestorOf(section));

    // The page is closed while the laundry body shows, so the section cannot simply go down as a
    // child of the generic form; the page has to see to it.
    c->coreBusiness.set(QStringLiteral("Laundry"));
    settle();
    host.reset();
    feature_test::flushDeletes();
    EXPECT_TRUE(section.isNull()) << "gone with the page";
}

TEST_F(FramesTest, FullAccountListsAreNotAskedForEmptyOnesAreAskedOnce)
{
    auto* c = engine("garage");
    // Both lists are filled before opening, which is when the page decides whether to ask.
    c->customerController->cashAccounts.set({customer(1)});
    c->customerController->bankAccounts.set({customer(2)});
    open(c);
    EXPECT_EQ(sent("customer_list"), 0u);
    host.reset();
    settle();

    auto* other = engine("garage");
    other->customerController->cashAccounts.set({});
    open(other);
    // The first page sent nothing, so this single request belongs to the second one.
    ASSERT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list")["type"], "cash_bank");
}

} // namespace
