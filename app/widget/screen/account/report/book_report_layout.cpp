/*
 * Builds a book report's page in one of two layouts, together with the header of totals cards and
 * charts above its list. BookReportLayout::build() drops the former body and lets buildWide() or
 * buildNarrow() make a new one; both read the same props, so the data stays with the controller
 * across a rebuild. Updates come down through bound values followed by widgets of the current
 * body, while user actions go back up through the callbacks in the props. BookReportHeader works
 * the same way on a smaller scale: one reader yields a whole state and apply() brings the widgets
 * in line with it. The member pointers into the body are valid for the current layout only, and a
 * null m_frame tells the accessors that the narrow one is up.
 */
#include "app/widget/screen/account/report/book_report_layout.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/shortcut/web_shortcut_config.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Hides the list card's own title while the page's content is wider than its view (the side
// panel beside the table at 1280 with the shell's menu open cut the panel and the charts); the
// page's title above still names the report. Back once the view is as wide as it needed.
class ListTitleFitter : public QObject {
public:
    // The fitter is a child of the page's scroll area, so nobody has to hold it and it goes with
    // the frame it serves.
    ListTitleFitter(QScrollArea* page, QLabel* title) : QObject(page), m_page(page), m_viewport(page->viewport()), m_content(page->widget()), m_title(title)
    {
        m_viewport->installEventFilter(this);
        if (m_content)
            m_content->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees the event before the widget does, so the measuring waits for the next turn
        // of the event loop, when the new size or layout is in place. With this as the timer's
        // context, a pending call is dropped if the fitter goes first.
        if ((watched == m_viewport.data() && event->type() == QEvent::Resize) || (watched == m_content.data() && event->type() == QEvent::LayoutRequest))
            QTimer::singleShot(0, this, [this] { fit(); });
        // The events are only observed; returning true would keep the viewport and the content
        // from handling their own resize and layout.
        return false;
    }

private:
    // The two tests leave no width at which both hold, so the title does not flicker. Say the
    // title is 150 wide and the content needs 900 with it: at 880 it is hidden and the need falls
    // to 738, but 738 + 150 + 12 = 900 is still above 880, so it stays hidden until the view is
    // 900 wide.
    void fit()
    {
        if (!m_page || !m_content || !m_title)
            return;
        const int room = m_page->viewport()->width();
        // Before the first layout the viewport may have no width, and hiding the title on that
        // reading would be wrong.
        if (room <= 0)
            return;
        // The minimum hint is what the content cannot shrink below; its present size would follow
        // the viewport and tell nothing about a lack of room.
        const int need = m_content->minimumSizeHint().width();
        // Hidden, the title would take its own width and the head's spacing again.
        if (!m_hidden && need > room) {
            m_hidden = true;
            m_title->hide();
        } else if (m_hidden && need + m_title->sizeHint().width() + 12 <= room) {
            m_hidden = false;
            m_title->show();
        }
    }

    // These are guarded pointers because the content or the title can be deleted before the
    // deferred fit() runs.
    QPointer<QScrollArea> m_page;
    QPointer<QWidget> m_viewport;
    QPointer<QWidget> m_content;
    QPointer<QLabel> m_title;
    // Records that this object did the hiding, and selects which of the two tests in fit()
    // applies.
    bool m_hidden = false;
};

// Used both at construction and when apply() replaces the chart cards, so a swapped card keeps the
// same height.
constexpr int kChartHeight = 250;
constexpr int kChartGap = 16;

} // namespace

// ---- BookReportHeader ----

BookReportHeader::BookReportHeader(QObject* owner, std::function<BookHeaderState()> read, bool wide, QWidget* parent)
    : QWidget(parent), m_wide(wide)
{
    setObjectName(QStringLiteral("bookReportHeader"));
    // The shared kit makes the empty column, the totals holder and the charts row. The charts are
    // filled in here once, whereas the totals are left to apply(), which rebuilds them when they
    // change.
    const report_kit::HeaderColumn parts = report_kit::headerColumn(this, QStringLiteral("bookCharts"), wide, kChartGap, kChartGap);
    m_column = parts.column;
    m_statsHolder = parts.statsHolder;
    m_chartsRow = parts.chartsRow;
    QBoxLayout* charts = parts.charts;
    m_donut = new ReportDonutChart({.strokeWidth = 20});
    // This first pair of cards has no titles, since those arrive with the state; apply() swaps the
    // cards when the titles differ.
    m_donutCard = new ReportChartCard({.child = m_donut, .height = kChartHeight}, m_chartsRow);
    m_donutCard->setObjectName(QStringLiteral("bookDonutCard"));
    // The bars and the text that replaces them share one slot of the card, so switching between
    // them leaves the row's layout alone.
    m_barsStack = new QStackedWidget;
    m_bars = new ReportBarChart({.maxBarWidth = 28, .valuePrefix = QStringLiteral("₹")});
    m_noBars = new QLabel;
    m_noBars->setObjectName(QStringLiteral("bookNoBars"));
    m_noBars->setAlignment(Qt::AlignCenter);
    m_noBars->setWordWrap(true);
    textStyleW500(QColor::fromRgba(0xFF94A3B8), 13).applyTo(m_noBars);
    m_barsStack->addWidget(m_bars);
    m_barsStack->addWidget(m_noBars);
    m_barsCard = new ReportChartCard({.child = m_barsStack, .height = kChartHeight}, m_chartsRow);
    m_barsCard->setObjectName(QStringLiteral("bookBarsCard"));
    charts->addWidget(m_donutCard, 1);
    charts->addWidget(m_barsCard, 1);

    const QPointer<BookReportHeader> self(this);
    bx::Bound<BookHeaderState>::of(owner, [read](QObject*) { return read(); }).follow(this, [self](const BookHeaderState& state) {
        if (self)
            self->apply(state);
    });
}

QString BookReportHeader::noBarsText() const
{
    // The stack's current page decides, not the label, because apply() sets the label's text even
    // while the bars show.
    return m_barsStack->currentWidget() == m_noBars ? m_noBars->text() : QString();
}

// Brings the widgets in line with a whole new state. The totals row is rebuilt when its content
// changes, the chart cards when their titles change, and the charts themselves just get new props.
void BookReportHeader::apply(const BookHeaderState& state)
{
    // Compared before m_state is overwritten. Without m_applied, a first state with no cards would
    // equal the default one and the row would never be made.
    const bool statsChanged = !m_applied || state.stats != m_state.stats || state.plainCards != m_state.plainCards;
    m_state = state;
    m_applied = true;
    if (statsChanged) {
        if (m_stats) {
            // deleteLater() frees the old row only once control is back in the event loop, so it
            // is taken out of the layout and hidden now; otherwise both rows would show for a
            // moment.
            m_statsHolder->layout()->removeWidget(m_stats);
            m_stats->hide();
            m_stats->deleteLater();
        }
        // One row of cards: on a wide window they share it (260 at least), on a narrow one
        // they scroll sideways at 155, or share it where the book asks.
        const bool shares = !m_wide && state.narrowShares;
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("bookStatsRow"));
        row->setStyleSheet(QStringLiteral("#bookStatsRow { background: transparent; }"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(m_wide ? AccountingStatCards::kWrapGap : AccountingStatCards::kScrollGap);
        for (const BookStat& stat : state.stats) {
            QWidget* card = state.plainCards ? static_cast<QWidget*>(new ReportStatCard(stat.title, stat.value, ReportStatCard::kWidth))
                                             : AccountingStatCards::buildStatCard(stat.color, stat.icon, stat.title, stat.value);
            // Cards that share the row may shrink below their own minimum and get an equal stretch
            // of 1. Otherwise the coloured cards take a fixed width by layout, and plain cards
            // keep the width passed at construction.
            if (shares)
                card->setMinimumWidth(0);
            else if (!state.plainCards)
                card->setFixedWidth(m_wide ? AccountingStatCards::kWrapCardWidth : AccountingStatCards::kScrollCardWidth);
            line->addWidget(card, shares ? 1 : 0);
        }
        // Takes up the leftover width, so cards that do not share the row stay together at its
        // start.
        if (!shares)
            line->addStretch(1);
        if (m_wide || shares) {
            m_stats = row;
        } else {
            auto* area = new QScrollArea;
            area->setObjectName(QStringLiteral("bookStatsScroll"));
            area->setFrameShape(QFrame::NoFrame);
            area->setWidgetResizable(true);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollBar:horizontal { height: 4px; }"));
            area->viewport()->setAutoFillBackground(false);
            area->setWidget(row);
            // Measured after the cards are in the row, as the hint depends on them. The 8 extra
            // pixels leave space for the 4 pixel scroll bar: a row 90 high gives an area of 98.
            area->setFixedHeight(row->sizeHint().height() + 8);
            m_stats = area;
        }
        // Marks the totals widget under one property whether it is the bare row or the scroll area
        // around it.
        m_stats->setProperty("bookStats", true);
        m_statsHolder->layout()->addWidget(m_stats);
        m_stats->show();
    }
    m_statsHolder->setVisible(state.statsShown);

    const BookCharts& c = state.charts;
    m_chartsRow->setVisible(state.chartsShown);
    // The card's titles are fixed at construction; the header keeps one pair for its life.
    if (m_donutCard->titleText() != c.donutTitle || m_barsCard->titleText() != c.barsTitle) {
        // The cast relies on headerColumn() having given the charts row a box layout, the same one
        // the constructor received as parts.charts.
        auto* box = static_cast<QBoxLayout*>(m_chartsRow->layout());
        box->removeWidget(m_donutCard);
        box->removeWidget(m_barsCard);
        // The charts are children of the old cards and would be deleted with them. Detached first,
        // they live on and are handed to the new cards, which keeps their state.
        m_donut->setParent(nullptr);
        m_barsStack->setParent(nullptr);
        m_donutCard->hide();
        m_barsCard->hide();
        m_donutCard->deleteLater();
        m_barsCard->deleteLater();
        m_donutCard = new ReportChartCard({.title = c.donutTitle, .subtitle = c.donutSubtitle, .child = m_donut, .height = kChartHeight}, m_chartsRow);
        m_donutCard->setObjectName(QStringLiteral("bookDonutCard"));
        m_barsCard = new ReportChartCard({.title = c.barsTitle, .subtitle = c.barsSubtitle, .child = m_barsStack, .height = kChartHeight}, m_chartsRow);
        m_barsCard->setObjectName(QStringLiteral("bookBarsCard"));
        box->addWidget(m_donutCard, 1);
        box->addWidget(m_barsCard, 1);
        m_donutCard->show();
        m_barsCard->show();
    }
    // The props are replaced as a whole, so the stroke width, the bar width and the value prefix
    // set at construction have to be repeated here.
    m_donut->setProps({.items = c.donut, .centerTitle = c.centerTitle, .centerValue = c.centerValue, .strokeWidth = 20});
    m_bars->setProps({.items = c.bars, .maxBarWidth = 28, .valuePrefix = QStringLiteral("₹")});
    m_noBars->setText(c.noBarsText);
    // An empty series switches the card to the text; the next state with bars switches it back.
    m_barsStack->setCurrentWidget(c.bars.isEmpty() ? static_cast<QWidget*>(m_noBars) : m_bars);
    // With both parts off the header hides itself. In the narrow layout this also collapses the
    // scroll area around it, whose fitting reads the header's hidden flag.
    setVisible(state.statsShown || state.chartsShown);
}

// For example (" Rent ", 100), ("Cash", 250), ("", 5), ("Rent", 200) gives Rent 300, then Cash
// 250: the first and last meet under the trimmed name and the unnamed amount is left out.
QList<std::pair<QString, double>> BookReportHeader::sumByName(const QList<std::pair<QString, double>>& values)
{
    QList<std::pair<QString, double>> sums;
    for (const auto& [raw, amount] : values) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        // A linear search over a list keeps the names in the order they were first seen, which a
        // hash would lose and the stable sort below depends on for ties.
        auto it = std::find_if(sums.begin(), sums.end(), [&name](const auto& s) { return s.first == name; });
        if (it == sums.end())
            sums.append({name, amount});
        else
            it->second += amount;
    }
    std::stable_sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sums;
}

// Takes the first five entries as they come, so they are the largest only if the caller passes
// sorted sums, such as those of sumByName().
QList<ChartItem> BookReportHeader::topFive(const QList<std::pair<QString, double>>& sums, const QList<QRgb>& colors)
{
    QList<ChartItem> items;
    for (qsizetype i = 0; i < sums.size() && i < 5; ++i)
        items.append({.label = sums[i].first, .value = sums[i].second, .color = QColor::fromRgba(colors.value(i % colors.size()))});
    return items;
}

// ---- BookReportLayout ----

BookReportLayout::BookReportLayout(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_scroll(new ScrollController(this)), m_narrowScroll(new ScrollController(this))
{
    setObjectName(QStringLiteral("bookReportPage"));
    // Publishes the title as a dynamic property, readable without knowing this class.
    setProperty("pageTitle", m_props.title);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    build();
    // Follows the window's width. A rebuild happens only when the width class flips, so resizing
    // within one class keeps the widgets and their scroll position.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
        placeInline();
    });
}

BookReportLayout* BookReportLayout::fillScreen(QWidget* screen, Props props)
{
    auto* frame = new BookReportLayout(std::move(props), screen);
    // The column is installed as the screen's own layout, so the screen must not have one yet: Qt
    // does not replace a layout already set.
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    return frame;
}

// The list only paints its cards, so a real menu widget is laid over the painted button of the
// pressed row and then opened.
void BookReportLayout::openCardMenu(CardListView* list, int row, QPointer<QWidget>& open, const QString& name, std::function<void()> onView)
{
    // At most one menu is held at a time. The old one is deleted later rather than at once, as
    // this call may come from an event still being handled.
    if (open)
        open->deleteLater();
    auto* menu = new GenericActionMenu({.onView = std::move(onView)}, list->viewport());
    menu->setObjectName(name);
    const QRect at = list->cardRect(row);
    // The rectangle is in the viewport's coordinates, which is why the viewport is the menu's
    // parent. A card with right edge 299 and top 100 puts the 28 pixel button at x 259, y 108.
    menu->setGeometry(at.right() - 40, at.top() + 8, 28, 28);
    open = menu;
    menu->openMenu();
}

// Left to Qt, the children would be deleted in the order they were added, and the scroll
// controllers made in the initializer list come before the pages.
BookReportLayout::~BookReportLayout()
{
    // The pages detach from the scroll controllers as they go: they go first, laid out or
    // waiting for their deferred delete.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void BookReportLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The width class judged in the constructor may no longer hold once the page is shown. A
    // rebuild here asks for the search focus itself, as the page already counts as visible, so the
    // other branch covers the case without one.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    else if (m_desktop)
        focusSearchSoon();
    placeInline();
}

// Puts the cursor in the wide layout's search field after the next frame.
void BookReportLayout::focusSearchSoon()
{
    bx::afterFrame(this, [self = QPointer(this)] {
        // Everything is checked again when the call runs: by then the page may be gone, hidden,
        // rebuilt as narrow or covered by an inline view, which must not lose the focus.
        if (self && self->m_frame && self->m_frame->searchFocus() && self->isVisible() && !self->m_inline)
            self->m_frame->searchFocus()->requestFocus();
    });
}

// Safe to call repeatedly, and it must leave no member pointing into the body it drops.
void BookReportLayout::build()
{
    // Set before anything is built, because placeInline() and the resize and show checks all
    // compare against it.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the old body, which is about to be deleted. Each builder sets only the ones
    // its layout has, so the rest must be null for the accessors to answer correctly.
    m_frame = nullptr;
    m_cards = nullptr;
    m_table = nullptr;
    m_header = nullptr;
    m_side = nullptr;
    m_filterRow = nullptr;
    m_empty = nullptr;
    m_loading = nullptr;
    m_more = nullptr;
    m_body = m_desktop ? buildWide() : buildNarrow();
    m_root->addWidget(m_body);
    m_built = true;
    // During construction the page is not visible yet; showEvent() asks for the focus then.
    if (m_desktop && isVisible())
        focusSearchSoon();
    // The new body starts out shown, so an inline view that is up has to be put back in front of
    // it.
    placeInline();
}

GenericSearchFilterRow* BookReportLayout::makeFilterRow(bool wide)
{
    const auto onPreset = m_props.onPreset;
    const auto onRange = m_props.onRange;
    const auto onClear = m_props.onClearRange;
    // On a wide window the frame has its own search field, so the row gets neither the text nor
    // the handler and serves only the period and the filter button.
    auto* row = new GenericSearchFilterRow({.searchText = wide ? bx::BoundField<QString>() : m_props.searchText,
                                            .onSearchChanged = wide ? std::function<void(const QString&)>() : m_props.onSearch,
                                            .onFilterTap = m_props.onFilterTap,
                                            .showSearch = !wide,
                                            .showFilter = m_props.showFilter,
                                            .showDatePreset = true,
                                            .selectedPresetLabel = m_props.preset,
                                            .filterStartDate = m_props.startDate,
                                            .filterEndDate = m_props.endDate,
                                            .onPresetSelected = onPreset,
                                            .onCustomRangeSelected = onRange,
                                            .onClearDateFilter = onClear,
                                            .isFilterActive = m_props.filterActive,
                                            .hintText = QStringLiteral("Search...")});
    row->setObjectName(QStringLiteral("reportFilterRow"));
    return row;
}

// Makes the parts first, hands them to the frame, then ties shortcuts, focus and paging to the
// frame, so these connections end with it.
QWidget* BookReportLayout::buildWide()
{
    const QPointer<BookReportLayout> self(this);
    m_filterRow = makeFilterRow(true);
    m_header = m_props.buildHeader ? m_props.buildHeader(true) : nullptr;
    m_table = m_props.buildTable ? m_props.buildTable() : nullptr;
    if (m_props.buildSidePanel) {
        m_side = m_props.buildSidePanel();
        // The lambda keeps its own pointer, since m_side is reset or replaced at the next rebuild.
        m_props.sidePanelShown.follow(m_side, [side = m_side](bool shown) { side->setVisible(shown); });
    }
    WebShortcutConfig shortcuts;
    shortcuts.onLoadMore = m_props.onLoadMore;
    // Starting values only; the reaction further down renews them whenever a flag changes.
    shortcuts.hasMore = m_props.hasMore.peek();
    shortcuts.isLoadingMore = m_props.isLoadingMore.peek();
    if (m_props.onCloseSidePanel && m_props.sidePanelShown.peek())
        shortcuts.onBack = m_props.onCloseSidePanel;
    const auto refresh = m_props.onRefresh;
    m_frame = new WebListLayout({.title = m_props.title,
                                 .listTitle = m_props.title,
                                 .breadcrumbs = QStringList{QStringLiteral("Report"), m_props.title},
                                 .onBack = [self] {
                                     if (self)
                                         bx::startDetached(AppNavigation::popOrGoHome(self), QStringLiteral("leave a report"));
                                 },
                                 .searchQuery = bx::Bound<QString>(m_props.searchText),
                                 .onSearchChanged = m_props.onSearch,
                                 .onClearSearch = [search = m_props.onSearch] {
                                     if (search)
                                         search(QString());
                                 },
                                 .filterWidget = m_filterRow,
                                 .topWidget = m_header,
                                 .sidePanel = m_side,
                                 .isLoading = m_props.isLoading,
                                 .isEmpty = m_props.isEmpty,
                                 .isLoadingMore = m_props.isLoadingMore,
                                 .emptyTitle = m_props.emptyTitle,
                                 .emptySearchMessage = m_props.wideFilteredText,
                                 .onRefresh = [refresh] {
                                     if (refresh)
                                         bx::startDetached(refresh(), QStringLiteral("refresh report"));
                                 },
                                 .scrollController = m_scroll,
                                 .child = m_table,
                                 .isFullPage = true,
                                 .shortcutConfig = shortcuts});
    m_frame->setObjectName(QStringLiteral("bookReportFrame"));
    if (QScrollArea* page = m_frame->scrollView(); page && page->viewport())
        if (auto* title = m_frame->findChild<QLabel*>(QStringLiteral("listTitle")))
            new ListTitleFitter(page, title);
    // Escape closes an open side panel wherever the focus is in the page. A key of the shell
    // would not do: the page header's "Back to List" puts its own Escape over the page's.
    if (m_props.onCloseSidePanel) {
        // Enabled only while the panel shows, so that at other times Escape is left to whatever
        // else handles it.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_frame, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        escape->setObjectName(QStringLiteral("closeSidePanelKey"));
        m_props.sidePanelShown.follow(escape, [escape](bool shown) { escape->setEnabled(shown); });
        connect(escape, &QShortcut::activated, m_frame, [self] {
            if (self && self->m_props.onCloseSidePanel && self->m_props.sidePanelShown.peek())
                self->m_props.onCloseSidePanel();
        });
    }
    // The shortcuts follow the paging flags and the side panel.
    bx::Bound<int>::of(m_props.owner, [hasMore = m_props.hasMore, more = m_props.isLoadingMore, side = m_props.sidePanelShown](QObject*) {
        // Packs three flags into one number so that a change in any of them is noticed: more pages
        // with the panel open is 1 + 4 = 5. Adding them, rather than joining them with a logical
        // operator, reads all three on every run.
        return (hasMore.value() ? 1 : 0) + (more.value() ? 2 : 0) + (side.value() ? 4 : 0);
    }).follow(m_frame, [self, frame = m_frame](int) {
        // A replaced frame lives until its deferred delete and may still be notified; it must not
        // act on the new layout's members.
        if (!self || self->m_frame != frame)
            return;
        // Starts from the frame's present configuration, so that the load action set at
        // construction is kept.
        WebShortcutConfig next = frame->props().shortcutConfig.value_or(WebShortcutConfig());
        next.hasMore = self->m_props.hasMore.peek();
        next.isLoadingMore = self->m_props.isLoadingMore.peek();
        // An empty action takes the back key away again once the panel is closed.
        next.onBack = self->m_props.onCloseSidePanel && self->m_props.sidePanelShown.peek() ? self->m_props.onCloseSidePanel : WebShortcutConfig::Action();
        frame->setShortcutConfig(next);
        // The table registers its keys above the frame's, on what lay beneath then: again.
        if (auto* table = qobject_cast<WebTableView*>(self->m_table); table && table->isRegistered())
            table->refreshRows();
    });
    // A page that opened while its menu kept the focus takes it once its rows are in.
    m_props.isLoading.follow(m_frame, [self, frame = m_frame](bool loading) {
        if (!self || loading || self->m_frame != frame || !self->isVisible())
            return;
        QWidget* focus = QApplication::focusWidget();
        // Focus already inside the page, for instance in a filter the user is working with, is
        // left where it is.
        if (!focus || !self->isAncestorOf(focus))
            self->focusSearchSoon();
    });
    if (QScrollArea* scroll = m_frame->scrollView()) {
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_frame, [self] {
            if (self)
                self->onWideScroll();
        });
    }
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("bookReportWide"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#bookReportWide { background: %1; }").arg(AppColors::color(AppColors::background).name()));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    return page;
}

void BookReportLayout::onWideScroll()
{
    if (!m_frame || !m_frame->scrollView() || !m_props.onLoadMore)
        return;
    // The scroll bar reports every step, so the flags keep a single approach to the end from
    // asking for the same page many times.
    if (report_kit::nearEnd(m_frame->scrollView()->verticalScrollBar(), kWidePagingEdge) && m_props.hasMore.peek() && !m_props.isLoading.peek() &&
        !m_props.isLoadingMore.peek())
        m_props.onLoadMore();
}

// Stacks the app bar, filter row, header and list. The spinner, the empty text and the cards take
// turns in the remaining space, driven by one combined state at the end.
QWidget* BookReportLayout::buildNarrow()
{
    const QPointer<BookReportLayout> self(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("bookReportNarrow"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#bookReportNarrow { background: %1; }").arg(AppColors::color(AppColors::background).name()));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(customAppBar(this, m_props.title, {.onBackPressed = [self] {
                                                            if (self)
                                                                bx::startDetached(AppNavigation::popOrGoHome(self), QStringLiteral("leave a report"));
                                                        }}));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 10, 16, 0);
    column->setSpacing(10);
    m_filterRow = makeFilterRow(false);
    column->addWidget(m_filterRow);

    // The totals and charts stand above the list; on a short window they scroll within the
    // upper half so the list keeps room.
    m_header = m_props.buildHeader ? m_props.buildHeader(false) : nullptr;
    if (m_header) {
        auto* headerScroll = new QScrollArea;
        headerScroll->setObjectName(QStringLiteral("bookHeaderScroll"));
        headerScroll->setFrameShape(QFrame::NoFrame);
        headerScroll->setWidgetResizable(true);
        headerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        headerScroll->viewport()->setAutoFillBackground(false);
        headerScroll->setWidget(m_header);
        // The height hint is the upper limit, so spare height goes to the list and not to the
        // header.
        headerScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        WebTheme::styleScrollBars(headerScroll);
        const auto fit = [headerScroll, page, header = m_header] {
            // isHidden() reads the header's own flag. isVisible() would also be false while the
            // scroll area around it is hidden, and the header could then never come back.
            const int wanted = header->isHidden() ? 0 : header->sizeHint().height();
            headerScroll->setVisible(!header->isHidden());
            // A header of 500 on a page of 700 gets min(502, 350) = 350 and scrolls; one of 100
            // gets 102. On a page of 240 the limit is 160, not 120, so a usable strip remains.
            headerScroll->setMaximumHeight(std::min(wanted + 2, std::max(160, page->height() / 2)));
        };
        // Refitted whenever the header's content or the page's height changes.
        struct Fit : QObject {
            std::function<void()> run;
            bool eventFilter(QObject*, QEvent* e) override
            {
                // Show and Hide count as well, because the header switches itself off and on in
                // apply().
                if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::Hide)
                    run();
                return false;
            }
        };
        auto* filter = new Fit;
        // The filter belongs to the scroll area, so it goes together with the widgets its function
        // captures.
        filter->setParent(headerScroll);
        filter->run = fit;
        m_header->installEventFilter(filter);
        page->installEventFilter(filter);
        fit();
        column->addWidget(headerScroll);
    }

    m_loading = new ScrollToLoadSpinner;
    m_loading->setObjectName(QStringLiteral("bookLoading"));
    m_empty = new EmptyStateWidget({.emptyMessage = m_props.narrowEmptyTitle.value_or(m_props.emptyTitle), .noMatchMessage = m_props.narrowFilteredText});
    m_empty->setObjectName(QStringLiteral("bookEmpty"));
    m_cards = m_props.buildCards ? m_props.buildCards() : nullptr;
    m_more = new ScrollToLoadSpinner;
    m_more->setObjectName(QStringLiteral("bookLoadingMore"));

    QWidget* listPart = nullptr;
    if (m_cards) {
        auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                                 .scrollController = m_narrowScroll,
                                                 .onLoadMore = m_props.onLoadMore,
                                                 .isLoading = m_props.isLoading,
                                                 .isLoadingMore = m_props.isLoadingMore});
        wrapper->setObjectName(QStringLiteral("bookNarrowWrapper"));
        auto* refreshed = new RefreshIndicator({.child = wrapper, .onRefresh = m_props.onRefresh});
        refreshed->setObjectName(QStringLiteral("bookRefresh"));
        listPart = refreshed;
        if (m_props.narrowLoadMoreDistance) {
            const auto check = [self] {
                if (self)
                    self->onNarrowScroll();
            };
            connect(m_cards->verticalScrollBar(), &QScrollBar::valueChanged, m_cards, check);
            // New rows change the range without moving the bar, so this catches a list whose end
            // is still near after a page came in.
            connect(m_cards->verticalScrollBar(), &QScrollBar::rangeChanged, m_cards, check);
        }
    }
    column->addWidget(m_loading, 1, Qt::AlignCenter);
    column->addWidget(m_empty, 1);
    if (listPart)
        column->addWidget(listPart, 1);
    column->addWidget(m_more);
    outer->addWidget(content, 1);

    const auto loading = m_props.isLoading;
    const auto more = m_props.isLoadingMore;
    const auto empty = m_props.isEmpty;
    const auto filtered = m_props.narrowFiltered;
    bx::Bound<int>::of(m_props.owner, [loading, more, empty, filtered](QObject*) {
        // One bit per flag: 5 is loading with no rows and shows the spinner, 4 the plain empty
        // text, 12 the filtered one, and 1 a reload over existing rows, which leaves the cards in
        // place.
        return (loading.value() ? 1 : 0) + (more.value() ? 2 : 0) + (empty.value() ? 4 : 0) + (filtered.value() ? 8 : 0);
    }).follow(page, [listPart, spinner = m_loading, emptyState = m_empty, moreSpinner = m_more](int state) {
        const bool isLoading = state & 1;
        const bool isMore = state & 2;
        const bool isEmpty = state & 4;
        emptyState->setHasFilters(state & 8);
        spinner->setVisible(isLoading && isEmpty);
        emptyState->setVisible(!isLoading && isEmpty);
        if (listPart)
            listPart->setVisible(!isEmpty);
        // The lower spinner needs rows above it; with an empty list the central spinner or the
        // empty text speaks instead.
        moreSpinner->setVisible(isMore && !isEmpty);
    });
    return page;
}

// Asks for the next page near the end of the cards. Unlike onWideScroll() it does not look at the
// paging flags, so the load action has to cope with repeated calls.
void BookReportLayout::onNarrowScroll()
{
    if (!m_cards || !m_props.onLoadMore || !m_props.narrowLoadMoreDistance)
        return;
    const QScrollBar* bar = m_cards->verticalScrollBar();
    const int extent = bar->maximum();
    const int position = bar->value();
    const int remaining = std::max(0, extent - position);
    const int edge = *m_props.narrowLoadMoreDistance;
    // With an edge of 300 and an extent of 1000, position 700 is the first to ask. A list too
    // short to scroll has extent 0 and asks too, so a further page can come in without any
    // scrolling.
    if (remaining < edge || position >= extent - edge || extent <= 0)
        m_props.onLoadMore();
}

QScrollArea* BookReportLayout::wideScroll() const
{
    return m_frame ? m_frame->scrollView() : nullptr;
}

QString BookReportLayout::emptyText() const
{
    if (m_frame)
        return m_frame->emptyState() ? m_frame->emptyState()->message() : QString();
    return m_empty ? m_empty->message() : QString();
}

bool BookReportLayout::emptyShown() const
{
    if (m_frame)
        return m_frame->shown() == WebListLayout::Shown::Empty;
    // Reads the widget's own flag, so the answer does not depend on the page being on screen.
    return m_empty && !m_empty->isHidden();
}

void BookReportLayout::setInlineView(QWidget* view)
{
    // Passing the view already held must not delete it, hence the comparison.
    if (m_inline && m_inline != view) {
        m_inline->hide();
        m_inline->deleteLater();
    }
    m_inline = view;
    if (view) {
        // The page becomes the owner: the view is deleted when replaced, or with the page.
        // Reparenting also hides it, and placeInline() below shows it again if the layout is wide.
        view->setParent(this);
        m_root->addWidget(view);
    }
    placeInline();
}

// Shows either the inline view or the report, never both. It has to run after each change of
// layout or view, and build(), showEvent(), setInlineView() and the width watcher call it.
void BookReportLayout::placeInline()
{
    // On a narrow window the view is hidden but still held, so widening the window brings it back.
    const bool showInline = m_desktop && m_inline;
    if (m_inline)
        m_inline->setVisible(showInline);
    if (m_body)
        m_body->setVisible(!showInline);
}
