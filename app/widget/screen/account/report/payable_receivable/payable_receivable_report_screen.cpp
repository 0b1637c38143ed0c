/*
 * Builds the payable or the receivable page from one class, with titles, labels and amounts chosen
 * by the report type. The constructor obtains the controller for that type, wraps its rows in a
 * list model and gives the layout its builders for header, table and cards. Table and cards share
 * that one model, while the header computes its total card and charts from the controller. Row
 * taps, card actions and menus end in _viewLedger, which opens the party's ledger page.
 */
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_screen.h"

#include "app/web/route_screens.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/core/round2.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/report_query.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Row = PayableReceivableReportData;

// The reportBalanceType route value wins over the route's own type: "/payableReport" opened with
// "receivable" shows the receivable report. A missing or other text, including one in different
// case, leaves the fallback.
QWidget* open(const QVariantMap& values, ReportBalanceType fallback)
{
    const QString type = values.value(QStringLiteral("reportBalanceType")).toString();
    const ReportBalanceType chosen = type == QLatin1String("payable") ? ReportBalanceType::payable
                                     : type == QLatin1String("receivable") ? ReportBalanceType::receivable
                                                                             : fallback;
    return new PayableReceivableReportScreen(chosen);
}

const bool kPayableReceivableScreens =
    AppPages::registerScreen(QStringLiteral("/payableReport"), [](const QVariantMap& v) { return open(v, ReportBalanceType::payable); }) &&
    AppPages::registerScreen(QStringLiteral("/receivableReport"), [](const QVariantMap& v) { return open(v, ReportBalanceType::receivable); });

constexpr QRgb kIndigo = 0xFF3E3C98;
constexpr QRgb kGrey = 0xFF64748B;
constexpr QRgb kInk = 0xFF1E293B;
constexpr QRgb kOrange = 0xFFF97316;
constexpr QRgb kGreen = 0xFF10B981;
// One colour for each rank in the charts. _buildPayableReceivableCharts indexes this list by rank,
// so it must hold at least as many entries as that loop admits, now five.
const QList<QRgb> kTopColors{0xFF3E3C98, 0xFF3B82F6, 0xFF10B981, 0xFFF59E0B, 0xFF8B5CF6};

QString orDash(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

// The shortest decimal form with at least one decimal: 1500.0, 0.3.
QString plainDecimal(double value)
{
    // The 'f' format never uses an exponent, so a finite number without a point is whole: 1500
    // gives "1500" and becomes "1500.0", while 0.3 passes unchanged.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString money(double amount)
{
    return CurrencyHelper::formatAmountWithCurrency(QString::number(bx::round2(amount), 'f', 2));
}

// Both parameters are taken by value because a coroutine keeps its parameters in its own frame; a
// reference to a row's name could dangle once the task suspends.
QCoro::Task<void> openLedger(qint64 id, QString name)
{
    co_await AppNavigation::to([id, name] { return new PersonalLedgerScreen(id, name); }, QStringLiteral("/personalLedger"));
}

} // namespace

QString PayableReceivableReportScreen::titleFor(ReportBalanceType type)
{
    return type == ReportBalanceType::payable ? QStringLiteral("Payable Report") : QStringLiteral("Receivable Report");
}

QString PayableReceivableReportScreen::totalLabelFor(ReportBalanceType type)
{
    return type == ReportBalanceType::payable ? QStringLiteral("Total Payable") : QStringLiteral("Total Receivable");
}

QString PayableReceivableReportScreen::amountLabelFor(ReportBalanceType type)
{
    return type == ReportBalanceType::payable ? QStringLiteral("Payable") : QStringLiteral("Receivable");
}

PayableReceivableReportScreen::PayableReceivableReportScreen(ReportBalanceType type, QWidget* parent) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("payableReceivableReportScreen"));
    // A controller of an earlier visit stays, with its filters; it loads once when created, and
    // the shell's refresh reloads it. A rebuild of the layout asks nothing.
    m_controller = bx::screenController<PayableReceivableReportController>([type] { return new PayableReceivableReportController(type); },
                                                                    PayableReceivableReportController::tagFor(type));
    auto* c = m_controller;
    // Guarded pointers turn null when their object is deleted, so closures below can outlive the
    // page or the controller and still test for it.
    const QPointer<PayableReceivableReportController> alive(c);
    const QPointer<PayableReceivableReportScreen> self(this);
    // The model reads the controller's rows and is owned by the page. Two rows count as the same
    // party when id and name both agree; rows without an id compare equal on that part, so the
    // name alone separates them.
    auto* model = new bx::RxListModel<Row>([alive] { return alive ? alive->rows() : QList<Row>(); },
                                           {.sameRow = [](const Row& a, const Row& b) { return a.id == b.id && a.name == b.name; }}, this);
    // Must be set before fillScreen is given the builders, because buildCards takes its model from
    // this member.
    m_model = model;
    const QString title = titleFor(type);
    BookReportLayout::Props props = BookReportLayout::bookProps(title, c, QStringLiteral("party report"));
    props.buildHeader = [alive](bool wide) -> QWidget* {
        // The inner closure computes the state anew whenever the header calls it, so rows and
        // total are read then and not when the header is built. Without a controller it gives an
        // empty state.
        return new ReportSummaryHeader(alive.data(), [alive, wide] { return alive ? _buildPayableReceivableCharts(*alive, wide) : SummaryHeaderState(); }, wide);
    };
    props.buildTable = [self, model]() -> QWidget* {
        auto* table = new GenericWebTable<Row>({.items = model,
                                                .columns = self->_getWebColumns(),
                                                .onRowTap = [self](const Row& row) {
                                                    if (self)
                                                        self->_viewLedger(row);
                                                },
                                                .minWidth = 1200});
        table->setObjectName(QStringLiteral("reportTable"));
        return table;
    };
    props.buildCards = [self]() { return self->buildCards(); };
    m_frame = BookReportLayout::fillScreen(this, std::move(props));
}

CardListView* PayableReceivableReportScreen::buildCards()
{
    // The member is a plain QObject pointer, so this cast is unchecked: it holds only while the
    // constructor stores an RxListModel of this same Row type there.
    auto* model = static_cast<bx::RxListModel<Row>*>(m_model);
    const QPointer<PayableReceivableReportScreen> self(this);
    auto* list = BookReportLayout::bookCards(
        this, model, [this](const Row& row) { return _buildMobileCard(row); }, [this](const Row& row) { _viewLedger(row); });
    // For a given row this returns the action its menu runs. The row is captured by value, so the
    // action opens the party it was made for even if the list has changed since.
    BookReportLayout::viewMenuOnCards<Row>(this, list, model, m_cardMenu, QStringLiteral("partyCardMenu"), [self](const Row& row) -> std::function<void()> {
        return [self, row] {
            if (self)
                self->_viewLedger(row);
        };
    });
    return list;
}

GenericAccountMobileCard::Props PayableReceivableReportScreen::_buildMobileCard(const Row& row)
{
    const QString label = amountLabelFor(m_type);
    const QString date = row.lastTransactionDate.value_or(QString());
    // Trimmed first, so a group or mobile of spaces alone counts as missing and its line is left
    // off the card instead of showing a bare "Group: ".
    const QString group = row.groupName.value_or(QString()).trimmed();
    const QString mobile = row.mobile.value_or(QString()).trimmed();
    const QPointer<PayableReceivableReportScreen> self(this);
    // Opening balance, debit and credit go through twoDecimalText as they come from the row, while
    // the last pair is the amount this report is about, rounded and formatted with the currency.
    GenericAccountMobileCard::Props props{
        .title = orDash(row.name),
        .subtitle = mobile.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("Mobile: ") + mobile),
        .description = group.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("Group: ") + group),
        .pairs = {{{QStringLiteral("Opening Bal"), report_detail::twoDecimalText(row.openingBalance)},
                   {QStringLiteral("Total Debit"), report_detail::twoDecimalText(row.debitAmount)},
                   {QStringLiteral("Total Credit"), report_detail::twoDecimalText(row.creditAmount)},
                   {label + QStringLiteral(" Amount"), money(m_controller->amountOf(row))}}},
        .isStacked = true,
        .onView = [self, row] {
            if (self)
                self->_viewLedger(row);
        },
        .viewLabel = QStringLiteral("View PDF"),
        .badgeText = label,
        .badgeColor = QColor::fromRgba(kIndigo),
        .dateText = date.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("Last Txn: ") + date),
        .pairsShareWidth = true,
    };
    return props;
}

QList<WebTableColumn<PayableReceivableReportData>> PayableReceivableReportScreen::_getWebColumns()
{
    const QPointer<PayableReceivableReportScreen> self(this);
    const QPointer<PayableReceivableReportController> alive(m_controller);
    return {
        {.title = QStringLiteral("Name"), .flex = 18, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.name), kInk, QFont::Bold); }},
        {.title = QStringLiteral("Mobile"), .flex = 12, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.mobile), kGrey); }},
        {.title = QStringLiteral("Group"), .flex = 12, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.groupName), kGrey); }},
        {.title = QStringLiteral("Opening Bal"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
             return reportTextCell(report_detail::twoDecimalText(r.openingBalance), kGrey, QFont::Normal, Qt::AlignRight);
         }},
        {.title = QStringLiteral("Debit"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
             return reportTextCell(report_detail::twoDecimalText(r.debitAmount), kOrange, QFont::Normal, Qt::AlignRight);
         }},
        {.title = QStringLiteral("Credit"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
             return reportTextCell(report_detail::twoDecimalText(r.creditAmount), kGreen, QFont::Normal, Qt::AlignRight);
         }},
        {.title = amountLabelFor(m_type) + QStringLiteral(" Amount"), .flex = 18, .textAlign = Qt::AlignRight, .cellBuilder = [alive](const Row& r) {
             // If the controller is gone, the cell shows a zero amount rather than reading through
             // a null pointer.
             return reportTextCell(money(alive ? alive->amountOf(r) : 0.0), kIndigo, QFont::Bold, Qt::AlignRight);
         }},
        {.title = QStringLiteral("Last Txn"), .flex = 14, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.lastTransactionDate), kGrey); }},
        {.title = QStringLiteral("Action"), .flex = 8, .textAlign = Qt::AlignCenter, .cellBuilder = [self](const Row& r) -> QWidget* {
             auto* menu = new GenericActionMenu({.customItems = {{.label = QStringLiteral("View Ledger"),
                                                                  .value = QStringLiteral("view_ledger"),
                                                                  .icon = QStringLiteral("menu_book"),
                                                                  .color = QColor::fromRgba(kIndigo),
                                                                  .onTap = [self, r] {
                                                                      if (self)
                                                                          self->_viewLedger(r);
                                                                  }}}});
             menu->setObjectName(QStringLiteral("genericActionMenu"));
             auto* cell = new QWidget;
             auto* line = new QHBoxLayout(cell);
             line->setContentsMargins(0, 0, 0, 0);
             line->addStretch(1);
             line->addWidget(menu);
             line->addStretch(1);
             return cell;
         }},
    };
}

SummaryHeaderState PayableReceivableReportScreen::_buildPayableReceivableCharts(const PayableReceivableReportController& c, bool wide)
{
    const QList<Row>& rows = c.rows();
    const QString total = c.totalAmount();
    const QString totalLabel = totalLabelFor(c.reportType);
    bool read = false;
    const double totalValue = total.toDouble(&read);
    SummaryHeaderState state;
    // A wide header needs a row or a total above 0. A narrow one is hidden only when there are no
    // rows and the total text is exactly "0.00", so with no rows a total of "-5.00" shows on
    // narrow and not on wide.
    state.shown = wide ? (!rows.isEmpty() || (read && totalValue > 0)) : !(rows.isEmpty() && total == QLatin1String("0.00"));
    state.stats = {{QColor::fromRgba(kIndigo), QStringLiteral("account_balance_wallet_outlined"), totalLabel, total}};
    if (wide)
        state.statWidth = 260;
    // Without rows the total card can still show, but there is nothing to rank, so the charts stay
    // empty.
    if (rows.isEmpty())
        return state;

    QList<std::pair<QString, double>> ranked;
    double sum = 0;
    for (const Row& row : rows) {
        // Ranked by size whatever the sign: -500 counts as 500, comes before 300, and adds 500 to
        // the sum.
        const double amount = std::fabs(c.amountOf(row));
        sum += amount;
        const QString name = row.name.value_or(QString()).trimmed();
        ranked.append({name.isEmpty() ? QStringLiteral("Party") : name, amount});
    }
    // Largest first. Being stable, the sort keeps parties with equal amounts in reply order, so
    // the five shown do not vary between rebuilds of the same rows.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QList<ChartItem> items;
    // Stops at five or at the number of parties, whichever is smaller; more than five would run
    // past the end of kTopColors.
    for (qsizetype i = 0; i < ranked.size() && i < 5; ++i)
        items.append({.label = ranked[i].first,
                      .value = ranked[i].second,
                      .color = QColor::fromRgba(kTopColors[i]),
                      .displayValue = CurrencyHelper::formatAmountWithCurrency(plainDecimal(ranked[i].second))});
    // The centre: the report's total, else what the loaded parties add up to (rounded first, so
    // 0.1 and 0.2 read 0.3).
    const double centre = read && totalValue != 0 && std::isfinite(totalValue) ? totalValue : bx::round2(sum);
    // Both charts use the same items, so the donut divides the top parties among themselves, while
    // its centre covers more. With amounts 700, 600, 500, 400, 300 and 200 and no usable total,
    // the slices add up to 2500 and the centre stands for 2700. A zero, unreadable or non-finite
    // total counts as unusable; a negative one is used.
    state.charts = {{.title = QStringLiteral("Top 5 Parties (") + totalLabel + QStringLiteral(")"),
                     .subtitle = wide ? QStringLiteral("Accounts with highest outstanding balance") : QStringLiteral("Accounts with highest balance"),
                     .items = items,
                     .maxBarWidth = wide ? 36.0 : 26.0,
                     .moneyAxis = true,
                     .height = wide ? 270 : 260},
                    {.title = QStringLiteral("Share of Top Balances"),
                     .subtitle = QStringLiteral("Concentration among top parties"),
                     .donut = true,
                     .items = items,
                     .centerTitle = totalLabel,
                     .centerValue = CurrencyHelper::formatAmountWithCurrency(plainDecimal(centre)),
                     .height = 270}};
    return state;
}

void PayableReceivableReportScreen::_viewLedger(const Row& row)
{
    // No ledger of account 0: a party the server sent without an id has none to open.
    if (!row.id || *row.id <= 0)
        return;
    // Nothing here waits for the ledger page, so the task runs detached under a label. A missing
    // name travels as empty text, since only the id decides whether there is a ledger to open.
    bx::startDetached(openLedger(*row.id, row.name.value_or(QString())), QStringLiteral("party ledger"));
}
