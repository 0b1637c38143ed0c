#pragma once
// The parts a master list (the customer list, the vehicle list) is made of, whatever its rows:
// the search row over its search text and date filter, the toolbar's title and buttons, the
// export menus, the desktop table's cells and row actions, the table or the cards in the scroll
// that asks for the next page, and the area under the toolbar that shows a spinner, the empty
// state or the rows. Each list keeps its own rows, columns, cards and filters.
//
//   auto* row = new GenericSearchFilterRow(master_list::searchRowProps(m_args), parent);
//   auto* area = new MasterListArea({.name = "vehicle", .desktop = true, .emptyMessage = "No vehicles found"});
//   area->setRows(master_list::tableRows(table, "vehicleTableScroll", master_list::scrollOf(m_args), area));
//   area->present({.empty = rows.isEmpty(), .waiting = loading, .loadingMore = more, .filtered = filtered});

#include "app/controllers/list_query.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QDate>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>

class CardListView;
class ElidedLabel;
class EmptyStateWidget;
class QHBoxLayout;
class QLabel;
class QStackedLayout;
class ScrollController;

namespace master_list {

// The toolbar's search row: at most this wide, giving way first when the line is short.
inline constexpr int kSearchWidth = 480;
// Below it the desktop table scrolls sideways.
inline constexpr int kTableMinWidth = 900;

// The search row over a list's search text, preset and date range: what the user types or
// picks goes to the list's callbacks. `Args` names them as both lists do (`searchText`,
// `onSearchChanged`, `selectedPresetLabel`, `filterStartDate`, `filterEndDate`,
// `onPresetSelected`, `onCustomRangeSelected`, `onClearDateFilter`); the list adds its filter
// button or hint.
template <class Args>
GenericSearchFilterRow::Props searchRowProps(const Args& args)
{
    return {.searchText = args.searchText,
            .onSearchChanged = [f = args.onSearchChanged](const QString& t) { if (f) f(t); },
            .showSearch = true,
            .showDatePreset = true,
            .selectedPresetLabel = args.selectedPresetLabel,
            .filterStartDate = args.filterStartDate,
            .filterEndDate = args.filterEndDate,
            .onPresetSelected = [f = args.onPresetSelected](const QString& l) { if (f) f(l); },
            .onCustomRangeSelected = [f = args.onCustomRangeSelected](QDate s, QDate e) { if (f) f(s, e); },
            .onClearDateFilter = [f = args.onClearDateFilter] { if (f) f(); }};
}

// Binds a list query's search text, preset, date range, loading flags and next page to a master
// list's arguments (named as `searchRowProps` reads them, with `isLoading`, `isLoadingMore` and
// `onLoadMore`); the list binds its rows and filters itself. `query` belongs to `owner`: the next
// page is asked for only while the owner lives, and runs detached as `nextPageName`.
template <class Args, class Owner, class Row>
void bindQueryState(Args& args, Owner* owner, ListQuery<Row>& query, const QString& nextPageName)
{
    const QPointer<Owner> alive(owner);
    ListQuery<Row>* q = &query;
    args.searchText = {owner, query.searchText};
    args.selectedPresetLabel = {owner, query.preset};
    args.filterStartDate = {owner, query.startDate};
    args.filterEndDate = {owner, query.endDate};
    args.isLoadingMore = {owner, query.isLoadingMore};
    args.isLoading = {owner, query.isLoading};
    args.onLoadMore = [alive, q, nextPageName] {
        if (alive)
            bx::startDetached(q->loadMore(), nextPageName);
    };
}

// The narrow layout's search line: the row with the page's margins.
QWidget* narrowSearchLine(GenericSearchFilterRow* row, QWidget* parent);
// The toolbar's search row: up to `kSearchWidth`, down to `minWidth`.
void fitToolbarSearch(GenericSearchFilterRow* row, int minWidth);

// ---- the toolbar ----

// "All " + title, the heading of the desktop card.
QLabel* toolbarTitle(const QString& title, QWidget* parent);
// The desktop "Add Bulk", "Export" and add buttons, each kept at its own width. "Export" opens
// "Export to Excel", "Export to PDF" and "Print List", handed on as "excel", "pdf" and "print".
QWidget* webBulkButton(std::function<void()> onImport, QWidget* parent);
QWidget* webExportButton(std::function<void(QString)> onExport, QWidget* parent);
QWidget* webAddButton(const QString& label, std::function<void()> onAdd, QWidget* parent);
// The narrow app bar's "+ Add Bulk", and its export menu titled `title` (with WhatsApp).
QWidget* narrowBulkButton(std::function<void()> onImport);
QWidget* narrowExportMenu(const QString& title, std::function<void(QString)> onExport);

// ---- the desktop table ----

// A cell's text, cut with an ellipsis where short of room and whole in its tooltip.
ElidedLabel* cellText(const QString& text, const QString& name);

// A column of one text per row, each cell named `cellName`.
template <class Row>
WebTableColumn<Row> textColumn(const QString& title, int flex, const QString& cellName, std::function<QString(const Row&)> read)
{
    return WebTableColumn<Row>{.title = title, .flex = flex, .cellBuilder = [cellName, read](const Row& r) -> QWidget* {
                                   auto* label = cellText(read(r), cellName);
                                   label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                                   return label;
                               }};
}

// A row's round action: a glyph of the kit in `color`, or a ":/" image.
QWidget* rowAction(const QString& icon, QRgb color, const QString& name, const QString& tooltip, std::function<void()> onTap);

// The first column's cell: the title over the phone with its country code (no line without a
// phone); the row's actions go on `line` after them.
struct TitleCell {
    QWidget* cell = nullptr;
    QHBoxLayout* line = nullptr;
};
struct TitleCellNames {
    QString cell, title, phone;
};
TitleCell titleAndPhoneCell(const QString& title, const QString& phone, const QString& countryCode, const TitleCellNames& names);

// ---- the rows in their scroll ----

// What the scroll around the rows follows: the next page near the end, and the loading flags.
struct ScrollArgs {
    ScrollController* scrollController = nullptr;
    std::function<void()> onLoadMore{};
    bx::Bound<bool> isLoading{};
    bx::Bound<bool> isLoadingMore{};
    // The view glides to the loading row only once the user has scrolled: a next page asked for
    // by a view at rest on its first rows leaves the column headings in sight.
    bool glideOnlyOnceScrolled = false;
};
template <class Args>
ScrollArgs scrollOf(const Args& args)
{
    return {.scrollController = args.scrollController, .onLoadMore = args.onLoadMore, .isLoading = args.isLoading, .isLoadingMore = args.isLoadingMore};
}

// The rows and the "loadingMoreRow" spinner under them, which the area shows while a next page loads.
struct Rows {
    QWidget* rows = nullptr;
    QWidget* loadingMore = nullptr;
};
// The table in the page's scroll area named `scrollName`, the spinner under it.
Rows tableRows(QWidget* table, const QString& scrollName, ScrollArgs args, QWidget* parent);
// The cards in the scroll wrapper, the spinner under it.
Rows cardRows(CardListView* cards, ScrollArgs args, QWidget* parent);

// A click, Enter or a button drawn in a card opens the row: `open(row)` while `context` lives.
void openRowsOnTap(CardListView* cards, QObject* context, std::function<void(int)> open);

// Shows, now, the parts a painted card rebuilt: they join a shown widget hidden.
void showPendingParts(QWidget* widget);

} // namespace master_list

// The area under a master list's toolbar: a spinner while the first page loads and nothing is
// shown, the empty state ("No Data found" when filtered), or the rows.
class MasterListArea : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // The parts are named name + "ListArea", name + "ListSpinner" and name + "EmptyState".
        QString name;
        bool desktop = false;
        QString emptyMessage;
        bool hasFilters = false;
    };
    struct State {
        bool empty = false;
        // A first page is on its way (or none came yet).
        bool waiting = false;
        bool loadingMore = false;
        bool filtered = false;
    };

    explicit MasterListArea(Props props, QWidget* parent = nullptr);

    void setRows(master_list::Rows rows);
    void present(State state);

    EmptyStateWidget* emptyState() const { return m_empty; }
    // "spinner", "rows" or "empty".
    QString shownState() const;
    // Whether the spinner row follows the rows.
    bool showsLoadingMoreRow() const;

private:
    QStackedLayout* m_states = nullptr;
    QWidget* m_spinner = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    QPointer<QWidget> m_moreSpinner;
};
