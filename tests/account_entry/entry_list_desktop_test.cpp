// The desktop entry list: its heading, columns and cells by voucher type, the keyboard rows and
// the scroll to a row, and one export at a time.

#include "tests/account_entry/entry_list_test_support.h"

#include "app/core/country/currency_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"

#include <QLabel>

using namespace entry_list_test;

namespace {

using Table = GenericWebTable<AccountingEntryData>;

// Gives the text of the labels found anywhere under the row, with empty ones left out. A null row
// gives an empty list, so a `contains` check on it fails as an expectation and the test does not
// crash.
QStringList texts(QWidget* row)
{
    QStringList out;
    for (auto* label : row ? row->findChildren<QLabel*>() : QList<QLabel*>())
        if (!label->text().isEmpty())
            out << label->text();
    return out;
}

} // namespace

// Builds its lists from rows set by hand, so the cell and key tests need no list reply. The tests
// for search and export use showSales and the fake server.
class EntryListDesktopTest : public EntryListTest {
protected:
    // A list of `typeLabel` on a controller without an endpoint, holding `rows`.
    GenericEntryListScreen* showType(const QString& typeLabel, QList<AccountingEntryData> rows, const QString& title = QStringLiteral("Entries"))
    {
        // The earlier page and its pending deletes go first, so one test can call this for type
        // after type without an old screen still reacting to the new controller.
        host.reset();
        feature_test::flushDeletes();
        // The tag joins type and title, as in "desktop CashEntries", so the types tried in one
        // test do not share a controller.
        auto* c = bx::put(new GenericEntryController(typeLabel), QStringLiteral("desktop ") + typeLabel + title);
        // The rows are in place before the page is built, so the screen starts with its data.
        c->entries.rows.set(std::move(rows));
        host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
        // The lambdas capture this copy of the handle and not the fixture itself.
        auto opened = openedEntries;
        QWidget* page = host->push([c, typeLabel, title, opened] {
            return new GenericEntryListScreen({.title = title, .typeLabel = typeLabel, .controller = c, .onAddEdit = [opened](std::optional<AccountingEntryData> e) {
                                                   // Records what the screen asked to open: the entry's
                                                   // id, -1 for an entry without an id, 0 for a new
                                                   // entry. A list of {0, 2} therefore reads as one
                                                   // add, then an edit of entry 2.
                                                   opened->append(e ? e->id.value_or(-1) : 0);
                                                   return bx::finishedTask();
                                               }});
        });
        settle();
        return qobject_cast<GenericEntryListScreen*>(page);
    }
    // The cast to Table is unchecked, so the screen must be a desktop one with its table built.
    static QStringList columnTitles(GenericEntryListScreen* s)
    {
        QStringList out;
        for (const auto& column : static_cast<Table*>(s->table())->props().columns)
            out << column.title;
        return out;
    }
};

// listHeading is called without a screen, so the naming cases run first and alone. The button and
// the empty messages then need real pages.
TEST_F(EntryListDesktopTest, TheHeadingAndTheTextsFollowTheTitleAndTheType)
{
    struct Case {
        const char* title;
        const char* heading;
    };
    // Most cases turn a final "Entry" into "Entries" or leave a title that is already plural. The
    // sales titles are the exception: "sales entry", even in lower case, gives "Sales Invoices".
    // "Credit Note" gains an s, but "Credit Note With Stock" stays as it is.
    for (const Case& k : {Case{"Bank Entry", "Bank Entries"}, Case{"Expenses Entry", "Expenses Entries"}, Case{"Sales Invoice", "Sales Invoices"},
                          Case{"sales entry", "Sales Invoices"}, Case{"Purchase Entry", "Purchase Entries"}, Case{"Credit Note", "Credit Notes"},
                          Case{"Credit Note With Stock", "Credit Note With Stock"}, Case{"Journal Entries", "Journal Entries"},
                          Case{"GST Expenses", "GST Expenses"}, Case{"Cash Entry", "Cash Entries"}})
        EXPECT_EQ(GenericEntryListScreen::listHeading(QString::fromLatin1(k.title)), QString::fromLatin1(k.heading)) << k.title;

    // Type and title differ here on purpose, which shows that the button and the empty message
    // take the type ("GstExpense") and not the title ("GST Expenses").
    GenericEntryListScreen* gst = showType(QStringLiteral("GstExpense"), {}, QStringLiteral("GST Expenses"));
    EXPECT_EQ(gst->webFrame()->addButton()->text(), QStringLiteral("Add GstExpense"));
    auto* empty = gst->webFrame()->emptyState()->findChild<QLabel*>(QStringLiteral("emptyStateMessage"));
    EXPECT_EQ(empty->text(), QStringLiteral("No GstExpense entries found"));
    EXPECT_EQ(gst->webFrame()->shown(), WebListLayout::Shown::Empty);

    // The empty page answers both the first load and the search, so the only thing that changes
    // the message is the active search text.
    server.reply("POST", "sale_list", FakeReply::json(page(0)));
    GenericEntryListScreen* s = showSales(1280);
    s->search(QStringLiteral("abc"));
    // The search waits on the test clock before it asks, so the clock is moved by hand and the
    // test needs no real delay.
    clock.clock.advance(500);
    settle();
    empty = s->webFrame()->emptyState()->findChild<QLabel*>(QStringLiteral("emptyStateMessage"));
    EXPECT_EQ(empty->text(), QStringLiteral("No Sale entries match your search"));
}

TEST_F(EntryListDesktopTest, EachTypeTakesItsColumnsAndItsAmountsAndNames)
{
    // Formatting "0" and cutting its last character leaves the currency prefix, so the test names
    // no symbol. This needs the symbol to stand before the amount and zero to be written as a
    // single digit.
    const QString sym = CurrencyHelper::formatAmountWithCurrency(QStringLiteral("0")).chopped(1);
    struct Case {
        const char* typeLabel;
        const char* firstColumn;
        const char* amount1500;
    };
    // Each row carries "1500.00". The first five types drop the zero fraction and show 1500, while
    // the journal and the two note types keep 1500.00.
    const Case cases[] = {
        {"Cash", "Party / Company Name", "1500"},
        {"Sale", "Company / Customer Name", "1500"},
        {"Estimate/Sales Order", "Company / Customer Name", "1500"},
        {"Purchase Order", "Company / Supplier Name", "1500"},
        {"GstExpense", "Expense / Party Name", "1500"},
        {"Journal", "Company / Party Name", "1500.00"},
        {"Credit Note", "Company / Party Name", "1500.00"},
        {"Debit Note", "Company / Party Name", "1500.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typeLabel);
        // The three rows cover a whole amount, a fraction that each type must keep, and no amount
        // at all, which shows as 0.
        QList<AccountingEntryData> rows{AccountingEntryData{.id = 1, .partyName = QStringLiteral("A"), .totalAmount = QStringLiteral("1500.00")},
                                        AccountingEntryData{.id = 2, .partyName = QStringLiteral("B"), .totalAmount = QStringLiteral("1500.50")},
                                        AccountingEntryData{.id = 3, .partyName = QStringLiteral("C")}};
        GenericEntryListScreen* s = showType(QString::fromLatin1(k.typeLabel), rows);
        ASSERT_NE(s->table(), nullptr);
        EXPECT_EQ(columnTitles(s).value(0), QString::fromLatin1(k.firstColumn));
        // `contains` on a string list compares whole label texts, so an expected "1500" is not met
        // by a cell that shows "1500.00".
        EXPECT_TRUE(texts(s->table()->builtRow(0)).contains(sym + QString::fromLatin1(k.amount1500))) << texts(s->table()->builtRow(0)).join(" | ").toStdString();
        EXPECT_TRUE(texts(s->table()->builtRow(1)).contains(sym + QStringLiteral("1500.50")));
        EXPECT_TRUE(texts(s->table()->builtRow(2)).contains(sym + QStringLiteral("0")));
    }
    GenericEntryListScreen* cash = showType(QStringLiteral("Cash"), {});
    EXPECT_EQ(columnTitles(cash), (QStringList{"Party / Company Name", "Cash / Bank Account", "Voucher Type", "Amount", "Date", "Voucher / Ref No", "Actions"}));
}

TEST_F(EntryListDesktopTest, ACashRowWithoutANameShowsItsAccountAndTheVoucherTypeTakesItsColour)
{
    // The literal "No Name" counts as a missing name: the row falls back to the company name of
    // its cash or bank account.
    AccountingEntryData named{.id = 1, .partyName = QStringLiteral("No Name"), .paymentReceiptType = QStringLiteral("Receipt")};
    named.cashBankAccountDetail = CustomerListData{.id = 9001, .username = QStringLiteral("Cash"), .companyName = QStringLiteral("Cash in Hand")};
    // With neither a name nor an account there is nothing to fall back to, so "No Name" itself is
    // shown.
    AccountingEntryData bare{.id = 2, .paymentReceiptType = QStringLiteral("Payment")};
    // Without a receipt or payment type the tag falls back to the list's own type, "Cash", in the
    // same ink as a payment.
    AccountingEntryData none{.id = 3};
    GenericEntryListScreen* s = showType(QStringLiteral("Cash"), {named, bare, none});
    const QStringList first = texts(s->table()->builtRow(0));
    EXPECT_TRUE(first.contains(QStringLiteral("Cash in Hand"))) << first.join(" | ").toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("No Name")));
    EXPECT_TRUE(texts(s->table()->builtRow(1)).contains(QStringLiteral("No Name")));
    const auto tagOf = [&](int row) { return s->table()->builtRow(row)->findChild<QLabel*>(QStringLiteral("voucherTypeTag")); };
    struct Case {
        int row;
        const char* text;
        const char* ink;
    };
    for (const Case& k : {Case{0, "Receipt", "#16a34a"}, Case{1, "Payment", "#f04319"}, Case{2, "Cash", "#f04319"}}) {
        ASSERT_NE(tagOf(k.row), nullptr);
        EXPECT_EQ(tagOf(k.row)->text(), QString::fromLatin1(k.text));
        EXPECT_TRUE(tagOf(k.row)->styleSheet().contains(QStringLiteral("color: ") + QString::fromLatin1(k.ink))) << tagOf(k.row)->styleSheet().toStdString();
    }
}

TEST_F(EntryListDesktopTest, TheLookupRowMovesWithinTheEntriesOpensItsEntryAndScrollsItIntoView)
{
    QList<AccountingEntryData> rows;
    // Ids run one ahead of the row index, so opening index 2 must record id 3.
    for (qint64 i = 1; i <= 5; ++i)
        rows.append(AccountingEntryData{.id = i, .partyName = QStringLiteral("P%1").arg(i)});
    GenericEntryListScreen* s = showType(QStringLiteral("Journal"), rows);
    // No CustomListController has been put yet, and the key handler must cope with that.
    s->_onNextRow();
    EXPECT_TRUE(openedEntries->isEmpty()) << "nothing without the lookup list";
    auto* lookup = bx::put(new CustomListController);
    // -1 stands for no selection, and a step down from it lands on row 0.
    lookup->selectedTableRowIndex.set(-1);
    s->_onNextRow();
    EXPECT_EQ(lookup->selectedTableRowIndex.peek(), 0);
    // Five rows make 4 the last index. A further step neither wraps to 0 nor runs past the end.
    lookup->selectedTableRowIndex.set(4);
    s->_onNextRow();
    EXPECT_EQ(lookup->selectedTableRowIndex.peek(), 4) << "the last row stays";
    lookup->selectedTableRowIndex.set(0);
    s->_onPreviousRow();
    EXPECT_EQ(lookup->selectedTableRowIndex.peek(), 0) << "the first row stays";
    lookup->selectedTableRowIndex.set(2);
    s->_onOpenSelectedRow();
    EXPECT_EQ(*openedEntries, QList<qint64>{3});

    struct Case {
        int index, offset, viewport, extent;
        std::optional<int> target;
    };
    // A row below the view scrolls down (offset 0 to 300), a row above it scrolls back (700 to
    // 650), and a row already in view gives no target. The target is capped at the extent, so the
    // same 300 becomes 200 when the extent is 200. Index -1 gives no target.
    for (const Case& k : {Case{10, 0, 500, 5000, 300}, Case{10, 700, 500, 5000, 650}, Case{10, 400, 500, 5000, std::nullopt}, Case{0, 0, 500, 5000, std::nullopt},
                          Case{10, 0, 500, 200, 200}, Case{-1, 0, 500, 5000, std::nullopt}})
        EXPECT_EQ(GenericEntryListScreen::scrollTargetFor(k.index, k.offset, k.viewport, k.extent), k.target) << k.index << " at " << k.offset;
}

TEST_F(EntryListDesktopTest, ASecondExportWhileTheFirstRunsAsksForNothing)
{
    // The gate holds the first reply back, which keeps that export running while the second one is
    // asked for.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("GET", "sale_export", FakeReply::text("%PDF-1.4\n%%EOF\n", "application/pdf").heldBy(gate));
    GenericEntryListScreen* s = showSales(1280);
    s->exportAs(QStringLiteral("pdf"), QStringLiteral("print"));
    // The first request must have reached the server before the second call, or the final count of
    // one would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/sale_export").size() == 1; }));
    s->exportAs(QStringLiteral("pdf"), QStringLiteral("print"));
    // A turn of the event loop gives a second request the chance to go out before the count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestsTo("/api/sale_export").size(), 1u);
    // The controller goes first: its export is dropped, nothing is printed.
    host.reset();
    feature_test::flushDeletes();
    bx::remove<SalesEntryController>({}, true);
    gate->open();
}
