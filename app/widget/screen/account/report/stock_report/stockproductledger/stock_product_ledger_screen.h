#pragma once
// One product's stock ledger page: its movements with the opening-stock row, the totals, the
// filters and a "New Entry" menu; a movement opens its voucher for editing or deletes it.
// Opened from the stock report for a product; no route leads here.

#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_entity.h"
#include "app/widget/screen/account/report/report_screen_kit.h"

#include <QColor>
#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CardListView;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QStackedWidget;
class ScrollController;
class StockProductLedgerController;
class WebListLayout;
class WebTableView;
struct GenericFilterTab;
namespace bx {
template <class Row>
class RxListModel;
}

class StockProductLedgerScreen : public QWidget {
    Q_OBJECT
public:
    StockProductLedgerScreen(qint64 productId, QString productName, QWidget* parent = nullptr);
    ~StockProductLedgerScreen() override;

    static constexpr QRgb kInward = 0xFF10B981;
    static constexpr QRgb kOutward = 0xFFF97316;
    static constexpr QRgb kOther = 0xFF6B7280;
    // The direction badge of `in_out`: "R" "Inward", "I" "Outward", else the text itself in grey.
    static std::pair<QString, QColor> directionBadge(const std::optional<QString>& inOut);

    qint64 productId() const { return m_productId; }
    QString productName() const { return m_productName; }
    StockProductLedgerController* controller() const { return m_controller; }
    WebListLayout* webLayout() const { return m_web; }
    WebTableView* table() const { return m_table; }
    CardListView* cards() const { return m_cards; }
    EmptyStateWidget* narrowEmptyState() const { return m_narrowEmpty; }
    QWidget* filterPanelHolder() const { return m_panelHolder; }
    bool isDesktopLayout() const { return !m_stack || m_stack->isWide(); }

    void _handleEdit(const StockProductLedgerData& row);
    void _handleDelete(const StockProductLedgerData& row);
    void _onFilterTap();
    void _showNewOptionMenu();

private:
    QWidget* _buildWebLayout();
    QWidget* _buildMobileLayout();
    // The search (narrow only), period and "Filter" row.
    GenericSearchFilterRow* buildFilterRow(bool withSearch);
    QWidget* _buildTotalFooter();
    QWidget* buildFilterPanel();
    std::vector<GenericFilterTab> _getFilterTabs();
    void askSilentReload();
    static QCoro::Task<void> editVoucher(QPointer<StockProductLedgerScreen> self, StockProductLedgerData row);
    static QCoro::Task<void> deleteVoucher(QPointer<StockProductLedgerScreen> self, StockProductLedgerData row);
    static QCoro::Task<void> newEntry(QPointer<StockProductLedgerScreen> self);
    static QCoro::Task<void> openForm(QPointer<StockProductLedgerScreen> self, std::function<class GenericEntryController*()> make,
                                      std::optional<struct AccountingEntryData> entry);

    qint64 m_productId;
    QString m_productName;
    StockProductLedgerController* m_controller = nullptr;
    bx::RxListModel<StockProductLedgerData>* m_model = nullptr;
    report_kit::LayoutStack* m_stack = nullptr;
    WebListLayout* m_web = nullptr;
    WebTableView* m_table = nullptr;
    CardListView* m_cards = nullptr;
    QStackedWidget* m_narrowArea = nullptr;
    EmptyStateWidget* m_narrowEmpty = nullptr;
    QWidget* m_panelHolder = nullptr;
    QWidget* m_narrowPanelHolder = nullptr;
    ScrollController* m_narrowScroll = nullptr;
};
