#pragma once
// The parts the report screens share (stock, stock ledger, GST, day book, final accounts, the
// ledgers, the books, the employee report): the page's ground, its two layouts in one stack, its
// search and period controls wired to its controller, the wide list's frame, its paging keys and
// the end of its scroll, the inline filter panel, the header's column and the chart row.
//
//   GenericSearchFilterRow::Props row{.showFilter = true, .isFilterActive = ...};
//   report_kit::bindPeriod(row, c, QStringLiteral("stock"), &StockReportController::choosePreset);

#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

class QBoxLayout;
class QScrollBar;
class QStackedLayout;
class QVBoxLayout;
class QWidget;
class TextEditingController;

namespace report_kit {

// The page's ground colour, under both layouts.
void paintPage(QWidget* page, QRgb color);

// The page's wide and narrow layouts stacked on it, the one shown following the window's width;
// `onSwitch` runs after each switch.
class LayoutStack : public QObject {
public:
    LayoutStack(QWidget* page, QWidget* wide, QWidget* narrow, std::function<void(bool wide)> onSwitch = {});
    bool isWide() const { return m_wide; }
    // Shows the layout the width asks for. The page calls it once it holds the stack (the first
    // switch), the window's width changes after.
    void follow();

private:
    QWidget* m_page;
    QStackedLayout* m_layouts;
    QWidget* m_wideLayout;
    QWidget* m_narrowLayout;
    std::function<void(bool)> m_onSwitch;
    bool m_wide = true;
    bool m_shown = false;
};

// Deletes the page's child widgets at once, while the page is still the one their callbacks
// name; the wide page's scroll bar and the narrow cards are cut from the page first, so nothing
// they signal on the way reaches it.
void releaseParts(QWidget* page, WebListLayout* web, QObject* cards);

// Whether `bar` stands within `edge` pixels of its end, with more than 50 to scroll and past the
// first 50.
bool nearEnd(const QScrollBar* bar, int edge);

// The wide page's list frame of a report on `c`, filling the page: `title` over the list, after
// "Reports" in the breadcrumbs; the frame's search box on the controller's; loading while the
// controller loads with no rows, the next page as it loads. The caller adds its filters,
// header, table and texts.
template <class C>
WebListLayout::Props frameProps(C* c, const QString& title, bx::Bound<bool> isEmpty)
{
    const QPointer<C> alive(c);
    WebListLayout::Props props;
    props.title = title;
    props.listTitle = title;
    props.breadcrumbs = QStringList{QStringLiteral("Reports"), title};
    props.searchQuery = {c, c->searchText};
    props.onSearchChanged = [alive](const QString& text) {
        if (alive)
            alive->onSearchChanged(text);
    };
    props.onClearSearch = [alive] {
        if (alive)
            alive->onSearchChanged(QString());
    };
    props.isLoading = bx::Bound<bool>::of(c, [isEmpty](C* c) { return c->isLoading() && isEmpty.value(); });
    props.isEmpty = isEmpty;
    // A controller without pages shows no next page loading.
    if constexpr (requires { c->isLoadingMore; })
        props.isLoadingMore = {c, c->isLoadingMore};
    else
        props.isLoadingMore = bx::Bound<bool>::constant(false);
    props.isFullPage = true;
    return props;
}

// The frame made from `props`, its keys asking the next page (End, Page Down at the end) through
// `onLoadMore` as the paging flags allow, kept in step with them (set again only when they
// change).
WebListLayout* pagedFrame(WebListLayout::Props props, QObject* owner, std::function<void()> onLoadMore, bx::Bound<bool> hasMore,
                          bx::Bound<bool> isLoadingMore);

// The column of a report's header on `header`: the totals' holder over the charts' row named
// `chartsName`, side by side `wideGap` apart on a wide window, one above the other `narrowGap`
// apart on a narrow one.
struct HeaderColumn {
    QVBoxLayout* column;
    QWidget* statsHolder;
    QWidget* chartsRow;
    QBoxLayout* charts;
};
HeaderColumn headerColumn(QWidget* header, const QString& chartsName, bool wide, int wideGap, int narrowGap);

// Runs `onScrolled` as the frame's page scrolls, while `context` lives.
void followScroll(WebListLayout* frame, QObject* context, std::function<void()> onScrolled);

// The two chart cards' row on `holder`: side by side on a wide window, one above the other on a
// narrow one.
QBoxLayout* chartRow(QWidget* holder, bool desktop);

// The holder of the wide page's inline filter panel, beside the table; hidden while empty.
QWidget* panelHolder(const QString& name);
// Puts `panel` in the holder in place of the one before (gone later); none hides the holder.
void showPanel(QWidget* holder, QWidget* panel);

// The filter's "Group Name" tab: the groups the shared lookup lists hold (this page loads none
// itself), one picked through `onChoose`.
GenericFilterTab groupTab(TextEditingController* field, std::function<void(qint64 id, const QString& name)> onChoose);
// A filter tab of typed text.
GenericFilterTab textTab(const char* label, TextEditingController* field);

// The search box of a filter row on `c`'s search text, shown.
template <class Props, class C>
void bindSearch(Props& props, C* c)
{
    const QPointer<C> alive(c);
    props.searchText = {c, c->searchText};
    props.onSearchChanged = [alive](const QString& text) {
        if (alive)
            alive->onSearchChanged(text);
    };
    props.showSearch = true;
}

namespace detail {
// Runs a step of the controller: a task detached under `name`, a plain call at once.
template <class F>
void runStep(F step, const QString& name)
{
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
        step();
    else
        bx::startDetached(step(), name);
}
} // namespace detail

// The period controls of a filter row, a filter sheet or a book page (`Props` of any) on `c`: its
// preset and dates, a preset through `preset`, a range through setCustomRange, clearing through
// clearDateFilter, each only while `c` lives. `what` names the runs ("stock" → "stock preset",
// "stock range", "stock range cleared").
template <class Props, class C, class Preset>
void bindPeriod(Props& props, C* c, const QString& what, Preset preset)
{
    const QPointer<C> alive(c);
    const auto onPreset = [alive, preset, what](const QString& label) {
        if (alive)
            detail::runStep([&] { return std::invoke(preset, alive.data(), label); }, what + QStringLiteral(" preset"));
    };
    const auto onRange = [alive, what](QDate start, QDate end) {
        if (alive)
            detail::runStep([&] { return alive->setCustomRange(start, end); }, what + QStringLiteral(" range"));
    };
    const auto onClear = [alive, what] {
        if (alive)
            detail::runStep([&] { return alive->clearDateFilter(); }, what + QStringLiteral(" range cleared"));
    };
    if constexpr (requires { props.onClearRange; }) {
        props.preset = {c, c->selectedPresetLabel};
        props.startDate = {c, c->startDate};
        props.endDate = {c, c->endDate};
        props.onPreset = onPreset;
        props.onRange = onRange;
        props.onClearRange = onClear;
    } else {
        props.selectedPresetLabel = {c, c->selectedPresetLabel};
        props.filterStartDate = {c, c->startDate};
        props.filterEndDate = {c, c->endDate};
        props.onPresetSelected = onPreset;
        props.onCustomRangeSelected = onRange;
        props.onClearDateFilter = onClear;
    }
}

template <class Props, class C>
void bindPeriod(Props& props, C* c, const QString& what)
{
    bindPeriod(props, c, what, &C::setPreset);
}

// The "Filter" button of a page whose controller `c` holds typed field filters (syncFilterFields,
// applyFieldFilters, clearFilters, isFilterPanelOpen): on a wide window it opens the inline panel
// or shuts it, on a narrow one it opens the filter sheet `title` over `tabs()`; both start from
// the filters applied. `what` names the runs ("stock" → "stock filters").
template <class C, class Preset>
void tapFieldFilter(QWidget* page, C* c, const QString& title, const QString& what, const std::function<std::vector<GenericFilterTab>()>& tabs,
                    Preset preset)
{
    if (!c)
        return;
    if (ResponsiveHelper::isWebDesktop(page)) {
        if (!c->isFilterPanelOpen.peek())
            c->syncFilterFields();
        c->isFilterPanelOpen.set(!c->isFilterPanelOpen.peek());
        return;
    }
    c->syncFilterFields();
    const QPointer<C> alive(c);
    FilterSheetShowOptions options{.showDateFilter = true};
    bindPeriod(options, c, what, preset);
    bx::startDetached(GenericFilterSheet::show(
                          page,
                          [alive, what] {
                              if (alive)
                                  bx::startDetached(alive->applyFieldFilters(), what + QStringLiteral(" filters"));
                          },
                          [alive, what] {
                              if (alive)
                                  bx::startDetached(alive->clearFilters(), what + QStringLiteral(" filters reset"));
                          },
                          tabs(), title, std::move(options)),
                      what + QStringLiteral(" filter sheet"));
}

} // namespace report_kit
