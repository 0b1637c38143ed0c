// The "/duepaymentlist" page against the fake server: the table and its drawer at 1280 px,
// the cards with the open card's live form at 390 px, the search delay, the receipt with its
// one check, edits and deletes of booked lines, and what the page registers for its life.

#include "tests/due_payments/due_payments_support.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/payment_edit_dialog.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace due_payments_test;

namespace due_page_test {

// The helpers look up the page, list and row anew on every call and don't keep pointers, because
// the drawer and rows may be rebuilt between two steps of a test.
class DuePageTest : public DuePaymentsTest {
protected:
    DuePaymentController* c() const { return page() ? page()->listController() : nullptr; }
    GenericDuePaymentList<due_payment::Row>* list() const { return page() ? page()->list() : nullptr; }
    QWidget* row(int index) const
    {
        auto* table = list() ? list()->table() : nullptr;
        return table ? table->builtRow(index) : nullptr;
    }
    // Returns a marker text when the row or label is missing, so that a comparison fails with
    // something readable and no null pointer is used.
    QString cell(int index, const char* name) const
    {
        QWidget* r = row(index);
        auto* label = r ? r->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The button is a toggle: it opens the row's form, moves the drawer from another row, or
    // closes it when the row's own form is open. A failed ASSERT leaves just this helper, so the
    // calling test still runs on.
    void receive(int index)
    {
        QWidget* r = row(index);
        ASSERT_NE(r, nullptr);
        auto* button = r->findChild<QPushButton*>(QStringLiteral("receivePaymentButton"));
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }
    // Sets the name and the id together, as a pick in the form would. Names can repeat, so the id
    // is what tells two accounts apart.
    void choose(const QString& account, qint64 id)
    {
        c()->selectedPaymentAccount->set(account);
        c()->selectedPaymentAccountId->set(id);
        settle();
    }
    // Searches inside the given widget, since the same button name is used in the drawer and in
    // the open card. A null widget gives null, which press() then reports.
    NormalButton* receipt(QWidget* within) const { return within ? within->findChild<NormalButton*>(QStringLiteral("receiptPaymentButton")) : nullptr; }
    void press(NormalButton* b)
    {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
    }
};

TEST_F(DuePageTest, TheRouteShowsTheTableAndReceivePaymentOpensMovesAndClosesTheDrawer)
{
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(sent("garage_shop_jobcard_due_payment_list"), 1u);
    const auto first = body("garage_shop_jobcard_due_payment_list", 0);
    EXPECT_EQ(first["page"], 1);
    EXPECT_FALSE(first.contains("search"));
    // Three controllers live as long as the page, each under a tag of its own. The end of this
    // test checks that the same three are gone.
    EXPECT_TRUE(bx::Registry::instance().isRegistered<GenericJobsheetController>(QStringLiteral("due_payment")));
    EXPECT_TRUE(bx::Registry::instance().isRegistered<DuePaymentController>(QStringLiteral("due_payment_list")));
    EXPECT_TRUE(bx::Registry::instance().isRegistered<GenericVehicleController>(QStringLiteral("due_payment_vehicle")));
    ASSERT_TRUE(list()->isDesktopLayout());
    ASSERT_NE(row(0), nullptr);
    // The row rounds to whole rupees, ₹2051, whereas the drawer below shows the same bill as
    // 2050.5.
    EXPECT_EQ(cell(0, "billAmount"), QStringLiteral("₹2051"));
    EXPECT_EQ(cell(0, "dueAmount"), QStringLiteral("₹300"));
    auto* overdue = row(1)->findChild<QLabel*>(QStringLiteral("statusChip"));
    ASSERT_NE(overdue, nullptr);
    EXPECT_EQ(overdue->property("chipColor").value<QColor>(), QColor(0xDC, 0x26, 0x26));
    EXPECT_EQ(row(0)->findChild<QLabel*>(QStringLiteral("statusChip"))->property("chipColor").value<QColor>(), QColor(0x25, 0x63, 0xEB))
        << "pending is blue in the row";

    receive(0);
    ASSERT_NE(list()->drawer(), nullptr);
    EXPECT_TRUE(list()->drawer()->isVisible());
    // The drawer takes about 3 of 7 parts of the table card's width, or 0.43. The tolerance of
    // 0.08 leaves room for gaps and borders.
    EXPECT_NEAR(double(list()->drawer()->width()) / list()->tableCard()->width(), 3.0 / 7.0, 0.08);
    EXPECT_EQ(list()->drawer()->findChild<QLabel*>(QStringLiteral("drawerTitle"))->text(), QStringLiteral("Invoice #7001"));
    EXPECT_EQ(list()->drawer()->findChild<QLabel*>(QStringLiteral("drawerStatusChip"))->property("chipColor").value<QColor>(), QColor(0xEA, 0x58, 0x0C))
        << "pending is orange in the drawer";
    EXPECT_EQ(list()->drawer()->findChild<QLabel*>(QStringLiteral("billTotal"))->text(), QStringLiteral("2050.5"));
    EXPECT_NE(list()->drawer()->findChild<QLabel*>(QStringLiteral("paymentLine_advance1Label")), nullptr);
    // A line's label carries its number and, where the method is shown, the method in brackets:
    // "Advance 1 (Cash)" against a plain "Received 2".
    EXPECT_EQ(list()->drawer()->findChild<QLabel*>(QStringLiteral("paymentLine_advance1Label"))->text(), QStringLiteral("Advance 1 (Cash)"));
    EXPECT_EQ(list()->drawer()->findChild<QLabel*>(QStringLiteral("paymentLine_received2Label"))->text(), QStringLiteral("Received 2"));
    EXPECT_TRUE(saveScreenshot(host.get(), "due_payments/drawer_1280").size() > 0);

    // Pressing another row moves the open drawer there; the title is what proves that it changed
    // rows.
    receive(1);
    ASSERT_NE(list()->drawer(), nullptr);
    EXPECT_EQ(list()->drawer()->findChild<QLabel*>(QStringLiteral("drawerTitle"))->text(), QStringLiteral("Invoice #7002"));
    receive(1);
    EXPECT_EQ(list()->drawer(), nullptr) << "pressed on its own row it closes";
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 1u) << "no request for any of it";

    // Leaving removes the three tagged controllers.
    host.reset();
    // Destroying the host may leave objects waiting for a deferred delete. They have to be gone
    // before the registry is asked.
    feature_test::flushDeletes();
    settle();
    EXPECT_FALSE(bx::Registry::instance().isRegistered<DuePaymentController>(QStringLiteral("due_payment_list")));
    EXPECT_FALSE(bx::Registry::instance().isRegistered<GenericJobsheetController>(QStringLiteral("due_payment")));
    EXPECT_FALSE(bx::Registry::instance().isRegistered<GenericVehicleController>(QStringLiteral("due_payment_vehicle")));
}

// Where the table's last column ends, against what the page and the table's own sideways view show.
struct LastColumn {
    // All three start as false, so when measure() can't find a widget it returns a result that
    // fails the checks and doesn't pass by accident.
    bool wholeInPage = false;
    bool wholeInTable = false;
    bool scrollsSideways = false;
};

TEST_F(DuePageTest, EveryColumnShowsWholeAt1280AndTheTableScrollsSidewaysWhenNarrower)
{
    // Checks the last column twice, on its header title and on the button in the first row,
    // because header and rows could end at different places. Both have to fit for a result to stay
    // true.
    const auto measure = [this]() {
        LastColumn out;
        auto* table = list()->table();
        auto* pageScroll = list()->findChild<QScrollArea*>(QStringLiteral("duePaymentScroll"));
        if (!table || !pageScroll || !row(0))
            return out;
        QLabel* title = nullptr;
        // The column titles share one object name, so the right one is found by its text.
        for (QLabel* t : table->headerBand()->findChildren<QLabel*>(QStringLiteral("webTableColumnTitle")))
            if (t->text() == QStringLiteral("Action"))
                title = t;
        auto* button = row(0)->findChild<QPushButton*>(QStringLiteral("receivePaymentButton"));
        if (!title || !button)
            return out;
        // A scroll bar whose maximum is 0 has nothing to scroll, so its mere presence doesn't
        // count.
        out.scrollsSideways = table->sidewaysScroll() && table->sidewaysScroll()->horizontalScrollBar()->maximum() > 0;
        // Without a sideways scroll area the table itself is the visible region, so the widgets
        // are measured against that.
        QWidget* tableView = table->sidewaysScroll() ? table->sidewaysScroll()->viewport() : static_cast<QWidget*>(table);
        out.wholeInPage = out.wholeInTable = true;
        for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(button)}) {
            // mapTo gives the widget's corner in viewport coordinates, and QRect::right() is the
            // last pixel inside, x + width - 1. A button at 1180 that is 100 wide ends at 1279,
            // which just fits a viewport 1280 wide.
            out.wholeInPage = out.wholeInPage && QRect(w->mapTo(pageScroll->viewport(), QPoint()), w->size()).right() <= pageScroll->viewport()->rect().right();
            out.wholeInTable = out.wholeInTable && QRect(w->mapTo(tableView, QPoint()), w->size()).right() <= tableView->rect().right();
        }
        // A title can lie inside the view and still have its text cut, so its width is compared
        // with what the text needs.
        out.wholeInTable = out.wholeInTable && title->width() >= title->fontMetrics().horizontalAdvance(title->text());
        return out;
    };
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    settle();
    LastColumn wide = measure();
    EXPECT_TRUE(wide.wholeInPage);
    EXPECT_TRUE(wide.wholeInTable) << "the last column is cut at 1280";
    EXPECT_FALSE(wide.scrollsSideways) << "at 1280 every column fits";
    EXPECT_TRUE(saveScreenshot(host.get(), "due_payments/list_1280").size() > 0);

    // Narrower, the table keeps its columns readable and scrolls sideways inside the page.
    host->resize(1000, 800);
    settle();
    const LastColumn narrower = measure();
    // Narrower, either outcome is fine: the column fits, or the table can be scrolled to it. A cut
    // column without scrolling is the failure.
    EXPECT_TRUE(narrower.wholeInPage || narrower.scrollsSideways) << "the page cuts the table";
    EXPECT_TRUE(narrower.wholeInTable || narrower.scrollsSideways) << "cut with no way to reach it";
    EXPECT_TRUE(saveScreenshot(host.get(), "due_payments/list_1000").size() > 0);
}

TEST_F(DuePageTest, TheDrawerBooksAReceiptWithItsDiscountAndReloadsWithTheSearch)
{
    // Fixes the payment date that opening the form fills in, so the body sent below can be
    // compared as text.
    clock.clock.setNow(QDateTime(QDate(2025, 3, 3), QTime(14, 5)).toMSecsSinceEpoch());
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    p->_onSearchChanged(QStringLiteral("700"));
    // Covers the half second that the search waits after a key. The reload at the end of the test
    // must repeat this "700".
    later(500);
    ASSERT_TRUE(waitForReplies());
    settle();
    receive(0);
    QWidget* drawer = list()->drawer();
    ASSERT_NE(drawer, nullptr);

    // Nothing chosen, nothing typed: both marked, nothing sent.
    press(receipt(drawer));
    // The two marks are set together, so one press shows everything that is missing and not just
    // the first field.
    EXPECT_TRUE(list()->amountError->peek());
    EXPECT_TRUE(list()->accountError->peek());
    EXPECT_EQ(sent("garage_shop_jobcard_payment_add"), 0u);

    // "." without a discount is no receipt.
    choose(QStringLiteral("Cash in Hand"), 1);
    c()->amountController->setText(QStringLiteral("."));
    press(receipt(list()->drawer()));
    EXPECT_TRUE(list()->amountError->peek());
    EXPECT_EQ(sent("garage_shop_jobcard_payment_add"), 0u);

    // Taken after the search has loaded, so that the one reload caused by the receipt can be
    // counted alone.
    const size_t lists = sent("garage_shop_jobcard_due_payment_list");
    c()->amountController->setText(QStringLiteral("1000"));
    c()->discountController->setText(QStringLiteral("50"));
    // Asks the list for its drawer again, because the pointer taken earlier may be out of date
    // after the refused presses.
    press(receipt(list()->drawer()));
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(sent("garage_shop_jobcard_payment_add"), 1u);
    // The picked account is sent twice, as the method "Cash" from its group and as its id 1, while
    // the discount goes to an account of its own, 9. Amounts are sent as the typed text and not as
    // numbers.
    const auto add = lastBody("garage_shop_jobcard_payment_add");
    EXPECT_EQ(add["jobsheet_id"], "7001");
    EXPECT_EQ(add["payment_by"], "Cash");
    EXPECT_EQ(add["payment_amount"], "1000");
    EXPECT_EQ(add["payment_date"], "03-03-2025 02:05 PM");
    EXPECT_EQ(add["payment_type"], "Received Payment");
    EXPECT_EQ(add["discount_amount"], "50");
    EXPECT_EQ(add["discount_account_id"], "9");
    EXPECT_EQ(add["account_id"], "1");
    ASSERT_EQ(sent("garage_shop_jobcard_due_payment_list"), lists + 1);
    const auto reload = lastBody("garage_shop_jobcard_due_payment_list");
    EXPECT_EQ(reload["page"], 1);
    EXPECT_EQ(reload["search"], "700") << "the reload keeps the search the box shows";
    EXPECT_EQ(list()->drawer(), nullptr) << "the form closes";
    EXPECT_EQ(c()->amountController->text(), QString());
    EXPECT_EQ(c()->selectedPaymentAccount->peek(), QString());
    EXPECT_EQ(toast(), (feature_test::Toast{feature_test::Toast::Kind::Success, QStringLiteral("Payment saved")}));
}

// The reply is held back so that the second press surely falls while the first receipt is on its
// way. Only after that is the refusal let through.
TEST_F(DuePageTest, ARefusedReceiptKeepsTheFormAndASecondPressMeanwhileSendsNothing)
{
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    receive(0);
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":0,"msg":"Limit reached"})").heldBy(gate));
    // Two accounts shown as "Cash": the second one picked goes by its own id.
    choose(QStringLiteral("Cash"), 4);
    c()->amountController->setText(QStringLiteral("0"));
    c()->discountController->setText(QStringLiteral("20"));
    press(receipt(list()->drawer()));
    // Waits for the request to reach the server before pressing again; otherwise the second press
    // could come before the first was sent.
    ASSERT_TRUE(waitUntil([this] { return sent("garage_shop_jobcard_payment_add") == 1; }));
    press(receipt(list()->drawer()));
    EXPECT_EQ(sent("garage_shop_jobcard_payment_add"), 1u);
    gate->open();
    // isSubmitting drops after the reply has been dealt with, so this is the point where the
    // form's state can be checked.
    ASSERT_TRUE(waitUntil([this] { return !c()->isSubmitting->peek(); }));
    settle();
    const auto add = lastBody("garage_shop_jobcard_payment_add");
    // A typed amount of 0 is left out of the body and not sent as "0"; the discount of 20 carries
    // the receipt.
    EXPECT_FALSE(add.contains("payment_amount")) << "a discount alone";
    EXPECT_EQ(add["discount_amount"], "20");
    EXPECT_EQ(add["account_id"], "4");
    EXPECT_EQ(toast(), (feature_test::Toast{feature_test::Toast::Kind::Error, QStringLiteral("Limit reached")}));
    EXPECT_NE(list()->drawer(), nullptr) << "the form stays";
    // A refused receipt leaves the typed values and the account in place, so the user can correct
    // and send again.
    EXPECT_EQ(c()->discountController->text(), QStringLiteral("20"));
    EXPECT_EQ(c()->selectedPaymentAccount->peek(), QStringLiteral("Cash"));
}

// "ab" is typed at 0 ms and "abc" at 300 ms, which starts the wait again. At 600 ms just 300 ms
// have passed since the last key, so nothing is sent. At 800 ms the full 500 have passed, and one
// request goes out with "abc".
TEST_F(DuePageTest, TheSearchWaitsHalfASecondPerKeyAndEmptyingItForcesPageOne)
{
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    p->_onSearchChanged(QStringLiteral("ab"));
    later(300);
    p->_onSearchChanged(QStringLiteral("abc"));
    later(300);
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 1u);
    later(200);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("garage_shop_jobcard_due_payment_list"), 2u);
    EXPECT_EQ(lastBody("garage_shop_jobcard_due_payment_list")["search"], "abc");
    EXPECT_EQ(c()->searchQuery.peek(), QStringLiteral("abc"));
    settle();
    // With a search the empty list says "No Data found"; without one, as in the next test, it says
    // "No due payments found".
    EXPECT_EQ(list()->shownState(), QStringLiteral("empty"));
    ASSERT_NE(list()->emptyState(), nullptr);
    EXPECT_EQ(list()->emptyState()->message(), QStringLiteral("No Data found"));

    // Emptying the box waits the same half second. It then has to load although nothing is being
    // searched for, or the empty result of "abc" would stay on screen.
    p->_onSearchChanged(QString());
    later(500);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("garage_shop_jobcard_due_payment_list"), 3u);
    const auto cleared = lastBody("garage_shop_jobcard_due_payment_list");
    EXPECT_FALSE(cleared.contains("search"));
    EXPECT_EQ(cleared["page"], 1);
}

TEST_F(DuePageTest, NoRowsAtAllSaysSo)
{
    // Set before the page opens, because the first load is sent while it opens.
    cards = 0;
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(list()->shownState(), QStringLiteral("empty"));
    EXPECT_EQ(list()->emptyState()->message(), QStringLiteral("No due payments found"));
}

TEST_F(DuePageTest, TheNarrowCardOpensItsLiveFormAndCrossing760KeepsIt)
{
    // 759 is the last width that shows cards; from 760 on the table is shown. The fixture's own
    // host is replaced so that the page is built narrow from the start.
    host = std::make_unique<ScreenHost>(QSize(759, 800));
    DuePayments* p = openPage(759);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(list()->isDesktopLayout());
    ASSERT_NE(list()->cardList(), nullptr);
    EXPECT_EQ(list()->cardList()->model()->rowCount(), 10);
    p->_onSearchChanged(QStringLiteral("7001"));
    c()->toggleFormVisibility(QStringLiteral("7001"));
    settle();
    ASSERT_NE(list()->openCardEditor(), nullptr);
    EXPECT_TRUE(list()->openCardEditor()->isVisible());
    EXPECT_NE(list()->openCardEditor()->findChild<QLabel*>(QStringLiteral("billTotal")), nullptr);

    // "." and "0" without a discount are refused here too.
    choose(QStringLiteral("Main Bank"), 2);
    c()->amountController->setText(QStringLiteral("0"));
    press(receipt(list()->openCardEditor()));
    EXPECT_EQ(sent("garage_shop_jobcard_payment_add"), 0u);
    c()->amountController->setText(QStringLiteral("250"));
    EXPECT_TRUE(saveScreenshot(host.get(), "due_payments/card_form_390").size() > 0);

    // Crossing the limit swaps the card form for the drawer. The typed amount, the account and the
    // open form survive because they are kept in the controller and not in the widgets.
    host->resize(1280, 800);
    settle();
    EXPECT_TRUE(list()->isDesktopLayout());
    ASSERT_NE(list()->drawer(), nullptr) << "the open form stays open";
    EXPECT_EQ(c()->amountController->text(), QStringLiteral("250"));
    EXPECT_EQ(p->searchText().peek(), QStringLiteral("7001"));
    host->resize(760, 800);
    settle();
    EXPECT_TRUE(list()->isDesktopLayout()) << "760 is wide";

    // Sends the receipt from the drawer with what was typed in the card, which proves that the two
    // forms share their values.
    press(receipt(list()->drawer()));
    ASSERT_TRUE(waitForReplies());
    const auto add = lastBody("garage_shop_jobcard_payment_add");
    EXPECT_EQ(add["payment_by"], "Bank") << "\"Main Bank\" is a bank";
    EXPECT_EQ(add["payment_amount"], "250");
}

TEST_F(DuePageTest, APullOnTheNarrowListForcesPageOneWithTheSearchAndASecondPullJoinsIt)
{
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    DuePayments* p = openPage(390);
    ASSERT_NE(p, nullptr);
    p->_onSearchChanged(QStringLiteral("70"));
    later(500);
    ASSERT_TRUE(waitForReplies());
    // A second page is loaded first, giving 12 rows on page 2. Without it, a refresh that went
    // back to page 1 couldn't be told from one that didn't.
    run(c()->loadMore(QStringLiteral("70")));
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(c()->currentPage.peek(), 2);
    ASSERT_EQ(c()->duePaymentList.peek().size(), 12);
    RefreshIndicator* pull = list()->refreshIndicator();
    ASSERT_NE(pull, nullptr);
    EXPECT_TRUE(pull->isVisible());
    EXPECT_TRUE(pull->isAncestorOf(list()->cardList())) << "the rows sit under the pull";
    auto* button = list()->findChild<ActionIconButton*>(QStringLiteral("dueRefreshButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());

    auto gate = std::make_shared<ReplyGate>();
    // Answers with the usual list but holds each reply at the gate, so the refresh stays under way
    // while its strip and the second press are checked.
    server.handle("POST", "garage_shop_jobcard_due_payment_list",
                  [this, gate](const ReceivedRequest& r) { return FakeReply::json(dueListReply(r.json(), cards)).heldBy(gate); });
    const size_t before = sent("garage_shop_jobcard_due_payment_list");
    // The button goes through the same refresh as a pull, which is why the pull's strip is
    // expected to show after a click here.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(waitUntil([&] { return sent("garage_shop_jobcard_due_payment_list") == before + 1; }));
    settle();
    EXPECT_TRUE(pull->isRefreshing());
    EXPECT_TRUE(pull->busyStrip()->isVisible()) << "the pull shows while it runs";
    const auto asked = lastBody("garage_shop_jobcard_due_payment_list");
    EXPECT_EQ(asked["page"], 1) << "a pull starts again at page 1";
    EXPECT_EQ(asked["search"], "70") << "with the search the box shows";
    // The first refresh is still held at the gate, so this press has to join it and send no
    // request of its own.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), before + 1) << "a pull while one runs joins it";

    gate->open();
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !pull->isRefreshing(); }));
    settle();
    EXPECT_FALSE(pull->busyStrip()->isVisible());
    EXPECT_EQ(c()->currentPage.peek(), 1);
    EXPECT_EQ(c()->duePaymentList.peek().size(), 10) << "page 1 replaced the two pages";
}

TEST_F(DuePageTest, TheCardsReceivedPaymentButtonOpensItsFormAndNotTheJobCard)
{
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    DuePayments* p = openPage(390);
    ASSERT_NE(p, nullptr);
    CardListView* view = list()->cardList();
    ASSERT_NE(view, nullptr);
    // As when the business's kind arrives after the rows: the cards are made again, in a paint.
    list()->rowTextsChanged();
    // repaint() draws at once, so the cards are made inside a paint here and not in a later event.
    view->viewport()->repaint();
    // The first card painted last, so the painted card is left as it was drawn.
    const QRect drawn = view->cardRect(0);
    // The delegate draws its rows with one card widget, which is left holding the row painted
    // last. Painting just the first row makes card() show that row's button and places.
    view->viewport()->repaint(drawn);
    QWidget* card = view->cardDelegate()->card();
    QPushButton* button = nullptr;
    // More than one button can carry this name, so the one that shows is taken. isVisibleTo(card)
    // is asked because isVisible() would be false for a card that is used just for painting.
    for (QPushButton* b : card->findChildren<QPushButton*>(QStringLiteral("receivedPaymentButton")))
        if (b->isVisibleTo(card))
            button = b;
    ASSERT_NE(button, nullptr);
    // The button's place inside the card is added to the card's place in the view, which gives the
    // viewport coordinates that the click needs.
    const QRect shown(drawn.topLeft() + button->mapTo(card, QPoint()), button->size());
    // A user presses on the button as drawn, after the events queued since the paint ran: the
    // card's parts settle then and move by a pixel or more, so its top edge tells.
    settle();
    const QPoint at(shown.center().x(), shown.top());
    // The click goes to the viewport, because the card seen there is a picture; the view has to
    // work out itself which button was hit.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_TRUE(c()->isFormVisible(QStringLiteral("7001")));
    EXPECT_EQ(p->inlineForm(), nullptr);
    EXPECT_EQ(qobject_cast<JobSheetForm*>(host->navigator->currentPage()), nullptr) << "the job card did not open";
}

TEST_F(DuePageTest, AfterAResizeAcross760AndBackTheSecondCardsButtonOpensItsForm)
{
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    DuePayments* p = openPage(390);
    ASSERT_NE(p, nullptr);
    host->resize(1280, 800);
    settle();
    host->resize(390, 800);
    // Runs the queued events once, without the full settle() used elsewhere, so the card below is
    // drawn soon after the resize and its parts may still have to settle.
    QCoreApplication::processEvents();
    CardListView* view = list()->cardList();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->model()->rowCount(), 2);
    // The second card drawn last, then pressed where its button was drawn.
    const QRect drawn = view->cardRect(1);
    view->viewport()->repaint(drawn);
    QWidget* card = view->cardDelegate()->card();
    QPushButton* button = nullptr;
    for (QPushButton* b : card->findChildren<QPushButton*>(QStringLiteral("receivedPaymentButton")))
        if (b->isVisibleTo(card))
            button = b;
    ASSERT_NE(button, nullptr);
    const QRect shown(drawn.topLeft() + button->mapTo(card, QPoint()), button->size());
    // Remembered before anything settles, to be compared with the height after the card has been
    // filled again.
    const int drawnHeight = card->height();
    settle();
    // Filled again later at the same width, the card keeps the height and places it was drawn with.
    view->viewport()->repaint();
    settle();
    // The full repaint above has put other rows through the shared card, so the second row is
    // painted again before its height and button are compared.
    view->viewport()->repaint(drawn);
    EXPECT_EQ(view->cardRect(1), drawn);
    EXPECT_EQ(card->height(), drawnHeight);
    EXPECT_EQ(QRect(drawn.topLeft() + button->mapTo(card, QPoint()), button->size()), shown);
    // Presses where the button was drawn the first time. That still hits it because the places
    // have not moved.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(shown.center().x(), shown.top()));
    settle();
    EXPECT_TRUE(c()->isFormVisible(QStringLiteral("7002")));
    EXPECT_EQ(qobject_cast<JobSheetForm*>(host->navigator->currentPage()), nullptr) << "the job card did not open";
}

TEST_F(DuePageTest, ABookedLineIsEditedAtItsOwnDateAndDeletedAfterAsking)
{
    // The clock stands at June while the booked line is from March, so a dialog that took the
    // present time would be noticed.
    clock.clock.setNow(QDateTime(QDate(2025, 6, 1), QTime(9, 0)).toMSecsSinceEpoch());
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    settle();
    // A copy, because the reload after the edit replaces the list's rows while the delete further
    // down still needs this one.
    const due_payment::Row first = c()->duePaymentList.peek().at(0);
    // Started detached, because the edit goes on for as long as its dialog is open; waiting for it
    // here would keep the test from pressing anything.
    bx::startDetached(p->editLine(first, due_payment::mapAdvancePayments(first).at(0), QStringLiteral("Advance Payment")), QStringLiteral("edit"));
    settle();
    auto* dialog = host->window()->findChild<PaymentEditDialog*>();
    // The dialog can hang under the host's window or under a top-level widget of its own, so both
    // places are searched.
    if (!dialog) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((dialog = top->findChild<PaymentEditDialog*>()))
                break;
    }
    ASSERT_NE(dialog, nullptr);
    const PaymentEditResult shown = dialog->currentResult();
    EXPECT_EQ(shown.amount, QStringLiteral("1000"));
    EXPECT_EQ(shown.paymentDateTime, QStringLiteral("01-03-2025 10:30 AM")) << "the line's own date, not now";
    bx::startDetached(dialog->update(), QStringLiteral("update"));
    ASSERT_TRUE(waitUntil([this] { return sent("garage_shop_jobcard_payment_update") == 1; }));
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(sent("garage_shop_jobcard_payment_update"), 1u);
    const auto update = lastBody("garage_shop_jobcard_payment_update");
    EXPECT_EQ(update["payment_type"], "Advance Payment");
    EXPECT_EQ(update["payment_id"], "11");
    EXPECT_EQ(update["payment_date"], "01-03-2025 10:30 AM");
    // One load from opening the page and one after the saved edit.
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 2u) << "reloaded once";
    EXPECT_FALSE(bx::OverlayTracker::instance().isDialogOpen()) << "a saved edit closes its dialog";

    // The delete asks first and closes after a failure too.
    // One dialog at a time: the next one waits for the last to let go.
    later(AppDialogHelper::kLockReleaseMs + 1);
    server.reply("POST", "garage_shop_jobcard_payment_delete", FakeReply::json(R"({"status":0,"message":"No"})"));
    bx::startDetached(p->deleteLine(first, due_payment::mapReceivedPayments(first).at(0), false), QStringLiteral("delete"));
    settle();
    CustomLogoutDialog* ask = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if ((ask = top->findChild<CustomLogoutDialog*>(QStringLiteral("deletePaymentDialog"))))
            break;
    if (!ask)
        ask = host->findChild<CustomLogoutDialog*>(QStringLiteral("deletePaymentDialog"));
    ASSERT_NE(ask, nullptr);
    QStringList texts;
    for (QLabel* l : ask->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Delete Payment"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete this payment?")));
    // A QPointer turns null when its dialog is destroyed, so the last check can accept both a
    // deleted dialog and a hidden one without touching freed memory.
    QPointer<CustomLogoutDialog> open(ask);
    QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(sent("garage_shop_jobcard_payment_delete"), 1u);
    // 12 is the first received line, whereas the edit above changed the advance line with id 11.
    EXPECT_EQ(lastBody("garage_shop_jobcard_payment_delete")["payment_id"], "12");
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 2u) << "a failed delete reloads nothing";
    EXPECT_TRUE(!open || !open->isVisible()) << "the dialog closes after a failure too";
}

TEST_F(DuePageTest, AnEmployeeWithoutTheEditRightGetsPermissionDenied)
{
    // The rights have to be in place before the page opens. This employee gets the due payment
    // right by itself, without one for editing.
    employeeWith({QStringLiteral("DUE PAYMENT")});
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    // Counts requests to every endpoint, so the check below proves that the refusal is decided
    // without asking the server.
    const size_t before = server.requestCount();
    bx::startDetached(p->_handleEdit(c()->duePaymentList.peek().at(0)), QStringLiteral("tap"));
    settle();
    EXPECT_EQ(p->inlineForm(), nullptr);
    const auto shown = toast();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, feature_test::Toast::Kind::Error);
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(DuePageTest, ARowTapOnTheDesktopPutsTheJobCardInPlaceOfTheList)
{
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    const size_t lists = sent("garage_shop_jobcard_due_payment_list");
    // Calls the tap's handler directly. In the desktop layout it puts the job card inside the
    // page, so the list is hidden and the engine holds job sheet 7001 in edit mode.
    bx::startDetached(p->_handleEdit(c()->duePaymentList.peek().at(0)), QStringLiteral("tap"));
    settle();
    ASSERT_NE(p->inlineForm(), nullptr);
    EXPECT_NE(qobject_cast<JobSheetForm*>(p->inlineForm()), nullptr);
    EXPECT_TRUE(p->inlineForm()->isVisible());
    EXPECT_FALSE(list()->isVisible()) << "the form stands in place of the list";
    EXPECT_TRUE(p->engine()->isEditMode.peek());
    EXPECT_EQ(p->engine()->selectedJobsheetId().peek(), QStringLiteral("7001"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), lists) << "opening the card reloads no list";
}

TEST_F(DuePageTest, ADiscountEditSendsItsAmountAsTheDiscount)
{
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    due_payment::Row row = c()->duePaymentList.peek().at(0);
    // Built by hand with an empty method and date, so the edit has to work from the id and the
    // amount alone.
    due_payment::PaymentData line{.id = QStringLiteral("14"), .paymentBy = QString(), .amount = QStringLiteral("40"), .paymentDate = QString()};
    bx::startDetached(p->editLine(row, line, QStringLiteral("Discount Payment")), QStringLiteral("edit discount"));
    settle();
    PaymentEditDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if ((dialog = top->findChild<PaymentEditDialog*>()))
            break;
    ASSERT_NE(dialog, nullptr);
    bx::startDetached(dialog->update(), QStringLiteral("update"));
    ASSERT_TRUE(waitUntil([this] { return sent("garage_shop_jobcard_payment_update") == 1; }));
    ASSERT_TRUE(waitForReplies());
    const auto update = lastBody("garage_shop_jobcard_payment_update");
    EXPECT_EQ(update["payment_type"], "Discount Payment");
    // For a discount line the amount travels as discount_amount, so the 40 must arrive under that
    // name.
    EXPECT_EQ(update["discount_amount"], "40");
    EXPECT_FALSE(c()->isSubmitting->peek()) << "a discount edit leaves the receipt button alone";
}

TEST_F(DuePageTest, LeavingWhileAReceiptIsOnItsWayCrashesNothing)
{
    DuePayments* p = openPage(1280);
    ASSERT_NE(p, nullptr);
    receive(0);
    // Holds the reply until the page is gone, so the receipt's remaining steps run with no form
    // left to update.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":1})").heldBy(gate));
    choose(QStringLiteral("Cash in Hand"), 1);
    c()->amountController->setText(QStringLiteral("10"));
    press(receipt(list()->drawer()));
    ASSERT_TRUE(waitUntil([this] { return sent("garage_shop_jobcard_payment_add") == 1; }));
    // The order matters: the page is destroyed and its deferred deletes are run first, and then
    // the gate opens. The other way round, the reply would find the page still there.
    host.reset();
    feature_test::flushDeletes();
    gate->open();
    // The page can no longer tell when the receipt is done, so the wait is on the count of
    // requests under way.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    settle();
    EXPECT_FALSE(bx::Registry::instance().isRegistered<DuePaymentController>(QStringLiteral("due_payment_list")));
}

TEST_F(DuePageTest, EveryNarrowCardDrawsItsButtonWholeInsideItsRow)
{
    // Two phone widths and 759, the widest that still shows cards. Text wraps differently at each,
    // and with it the height a card needs.
    for (const int width : {390, 360, 759}) {
        SCOPED_TRACE(width);
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        ASSERT_NE(openPage(width), nullptr);
        CardListView* view = list()->cardList();
        ASSERT_NE(view, nullptr);
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            const QRect drawn = view->cardRect(row);
            // Paints this one row, so that the shared card widget holds its contents and size when
            // the button is measured.
            view->viewport()->repaint(drawn);
            QWidget* card = view->cardDelegate()->card();
            QPushButton* button = nullptr;
            for (QPushButton* b : card->findChildren<QPushButton*>(QStringLiteral("receivedPaymentButton")))
                if (b->isVisibleTo(card))
                    button = b;
            ASSERT_NE(button, nullptr);
            const QRect shown(button->mapTo(card, QPoint()), button->size());
            // Measured inside the card, where a row of height h ends at pixel h - 1. In a card 200
            // high the button may end at 199 at the latest, or its lower edge is cut off.
            EXPECT_LE(shown.bottom(), drawn.height() - 1) << "the card is drawn " << drawn.height() << " px high, its button ends at " << shown.bottom();
        }
        // The page is fully taken down before the next width, so that its controllers are gone
        // when a new page registers the same tags.
        host.reset();
        feature_test::flushDeletes();
        settle();
    }
}

} // namespace due_page_test
