#pragma once
// The description of one tab of the tabbed home (GenericHome), over the tab's row record T.
// A role home fills one per tab with its controllers' observables and callbacks and hands the
// list to GenericHome through homeTab(), which erases T so that one list holds tabs of
// different row types:
//
//   GarageHomeTabConfig<Job> jobs{.title = "Job Card", .isLoading = {home, home->isLoading}, ...,
//                                 .cardBuilder = {.card = ..., .fill = ...}};
//   bindListQuery(jobs, home, home->jobs);   // search, dates, rows, next page (list_query_binding.h)
//   QList<HomeTabPtr> tabs{homeTab(std::move(jobs)), homeTab(std::move(reminders))};
//
// The role home builds its descriptions and their header views once and binds them to its
// observables; the observables and callbacks belong to the role home and its controllers.

#include "app/widget/filter/bound_preset_dropdown.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"
#include "app/widget/scroll/scroll_controller.h"

#include <QAbstractItemView>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardListView;

// How the list draws its rows: through one card widget that the list fills with a row's
// content and paints at the row's place (rows are not widgets of their own).
template <class T>
struct HomeCardBuilder {
    std::function<QWidget*()> card{};
    std::function<void(QWidget* card, int index, const T& row, bool focused)> fill{};
};

// The placeholder cards of a tab's first load (narrow layout).
struct HomeSkeleton {
    bool showHeader = true;
    int cardCount = 3;
};

using HomeFormSlot = std::shared_ptr<bx::Rx<QPointer<QWidget>>>;

template <class T>
struct GarageHomeTabConfig {
    QString title;
    bx::Bound<QString> searchQuery{};
    std::function<void(const QString&)> onSearchChanged{};
    bx::Bound<QString> selectedPresetLabel{};
    bx::Bound<OptionalDate> filterStartDate{};
    bx::Bound<OptionalDate> filterEndDate{};
    std::function<QCoro::Task<void>(QString)> onPresetSelected{};
    std::function<QCoro::Task<void>(QDate, QDate)> onCustomRangeSelected{};
    std::function<QCoro::Task<void>()> onClearDateFilter{};
    bx::Bound<QList<T>> items{};
    bx::Bound<bool> isLoading{};
    bx::Bound<bool> isLoadingMore{};
    QString emptyMessage{};
    QString searchEmptyMessage{};
    HomeCardBuilder<T> cardBuilder{};
    std::function<void()> onLoadMore{};
    // The role home's; must outlive the home.
    ScrollController* scrollController = nullptr;
    HomeSkeleton skeletonLoader{};
    // Taken by the home.
    QList<QWidget*> headerWidgets{};
    bx::Bound<bool> isFirstLoad{};
    bool showDatePicker = true;
    std::optional<std::vector<GenericFilterTab>> filterTabs{};
    std::function<std::vector<GenericFilterTab>()> getFilterTabs{};
    std::function<bx::Bound<bool>()> isFilterActiveCustom{};
    std::function<void()> onFilterApply{};
    std::function<void()> onFilterReset{};
    // A Material icon name.
    QString icon{};
    std::function<void(const T&)> onRowTap{};
    std::function<void()> onAdd{};
    std::optional<QString> addButtonLabel{};
    bool showMobileFab = true;
    std::function<QString()> getVehicleColumnLabel{};
    HomeFormSlot customWebForm = std::make_shared<bx::Rx<QPointer<QWidget>>>();
};

// One tab as the home uses it, whatever its row type: the description's fields that do not
// name T, and the row operations.
class GarageHomeTabConfigBase {
public:
    virtual ~GarageHomeTabConfigBase() = default;

    QString title;
    bx::Bound<QString> searchQuery;
    std::function<void(const QString&)> onSearchChanged;
    bx::Bound<QString> selectedPresetLabel;
    bx::Bound<OptionalDate> filterStartDate;
    bx::Bound<OptionalDate> filterEndDate;
    std::function<QCoro::Task<void>(QString)> onPresetSelected;
    std::function<QCoro::Task<void>(QDate, QDate)> onCustomRangeSelected;
    std::function<QCoro::Task<void>()> onClearDateFilter;
    bx::Bound<bool> isLoading;
    bx::Bound<bool> isLoadingMore;
    QString emptyMessage;
    QString searchEmptyMessage;
    std::function<void()> onLoadMore;
    QPointer<ScrollController> scrollController;
    HomeSkeleton skeletonLoader;
    QList<QPointer<QWidget>> headerWidgets;
    bx::Bound<bool> isFirstLoad;
    bool showDatePicker = true;
    std::optional<std::vector<GenericFilterTab>> filterTabs;
    std::function<std::vector<GenericFilterTab>()> getFilterTabs;
    std::function<bx::Bound<bool>()> isFilterActiveCustom;
    std::function<void()> onFilterApply;
    std::function<void()> onFilterReset;
    QString icon;
    std::function<void()> onAdd;
    std::optional<QString> addButtonLabel;
    bool showMobileFab = true;
    std::function<QString()> getVehicleColumnLabel;
    HomeFormSlot customWebForm;

    bool hasFilters() const { return filterTabs.has_value() || bool(getFilterTabs); }
    // The filter sheet's tabs: getFilterTabs when given, else filterTabs, else none.
    std::vector<GenericFilterTab> effectiveFilterTabs() const;
    // isFilterActiveCustom's flag when given; otherwise a start date, a preset other than ""
    // and "All", or a selected option of a filter tab. Read inside obx, it is followed.
    bool isFilterActive() const;
    // getVehicleColumnLabel's text when not empty, else by the business category.
    QString currentVehicleColumnLabel() const;
    bool isFirstLoadNow() const { return isFirstLoad.value(false); }

    // Rows now held (followed inside obx).
    virtual int rowCount() const = 0;
    virtual bool hasRowTap() const = 0;
    // onRowTap with row `index`; false (nothing called) when out of range or without one.
    virtual bool tapRow(int index) const = 0;
    // The list of the rows, with a "Loading…" entry at the end while a page loads: one entry
    // per row, drawn through the tab's card builder. Emits rowActivated for Enter and clicks.
    virtual QAbstractItemView* buildRowList(QWidget* parent, int bottomPadding) const = 0;
};

using HomeTabPtr = std::shared_ptr<GarageHomeTabConfigBase>;

// The label of the vehicle column for a business category: "Garment" for laundries,
// "Product" for product, service-only and other businesses, "Vehicle" for garages and a blank
// category; "Vehicle" without a profile holder.
QString vehicleColumnLabelForBusiness();

namespace generic_home_detail {
// One list entry: row `index` of the list it was made from, or (no row) the "Loading…"
// spinner at the end. The entries share that list instead of copying its rows: a card costs
// its record once, however many entries and reloads there were.
template <class T>
struct Entry {
    int index = -1;
    QList<T> rows{};
    const T* row() const { return index >= 0 && index < rows.size() ? &rows.at(index) : nullptr; }
};
// The list view and its one card: `fill(card, index, focused)` puts entry `index` (or the
// spinner for -1) into it.
QAbstractItemView* buildEntryList(QWidget* parent, int bottomPadding, QWidget* userCard, QAbstractItemModel* model,
                                  std::function<void(QWidget* userCard, int entry, bool focused)> fill,
                                  std::function<bool(int entry)> isSpinner);
// A click on a child of row `row`'s card (a button or a chip, by object name): the card is
// filled with that row and the child's own tap runs. False when there is no such child.
// A locked status chip with the text kLockedChipMessage shows that text as an error toast instead.
bool tapCardChild(::CardListView* view, int row, const QString& name);
inline constexpr const char* kLockedChipMessage = "lockedChipMessage";
// True when `part` or a widget between it and `card` was hidden (a rebuilt card's old parts).
bool isPartHidden(const QWidget* part, const QWidget* card);
template <class T>
bool sameEntry(const Entry<T>& a, const Entry<T>& b)
{
    return a.index == b.index && (a.row() != nullptr) == (b.row() != nullptr);
}
template <class T>
bool equalEntry(const Entry<T>& a, const Entry<T>& b)
{
    if (!sameEntry(a, b))
        return false;
    if constexpr (bx::detail::HasEquality<T>::value)
        // Entries of one list hold the same row; only a list made anew is compared.
        return !a.row() || a.row() == b.row() || *a.row() == *b.row();
    else
        return false;
}
} // namespace generic_home_detail

template <class T>
class TypedHomeTab final : public GarageHomeTabConfigBase {
public:
    explicit TypedHomeTab(GarageHomeTabConfig<T> c) : m_items(std::move(c.items)), m_card(std::move(c.cardBuilder)), m_onRowTap(std::move(c.onRowTap))
    {
        title = std::move(c.title);
        searchQuery = std::move(c.searchQuery);
        onSearchChanged = std::move(c.onSearchChanged);
        selectedPresetLabel = std::move(c.selectedPresetLabel);
        filterStartDate = std::move(c.filterStartDate);
        filterEndDate = std::move(c.filterEndDate);
        onPresetSelected = std::move(c.onPresetSelected);
        onCustomRangeSelected = std::move(c.onCustomRangeSelected);
        onClearDateFilter = std::move(c.onClearDateFilter);
        isLoading = std::move(c.isLoading);
        isLoadingMore = std::move(c.isLoadingMore);
        emptyMessage = std::move(c.emptyMessage);
        searchEmptyMessage = std::move(c.searchEmptyMessage);
        onLoadMore = std::move(c.onLoadMore);
        scrollController = c.scrollController;
        skeletonLoader = c.skeletonLoader;
        for (QWidget* w : c.headerWidgets)
            headerWidgets.append(w);
        isFirstLoad = std::move(c.isFirstLoad);
        showDatePicker = c.showDatePicker;
        filterTabs = std::move(c.filterTabs);
        getFilterTabs = std::move(c.getFilterTabs);
        isFilterActiveCustom = std::move(c.isFilterActiveCustom);
        onFilterApply = std::move(c.onFilterApply);
        onFilterReset = std::move(c.onFilterReset);
        icon = std::move(c.icon);
        onAdd = std::move(c.onAdd);
        addButtonLabel = std::move(c.addButtonLabel);
        showMobileFab = c.showMobileFab;
        getVehicleColumnLabel = std::move(c.getVehicleColumnLabel);
        customWebForm = c.customWebForm ? std::move(c.customWebForm) : std::make_shared<bx::Rx<QPointer<QWidget>>>();
    }

    int rowCount() const override { return int(m_items.value().size()); }
    bool hasRowTap() const override { return bool(m_onRowTap); }
    bool tapRow(int index) const override
    {
        const QList<T> rows = m_items.peek();
        if (!m_onRowTap || index < 0 || index >= rows.size())
            return false;
        auto tap = m_onRowTap;
        tap(rows.at(index));
        return true;
    }

    QAbstractItemView* buildRowList(QWidget* parent, int bottomPadding) const override
    {
        using E = generic_home_detail::Entry<T>;
        auto items = m_items;
        auto loadingMore = isLoadingMore;
        auto* model = new bx::RxListModel<E>(
            [items, loadingMore] {
                QList<E> entries;
                const QList<T> rows = items.value();
                entries.reserve(rows.size() + 1);
                for (int i = 0; i < rows.size(); ++i)
                    entries.append(E{i, rows});
                if (loadingMore.value(false))
                    entries.append(E{});
                return entries;
            },
            {.sameRow = &generic_home_detail::sameEntry<T>, .equal = &generic_home_detail::equalEntry<T>, .takeEqualRows = true});
        auto card = m_card;
        QWidget* userCard = card.card ? card.card() : new QWidget;
        auto* view = generic_home_detail::buildEntryList(
            parent, bottomPadding, userCard, model,
            [model, card](QWidget* user, int entry, bool focused) {
                const E& e = model->at(entry);
                if (const T* row = e.row(); row && card.fill)
                    card.fill(user, e.index, *row, focused);
            },
            [model](int entry) { return model->at(entry).row() == nullptr; });
        model->setParent(view);
        return view;
    }

private:
    bx::Bound<QList<T>> m_items;
    HomeCardBuilder<T> m_card;
    std::function<void(const T&)> m_onRowTap;
};

template <class T>
HomeTabPtr homeTab(GarageHomeTabConfig<T> config)
{
    return std::make_shared<TypedHomeTab<T>>(std::move(config));
}
