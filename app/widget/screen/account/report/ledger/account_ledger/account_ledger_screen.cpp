/*
 * Builds the account ledger page twice over, as a table for wide windows and as drawn cards for
 * narrow ones, both fed by one row model that mirrors the controller's list. The controller holds
 * the rows, totals and applied filters; the page reads them through bound values and sends user
 * actions back as detached tasks. Filter text typed in the sheet or side panel stays a draft in
 * the controller's text controllers until applied. placeLayout() is the one place that settles
 * which parts show, so it runs after each change of width, panel flag or inline viewer. The
 * controller is fetched first, because every binding needs it, and the destructor removes it
 * again.
 */
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_screen.h"

#include "app/web/route_screens.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/core/round2.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/ledger_widgets.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Initialising this constant registers the route as a side effect. The route's arguments are
// ignored, and each call of the lambda makes a new page.
const bool kAccountLedgerScreen = AppPages::registerScreen(QStringLiteral("/accountLedger"), [](const QVariantMap&) { return new AccountLedgerScreen; });

constexpr QRgb kAlGreen = 0xFF10B981;
constexpr QRgb kAlRed = 0xFFEF4444;
constexpr QRgb kAlIndigo = 0xFF3E3C98;
// Indexed by rank in topAccountItems(), whose loop stops at five; raising that limit means adding
// colours here as well.
constexpr QRgb kTopColors[] = {0xFF3B82F6, 0xFF6366F1, 0xFF8B5CF6, 0xFFF59E0B, 0xFF06B6D4};

using AlRow = AccountLedgerData;

bx::Bound<QString> alTotal(AccountLedgerController* c, bx::Rx<double> AccountLedgerController::*field)
{
    return bx::Bound<QString>::of(c, [field](AccountLedgerController* c) { return QString::number((c->*field)(), 'g', 15); });
}

// Drops the sign, so a balance of -900 ranks above one of 500. A closing that yields no amount
// counts as 0, which keeps it off the chart.
double alMagnitudeOf(const AlRow& row)
{
    return std::fabs(report_detail::amountOf(row.closing).value_or(0));
}

// The cast to qint64 matters: QString::number on a double keeps six significant digits by default,
// so 1234567 would come out as "1.23457e+06" instead of "1234567".
QString alWholeRupees(double amount)
{
    return rupees(QString::number(qint64(bx::roundWhole(amount))));
}

// Coming back from an account's ledger shows this one as it was: nothing reloads.
QCoro::Task<void> openPersonalLedger(qint64 id, QString name)
{
    co_await AppNavigation::to([id, name] { return new PersonalLedgerScreen(id, name); }, QStringLiteral("/personalLedger"));
}

// Reads with peek(), which subscribes to nothing. A reactive caller has to call the two totals
// itself to be run again when they change, as the chart block in the constructor does.
QList<ChartItem> alTurnoverItems(const AccountLedgerController* c)
{
    return {{.label = QStringLiteral("Total Debit"), .value = c->totalDebit.peek(), .color = QColor::fromRgba(kAlRed)},
            {.label = QStringLiteral("Total Credit"), .value = c->totalCredit.peek(), .color = QColor::fromRgba(kAlGreen)}};
}

} // namespace

// Order matters here: the controller comes first, then the frame and its bodies, then the block
// that updates the charts, then the filter panel. placeLayout() comes last because it touches the
// toolbar, the frame and the panel holder.
AccountLedgerScreen::AccountLedgerScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("accountLedgerScreen"));
    _controller = bx::screenController<AccountLedgerController>();
    auto* c = _controller;
    // Callbacks and detached tasks can run after the page has closed, so they hold these guarded
    // pointers and test them on entry. Those that need only the controller take `alive`, the
    // others `self`.
    const QPointer<AccountLedgerScreen> self(this);
    const QPointer<AccountLedgerController> alive(c);

    // This icon and the PDF icon below serve the narrow layout through the frame's narrowActions;
    // the toolbar built further down offers the same two actions on wide windows.
    m_exportIcon = ledgerIconButton(QStringLiteral("table_chart"), QColor::fromRgba(kAlGreen), QStringLiteral("Export to Excel"), [alive] {
        if (alive)
            bx::startDetached(alive->exportAccountLedgerExcel(), QStringLiteral("account ledger export"));
    });
    m_exportIcon->setObjectName(QStringLiteral("exportIcon"));
    m_viewPdf = ledgerIconButton(QStringLiteral("picture_as_pdf"), Qt::black, QStringLiteral("View Statement PDF"), [self] {
        if (self)
            self->_handleStatementPdfView();
    });
    m_viewPdf->setObjectName(QStringLiteral("viewPdfIcon"));

    // A search alone counts as a filter for the empty text on wide windows; the narrow text
    // counts the group, address and range too.
    const auto wide = m_wide;
    // The width is read by calling it, not by peeking, so the answer is worked out again when the
    // window crosses the breakpoint. With only a city set it is false on a wide window and true on
    // a narrow one.
    const bx::Bound<bool> filtered = bx::Bound<bool>::of(c, [wide](AccountLedgerController* c) {
        const bool search = !c->searchText().isEmpty();
        if ((*wide)())
            return search;
        return search || !c->groupId().isEmpty() || !c->city().isEmpty() || !c->state().isEmpty() || !c->country().isEmpty() ||
               c->startDate().has_value();
    });
    // A refresh has to return a task even when the controller is gone, hence the finished one.
    // Loading more passes false, which asks for the next page and keeps the rows already shown.
    m_frame = new ReportPageFrame({.title = QStringLiteral("Account Ledger"),
                                   .onRefresh = [alive]() -> QCoro::Task<void> { return alive ? alive->refreshList() : bx::finishedTask(); },
                                   .onLoadMore =
                                       [alive] {
                                           if (alive)
                                               bx::startDetached(alive->fetchLedgerReport(false), QStringLiteral("account ledger next page"));
                                       },
                                   .isLoading = {c, c->isLoading},
                                   .isLoadingMore = {c, c->isLoadingMore},
                                   .isEmpty = bx::Bound<bool>::of(c, [](AccountLedgerController* c) { return c->ledgerList().isEmpty(); }),
                                   .hasSearch = filtered,
                                   .narrowActions = {m_exportIcon, m_viewPdf},
                                   .emptyMessage = QStringLiteral("No Ledger Found"),
                                   .noMatchMessage = QStringLiteral("No ledger data available or matches your search.")},
                                  this);

    GenericSearchFilterRow::Props filterRow{
        .onFilterTap =
            [self] {
                if (self)
                    self->_onFilterTap();
            },
        .showFilter = true,
        .showDatePreset = true,
        .isFilterActive = bx::Bound<bool>::of(c, [](AccountLedgerController* c) {
            // The search text is left out, since it has its own field in this row, and the width
            // plays no part. The group counts by its id, the value that is sent, not by its name.
            // Keep this test in step with filtersActive().
            return !c->groupId().isEmpty() || !c->city().isEmpty() || !c->state().isEmpty() || !c->country().isEmpty() || c->startDate().has_value();
        })};
    // Both helpers write into the props, so they have to run before the props are moved into the
    // row below.
    report_kit::bindSearch(filterRow, c);
    report_kit::bindPeriod(filterRow, c, QStringLiteral("account ledger"));
    m_filterRow = new GenericSearchFilterRow(std::move(filterRow));
    m_filterRow->setObjectName(QStringLiteral("reportFilterRow"));
    m_frame->setFilterRow(m_filterRow);

    const LedgerToolbar toolbar = ledgerToolbar(
        QColor::fromRgba(kAlIndigo),
        [self] {
            if (self)
                self->_handleStatementPdfView();
        },
        QColor::fromRgba(kAlGreen), [alive] {
            if (alive)
                bx::startDetached(alive->exportAccountLedgerExcel(), QStringLiteral("account ledger export"));
        });
    m_toolbar = toolbar.bar;
    m_statement = toolbar.statement;
    m_export = toolbar.exporter;
    m_frame->setToolbar(m_toolbar);

    // Gives an empty list once the controller is gone, so the model can still ask. Table and cards
    // share the model built on this source and therefore show the same rows in the same order.
    const auto source = [alive] { return alive ? alive->ledgerList() : QList<AlRow>(); };
    const bx::Bound<bool> hasRows = bx::Bound<bool>::of(c, [](AccountLedgerController* c) { return !c->ledgerList().isEmpty(); });
    // Same order as the table's amount columns, so each total reads like the column it sums up.
    // The list is used for both totals blocks.
    const QList<std::pair<QString, bx::Bound<QString>>> totals = {{QStringLiteral("Opening"), alTotal(c, &AccountLedgerController::totalOpening)},
                                                                   {QStringLiteral("Credit"), alTotal(c, &AccountLedgerController::totalCredit)},
                                                                   {QStringLiteral("Debit"), alTotal(c, &AccountLedgerController::totalDebit)},
                                                                   {QStringLiteral("Closing"), alTotal(c, &AccountLedgerController::totalClosing)}};

    // Wide: the totals block over the table, both in the page's scroll.
    auto* wideBody = new QWidget;
    auto* wideColumn = new QVBoxLayout(wideBody);
    wideColumn->setContentsMargins(0, 0, 0, 0);
    wideColumn->setSpacing(16);
    {
        ReportDonutChart* donut = nullptr;
        LedgerBarsOrText* bars = nullptr;
        // A widget can have only one parent, so each layout gets its own pair of charts. Both
        // pairs are kept in members because the update block below refreshes them together.
        const auto [first, second] = buildCharts(&donut, &bars);
        m_wideDonut = donut;
        m_wideBars = bars;
        auto* head = new LedgerTotalsBlock({.totals = totals, .firstChart = first, .secondChart = second, .hasRows = hasRows, .wide = true});
        head->setObjectName(QStringLiteral("ledgerTotalsWide"));
        wideColumn->addWidget(head);
    }
    // Rows are matched by id, not by content, so an account whose amounts changed after a reload
    // still counts as the same row.
    auto* model = new bx::RxListModel<AlRow>(source, {.sameRow = [](const AlRow& a, const AlRow& b) { return a.id == b.id; }}, this);
    using Column = WebTableColumn<AlRow>;
    const auto cell = [](QString text, QRgb color, bool bold, bool chip) { return new StockDataTableCell(std::move(text), QColor::fromRgba(color), bold, chip); };
    // City and Group are tested trimmed but shown as stored: a value of only spaces gives an empty
    // cell, while " Pune " keeps its spaces. Amounts go through formatCurrencyValue, here and on
    // the cards, so both layouts print them alike.
    QList<Column> columns = {
        {.title = QStringLiteral("Account Name"), .flex = 18, .cellBuilder = [cell](const AlRow& r) {
             return cell(r.displayAccountName(), 0xFF1E293B, true, false);
         }},
        {.title = QStringLiteral("City"), .flex = 12, .cellBuilder = [cell](const AlRow& r) { return cell(r.city.value_or(QString()).trimmed().isEmpty() ? QString() : *r.city, 0xFF64748B, false, false); }},
        {.title = QStringLiteral("Group"), .flex = 12, .cellBuilder = [cell](const AlRow& r) { return cell(r.group.value_or(QString()).trimmed().isEmpty() ? QString() : *r.group, 0xFF64748B, false, false); }},
        {.title = QStringLiteral("Opening"), .flex = 12, .cellBuilder = [](const AlRow& r) { return new StockBadge(r.displayOpening(formatCurrencyValue), std::nullopt, false); }},
        {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [cell](const AlRow& r) { return cell(formatCurrencyValue(r.credit), kAlGreen, false, true); }},
        {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [cell](const AlRow& r) { return cell(formatCurrencyValue(r.debit), 0xFFF97316, false, true); }},
        {.title = QStringLiteral("Closing"), .flex = 12, .cellBuilder = [](const AlRow& r) { return new StockBadge(r.displayClosing(formatCurrencyValue), std::nullopt, true); }},
        {.title = QStringLiteral("Action"), .flex = 8, .textAlign = Qt::AlignCenter, .cellBuilder = [self](const AlRow& r) -> QWidget* {
             // The table expects a widget for each cell, so a blank one stands in when the page is
             // gone.
             if (!self)
                 return new QWidget;
             auto* menu = new GenericActionMenu(self->rowActions(r));
             menu->setObjectName(QStringLiteral("rowActionMenu"));
             return menu;
         }}};
    auto* table = new GenericWebTable<AlRow>({.items = model,
                                            .columns = columns,
                                            .onRowTap =
                                                [self](const AlRow& r) {
                                                    if (self)
                                                        self->openAccount(r);
                                                },
                                            .minWidth = 1100});
    table->setObjectName(QStringLiteral("reportTable"));
    wideColumn->addWidget(table);
    m_frame->setWideBody(wideBody);

    // Narrow: the totals block scrolls away above the cards.
    {
        ReportDonutChart* donut = nullptr;
        LedgerBarsOrText* bars = nullptr;
        const auto [first, second] = buildCharts(&donut, &bars);
        m_narrowDonut = donut;
        m_narrowBars = bars;
        auto* head = new LedgerTotalsBlock({.totals = totals, .firstChart = first, .secondChart = second, .hasRows = hasRows, .wide = false});
        head->setObjectName(QStringLiteral("ledgerTotalsNarrow"));
        // Pins the block at 358 pixels while the card list is built around it. A fixed width sets
        // both the minimum and the maximum, so both are released afterwards; otherwise the block
        // would stay 358 wide whatever the width of the list.
        head->setFixedWidth(358);
        m_cards = makeHeadedCardList(head);
        head->setMinimumWidth(0);
        head->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_cards->setObjectName(QStringLiteral("reportCards"));
    // The card is a template filled again for each row it draws. The props are therefore built
    // afresh each time, so a row without a statement or an id does not inherit the actions of the
    // row drawn before it.
    m_cards->showRows(model, new GenericAccountMobileCard, [self](GenericAccountMobileCard* card, const AlRow& r, bool) {
        // Four amounts fill the first places of the pairs; the two empty entries at the end leave
        // the remaining places blank.
        GenericAccountMobileCard::Props props{.title = r.displayAccountName(),
                                              .subtitle = r.city,
                                              .description = r.group,
                                              .pairs = {{{QStringLiteral("Opening"), r.displayOpening(formatCurrencyValue)},
                                                         {QStringLiteral("Credit"), formatCurrencyValue(r.credit)},
                                                         {QStringLiteral("Debit"), formatCurrencyValue(r.debit)},
                                                         {QStringLiteral("Closing"), r.displayClosing(formatCurrencyValue)},
                                                         {},
                                                         {}}},
                                              .isStacked = true};
        if (self) {
            const GenericActionMenu::Props actions = self->rowActions(r);
            props.onView = actions.onView;
            props.viewLabel = actions.viewLabel;
            props.onEdit = actions.onEdit;
        }
        card->setProps(std::move(props));
        // The new body comes in hidden (reparented into the drawn card); shown, it counts in
        // the card's height, else the card is drawn as an empty strip.
        for (QWidget* part : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->setVisible(true);
    });
    // A click and an activation lead to the same place, the account's own ledger, just as a tap on
    // a table row does.
    connect(m_cards, &CardListView::rowClicked, this, [this, model](int row) { openAccount(model->at(row)); });
    connect(m_cards, &CardListView::rowActivated, this, [this, model](int row) { openAccount(model->at(row)); });
    connect(m_cards, &CardListView::cardChildClicked, this, [this](int row, const QString& name) {
        // The card is only drawn, so a click on its menu button arrives as the name of the child
        // that was hit. The page then opens the menu for that row itself.
        if (name == QLatin1String("genericActionMenu"))
            openCardMenu(row);
    });
    m_frame->setNarrowBody(m_cards);

    // The charts follow the totals and the rows.
    bx::obx(this, [self] {
        // The destructor sets m_closing before it removes the controller. The guarded pointer is
        // still set at that moment, so without the flag this block could run on a page that is
        // half torn down.
        if (!self || self->m_closing)
            return;
        AccountLedgerController* c = self->_controller;
        const QList<ChartItem> items = alTurnoverItems(c);
        const double closing = c->totalClosing();
        // These two calls drop their results on purpose. They subscribe the block to the debit and
        // credit totals, which alTurnoverItems() only peeks at; without them a change in either
        // would not redraw the donuts.
        c->totalDebit();
        c->totalCredit();
        const QList<ChartItem> top = topAccountItems(c->ledgerList());
        // The hidden layout's charts are updated too, so crossing the breakpoint shows current
        // figures at once. Starting from the existing props keeps the title and stroke width.
        for (ReportDonutChart* donut : {self->m_wideDonut, self->m_narrowDonut}) {
            ReportDonutChart::Props props = donut->props();
            props.items = items;
            props.centerValue = alWholeRupees(closing);
            donut->setProps(props);
        }
        for (LedgerBarsOrText* bars : {self->m_wideBars, self->m_narrowBars})
            bars->setItems(top);
    });

    // The holder lives as long as the page, while placeLayout() creates and deletes the filter
    // sheet inside it. That is why the shortcuts hang on the holder: they are made once and
    // outlast each sheet.
    m_panelHolder = new QWidget(this);
    m_panelHolder->setObjectName(QStringLiteral("ledgerFilterPanel"));
    m_panelHolder->setFixedWidth(GenericFilterSheet::kInlineWidth);
    m_panelHolder->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one object, so the left border does not spread to the widgets inside
    // it.
    m_panelHolder->setStyleSheet(QStringLiteral("#ledgerFilterPanel { background: white; border-left: 1px solid #E2E8F0; }"));
    auto* panelColumn = new QVBoxLayout(m_panelHolder);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    // Return and the keypad's Enter are different keys in Qt, so each needs a shortcut; the second
    // simply sets off the first. The context limits them to focus within the panel, so Return in
    // the page's search field does not apply the filters.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), m_panelHolder, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, this, [this] {
        _applyFilters();
        showPanel(false);
    });
    auto* enterPad = new QShortcut(QKeySequence(Qt::Key_Enter), m_panelHolder, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(enterPad, &QShortcut::activated, enter, &QShortcut::activated);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_panelHolder, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { showPanel(false); });

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(m_frame, 1);
    line->addWidget(m_panelHolder);
    // A new page starts with its panel closed, whatever the flag held before. This is set before
    // the watch below is made, so the reset itself does not trigger a layout.
    c->showFilterPanel.set(false);
    bx::ever(c->showFilterPanel, [self] {
        if (self)
            self->placeLayout();
    }, this);
    // The watcher reports later changes of width; the direct call after it settles the first
    // layout.
    new WindowWidthWatcher(this, [this] { placeLayout(); });
    placeLayout();
}

// Qt sends a show event each time the page reappears, so m_focused limits the focus work to the
// first. Coming back from another page leaves the focus where it was.
void AccountLedgerScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_focused)
        return;
    m_focused = true;
    // The page opens ready for typing a name: once shown, and again when its first rows land
    // unless the user has gone to another field meanwhile.
    const QPointer<AccountLedgerScreen> self(this);
    const auto focusSearch = [self] {
        if (!self || !self->isVisible() || !self->m_filterRow->searchField() || !self->m_filterRow->searchField()->input())
            return;
        // A line edit that has focus inside this page wins, so typing is not interrupted. A field
        // focused elsewhere in the program does not hold the search field back.
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) && self->isAncestorOf(QApplication::focusWidget()))
            return;
        self->m_filterRow->searchField()->input()->setFocus(Qt::OtherFocusReason);
    };
    // Waits for the event loop, so that the page has finished showing before it takes focus.
    QTimer::singleShot(0, this, focusSearch);
    // Shared by all copies of the watcher, so only the first finished load counts. A change to
    // true is skipped, the first change to false moves the focus and sets the flag, and later
    // reloads return at once and leave the focus alone.
    auto landed = std::make_shared<bool>(false);
    bx::ever(_controller->isLoading, [self, focusSearch, landed] {
        if (!self || *landed || self->_controller->isLoading.peek())
            return;
        *landed = true;
        focusSearch();
    }, this);
}

// Removes the registered controller only if it is still the one this page uses. If another has
// taken its place in the registry, that one is left alone.
AccountLedgerScreen::~AccountLedgerScreen()
{
    m_closing = true;
    // The ledger goes with its page.
    if (bx::findOrNull<AccountLedgerController>() == _controller)
        bx::remove<AccountLedgerController>();
}

// Returns the two finished chart cards and hands back the inner charts through the pointers, since
// the page must update those later. The donut starts with the current totals, the bars start
// empty, and the update block in the constructor fills both. The controller must be set before
// this is called.
std::pair<QWidget*, QWidget*> AccountLedgerScreen::buildCharts(ReportDonutChart** donut, LedgerBarsOrText** bars)
{
    *donut = new ReportDonutChart({.items = alTurnoverItems(_controller), .centerTitle = QStringLiteral("Closing"),
                                   .centerValue = alWholeRupees(_controller->totalClosing.peek()), .strokeWidth = 20});
    (*donut)->setObjectName(QStringLiteral("turnoverDonut"));
    auto* first = new ReportChartCard({.title = QStringLiteral("Debit vs Credit Turnover"),
                                       .subtitle = QStringLiteral("Flow comparison across all active ledgers"),
                                       .child = *donut,
                                       .height = 250});
    *bars = new LedgerBarsOrText({.maxBarWidth = 28, .valuePrefix = QStringLiteral("₹")}, QStringLiteral("No account balances available"));
    (*bars)->setObjectName(QStringLiteral("topAccountsBars"));
    auto* second = new ReportChartCard({.title = QStringLiteral("Top Accounts by Balance"),
                                        .subtitle = QStringLiteral("Largest outstanding account ledger balances"),
                                        .child = *bars,
                                        .height = 250});
    return {first, second};
}

// Follows the layout now in use, so the result changes when the window crosses the breakpoint; ask
// again instead of keeping the pointer.
ReportDonutChart* AccountLedgerScreen::turnoverChart() const
{
    return m_wide->peek() ? m_wideDonut : m_narrowDonut;
}

LedgerBarsOrText* AccountLedgerScreen::topAccountsChart() const
{
    return m_wide->peek() ? m_wideBars : m_narrowBars;
}

// Ranks only the rows it is given, which are those loaded so far, not the whole ledger. Closings
// of 500, -900, 0 and 200 give bars of 900, 500 and 200. An empty list gives no bars.
QList<ChartItem> AccountLedgerScreen::topAccountItems(const QList<AccountLedgerData>& rows)
{
    QList<AccountLedgerData> sorted = rows;
    // Works on a copy, so the ledger's own order stays as it is. The stable sort keeps accounts
    // with equal balances in list order, so they do not swap places between updates.
    std::stable_sort(sorted.begin(), sorted.end(), [](const AlRow& a, const AlRow& b) { return alMagnitudeOf(a) > alMagnitudeOf(b); });
    QList<ChartItem> items;
    for (int i = 0; i < std::min<int>(5, int(sorted.size())); ++i) {
        const double magnitude = alMagnitudeOf(sorted[i]);
        // Zero balances sort to the end, so leaving them out makes no gap: the index still matches
        // the bar's place and its colour.
        if (magnitude > 0)
            items.append({.label = sorted[i].displayAccountName(), .value = magnitude, .color = QColor::fromRgba(kTopColors[i])});
    }
    return items;
}

// A snapshot of the test the filter row binds to: it peeks, so calling it inside a reactive block
// subscribes to nothing.
bool AccountLedgerScreen::filtersActive() const
{
    const auto* c = _controller;
    return !c->groupId.peek().isEmpty() || !c->city.peek().isEmpty() || !c->state.peek().isEmpty() || !c->country.peek().isEmpty() ||
           c->startDate.peek().has_value();
}

// The one source of row actions for the table cell, the card and the card's menu. An action is set
// only when the row can support it: viewing needs a statement URL, editing needs an id. The row is
// copied into the callback because the list may have been reloaded by the time the entry is
// chosen.
GenericActionMenu::Props AccountLedgerScreen::rowActions(const AccountLedgerData& row)
{
    GenericActionMenu::Props props;
    const QPointer<AccountLedgerScreen> self(this);
    if (!row.pdfUrl.value_or(QString()).isEmpty()) {
        props.viewLabel = QStringLiteral("View Statement PDF");
        props.onView = [self, row] {
            if (self)
                self->_handleItemPdfView(row);
        };
    }
    if (row.id) {
        const qint64 id = *row.id;
        const QPointer<AccountLedgerController> alive(_controller);
        props.onEdit = [alive, id] {
            if (alive)
                bx::startDetached(alive->editAccount(id), QStringLiteral("edit account"));
        };
    }
    return props;
}

// Overwrites the drafts with the applied values, so text typed but not applied is lost. For that
// reason it runs only when the filters are being opened.
void AccountLedgerScreen::_syncFilters()
{
    auto* c = _controller;
    c->cityController->setText(c->city.peek());
    c->stateController->setText(c->state.peek());
    c->countryController->setText(c->country.peek());
    c->groupNameController->setText(c->groupName.peek());
}

// All five arguments are strings, so a swapped pair would still compile; keep to the order city,
// country, group id, group name, state. Trimming turns a field of only spaces into an empty
// filter, which is not sent. The group id comes from the controller, where picking a suggestion
// put it.
void AccountLedgerScreen::_applyFilters()
{
    auto* c = _controller;
    bx::startDetached(c->applyFilters(c->cityController->text().trimmed(), c->countryController->text().trimmed(), c->groupId.peek(),
                                      c->groupNameController->text().trimmed(), c->stateController->text().trimmed()),
                      QStringLiteral("account ledger filters"));
}

// Serves both the narrow sheet and the wide panel. The fields write to text controllers that
// belong to the ledger controller, so the drafts outlive any one sheet.
std::vector<GenericFilterTab> AccountLedgerScreen::_getFilterTabs()
{
    auto* c = _controller;
    const QPointer<AccountLedgerController> alive(c);
    // The shared group list as it stands: the ledger loads none itself.
    const QPointer<CustomListController> lists(bx::findOrNull<CustomListController>());
    GenericFilterTab group{.label = QStringLiteral("Group Name"),
                           .selectionType = FilterSelectionType::suggestion,
                           .controller = c->groupNameController,
                           .suggestions =
                               [lists] {
                                   // The tab handles plain variants, so each group is wrapped here
                                   // and unwrapped again for its label and when it is tapped.
                                   // Without a shared list there are simply no suggestions.
                                   QVariantList out;
                                   if (lists) {
                                       for (const AccountMasterData& g : lists->groupNameList.peek())
                                           out << QVariant::fromValue(g);
                                   }
                                   return out;
                               },
                           .getDisplayText = [](const QVariant& v) { return v.value<AccountMasterData>().name.value_or(QString()); },
                           .onSuggestionTap =
                               [alive](const QVariant& v) {
                                   if (!alive)
                                       return;
                                   const auto g = v.value<AccountMasterData>();
                                   // _applyFilters() reads the id from here, as the text field
                                   // holds only the name. A group without an id stores an empty
                                   // string, so the id of an earlier choice does not linger.
                                   alive->groupId.set(g.id ? QString::number(*g.id) : QString());
                                   alive->groupNameController->setText(g.name.value_or(QString()));
                               },
                           .hint = QStringLiteral("Select Group")};
    // The loading state can be bound only when the shared list exists; otherwise the tab keeps its
    // default.
    if (lists)
        group.isLoading = {lists.data(), lists->isGroupNameLoading};
    std::vector<GenericFilterTab> tabs;
    tabs.push_back(std::move(group));
    tabs.push_back({.label = QStringLiteral("City"), .selectionType = FilterSelectionType::textField, .controller = c->cityController});
    tabs.push_back({.label = QStringLiteral("State"), .selectionType = FilterSelectionType::textField, .controller = c->stateController});
    tabs.push_back({.label = QStringLiteral("Country"), .selectionType = FilterSelectionType::textField, .controller = c->countryController});
    return tabs;
}

void AccountLedgerScreen::_onFilterTap()
{
    auto* c = _controller;
    // On a wide window the same tap opens and closes the panel, so the drafts are refreshed only
    // on the way in. On a narrow one each tap opens a new sheet, and the refresh comes before it
    // so that the fields show the applied values.
    if (m_wide->peek()) {
        if (!c->showFilterPanel.peek())
            _syncFilters();
        c->showFilterPanel.set(!c->showFilterPanel.peek());
        return;
    }
    _syncFilters();
    const QPointer<AccountLedgerScreen> self(this);
    const QPointer<AccountLedgerController> alive(c);
    FilterSheetShowOptions options{.showDateFilter = true};
    report_kit::bindPeriod(options, c, QStringLiteral("account ledger"));
    bx::startDetached(GenericFilterSheet::show(
                          this,
                          [self] {
                              if (self)
                                  self->_applyFilters();
                          },
                          [alive] {
                              if (alive)
                                  bx::startDetached(alive->clearFilters(), QStringLiteral("account ledger filters cleared"));
                          },
                          _getFilterTabs(), QStringLiteral("Filter Ledger Report"), std::move(options)),
                      QStringLiteral("account ledger filter sheet"));
}

// Only sets the flag; the watch made in the constructor then calls placeLayout(), which builds or
// removes the sheet.
void AccountLedgerScreen::showPanel(bool open)
{
    _controller->showFilterPanel.set(open);
}

// Can be called at any time and as often as needed, since it builds or deletes the sheet only when
// the wanted state differs from the present one. Repeated calls while the panel is open keep the
// same sheet and whatever is typed in it.
void AccountLedgerScreen::placeLayout()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    m_wide->set(wide);
    m_toolbar->setVisible(wide);
    auto* c = _controller;
    // The flag is read but not changed here. Narrowing the window or opening a PDF in place
    // removes the sheet, and it comes back with its drafts once the window is wide again or the
    // viewer closes.
    const bool open = wide && c->showFilterPanel.peek() && !m_frame->inlineView();
    if (open && !m_panel) {
        const QPointer<AccountLedgerScreen> self(this);
        const QPointer<AccountLedgerController> alive(c);
        GenericFilterSheet::Props sheet{.title = QStringLiteral("Filter Ledger Report"),
                                        .tabs = _getFilterTabs(),
                                        .onApply =
                                            [self] {
                                                if (self)
                                                    self->_applyFilters();
                                            },
                                        .onReset =
                                            [alive] {
                                                if (alive)
                                                    bx::startDetached(alive->clearFilters(), QStringLiteral("account ledger filters cleared"));
                                            },
                                        .showDateFilter = true,
                                        .isInline = true,
                                        .onClose =
                                            [self] {
                                                if (self)
                                                    self->showPanel(false);
                                            }};
        report_kit::bindPeriod(sheet, c, QStringLiteral("account ledger"));
        m_panel = new GenericFilterSheet(std::move(sheet), m_panelHolder);
        m_panel->setObjectName(QStringLiteral("ledgerFilterSheet"));
        m_panelHolder->layout()->addWidget(m_panel);
        // Escape inside the panel closes the panel, not the page.
        class PanelEscape : public QObject {
        public:
            PanelEscape(QObject* parent, std::function<void()> close) : QObject(parent), m_close(std::move(close)) {}
            // Qt offers a key first as ShortcutOverride. Accepting that keeps Escape from the
            // shortcuts around the panel, and it then arrives as an ordinary key press. Only the
            // press closes, so one stroke acts once, and returning true stops it from travelling
            // on to the page. The cast is made only for these two event types, both of which carry
            // a QKeyEvent.
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                const auto* key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
                if (key && key->key() == Qt::Key_Escape) {
                    event->accept();
                    if (event->type() == QEvent::KeyPress)
                        m_close();
                    return true;
                }
                return QObject::eventFilter(watched, event);
            }

        private:
            std::function<void()> m_close;
        };
        // Closing deletes the sheet, and with it the widget still handling the key and this
        // filter, so it waits until the event is done. The page is tested again inside because it
        // may go in the meantime.
        auto* escape = new PanelEscape(m_panel, [self] {
            if (self)
                bx::afterFrame(self, [self] {
                    if (self)
                        self->showPanel(false);
                });
        });
        m_panel->installEventFilter(escape);
        // An event filter sees only the events of the object it is installed on, so every widget
        // in the sheet gets it. This has to come after the sheet is built, because findChildren()
        // returns just the widgets that exist at that moment.
        for (QWidget* part : m_panel->findChildren<QWidget*>())
            part->installEventFilter(escape);
        // Enter in any of its fields applies, as its button does.
        for (QLineEdit* field : m_panel->findChildren<QLineEdit*>()) {
            connect(field, &QLineEdit::returnPressed, this, [self] {
                if (!self)
                    return;
                self->_applyFilters();
                self->showPanel(false);
            });
        }
    } else if (!open && m_panel) {
        // Hidden at once but deleted later, because the request to close can come from one of the
        // sheet's own callbacks. Clearing the pointer lets the next opening build a new sheet.
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    m_panelHolder->setVisible(open);
}

// A row without an id has no ledger to open, so the tap does nothing. The id and name are copied
// out because the task may outlast the row it was started from.
void AccountLedgerScreen::openAccount(const AccountLedgerData& row)
{
    if (!row.id)
        return;
    const qint64 id = *row.id;
    const QString name = row.displayAccountName();
    bx::startDetached(openPersonalLedger(id, name), QStringLiteral("open personal ledger"));
}

void AccountLedgerScreen::openCardMenu(int row)
{
    const auto rows = _controller->ledgerList.peek();
    // The index comes from a drawn card and the list may have shrunk since, so an index outside it
    // is ignored.
    if (row < 0 || row >= rows.size())
        return;
    openLedgerRowMenu(m_cards->viewport(), rowActions(rows[row]), m_rowMenu);
}

void AccountLedgerScreen::_handleItemPdfView(const AccountLedgerData& row)
{
    const QPointer<AccountLedgerScreen> self(this);
    bx::startDetached(_controller->viewAccountStatementPdf(
                          row,
                          [self] {
                              if (self) {
                                  // A null view brings the report back. The layout is settled
                                  // afterwards because it asks the frame whether a viewer is open;
                                  // in the other order the filter panel would stay hidden.
                                  self->m_frame->setInlineView(nullptr);
                                  self->placeLayout();
                              }
                          },
                          [self](QWidget* viewer) {
                              // With the page gone there is no frame to take the viewer, so it is
                              // deleted here; otherwise nothing would own it.
                              if (!self) {
                                  viewer->deleteLater();
                                  return;
                              }
                              self->m_frame->setInlineView(viewer);
                              self->placeLayout();
                          }),
                      QStringLiteral("account statement"));
}

// Works like _handleItemPdfView() but for the whole report, and is reached from both the narrow
// icon and the wide toolbar. Opening the viewer hides the filter panel through placeLayout(), and
// closing it shows the panel again if its flag is still set.
void AccountLedgerScreen::_handleStatementPdfView()
{
    const QPointer<AccountLedgerScreen> self(this);
    bx::startDetached(_controller->viewAccountLedgerPdf(
                          [self] {
                              if (self) {
                                  self->m_frame->setInlineView(nullptr);
                                  self->placeLayout();
                              }
                          },
                          [self](QWidget* viewer) {
                              if (!self) {
                                  viewer->deleteLater();
                                  return;
                              }
                              self->m_frame->setInlineView(viewer);
                              self->placeLayout();
                          }),
                      QStringLiteral("account ledger PDF"));
}
