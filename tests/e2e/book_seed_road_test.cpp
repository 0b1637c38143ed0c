// Road test of the demo garage's books as its owner reads them: the cash and bank books, the
// journal and the sales register opened from the desktop menu and from the phone's More screen,
// each checked against what it shows: the customer keyed as " ACME" and as "ACME" in one bar,
// cheques with and without their dates, the journal a paisa apart, the bill without a party as
// "No Name", and totals that are the sums of the rows shown.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"
#include "app/widget/screen/account/report/journal_report/journal_report_screen.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/account/report/register_report/register_report_screen.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_query.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

using namespace road_test;

namespace book_seed_road {

const QString kGarageOwner = QStringLiteral("9876543210");

// Plain sums of what the rows carry, to the paisa.
double cents(double value)
{
    // Sums of doubles drift: 0.1 + 0.2 gives slightly more than 0.3, which becomes 30 after
    // scaling and rounding and then 0.3. Two amounts equal to the paisa come out as the same
    // double, so the journal checks can compare debit and credit with != directly.
    return std::round(value * 100) / 100;
}

// The amount a text shows ("₹12,345.50" → 12345.5); none when it holds no number.
std::optional<double> amountIn(const QString& text)
{
    // Takes the first number in the text and skips what stands before it, such as a currency sign.
    // A minus counts when it stands directly before the first digit. The commas may group the
    // digits in any way.
    static const QRegularExpression number(QStringLiteral("-?[0-9][0-9,]*(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QString(m.captured(0)).remove(QLatin1Char(',')).toDouble();
}

QString partyOf(const CashBankReportData& row)
{
    // The name is given as stored, with any leading space, and is empty when the row has no
    // opposite account or that account has no name. Callers trim it where both spellings should
    // count as one.
    return row.oppositeAccountDetail ? row.oppositeAccountDetail->name.value_or(QString()) : QString();
}

// Expected values are worked out from the rows the controllers hold and compared with what the
// widgets show, so the table, the cards, the totals and the charts are measured against the same
// data. Wide pages are read with rowTexts(), after scrollToEveryRow() has brought in all the rows;
// narrow ones with cardTextsAt(). openFromMore() and leavePage() form a pair on the phone: the
// second brings back the screen from which the first can start again.
class BookSeedRoadTest : public MenuRoadTest {
protected:
    // The book's header (totals and charts) shown now.
    BookReportHeader* header(QWidget* screen) const
    {
        for (BookReportHeader* h : screen->findChildren<BookReportHeader*>())
            if (h->isVisible())
                return h;
        return nullptr;
    }

    // The amount on the totals card titled `title`.
    std::optional<double> statValue(BookReportHeader* h, const QString& title) const
    {
        QList<QWidget*> cards;
        // Two card classes are in use for the totals, and both are accepted. Without a header the
        // list stays empty and the method returns nothing.
        for (QWidget* w : h ? h->findChildren<QWidget*>() : QList<QWidget*>())
            if ((qobject_cast<AccountingStatCard*>(w) || qobject_cast<ReportStatCard*>(w)) && w->isVisible())
                cards << w;
        for (QWidget* card : cards) {
            const QStringList texts = cardTexts(card);
            if (!texts.contains(title))
                continue;
            // The title is left out, so a digit in it could not be taken for the amount. The first
            // other text holding a number decides: a card with "Total Debit" and "₹1,200.00" gives
            // 1200. Callers turn a missing result into -1, which is far from the sums expected
            // here.
            for (const QString& text : texts)
                if (text != title)
                    if (const std::optional<double> value = amountIn(text))
                        return value;
        }
        return std::nullopt;
    }

    // One notch of the mouse wheel over the wide page (up for a positive `delta`).
    static void wheel(QScrollArea* page, int delta)
    {
        const QPoint at = page->viewport()->rect().center();
        // Qt counts 120 units of angle as one notch of a common wheel, and a negative value
        // scrolls down. sendEvent() delivers at once, but the page need not have moved when it
        // returns, so callers wait for the scroll bar.
        QWheelEvent event(at, page->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page->viewport(), &event);
    }

    // The texts of a row of the page's table, wheeled into view first as a reader does.
    QStringList rowTexts(BookReportLayout* frame, int row)
    {
        auto* table = frame->findChild<WebTableView*>(QStringLiteral("reportTable"));
        QScrollArea* page = frame->wideScroll();
        // An empty list makes the caller's contains() check fail, so a missing table shows up as a
        // failed expectation and not as a crash.
        if (!table || !page)
            return {};
        // The table has row widgets only for some of its rows, so the page is scrolled until this
        // one is built. The limit of 30 notches ends the loop for a row that does not come.
        for (int notch = 0; notch < 30 && !table->builtRow(row); ++notch) {
            QScrollBar* bar = page->verticalScrollBar();
            const int before = bar->value();
            // The row's top is taken in the coordinates of the scrolled content and compared with
            // the scroll position. With the bar at 400, a row at 900 lies below and needs
            // scrolling down, a row at 100 lies above and needs scrolling up.
            const bool down = table->mapTo(page->widget(), table->rowRect(row).topLeft()).y() >= before;
            // At the end already: the row is in sight and waits to be built, or the page is
            // still being laid out and has more to scroll in a moment.
            if (down ? before >= bar->maximum() : before <= bar->minimum()) {
                settleUntil([&] { return table->builtRow(row) || (down ? before < bar->maximum() : before > bar->minimum()); });
                // After the wait there are two ways out. The row is built or the page still ends
                // here, and scrolling is over; or the range has grown, and the next round scrolls
                // on.
                if (table->builtRow(row) || (down ? before >= bar->maximum() : before <= bar->minimum()))
                    break;
                continue;
            }
            wheel(page, down ? -120 : 120);
            // The eased scroll runs on the test's clock, which settling moves on.
            settleUntil([&] { return table->builtRow(row) || bar->value() != before; });
        }
        // Built and laid out: its cells show.
        settleUntil([&] { return table->builtRow(row) && !cardTexts(table->builtRow(row)).isEmpty(); });
        return cardTexts(table->builtRow(row));
    }

    // The texts of a narrow card.
    QStringList cardTextsAt(BookReportLayout* frame, int row)
    {
        CardListView* list = frame->cardList();
        // A row the model does not have gives an empty list, so the caller's check on the texts
        // fails and the delegate is not asked for an invalid index.
        if (!list || row >= list->model()->rowCount())
            return {};
        // The card is brought into view and the events are handled before it is read, so it is
        // read as the user would see it.
        list->scrollTo(list->model()->index(row, 0));
        QCoreApplication::processEvents();
        return cardTexts(list->cardDelegate()->cardFor(list->model()->index(row, 0)));
    }

    // Wheels down the wide page until the book holds `count` rows, as a reader going down the
    // whole list does.
    template <class C>
    void scrollToEveryRow(BookReportLayout* frame, C* c, int count)
    {
        // C can be any controller with these paging fields; the tests use it for the cash and bank
        // books and for the register. It asserts, so it has to be called within
        // ASSERT_NO_FATAL_FAILURE. Without it the sums below would cover the first page alone.
        QScrollArea* page = frame->wideScroll();
        ASSERT_NE(page, nullptr);
        // Loading goes by scrolling, so the loop watches two things, the number of rows and the
        // scroll bar. The limit of 60 notches keeps a book that stops short of `count` from
        // looping for ever.
        for (int notch = 0; notch < 60 && c->items.peek().size() < count; ++notch) {
            QScrollBar* bar = page->verticalScrollBar();
            const int before = bar->value();
            const int rows = int(c->items.peek().size());
            if (before < bar->maximum()) {
                wheel(page, -120);
                settleUntil([&] { return int(c->items.peek().size()) > rows || bar->value() != before; });
            } else {
                // At the end: the next page is on its way, there is none, or the page is still
                // being laid out and has more to scroll in a moment.
                settleUntil([&] {
                    // Any of three events ends this wait: new rows have come, the page has grown
                    // so that there is room to scroll, or the controller has nothing more to load
                    // and is at rest.
                    return int(c->items.peek().size()) > rows || bar->value() < bar->maximum() ||
                           (!c->hasMore.peek() && !c->isLoadingMore.peek() && idle());
                });
                // No new rows and no more room: more notches would change nothing, so the loop
                // ends and the assertion below reports how far the book came.
                if (int(c->items.peek().size()) == rows && bar->value() >= bar->maximum())
                    break;
            }
        }
        // A load begun by the last notch is allowed to finish before the rows are counted. The
        // count must match exactly, so a page that was added twice fails just as a missing one
        // does.
        settleUntil([&] { return !c->isLoadingMore.peek() && idle(); });
        ASSERT_EQ(int(c->items.peek().size()), count)
            << "the book's pages did not all come: page " << c->currentPage.peek() << ", more " << c->hasMore.peek() << ", loading "
            << c->isLoading.peek() << "/" << c->isLoadingMore.peek() << ", at " << page->verticalScrollBar()->value() << " of "
            << page->verticalScrollBar()->maximum();
    }

    // The phone's More screen (its groups laid out in sections), then each tile of `path`, the
    // later ones in the sheets the earlier open.
    void openFromMore(const QStringList& path)
    {
        // A press while the home still starts can be lost: the user presses again.
        for (int attempt = 0; attempt < 3 && !shownNamed(QStringLiteral("genericMoreScreen")); ++attempt) {
            // `slot` is found anew at each poll and pressed right after the wait, so it is the
            // button of the last look. When the More screen is already up, as after leavePage(),
            // the loop does not run.
            QWidget* slot = nullptr;
            ASSERT_TRUE(settleUntil([&] { return (slot = shownNamed(QStringLiteral("barSlot:Dashboard"))) != nullptr && idle(); }));
            ASSERT_NO_FATAL_FAILURE(press(slot));
            settleUntil([&] { return shownNamed(QStringLiteral("genericMoreScreen")) != nullptr; });
        }
        ASSERT_NE(shownNamed(QStringLiteral("genericMoreScreen")), nullptr) << "the More screen did not show";
        for (const QString& label : path) {
            QAbstractButton* tile = nullptr;
            ASSERT_TRUE(settleUntil([&] {
                // Reset at each poll, so that a tile seen earlier and gone since is not pressed.
                // For {"Register", "Sales Register"} the second round waits until the sheet opened
                // by the first press shows its own tile.
                tile = nullptr;
                for (QWidget* w : shownAll(QStringLiteral("menuGridCard")))
                    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text() == label)
                        tile = button;
                return tile != nullptr;
            })) << "no tile " << label.toStdString() << " among " << [&] {
                // The message of an assertion is built when it fails, so this lambda, with its
                // screenshot, does not run on the way through. It lists the tiles that were there
                // instead of the one wanted.
                QStringList shownTiles;
                for (QWidget* w : shownAll(QStringLiteral("menuGridCard")))
                    if (auto* button = qobject_cast<QAbstractButton*>(w))
                        shownTiles << button->text();
                saveScreenshot(host.get(), QStringLiteral("e2e-seed-no-tile"));
                return shownTiles.join(QStringLiteral(", ")).toStdString();
            }();
            ASSERT_NO_FATAL_FAILURE(press(tile));
        }
    }

    // Back from a narrow report page to the More screen.
    void leavePage()
    {
        QWidget* back = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (back = shownNamed(QStringLiteral("appBarBackButton"))) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(press(back));
        // Waits until no report page is visible. The books share their layout, and the bank and
        // cash books even their screen, so a page still closing could be taken for the next one.
        ASSERT_TRUE(settleUntil([&] { return shown<BookReportLayout>() == nullptr && idle(); })) << "the page did not close";
    }
};

TEST_F(BookSeedRoadTest, OnTheDesktopTheBooksShowTheSeededCasesAndTheirTotals)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));

    // The cash book: the customer keyed twice reads "ACME" and adds up in one bar.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Cash & Bank"), QStringLiteral("Cash Report")}));
    CashBankReportScreen* cash = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        cash = shown<CashBankReportScreen>();
        return cash && cash->controller()->reportType == QLatin1String("cash") && cash->controller()->items.peek().size() >= 10 && idle();
    })) << "the cash book did not show";
    // The first page of ten rows is enough for the wait above, but the sums need all 15.
    ASSERT_NO_FATAL_FAILURE(scrollToEveryRow(cash->frame(), cash->controller(), 15));
    {
        // A copy of the list: the rows being checked stay the same while rowTexts() scrolls the
        // page.
        const QList<CashBankReportData> rows = cash->controller()->items.peek();
        QSet<QString> stored;
        double acme = 0, received = 0, paid = 0;
        int acmeRows = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const QString party = partyOf(rows[i]);
            stored << party;
            // "Receipt" counts as received, and any other type as paid, so the two sums together
            // cover all rows.
            const double amount = report_detail::amountOrZero(rows[i].amount);
            (rows[i].paymentReceiptType == QStringLiteral("Receipt") ? received : paid) += amount;
            // Trimmed for the sum, so " ACME" and "ACME" add up together; the table row is then
            // checked for the name as stored, with its space.
            if (party.trimmed() == QLatin1String("ACME")) {
                acme += amount;
                ++acmeRows;
                EXPECT_TRUE(rowTexts(cash->frame(), i).contains(party)) << "row " << i << " names its party";
            }
        }
        // Four stored spellings stand for three customers. The check on the bars below expects
        // just the three, which shows that the chart joins what the rows keep apart.
        EXPECT_EQ(stored, (QSet<QString>{QStringLiteral(" ACME"), QStringLiteral("ACME"), QStringLiteral("Chetan Rao"), QStringLiteral("Deepa Nair")}));
        EXPECT_GE(acmeRows, 2);
        BookReportHeader* h = header(cash);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->bars(), nullptr);
        EXPECT_EQ(h->barsCard()->titleText(), QStringLiteral("Top Counterparties by Volume"));
        EXPECT_EQ(h->donutCard()->titleText(), QStringLiteral("CASH Flow Overview"));
        QStringList labels;
        for (const ChartItem& bar : h->bars()->props().items) {
            labels << bar.label;
            if (bar.label == QLatin1String("ACME"))
                EXPECT_NEAR(bar.value, acme, 0.005) << "both spellings in one bar";
        }
        // Sorted because the test is about which bars there are, not about their order by volume.
        labels.sort();
        EXPECT_EQ(labels, (QStringList{QStringLiteral("ACME"), QStringLiteral("Chetan Rao"), QStringLiteral("Deepa Nair")}));
        // The card shows two decimals, so the sum is rounded the same way first. The margin of
        // 0.006 is a little over half a paisa: a total a whole paisa off fails.
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Receipted")).value_or(-1), cents(received), 0.006);
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Payment")).value_or(-1), cents(paid), 0.006);
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Amount")).value_or(-1), cents(received + paid), 0.006);
    }
    checkScreen(QStringLiteral("seeded cash book 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-cash-book-1280")).isEmpty());

    // The bank book: a cheque with its date, one without and a transfer without a cheque.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Cash & Bank"), QStringLiteral("Bank Report")}));
    CashBankReportScreen* bank = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        bank = shown<CashBankReportScreen>();
        return bank && bank->controller()->reportType == QLatin1String("bank") && bank->controller()->items.peek().size() >= 10 && idle();
    })) << "the bank book did not show";
    ASSERT_NO_FATAL_FAILURE(scrollToEveryRow(bank->frame(), bank->controller(), 12));
    {
        const QList<CashBankReportData> rows = bank->controller()->items.peek();
        int dated = 0, undated = 0, none = 0;
        double received = 0, paid = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const QString number = rows[i].checkDdNumber.value_or(QString());
            const QString date = rows[i].checkDdDate.value_or(QString());
            // The cell has three forms. Number "4711" with date "D" reads "4711 (D)", without a
            // date "4711", and without a number "-", whatever the date is.
            QString cell = QStringLiteral("-");
            if (number.isEmpty()) {
                ++none;
            } else if (date.isEmpty()) {
                ++undated;
                cell = number;
            } else {
                ++dated;
                cell = number + QStringLiteral(" (") + date + QStringLiteral(")");
            }
            EXPECT_TRUE(rowTexts(bank->frame(), i).contains(cell)) << "row " << i << " shows " << cell.toStdString();
            (rows[i].paymentReceiptType == QStringLiteral("Receipt") ? received : paid) += report_detail::amountOrZero(rows[i].amount);
        }
        // Each form must occur at least once, or the loop could pass without having tested it.
        EXPECT_GT(dated, 0);
        EXPECT_GT(undated, 0);
        EXPECT_GT(none, 0);
        BookReportHeader* h = header(bank);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->donutCard()->titleText(), QStringLiteral("BANK Flow Overview"));
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Receipted")).value_or(-1), cents(received), 0.006);
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Payment")).value_or(-1), cents(paid), 0.006);
    }
    checkScreen(QStringLiteral("seeded bank book 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-bank-book-1280")).isEmpty());

    // The journal: one voucher a paisa apart, the difference in red; one over four accounts.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Journal Report")}));
    JournalReportScreen* journal = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        journal = shown<JournalReportScreen>();
        return journal && journal->controller()->items.peek().size() == 8 && idle();
    })) << "the journal did not show its eight vouchers";
    {
        const QList<JournalReportData> rows = journal->controller()->items.peek();
        int off = 0, split = 0;
        double debit = 0, credit = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // Rounded before they are compared, so the difference counted here is a real one in
            // paisa and not noise in the last digits of a double.
            const double d = cents(report_detail::amountOrZero(rows[i].totalDebit));
            const double cr = cents(report_detail::amountOrZero(rows[i].totalCredit));
            debit += d;
            credit += cr;
            const QStringList texts = rowTexts(journal->frame(), i);
            // The row has to write the difference with two decimals as a text of its own: "0.01"
            // for the voucher that is apart, "0.00" for the others.
            if (d != cr) {
                ++off;
                EXPECT_TRUE(texts.contains(QStringLiteral("0.01"))) << "row " << i << ": " << texts.join(" | ").toStdString();
            } else {
                EXPECT_TRUE(texts.contains(QStringLiteral("0.00"))) << "row " << i << ": " << texts.join(" | ").toStdString();
            }
            const QList<JournalReportItem> lines = rows[i].items.value_or(QList<JournalReportItem>());
            // The table shortens a voucher of four lines to the first two account names and the
            // number left over: A, B, C and D read "A, B +2 more".
            if (lines.size() == 4) {
                ++split;
                const QString shortText =
                    lines[0].accountName.value_or(QString()) + QStringLiteral(", ") + lines[1].accountName.value_or(QString()) + QStringLiteral(" +2 more");
                EXPECT_TRUE(texts.contains(shortText)) << texts.join(" | ").toStdString();
            }
        }
        EXPECT_EQ(off, 1) << "one voucher is a paisa apart";
        EXPECT_EQ(split, 1);
        BookReportHeader* h = header(journal);
        ASSERT_NE(h, nullptr);
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Debit")).value_or(-1), cents(debit), 0.006);
        EXPECT_NEAR(statValue(h, QStringLiteral("Total Credit")).value_or(-1), cents(credit), 0.006);
        // The margin is narrower here than for the other totals, since a difference of 0.00 or
        // 0.02 has to fail against 0.01.
        EXPECT_NEAR(statValue(h, QStringLiteral("Difference")).value_or(-1), 0.01, 0.001);
        // Asserted before the next line reads the third entry, which would lie outside a shorter
        // list.
        ASSERT_EQ(h->state().stats.size(), 3);
        EXPECT_EQ(h->state().stats[2].color, QColor(QStringLiteral("#F44336"))) << "a paisa apart is a mismatch";
    }
    checkScreen(QStringLiteral("seeded journal 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-journal-1280")).isEmpty());

    // The sales register: the bill without a party adds to no bar; the footer sums the bills.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Register"), QStringLiteral("Sales Register")}));
    RegisterReportScreen* sales = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        sales = shown<RegisterReportScreen>();
        return sales && sales->controller()->reportType == RegisterType::sales && !sales->controller()->items.peek().isEmpty() && idle();
    })) << "the sales register did not show";
    ASSERT_NO_FATAL_FAILURE(scrollToEveryRow(sales->frame(), sales->controller(), 12));
    {
        const QList<RegisterReportData> bills = sales->controller()->items.peek();
        double taxable = 0, state = 0, central = 0, integrated = 0, total = 0;
        // Bills are added up by trimmed party name, the key the bars use as their label. The bill
        // without a party goes into the totals above but not into this map.
        QMap<QString, double> byParty;
        int nameless = 0;
        for (const RegisterReportData& bill : bills) {
            taxable += report_detail::amountOrZero(bill.gstAssessableAmount);
            state += report_detail::amountOrZero(bill.stateTaxAmount);
            central += report_detail::amountOrZero(bill.centralTaxAmount);
            integrated += report_detail::amountOrZero(bill.integratedTaxAmount);
            total += report_detail::amountOrZero(bill.billAmount);
            const QString party = bill.partyName.value_or(QString()).trimmed();
            if (party.isEmpty())
                ++nameless;
            else
                byParty[party] += report_detail::amountOrZero(bill.billAmount);
        }
        EXPECT_EQ(nameless, 1);
        BookReportHeader* h = header(sales);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->bars(), nullptr);
        EXPECT_EQ(h->barsCard()->titleText(), QStringLiteral("Top Invoiced Parties"));
        // The chart stops at five parties, so the bars are checked one by one against the map and
        // not the map against the bars.
        EXPECT_EQ(h->bars()->props().items.size(), 5);
        for (const ChartItem& bar : h->bars()->props().items) {
            EXPECT_FALSE(bar.label.trimmed().isEmpty());
            EXPECT_NE(bar.label, QStringLiteral("No Name"));
            // A bar whose label is not a party of the bills finds -1 in the map and fails.
            EXPECT_NEAR(bar.value, byParty.value(bar.label, -1), 0.005) << bar.label.toStdString();
        }
        // The register's cards write whole rupees.
        EXPECT_NEAR(statValue(h, QStringLiteral("Taxable")).value_or(-1), taxable, 0.51);
        // A card in whole rupees can be half a rupee away from the exact sum: 1234.50 may be
        // written as 1,235. The margin of 0.51 allows that, while a card one full rupee off fails.
        EXPECT_NEAR(statValue(h, QStringLiteral("State Tax")).value_or(-1), state, 0.51);
        EXPECT_NEAR(statValue(h, QStringLiteral("Central Tax")).value_or(-1), central, 0.51);
        EXPECT_NEAR(statValue(h, QStringLiteral("Int. Tax")).value_or(-1), integrated, 0.51);
        EXPECT_NEAR(statValue(h, QStringLiteral("Bill Amount")).value_or(-1), total, 0.51);
    }
    checkScreen(QStringLiteral("seeded sales register 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-sales-register-1280")).isEmpty());
    // With its filter panel open, then shut by a second press.
    auto* filter = sales->frame()->filterRow();
    ASSERT_TRUE(filter && filter->webFilterButton());
    ASSERT_NO_FATAL_FAILURE(press(filter->webFilterButton()));
    ASSERT_TRUE(settleUntil([&] { return sales->frame()->sidePanel() && sales->frame()->sidePanel()->isVisible(); })) << "Filter opens the panel";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-sales-register-panel-1280")).isEmpty());
    // The same button opens and shuts the panel, so this press depends on the panel being open
    // already.
    ASSERT_NO_FATAL_FAILURE(press(filter->webFilterButton()));
    EXPECT_TRUE(settleUntil([&] { return !sales->controller()->showFilterPanel.peek() && !sales->frame()->sidePanel()->isVisible(); }));
}

TEST_F(BookSeedRoadTest, OnAPhoneTheBooksShowTheSeededCasesOnTheirCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));

    // The bank book's cards: the customer under both spellings, each as it was keyed.
    ASSERT_NO_FATAL_FAILURE(openFromMore({QStringLiteral("Bank")}));
    CashBankReportScreen* bank = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        bank = shown<CashBankReportScreen>();
        return bank && bank->frame()->cardList() && bank->frame()->cardList()->model()->rowCount() >= 10 && idle();
    })) << "the bank book did not show";
    {
        const QList<CashBankReportData> rows = bank->controller()->items.peek();
        QSet<QString> seen;
        // The check stops at ten cards: nothing scrolls the list to further pages here, and the
        // wait above has made sure of the first ten.
        for (int i = 0; i < rows.size() && i < 10; ++i) {
            const QStringList texts = cardTextsAt(bank->frame(), i);
            EXPECT_TRUE(texts.contains(partyOf(rows[i]))) << "card " << i << ": " << texts.join(" | ").toStdString();
            // Trimmed, so either spelling of the customer among these cards is enough for the
            // check after the loop.
            seen << partyOf(rows[i]).trimmed();
        }
        EXPECT_TRUE(seen.contains(QStringLiteral("ACME")));
        BookReportHeader* h = header(bank);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->donutCard()->titleText(), QStringLiteral("BANK Flow Overview"));
    }
    checkScreen(QStringLiteral("seeded bank book 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-bank-book-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(leavePage());

    ASSERT_NO_FATAL_FAILURE(openFromMore({QStringLiteral("Cash")}));
    CashBankReportScreen* cash = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        cash = shown<CashBankReportScreen>();
        // The report type is part of the wait because the bank book closed just before uses the
        // same screen class.
        return cash && cash->controller()->reportType == QLatin1String("cash") && cash->frame()->cardList() &&
               cash->frame()->cardList()->model()->rowCount() >= 10 && idle();
    })) << "the cash book did not show";
    checkScreen(QStringLiteral("seeded cash book 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-cash-book-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(leavePage());

    // The journal's cards: "Mismatch" on the voucher a paisa apart, "Balanced" on the others.
    ASSERT_NO_FATAL_FAILURE(openFromMore({QStringLiteral("Journal")}));
    JournalReportScreen* journal = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        journal = shown<JournalReportScreen>();
        return journal && journal->frame()->cardList() && journal->frame()->cardList()->model()->rowCount() == 8 && idle();
    })) << "the journal did not show";
    {
        const QList<JournalReportData> rows = journal->controller()->items.peek();
        int mismatched = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList texts = cardTextsAt(journal->frame(), i);
            // Both amounts are rounded to the paisa first, as on the desktop, so the test and the
            // card are asked about the same difference. The bool then counts as 0 or 1 in the sum
            // below.
            const bool apart = cents(report_detail::amountOrZero(rows[i].totalDebit)) != cents(report_detail::amountOrZero(rows[i].totalCredit));
            mismatched += apart;
            EXPECT_TRUE(texts.contains(apart ? QStringLiteral("Mismatch") : QStringLiteral("Balanced"))) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("Voucher #") + rows[i].voucherNumber.value_or(QString()))) << texts.join(" | ").toStdString();
        }
        EXPECT_EQ(mismatched, 1);
    }
    checkScreen(QStringLiteral("seeded journal 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-journal-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(leavePage());

    // The sales register's cards: "No Name" for the counter sale, no badge without a GSTIN.
    ASSERT_NO_FATAL_FAILURE(openFromMore({QStringLiteral("Register"), QStringLiteral("Sales Register")}));
    RegisterReportScreen* sales = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        sales = shown<RegisterReportScreen>();
        return sales && sales->frame()->cardList() && sales->frame()->cardList()->model()->rowCount() >= 10 && idle();
    })) << "the sales register did not show";
    {
        const QList<RegisterReportData> bills = sales->controller()->items.peek();
        int nameless = 0, withoutGstin = 0;
        // Both counters cover the first ten bills, so the totals expected after the loop hold for
        // these and not for the whole register.
        for (int i = 0; i < bills.size() && i < 10; ++i) {
            const QStringList texts = cardTextsAt(sales->frame(), i);
            const QString party = bills[i].partyName.value_or(QString());
            const QString gstin = bills[i].partyGstinNo.value_or(QString());
            if (party.isEmpty()) {
                ++nameless;
                EXPECT_TRUE(texts.contains(QStringLiteral("No Name"))) << texts.join(" | ").toStdString();
            } else {
                EXPECT_TRUE(texts.contains(party)) << texts.join(" | ").toStdString();
            }
            if (gstin.isEmpty()) {
                // Counts a bill with a party but no GSTIN. The counter sale, which has no party,
                // is left out here and counted in `nameless`.
                withoutGstin += !party.isEmpty();
                for (const QString& t : texts)
                    EXPECT_FALSE(QRegularExpression(QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][0-9A-Z]{3}$")).match(t).hasMatch())
                        << "a badge without a GSTIN: " << t.toStdString();
            } else {
                EXPECT_TRUE(texts.contains(gstin)) << texts.join(" | ").toStdString();
            }
        }
        EXPECT_EQ(nameless, 1) << "the counter sale is on the first page";
        EXPECT_EQ(withoutGstin, 1);
    }
    checkScreen(QStringLiteral("seeded sales register 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-seed-sales-register-390")).isEmpty());
}

} // namespace book_seed_road
