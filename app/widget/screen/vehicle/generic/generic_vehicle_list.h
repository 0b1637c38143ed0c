#pragma once
// The presentational list of vehicles: it holds no rows of its own. The screen hands in the
// rows, the loading flags, the search text, the date filter and every action; each user action
// becomes a call of one of them. Below 760 px: an app bar (with "+ Add Bulk" and the export menu
// while imports are on), the search row, the cards and a bottom bar with "+ Buy / Sell" and the
// add button. From 760 px: the page header, then a card with the toolbar, the header row and the
// table; "+ Buy / Sell" without the screen's own action opens the dealer's buy and sell screen
// (a page, the home tab's form, or in place of the list).
//
//   GenericVehicleListArgs a{.title = "Vehicle List", ...};
//   bindListQuery(a, c, c->vehicles);   // rows, search, dates, next page
//   auto* list = new GenericVehicleList(std::move(a), this);

#include "app/controllers/list_query.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/widget/list/master_list.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CardListView;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QVBoxLayout;
class ScrollController;

struct GenericVehicleListArgs {
    std::optional<QString> addButtonLabel{};
    std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    std::shared_ptr<bx::Rx<bool>> hideServiceInfo = std::make_shared<bx::Rx<bool>>(true);
    std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
    bx::Bound<bool> isLoading{};
    bx::Bound<bool> isLoadingMore{};
    std::function<void()> onAdd{};
    std::function<void()> onBackPressed{};
    std::function<void()> onLoadMore{};
    std::function<QCoro::Task<void>()> onRefresh{};
    std::function<void(QString)> onSearchChanged{};
    std::function<QCoro::Task<void>(GarageVehicleListData)> onVehicleTap{};
    // The screen's; must outlive the list.
    ScrollController* scrollController = nullptr;
    bx::BoundField<QString> searchText{};
    QString title;
    bx::Bound<QList<GarageVehicleListData>> vehicles{};

    std::optional<QStringList> breadcrumbs{};
    bx::Bound<std::optional<QDate>> filterStartDate{};
    bx::Bound<std::optional<QDate>> filterEndDate{};
    bx::Bound<QString> selectedPresetLabel{};
    std::function<void(QString)> onPresetSelected{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<void()> onClearDateFilter{};
    std::function<void()> onBuySell{};
    std::function<void(GarageVehicleListData)> onCall{};
    std::function<void(GarageVehicleListData)> onWhatsApp{};
    std::function<void(GarageVehicleListData)> onDelete{};
    std::function<void(QString)> onExport{};
    std::function<void()> onImport{};
    bool hideScaffold = false;

    // The shared list state beside the parameters: whether a first fetch has ended, whether
    // imports are on, the highlighted desktop row (-1 for none).
    bx::Bound<bool> vehiclesFetched{};
    bx::Bound<bool> isVehicleImport{};
    bx::BoundField<int> highlightedRowIndex{};
};

class GenericVehicleList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchWidth = master_list::kSearchWidth;
    static constexpr int kSearchMinWidth = 260;
    static constexpr int kTableMinWidth = master_list::kTableMinWidth;

    explicit GenericVehicleList(GenericVehicleListArgs args, QWidget* parent = nullptr);
    ~GenericVehicleList() override;

    const GenericVehicleListArgs& args() const { return m_args; }

    // ---- the row rules ----
    static QString titleOf(const GarageVehicleListData& row);
    // The first of location, company, city, address and country that is not blank nor "null".
    static std::optional<QString> desktopLocation(const GarageVehicleListData& row);
    static QString narrowVehicleInfo(const GarageVehicleListData& row);
    static QString desktopVehicleInfo(const GarageVehicleListData& row);
    bool countsAsFiltered() const;
    QString addLabel() const;

    // ---- the user's actions ----
    void tapRow(int row);
    void _handleBuySellWeb();
    void _clearSearch();
    // The route above this list closed: the search is cleared (never at the first appearance).
    void routeBecameCurrent();

    // ---- what is shown ----
    bool isDesktopLayout() const { return m_desktop; }
    bx::RxListModel<GarageVehicleListData>* model() const { return m_model; }
    CardListView* cardList() const;
    GenericWebTable<GarageVehicleListData>* table() const;
    EmptyStateWidget* emptyState() const;
    GenericSearchFilterRow* searchRow() const;
    QWidget* embeddedBuySellScreen() const { return m_embeddedBuySell; }
    // "spinner", "rows" or "empty".
    QString shownState() const;
    bool showsLoadingMoreRow() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    QWidget* _buildMobileCompactLayout();
    QWidget* _buildWebDesktopLayout();
    QWidget* buildListArea(bool desktop);
    GenericSearchFilterRow* buildSearchRow(QWidget* parent);
    QWidget* _buildWebExportButton();
    QWidget* buildBuySellButton(bool desktop);
    void present();
    void _registerShortcuts();
    void dropEmbeddedBuySell();
    void runBuySell();

    GenericVehicleListArgs m_args;
    bool m_desktop = false;
    bool m_firstLoadScheduled = false;
    bool m_hasBeenCurrent = false;
    bool m_wasRouteCurrent = false;
    bx::RxListModel<GarageVehicleListData>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    QPointer<CardListView> m_cards;
    QPointer<GenericWebTable<GarageVehicleListData>> m_table;
    QPointer<MasterListArea> m_area;
    QPointer<GenericSearchFilterRow> m_searchRow;
    QPointer<QWidget> m_embeddedBuySell;
};

// Binds the vehicle list query to the list in one call: the rows, search, date range and
// preset, the loading flags and the next page. `query` belongs to `owner`.
template <class Owner>
void bindListQuery(GenericVehicleListArgs& args, Owner* owner, ListQuery<GarageVehicleListData>& query)
{
    master_list::bindQueryState(args, owner, query, QStringLiteral("next vehicles"));
    args.vehicles = {owner, query.rows};
}
