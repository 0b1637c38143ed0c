#pragma once
// The stock report page ("/stockReport"): on a wide window the list page frame with the totals
// and charts above a table of products and the filter panel beside it; on a narrow one the app
// bar, the search and filter row, and cards under the totals, with a floating "+". A product
// opens its stock ledger; "New Entry" starts a voucher.

#include "app/models/entity/stock_report_entity.h"
#include "app/widget/screen/account/report/report_screen_kit.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <vector>

class CardListView;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QStackedWidget;
class ScrollController;
class ScrollToLoadSpinner;
class StockReportController;
class WebListLayout;
class WebTableView;
namespace bx {
template <class Row>
class RxListModel;
}

class StockReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit StockReportScreen(QWidget* parent = nullptr);
    ~StockReportScreen() override;

    StockReportController* controller() const { return m_controller; }
    WebListLayout* webLayout() const { return m_web; }
    WebTableView* table() const { return m_table; }
    CardListView* cards() const { return m_cards; }
    EmptyStateWidget* narrowEmptyState() const { return m_narrowEmpty; }
    GenericSearchFilterRow* desktopFilterRow() const { return m_desktopFilters; }
    GenericSearchFilterRow* narrowFilterRow() const { return m_narrowFilters; }
    QWidget* filterPanelHolder() const { return m_panelHolder; }
    bool isDesktopLayout() const { return !m_stack || m_stack->isWide(); }

    // The row actions, as the table, the cards and their menus run them.
    void openLedger(const StockReportData& row, bool nested);
    void viewLedger(const StockReportData& row);
    void editRow(const StockReportData& row);
    void _onFilterTap();
    void _showNewOptionMenu();

    // What the totals block and the charts show for the controller's state.
    static QList<struct ChartItem> movementItems(const StockReportController* c);
    static QList<struct ChartItem> valuationItems(const QList<StockReportData>& rows);

private:
    QWidget* _buildWebLayout();
    QWidget* _buildMobileLayout();
    // The search (narrow only), period and "Filter" row.
    GenericSearchFilterRow* buildFilterRow(bool withSearch);
    QWidget* _buildTotalFooter(bool desktop);
    QWidget* _buildStockCharts(bool desktop);
    QWidget* buildFilterPanel();
    std::vector<struct GenericFilterTab> _getFilterTabs();
    void onWideScroll();
    static QCoro::Task<void> openLedgerPage(QPointer<StockReportScreen> self, StockReportData row, bool nested, bool reload);
    static QCoro::Task<void> newEntry(QPointer<StockReportScreen> self);

    StockReportController* m_controller = nullptr;
    bx::RxListModel<StockReportData>* m_model = nullptr;
    report_kit::LayoutStack* m_stack = nullptr;
    WebListLayout* m_web = nullptr;
    WebTableView* m_table = nullptr;
    CardListView* m_cards = nullptr;
    QStackedWidget* m_narrowArea = nullptr;
    EmptyStateWidget* m_narrowEmpty = nullptr;
    ScrollToLoadSpinner* m_narrowMore = nullptr;
    GenericSearchFilterRow* m_desktopFilters = nullptr;
    GenericSearchFilterRow* m_narrowFilters = nullptr;
    QWidget* m_panelHolder = nullptr;
    ScrollController* m_narrowScroll = nullptr;
};
