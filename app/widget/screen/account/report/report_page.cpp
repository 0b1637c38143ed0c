/*
 * Builds the shared frame of a report page, its narrow-window row card and its filter row. The
 * constructor creates the bar, header, filter line, totals, spinners and empty states; the page
 * then hands in its filter row, cards and two bodies through the setters. followWidth() orders the
 * parts and picks the table or the cards, and runs on width changes and after a body or inline
 * view is set. An observer of the loading state sets m_showEmpty and leaves the choice of empty
 * widget to placeEmpty(). Both F5 routes end in refresh().
 */
#include "app/widget/screen/account/report/report_page.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/web_theme.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

// ---- ReportRowCard ----

ReportRowCard::ReportRowCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportRowCard"));
    // A plain QWidget subclass doesn't paint a style sheet background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    textStyleW600(QColor::fromRgba(0xFF1E293B), 14).applyTo(m_title);
    m_amount = new QLabel(this);
    m_amount->setObjectName(QStringLiteral("cardAmount"));
    textStyleW700(QColor::fromRgba(0xFF3F51B5), 14).applyTo(m_amount);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(m_title, 1);
    top->addWidget(m_amount);
    column->addLayout(top);
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("cardSubtitle"));
    textStyleW400(QColor::fromRgba(0xFF64748B), 12).applyTo(m_subtitle);
    column->addWidget(m_subtitle);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("cardNote"));
    textStyleW400(QColor::fromRgba(0xFF64748B), 12).applyTo(m_note);
    column->addWidget(m_note);
    // Starts the card in a defined state: subtitle and note hidden, the unfocused border set.
    setLines({}, false);
}

// Cuts the texts to the width the card has at this moment, so a card that was resized needs
// another call to be cut anew.
void ReportRowCard::setLines(const ReportCardLines& lines, bool focused)
{
    // 28 is the column's left and right margin of 14 each; 300 stands in while the card has no
    // width.
    const int width = this->width() > 0 ? this->width() - 28 : 300;
    const auto fit = [](QLabel* label, const QString& text, int room) {
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, qMax(40, room)));
        label->setToolTip(text);
    };
    // The title gets what the amount leaves, less the row's spacing of 8: with 300 inside and an
    // amount 80 wide that is 212. The new amount is measured from lines, as its label is only
    // filled on the next line. However long the amount, the title is given at least 40.
    fit(m_title, lines.title, width - m_amount->fontMetrics().horizontalAdvance(lines.amount) - 8);
    m_amount->setText(lines.amount);
    fit(m_subtitle, lines.subtitle, width);
    m_subtitle->setVisible(!lines.subtitle.isEmpty());
    fit(m_note, lines.note, width);
    m_note->setVisible(!lines.note.isEmpty());
    // The selector names the card itself, so its labels don't get a border of their own.
    setStyleSheet(QStringLiteral("#reportRowCard { background: white; border: 1px solid %1; border-radius: 12px; }")
                      .arg(focused ? AppColors::color(AppColors::primaryColor).name() : QStringLiteral("#E2E8F0")));
}

// The label may hold a shortened title; the tooltip keeps the full one that setLines() put there.
QString ReportRowCard::titleText() const
{
    return m_title->toolTip();
}

QString ReportRowCard::amountText() const
{
    return m_amount->text();
}

// ---- the filter row ----

QWidget* buildReportFilterRow(QObject* owner, bx::BoundField<QString> search, std::function<void(const QString&)> onSearch,
                              bx::Bound<QString> preset, bx::Bound<std::optional<QDate>> start, bx::Bound<std::optional<QDate>> end,
                              std::function<void(const QString&)> onPreset, std::function<void(QDate, QDate)> onRange,
                              std::function<void()> onClear, bool showSearch, bool showDatePreset)
{
    Q_UNUSED(owner);
    // Made without a parent. It gets one when setFilterRow() inserts it into the page's layout.
    auto* row = new GenericSearchFilterRow({.searchText = std::move(search),
                                            .onSearchChanged = std::move(onSearch),
                                            .showSearch = showSearch,
                                            .showFilter = false,
                                            .showDatePreset = showDatePreset,
                                            .selectedPresetLabel = std::move(preset),
                                            .filterStartDate = std::move(start),
                                            .filterEndDate = std::move(end),
                                            .onPresetSelected = std::move(onPreset),
                                            .onCustomRangeSelected = std::move(onRange),
                                            .onClearDateFilter = std::move(onClear)});
    row->setObjectName(QStringLiteral("reportFilterRow"));
    return row;
}

// ---- ReportPageFrame ----

ReportPageFrame::ReportPageFrame(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), m_scroll(new ScrollController(this)),
      m_narrowScroll(new ScrollController(this))
{
    setObjectName(QStringLiteral("reportPage"));
    setProperty("pageTitle", m_props.title);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    setPalette(palette);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // One way out for both the app bar and the page header: the page's own onBack if given, else
    // back through the navigation or home.
    const auto leave = m_props.onBack ? m_props.onBack : [this] { bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("leave a report")); };
    m_bar = customAppBar(this, m_props.title, {.actions = m_props.narrowActions, .onBackPressed = leave, .titleWidget = m_props.narrowTitle});
    outer->addWidget(m_bar);

    m_report = new QWidget(this);
    m_report->setObjectName(QStringLiteral("reportBody"));
    m_reportColumn = new QVBoxLayout(m_report);
    m_reportColumn->setContentsMargins(0, 0, 0, 0);
    m_reportColumn->setSpacing(12);
    m_header = new WebPageHeader({.title = m_props.title, .breadcrumbs = {QStringLiteral("Reports"), m_props.title}, .onBack = leave}, m_report);
    m_header->setObjectName(QStringLiteral("reportHeader"));
    m_reportColumn->addWidget(m_header);
    m_filterHolder = new QWidget(m_report);
    auto* filterLine = new QHBoxLayout(m_filterHolder);
    filterLine->setContentsMargins(0, 0, 0, 0);
    filterLine->setSpacing(8);
    m_reportColumn->addWidget(m_filterHolder);
    m_stats = new QWidget(m_report);
    m_stats->setObjectName(QStringLiteral("reportStats"));
    new FlowLayout(m_stats, 12);
    m_reportColumn->addWidget(m_stats);

    // Wide: the table in the page's scroll view; narrow: the cards, which scroll themselves.
    m_wideScroll = new QScrollArea;
    // The scroll area has no parent yet; setWideBody() hands it to its wrapper as the child.
    m_wideScroll->setObjectName(QStringLiteral("reportScroll"));
    m_wideScroll->setFrameShape(QFrame::NoFrame);
    m_wideScroll->setWidgetResizable(true);
    // The content is resized to the viewport's width, so the page itself scrolls only vertically.
    m_wideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WebTheme::styleScrollBars(m_wideScroll);
    m_wideHolder = new QWidget;
    m_wideHolder->setObjectName(QStringLiteral("reportTableCard"));
    m_wideHolder->setAttribute(Qt::WA_StyledBackground, true);
    m_wideHolder->setStyleSheet(QStringLiteral("#reportTableCard { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    m_wideColumn = new QVBoxLayout(m_wideHolder);
    m_wideColumn->setContentsMargins(0, 0, 0, 8);
    m_wideColumn->setSpacing(0);
    m_wideScroll->setWidget(m_wideHolder);

    m_empty = new EmptyStateWidget({.emptyMessage = m_props.emptyMessage, .noMatchMessage = m_props.noMatchMessage}, m_report);
    m_empty->setObjectName(QStringLiteral("reportEmpty"));
    // A second empty state is made as soon as one narrow text is given; the other text falls back
    // to the wide one. Without either, m_empty serves both widths.
    if (m_props.narrowEmptyMessage || m_props.narrowNoMatchMessage) {
        m_narrowEmpty = new EmptyStateWidget({.emptyMessage = m_props.narrowEmptyMessage.value_or(m_props.emptyMessage),
                                              .noMatchMessage = m_props.narrowNoMatchMessage.value_or(m_props.noMatchMessage)},
                                             m_report);
        m_narrowEmpty->setObjectName(QStringLiteral("reportEmptyNarrow"));
        m_narrowEmpty->hide();
    }
    m_loading = new ScrollToLoadSpinner({.showText = true}, m_report);
    m_loading->setObjectName(QStringLiteral("reportLoading"));
    // m_loading is for a load with no rows yet, m_more for further rows; followWidth() puts them
    // above and below the body.
    m_more = new ScrollToLoadSpinner({.showText = true}, m_report);
    m_more->setObjectName(QStringLiteral("reportLoadingMore"));

    auto* refreshed = new RefreshIndicator({.child = m_report, .onRefresh = m_props.onRefresh}, this);
    // refresh() and followWidth() find the indicator by this name. If it changed here alone,
    // refreshing would silently do nothing and an inline view would no longer hide the report.
    refreshed->setObjectName(QStringLiteral("reportRefresh"));
    outer->addWidget(refreshed, 1);

    // Limited to focus inside this page, so the key doesn't fire for other widgets in the same
    // window.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { bx::startDetached(refresh(), QStringLiteral("refresh report")); });

    // A guarded pointer, as the callback may run when the page is already gone.
    const QPointer<ReportPageFrame> self(this);
    bx::obx(m_empty, [self] {
        if (!self)
            return;
        const bool loading = self->m_props.isLoading.value();
        const bool empty = self->m_props.isEmpty.value();
        const bool more = self->m_props.isLoadingMore.value();
        const bool filtered = self->m_props.hasSearch.value();
        self->m_empty->setHasFilters(filtered);
        if (self->m_narrowEmpty)
            self->m_narrowEmpty->setHasFilters(filtered);
        // Loading without rows shows the spinner, no rows after loading shows the empty state, and
        // a reload with rows present shows neither, so the rows stay in view.
        self->m_loading->setVisible(loading && empty);
        self->m_showEmpty = !loading && empty;
        self->placeEmpty();
        self->m_more->setVisible(more);
    });
    new WindowWidthWatcher(this, [this] { followWidth(); });
    // Starts as the opposite of the real layout, so the first followWidth() sees a change and
    // places everything.
    m_desktop = !ResponsiveHelper::isWebDesktop(this);
    followWidth();
}

// The shortcut configuration is registered under this page's pointer, so it has to be taken out
// before the pointer dangles.
ReportPageFrame::~ReportPageFrame() { WebShortcutHelper::instance().unregister(this); }

// Qt sends this event on each showing, hence the test: the keys are registered only if they aren't
// yet.
void ReportPageFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!WebShortcutHelper::instance().isRegistered(this))
        registerShortcuts();
}

void ReportPageFrame::registerShortcuts()
{
    // The page's own keys, not those of the list beneath it in the shell (F5 there reloaded the
    // home's lists).
    const QPointer<ReportPageFrame> self(this);
    WebShortcutHelper::instance().registerConfig(this, WebShortcutConfig().copyWith({.onRefresh =
                                                                                         [self] {
                                                                                             if (self)
                                                                                                 bx::startDetached(self->refresh(), QStringLiteral("refresh report"));
                                                                                         },
                                                                                     .onLoadMore = m_props.onLoadMore}));
}

// Goes through the indicator instead of calling onRefresh directly, and completes when the
// indicator's show() does. Code added after the co_await would need a guarded pointer, since the
// page could be closed during the wait.
QCoro::Task<void> ReportPageFrame::refresh()
{
    auto* indicator = findChild<RefreshIndicator*>(QStringLiteral("reportRefresh"));
    if (indicator)
        co_await indicator->show();
}

void ReportPageFrame::setFilterRow(QWidget* row)
{
    // Index 0 with stretch 1 keeps the filter row on the left with the spare width, and the
    // toolbar to its right, whichever of the two is set first. The cast relies on the QHBoxLayout
    // made in the constructor.
    static_cast<QHBoxLayout*>(m_filterHolder->layout())->insertWidget(0, row, 1);
}

void ReportPageFrame::setToolbar(QWidget* toolbar)
{
    m_filterHolder->layout()->addWidget(toolbar);
}

void ReportPageFrame::addStat(QWidget* card)
{
    m_stats->layout()->addWidget(card);
}

// Expects one call per page: another would add a second table to the same column and wrap the
// scroll area again, and followWidth() would not place the new wrapper once both bodies are in.
void ReportPageFrame::setWideBody(QWidget* table)
{
    m_wideColumn->addWidget(table);
    // Takes up the rest of the height, so a short table stays at the top of its card.
    m_wideColumn->addStretch(1);
    m_wideWrapper = new SmoothScrollWrapper({.child = m_wideScroll, .scrollController = m_scroll, .onLoadMore = m_props.onLoadMore,
                                             .isLoading = m_props.isLoading, .isLoadingMore = m_props.isLoadingMore});
    m_wideWrapper->setObjectName(QStringLiteral("reportWideWrapper"));
    followWidth();
}

// The list scrolls itself and goes into the wrapper directly, with a controller of its own, so its
// scrolling is kept apart from the table's. It may be set before or after the wide body.
void ReportPageFrame::setNarrowBody(QAbstractScrollArea* list)
{
    m_narrowWrapper = new SmoothScrollWrapper({.child = list, .scrollController = m_narrowScroll, .onLoadMore = m_props.onLoadMore,
                                               .isLoading = m_props.isLoading, .isLoadingMore = m_props.isLoadingMore});
    m_narrowWrapper->setObjectName(QStringLiteral("reportNarrowWrapper"));
    followWidth();
}

// Shows a view in place of the report on wide windows; null takes it away and brings the report
// back. On a narrow window the view is kept but hidden, and it reappears when the window widens.
void ReportPageFrame::setInlineView(QWidget* view)
{
    if (m_inline && m_inline != view) {
        // Hidden at once, because deleteLater() waits for the event loop and the old view would
        // otherwise stay visible beside the new one. Passing the same view again doesn't delete
        // it.
        m_inline->hide();
        m_inline->deleteLater();
    }
    m_inline = view;
    if (view) {
        view->setParent(this);
        layout()->addWidget(view);
    }
    followWidth();
}

// Shows at most one of the two empty states. It reads m_desktop, so followWidth() has to update
// that before calling here.
void ReportPageFrame::placeEmpty()
{
    m_empty->setVisible(m_showEmpty && (m_desktop || !m_narrowEmpty));
    if (m_narrowEmpty)
        m_narrowEmpty->setVisible(m_showEmpty && !m_desktop);
}

void ReportPageFrame::followWidth()
{
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    const bool showInline = desktop && m_inline;
    if (m_inline)
        m_inline->setVisible(showInline);
    // The inline view, the report and the bar are switched on each call, ahead of the early
    // return: setInlineView() comes here without any change of width.
    if (auto* refreshed = findChild<RefreshIndicator*>(QStringLiteral("reportRefresh")))
        refreshed->setVisible(!showInline);
    m_bar->setVisible(!showInline);
    // The rest is needed only when the layout flips, or while a body is still to come. "placed" is
    // set at the end, once both wrappers exist.
    if (desktop == m_desktop && m_report->property("placed").toBool())
        return;
    m_desktop = desktop;
    m_header->setVisible(desktop);
    m_reportColumn->setContentsMargins(desktop ? 24 : 16, desktop ? 16 : 8, desktop ? 24 : 16, 0);
    // The body below the stats: spinner, empty state, then the table or the cards.
    for (QWidget* part : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_empty), static_cast<QWidget*>(m_narrowEmpty), static_cast<QWidget*>(m_wideWrapper),
                          static_cast<QWidget*>(m_narrowWrapper), static_cast<QWidget*>(m_more)}) {
        // Taken out and added again below, since a box layout keeps the order in which its widgets
        // were added. Removing a widget from the layout changes neither its parent nor its
        // visibility.
        if (part)
            m_reportColumn->removeWidget(part);
    }
    m_reportColumn->addWidget(m_loading);
    m_reportColumn->addWidget(m_empty);
    if (m_narrowEmpty)
        m_reportColumn->addWidget(m_narrowEmpty);
    placeEmpty();
    if (m_wideWrapper) {
        m_wideWrapper->setParent(m_report);
        // Has to follow setParent(), which hides a widget when its parent changes. The body not in
        // use stays a hidden child of the report, outside the layout.
        m_wideWrapper->setVisible(desktop);
        if (desktop)
            m_reportColumn->addWidget(m_wideWrapper, 1);
    }
    if (m_narrowWrapper) {
        m_narrowWrapper->setParent(m_report);
        m_narrowWrapper->setVisible(!desktop);
        if (!desktop)
            m_reportColumn->addWidget(m_narrowWrapper, 1);
    }
    // Added after the body, so the spinner for further rows sits beneath it.
    m_reportColumn->addWidget(m_more);
    if (m_wideWrapper && m_narrowWrapper)
        m_report->setProperty("placed", true);
}
