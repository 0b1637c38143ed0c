// The desktop data table inside the list frame: keyboard selection and paging through the
// key handler, load more at the end, rows it replaces or marks, sideways scrolling, and that
// it builds only the rows in sight.

#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "platform/state/manual_clock.h"
#include "platform/state/rx.h"
#include "tests/web_kit/web_kit_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The id says which row a record is, and the model matches rows by it. The defaulted comparison
// also takes in party and amount, so a renamed record is unequal to its old self while still being
// the same row.
struct Ledger {
    int id = 0;
    QString party;
    double amount = 0;
    bool operator==(const Ledger&) const = default;
};

// Ids equal positions, so an id in tapped can be compared with a row number. ledger(10) is the
// beginning of ledger(30): setting it cuts the list short and leaves rows 0 to 9 as they were.
QList<Ledger> ledger(int count)
{
    QList<Ledger> rows;
    for (int i = 0; i < count; ++i)
        rows.append({i, QStringLiteral("Party %1").arg(i), 100.0 + i});
    return rows;
}

class TableTest : public webkit::KitTest {
protected:
    // The defaults give a table taller than its window: 30 rows of 50 make 1500 against a window
    // height of 760, so paging has somewhere to go.
    struct Options {
        int rows = 30;
        bool tappable = true;
        std::optional<int> minWidth{};
        std::function<QWidget*(const Ledger&, int)> rowBuilder{};
        std::function<bool(const Ledger&)> isRowSelected{};
        QSize window{1280, 760};
        // The columns' least widths, by column.
        std::vector<int> least{};
    };

    // Builds from the inside out: records, the model reading them, the table, the frame around it,
    // then the page in a shown window. Returns once the table has registered or the wait has run
    // out.
    void build(Options o)
    {
        records = std::make_shared<bx::Rx<QList<Ledger>>>(ledger(o.rows));
        auto* page = new QWidget;
        // The model's reader holds its own share of the records, so they live as long as the model
        // does. The model belongs to the page and goes with the window.
        auto* model = new bx::RxListModel<Ledger>([r = records] { return r->value(); },
                                                  {.sameRow = [](const Ledger& a, const Ledger& b) { return a.id == b.id; }}, page);
        GenericWebTable<Ledger>::Props props{
            .items = model,
            .columns = {WebTableColumn<Ledger>::text("Party", 20, [](const Ledger& l) { return l.party; }),
                        WebTableColumn<Ledger>::text("Amount", 10, [](const Ledger& l) { return QString::number(l.amount, 'f', 2); },
                                                     Qt::AlignRight)},
            .minWidth = o.minWidth,
            .rowBuilder = o.rowBuilder,
            .isRowSelected = o.isRowSelected};
        // Leaving onRowTap unset is what makes a table without row selection; there is no separate
        // switch for it.
        if (o.tappable)
            props.onRowTap = [this](const Ledger& l) { tapped.append(l.id); };
        // Stops at the shorter of the two lists, so with fewer widths than columns the remaining
        // columns keep the least width they already have.
        for (std::size_t i = 0; i < o.least.size() && i < std::size_t(props.columns.size()); ++i)
            props.columns[qsizetype(i)].minWidth = o.least[i];
        // The properties are moved into the table, so every change to them has to come before this
        // line.
        table = new GenericWebTable<Ledger>(std::move(props));
        WebShortcutConfig paging;
        paging.hasMore = true;
        // Counts the request and adds no rows, so a test can stay at the end and ask again.
        paging.onLoadMore = [this] { ++loadMores; };
        frame = new WebListLayout({.title = "Ledger", .isLoadingMore = loadingMore, .child = table, .shortcutConfig = paging});
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(frame);
        show(page, o.window);
        // The table may register only after it is shown, so events are run until it does, for at
        // most 3000 ms. Running out of time is not reported here; keys sent afterwards would miss
        // the table's actions.
        const QDeadlineTimer deadline(3000);
        while (!table->isRegistered() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle(10);
    }

    // The frame does the vertical scrolling; the table itself has only the sideways scroll area.
    QScrollBar* bar() const { return frame->scrollView()->verticalScrollBar(); }
    // The rows in one page step: four fifths of the visible height, in whole rows of 50. A
    // viewport 600 high gives 480 / 50 = 9.6, so 9.
    int pageRows() const { return int(std::floor(frame->scrollView()->viewport()->height() * 0.8 / 50)); }
    // Moves the manual clock on in one step instead of waiting in real time. Scroll positions and
    // row fills are read after this, as they may still be on their way before it.
    void finishAnimations() { clock.clock.advance(400); settle(); }

    // As the first member it is in place before build() creates anything that might read the time.
    bx::ScopedManualClock clock;
    std::shared_ptr<bx::Rx<QList<Ledger>>> records;
    std::shared_ptr<bx::Rx<bool>> loadingMore = std::make_shared<bx::Rx<bool>>(false);
    // The table and the frame belong to the window, so these pointers are valid only between
    // build() and the window's reset.
    GenericWebTable<Ledger>* table = nullptr;
    WebListLayout* frame = nullptr;
    QList<int> tapped;
    int loadMores = 0;
};

// The table derives its entry from the frame's, so isListPage, hasMore and the search field arrive
// through it although the table sets only its own part.
TEST_F(TableTest, TheTableRegistersAboveItsFrameAndIsTheActiveConfiguration)
{
    build({});
    auto& registry = WebShortcutHelper::instance();
    ASSERT_TRUE(table->isRegistered());
    const auto active = registry.activeConfig();
    ASSERT_TRUE(active);
    EXPECT_EQ(*active, *registry.configOf(table));
    EXPECT_TRUE(active->isSelectableTable);
    EXPECT_TRUE(active->isListPage) << "it carries its frame's configuration";
    EXPECT_TRUE(active->hasMore);
    EXPECT_TRUE(active->searchFocusNode == frame->searchFocus());
}

// Traced over 30 rows: nothing selected, Down gives 0, Up wraps to 29, Down wraps to 0. Return
// then opens row 0, and moving the selection alone has tapped nothing.
TEST_F(TableTest, NextAndPreviousStartAtTheEndsAndWrap)
{
    build({});
    press(Qt::Key_Down);
    EXPECT_EQ(table->selectedIndex(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(table->selectedIndex(), 29) << "previous from the first row wraps to the last";
    press(Qt::Key_Down);
    EXPECT_EQ(table->selectedIndex(), 0) << "next from the last row wraps to the first";
    press(Qt::Key_Return);
    EXPECT_EQ(tapped, QList<int>{0});
}

TEST_F(TableTest, PreviousWithoutSelectionSelectsTheLastRow)
{
    build({});
    press(Qt::Key_Up);
    EXPECT_EQ(table->selectedIndex(), 29);
    finishAnimations();
    EXPECT_GT(bar()->value(), 0) << "the view scrolled to the last row";
    ASSERT_NE(table->standardRow(29), nullptr);
    // Checks the whole row, mapped into the viewport, so a last row cut off at the bottom edge
    // would fail.
    EXPECT_TRUE(frame->scrollView()->viewport()->rect().contains(
        QRect(table->standardRow(29)->mapTo(frame->scrollView()->viewport(), QPoint(0, 0)), table->standardRow(29)->size())));
}

// A page down moves the selection and the view together. Without a selection it counts from row 0,
// so a step of 9 selects row 9. A step that reaches the end selects the last row and asks for
// more.
TEST_F(TableTest, PageKeysStepByRowsOfFiftyAndLoadMoreAtTheEnd)
{
    build({});
    // A precondition: if one step already reached the end, the first press would select row 29 and
    // load more, and the checks below would fail.
    ASSERT_GT(bar()->maximum(), frame->scrollView()->viewport()->height() * 0.8) << "one page does not reach the end";
    const int rows = pageRows();
    ASSERT_GT(rows, 0);
    press(Qt::Key_PageDown);
    EXPECT_EQ(table->selectedIndex(), rows);
    EXPECT_EQ(loadMores, 0);
    finishAnimations();
    EXPECT_GT(bar()->value(), 0);

    // Ten short of the end, so the next step reaches it whatever the selection was.
    bar()->setValue(bar()->maximum() - 10);
    press(Qt::Key_PageDown);
    EXPECT_EQ(table->selectedIndex(), 29);
    EXPECT_EQ(loadMores, 1);
    finishAnimations();
    EXPECT_EQ(bar()->value(), bar()->maximum());

    // While the flag is set, a page down at the end asks for nothing. Clearing it is enough for
    // the next press to ask again.
    loadingMore->set(true);
    press(Qt::Key_PageDown);
    EXPECT_EQ(loadMores, 1) << "no second page while one loads";
    loadingMore->set(false);
    press(Qt::Key_PageDown);
    EXPECT_EQ(loadMores, 2);
}

// Starts at the bottom so that the step does not reach the top: with 9 rows to a page the
// selection becomes 29 - 9 = 20. Near the top the position decides instead, giving row 0 and not
// 20 - 9 = 11.
TEST_F(TableTest, PageUpWithoutSelectionCountsBackFromTheLastRow)
{
    build({});
    bar()->setValue(bar()->maximum());
    settle();
    press(Qt::Key_PageUp);
    EXPECT_EQ(table->selectedIndex(), 29 - pageRows());
    finishAnimations();
    bar()->setValue(10);
    press(Qt::Key_PageUp);
    EXPECT_EQ(table->selectedIndex(), 0) << "a page up that reaches the start selects the first row";
    finishAnimations();
    EXPECT_EQ(bar()->value(), 0);
}

// With no rows there is nothing to scroll, so the view is already at its end and the first page
// down asks for more. The selection stays unset instead of becoming row 0.
TEST_F(TableTest, AnEmptyTableStillScrollsAndAsksForMoreAtTheEnd)
{
    build({.rows = 0});
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_FALSE(table->selectedIndex().has_value());
    press(Qt::Key_PageDown);
    EXPECT_EQ(loadMores, 1);
    EXPECT_FALSE(table->selectedIndex().has_value());
    EXPECT_TRUE(tapped.isEmpty());
}

// Row 29 stays selected when only 10 records are left, so opening has to check the range first.
// Down then starts at 0 and does not move on to 30.
TEST_F(TableTest, ASelectionLeftBeyondShrunkRecordsOpensNothingAndNextStartsOver)
{
    build({});
    press(Qt::Key_Up);
    ASSERT_EQ(table->selectedIndex(), 29);
    records->set(ledger(10));
    settle();
    EXPECT_EQ(table->selectedIndex(), 29) << "the selection is a row number, never reset";
    press(Qt::Key_Return);
    EXPECT_TRUE(tapped.isEmpty());
    press(Qt::Key_Down);
    EXPECT_EQ(table->selectedIndex(), 0);
}

// A row is drawn selected if either source says so: the page marks id 5, the keyboard selects row
// 0. The fills are read only after the animations have finished.
TEST_F(TableTest, ARowMarkedByThePageAndTheKeyboardSelectedRowAreBothDrawnSelected)
{
    build({.isRowSelected = [](const Ledger& l) { return l.id == 5; }});
    press(Qt::Key_Down);
    ASSERT_NE(table->standardRow(0), nullptr);
    ASSERT_NE(table->standardRow(5), nullptr);
    EXPECT_TRUE(table->standardRow(0)->isSelected());
    EXPECT_TRUE(table->standardRow(5)->isSelected());
    EXPECT_FALSE(table->standardRow(1)->isSelected());
    finishAnimations();
    EXPECT_EQ(table->standardRow(0)->shownFill(), QColor(0xFFEEF2FF));
    EXPECT_EQ(table->standardRow(2)->shownFill(), QColor(Qt::white));
    EXPECT_EQ(table->standardRow(1)->shownFill(), QColor(0xFFF9FAFB)) << "odd rows are grey";
}

// Up from no selection gives 29, and three more give 26. Row 25 is a replaced row: it can be
// selected, but the view stays at 0, while the standard row 24 after it is scrolled to.
TEST_F(TableTest, AReplacedRowCountsInTheArithmeticButIsNotScrolledTo)
{
    // Returning null leaves the row to the table, so only id 25 is replaced.
    build({.rowBuilder = [](const Ledger& l, int) -> QWidget* {
        return l.id == 25 ? new QLabel(QStringLiteral("Editing %1").arg(l.party)) : nullptr;
    }});
    press(Qt::Key_Up);
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Up);
    ASSERT_EQ(table->selectedIndex(), 26);
    finishAnimations();
    // Puts the view back at the top, where none of these rows is in sight, so any scrolling shows
    // as a value above 0.
    bar()->setValue(0);
    settle();
    press(Qt::Key_Up);
    EXPECT_EQ(table->selectedIndex(), 25);
    finishAnimations();
    EXPECT_EQ(bar()->value(), 0) << "nothing to bring into view";
    press(Qt::Key_Up);
    EXPECT_EQ(table->selectedIndex(), 24);
    finishAnimations();
    EXPECT_GT(bar()->value(), 0);
    ASSERT_NE(table->builtRow(25), nullptr);
    EXPECT_EQ(table->standardRow(25), nullptr);
    EXPECT_TRUE(qobject_cast<QLabel*>(table->builtRow(25)));
}

// Without a tap handler the table offers no onNextRow or onOpenSelectedRow, so the keys find no
// action to run. Page down still scrolls but leaves the selection unset.
TEST_F(TableTest, WithoutRowTapClicksAndOpenDoNothingAndPageKeysOnlyScroll)
{
    build({.tappable = false});
    ASSERT_NE(table->standardRow(1), nullptr);
    QTest::mouseClick(table->standardRow(1), Qt::LeftButton);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_TRUE(tapped.isEmpty());
    EXPECT_FALSE(table->selectedIndex().has_value());
    press(Qt::Key_PageDown);
    finishAnimations();
    EXPECT_GT(bar()->value(), 0);
    EXPECT_FALSE(table->selectedIndex().has_value());
    const auto active = WebShortcutHelper::instance().activeConfig();
    EXPECT_FALSE(active->onNextRow || active->onOpenSelectedRow);
}

TEST_F(TableTest, AClickOnARowRunsRowTap)
{
    build({});
    QTest::mouseClick(table->standardRow(3), Qt::LeftButton);
    EXPECT_EQ(tapped, QList<int>{3});
}

// A window 900 wide keeps the content at 1100 and scrolls sideways. At 1500 the content takes the
// viewport's width and nothing is left to scroll.
TEST_F(TableTest, NarrowerThanMinWidthScrollsSidewaysWiderStretches)
{
    build({.minWidth = 1100, .window = {900, 700}});
    ASSERT_NE(table->sidewaysScroll(), nullptr);
    EXPECT_EQ(table->contentWidth(), 1100);
    EXPECT_GT(table->sidewaysScroll()->horizontalScrollBar()->maximum(), 0);
    window->resize(1500, 700);
    settle(10);
    EXPECT_EQ(table->sidewaysScroll()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->contentWidth(), table->sidewaysScroll()->viewport()->width());
    EXPECT_GT(table->contentWidth(), 1100);
}

TEST_F(TableTest, ColumnsKeepTheirLeastWidthsAndTheTableScrollsSidewaysOnlyBelowTheirSum)
{
    build({.window = {1280, 700}, .least = {300, 400}});
    // The sum of everything that cannot shrink: padding on both sides, one gap between the two
    // columns, and the least widths.
    const int least = 2 * WebTableView::kSidePadding + WebTableView::kCellGap + 300 + 400;
    ASSERT_EQ(table->minimumTableWidth(), least);
    ASSERT_NE(table->sidewaysScroll(), nullptr);
    // Collects the cell widths of one line, header or row alike, so the two can be compared
    // directly. Only direct children count, which leaves out anything nested inside a cell.
    const auto widths = [](QWidget* line) {
        QList<int> out;
        for (QWidget* cell : line->findChildren<QWidget*>(QStringLiteral("webTableCell"), Qt::FindDirectChildrenOnly))
            out << cell->width();
        return out;
    };
    struct Case {
        int window;
        bool sideways;
    };
    // Wide, the weights share the width (the amount's third falls below its least at 1000);
    // narrower than the least widths, the table keeps them and scrolls.
    for (const Case& k : {Case{1280, false}, Case{1000, false}, Case{900, false}, Case{700, true}, Case{1280, false}}) {
        SCOPED_TRACE(k.window);
        window->resize(k.window, 700);
        settle(10);
        EXPECT_EQ(table->sidewaysScroll()->horizontalScrollBar()->maximum() > 0, k.sideways);
        EXPECT_EQ(table->sidewaysScroll()->horizontalScrollBar()->isVisible(), k.sideways) << "the bar shows only with something to scroll";
        const QList<int> header = widths(table->headerBand());
        ASSERT_EQ(header.size(), 2);
        EXPECT_EQ(widths(table->standardRow(0)), header) << "rows line up with the titles";
        EXPECT_GE(header[0], 300);
        EXPECT_GE(header[1], 400);
        if (k.sideways)
            EXPECT_EQ(table->contentWidth(), least);
        else
            EXPECT_EQ(table->contentWidth(), table->sidewaysScroll()->viewport()->width());
        // The width left for the columns once padding and gap are taken off. The weights 20 and 10
        // split it: 1200 gives 800 and 400. At 900 the amount's third would be 300, so it takes
        // its least 400 and the party column gets less than its two thirds.
        const int shared = table->contentWidth() - least + 700;
        if (shared * 10 / 30 >= 400)
            EXPECT_NEAR(header[0], shared * 2.0 / 3, 2) << "by weight while both shares are above their least";
        else
            EXPECT_EQ(header[1], 400) << "a share below its least gives way to the least";
    }
}

// The number of built rows depends on the viewport and not on the records. With a viewport 600
// high, 600 / 50 + 1 = 13 rows are in sight, and at most 8 more may exist.
TEST_F(TableTest, OnlyTheRowsInSightAreBuilt)
{
    build({.rows = 10000});
    const int inSight = frame->scrollView()->viewport()->height() / 50 + 1;
    EXPECT_GT(table->builtRowCount(), 0);
    EXPECT_LE(table->builtRowCount(), inSight + 8);
    // Row 5000 of 10000 begins halfway down the content, so half the scroll range puts it near the
    // middle of the view, and row 0 must be gone.
    bar()->setValue(bar()->maximum() / 2);
    settle();
    EXPECT_LE(table->builtRowCount(), inSight + 8);
    EXPECT_EQ(table->builtRow(0), nullptr);
    EXPECT_NE(table->builtRow(5000), nullptr);
    // A changed record rebuilds that row alone; the rows beside it stay.
    QWidget* beside = table->builtRow(5001);
    // The id stays the same, so the model sees a changed row and not a new one. Comparing the
    // neighbour's pointer shows that it was kept and not built again.
    records->update([](QList<Ledger>& rows) { rows[5000].party = QStringLiteral("Renamed"); });
    settle();
    EXPECT_EQ(table->builtRow(5001), beside);
    EXPECT_EQ(table->builtRow(5000)->findChild<QLabel*>()->text(), "Renamed");
}

} // namespace
