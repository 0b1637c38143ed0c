// End to end on the stand-in: at 1280 px with the side menu open, the quick entry table and the
// sales invoice table fit the page: every column title in sight and uncut, each Date cell with
// its whole date, the action column reachable without scrolling sideways; narrower, they scroll
// sideways only once their columns' least widths no longer fit.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_shell_style.h"
#include "app/web/widgets/web_sidebar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"
#include "app/widget/screen/account/quick_entry/quick_entry_form_widget.h"
#include "app/widget/screen/account/quick_entry/quick_entry_list_screen.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace road_test;

namespace desktop_table_fit_road {

// Measures real widgets in a hosted window to tell whether table columns, dates and row buttons
// fit. The test opens one page after another, waits until rows are built and no request is
// running, and hands the table to the helpers, which compare text widths and edges in viewport
// coordinates. Two of the pages are then also swept through narrower windows, and the sweep puts
// the width back to 1280 because the next page is measured at that width. Time is a clock moved by
// hand, so layout and animation go on only when a helper advances it and processes events. Helpers
// with fatal checks return nothing and merely end themselves, so a caller that must stop too wraps
// them in ASSERT_NO_FATAL_FAILURE.
class DesktopTableFitRoadTest : public StandinRoadTest {
protected:
    // The clock starts from the machine's present time; after that press and resizeTo push it on
    // in steps of 400 ms.
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
        clock.clock.setNow(QDateTime::currentMSecsSinceEpoch());
    }
    // The active nested route is static and outlives the fixture. It is cleared last, so that
    // nothing done during the base teardown can leave a value for the next test in the same
    // process.
    void TearDown() override
    {
        StandinRoadTest::TearDown();
        WebMenuData::activeNestedRoute.set(QString());
    }
    // Hidden widgets of the same name are left out, and no match gives an empty list. openFromMenu
    // gives the order a meaning: with two matches it takes the first for the group and the second
    // for the entry in it.
    QList<QWidget*> shownAll(const QString& name) const
    {
        QList<QWidget*> out;
        for (QWidget* w : host->findChildren<QWidget*>(name))
            if (w->isVisible())
                out << w;
        return out;
    }
    // A null widget ends the helper with a fatal failure before the click. The clock then moves
    // 400 ms, so timers started by the click and due within that time run before the caller looks
    // again.
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        click(w);
        clock.clock.advance(400);
        QCoreApplication::processEvents();
    }
    // Opens a menu entry under "Transaction" (a group of that name first, when there is one).
    void openFromMenu(const QString& entry, bool nested)
    {
        const QString row = QStringLiteral("navRow:") + entry;
        ASSERT_TRUE(settleUntil([&] { return !shownAll(QStringLiteral("navRow:Transaction")).isEmpty(); }));
        // A nested entry has the same name as its group, so two visible rows of that name are
        // needed before the entry itself can be pressed; otherwise one is enough.
        const qsizetype wanted = nested ? 2 : 1;
        // Each try opens one level. For a nested entry in a closed menu, the first try finds no
        // row and presses "Transaction", the second finds the group alone and presses it, and then
        // two rows show. A menu that is already open skips the loop.
        for (int tries = 0; tries < 3 && shownAll(row).size() < wanted; ++tries) {
            QWidget* group = shownAll(row).isEmpty() ? shownAll(QStringLiteral("navRow:Transaction")).value(0) : shownAll(row).value(0);
            ASSERT_NO_FATAL_FAILURE(press(group));
            // The result is not checked here: a wait that runs out just leads to the next try, and
            // the assertion after the loop decides.
            settleUntil([&] { return shownAll(row).size() >= wanted; });
        }
        ASSERT_GE(shownAll(row).size(), wanted) << entry.toStdString();
        // Index 0 is the plain entry, index 1 the entry below its group of the same name.
        ASSERT_NO_FATAL_FAILURE(press(shownAll(row).value(wanted - 1)));
    }
    // Climbs from the parent upwards and passes over other scroll areas, such as the table's own
    // sideways one, until it meets the page's by name. The result is null when the widget is not
    // inside such a page.
    static QScrollArea* pageOf(QWidget* w)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p); area && area->objectName() == QStringLiteral("listPageScroll"))
                return area;
        return nullptr;
    }
    // A scroll bar maximum above 0 means the content is wider than the viewport. A table without a
    // sideways scroll area counts as not scrolling.
    static bool scrollsSideways(WebTableView* table) { return table->sidewaysScroll() && table->sidewaysScroll()->horizontalScrollBar()->maximum() > 0; }
    // Inside the page's viewport (unless only the table is asked) and inside the table's.
    static void expectInSight(WebTableView* table, QWidget* shown, const std::string& what, bool page = true)
    {
        ASSERT_TRUE(shown) << what;
        if (page) {
            QScrollArea* area = pageOf(table);
            ASSERT_TRUE(area);
            // Mapping into the viewport takes the present scroll position into account. In a
            // viewport 1000 px wide the last visible pixel is 999, so a widget at x 950 and 60 px
            // wide ends at 1009 and fails. The viewport has to be an ancestor of the widget for
            // this mapping.
            const QRect inPage(shown->mapTo(area->viewport(), QPoint()), shown->size());
            EXPECT_GE(inPage.left(), 0) << what;
            EXPECT_LE(inPage.right(), area->viewport()->rect().right()) << what << " cut by the page";
        }
        // Without a sideways scroll area the table itself is the frame to fit into. Only the right
        // edge is compared here.
        QWidget* tableView = table->sidewaysScroll() ? table->sidewaysScroll()->viewport() : static_cast<QWidget*>(table);
        const QRect inTable(shown->mapTo(tableView, QPoint()), shown->size());
        EXPECT_LE(inTable.right(), tableView->rect().right()) << what << " cut by the table";
    }
    // Every title in sight and whole.
    static void expectTitlesFit(WebTableView* table, const std::string& where, bool page = true)
    {
        const QList<ElidedLabel*> titles = table->headerBand()->findChildren<ElidedLabel*>(QStringLiteral("webTableColumnTitle"));
        // Without this check a header with no titles would pass, since the loop would have nothing
        // to test.
        ASSERT_FALSE(titles.isEmpty());
        for (ElidedLabel* title : titles) {
            expectInSight(table, title, where + " title " + title->text().toStdString(), page);
            EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
                << where << " title " << title->text().toStdString() << " cut";
        }
    }
    // The label of column `column` in a standard row.
    static ElidedLabel* cellLabel(QWidget* row, int column)
    {
        // Only direct children count as cells, so a widget of the same name deeper in a cell
        // cannot shift the column numbers. A null row gives an empty list, and the caller gets
        // null.
        const QList<QWidget*> cells = row ? row->findChildren<QWidget*>(QStringLiteral("webTableCell"), Qt::FindDirectChildrenOnly) : QList<QWidget*>();
        return column < cells.size() ? cells.at(column)->findChild<ElidedLabel*>() : nullptr;
    }
    static void expectWholeText(ElidedLabel* label, const std::string& what)
    {
        ASSERT_TRUE(label) << what;
        // An empty text would fit into any width and prove nothing, so it is a failure.
        ASSERT_FALSE(label->text().isEmpty()) << what;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << what << " \"" << label->text().toStdString() << "\" in " << label->contentsRect().width() << " px";
        // The width is not the only proof: the label also has to report that it shows its full
        // text, not a shortened one.
        EXPECT_EQ(label->shownText(), label->text()) << what;
    }
    // A line edit keeps two pixels each side of its text and one for the cursor.
    static void expectWholeInput(QWidget* input, const QString& text, const std::string& what)
    {
        ASSERT_TRUE(input) << what;
        ASSERT_FALSE(text.isEmpty()) << what;
        // Collects class, x and width of the input and its parents up to the entry form, so that a
        // failure shows which container is too narrow.
        std::string chain;
        for (QWidget* w = input; w && !w->inherits("QuickEntryFormWidget"); w = w->parentWidget())
            chain += std::string(" ") + w->metaObject()->className() + "@" + std::to_string(w->x()) + "+" + std::to_string(w->width());
        // The 5 is two pixels on each side plus one for the cursor: a text 90 px wide needs an
        // input of at least 95 px.
        EXPECT_LE(input->fontMetrics().horizontalAdvance(text) + 5, input->width()) << what << " \"" << text.toStdString() << "\" in " << input->width() << " px" << chain
            << " font " << input->font().family().toStdString() << " " << input->font().pixelSize() << " w" << input->font().weight();
    }
    void resizeTo(int width)
    {
        host->resize(width, 800);
        // Five rounds of 400 ms make two seconds on the clock. Events are processed in each round,
        // so layout work set off by one round can finish in the next.
        for (int i = 0; i < 5; ++i) {
            clock.clock.advance(400);
            QCoreApplication::processEvents();
        }
    }
    // Sideways scroll exactly where the columns' least widths do not fit. (Narrower than 1280
    // beside the menu, the page's own title bar may be wider than the window: only the table
    // is asked.)
    void expectSidewaysOnlyBelowLeast(WebTableView* table, const std::string& where)
    {
        for (const int width : {1100, 1000, 900, 800}) {
            resizeTo(width);
            const std::string at = where + " at " + std::to_string(width);
            // The least width is optional and is dereferenced below, so a table without one has to
            // stop the helper here.
            ASSERT_TRUE(table->minimumTableWidth().has_value());
            // The two sides must agree in both directions. With a least width of 900, a viewport
            // of 899 has to scroll and one of 900 must not.
            EXPECT_EQ(scrollsSideways(table), table->sidewaysScroll()->viewport()->width() < *table->minimumTableWidth())
                << at << ": viewport " << table->sidewaysScroll()->viewport()->width() << " least " << *table->minimumTableWidth();
            // Once the table scrolls, titles beyond its right edge are expected, so they are
            // measured only while it does not. The false leaves out the comparison with the page.
            if (!scrollsSideways(table))
                expectTitlesFit(table, at, false);
        }
        // Later checks assume the 1280 px window. A fatal failure above returns before this line,
        // and the caller's ASSERT_NO_FATAL_FAILURE then ends the test.
        resizeTo(1280);
    }
};

TEST_F(DesktopTableFitRoadTest, QuickEntryAndSalesInvoiceFitAt1280WithTheSideMenu)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    auto* sidebar = host->findChild<WebSidebar*>();
    ASSERT_TRUE(sidebar && sidebar->isVisible());
    // The table gets the room the menu leaves. Measured while the menu is still growing, the table
    // would seem to have more space than it keeps.
    ASSERT_TRUE(settleUntil([&] { return sidebar->width() >= WebShellStyle::kSidebarExpandedWidth; })) << "the side menu is open";

    // Quick Entry: titles, the entry row's date, a row's date and the action column.
    ASSERT_NO_FATAL_FAILURE(openFromMenu(QStringLiteral("Quick Entry"), false));
    QuickEntryListScreen* quick = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (auto* s : host->findChildren<QuickEntryListScreen*>())
            if (s->isVisible())
                quick = s;
        // Rows in the model are not enough, because the checks below measure the widgets of row 0;
        // that row has to be built as well.
        return quick && quick->table() && quick->table()->items()->rowCount() == 10 && quick->table()->builtRow(0) && ApiHelper::requestsInFlight() == 0;
    }));
    GenericWebTable<QuickEntryData>* table = quick->table();
    EXPECT_FALSE(scrollsSideways(table)) << "table " << table->width() << " least " << table->minimumTableWidth().value_or(0);
    expectTitlesFit(table, "quick entry");
    auto* date = quick->entryRow()->findChild<CustomDateTimePicker*>(QStringLiteral("quickEntryDate"));
    ASSERT_TRUE(date);
    expectWholeInput(date->field()->input(), date->text(), "entry row date");
    expectInSight(table, quick->entryRow()->saveButton(), "entry row add button");
    expectWholeText(cellLabel(table->builtRow(0), 0), "row date");
    expectWholeText(cellLabel(table->builtRow(0), 1), "row day");
    // A missing menu button is reported too: findChild then returns null, which expectInSight
    // rejects.
    expectInSight(table, table->builtRow(0)->findChild<QWidget*>(QStringLiteral("quickEntryRowMenu")), "row menu");
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-fit-quick-entry-1280")).isEmpty());

    // The edit row: its date and its three buttons.
    quick->openEdit(table->items()->at(0));
    QuickEntryFormWidget* edit = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (edit = host->findChild<QuickEntryFormWidget*>(QStringLiteral("quickEntryEditRow"))) && edit->isVisible(); }));
    auto* editDate = edit->findChild<CustomDateTimePicker*>(QStringLiteral("quickEntryDate"));
    // The wait is for the date text and not just for the row, since an empty text would fail the
    // width check that follows.
    ASSERT_TRUE(settleUntil([&] { return editDate && !editDate->text().isEmpty(); }));
    expectWholeInput(editDate->field()->input(), editDate->text(), "edit row date");
    for (const char* button : {"quickEntrySave", "quickEntryCancelEdit", "quickEntryDelete"})
        expectInSight(table, edit->findChild<QWidget*>(QString::fromLatin1(button)), button);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-fit-quick-entry-edit-1280")).isEmpty());
    quick->controller()->resetForm();
    ASSERT_NO_FATAL_FAILURE(expectSidewaysOnlyBelowLeast(table, "quick entry"));

    // Sales Invoice.
    ASSERT_NO_FATAL_FAILURE(openFromMenu(QStringLiteral("Sales Invoice"), true));
    GenericEntryListScreen* sales = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // Several entry pages use this same screen class, so the type label tells the sales list
        // from the others.
        for (auto* l : host->findChildren<GenericEntryListScreen*>())
            if (l->isVisible() && l->props().typeLabel == QStringLiteral("Sale"))
                sales = l;
        return sales && sales->table() && sales->model()->rowCount() == 10 && sales->table()->builtRow(0) && ApiHelper::requestsInFlight() == 0;
    }));
    WebTableView* salesTable = sales->table();
    EXPECT_FALSE(scrollsSideways(salesTable)) << "table " << salesTable->width() << " least " << salesTable->minimumTableWidth().value_or(0);
    expectTitlesFit(salesTable, "sales");
    expectWholeText(cellLabel(salesTable->builtRow(0), 3), "sales date");
    expectInSight(salesTable, salesTable->builtRow(0)->findChild<GenericActionMenu*>(), "sales row menu");
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-fit-sales-1280")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectSidewaysOnlyBelowLeast(salesTable, "sales"));

    // The other column sets: purchase, expense, cash, the journal's and the notes' last set.
    for (const char* route : {"/purchaseEntry", "/expenseEntry", "/cashEntry", "/journalEntry", "/creditNote"}) {
        const QString name = QString::fromLatin1(route);
        bx::startDetached(AppNavigation::toNamed(name), QStringLiteral("open ") + name);
        GenericEntryListScreen* list = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            // Cleared on each poll, so that a screen matched earlier but no longer shown is not
            // kept as the result.
            list = nullptr;
            for (auto* l : host->findChildren<GenericEntryListScreen*>())
                if (l->isVisible() && l->props().route == name)
                    list = l;
            return list && list->table() && list->table()->isVisible() && ApiHelper::requestsInFlight() == 0;
        })) << route;
        WebTableView* t = list->table();
        EXPECT_FALSE(scrollsSideways(t)) << route << " table " << t->width() << " least " << t->minimumTableWidth().value_or(0);
        expectTitlesFit(t, route);
        // A list without entries has no row to measure; its header and sideways scroll have been
        // checked by then, and the rest is skipped.
        if (list->model()->rowCount() == 0)
            continue;
        ASSERT_TRUE(settleUntil([&] { return t->builtRow(0) != nullptr; })) << route;
        const QList<ElidedLabel*> titles = t->headerBand()->findChildren<ElidedLabel*>(QStringLiteral("webTableColumnTitle"));
        // The place of the Date column differs between column sets, so it is found by its title.
        // This relies on titles and cells being in the same order. A set without that column, or a
        // row with an empty date, is passed over.
        for (int i = 0; i < titles.size(); ++i)
            if (titles.at(i)->text() == QStringLiteral("Date") && cellLabel(t->builtRow(0), i) && !cellLabel(t->builtRow(0), i)->text().isEmpty())
                expectWholeText(cellLabel(t->builtRow(0), i), std::string(route) + " date");
        expectInSight(t, t->builtRow(0)->findChild<GenericActionMenu*>(), std::string(route) + " row menu");
        // The leading slash is swapped for a hyphen: "/cashEntry" becomes "-cashEntry" and the
        // picture is named "e2e-fit-cashEntry-1280".
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-fit%1-1280").arg(name.mid(1).prepend(u'-'))).isEmpty());
        QScrollBar* sideways = t->sidewaysScroll()->horizontalScrollBar();
        // Goes further than the range check above: a bar can be visible, and take up room, even
        // when there is nothing to scroll.
        EXPECT_FALSE(sideways->isVisible()) << route << " shows a sideways bar of " << sideways->maximum() << " over " << t->sidewaysScroll()->viewport()->width()
                                            << " least " << t->minimumTableWidth().value_or(0) << " table " << t->width();
    }
}

} // namespace desktop_table_fit_road
