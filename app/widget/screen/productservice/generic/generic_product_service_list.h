#pragma once
// One list of catalogue items, products or services, as the catalogue screen shows it per tab.
// It owns no data: the items, the loading flags, the search text and the date filter come in
// bound, and every action goes out through a callback. A search and date row (unless hidden),
// the cards over one RxListModel (one per row on narrow windows, tiles of at most 420 x 340,
// 16 apart, from 760 px), a spinner while a first page loads with nothing shown, the empty
// texts, a spinner row while a next page loads, the bottom space and the floating add button.
// Only the items for sale are shown, and the business's own items always.

#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/widget/cards/product/product_service_list_card.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/filter/bound_preset_dropdown.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QWidget>

#include <functional>
#include <memory>

class ScrollController;

using CatalogueItem = std::shared_ptr<DashboardShopProductListItems>;
using CatalogueItems = QList<CatalogueItem>;

// Lets the list's owner start its refresh: the indicator of the list built last (as the More
// screens hold theirs).
using RefreshIndicatorKey = std::shared_ptr<QPointer<RefreshIndicator>>;

struct GenericProductServiceListArgs {
    QString title;
    bool isService = false;
    bool hideScaffold = false;
    bool hideSearch = false;
    bool showAddButton = false;
    // While bound, the add button shows only while it is true.
    bx::Bound<bool> canAdd{};
    bool isStandalonePage = false;
    bx::Bound<CatalogueItems> productServiceList{};
    bx::Bound<bool> isLoading{};
    bx::Bound<bool> isLoadingMore{};
    bx::BoundField<bool> isDataLoaded{};
    bx::BoundField<QString> searchQuery{};
    bx::Bound<QString> selectedPresetLabel{};
    bx::Bound<OptionalDate> filterStartDate{};
    bx::Bound<OptionalDate> filterEndDate{};
    // The owner's; it outlives the list.
    ScrollController* scrollController = nullptr;
    RefreshIndicatorKey refreshIndicatorKey{};
    std::function<void(const QString&)> onSearchChanged{};
    std::function<QCoro::Task<void>()> onRefresh{};
    std::function<void()> onLoadMore{};
    std::function<QCoro::Task<void>(DashboardShopProductListItems)> onItemTap{};
    std::function<QCoro::Task<void>(DashboardShopProductListItems)> onEdit{};
    std::function<QCoro::Task<void>(DashboardShopProductListItems)> onDelete{};
    std::function<QCoro::Task<void>(DashboardShopProductListItems, int)> onOrderNow{};
    std::function<QCoro::Task<void>(DashboardShopProductListItems, int)> onToggleCart{};
    std::function<void()> onAdd{};
    std::function<void(const QString&)> onPresetSelected{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<void()> onClearDateFilter{};
};

class GenericProductServiceList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileMaxWidth = 420;
    static constexpr int kTileHeight = 340;
    static constexpr int kTileGap = 16;
    static constexpr int kRaisedButton = 70;

    explicit GenericProductServiceList(GenericProductServiceListArgs args, QWidget* parent = nullptr);
    ~GenericProductServiceList() override;

    const GenericProductServiceListArgs& args() const { return m_args; }

    // Another business's item not for sale is never shown; the business's own always are.
    static bool isVisibleItem(const DashboardShopProductListItems& item);
    CatalogueItems visibleItems() const;
    // The tiles of one painted row at a width, and their width.
    static int columnsFor(int width, bool desktop);
    static int tileWidthFor(int width, int columns);
    // The space under the list: 24 embedded, else by the add button and the page.
    int bottomSpace() const;

    // Empties the search box and drops the keyboard focus; sends nothing.
    void _clearSearch();

    // ---- what is shown ----
    CardListView* cardList() const { return m_cards; }
    bx::RxListModel<CatalogueItems>* model() const { return m_model; }
    QPushButton* addButton() const { return m_add; }
    EmptyStateWidget* emptyState() const { return m_empty; }
    GenericSearchFilterRow* searchRow() const { return m_searchRow; }
    RefreshIndicator* refreshIndicator() const { return m_refresh; }
    // "spinner", "rows" or "empty".
    QString shownState() const;
    bool showsLoadingMoreRow() const;
    // The card that paints item `index` of the visible items, filled with it (tests, hit tests).
    ProductServiceListCard* cardForItem(int index) const;
    // Where item `index` is drawn, in the list's viewport (empty when out of sight).
    QRect itemRect(int index) const;
    int quantityOf(const DashboardShopProductListItems& item) const;
    int selectedIndex() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void present();
    void placeAddButton();
    void relayoutTiles();
    void fillLine(ProductTileLine* line, const CatalogueItems& items, int lineIndex) const;
    void tapChild(int line, const QString& name);
    void runOnItem(const std::function<QCoro::Task<void>(DashboardShopProductListItems)>& action, const CatalogueItem& item);
    void moveSelection(int delta);
    void openSelected();
    void watchRoute();
    void didChangeDependencies();

    GenericProductServiceListArgs m_args;
    bx::Rx<int> m_columns{1};
    bool m_desktop = false;
    bx::RxListModel<CatalogueItems>* m_model = nullptr;
    QPointer<CardListView> m_cards;
    QPointer<RefreshIndicator> m_refresh;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<QWidget> m_spinner;
    QPointer<QWidget> m_moreRow;
    QPointer<QWidget> m_bottom;
    QPointer<QStackedLayout> m_states;
    QPointer<GenericSearchFilterRow> m_searchRow;
    QPointer<QPushButton> m_add;
    // Each item's chosen quantity, by id.
    QHash<qint64, int> m_quantities;
    bool m_isFirstDependencyChange = true;
    bool m_wasRouteCurrent = false;
    bool m_watching = false;
};
