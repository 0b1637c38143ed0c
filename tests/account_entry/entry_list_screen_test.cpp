// The entry list: its routes, its narrow and desktop layouts, paging, the keyboard, delete,
// the employee rights and the return flow.

#include "tests/account_entry/entry_list_test_support.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace entry_list_test;

namespace {

// Gives an empty string both when there is no message and when the empty state is hidden, so one
// comparison checks the text and that it is shown. isVisibleTo asks about the state within the
// screen, whether or not the window itself is visible.
QString shownEmptyText(GenericEntryListScreen* s)
{
    auto* label = s->emptyState() ? s->emptyState()->findChild<QLabel*>(QStringLiteral("emptyStateMessage")) : nullptr;
    return label && s->emptyState()->isVisibleTo(s) ? label->text() : QString();
}

// Some buttons carry their caption in a child label and others in their own text, so the first
// label with text wins and the button's own text is the fallback. A null button gives an empty
// string.
QString buttonText(QWidget* button)
{
    if (!button)
        return {};
    for (auto* label : button->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            return label->text();
    if (auto* b = qobject_cast<QAbstractButton*>(button))
        return b->text();
    return {};
}

} // namespace

// ---- routes ----

TEST_F(EntryListTest, EachVoucherRouteBuildsItsControllerAndOpensItsListOnPageOne)
{
    // The replies are set before a route is opened, because opening it already loads the list.
    server.reply("POST", "gst_expense_list", FakeReply::json(page(0)));
    server.reply("POST", "credit_note_list", FakeReply::json(page(0)));
    server.reply("POST", "bank_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));
    // A controller left on page 3 by an earlier visit.
    SalesEntryController* held = sales();
    // Page 3 makes the reset visible: the route has to ask for page 1 although it reuses this
    // controller. The pointer is kept to show later that it was not replaced.
    held->entries.page.set(3);
    struct Case {
        const char* route;
        const char* title;
        const char* typeLabel;
        const char* addText;
        // A function and not a pointer, because most of these controllers do not exist until their
        // route has been opened.
        std::function<GenericEntryController*()> registered;
        const char* endpoint;
    };
    const Case cases[] = {
        {"/salesEntry", "Sales Invoices", "Sale", "Add Sale Entry", [] { return bx::findOrNull<SalesEntryController>(); }, "sale_list"},
        {"/gstExpenseEntry", "GST Expenses", "GstExpense", "Add GstExpense Entry", [] { return bx::findOrNull<GstExpenseController>(); }, "gst_expense_list"},
        {"/creditNoteWithoutStock", "Credit Note Without Stock", "Credit Note", "Add Credit Note Entry",
         [] { return bx::findOrNull<CreditNoteController>(QStringLiteral("credit_without_stock")); }, "credit_note_list"},
        {"/bankEntry", "Bank Entry", "Bank", "Add Bank Entry", [] { return bx::findOrNull<CashBankController>(QStringLiteral("bank")); }, "bank_list"},
    };
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    rightsReady();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.route);
        // Drops the requests of the route before, so the first body read below belongs to this
        // route's own first load.
        server.clearRequests();
        auto* screen = qobject_cast<GenericEntryListScreen*>(host->open(QString::fromLatin1(k.route)));
        ASSERT_NE(screen, nullptr);
        settle();
        EXPECT_EQ(screen->props().title, QString::fromLatin1(k.title));
        EXPECT_EQ(screen->props().typeLabel, QString::fromLatin1(k.typeLabel));
        EXPECT_FALSE(screen->props().isEmbedded);
        EXPECT_EQ(buttonText(screen->addButton()), QString::fromLatin1(k.addText));
        ASSERT_NE(k.registered(), nullptr) << "the route registers its controller under its tag";
        EXPECT_EQ(screen->controller(), k.registered());
        const auto bodies = bodiesTo(k.endpoint);
        ASSERT_FALSE(bodies.empty());
        // The page travels as a JSON string, so its dump includes the quotes. A body without a
        // page would dump as null and fail here.
        EXPECT_EQ(bodies.front().value("page", ordered_json()).dump(), "\"1\"");
    }
    EXPECT_EQ(bx::findOrNull<SalesEntryController>(), held) << "the live controller stays the route's";
    EXPECT_EQ(bx::findOrNull<GstExpenseController>()->selectedPaymentType.peek(), std::optional<QString>(QStringLiteral("Debit")));
    // The type stays the plain "Credit Note" for this route, and the stock choice lives in
    // isWithStock. The form can therefore not get its full title from the type alone.
    CreditNoteController* withoutStock = bx::findOrNull<CreditNoteController>(QStringLiteral("credit_without_stock"));
    EXPECT_FALSE(withoutStock->isWithStock.peek());
    EXPECT_EQ(withoutStock->type, QStringLiteral("Credit Note"));

    // The note routes hand their title to the form.
    bx::startDetached(host->navigator->toNamed(QStringLiteral("/creditNoteWithoutStock"), QVariant(), false), QStringLiteral("again"));
    auto* notes = qobject_cast<GenericEntryListScreen*>(host->navigator->currentPage());
    ASSERT_NE(notes, nullptr);
    settle();
    notes->add();
    settle();
    // In a narrow window add() pushes the form as a page of its own, so it is now the navigator's
    // current page.
    auto* form = qobject_cast<GenericEntryFormScreen*>(host->navigator->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->_screenTitle(), QStringLiteral("Credit Note Without Stock"));
}

// ---- the narrow list ----

TEST_F(EntryListTest, TheEmptyListNamesItsTypeAndAFilterThatFindsNothingSaysNoData)
{
    // The same empty reply serves the first load and the search. The two messages can then differ
    // only because a filter is active.
    server.reply("POST", "sale_list", FakeReply::json(page(0)));
    GenericEntryListScreen* s = showSales(390);
    EXPECT_EQ(shownEmptyText(s), QStringLiteral("No Sale entries found"));
    auto* field = s->filterRow()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("zz"));
    // Typing does not ask at once. Moving the test clock past the search delay sends one request
    // with the finished text.
    clock.clock.advance(500);
    settle();
    // Compared in lower case, so the check holds whether or not the field changes the case of what
    // is typed.
    EXPECT_EQ(QString::fromStdString(bodiesTo("sale_list").back().value("search", "")).toLower(), QStringLiteral("zz"));
    EXPECT_EQ(shownEmptyText(s), QStringLiteral("No Data found"));
    EXPECT_TRUE(saveScreenshot(host.get(), "account_entry/entry_list_empty_390").size() > 0);
}

TEST_F(EntryListTest, TheNarrowHeadHoldsTheSearchAndTheTotalsAboveTheCards)
{
    GenericEntryListScreen* s = showSales(390);
    // The search row and the totals live in the card list's head, so they are measured there and
    // not as siblings of the list.
    QWidget* head = s->cardList()->headWidget();
    ASSERT_NE(head, nullptr);
    auto* stats = head->findChild<AccountingStatCards*>();
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(stats->shownCards().size(), 3);
    EXPECT_GT(stats->height(), 60) << "the totals take their room";
    EXPECT_GE(head->height(), s->filterRow()->height() + stats->height());
    // QRect::bottom() is top + height - 1: a head 200 high at y 0 ends at 199, and a card that
    // starts at 200 passes.
    EXPECT_GE(s->cardList()->cardRect(0).top(), head->geometry().bottom()) << "the first card starts under the totals";
    EXPECT_TRUE(saveScreenshot(host.get(), "account_entry/entry_list_cards_390").size() > 0);
}

TEST_F(EntryListTest, NearTheEndOneNextPageIsAskedWhileTheLoadingRowShows)
{
    // A first page that fills the window several times over: nothing asks for more until the
    // list is scrolled.
    server.reply("POST", "sale_list", FakeReply::json(page(30)));
    // Holding the reply to page 2 keeps the loading state open long enough to look at the row and
    // to scroll again.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    GenericEntryListScreen* s = showSales(390, 480);
    ASSERT_EQ(s->model()->rowCount(), 30);
    // Set only after page 1 has arrived, so the held reply goes to page 2. It brings two entries
    // from id 31 on, which makes 30 + 2 = 32 rows.
    server.reply("POST", "sale_list", FakeReply::json(page(2, 31)).heldBy(gate));
    const size_t before = bodiesTo("sale_list").size();
    ASSERT_EQ(before, 1u) << "page 1 alone while the list is at its top";
    QScrollBar* bar = s->cardList()->verticalScrollBar();
    // Half way is far enough from the end that scrolling alone must not trigger a load.
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(bodiesTo("sale_list").size(), before) << "half way down asks nothing";
    // The bar's maximum can still move while cards are being measured, so the jump to the end is
    // repeated until a request goes out. The limit of 20 steps keeps a failure from looping
    // forever.
    for (int step = 0; step < 20 && bodiesTo("sale_list").size() == before; ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return bodiesTo("sale_list").size() == before + 1; }));
    EXPECT_EQ(bodiesTo("sale_list").back().value("page", ""), "2");
    EXPECT_TRUE(s->loadingMoreRow()->isVisibleTo(s)) << "the loading row shows while the page loads";
    // Setting a scroll bar to the value it already has signals nothing. Going back 10 and down
    // again makes real scroll changes near the end while page 2 is still loading.
    bar->setValue(bar->maximum() - 10);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    gate->open();
    settle();
    // Counted after the reply is in, so this covers both the second scroll during the load and any
    // ask that might follow the short page.
    EXPECT_EQ(bodiesTo("sale_list").size(), before + 1) << "one ask for the page";
    EXPECT_EQ(s->model()->rowCount(), 32);
    EXPECT_FALSE(s->loadingMoreRow()->isVisibleTo(s));
}

TEST_F(EntryListTest, AListThatDoesNotFillTheWindowAsksTheNextPage)
{
    // The two single replies serve pages 1 and 2. The standing reply is left for a third ask,
    // which would then show up as a third body and as extra rows.
    server.reply("POST", "sale_list", FakeReply::json(page(10)));
    server.replyOnce("POST", "sale_list", FakeReply::json(page(10)));
    server.replyOnce("POST", "sale_list", FakeReply::json(page(3, 11)));
    // Ten cards leave a window 3000 high partly empty. No scrolling is possible there, so the list
    // has to ask for page 2 by itself.
    GenericEntryListScreen* s = showSales(390, 3000);
    ASSERT_TRUE(waitUntil([&] { return s->model()->rowCount() == 13; }));
    // Waiting for 13 rows (10 + 3) only shows that page 2 came. Settling gives an unwanted third
    // request time to appear before the count.
    settle();
    const auto bodies = bodiesTo("sale_list");
    ASSERT_EQ(bodies.size(), 2u) << "a short last page ends the paging";
    EXPECT_EQ(bodies[1].value("page", ""), "2");
}

TEST_F(EntryListTest, TenThousandEntriesBuildNoCardPerRowAndAChangedRowRepaintsAlone)
{
    // The server gives nothing, because the ten thousand rows are put straight into the controller
    // below.
    server.reply("POST", "sale_list", FakeReply::json(page(0)));
    GenericEntryListScreen* s = showSales(390, 800);
    QList<AccountingEntryData> rows;
    rows.reserve(10000);
    for (qint64 i = 1; i <= 10000; ++i)
        rows.append(AccountingEntryData{.id = i, .partyName = QStringLiteral("Party %1").arg(i), .totalAmount = QStringLiteral("1500.00")});
    // Work, not wall-clock time, is what a loaded machine cannot skew: the first frame builds no
    // card per row and measures and paints only the rows in sight.
    const int widgetsBefore = host->findChildren<QWidget*>().size();
    QElapsedTimer timer;
    timer.start();
    sales()->entries.rows.set(rows);
    // repaint() paints at once and does not wait for the event loop, so the counts below describe
    // the first frame.
    s->cardList()->viewport()->repaint();
    // The time is only recorded with the test result, and no check depends on it.
    RecordProperty("first_frame_ms", int(timer.elapsed()));
    CardDelegate* cards = s->cardList()->cardDelegate();
    EXPECT_EQ(host->findChildren<QWidget*>().size(), widgetsBefore) << "no card is made per row";
    // Guards the upper limits below: with no painting at all they would pass without showing
    // anything.
    EXPECT_GT(cards->paintCount(), 0);
    EXPECT_LT(cards->paintCount(), 20) << "only the rows in sight are painted";
    EXPECT_LT(cards->measureCount(), 200) << "the first frame does not measure every row";
    // The batched measuring ends, then one row changes.
    int quiet = 0;
    // Five turns in a row without a new measurement count as the end, and any new one sets `quiet`
    // back to 0. Leftover measuring could otherwise repaint rows and spoil the count of one. At
    // most 500 turns are tried.
    for (int turn = 0; turn < 500 && quiet < 5; ++turn) {
        const int before = cards->measureCount();
        QCoreApplication::processEvents();
        quiet = cards->measureCount() == before ? quiet + 1 : 0;
    }
    const int widgets = host->findChildren<QWidget*>().size();
    // Starts the count again, so the first frame's paints are not added to those of the change.
    cards->resetPaintCount();
    // The second row is in sight, so its change must lead to a paint. A row further down would
    // leave the count at 0.
    rows[1].totalAmount = QStringLiteral("2500.00");
    sales()->entries.rows.set(rows);
    // Two turns, so that a repaint scheduled during the first can run in the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->findChildren<QWidget*>().size(), widgets) << "no card was made for the change";
    EXPECT_EQ(cards->paintCount(), 1) << "the changed row alone";
}

// ---- the desktop list ----

TEST_F(EntryListTest, OnTheDesktopF5ReloadsCtrlInsertAddsAndArrowsWithEnterOpenARow)
{
    // Rights are loaded first, because adding and opening are refused while they are still on
    // their way.
    rightsReady();
    GenericEntryListScreen* s = showSales(1280);
    ASSERT_TRUE(s->isDesktopLayout());
    ASSERT_NE(s->table(), nullptr);
    EXPECT_EQ(s->webFrame()->cardTitle(), QStringLiteral("Sales Invoices"));
    const size_t before = bodiesTo("sale_list").size();
    // The keys go to the host window and not to the table, as they would when no field has the
    // focus.
    QWidget* window = host.get();
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F5);
    settle();
    EXPECT_EQ(bodiesTo("sale_list").size(), before + 1);
    // F5 starts again from page 1 and does not repeat the page reached last.
    EXPECT_EQ(bodiesTo("sale_list").back().value("page", ""), "1");
    QTest::keyClick(window, Qt::Key_Insert, Qt::ControlModifier);
    settle();
    EXPECT_EQ(*openedEntries, QList<qint64>{0}) << "a new entry";
    // Nothing is selected at first: the first Down selects index 0, the second index 1, and Return
    // opens that row, whose id is 2.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_EQ(*openedEntries, (QList<qint64>{0, 2})) << "the second row";
    // F2 opens the date presets of the filter row, as its tooltip says.
    ASSERT_TRUE(s->filterRow() && s->filterRow()->presetDropdown());
    EXPECT_FALSE(s->filterRow()->presetDropdown()->isMenuOpen());
    QTest::keyClick(window, Qt::Key_F2);
    settle();
    EXPECT_TRUE(s->filterRow()->presetDropdown()->isMenuOpen());
    EXPECT_TRUE(saveScreenshot(host.get(), "account_entry/entry_list_1280").size() > 0);
}

TEST_F(EntryListTest, TheRowKeysMoveOneSelectionWhetherOrNotTheTableHasRegisteredItsOwnKeys)
{
    rightsReady();
    GenericEntryListScreen* s = showSales(1280);
    ASSERT_NE(s->table(), nullptr);
    QWidget* window = host.get();
    window->activateWindow();
    // The page keeps its selected row in this shared controller, while the table has its own
    // highlight. The test reads both after each key to show that they agree.
    auto* lookup = bx::findOrNull<CustomListController>();
    ASSERT_NE(lookup, nullptr);

    // The table's own keys serve once it is shown: the page's selection follows them.
    ASSERT_TRUE(WebShortcutHelper::instance().isRegistered(s->table()));
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(s->table()->selectedIndex(), std::optional<int>(0));
    EXPECT_EQ(lookup->selectedTableRowIndex.peek(), 0);

    // Before the table registers (a table just rebuilt), the list frame's keys are the page's,
    // and they move the table's highlight too.
    WebShortcutHelper::instance().unregister(s->table());
    QTest::keyClick(window, Qt::Key_Down);
    // The selection goes on from 0 to 1 although another handler now serves the key. A handler
    // with a count of its own would start again at row 0.
    EXPECT_EQ(lookup->selectedTableRowIndex.peek(), 1);
    EXPECT_EQ(s->table()->selectedIndex(), std::optional<int>(1));
    // Return is served by the frame as well, and it opens the row that the frame's own Down has
    // selected.
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_EQ(*openedEntries, QList<qint64>{2}) << "the second row";
}

// ---- delete ----

class EntryListDeleteTest : public EntryListTest {
protected:
    // Points to the page inside `host`, so it is valid only while that host keeps the page.
    GenericEntryListScreen* screen = nullptr;
    // The base set-up comes first, as the rights and the page rely on it. Loading the rights
    // before the page keeps a refusal from hiding the delete question.
    void SetUp() override
    {
        EntryListTest::SetUp();
        rightsReady();
        screen = showSales(1280);
    }
    // The table's menu of the first row chooses Delete.
    void pressDelete()
    {
        auto* menu = screen->table()->builtRow(0)->findChild<GenericActionMenu*>();
        ASSERT_NE(menu, nullptr);
        // The choice is made by its key on the menu of the built row, so no popup has to be opened
        // or clicked.
        EXPECT_TRUE(menu->choose(QStringLiteral("delete")));
        QCoreApplication::processEvents();
    }
    // Null when no such dialog is visible, which is how the tests check that it has closed or
    // never opened.
    QWidget* dialog() const { return host->visible<QWidget>(QStringLiteral("deleteEntryDialog")); }
    void answer(const char* button)
    {
        auto* b = dialog() ? dialog()->findChild<QAbstractButton*>(QString::fromLatin1(button)) : nullptr;
        // Also fails when no dialog is open, since `b` is null then. A failed ASSERT leaves only
        // this helper and the calling test goes on.
        ASSERT_NE(b, nullptr);
        b->click();
        settle();
        // The dialog helper holds a lock for a short time on the test clock. Without passing that
        // time, the next question in the same test might not open.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    }
};

// Answers the same question three ways in turn: No, Escape and Yes. The requests are counted after
// the first two and again after the third.
TEST_F(EntryListDeleteTest, TheQuestionAsksAndOnlyYesDeletesTheEntryOfItsType)
{
    pressDelete();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogText("dialogTitle"), QStringLiteral("Delete Entry"));
    EXPECT_EQ(dialogText("dialogMessage"), QStringLiteral("Are you sure you want to delete this entry? This action cannot be undone."));
    EXPECT_EQ(buttonText(dialog()->findChild<QAbstractButton*>(QStringLiteral("dialogConfirmButton"))), QStringLiteral("Yes, Delete"));
    EXPECT_EQ(buttonText(dialog()->findChild<QAbstractButton*>(QStringLiteral("dialogCancelButton"))), QStringLiteral("No"));
    EXPECT_TRUE(saveScreenshot(host.get(), "account_entry/entry_list_delete_dialog_1280").size() > 0);
    answer("dialogCancelButton");
    EXPECT_EQ(dialog(), nullptr);

    pressDelete();
    ASSERT_NE(dialog(), nullptr);
    QTest::keyClick(dialog(), Qt::Key_Escape);
    settle();
    // Escape does not go through answer(), so the lock time has to be passed here too.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(bodiesTo("account_entry_delete").empty()) << "No and Escape send nothing";

    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1,"message":"Deleted successfully"})"));
    // Counted just before the delete, so the one extra list request can only come from the reload
    // after it.
    const size_t lists = bodiesTo("sale_list").size();
    pressDelete();
    answer("dialogConfirmButton");
    const auto deletes = bodiesTo("account_entry_delete");
    ASSERT_EQ(deletes.size(), 1u);
    // The request carries the type in lower case, "sale", next to the id. The fallback values ""
    // and 0 make a missing field fail the check.
    EXPECT_EQ(deletes[0].value("type", ""), "sale");
    EXPECT_EQ(deletes[0].value("entry_id", 0), 1);
    EXPECT_EQ(host->toast(), feature_test::success("Deleted successfully"));
    EXPECT_EQ(bodiesTo("sale_list").size(), lists + 1) << "the list reloads";
}

TEST_F(EntryListDeleteTest, ARefusalKeepsTheRowAndASecondPressMeanwhileSendsNothing)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The refusal is held back, so the delete of row 1 is still running when Delete is chosen a
    // second time.
    server.replyOnce("POST", "account_entry_delete", FakeReply::json(R"({"status":0,"message":"Entry is used in a report"})").heldBy(gate));
    pressDelete();
    answer("dialogConfirmButton");
    ASSERT_EQ(bodiesTo("account_entry_delete").size(), 1u);
    pressDelete();
    // The second press is stopped before the question, so there is no dialog to answer and no
    // second request to hold back.
    EXPECT_EQ(dialog(), nullptr) << "the row's delete waits for its reply";
    gate->open();
    settle();
    // Checked again after the refusal, so a press that had only been queued would be noticed as
    // well.
    EXPECT_EQ(bodiesTo("account_entry_delete").size(), 1u);
    EXPECT_EQ(host->toast(), feature_test::error("Entry is used in a report"));
    EXPECT_EQ(screen->model()->rowCount(), 3) << "the row stays";
}

// ---- rights ----

TEST_F(EntryListTest, AnEmployeeWithoutTheVoucherRightIsDeniedAddEditAndDeleteAndSoWhileRightsLoad)
{
    storeLoginType("garage_employee");
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The reply grants nothing, and the gate holds it back. The first add() therefore meets rights
    // that are unknown, the later calls rights that are known and missing.
    server.replyOnce("POST", "check_permission", FakeReply::json(R"({"status":1,"permission":[]})").heldBy(gate));
    GenericEntryListScreen* s = showSales(390);
    const QString denied = QStringLiteral("Permission Denied: You do not have permission to add transaction. Please contact your administrator.");
    s->add();
    settle();
    // Must hold before the next line, which reads the toast through the optional.
    ASSERT_TRUE(host->toast().has_value()) << "rights still loading";
    EXPECT_EQ(host->toast()->text, denied);
    gate->open();
    settle();
    // Granted only the views, not the sales invoice.
    EXPECT_TRUE(waitUntil([] { return !bx::find<EmployeePermissionController>()->isLoadingPermissions.peek(); }));
    host->toast();
    // The next refusal has the same text, so a toast left open would let the check below pass
    // without a new one.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    s->add();
    EXPECT_EQ(host->toast()->text, denied);
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    s->edit(s->model()->at(0));
    EXPECT_EQ(host->toast()->text, QStringLiteral("Permission Denied: You do not have permission to edit transaction. Please contact your administrator."));
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    // deleteRow returns a task, which is started here without waiting for it. The missing question
    // dialog shows that the refusal comes before it.
    bx::startDetached(s->deleteRow(s->model()->at(0)), QStringLiteral("delete"));
    settle();
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("deleteEntryDialog")), nullptr);
    EXPECT_TRUE(openedEntries->isEmpty()) << "no form opened";
    EXPECT_TRUE(saveScreenshot(host.get(), "account_entry/entry_list_denied_390").size() > 0);
}

TEST_F(EntryListTest, AnEmployeeWithTheVoucherRightAndAnOwnerOpenTheForm)
{
    // One pass is an employee whose reply names the sales right, the other an owner login. Both
    // must end with the same opened entries.
    for (const char* type : {"shop_employee", "garage"}) {
        SCOPED_TRACE(type);
        // Clears the controllers of the pass before, so that its rights do not carry over to the
        // next login. `openedEntries` is shared as well and starts empty again.
        bx::Registry::instance().reset();
        openedEntries->clear();
        storeLoginType(type);
        server.reply("POST", "check_permission",
                     FakeReply::json(R"({"status":1,"permission":[{"permission_type":[{"name":"SALES INVOICE","check_sub_permission":true}]}]})"));
        rightsReady();
        GenericEntryListScreen* s = showSales(390);
        s->add();
        s->edit(s->model()->at(1));
        // 0 is the new entry. The 2 is the id of the second row, taken from the model at index 1.
        EXPECT_EQ(*openedEntries, (QList<qint64>{0, 2}));
        // The page goes before the next pass resets the registry, since it still uses controllers
        // from there.
        host.reset();
        feature_test::flushDeletes();
    }
}

// ---- the return flow ----

TEST_F(EntryListTest, AReturnOpensOnceInPlaceOnTheDesktopAndClosesOnSaveOrCancel)
{
    server.reply("POST", "credit_note_list", FakeReply::json(page(0)));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    rightsReady();
    // The source id is passed as text and has to arrive in the controller as the number 17.
    const QVariantMap args{{QStringLiteral("is_return_flow"), true},
                           {QStringLiteral("return_type"), QStringLiteral("sale_return")},
                           {QStringLiteral("source_entry_type"), QStringLiteral("sales_invoice")},
                           {QStringLiteral("source_entry_id"), QStringLiteral("17")},
                           {QStringLiteral("source_data"), QVariantMap{{QStringLiteral("id"), 17}}}};
    bx::startDetached(host->navigator->toNamed(QStringLiteral("/creditNoteWithStock"), args), QStringLiteral("open the return"));
    QCoreApplication::processEvents();
    auto* s = qobject_cast<GenericEntryListScreen*>(host->navigator->currentPage());
    ASSERT_NE(s, nullptr);
    settle();
    // On the desktop the form takes the place of the list inside the same page. It is therefore
    // read from the screen and not from the navigator, and the web frame is gone meanwhile.
    auto* form = qobject_cast<GenericEntryFormScreen*>(s->_customFormContent.data());
    ASSERT_NE(form, nullptr) << "the return form in place of the list";
    EXPECT_EQ(form->_screenTitle(), QStringLiteral("Sale Return (Credit Note With Stock)"));
    EXPECT_EQ(s->webFrame(), nullptr);
    GenericEntryController* c = s->controller();
    EXPECT_TRUE(c->isReturnFlow.peek());
    EXPECT_EQ(c->sourceEntryId.peek(), std::optional<qint64>(17));
    EXPECT_EQ(c->sourceEntryType.peek(), QStringLiteral("sales_invoice"));
    EXPECT_TRUE(saveScreenshot(host.get(), "account_entry/entry_list_return_form_1280").size() > 0);

    // Calls the check directly with the arguments already used. An unchanged form pointer shows
    // that no second form was built over the first.
    s->_checkReturnFlowArguments(QVariant(args));
    EXPECT_EQ(s->_customFormContent.data(), form) << "the same arguments open nothing again";

    const size_t lists = bodiesTo("credit_note_list").size();
    form->cancel();
    settle();
    EXPECT_EQ(s->_customFormContent.data(), nullptr);
    EXPECT_NE(s->webFrame(), nullptr) << "the list is back";
    // Cancelling changes nothing on the server, so the list comes back with the rows it had. A
    // saved return does reload it.
    EXPECT_EQ(bodiesTo("credit_note_list").size(), lists) << "a cancel does not reload";
}

TEST_F(EntryListTest, ASavedReturnClosesAndReloadsAndANarrowWindowOpensItAsAPage)
{
    server.reply("POST", "sale_list", FakeReply::json(page(0)));
    struct Case {
        const char* id;
        std::optional<qint64> parsed;
    };
    // "17" is read as 17, while "abc" leaves the source id empty. The return form opens in both
    // cases.
    for (const Case& k : {Case{"17", 17}, Case{"abc", std::nullopt}}) {
        SCOPED_TRACE(k.id);
        GenericEntryListScreen* s = showSales(1280);
        s->_checkReturnFlowArguments(QVariant(QVariantMap{{QStringLiteral("is_return_flow"), true},
                                                          {QStringLiteral("return_type"), QStringLiteral("sale_return")},
                                                          {QStringLiteral("source_entry_id"), QString::fromLatin1(k.id)}}));
        EXPECT_EQ(s->controller()->sourceEntryId.peek(), k.parsed);
        auto* form = qobject_cast<GenericEntryFormScreen*>(s->_customFormContent.data());
        ASSERT_NE(form, nullptr);
        const size_t lists = bodiesTo("sale_list").size();
        // Calls the form's success callback directly, so a save is played through without filling
        // in and sending a form.
        form->props().onSuccess();
        settle();
        EXPECT_EQ(s->_customFormContent.data(), nullptr);
        EXPECT_GT(bodiesTo("sale_list").size(), lists) << "a saved return reloads the list";
        // Each pass takes its page down, so the next one checks its arguments on a new screen that
        // has handled no return yet.
        host.reset();
        feature_test::flushDeletes();
    }
    GenericEntryListScreen* narrow = showSales(390);
    narrow->_checkReturnFlowArguments(QVariant(QVariantMap{{QStringLiteral("is_return_flow"), true}, {QStringLiteral("return_type"), QStringLiteral("purchase_return")}}));
    settle();
    EXPECT_EQ(narrow->_customFormContent.data(), nullptr);
    // A single 0 also shows that the two desktop passes did not go through onAddEdit, because they
    // would have added entries of their own.
    EXPECT_EQ(*openedEntries, QList<qint64>{0}) << "the form opens as a page through onAddEdit";
    EXPECT_EQ(narrow->controller()->returnType.peek(), QStringLiteral("purchase_return"));
    // Arguments without a true is_return_flow leave the list alone.
    GenericEntryListScreen* plain = showSales(390);
    plain->_checkReturnFlowArguments(QVariant(QVariantMap{{QStringLiteral("is_return_flow"), false}}));
    // The flag stays false, so a call without a return does not count as a handled one.
    EXPECT_FALSE(plain->_returnFlowHandled);
}
