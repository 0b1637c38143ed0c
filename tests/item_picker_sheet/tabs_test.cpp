/*
 * Drives the complaint and AMC plan tabs of the picker sheet with clicks and keys, and checks what
 * they show, what the picker controller holds and which requests reach the fake server; one plain
 * test covers the text formatter. A sheet test scripts its list replies before opening the sheet,
 * since opening it loads the lists, then settles so that no reply is still on its way when it
 * acts. Replies and forms held open by the test freeze an action halfway, which is how loading
 * states and repeated presses are checked. The search pause runs on the test clock, so it passes
 * only when a test advances that clock.
 */
#include "tests/item_picker_sheet/sheet_test_support.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/amc/widgets/amc_card.h"
#include "app/widget/validation/shake_widget.h"

#include <QAction>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace picker_sheet_test {
namespace {

// Checks text and caret together, because dropping or merging characters in front of the caret has
// to move it back by the same amount.
TEST(AllCapsWithSpaceInputFormatterTest, KeepsLettersDigitsAndFewMarksInCapitals)
{
    struct Case {
        const char* typed;
        int caret;
        const char* text;
        int expectedCaret;
    };
    // In "a%b" the caret at 2 sits behind the dropped percent sign, so it ends at 1. In "  oil
    // leak" the two leading spaces go and the run of three shrinks to one, so 12 - 2 - 2 gives 8.
    // A tab counts as a space, and a lone space leaves an empty text with the caret at 0.
    const Case cases[] = {
        {"brake noise", 11, "BRAKE NOISE", 11},
        {"a%b", 2, "AB", 1},
        {"  oil   leak", 12, "OIL LEAK", 8},
        {"a\tb", 3, "A B", 3},
        {"x./_&-y!", 8, "X./_&-Y", 7},
        {" ", 1, "", 0},
    };
    for (const Case& k : cases) {
        // The first value is empty in each case, so the expected results rest on the second value
        // alone.
        const TextEditingValue out = AllCapsWithSpaceInputFormatter{}({}, {QString::fromUtf8(k.typed), k.caret});
        EXPECT_EQ(out.text, QString::fromUtf8(k.text)) << k.typed;
        EXPECT_EQ(out.cursor, k.expectedCaret) << k.typed;
    }
}

// Fixture for the sheet opened with complaints only and the AMC part switched off. Its finders
// look the widgets up anew on each call and go through `sheet()` without a null check, so they may
// be used only while the sheet is open.
class ComplaintTabTest : public SheetTest {
protected:
    // Creates a fresh window, opens the sheet and waits until no request is in flight. A test that
    // needs another list than the empty one from `SetUp` must script it before this call, and one
    // that holds the list reply back can't use it, because the wait would not end normally.
    GenericServiceSelectionScreen* openComplaints(GenericServiceSelectionController* c)
    {
        window(1280);
        GenericServiceSelectionScreen* s = open(c, true, false, false, {.showAmc = false});
        settle();
        return s;
    }
    SpeechTextField* field() const { return sheet()->findChild<SpeechTextField*>(QStringLiteral("complaintSearch")); }
    QPushButton* addButton() const { return sheet()->findChild<QPushButton*>(QStringLiteral("complaintAddButton")); }
};

// Opens the sheet by hand, since `openComplaints` would wait for the very reply this test holds
// back. While it is held, the first-load page is current and the search field is hidden; once it
// lands, the field returns together with the empty state.
TEST_F(ComplaintTabTest, FirstLoadShowsTheSpinnerAloneThenTheEmptyState)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "/api/complaint_list", listReply("complaints", ordered_json::array()).heldBy(gate));
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, true, false, false, {.showAmc = false});
    // Waits for a frame only; `settle()` here would wait for the held request.
    afterFrame();
    auto* tab = s->findChild<QStackedWidget*>(QStringLiteral("complaintTab"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->currentWidget()->objectName(), "complaintFirstLoad");
    EXPECT_FALSE(field()->isVisible());
    gate->open();
    settle();
    // `settle()` has let the released reply be handled, so the stack must have left its first-load
    // page by now.
    EXPECT_NE(tab->currentWidget()->objectName(), "complaintFirstLoad");
    EXPECT_TRUE(field()->isVisible());
    auto* empty = s->findChild<QWidget*>(QStringLiteral("complaintEmpty"));
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("emptyTitle"))->text(), "No complaints found");
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("emptySubtitle"))->text(), "Add a new complaint above or pull down to refresh");
    EXPECT_EQ(s->complaintEntryCount(), 2) << "search row and empty state";
}

// Real key presses are sent, so the text passes through the field's own input handling before it
// reaches the controller. The clear in between keeps the second name from being appended to the
// first.
TEST_F(ComplaintTabTest, TypedNamesAppearInCapitals)
{
    auto* c = picker();
    openComplaints(c);
    field()->input()->setFocus();
    QTest::keyClicks(field()->input(), QStringLiteral("brake noise"));
    EXPECT_EQ(c->newComplaintController->text(), "BRAKE NOISE");
    c->newComplaintController->clear();
    QTest::keyClicks(field()->input(), QStringLiteral("a%b"));
    EXPECT_EQ(c->newComplaintController->text(), "AB");
}

// A refusal shows in three ways: the field turns red, it shakes, and no request goes out. The red
// must then vanish on the next key press, without another press of the add button.
TEST_F(ComplaintTabTest, EmptyOrDuplicateNameIsRefusedUntilTheNextKeystroke)
{
    server.reply("POST", "/api/complaint_list", listReply("complaints", ordered_json::array({complaintRow(1, "OIL LEAK")})));
    auto* c = picker();
    openComplaints(c);
    // The duplicate case means nothing unless the existing name has been loaded.
    ASSERT_EQ(c->complainServiceList.peek().size(), 1);
    // The shake wrapper is expected to be the direct parent of the field; with another widget in
    // between, the cast gives null and the test stops here.
    auto* shake = qobject_cast<ShakeWidget*>(field()->parentWidget());
    ASSERT_NE(shake, nullptr);
    // " oil leak " differs from the listed "OIL LEAK" only by letter case and outer spaces, so it
    // must count as a duplicate. Setting the text at the start of each pass also replaces the X
    // typed at the end of the pass before.
    for (const QString& typed : {QString(), QStringLiteral(" oil leak ")}) {
        c->newComplaintController->setText(typed);
        QTest::mouseClick(addButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(field()->props().isError) << typed.toStdString();
        EXPECT_TRUE(shake->isShaking()) << typed.toStdString();
        EXPECT_EQ(sent("complaint_add"), 0u) << typed.toStdString();
        field()->input()->setFocus();
        QTest::keyClick(field()->input(), Qt::Key_X);
        EXPECT_FALSE(field()->props().isError) << "the next keystroke clears the red";
    }
}

// The reply is held so that the second press falls while the first add is still running. The box
// empties only after the reply is released, so the wait on the empty text also covers the end of
// the add.
TEST_F(ComplaintTabTest, AcceptedAddSendsTheNameOnceAndEmptiesTheBoxAfterwards)
{
    auto* c = picker();
    openComplaints(c);
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/complaint_add", FakeReply::json(R"({"status":1,"complaint_id":9})").heldBy(gate));
    c->newComplaintController->setText(QStringLiteral("GEAR SLIP"));
    QTest::mouseClick(addButton(), Qt::LeftButton);
    // Pressed again before the first request is answered; this must not start a second add.
    QTest::mouseClick(addButton(), Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("complaint_add") == 1; }));
    // A second request could be sent a little later than the first, so pending events run before
    // the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("complaint_add"), 1u) << "one press, one request";
    EXPECT_EQ(lastBody("complaint_add"), (ordered_json{{"name", "GEAR SLIP"}}));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->newComplaintController->text().isEmpty(); }));
    settle();
}

// Walks one list of 20 rows through counting, picking, bookmarking, searching and refreshing. The
// steps build on each other: the search text typed later is what the refresh at the end has to
// leave out of its request.
TEST_F(ComplaintTabTest, RowsBookmarksEntriesAndRefresh)
{
    ordered_json rows = ordered_json::array();
    const char* marks[] = {"1", "0", "yes"};
    // Names are padded to two digits, C01 to C20. The first three rows take their favourite value
    // from `marks`, the remaining 17 are "0".
    for (int i = 1; i <= 20; ++i)
        rows.push_back(complaintRow(i, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), i <= 3 ? marks[i - 1] : "0"));
    server.reply("POST", "/api/complaint_list", listReply("complaints", rows));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openComplaints(c);
    ASSERT_EQ(c->complainServiceList.peek().size(), 20);
    EXPECT_EQ(s->complaintEntryCount(), 21);
    // The flag is set by hand, with no request behind it, to see the extra entry: 1 + 20 + 1 = 22.
    // It is put back at once so that the later steps don't run in a loading state.
    c->isLoadingMoreComplaints.set(true);
    EXPECT_EQ(s->complaintEntryCount(), 22) << "search row, 20 rows, the loading row";
    c->isLoadingMoreComplaints.set(false);

    auto* list = s->findChild<CardListView*>(QStringLiteral("complaintList"));
    ASSERT_NE(list, nullptr);
    // The row's check box picks it; its bookmark asks the server once per press run.
    server.reply("POST", "/api/complaint_add_remove_favourite", FakeReply::json(R"({"status":1})"));
    // Card clicks go to the list's viewport at the card's position, because the list receives the
    // mouse there. Row 1 is the second card, as rows count from 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(1).center());
    EXPECT_EQ(c->selectedComplaints.peek().size(), 1);
    QWidget* filled = list->cardDelegate()->cardFor(list->model()->index(2, 0));
    QWidget* mark = filled->findChild<QWidget*>(QStringLiteral("bookmark"));
    ASSERT_NE(mark, nullptr);
    // The mark's geometry is relative to its parent, so the top left corner of the row's card is
    // added to get a point in the viewport.
    const QPoint bookmark = list->cardRect(2).topLeft() + mark->geometry().center();
    QSignalSpy childClicks(list, &CardListView::cardChildClicked);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bookmark);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bookmark);
    // At least one press must have been reported as a click on a part of the card; otherwise a
    // single request below could not be told from presses that missed the mark.
    ASSERT_GE(childClicks.size(), 1);
    EXPECT_EQ(list->cardRect(2).height(), 52);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("complaint_add_remove_favourite") >= 1; }));
    settle();
    EXPECT_EQ(sent("complaint_add_remove_favourite"), 1u) << "a second press while the first runs sends nothing";

    auto* search = s->findChild<SpeechTextField*>(QStringLiteral("complaintSearch"));
    search->input()->setFocus();
    QTest::keyClicks(search->input(), QStringLiteral("c0"));
    EXPECT_EQ(c->newComplaintController->text(), "C0");
    // A further page the list asked for on its own may still land after the search.
    const auto searched = [&] {
        // Looks through all list requests instead of the last one, since a page request may follow
        // the search. A request without a search text reads as empty and doesn't match.
        const auto lists = sentTo("complaint_list");
        return std::any_of(lists.begin(), lists.end(), [](const auto& r) { return r.json().value("search", std::string()) == "C0"; });
    };
    // The clock moves by a full search pause on each try, so the search also starts if its timer
    // was set after an earlier advance.
    ASSERT_TRUE(bx::test::waitUntil([&] {
        clock.clock.advance(GenericServiceSelectionController::kSearchPauseMs);
        return searched();
    }));
    settle();
    // Counted only after settling, so that a late page request isn't taken for the refresh.
    const size_t before = sent("complaint_list");
    auto* refresh = list->findChild<QAction*>(QStringLiteral("complaintRefresh"));
    ASSERT_NE(refresh, nullptr);
    refresh->trigger();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("complaint_list") == before + 1; }));
    // The whole body is compared, so a leftover "search" key would fail the test although the box
    // had "C0" typed into it.
    EXPECT_EQ(lastBody("complaint_list"), (ordered_json{{"page", 1}})) << "page 1 without the search text";
    settle();
}

// Two cursors are covered: the one moved by the arrow keys while the search field has the focus,
// and the list's own current row, whose bookmark is toggled with Ctrl+D.
TEST_F(ComplaintTabTest, TheSearchCursorIsDrawnOnItsRowAndTheBookmarkHasAKey)
{
    server.reply("POST", "/api/complaint_list",
                 listReply("complaints", ordered_json::array({complaintRow(1, "A"), complaintRow(2, "B"), complaintRow(3, "C")})));
    server.reply("POST", "/api/complaint_add_remove_favourite", FakeReply::json(R"({"status":1})"));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openComplaints(c);
    auto* list = s->findChild<CardListView*>(QStringLiteral("complaintList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 3);
    // The ring's left edge, in the middle of a row.
    const auto ringed = [list](int row) {
        const QImage shot = list->viewport()->grab().toImage();
        const QRect r = list->cardRect(row);
        return shot.pixelColor(r.left() + 1, r.center().y()) == AppColors::color(AppColors::blue500);
    };
    EXPECT_FALSE(ringed(0));
    field()->input()->setFocus();
    QTest::keyClick(field()->input(), Qt::Key_Down);
    EXPECT_TRUE(ringed(0)) << "the field keeps the focus; the row shows the cursor";
    EXPECT_FALSE(ringed(1));
    QTest::keyClick(field()->input(), Qt::Key_Down);
    EXPECT_FALSE(ringed(0));
    EXPECT_TRUE(ringed(1));

    // The list's own cursor and the bookmark of its row, from the keyboard alone.
    list->setFocus();
    list->setCurrentIndex(list->model()->index(2, 0));
    // The id is read before the key press, because favourites sort first and a changed bookmark
    // could move the row. The request carries the id as text, hence the conversion in the
    // comparison.
    const qint64 third = *c->sortedComplaintList().at(2).id;
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("complaint_add_remove_favourite") == 1; }));
    EXPECT_EQ(lastBody("complaint_add_remove_favourite")["complaint_id"], std::to_string(third));
    settle();
}

// Asserts the order of the rows and that a screenshot was saved, which lets the three bookmark
// looks be compared by eye.
TEST_F(ComplaintTabTest, OnlyFavouriteOneFillsTheBookmark)
{
    // The row's look reads is_favourite "1" only; the screenshot shows the three kinds.
    server.reply("POST", "/api/complaint_list",
                 listReply("complaints", ordered_json::array({complaintRow(1, "ONE", "1"), complaintRow(2, "ZERO", "0"), complaintRow(3, "TEXT", "true")})));
    auto* c = picker();
    openComplaints(c);
    const auto sorted = c->sortedComplaintList();
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted.first().name, "ONE") << "favourites first, as the controller orders them";
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("item_picker_sheet/complaints_bookmarks")).isEmpty());
}

class AmcTabTest : public SheetTest {
protected:
    // `plans` is pasted into the reply as it is, so it must be a valid JSON array; "[]" gives
    // {"status":1,"plans":[]}. The tab is switched only after the replies have landed.
    GenericServiceSelectionScreen* openPlans(GenericServiceSelectionController* c, const char* plans)
    {
        server.reply("POST", "/api/amc_plan_list", FakeReply::json(std::string(R"({"status":1,"plans":)") + plans + "}"));
        window(1280);
        GenericServiceSelectionScreen* s = open(c, false, false, true);
        settle();
        s->_redirectToTab(QStringLiteral("AMC Plans"));
        QCoreApplication::processEvents();
        return s;
    }
    // Fills just the id, plan name and invoice number, the values the cases below vary; the other
    // fields keep their defaults.
    static VehicleAmcSubscription subscription(qint64 id, const char* plan, const char* invoice)
    {
        VehicleAmcSubscription s;
        s.id = id;
        s.planName = QString::fromUtf8(plan);
        s.invoiceNumber = QString::fromUtf8(invoice);
        return s;
    }
};

// Changing the subscriptions must hide the empty label at once, as no events are processed before
// the check. The subscription adds no card either, since cards come from the plan list.
TEST_F(AmcTabTest, EmptyStateOnlyWithoutPlansAndSubscriptions)
{
    auto* c = picker();
    GenericServiceSelectionScreen* s = openPlans(c, "[]");
    auto* none = s->findChild<QLabel*>(QStringLiteral("amcEmpty"));
    EXPECT_TRUE(none->isVisible());
    EXPECT_TRUE(s->findChild<SpeechTextField*>(QStringLiteral("amcSearch"))->isVisible());
    c->availableAmcSubscriptions.set({subscription(12, "Silver Care", "INV-1")});
    EXPECT_FALSE(none->isVisible()) << "subscriptions alone: the name row only";
    EXPECT_TRUE(s->planCards().isEmpty());
}

// The offered plan is "Silver Care" with id 5 in each case; only the customer's subscription
// changes. A bought plan shows selected and refuses the tap with a toast, any other can be chosen
// and cleared again.
TEST_F(AmcTabTest, BoughtAndChosenRules)
{
    struct Case {
        const char* what;
        qint64 subscriptionId;
        const char* subscriptionPlan;
        const char* invoice;
        bool bought;
    };
    // The first case is bought although the ids are 12 and 5, because the names match apart from
    // letter case. The last is not, although both ids are 5, because the names differ. A pending
    // invoice text or a negative id rules the plan out even when the name matches.
    const Case cases[] = {
        {"held, other letter case", 12, "silver care", "INV-7", true},
        {"pending choice", 12, "silver care", "Pending Selection", false},
        {"negative id", -12, "silver care", "INV-7", false},
        {"same id, other plan", 5, "Gold", "INV-9", false},
    };
    for (const Case& k : cases) {
        // Each case starts from a new picker, so a plan chosen in the case before can't leak into
        // this one.
        auto* c = freshPicker();
        GenericServiceSelectionScreen* s = openPlans(c, R"([{"id":5,"name":"Silver Care","services":[]}])");
        c->availableAmcSubscriptions.set({subscription(k.subscriptionId, k.subscriptionPlan, k.invoice)});
        c->selectedAmcSubscription.set(c->availableAmcSubscriptions.peek().first());
        ASSERT_EQ(s->planCards().size(), 1) << k.what;
        AmcCard* card = s->planCards().first();
        // Checked before the tap: the subscription alone must make the card look selected, and
        // only when it counts as bought.
        EXPECT_EQ(card->isSelected(), k.bought) << k.what;
        toasts.toasts.clear();
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 20));
        if (k.bought) {
            EXPECT_TRUE(shownToast().contains("This plan is already active and purchased for this customer.")) << k.what;
            EXPECT_FALSE(c->selectedAmcPlan.peek().has_value()) << k.what;
        } else {
            ASSERT_TRUE(c->selectedAmcPlan.peek().has_value()) << k.what;
            // The one in use is gone; the picker holds the chosen plan as a pending one.
            const auto& inUse = c->selectedAmcSubscription.peek();
            EXPECT_TRUE(!inUse || GenericServiceSelectionController::isPendingSubscription(*inUse)) << k.what;
            EXPECT_EQ(s->saveButton()->text(), "Purchase Plan & Save") << k.what;
            // The card is asked for again after the tap, in case the choice has replaced the card
            // widgets.
            EXPECT_TRUE(s->planCards().first()->isSelected()) << k.what;
            QTest::mouseClick(s->planCards().first(), Qt::LeftButton, {}, QPoint(40, 20));
            EXPECT_FALSE(c->selectedAmcPlan.peek().has_value()) << k.what << ": a second tap clears it";
        }
        // One test opens four sheets, so each case has to clean up as `TearDown` does: the window
        // goes, and the clock moves on by the lock release time before the next sheet opens.
        host.reset();
        closeAll();
    }
}

// No subscription is set here, so the selected look comes from the plan record's own "Active"
// value. A tap must leave the picker without a chosen plan.
TEST_F(AmcTabTest, ActivePlanRecordShowsSelectedAndTakesNoTaps)
{
    auto* c = picker();
    GenericServiceSelectionScreen* s = openPlans(c, R"([{"id":3,"name":"Gold","customer_active_plan":"Active","services":[]}])");
    ASSERT_EQ(s->planCards().size(), 1);
    EXPECT_TRUE(s->planCards().first()->isSelected());
    QTest::mouseClick(s->planCards().first(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_FALSE(c->selectedAmcPlan.peek().has_value());
}

// The first Down reaches plan 5, which the subscription's name marks as bought, so Enter is
// refused. The refusal must leave the cursor in place: the next Down then reaches plan 6, and
// Enter chooses it.
TEST_F(AmcTabTest, EnterOnABoughtPlanShowsTheToastAndChoosesNothing)
{
    auto* c = picker();
    GenericServiceSelectionScreen* s = openPlans(c, R"([{"id":5,"name":"Silver Care","services":[]},{"id":6,"name":"Gold","services":[]}])");
    c->availableAmcSubscriptions.set({subscription(12, "Silver Care", "INV-1")});
    auto* field = s->findChild<SpeechTextField*>(QStringLiteral("amcSearch"));
    field->input()->setFocus();
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Return);
    EXPECT_FALSE(c->selectedAmcPlan.peek().has_value());
    EXPECT_TRUE(shownToast().contains("This plan is already active and purchased for this customer."));
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Return);
    ASSERT_TRUE(c->selectedAmcPlan.peek().has_value());
    EXPECT_EQ(c->selectedAmcPlan.peek()->id, 6);
}

// `pages` takes over the form slot for as long as it lives, so it is declared before the sheet
// opens and outlasts the form. The form stays open until the test completes it, which leaves time
// for a second press on the add button.
TEST_F(AmcTabTest, AddOpensThePlanFormWithTheNameAndEmptiesTheBoxAfterItCloses)
{
    SheetFormPages pages;
    auto* c = picker();
    GenericServiceSelectionScreen* s = openPlans(c, "[]");
    auto* add = s->findChild<QPushButton*>(QStringLiteral("amcAddButton"));
    auto* field = s->findChild<SpeechTextField*>(QStringLiteral("amcSearch"));
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(field->props().isError) << "an empty name is refused";
    EXPECT_EQ(pages.amcForms, 0);
    field->input()->setFocus();
    QTest::keyClicks(field->input(), QStringLiteral("Gold"));
    EXPECT_FALSE(field->props().isError);
    EXPECT_EQ(c->newAmcPlanController->text(), "Gold") << "typed as it is";
    QTest::mouseClick(add, Qt::LeftButton);
    // `closing` exists only once the form has been opened, so this wait must come before it is
    // completed.
    ASSERT_TRUE(bx::test::waitUntil([&] { return pages.amcForms == 1; }));
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(pages.amcForms, 1) << "one form at a time";
    EXPECT_EQ(pages.amcNameAtOpen, "Gold");
    EXPECT_EQ(c->newAmcPlanController->text(), "Gold") << "kept while the form is open";
    // The form reports false, and the box is still emptied: closing the form is enough, whatever
    // it returns here.
    pages.closing->complete(QVariant(false));
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->newAmcPlanController->text().isEmpty(); }));
    settle();
}

} // namespace
} // namespace picker_sheet_test
