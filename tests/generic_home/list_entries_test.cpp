// The home's list model over a tab's rows: its entries share the rows' list instead of copying
// each record, and after a change no entry keeps an older list alive.

#include "tests/generic_home/generic_home_test_support.h"

#include "platform/state/rx_list_model.h"

#include <QAbstractItemView>

namespace generic_home_test {

namespace {

using HomeEntryModel = bx::RxListModel<generic_home_detail::Entry<Row>>;

TEST(HomeListEntriesTest, EntriesShareTheRowsListThroughPagesChangesAndTheLoadingRow)
{
    TabState s;
    s.items->set(rows(30));
    const HomeTabPtr tab = makeTab(s);
    QWidget parent;
    QAbstractItemView* view = tab->buildRowList(&parent, 0);
    ASSERT_NE(view, nullptr);
    auto* model = dynamic_cast<HomeEntryModel*>(view->model());
    ASSERT_NE(model, nullptr);

    // Each entry holds the list it came from, the very one the tab's rows are.
    const auto allShare = [&](const char* when) {
        SCOPED_TRACE(when);
        const QList<Row> source = s.items->peek();
        int rowsShown = 0;
        for (int i = 0; i < model->rowCount(); ++i) {
            const auto& entry = model->at(i);
            if (!entry.row())
                continue;
            ++rowsShown;
            EXPECT_TRUE(entry.rows.isSharedWith(source)) << "entry " << i << " holds a list of its own";
            EXPECT_EQ(entry.row()->id, source.at(entry.index).id);
        }
        EXPECT_EQ(rowsShown, source.size());
    };
    allShare("first page");

    // A next page: the rows' list is made anew, and every entry moves to it.
    s.items->update([](QList<Row>& shown) {
        for (const Row& r : rows(40).mid(30))
            shown.append(r);
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(model->rowCount(), 40);
    allShare("second page");

    // One record changed in place: the rows that did not change leave the older list too.
    s.items->update([](QList<Row>& shown) { shown[4].name = QStringLiteral("Changed"); });
    QCoreApplication::processEvents();
    ASSERT_EQ(model->rowCount(), 40);
    EXPECT_EQ(model->at(4).row()->name, QStringLiteral("Changed"));
    allShare("a row changed");

    // The loading row at the end holds no row.
    s.isLoadingMore->set(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(model->rowCount(), 41);
    EXPECT_EQ(model->at(40).row(), nullptr);
    allShare("loading more");
}

} // namespace

} // namespace generic_home_test
