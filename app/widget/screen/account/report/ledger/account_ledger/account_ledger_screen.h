#pragma once
// The account ledger page ("/accountLedger"): every account's balances with the report's
// totals and two charts, the search, presets and the filter sheet (a side panel on wide
// windows), the whole report's PDF and export; an account opens its own ledger, its statement
// or its master form. It removes its controller when it closes.

#include "app/models/entity/account_ledger_report_entity.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/rx.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class AccountLedgerController;
class ActionIconButton;
class CardListView;
class GenericFilterSheet;
class GenericSearchFilterRow;
class LedgerBarsOrText;
class QPushButton;
class ReportPageFrame;
struct GenericFilterTab;

class AccountLedgerScreen : public QWidget {
    Q_OBJECT
public:
    explicit AccountLedgerScreen(QWidget* parent = nullptr);
    ~AccountLedgerScreen() override;

    AccountLedgerController* controller() const { return _controller; }
    ReportPageFrame* frame() const { return m_frame; }
    GenericSearchFilterRow* filterRow() const { return m_filterRow; }
    CardListView* cardList() const { return m_cards; }
    GenericFilterSheet* filterPanel() const { return m_panel; }
    QPushButton* statementButton() const { return m_statement; }
    QPushButton* exportButton() const { return m_export; }
    ActionIconButton* viewPdfIcon() const { return m_viewPdf; }
    ActionIconButton* exportIcon() const { return m_exportIcon; }
    // The charts of the layout shown now.
    ReportDonutChart* turnoverChart() const;
    LedgerBarsOrText* topAccountsChart() const;
    GenericActionMenu* rowMenu() const { return m_rowMenu; }

    // The five largest closing balances by magnitude, above 0, in the chart's colours.
    static QList<ChartItem> topAccountItems(const QList<AccountLedgerData>& rows);
    // The filter button shows active: a group, city, state, country or a start date.
    bool filtersActive() const;
    // The actions of a row: "View Statement PDF" with a statement, "Edit" with an id.
    GenericActionMenu::Props rowActions(const AccountLedgerData& row);

    void _onFilterTap();
    void _syncFilters();
    void _applyFilters();
    std::vector<GenericFilterTab> _getFilterTabs();
    void _handleItemPdfView(const AccountLedgerData& row);
    void _handleStatementPdfView();
    void openAccount(const AccountLedgerData& row);
    void openCardMenu(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeLayout();
    void showPanel(bool open);
    std::pair<QWidget*, QWidget*> buildCharts(ReportDonutChart** donut, LedgerBarsOrText** bars);

    AccountLedgerController* _controller;
    std::shared_ptr<bx::Rx<bool>> m_wide = std::make_shared<bx::Rx<bool>>(true);
    ReportPageFrame* m_frame = nullptr;
    GenericSearchFilterRow* m_filterRow = nullptr;
    QWidget* m_toolbar = nullptr;
    QPushButton* m_statement = nullptr;
    QPushButton* m_export = nullptr;
    ActionIconButton* m_viewPdf = nullptr;
    ActionIconButton* m_exportIcon = nullptr;
    CardListView* m_cards = nullptr;
    QWidget* m_panelHolder = nullptr;
    GenericFilterSheet* m_panel = nullptr;
    ReportDonutChart* m_wideDonut = nullptr;
    ReportDonutChart* m_narrowDonut = nullptr;
    LedgerBarsOrText* m_wideBars = nullptr;
    LedgerBarsOrText* m_narrowBars = nullptr;
    QPointer<GenericActionMenu> m_rowMenu;
    bool m_closing = false;
    bool m_focused = false;
};
