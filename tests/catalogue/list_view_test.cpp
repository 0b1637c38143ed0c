// The catalogue list view alone: what it shows by its flags, the bottom space and add button,
// the tiles of a wide window, and a long list that builds cards only for what is in sight.

#include "tests/catalogue/catalogue_screen_support.h"

#include "app/widget/scroll/scroll_controller.h"

#include <QPushButton>
#include <QScrollBar>

using namespace catalogue_screen_test;

namespace {

// Drives the catalogue list widget on its own through reactive inputs and reads back what it
// shows, where its cards lie and how much it paints. A test fills an Inputs, passes it to build,
// which pushes the list into a fresh host and settles, and then queries the returned widget. The
// list is bound to the same shared values, so a test can change one afterwards and settle again to
// see the reaction. The host owns the screen, so a list pointer is good until the host is replaced
// or reset. The keyboard test assembles its own arguments because it has to record which item was
// opened.
class CatalogueListViewTest : public CatalogueScreenTest {
protected:
    // The defaults describe a list that has not loaded yet and may add. With no items that state
    // shows the spinner, so a test that expects the empty text must set loaded first.
    struct Inputs {
        std::shared_ptr<bx::Rx<CatalogueItems>> items = std::make_shared<bx::Rx<CatalogueItems>>();
        std::shared_ptr<bx::Rx<bool>> loading = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> more = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> loaded = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<QString>> search = std::make_shared<bx::Rx<QString>>();
        std::shared_ptr<bx::Rx<QString>> preset = std::make_shared<bx::Rx<QString>>();
        std::shared_ptr<bx::Rx<OptionalDate>> start = std::make_shared<bx::Rx<OptionalDate>>();
        std::shared_ptr<bx::Rx<OptionalDate>> end = std::make_shared<bx::Rx<OptionalDate>>();
        std::shared_ptr<bx::Rx<bool>> canAdd = std::make_shared<bx::Rx<bool>>(true);
    };
    GenericProductServiceList* build(Inputs& in, int width, bool isService = false, bool hideScaffold = false, bool standalone = true)
    {
        // Replacing the host destroys the one from an earlier build and the list in it. A test
        // that builds twice must take the new pointer.
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        auto* scroll = new ScrollController(host.get());
        GenericProductServiceListArgs a;
        a.title = isService ? QStringLiteral("Services") : QStringLiteral("Products");
        a.isService = isService;
        // One flag drives three arguments: the embedded form has no scaffold, no search and no add
        // button, whatever canAdd says.
        a.hideScaffold = hideScaffold;
        a.hideSearch = hideScaffold;
        a.showAddButton = !hideScaffold;
        a.canAdd = bx::Bound<bool>(in.canAdd);
        a.isStandalonePage = standalone;
        a.productServiceList = bx::Bound<CatalogueItems>(in.items);
        a.isLoading = bx::Bound<bool>(in.loading);
        a.isLoadingMore = bx::Bound<bool>(in.more);
        a.isDataLoaded = bx::BoundField<bool>(in.loaded);
        a.searchQuery = bx::BoundField<QString>(in.search);
        a.selectedPresetLabel = bx::Bound<QString>(in.preset);
        a.filterStartDate = bx::Bound<OptionalDate>(in.start);
        a.filterEndDate = bx::Bound<OptionalDate>(in.end);
        a.scrollController = scroll;
        a.onItemTap = [](DashboardShopProductListItems) { return bx::finishedTask(); };
        host->push([a] { return new GenericProductServiceList(a); }, QStringLiteral("/list"));
        settle();
        // Null if the push produced no list.
        return host->findChild<GenericProductServiceList*>();
    }
    static CatalogueItems itemsOf(int count, const char* ownerTag = "Own")
    {
        CatalogueItems out;
        // Ids start at 1, so the item at index 4 has id 5. A count of 0 gives an empty list.
        for (int i = 1; i <= count; ++i) {
            auto item = std::make_shared<DashboardShopProductListItems>();
            item->id = i;
            item->name = QStringLiteral("Item %1").arg(i);
            item->sellingPrice = QStringLiteral("450");
            item->ownerTag = QString::fromLatin1(ownerTag);
            out << item;
        }
        return out;
    }
};

TEST_F(CatalogueListViewTest, TheFlagsChooseSpinnerRowsOrTheEmptyTextByFilter)
{
    struct Case {
        const char* what;
        bool loading;
        bool loaded;
        int items;
        const char* search;
        // A search text, a preset label or a start date counts as a filter; one is enough to
        // change the empty text.
        const char* preset;
        bool startDate;
        bool isService;
        const char* state;
        // Read for the "empty" state alone; the other rows leave it blank.
        const char* text;
    };
    // An unfiltered empty list names products or services, while a filtered one says "No Data
    // found" for both. Loading gives way to items already present: with 0 items it shows the
    // spinner even when loaded is true, with 3 items the rows stay even when loaded is false.
    const std::vector<Case> cases{
        {"loaded, empty", false, true, 0, "", "", false, false, "empty", "No products found"},
        {"loaded, empty services", false, true, 0, "", "", false, true, "empty", "No services found"},
        {"searched", false, true, 0, "pad", "", false, false, "empty", "No Data found"},
        {"a preset", false, true, 0, "", "Today", false, false, "empty", "No Data found"},
        {"a start date", false, true, 0, "", "", true, true, "empty", "No Data found"},
        {"not loaded", false, false, 0, "", "", false, false, "spinner", ""},
        {"loading, nothing shown", true, true, 0, "", "", false, false, "spinner", ""},
        {"a first page over shown items", true, false, 3, "", "", false, false, "rows", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Inputs in;
        in.items->set(itemsOf(k.items));
        in.loading->set(k.loading);
        in.loaded->set(k.loaded);
        in.search->set(QString::fromLatin1(k.search));
        in.preset->set(QString::fromLatin1(k.preset));
        if (k.startDate)
            in.start->set(QDate(2026, 1, 1));
        GenericProductServiceList* list = build(in, 390, k.isService);
        ASSERT_NE(list, nullptr);
        settle();
        EXPECT_EQ(list->shownState(), QString::fromLatin1(k.state));
        if (QString::fromLatin1(k.state) == QLatin1String("empty")) {
            QStringList texts;
            for (QLabel* l : list->emptyState()->findChildren<QLabel*>())
                if (l->isVisibleTo(list))
                    texts << l->text();
            EXPECT_TRUE(texts.contains(QString::fromLatin1(k.text))) << texts.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

TEST_F(CatalogueListViewTest, TheAddButtonFollowsCanAddAndTheBottomSpaceFollowsIt)
{
    struct Case {
        bool hideScaffold;
        bool standalone;
        bool canAdd;
        int space;
        bool button;
    };
    // A list inside another page needs more room than a standalone one: 150 against 80 with the
    // button, 80 against 24 without it. The embedded form gets 24 although it can add, because it
    // has no button to clear.
    for (const Case& k : {Case{false, true, true, 80, true}, Case{false, false, true, 150, true}, Case{false, true, false, 24, false},
                          Case{false, false, false, 80, false}, Case{true, true, true, 24, false}}) {
        SCOPED_TRACE(QStringLiteral("embedded %1, standalone %2, can add %3").arg(k.hideScaffold).arg(k.standalone).arg(k.canAdd).toStdString());
        Inputs in;
        in.canAdd->set(k.canAdd);
        in.loaded->set(true);
        GenericProductServiceList* list = build(in, k.hideScaffold ? 1280 : 390, false, k.hideScaffold, k.standalone);
        EXPECT_EQ(list->bottomSpace(), k.space);
        // The button may not exist at all, so the pointer is tested before its visibility.
        EXPECT_EQ(list->addButton() != nullptr && list->addButton()->isVisibleTo(list), k.button);
        if (!k.hideScaffold && !k.canAdd) {
            // Turned on, the button shows without a new list.
            CardListView* cards = list->cardList();
            in.canAdd->set(true);
            settle();
            EXPECT_TRUE(list->addButton()->isVisibleTo(list));
            EXPECT_EQ(list->addButton()->toolTip(), "Add Product");
            EXPECT_EQ(list->cardList(), cards);
            EXPECT_EQ(list->bottomSpace(), k.standalone ? 80 : 150);
        }
    }
}

TEST_F(CatalogueListViewTest, AWideWindowShowsTilesOfAtMost420AndAPhoneOneCardARow)
{
    // Two tiles across 1200 would be nearly 600 wide each, over the 420 limit, so it takes three.
    EXPECT_EQ(GenericProductServiceList::columnsFor(1200, true), 3);
    EXPECT_LE(GenericProductServiceList::tileWidthFor(1200, 3), GenericProductServiceList::kTileMaxWidth);
    EXPECT_EQ(GenericProductServiceList::columnsFor(1200, false), 1);
    Inputs in;
    in.items->set(itemsOf(7, "All"));
    in.loaded->set(true);
    GenericProductServiceList* list = build(in, 1280, false, true);
    settle();
    const QRect first = list->itemRect(0);
    const QRect second = list->itemRect(1);
    // Two empty rectangles would have equal tops and heights, so the comparisons below mean
    // something only once both are known to be real.
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(first.top(), second.top()) << "side by side";
    // QRect::right() is the last pixel inside, left + width - 1. With a tile at 0 of width 400,
    // right is 399; a next tile at 412 gives 412 - 399 - 1 = 12, the true gap.
    EXPECT_EQ(second.left() - first.right() - 1, GenericProductServiceList::kTileGap);
    EXPECT_LE(first.width(), GenericProductServiceList::kTileMaxWidth);
    EXPECT_LE(first.height(), GenericProductServiceList::kTileHeight);
    EXPECT_EQ(first.height(), second.height()) << "a row's tiles share its height";
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/marketplace_grid_1280").size() > 0);

    Inputs narrow;
    narrow.items->set(itemsOf(3, "All"));
    narrow.loaded->set(true);
    list = build(narrow, 390);
    settle();
    EXPECT_GT(list->itemRect(1).top(), list->itemRect(0).bottom()) << "one card a row";
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/marketplace_list_390").size() > 0);
}

TEST_F(CatalogueListViewTest, TenThousandItemsPaintOnlyTheCardsInSight)
{
    Inputs in;
    in.items->set(itemsOf(10000));
    in.loaded->set(true);
    GenericProductServiceList* list = build(in, 1280, false, true);
    settle();
    CardDelegate* delegate = list->cardList()->cardDelegate();
    // Drops the paints of the first layout, so the count covers the one forced repaint below.
    delegate->resetPaintCount();
    list->cardList()->viewport()->repaint();
    settle();
    // Without a lower bound, a list that painted nothing would pass the limit of 20.
    EXPECT_GT(delegate->paintCount(), 0);
    EXPECT_LT(delegate->paintCount(), 20) << "rows of tiles in sight only";
    EXPECT_LT(delegate->measureCount(), 40);
    // Scrolls before the reset, so the count is of a repaint in the middle of the list, not at its
    // start.
    list->cardList()->verticalScrollBar()->setValue(list->cardList()->verticalScrollBar()->maximum() / 2);
    delegate->resetPaintCount();
    list->cardList()->viewport()->repaint();
    settle();
    EXPECT_LT(delegate->paintCount(), 20);
}

TEST_F(CatalogueListViewTest, ArrowKeysMoveTheSelectedCardAndEnterOpensIt)
{
    Inputs in;
    in.items->set(itemsOf(7, "All"));
    in.loaded->set(true);
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    // Shared, because the handler is copied along with the arguments and its copies must write to
    // the list the test reads.
    auto opened = std::make_shared<QList<qint64>>();
    GenericProductServiceListArgs a;
    a.title = QStringLiteral("Products");
    a.hideScaffold = true;
    a.hideSearch = true;
    a.productServiceList = bx::Bound<CatalogueItems>(in.items);
    a.isLoading = bx::Bound<bool>(in.loading);
    a.isLoadingMore = bx::Bound<bool>(in.more);
    a.isDataLoaded = bx::BoundField<bool>(in.loaded);
    a.searchQuery = bx::BoundField<QString>(in.search);
    a.onItemTap = [opened](DashboardShopProductListItems item) {
        *opened << item.id.value_or(0);
        return bx::finishedTask();
    };
    host->push([a] { return new GenericProductServiceList(a); }, QStringLiteral("/list"));
    settle();
    auto* list = host->findChild<GenericProductServiceList*>();
    CustomListController* lists = CustomListController::findOrCreate();
    list->cardList()->setFocus();
    QTest::keyClick(list->cardList(), Qt::Key_Right);
    // The first arrow key selects card 0 instead of stepping past it.
    EXPECT_EQ(lists->selectedTableRowIndex.peek(), 0);
    QTest::keyClick(list->cardList(), Qt::Key_Right);
    QTest::keyClick(list->cardList(), Qt::Key_Down);
    // Taken from the real viewport width, so the expected index follows the layout instead of
    // assuming a column count.
    const int columns = GenericProductServiceList::columnsFor(list->cardList()->viewport()->width(), true);
    // The second Right reaches index 1 and Down adds one row: with three columns, 1 + 3 = 4.
    EXPECT_EQ(lists->selectedTableRowIndex.peek(), 1 + columns);
    EXPECT_TRUE(list->cardForItem(1 + columns)->row().focused);
    QTest::keyClick(list->cardList(), Qt::Key_Return);
    settle();
    // Ids run one ahead of indexes, so index 1 + columns opens id 2 + columns, and Enter opens it
    // once.
    EXPECT_EQ(*opened, QList<qint64>{qint64(2 + columns)});
    // The selection lives in the shared controller, not in the list, so it is read after the list
    // is destroyed to check that it was cleared.
    host.reset();
    feature_test::flushDeletes();
    EXPECT_EQ(lists->selectedTableRowIndex.peek(), -1) << "the list gone, no card is selected";
}

} // namespace
