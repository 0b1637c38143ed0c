#pragma once
// The GST report page ("/gstReport"): the period's six totals, the GST per kind of voucher and
// two charts above the vouchers that carry GST, as a table on a wide window and as cards on a
// narrow one. A voucher leads to the entry list of its kind; the filter sheet chooses the kind.

#include "app/models/entity/gst_report_entity.h"
#include "app/widget/screen/account/report/report_screen_kit.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class CardListView;
class EmptyStateWidget;
class GenericSearchFilterRow;
class GstReportController;
class ScrollController;
class WebListLayout;
class WebTableView;
namespace bx {
template <class Row>
class RxListModel;
}

class GstReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit GstReportScreen(QWidget* parent = nullptr);
    ~GstReportScreen() override;

    GstReportController* controller() const { return m_controller; }
    bool isDesktopLayout() const { return !m_stack || m_stack->isWide(); }
    WebListLayout* webLayout() const { return m_web; }
    WebTableView* table() const { return m_table; }
    CardListView* cards() const { return m_cards; }
    EmptyStateWidget* narrowEmptyState() const { return m_narrowEmpty; }
    GenericSearchFilterRow* desktopFilterRow() const { return m_desktopFilters; }
    GenericSearchFilterRow* narrowFilterRow() const { return m_narrowFilters; }

    // A voucher kind as the cards show it.
    struct TypeLook {
        QString label;
        QColor color;
    };
    // Lower case, every blank a "_".
    static QString normalizedType(const std::optional<QString>& entryType);
    static TypeLook typeLook(const std::optional<QString>& entryType);
    // The entry list a row leads to; none for a kind without one.
    static std::optional<QString> sourceRoute(const std::optional<QString>& entryType);
    // `invoice_date`, else the period's start as "yyyy-MM-dd"; none without either.
    static std::optional<QString> rowDate(const GstReportData& row, const std::optional<QDate>& start);
    // The last card: its title, colour and the amount it shows.
    struct NetCard {
        QString title;
        QColor color;
        double value = 0;
    };
    static NetCard netCard(double netGstPayable);
    // An amount with two decimals after the currency symbol.
    static QString money(double amount);
    // A row's amount after the currency symbol, 0 when missing.
    static QString rowMoney(const bx::json::AnyValue& amount);
    // "Taxable: … | CGST: … | SGST: … | IGST: …".
    static QString detailLine(const GstReportData& row);

    void _onSourceViewTap(const GstReportData& row);
    void _showFilterSheet();

private:
    QWidget* _buildWebLayout();
    QWidget* _buildMobileLayout();
    QWidget* _buildHeaderBlock(bool desktop);
    QWidget* _buildTopSummaryCards(bool desktop);
    QWidget* _buildSummarySection(bool desktop);
    QWidget* _buildGstCharts(bool desktop);
    GenericSearchFilterRow* buildFilterRow(bool withSearch);
    void onWideScroll();

    GstReportController* m_controller = nullptr;
    bx::RxListModel<GstReportData>* m_model = nullptr;
    report_kit::LayoutStack* m_stack = nullptr;
    WebListLayout* m_web = nullptr;
    WebTableView* m_table = nullptr;
    CardListView* m_cards = nullptr;
    EmptyStateWidget* m_narrowEmpty = nullptr;
    GenericSearchFilterRow* m_desktopFilters = nullptr;
    GenericSearchFilterRow* m_narrowFilters = nullptr;
    ScrollController* m_narrowScroll = nullptr;
};
