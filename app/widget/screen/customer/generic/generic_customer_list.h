#pragma once
// The presentational list of customers or accounting parties: it holds no rows of its own. The
// screen that builds it hands in the rows, the loading flags, the search text, the date
// filter, the named filters and every action; each user action becomes a call of one of them.
//
// Below 760 px: an app bar (with "+ Add Bulk" and the export menu while imports are on), the
// search row, the cards and the add button. From 760 px: the page header, a card with the
// toolbar ("All " + title, the 480-wide search row, "Add Bulk", "Export", add), the table and,
// when open, the 320 x 650 filter panel beside it. Crossing 760 px rebuilds the layout from the
// same observables, so what was typed stays.
//
//   GenericCustomerListArgs a{.addButtonLabel = "Add Customer", .title = "Customer List", ...};
//   bindListQuery(a, c, c->customers);   // rows, search, dates, next page, named filters
//   auto* list = new GenericCustomerList(std::move(a), this);

#include "app/controllers/list_query.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/widget/filter/bound_preset_dropdown.h"
#include "app/widget/list/master_list.h"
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
#include <vector>

class CardListView;
class GenericSearchFilterRow;
struct GenericFilterTab;
class EmptyStateWidget;
class QVBoxLayout;
class ScrollController;
class TextEditingController;
class WebTableView;

struct GenericCustomerListArgs {
    QString addButtonLabel;
    bx::Bound<QList<CustomerListData>> customers{};
    bx::Bound<OptionalDate> filterEndDate{};
    bx::Bound<OptionalDate> filterStartDate{};
    std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    std::shared_ptr<bx::Rx<bool>> hideServiceInfo = std::make_shared<bx::Rx<bool>>(true);
    std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
    bool isAccountView = false;
    bx::Bound<bool> isLoading{};
    bx::Bound<bool> isLoadingMore{};
    std::function<void()> onAdd{};
    std::function<void(CustomerListData)> onCall{};
    std::function<void()> onClearDateFilter{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<QCoro::Task<void>(CustomerListData)> onCustomerTap{};
    std::function<QCoro::Task<void>(CustomerListData)> onDelete{};
    std::function<void(QString)> onExport{};
    std::function<void()> onImport{};
    std::function<void()> onLoadMore{};
    std::function<void(QString)> onPresetSelected{};
    std::function<QCoro::Task<void>()> onRefresh{};
    std::function<void(QString)> onSearchChanged{};
    std::function<void(QString)> onTypeChanged{};
    std::function<void(CustomerListData)> onWhatsApp{};
    // The screen's; must outlive the list.
    ScrollController* scrollController = nullptr;
    bx::BoundField<QString> searchText{};
    bx::Bound<QString> selectedPresetLabel{};
    bx::Bound<QString> selectedType{};
    QString title;
    std::optional<QStringList> breadcrumbs{};
    std::function<QWidget*(const CustomerListData&)> buildHeaderCustomContent{};
    std::function<void()> onBackPressed{};

    // The shared list state kept beside the parameters: the group and place
    // filters (one value each), whether a first fetch has ended, whether imports are on.
    bx::BoundField<QStringList> groupFilter{}, cityFilter{}, stateFilter{}, countryFilter{};
    bx::Bound<bool> customersFetched{};
    bx::Bound<bool> isCustomerImport{};
    // The highlighted desktop row, -1 for none.
    bx::BoundField<int> selectedTableRowIndex{};
};

class GenericCustomerList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchWidth = master_list::kSearchWidth;
    static constexpr int kSearchMinWidth = 280;
    static constexpr int kTableMinWidth = master_list::kTableMinWidth;
    static constexpr int kFilterPanelWidth = 320;
    static constexpr int kFilterPanelHeight = 650;

    explicit GenericCustomerList(GenericCustomerListArgs args, QWidget* parent = nullptr);
    ~GenericCustomerList() override;

    const GenericCustomerListArgs& args() const { return m_args; }

    // ---- the row rules ----
    // False for one of the 21 system account groups (lower-cased, not trimmed); true without a group.
    static bool _shouldShowMobileActions(const std::optional<QString>& groupName);
    // The first of name, company and phone (company first on the desktop), each trimmed, a name
    // or company "unnamed customer" counting as empty; "--" when none.
    static QString titleOf(const CustomerListData& row, bool desktop);
    // "Follow-up", else "Inquiry", else "New".
    static QString getStatus(const CustomerListData& row);
    // Number, variant and brand of the first vehicle joined by "|"; none without one.
    static std::optional<QString> vehicleInfoOf(const CustomerListData& row);
    // The toast that stops an edit or delete of an account the admin created; none otherwise.
    static std::optional<QString> adminRefusal(const CustomerListData& row, bool forDelete);
    // The mode's list type: "account_customer" in party mode, else "customer".
    QString defaultType() const;
    // The list counts as filtered for the empty text: search, preset or start date.
    bool countsAsFiltered() const;
    // A list type not the mode's, or a group or place filter.
    bool filtersActive() const;

    // ---- the user's actions ----
    void _onFilterTap();
    void _syncFilters();
    void _applyFilters();
    void _resetFilters();
    void tapRow(int row);
    void deleteRow(int row);

    // ---- what is shown ----
    bool isDesktopLayout() const { return m_desktop; }
    bx::Rx<bool> isFilterPanelOpen{false};
    // The types chosen in the filter before Apply.
    std::shared_ptr<bx::Rx<QStringList>> _tempSelectedType = std::make_shared<bx::Rx<QStringList>>();
    TextEditingController* filterGroupField() const { return _filterGroupController; }
    TextEditingController* filterCityField() const { return _filterCityController; }
    TextEditingController* filterStateField() const { return _filterStateController; }
    TextEditingController* filterCountryField() const { return _filterCountryController; }
    bx::RxListModel<CustomerListData>* model() const { return m_model; }
    CardListView* cardList() const;
    GenericWebTable<CustomerListData>* table() const;
    QWidget* filterPanel() const { return m_filterPanel; }
    EmptyStateWidget* emptyState() const;
    // "spinner", "rows" or "empty".
    QString shownState() const;
    // Whether the spinner row follows the rows.
    bool showsLoadingMoreRow() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildListArea(bool desktop);
    GenericSearchFilterRow* buildSearchRow(QWidget* parent);
    QWidget* buildExportButton();
    QWidget* buildFilterPanel();
    std::vector<GenericFilterTab> _getFilterTabs();
    void present();
    void _registerShortcuts();
    void firstLoad();
    void openPresets();
    void runTap(const CustomerListData& row);
    void runDelete(const CustomerListData& row);

    GenericCustomerListArgs m_args;
    bool m_desktop = false;
    bool m_initialLoadRequested = false;
    TextEditingController* _filterGroupController;
    TextEditingController* _filterCityController;
    TextEditingController* _filterStateController;
    TextEditingController* _filterCountryController;
    bx::RxListModel<CustomerListData>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    QPointer<CardListView> m_cards;
    QPointer<GenericWebTable<CustomerListData>> m_table;
    QPointer<QWidget> m_filterPanel;
    QPointer<MasterListArea> m_area;
    QPointer<GenericSearchFilterRow> m_searchRow;
};

// Binds the customer list query to the list in one call: the rows, search, date range and
// preset, the next page and the four named filters. `query` belongs to `owner`.
template <class Owner>
void bindListQuery(GenericCustomerListArgs& args, Owner* owner, ListQuery<CustomerListData>& query)
{
    master_list::bindQueryState(args, owner, query, QStringLiteral("next customers"));
    args.customers = {owner, query.rows};
    args.groupFilter = {owner, query.filter(QStringLiteral("group_name"))};
    args.cityFilter = {owner, query.filter(QStringLiteral("city"))};
    args.stateFilter = {owner, query.filter(QStringLiteral("state"))};
    args.countryFilter = {owner, query.filter(QStringLiteral("country"))};
}
