/*
 * Shows the stock report in two layouts, a table with a side panel for wide windows and a list of
 * cards for narrow ones, both fed by one StockReportController and one RxListModel. Bindings carry
 * the controller's values into the widgets, while taps, scrolling and filters go back to it as
 * detached tasks. Opening a ledger, editing a product and adding an entry wait for another page
 * and may then load page 1 again. Callbacks that can run late test a QPointer first, since the
 * screen or the controller may be gone by then.
 */
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_screen.h"

#include "app/web/route_screens.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/report/report_query.h"
#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_screen.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_controller.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// As with the controller's route, the initialiser does the work: it ties the route to a factory
// for this screen. The factory ignores the route's parameters, because the report takes its state
// from the controller.
const bool kStockReportScreen = AppPages::registerScreen(QStringLiteral("/stockReport"), [](const QVariantMap&) { return new StockReportScreen; });

const QString kTitle = QStringLiteral("Stock Report");
const QString kEmptyTitle = QStringLiteral("No Stock Found");
const QString kEmptyText = QStringLiteral("No stock data available or matches your search.");
constexpr QRgb kPage = 0xFFF7F6F2;
constexpr int kTableMinWidth = 1150;
// How close to the end of the wide page's scroll bar the next page is asked for; onWideScroll
// passes it to nearEnd.
constexpr int kLoadMoreDistance = 200;

// A missing name becomes an empty text here. valuationItems reads the field itself instead,
// because it has to tell a missing name from an empty one.
QString nameOf(const StockReportData& row)
{
    return row.productName.value_or(QString());
}

// A total's text: "12.5" for 12.5, "1200" for 1200.
QString totalText(double value)
{
    // Fifteen significant digits hide the rounding noise of binary sums: 0.1 + 0.2 shows as "0.3",
    // not "0.30000000000000004". From 1e15 upwards this format switches to an exponent, as in
    // "1e+15".
    return QString::number(value, 'g', 15);
}

// An amount that is missing or cannot be read counts as zero, so such rows sort among the zeros
// and get no slice in the valuation chart.
double closingOf(const StockReportData& row)
{
    return report_detail::amountOf(row.closingAmount).value_or(0.0);
}

// The pointer to member lets one function serve the four quantity columns. The lambda copies its
// captures because the table calls it long after this function has returned. Colours are
// 0xAARRGGBB and go through fromRgba, since QColor's constructor from a QRgb ignores the alpha
// part.
WebTableColumn<StockReportData> cellColumn(QString title, int flex, bx::json::AnyValue StockReportData::*field, QRgb color, bool bold, bool boxed)
{
    return {std::move(title), flex, Qt::AlignLeft, [field, color, bold, boxed](const StockReportData& row) -> QWidget* {
                return new StockDataTableCell(formatEmptyString(row.*field), QColor::fromRgba(color), bold, boxed);
            }};
}

// Like cellColumn, but for amounts. The stretch after the badge takes up the spare width, so the
// badge keeps its natural size at the left instead of filling the cell.
WebTableColumn<StockReportData> badgeColumn(QString title, int flex, bx::json::AnyValue StockReportData::*field, bool bold)
{
    return {std::move(title), flex, Qt::AlignLeft, [field, bold](const StockReportData& row) -> QWidget* {
                auto* holder = new QWidget;
                auto* line = new QHBoxLayout(holder);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(new StockBadge(formatCurrencyValue(row.*field), std::nullopt, bold));
                line->addStretch(1);
                return holder;
            }};
}

} // namespace

StockReportScreen::StockReportScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stockReportScreen"));
    setProperty("pageTitle", kTitle);
    report_kit::paintPage(this, kPage);

    // The controller comes from the registry and is kept when the page closes, so a reopened
    // screen can meet filters and rows that are already set. It is not a child of this widget and
    // is not deleted with it.
    m_controller = bx::screenController<StockReportController>();
    auto* c = m_controller;
    const QPointer<StockReportController> alive(c);
    // Rows are matched by id when the list changes. Two rows without an id compare as equal, since
    // empty optionals are equal, which fits the controller counting them as one id. If the
    // controller is gone, the model sees an empty list.
    m_model = new bx::RxListModel<StockReportData>([alive] { return alive ? alive->reportList() : QList<StockReportData>(); },
                                                   {.sameRow = [](const StockReportData& a, const StockReportData& b) { return a.id == b.id; }}, this);
    m_narrowScroll = new ScrollController(this);

    // The model, the scroll controller and m_controller have to exist before this point: both
    // builders hand them to their widgets. Both layouts are built up front, whatever the window's
    // width, and the stack shows one of them.
    QWidget* webPage = _buildWebLayout();
    QWidget* narrowPage = _buildMobileLayout();
    m_stack = new report_kit::LayoutStack(this, webPage, narrowPage, [this](bool wide) {
        // The narrow window has no side panel: the sheet opens instead.
        if (!wide && m_controller)
            m_controller->isFilterPanelOpen.set(false);
    });
    m_stack->follow();
}

StockReportScreen::~StockReportScreen()
{
    // The parts go while this is still the page their callbacks name.
    report_kit::releaseParts(this, m_web, m_cards);
    // Deleted after the table frame and the cards have been released, as both read their rows from
    // it. Left to the QObject parent, it would go at a later point, inside the base class
    // destructor.
    delete m_model;
    m_model = nullptr;
}

// Builds a row for either layout; each call gives a separate widget, bound to the same controller,
// so search text and period agree in both.
GenericSearchFilterRow* StockReportScreen::buildFilterRow(bool withSearch)
{
    auto* c = m_controller;
    const QPointer<StockReportScreen> self(this);
    const QPointer<StockReportController> alive(c);
    GenericSearchFilterRow::Props row{.onFilterTap = [self] { if (self) self->_onFilterTap(); },
                                      .showFilter = true,
                                      .showDatePreset = true,
                                      .isFilterActive = bx::Bound<bool>::of(c, [](StockReportController* c) {
                                          (void)c->groupId(), (void)c->city(), (void)c->state(), (void)c->country();
                                          (void)c->startDate(), (void)c->stockStatusFilter();
                                          // hasActiveFilter reads with peek(), which does not
                                          // register a dependency. The calls above do: a filter
                                          // missing from them would change without the button's
                                          // highlight following. A new filter therefore belongs in
                                          // both places.
                                          return c->hasActiveFilter();
                                      })};
    // The wide page's search is the list frame's.
    if (withSearch)
        report_kit::bindSearch(row, c);
    report_kit::bindPeriod(row, c, QStringLiteral("stock"), &StockReportController::choosePreset);
    return new GenericSearchFilterRow(std::move(row));
}

// ---- desktop ----

QWidget* StockReportScreen::_buildWebLayout()
{
    auto* c = m_controller;
    const QPointer<StockReportScreen> self(this);
    const QPointer<StockReportController> alive(c);

    // Built before the frame, which takes it as its filter widget.
    m_desktopFilters = buildFilterRow(false);
    m_desktopFilters->setObjectName(QStringLiteral("stockFilterRow"));

    using Row = StockReportData;
    // The flex values add up to 100 (18 for the name, six times 12, 10 for the actions), so each
    // can be read as a percentage; a change to one is best balanced in another.
    QList<WebTableColumn<Row>> columns{
        {QStringLiteral("Product Name"), 18, Qt::AlignLeft,
         [](const Row& row) -> QWidget* { return new StockDataTableCell(nameOf(row), QColor::fromRgba(0xFF1E293B), true, false); }},
        cellColumn(QStringLiteral("Opening Qty"), 12, &Row::openingQty, 0xFF3F51B5, false, true),
        cellColumn(QStringLiteral("Inward Qty"), 12, &Row::inwardQty, 0xFF10B981, false, true),
        cellColumn(QStringLiteral("Outward Qty"), 12, &Row::outwardQty, 0xFFF97316, false, true),
        cellColumn(QStringLiteral("Closing Qty"), 12, &Row::closingQty, 0xFF3B82F6, true, true),
        badgeColumn(QStringLiteral("Outward Amt"), 12, &Row::outwardAmount, false),
        badgeColumn(QStringLiteral("Closing Amt"), 12, &Row::closingAmount, true),
        {QStringLiteral("Action"), 10, Qt::AlignCenter, [self](const Row& row) -> QWidget* {
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             // Both actions copy the row, because the reference passed in need not outlast the
             // building of the cell, while the menu can be used much later.
             auto* menu = new GenericActionMenu({.onEdit = [self, row] { if (self) self->editRow(row); },
                                                 .onView = [self, row] { if (self) self->viewLedger(row); },
                                                 .viewLabel = QStringLiteral("View PDF"),
                                                 .iconSize = 18});
             menu->setObjectName(QStringLiteral("stockRowMenu"));
             line->addStretch(1);
             line->addWidget(menu);
             line->addStretch(1);
             return holder;
         }}};
    auto* table = new GenericWebTable<Row>({.items = m_model,
                                            .columns = std::move(columns),
                                            .onRowTap = [self](const Row& row) { if (self) self->openLedger(row, true); },
                                            .minWidth = kTableMinWidth});
    table->setObjectName(QStringLiteral("stockReportTable"));
    m_table = table;

    m_panelHolder = report_kit::panelHolder(QStringLiteral("stockFilterPanelHolder"));
    // A panel is built for each opening and taken away on closing, while its holder stays in the
    // frame. The panel therefore comes and goes with isFilterPanelOpen alone, whoever changes that
    // flag.
    bx::Bound<bool>(c, c->isFilterPanelOpen).follow(m_panelHolder, [self](bool open) {
        if (self && self->m_panelHolder)
            report_kit::showPanel(self->m_panelHolder, open ? self->buildFilterPanel() : nullptr);
    });

    // Emptiness is read with reportList(), not peek(), so that the frame follows the list as it
    // fills or empties.
    WebListLayout::Props frame = report_kit::frameProps(c, kTitle, bx::Bound<bool>::of(c, [](StockReportController* c) { return c->reportList().isEmpty(); }));
    frame.filterWidget = m_desktopFilters;
    frame.addLabel = QStringLiteral("New Entry");
    frame.onAdd = [self] { if (self) self->_showNewOptionMenu(); };
    // The narrow layout builds totals of its own in _buildMobileLayout, because one widget cannot
    // sit in two parents.
    frame.topWidget = _buildTotalFooter(true);
    frame.sidePanel = m_panelHolder;
    frame.emptyTitle = kEmptyTitle;
    frame.emptySearchMessage = kEmptyText;
    frame.onRefresh = [alive] { if (alive) bx::startDetached(alive->refreshList(), QStringLiteral("stock refresh")); };
    frame.child = table;
    // The frame is moved in here, so its properties must be set above this call. The callback
    // passes false to load the next page, and the two bindings tell the frame whether there is one
    // and whether it is already on its way.
    m_web = report_kit::pagedFrame(
        std::move(frame), c,
        [alive] {
            if (alive)
                bx::startDetached(alive->fetchStockReport(false), QStringLiteral("stock next page"));
        },
        {c, c->hasMore}, {c, c->isLoadingMore});
    m_web->setObjectName(QStringLiteral("stockReportLayout"));
    // Scrolling near the end is a second way to the next page, beside the callback given to
    // pagedFrame; onWideScroll decides whether a load is due.
    report_kit::followScroll(m_web, this, [self] {
        if (self)
            self->onWideScroll();
    });
    return m_web;
}

void StockReportScreen::onWideScroll()
{
    QScrollArea* scroll = m_web ? m_web->scrollView() : nullptr;
    auto* c = m_controller;
    // The wide page still exists while the narrow layout is shown, so its scroll events must not
    // start loads then.
    if (!scroll || !c || !isDesktopLayout())
        return;
    // A scroll sends many events near the end. The flags let one through: there must be a further
    // page, and neither a first page nor a next page may be loading. peek() is enough, because
    // this is a handler and not a binding.
    if (report_kit::nearEnd(scroll->verticalScrollBar(), kLoadMoreDistance) && c->hasMore.peek() && !c->isLoadingMore.peek() && !c->isLoading.peek())
        bx::startDetached(c->fetchStockReport(false), QStringLiteral("stock next page"));
}

// The wide window's filter panel. Its tabs edit the controller's own text fields, which is why
// applying needs no arguments: applyFieldFilters reads the texts from there.
QWidget* StockReportScreen::buildFilterPanel()
{
    const QPointer<StockReportScreen> self(this);
    auto* c = m_controller;
    const QPointer<StockReportController> alive(c);
    // Closing just lowers the flag; the binding made in _buildWebLayout then removes the panel, so
    // the panel does not have to delete itself.
    const auto close = [alive] {
        if (alive)
            alive->isFilterPanelOpen.set(false);
    };
    GenericFilterSheet::Props sheet{.title = QStringLiteral("Filter Stock Report"),
                                    .tabs = _getFilterTabs(),
                                    .onApply = [alive] {
                                        if (alive)
                                            bx::startDetached(alive->applyFieldFilters(), QStringLiteral("stock filters"));
                                    },
                                    .onReset = [alive] {
                                        if (alive)
                                            bx::startDetached(alive->clearFilters(), QStringLiteral("stock filters reset"));
                                    },
                                    .showDateFilter = true,
                                    .isInline = true,
                                    .onClose = close};
    report_kit::bindPeriod(sheet, c, QStringLiteral("stock"), &StockReportController::choosePreset);
    auto* panel = new GenericFilterSheet(std::move(sheet));
    panel->setObjectName(QStringLiteral("stockFilterPanel"));
    panel->setFixedWidth(GenericFilterSheet::kInlineWidth);
    return panel;
}

// The side panel and the narrow window's sheet both take their tabs from here, and both work on
// the same controller fields, so text typed in one is what the other would show.
std::vector<GenericFilterTab> StockReportScreen::_getFilterTabs()
{
    auto* c = m_controller;
    const QPointer<StockReportController> alive(c);
    // A chosen suggestion reaches chooseGroup, which keeps its id. Text merely typed does not, and
    // applyFieldFilters then has no id to send for it.
    const GenericFilterTab group = report_kit::groupTab(c->groupNameField, [alive](qint64 id, const QString& name) {
        if (alive)
            alive->chooseGroup(id, name);
    });
    // The options are the controller's constants because the chosen text itself goes into the
    // request as stock_status and is compared with kWithStock. A different wording shown here
    // would need a mapping in between.
    GenericFilterTab status{.label = QStringLiteral("Stock Status"),
                            .options = {StockReportController::kWithStock, StockReportController::kWithoutStock},
                            .selectedOptions = {c, c->stockStatusFilter},
                            .selectionType = FilterSelectionType::chip,
                            .isMultiSelect = true};
    const auto text = report_kit::textTab;
    return {group, status, text("City", c->cityField), text("State", c->stateField), text("Country", c->countryField)};
}

void StockReportScreen::_onFilterTap()
{
    // The tabs are passed as a function, so they are built when the helper asks for them and not
    // on every tap beforehand.
    report_kit::tapFieldFilter(this, m_controller, QStringLiteral("Filter Stock Report"), QStringLiteral("stock"), [this] { return _getFilterTabs(); },
                               &StockReportController::choosePreset);
}

// ---- totals and charts ----

QList<ChartItem> StockReportScreen::movementItems(const StockReportController* c)
{
    // These are plain reads with peek(). The binding in _buildStockCharts that calls this
    // registers the four totals itself, so a bar added here needs its total read there too.
    return {{QStringLiteral("Opening"), c->totalOpeningQty.peek(), QColor::fromRgba(0xFF6366F1)},
            {QStringLiteral("Inward"), c->totalInwardQty.peek(), QColor::fromRgba(0xFF10B981)},
            {QStringLiteral("Outward"), c->totalOutwardQty.peek(), QColor::fromRgba(0xFFF97316)},
            {QStringLiteral("Closing"), c->totalClosingQty.peek(), QColor::fromRgba(0xFF3B82F6)}};
}

// Picks the up to five loaded rows with the highest closing amount. Closing amounts of 50, 900 and
// 0 give two items, 900 and then 50. Only the pages loaded so far are looked at, so the chart can
// change as the user scrolls.
QList<ChartItem> StockReportScreen::valuationItems(const QList<StockReportData>& rows)
{
    QList<StockReportData> sorted = rows;
    // The sort works on a copy, which leaves the report's order alone, and it is stable, so rows
    // of equal value keep that order and their colours do not jump between updates.
    std::stable_sort(sorted.begin(), sorted.end(), [](const StockReportData& a, const StockReportData& b) { return closingOf(a) > closingOf(b); });
    QList<ChartItem> items;
    // The type is spelled out because 5 is an int and size() a qsizetype, and std::min does not
    // accept two different types.
    for (int i = 0; i < std::min<qsizetype>(5, sorted.size()); ++i) {
        const StockReportData& row = sorted.at(i);
        const double amount = closingOf(row);
        // Zero and negative amounts have no share to draw in a ring. They sort to the end, so
        // skipping them leaves no gap in the series colours, which go by position.
        if (!(amount > 0))
            continue;
        QString name = row.productName.value_or(QString());
        // Only a missing name is replaced: by "Product #42" for product id 42, or by the position,
        // such as "Product #3", when the id is missing too. A name that is present but empty stays
        // empty.
        if (!row.productName)
            name = QStringLiteral("Product #") + (row.productId ? QString::number(*row.productId) : QString::number(i + 1));
        items.append({name, amount, chartSeriesColor(i)});
    }
    return items;
}

// Stat cards with the charts below them, made once for each layout. Apart from the object name,
// the flag affects the outer margins and how the charts are laid out.
QWidget* StockReportScreen::_buildTotalFooter(bool desktop)
{
    auto* c = m_controller;
    auto* block = new QWidget;
    block->setObjectName(desktop ? QStringLiteral("stockTotals") : QStringLiteral("stockTotalsNarrow"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(desktop ? 0 : 16, desktop ? 0 : 8, desktop ? 0 : 16, desktop ? 8 : 4);
    column->setSpacing(14);
    // Ties a label to one of the controller's totals, so that six cards come from one loop; the
    // field is a pointer to member and is read when the binding runs.
    struct Total {
        const char* label;
        bx::Rx<double> StockReportController::*field;
        bool quantity;
    };
    const Total totals[] = {{"Opening", &StockReportController::totalOpeningQty, true},
                            {"Inward", &StockReportController::totalInwardQty, true},
                            {"Outward", &StockReportController::totalOutwardQty, true},
                            {"Closing", &StockReportController::totalClosingQty, true},
                            {"Outward Amt", &StockReportController::totalOutwardAmount, false},
                            {"Closing Amt", &StockReportController::totalClosingAmount, false}};
    QList<QWidget*> cards;
    for (const Total& t : totals) {
        // The capture copies the member pointer out of t, since the totals array is gone when this
        // function returns while the binding lives on. The parentheses in (c->*field)() are
        // needed: the member is picked first and then called, which reads it as a dependency.
        auto* card = new ReportStatCard(QString::fromLatin1(t.label),
                                        bx::Bound<QString>::of(c, [field = t.field](StockReportController* c) { return totalText((c->*field)()); }), 140);
        // Quantities are no money: written as they come.
        if (t.quantity)
            card->showPlainNumber();
        cards << card;
    }
    auto* strip = new AccountingStatCards({.cards = cards, .forceScroll = false});
    strip->setObjectName(QStringLiteral("stockStatCards"));
    column->addWidget(strip);
    column->addWidget(_buildStockCharts(desktop));
    const QPointer<QWidget> shown(block);
    // Cards and charts are hidden while there are no rows, so totals do not stand above an empty
    // list. They come back with the first rows.
    bx::Bound<bool>::of(c, [](StockReportController* c) { return !c->reportList().isEmpty(); }).follow(block, [shown](bool any) {
        if (shown)
            shown->setVisible(any);
    });
    return block;
}

QWidget* StockReportScreen::_buildStockCharts(bool desktop)
{
    auto* c = m_controller;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("stockCharts"));
    QBoxLayout* line = report_kit::chartRow(holder, desktop);

    // Starts without bars; the binding further down fills them in.
    auto* bars = new ReportBarChart({.items = {}, .maxBarWidth = 32});
    bars->setObjectName(QStringLiteral("stockMovementChart"));
    auto* movement = new ReportChartCard({.title = QStringLiteral("Stock Movement (Units)"),
                                          .subtitle = QStringLiteral("Inward, Outward & Current Closing Quantities"),
                                          .child = bars});
    movement->setObjectName(QStringLiteral("stockMovementCard"));

    // The order in which pages are added matters: the donut is index 0 and the text index 1, and
    // the binding below switches by these numbers.
    auto* valuationBody = new QStackedWidget;
    valuationBody->setObjectName(QStringLiteral("stockValuationBody"));
    auto* donut = new ReportDonutChart({.strokeWidth = 20});
    donut->setObjectName(QStringLiteral("stockValuationChart"));
    auto* none = new QLabel(QStringLiteral("No valuation data"));
    none->setObjectName(QStringLiteral("stockNoValuation"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color: #9CA3AF; font-size: 13px;"));
    valuationBody->addWidget(donut);
    valuationBody->addWidget(none);
    auto* valuation = new ReportChartCard({.title = QStringLiteral("Top Items by Valuation"),
                                           .subtitle = QStringLiteral("Distribution of stock value across top products"),
                                           .child = valuationBody});
    valuation->setObjectName(QStringLiteral("stockValuationCard"));
    line->addWidget(movement, 1);
    line->addWidget(valuation, 1);

    const QPointer<ReportBarChart> barsAlive(bars);
    // Names the four totals as dependencies with tracked reads, then leaves building the bars to
    // movementItems, which only peeks.
    bx::Bound<QList<ChartItem>>::of(c, [](StockReportController* c) {
        (void)c->totalOpeningQty(), (void)c->totalInwardQty(), (void)c->totalOutwardQty(), (void)c->totalClosingQty();
        return movementItems(c);
    }).follow(bars, [barsAlive](const QList<ChartItem>& items) {
        if (!barsAlive)
            return;
        // The current properties are copied, changed and set back, so that settings such as the
        // bar width of 32 survive the update.
        auto props = barsAlive->props();
        props.items = items;
        barsAlive->setProps(std::move(props));
    });
    const QPointer<ReportDonutChart> donutAlive(donut);
    const QPointer<QStackedWidget> bodyAlive(valuationBody);
    bx::Bound<bool>::of(c, [](StockReportController* c) {
        (void)c->reportList();
        (void)c->totalClosingAmount();
        // The value carries nothing. The two reads above state what the donut depends on, and the
        // callback takes the rows and the total from the controller itself.
        return true;
    }).follow(donut, [donutAlive, bodyAlive, alive = QPointer<StockReportController>(c)](bool) {
        if (!donutAlive || !bodyAlive || !alive)
            return;
        const QList<ChartItem> items = valuationItems(alive->reportList.peek());
        // Without a row of positive value the text page is shown in place of an empty ring.
        bodyAlive->setCurrentIndex(items.isEmpty() ? 1 : 0);
        auto props = donutAlive->props();
        props.items = items;
        props.centerTitle = QStringLiteral("Total Value");
        // The centre shows the total of the whole report, while the slices are at most five loaded
        // rows, so the slices need not add up to it. llround gives whole rupees with halves away
        // from zero: 1234.5 becomes 1235.
        props.centerValue = QStringLiteral("₹") + QString::number(std::llround(alive->totalClosingAmount.peek()));
        donutAlive->setProps(std::move(props));
    });
    return holder;
}

// ---- narrow ----

QWidget* StockReportScreen::_buildMobileLayout()
{
    auto* c = m_controller;
    const QPointer<StockReportScreen> self(this);
    const QPointer<StockReportController> alive(c);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("stockReportMobile"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(customAppBar(this, kTitle));

    // This row carries the search field as well, as the narrow page has no list frame to provide
    // one.
    m_narrowFilters = buildFilterRow(true);
    m_narrowFilters->setObjectName(QStringLiteral("stockNarrowFilterRow"));
    auto* filterHolder = new QWidget;
    auto* filterLine = new QVBoxLayout(filterHolder);
    filterLine->setContentsMargins(16, 8, 16, 4);
    filterLine->addWidget(m_narrowFilters);
    column->addWidget(filterHolder);

    // Holds one of three pages at a time: the first-load spinner, the list and the empty state.
    // The numbers used in the obx block below follow the order of the addWidget calls.
    m_narrowArea = new QStackedWidget;
    m_narrowArea->setObjectName(QStringLiteral("stockNarrowArea"));
    auto* spinner = new ScrollToLoadSpinner({.showText = true});
    spinner->setObjectName(QStringLiteral("stockNarrowLoading"));

    m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 80, .spacing = 10});
    m_cards->setObjectName(QStringLiteral("stockCards"));
    // In a holder whose layout tells the list when the totals show or hide.
    auto* totals = new QWidget;
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(0, 0, 0, 0);
    totalsColumn->addWidget(_buildTotalFooter(false));
    m_cards->setHeadWidget(totals);
    // One card object serves the rows in turn, being given the properties of the row at hand.
    m_cards->showRows(m_model, new GenericAccountMobileCard, [](GenericAccountMobileCard* card, const StockReportData& row, bool) {
        GenericAccountMobileCard::Props p;
        p.title = nameOf(row);
        p.isStacked = true;
        p.pairs = {GenericAccountMobileCard::Pair{QStringLiteral("Opening"), formatEmptyString(row.openingQty)},
                   {QStringLiteral("Inward"), formatEmptyString(row.inwardQty)},
                   {QStringLiteral("Outward"), formatEmptyString(row.outwardQty)},
                   {QStringLiteral("Closing"), formatEmptyString(row.closingQty)},
                   {QStringLiteral("Outward Amt"), formatCurrencyValue(row.outwardAmount)},
                   {QStringLiteral("Closing Amt"), formatCurrencyValue(row.closingAmount)}};
        p.editLabel = QStringLiteral("Edit Product");
        // Painted in the list: the taps come back through the view.
        if (row.productId)
            p.onEdit = [] {};
        // The properties are built afresh on each call, so a row without a product id does not
        // inherit the edit action of the row handled before it.
        card->setProps(std::move(p));
    });
    // Click and activation lead to the same ledger. The index is turned into a row at the moment
    // of the tap, from the model as it then stands, and the page opens over the whole window, not
    // nested.
    connect(m_cards, &CardListView::rowClicked, this, [self](int index) {
        if (self)
            self->openLedger(self->m_model->at(index), false);
    });
    connect(m_cards, &CardListView::rowActivated, this, [self](int index) {
        if (self)
            self->openLedger(self->m_model->at(index), false);
    });
    connect(m_cards, &CardListView::cardChildClicked, this, [self](int index, const QString& child) {
        // Painted cards have no real child widgets to connect to, so a child is recognised by its
        // name; taps on others are ignored here.
        if (!self || child != QLatin1String("genericActionMenu"))
            return;
        // A copy, not a reference: the menu stays open after this handler returns, and a reload
        // can change the model in the meantime.
        const StockReportData row = self->m_model->at(index);
        if (!row.productId)
            return;
        // popup() returns at once, unlike exec(), so the menu has to look after its own end:
        // WA_DeleteOnClose frees it, and the parent does so if the screen goes first.
        auto* menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setObjectName(QStringLiteral("stockCardMenu"));
        QAction* edit = menu->addAction(QStringLiteral("Edit Product"));
        connect(edit, &QAction::triggered, self, [self, row] {
            if (self)
                self->editRow(row);
        });
        menu->popup(QCursor::pos());
    });
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                             .scrollController = m_narrowScroll,
                                             .onLoadMore = [alive] {
                                                 // The narrow counterpart of onWideScroll; here the
                                                 // two loading flags are handed to the wrapper as
                                                 // bindings.
                                                 if (alive)
                                                     bx::startDetached(alive->fetchStockReport(false), QStringLiteral("stock next page"));
                                             },
                                             .isLoading = {c, c->isLoading},
                                             .isLoadingMore = {c, c->isLoadingMore}});
    wrapper->setObjectName(QStringLiteral("stockCardsWrapper"));
    auto* listColumn = new QWidget;
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(wrapper, 1);
    // A second spinner below the list, for further pages. The first one replaces the whole list
    // and is meant for a load with nothing to show yet.
    m_narrowMore = new ScrollToLoadSpinner({.showText = true});
    m_narrowMore->setObjectName(QStringLiteral("stockNarrowLoadingMore"));
    listLayout->addWidget(m_narrowMore);

    m_narrowEmpty = new EmptyStateWidget({.emptyMessage = kEmptyTitle, .noMatchMessage = kEmptyText, .iconSize = 80});
    m_narrowEmpty->setObjectName(QStringLiteral("stockNarrowEmpty"));
    m_narrowArea->addWidget(spinner);
    m_narrowArea->addWidget(listColumn);
    m_narrowArea->addWidget(m_narrowEmpty);
    column->addWidget(m_narrowArea, 1);

    const QPointer<QStackedWidget> area(m_narrowArea);
    // Runs again when a value it reads changes, which is why these are calls and not peeks. One
    // block sets the empty state, the lower spinner and the visible page, so the three follow from
    // the same reading of the controller.
    bx::obx(m_narrowArea, [self, area, alive] {
        if (!self || !area || !alive)
            return;
        const bool empty = alive->reportList().isEmpty();
        const bool loading = alive->isLoading();
        // Decides how the empty state is worded. Search, group, place and start date count here;
        // the stock status does not, although hasActiveFilter counts it.
        const bool filtered = !alive->searchText().isEmpty() || !alive->groupId().isEmpty() || !alive->city().isEmpty() ||
                              !alive->state().isEmpty() || !alive->country().isEmpty() || alive->startDate().has_value();
        self->m_narrowEmpty->setHasFilters(filtered);
        self->m_narrowMore->setVisible(alive->isLoadingMore());
        // Rows win over loading: with rows present the list stays visible during a reload. With
        // none, a running load shows the spinner (0) and a finished one the empty state (2).
        area->setCurrentIndex(empty ? (loading ? 0 : 2) : 1);
    });

    StockEntryForms::floatingAddButton(page, QStringLiteral("New Entry"), [self] {
        if (self)
            self->_showNewOptionMenu();
    });
    return page;
}

// ---- actions ----

void StockReportScreen::openLedger(const StockReportData& row, bool nested)
{
    // A row without a product id has no ledger to open, so the tap does nothing. This test also
    // guards openLedgerPage, which reads the id unchecked.
    if (!row.productId)
        return;
    bx::startDetached(openLedgerPage(QPointer<StockReportScreen>(this), row, nested, true), QStringLiteral("open stock ledger"));
}

void StockReportScreen::viewLedger(const StockReportData& row)
{
    if (!row.productId)
        return;
    // Differs from openLedger in both flags: the page opens over the whole window even from the
    // wide table, and coming back does not reload the report.
    bx::startDetached(openLedgerPage(QPointer<StockReportScreen>(this), row, false, false), QStringLiteral("view stock ledger"));
}

// Works through self instead of this, because the screen can be closed while the ledger is open.
// The row is taken by value, so it outlives the caller's reference across the wait.
QCoro::Task<void> StockReportScreen::openLedgerPage(QPointer<StockReportScreen> self, StockReportData row, bool nested, bool reload)
{
    // Precondition: the row has a product id. Both callers return early without one.
    const qint64 id = *row.productId;
    const QString name = row.productName.value_or(QString());
    co_await AppNavigation::to([id, name]() { return new StockProductLedgerScreen(id, name); }, QStringLiteral("/stockProductLedger"),
                               nested ? std::optional<int>(1) : std::nullopt);
    // Beyond this point the screen may be gone, so self and its controller are tested before use.
    // With reload set, page 1 is fetched on every return, because the navigation's result is not
    // looked at.
    if (!reload || !self || !self->m_controller)
        co_return;
    co_await bx::ownedBy(self->m_controller, self->m_controller->fetchStockReport(true));
}

void StockReportScreen::editRow(const StockReportData& row)
{
    // Rows without a product id cannot be edited. The controller's editProduct takes it from here,
    // including the reload after a save; the screen is passed along to judge the window's width.
    if (!row.productId || !m_controller)
        return;
    bx::startDetached(m_controller->editProduct(this, *row.productId), QStringLiteral("edit stock product"));
}

void StockReportScreen::_showNewOptionMenu()
{
    bx::startDetached(newEntry(QPointer<StockReportScreen>(this)), QStringLiteral("stock new entry"));
}

QCoro::Task<void> StockReportScreen::newEntry(QPointer<StockReportScreen> self)
{
    // The right to add is checked before the menu is shown, so a user without it is not offered a
    // choice that leads nowhere.
    if (!self || !StockEntryForms::allows(self, StockEntryForms::kAddRight))
        co_return;
    const auto kind = co_await StockEntryForms::showNewEntryMenu(self);
    // No kind comes back when the menu is left without a choice. The screen is tested again as
    // well, since it may have closed while the menu was open.
    if (!kind || !self)
        co_return;
    // The report's vouchers open over the whole window.
    const bool saved = co_await StockEntryForms::openEntryForm(kind->make, std::nullopt, std::nullopt);
    // The form can outlast the report. An entry saved after the screen has gone simply skips the
    // reload, and one closed without saving leaves rows and scroll position as they were.
    if (saved && self && self->m_controller)
        co_await bx::ownedBy(self->m_controller, self->m_controller->fetchStockReport(true));
}
