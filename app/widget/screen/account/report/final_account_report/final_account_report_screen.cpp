/*
 * Shows one final account as a scrolling page: filters and tools, summary cards and charts, then
 * two sides of groups that open to their accounts. Reactive blocks read the controller and hand
 * plain lists to the side views; clicks go back through callbacks to the controller, whose changed
 * state makes the blocks run again. The summary is rebuilt from the stored reply, and showSides
 * settles which parts are visible. followWidth picks the wide or narrow arrangement and needs the
 * child widgets to exist, so the constructor calls it near its end.
 */
#include "app/widget/screen/account/report/final_account_report/final_account_report_screen.h"

#include "app/web/route_screens.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/core/round2.h"
#include "app/web/web_theme.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Registers a screen builder for each report type during static initialisation. The type is
// captured by value because the loop variable is gone when a route opens.
const bool kFinalAccountScreens = [] {
    for (FinalAccountReportType type : finalAccountReportTypes()) {
        AppPages::registerScreen(finalAccountReportRoute(type), [type](const QVariantMap& values) {
            // A type named in the route values wins; when the name resolves to none, the type this
            // route was registered for is used.
            const auto named = finalAccountReportTypeFromName(values.value(QStringLiteral("finalAccountReportType")).toString());
            return new FinalAccountReportScreen(named.value_or(type));
        });
    }
    return true;
}();

// These are ARGB values with full alpha in the top byte, which is why they are turned into colours
// with QColor::fromRgba.
constexpr QRgb kPrimary = 0xFF3E3C98;
constexpr QRgb kLeftHeader = 0xFF1565C0;
constexpr QRgb kRightHeader = 0xFF00695C;
constexpr QRgb kTeal = 0xFF009688;
constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kGrey = 0xFF9E9E9E;
constexpr QRgb kOrange = 0xFFFF9800;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kGreen = 0xFF4CAF50;
constexpr QRgb kBarPalette[] = {0xFF3B82F6, 0xFF10B981, 0xFF8B5CF6, 0xFFF59E0B, 0xFFEC4899};
constexpr int kSummaryCardWidth = 160;
constexpr int kChartHeight = 250;
const QString kRupee = QStringLiteral("₹");

// A total read from its text with every "," removed; 0 when missing or not a number.
double totalOf(const bx::json::AnyValue& value)
{
    if (!FinalAccountReportScreen::isPresent(value))
        return 0;
    bool ok = false;
    const double number = value.text().remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

QString wholeRupees(double amount)
{
    // Rounded before the cast, because the cast alone cuts the fraction off: 999.6 would read ₹999
    // instead of ₹1000. The digits are written without grouping.
    return kRupee + QString::number(qint64(bx::roundWhole(amount)));
}

QString textOf(const bx::json::AnyValue& value)
{
    return FinalAccountReportScreen::isPresent(value) ? value.text() : QStringLiteral("0");
}

// The result card of the trading or profit and loss account, when either value is present.
std::optional<FinalAccountSummaryCard> resultCard(const bx::json::AnyValue& profit, const bx::json::AnyValue& loss, const QString& profitLabel,
                                                  const QString& lossLabel, const QString& profitIcon, const QString& lossIcon)
{
    // The profit decides first. A profit of 500 gives the profit card; a numeric profit of 0 with
    // a loss of 300 gives the loss card with 300; a numeric profit of 0 without a loss gives the
    // loss card with "0". With neither value there is no card.
    const bool hasProfit = FinalAccountReportScreen::isPresent(profit);
    if (!hasProfit && !FinalAccountReportScreen::isPresent(loss))
        return std::nullopt;
    // A profit sent as text never counts as 0 here.
    const bool zero = profit.isNumber() && profit.number() == 0;
    if (hasProfit && !zero)
        return FinalAccountSummaryCard{profitLabel, QColor::fromRgba(kGreen), profitIcon, profit.text()};
    return FinalAccountSummaryCard{lossLabel, QColor::fromRgba(kRed), lossIcon, textOf(loss)};
}

QLabel* styledLabel(const QString& text, const QString& style, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

// Declared here because the side view's constructor needs it before its definition further down.
// Unnamed namespaces in one source file are the same namespace, so the two match.
QString sideTotalTextOf(double total);

QString amountText(const bx::json::AnyValue& value)
{
    // When the formatter returns an empty text, a formatted 0 takes its place, so the amount
    // column of a line does not stay blank.
    const QString text = formatCurrencyValue(value);
    return text.isEmpty() ? formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json(0))) : text;
}

} // namespace

// ---- FinalAccountLine, FinalAccountSideView ----

namespace {
constexpr int kGroupLine = 40;
constexpr int kAccountLine = 32;
constexpr int kSidePad = 14;
} // namespace

// One painted line of a side, either a group or an account. The name is kept as the button's text,
// which paintEvent reads back, and as the tooltip, because the painted name may be cut short. The
// amount is not part of the text and is drawn separately.
FinalAccountLine::FinalAccountLine(Kind kind, QString name, QString amount, Arrow arrow, QWidget* parent)
    : QAbstractButton(parent), m_kind(kind), m_amount(std::move(amount)), m_arrow(arrow)
{
    setText(name);
    setObjectName(kind == Kind::Group ? QStringLiteral("finalAccountGroup") : QStringLiteral("finalAccountAccount"));
    setToolTip(name);
    // A group without accounts has nothing to open.
    const bool acts = kind == Kind::Account || arrow != Arrow::None;
    setCursor(acts ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Lines that do nothing are left out of the Tab order. FinalAccountSideView::setGroups relies
    // on this policy to find a line that can take the focus.
    setFocusPolicy(acts ? Qt::StrongFocus : Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kind == Kind::Group ? kGroupLine : kAccountLine);
}

QSize FinalAccountLine::sizeHint() const
{
    // The height agrees with the fixed height set in the constructor. The width of 280 is a
    // preference, since the horizontal policy lets the line grow.
    return {280, m_kind == Kind::Group ? kGroupLine : kAccountLine};
}

void FinalAccountLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool group = m_kind == Kind::Group;
    if (group) {
        p.setPen(Qt::NoPen);
        // The hover shade appears just on groups with an arrow, so a group that cannot be opened
        // does not look clickable.
        p.setBrush(QColor::fromRgba(underMouse() && m_arrow != Arrow::None ? 0xFFEEF2F7 : 0xFFF8FAFC));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    } else if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(0xFFF1F5F9));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(AppColors::primaryColor), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    QFont font = this->font();
    font.setPixelSize(group ? 13 : 12);
    font.setWeight(group ? QFont::DemiBold : QFont::Normal);
    // The font must be set on the painter before the metrics are used, as the amount's width and
    // the shortening of the name are measured with it.
    p.setFont(font);
    const qreal arrowSpace = m_arrow == Arrow::None ? 0 : 22;
    const qreal indent = group ? 10 : 26;
    const qreal amountWidth = p.fontMetrics().horizontalAdvance(m_amount);
    const qreal right = width() - 10 - arrowSpace;
    if (!group)
        MaterialIcons::paint(p, QStringLiteral("subdirectory_arrow_right"), QRectF(8, (height() - 14) / 2.0, 14, 14), QColor::fromRgba(0xFF94A3B8));
    p.setPen(QColor::fromRgba(group ? 0xFF1E293B : 0xFF475569));
    // The name gets what the amount leaves, less a gap of 12. With right at 368, an indent of 10
    // and an amount 80 wide, that is 266. On a very narrow line the result would turn negative, so
    // it stops at 0.
    const qreal nameWidth = std::max<qreal>(0, right - indent - amountWidth - 12);
    p.drawText(QRectF(indent, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, int(nameWidth)));
    // Right-aligned over the full span, so the amounts of lines with the same arrow space end at
    // the same place. The amount is not shortened; the name gives way instead.
    p.drawText(QRectF(indent, 0, right - indent, height()), Qt::AlignVCenter | Qt::AlignRight, m_amount);
    // The icon starts 28 from the right edge and is 18 wide, which leaves 10 to the edge and 4
    // after the amount.
    if (m_arrow != Arrow::None)
        MaterialIcons::paint(p, m_arrow == Arrow::Up ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                             QRectF(width() - 28, (height() - 18) / 2.0, 18, 18), QColor::fromRgba(0xFF64748B));
}

// Builds the coloured header with its total, and an empty body column that setGroups fills. The
// header lives as long as the view; the lines in the body are replaced on each call of setGroups.
FinalAccountSideView::FinalAccountSideView(bool left, QString title, QColor accent, QWidget* parent)
    : QWidget(parent), m_left(left), m_title(std::move(title)), m_accent(std::move(accent))
{
    setObjectName(left ? QStringLiteral("finalAccountLeft") : QStringLiteral("finalAccountRight"));
    // A plain QWidget subclass needs this attribute for the background and border of its style
    // sheet to be painted.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("FinalAccountSideView { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    // The vertical Maximum policy keeps the box from growing taller than its content when the
    // other side is longer.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("finalAccountSideHeader"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("#finalAccountSideHeader { background: %1; border-top-left-radius: 12px; border-top-right-radius: 12px; }")
                              .arg(m_accent.name()));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(kSidePad, 12, kSidePad, 12);
    auto* label = styledLabel(m_title, QStringLiteral("color: white; font-weight: 700; font-size: 14px; background: transparent;"), header);
    label->setObjectName(QStringLiteral("finalAccountSideLabel"));
    m_total = styledLabel(sideTotalTextOf(0), QStringLiteral("color: white; font-weight: 700; font-size: 14px; background: transparent;"), header);
    m_total->setObjectName(QStringLiteral("finalAccountSideTotal"));
    line->addWidget(label, 1);
    line->addWidget(m_total);
    column->addWidget(header);
    m_body = new QWidget(this);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(10, 10, 10, 12);
    m_bodyColumn->setSpacing(6);
    column->addWidget(m_body);
    // Has to come last, since it uses the total label, the body and its column. It gives the view
    // its "No entries" state before a reply arrives.
    setGroups({}, {});
}

QString FinalAccountSideView::totalText() const
{
    return m_total->text();
}

// Replaces the lines of the side with those of the given groups. The list must be the filtered one
// in shown order, because the index of a group goes into its key and is compared with the keys in
// open.
void FinalAccountSideView::setGroups(QList<FinalAccountGroup> groups, const QSet<QString>& open)
{
    m_groups = std::move(groups);
    // Hiding zero groups does not change this total, because the filter drops just groups whose
    // own amount reads as 0.
    m_total->setText(FinalAccountReportScreen::sideTotalText(FinalAccountReportController::sideTotal(m_groups)));
    // The focused line is rebuilt: the focus stays on the side.
    const bool hadFocus = m_body->isAncestorOf(QApplication::focusWidget());
    while (QLayoutItem* item = m_bodyColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // A click on a line can lead back here through onToggle, so the line may still be
            // inside its own signal. Deleting it later lets that signal finish, and hiding it now
            // keeps it from showing until then.
            w->deleteLater();
        }
        // takeAt hands over the layout item, which is deleted here; that does not delete the
        // widget it held.
        delete item;
    }
    // The old pointers would dangle once the deferred deletion has run, so the list is emptied
    // before new lines are added.
    m_lines.clear();
    if (m_groups.isEmpty()) {
        auto* none = styledLabel(QStringLiteral("No entries"), QStringLiteral("color: #64748B; font-size: 13px; padding: 8px 4px;"), m_body);
        none->setObjectName(QStringLiteral("finalAccountNoEntries"));
        m_bodyColumn->addWidget(none);
    }
    for (int i = 0; i < m_groups.size(); ++i) {
        const FinalAccountGroup& g = m_groups.at(i);
        const QString key = FinalAccountReportController::groupKey(m_left, i, g);
        const QList<FinalAccountAccount> accounts = g.accounts.value_or(QList<FinalAccountAccount>());
        // expandAll also adds keys of groups without accounts. Such a key has no effect here, as
        // there is nothing to open.
        const bool expanded = !accounts.isEmpty() && open.contains(key);
        using Line = FinalAccountLine;
        auto* row = new Line(Line::Kind::Group, g.name.value_or(QString()), amountText(g.amount),
                             accounts.isEmpty() ? Line::Arrow::None : (expanded ? Line::Arrow::Up : Line::Arrow::Down), m_body);
        row->setProperty("groupKey", key);
        if (!accounts.isEmpty()) {
            // The key is captured by value because the local one ends with this pass of the loop.
            // The line does not open itself: the callback changes the set of open keys, and the
            // side is then built again from it.
            connect(row, &QAbstractButton::clicked, this, [this, key] {
                if (onToggle)
                    onToggle(key);
            });
        }
        m_bodyColumn->addWidget(row);
        m_lines << row;
        if (!expanded)
            continue;
        auto* divider = new QFrame(m_body);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
        m_bodyColumn->addWidget(divider);
        for (const FinalAccountAccount& a : accounts) {
            auto* account = new Line(Line::Kind::Account, a.name.value_or(QString()), amountText(a.amount), Line::Arrow::None, m_body);
            // The account is copied into the handler, because the list it comes from is a local of
            // this pass and is gone when the click arrives.
            connect(account, &QAbstractButton::clicked, this, [this, a] {
                if (onAccount)
                    onAccount(a);
            });
            m_bodyColumn->addWidget(account);
            m_lines << account;
        }
    }
    if (hadFocus) {
        // The focus goes to the first line that accepts it, which need not be the line that had
        // it. Group lines without accounts are passed over.
        for (FinalAccountLine* line : m_lines) {
            if (line->focusPolicy() != Qt::NoFocus) {
                line->setFocus();
                break;
            }
        }
    }
    updateGeometry();
}

// ---- FinalAccountReportScreen ----

bool FinalAccountReportScreen::isPresent(const bx::json::AnyValue& value)
{
    // An explicit JSON null is tested apart from a value that holds nothing. The cards, the totals
    // and the banner amount go through this test, so a value that fails it gives no card instead
    // of a misleading zero.
    return !value.isEmpty() && !value.json().is_null();
}

namespace {
QString sideTotalTextOf(double total)
{
    // A rounded total written from its two decimals, trailing zeros dropped but one: never the
    // double's own digits ("0.30000000000000004").
    QString text = QString::number(bx::round2(total), 'f', 2);
    // Examples: 1250 goes from "1250.00" to "1250.0" and stops there, 12.5 goes from "12.50" to
    // "12.5", and 12.34 is left alone.
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QStringLiteral(".0")))
        text.chop(1);
    // A negative zero, or a tiny negative total rounded to it, is written with a minus sign by the
    // number formatting, so the sign is taken off here.
    if (text == QStringLiteral("-0.0"))
        text = QStringLiteral("0.0");
    // Handed over as text so that the formatter receives exactly these digits and not a double to
    // print again.
    return formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json(text.toStdString())));
}
} // namespace

QString FinalAccountReportScreen::sideTotalText(double total)
{
    return sideTotalTextOf(total);
}

QString FinalAccountReportScreen::sideTabText(const QString& label, qsizetype shown)
{
    return label + QStringLiteral(" (") + QString::number(shown) + QLatin1Char(')');
}

// Lists the cards in display order. A value that is not present gives no card, so the row may hold
// fewer cards or none, and the values appear as the reply wrote them. The balance sheet has its
// own set; the other types show debit and credit followed by one result card.
QList<FinalAccountSummaryCard> FinalAccountReportScreen::summaryCards(FinalAccountReportType type, const FinalAccountReportEntity& r)
{
    QList<FinalAccountSummaryCard> cards;
    const auto add = [&cards](const bx::json::AnyValue& value, const QString& label, QRgb color, const QString& icon) {
        if (isPresent(value))
            cards.append({label, QColor::fromRgba(color), icon, value.text()});
    };
    if (type == FinalAccountReportType::balanceSheet) {
        add(r.totalLiabilities, QStringLiteral("Total Liabilities"), kPrimary, QStringLiteral("account_balance_wallet_outlined"));
        add(r.totalAssets, QStringLiteral("Total Assets"), kTeal, QStringLiteral("account_balance"));
        // The colour follows the server's differenceFound flag and not the amount; a missing flag
        // counts as no difference and gives grey.
        add(r.difference, QStringLiteral("Difference"), r.differenceFound.value_or(false) ? kRed : kGrey, QStringLiteral("compare_arrows"));
        return cards;
    }
    add(r.totalDebit, QStringLiteral("Total Debit"), kOrange, QStringLiteral("arrow_downward"));
    add(r.totalCredit, QStringLiteral("Total Credit"), kBlue, QStringLiteral("arrow_upward"));
    // Trading reads the gross values; the remaining type reads the net ones.
    const auto result = type == FinalAccountReportType::trading
                            ? resultCard(r.grossProfit, r.grossLoss, QStringLiteral("Gross Profit"), QStringLiteral("Gross Loss"),
                                         QStringLiteral("trending_up"), QStringLiteral("trending_down"))
                            : resultCard(r.netProfit, r.netLoss, QStringLiteral("Net Profit"), QStringLiteral("Net Loss"), QStringLiteral("show_chart"),
                                         QStringLiteral("multiline_chart"));
    if (result)
        cards.append(*result);
    return cards;
}

// Builds the donut card of the two totals and the bar card of the largest groups. Both cards are
// returned without a parent, so the caller must place them in a layout, as rebuildSummary does
// through _renderChartsLayout.
std::optional<std::pair<ReportChartCard*, ReportChartCard*>> FinalAccountReportScreen::_buildFinalAccountCharts(FinalAccountReportType type,
                                                                                                                const FinalAccountReportEntity& r)
{
    const bool balance = type == FinalAccountReportType::balanceSheet;
    const double first = totalOf(balance ? r.totalLiabilities : r.totalDebit);
    const double second = totalOf(balance ? r.totalAssets : r.totalCredit);
    // Checked before a widget is created, so this early return leaves nothing to free. Totals that
    // are missing or unreadable also count as 0.
    if (first == 0 && second == 0)
        return std::nullopt;

    ReportChartCard::Props donut;
    ReportDonutChart::Props share;
    if (balance) {
        donut.title = QStringLiteral("Liabilities vs Assets");
        donut.subtitle = QStringLiteral("Capital structure comparison");
        share.items = {{QStringLiteral("Total Liabilities"), first, QColor::fromRgba(kPrimary), {}},
                       {QStringLiteral("Total Assets"), second, QColor::fromRgba(kTeal), {}}};
        std::tie(share.centerTitle, share.centerValue) = donutCentre(type, r);
    } else {
        const bool trading = type == FinalAccountReportType::trading;
        donut.title = finalAccountReportTitle(type) + QStringLiteral(" Performance");
        donut.subtitle = QStringLiteral("Debit vs Credit Flow");
        share.items = {{trading ? QStringLiteral("Direct Cost (Debit)") : QStringLiteral("Expenses (Debit)"), first, QColor::fromRgba(kOrange), {}},
                       {trading ? QStringLiteral("Revenue (Credit)") : QStringLiteral("Income (Credit)"), second, QColor::fromRgba(kBlue), {}}};
        std::tie(share.centerTitle, share.centerValue) = donutCentre(type, r);
    }
    auto* donutChart = new ReportDonutChart(share);
    donutChart->setObjectName(QStringLiteral("finalAccountDonut"));
    donut.child = donutChart;
    donut.height = kChartHeight;

    // The largest groups of both sides above 0.
    QList<FinalAccountGroup> groups = balance ? r.assets.value_or(QList<FinalAccountGroup>()) : r.debit.value_or(QList<FinalAccountGroup>());
    groups += balance ? r.liabilities.value_or(QList<FinalAccountGroup>()) : r.credit.value_or(QList<FinalAccountGroup>());
    QList<std::pair<QString, double>> positive;
    for (const FinalAccountGroup& g : groups) {
        const double amount = FinalAccountGroup::parseAmountDouble(g.amount);
        // Groups of 0 or below are left out of the bars, though their amounts still count in the
        // side totals.
        if (amount > 0)
            positive.append({g.name.value_or(QString()), amount});
    }
    // Largest first. The stable sort keeps the joined order for equal amounts: an asset of 500
    // comes before a liability of 500, because the assets were put in front.
    std::stable_sort(positive.begin(), positive.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    ReportChartCard::Props bars{.title = balance ? QStringLiteral("Top Capital & Asset Groups") : QStringLiteral("Major Group Allocations"),
                                .subtitle = balance ? QStringLiteral("Distribution across major ledger groups") : QStringLiteral("Largest debit/credit groups"),
                                .height = kChartHeight};
    // The totals can be non-zero while no group is above 0. A centred text then fills the card, so
    // the pair of cards stays complete.
    if (positive.isEmpty()) {
        auto* none = styledLabel(kNoGroupsText, QStringLiteral("color: #6B7280; font-size: 13px;"));
        none->setObjectName(QStringLiteral("finalAccountNoGroups"));
        none->setAlignment(Qt::AlignCenter);
        bars.child = none;
    } else {
        ReportBarChart::Props barProps{.maxBarWidth = 28, .valuePrefix = kRupee};
        // The limit of 5 is also the length of kBarPalette, which is indexed without a check;
        // raising one needs the other. With 7 positive groups, the two smallest get no bar.
        for (qsizetype i = 0; i < positive.size() && i < 5; ++i)
            barProps.items.append({positive[i].first, positive[i].second, QColor::fromRgba(kBarPalette[i]), {}});
        auto* chart = new ReportBarChart(barProps);
        chart->setObjectName(QStringLiteral("finalAccountBars"));
        bars.child = chart;
    }
    auto* donutCard = new ReportChartCard(donut);
    donutCard->setObjectName(QStringLiteral("finalAccountDonutCard"));
    auto* barCard = new ReportChartCard(bars);
    barCard->setObjectName(QStringLiteral("finalAccountBarCard"));
    return std::pair{donutCard, barCard};
}

std::pair<QString, QString> FinalAccountReportScreen::donutCentre(FinalAccountReportType type, const FinalAccountReportEntity& r)
{
    if (type == FinalAccountReportType::balanceSheet)
        return {QStringLiteral("Assets"), wholeRupees(totalOf(r.totalAssets))};
    const double result = totalOf(type == FinalAccountReportType::trading ? r.grossProfit : r.netProfit);
    return {result >= 0 ? QStringLiteral("Profit") : QStringLiteral("Loss"), wholeRupees(std::fabs(result))};
}

// Puts two widgets side by side or one above the other in a new holder. Adding them to its layout
// makes them children of the holder, which itself has no parent until the caller places it.
QWidget* FinalAccountReportScreen::_renderChartsLayout(QWidget* first, QWidget* second, bool wide)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("finalAccountCharts"));
    // The casts give both branches one pointer type, since the two layout classes do not convert
    // to each other in a conditional expression.
    QBoxLayout* line = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(holder)) : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    // Side by side, each card keeps its own height at the top instead of being stretched to match
    // its neighbour. Stacked, no alignment is set and the card fills its cell.
    line->addWidget(first, 1, wide ? Qt::AlignTop : Qt::Alignment());
    line->addWidget(second, 1, wide ? Qt::AlignTop : Qt::Alignment());
    return holder;
}

FinalAccountReportScreen::FinalAccountReportScreen(FinalAccountReportType type, QWidget* parent) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("finalAccountReportScreen"));
    const QString title = finalAccountReportTitle(type);
    setProperty("pageTitle", title);
    // A controller of an earlier visit stays, with its filters.
    m_controller = bx::screenController<FinalAccountReportController>([type] { return new FinalAccountReportController(type); }, finalAccountReportEndpoint(type));
    auto* c = m_controller;
    // The callbacks below hold the controller through this guard, which becomes null when the
    // controller is destroyed, so a late click does nothing.
    const QPointer<FinalAccountReportController> alive(c);

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    setPalette(palette);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Shared by the app bar and the page header, so both ways back behave the same.
    const auto leave = [this] { bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("leave a final account")); };
    outer->addWidget(customAppBar(this, title, {.onBackPressed = leave}));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("finalAccountScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The body is resized to the width of the view, so the page scrolls vertically. On narrow
    // windows the summary cards scroll sideways in an area of their own.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WebTheme::styleScrollBars(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("finalAccountBody"));
    m_column = new QVBoxLayout(body);
    m_column->setSpacing(14);
    auto* header = new WebPageHeader(
        {.title = title, .breadcrumbs = {QStringLiteral("Home"), QStringLiteral("Accounting"), title}, .onBack = leave}, body);
    header->setObjectName(QStringLiteral("reportHeader"));
    m_header = header;
    m_column->addWidget(header);
    // No "Filter" button: the report has no filter beyond the search and the period.
    GenericSearchFilterRow::Props filterRow{.showDatePreset = true,
                                            .isFilterActive = bx::Bound<bool>::of(c, [](FinalAccountReportController* c) { return c->hasActiveFilter(); })};
    report_kit::bindSearch(filterRow, c);
    report_kit::bindPeriod(filterRow, c, QStringLiteral("final account"));
    // Clearing the period here clears the search too.
    filterRow.onClearDateFilter = [alive] {
        if (alive)
            bx::startDetached(alive->clearFilters(), QStringLiteral("final account filters cleared"));
    };
    auto* filters = new GenericSearchFilterRow(std::move(filterRow), body);
    filters->setObjectName(QStringLiteral("reportFilterRow"));
    m_column->addWidget(filters);

    // Row 2: the zero-balance box, then the two buttons at the right end.
    auto* tools = new QWidget(body);
    tools->setObjectName(QStringLiteral("finalAccountTools"));
    auto* toolLine = new QHBoxLayout(tools);
    toolLine->setContentsMargins(0, 0, 0, 0);
    toolLine->setSpacing(8);
    auto* zero = new QCheckBox(QStringLiteral("Show Zero Balance"), tools);
    zero->setObjectName(QStringLiteral("showZeroBalance"));
    zero->setStyleSheet(QStringLiteral("QCheckBox { color: #334155; font-size: 13px; spacing: 8px; }"));
    bx::Bound<bool>(c, c->showZeroBalance).follow(zero, [zero](bool on) {
        // The box and the controller follow each other. Blocking the signals here keeps a change
        // that came from the controller from being written back to it through toggled.
        const QSignalBlocker quiet(zero);
        zero->setChecked(on);
    });
    connect(zero, &QCheckBox::toggled, this, [alive](bool on) {
        if (alive)
            alive->showZeroBalance.set(on);
    });
    toolLine->addWidget(zero);
    toolLine->addStretch(1);
    const auto textButton = [tools](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, tools);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton { color: #3E3C98; font-weight: 600; font-size: 13px; border: none; padding: 6px 10px; "
                                        "border-radius: 6px; background: transparent; } QPushButton:hover, QPushButton:focus { background: #EEF0FB; }"));
        return b;
    };
    auto* expand = textButton(QStringLiteral("Expand All"), QStringLiteral("expandAll"));
    auto* collapse = textButton(QStringLiteral("Collapse All"), QStringLiteral("collapseAll"));
    connect(expand, &QPushButton::clicked, this, [alive] {
        if (alive)
            alive->expandAll();
    });
    connect(collapse, &QPushButton::clicked, this, [alive] {
        if (alive)
            alive->collapseAll();
    });
    toolLine->addWidget(expand);
    toolLine->addWidget(collapse);
    m_column->addWidget(tools);

    // The section reads m_controller and the current m_wide while it is built. The first
    // followWidth call below builds it again once the real width is known.
    m_column->addWidget(_buildSummarySection());
    m_loading = new ScrollToLoadSpinner({.showText = true}, body);
    m_loading->setObjectName(QStringLiteral("reportLoading"));
    m_column->addWidget(m_loading);
    m_empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No accounting data available."), .noMatchMessage = QStringLiteral("No matching records found.")},
                                   body);
    m_empty->setObjectName(QStringLiteral("reportEmpty"));
    m_column->addWidget(m_empty);

    const bool balance = type == FinalAccountReportType::balanceSheet;
    const QString leftLabel = balance ? QStringLiteral("Liabilities") : QStringLiteral("Debit");
    const QString rightLabel = balance ? QStringLiteral("Assets") : QStringLiteral("Credit");
    // The narrow switch between the two sides.
    m_tabs = new QWidget(body);
    m_tabs->setObjectName(QStringLiteral("finalAccountSideTabs"));
    m_tabs->setAttribute(Qt::WA_StyledBackground, true);
    m_tabs->setStyleSheet(QStringLiteral("#finalAccountSideTabs { background: #EEF0F5; border-radius: 10px; }"));
    auto* tabLine = new QHBoxLayout(m_tabs);
    tabLine->setContentsMargins(4, 4, 4, 4);
    tabLine->setSpacing(4);
    m_tabLeft = new QPushButton(m_tabs);
    m_tabLeft->setObjectName(QStringLiteral("sideTab0"));
    m_tabRight = new QPushButton(m_tabs);
    m_tabRight->setObjectName(QStringLiteral("sideTab1"));
    for (int side = 0; side < 2; ++side) {
        QPushButton* tab = side == 0 ? m_tabLeft : m_tabRight;
        tab->setCursor(Qt::PointingHandCursor);
        tab->setCheckable(true);
        tab->setMinimumHeight(36);
        tab->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; background: transparent; color: #334155; font-weight: 600; "
                                          "font-size: 13px; } QPushButton:checked { background: #3E3C98; color: white; } "
                                          "QPushButton:focus { outline: none; border: 1px solid #3E3C98; }"));
        connect(tab, &QPushButton::clicked, this, [alive, side] {
            if (alive)
                alive->selectedSideTab.set(side);
        });
        tabLine->addWidget(tab, 1);
    }
    m_column->addWidget(m_tabs);

    // The two views get this widget as their parent but no layout yet; followWidth adds the layout
    // that fits the width.
    m_sides = new QWidget(body);
    m_sides->setObjectName(QStringLiteral("finalAccountSides"));
    m_left = new FinalAccountSideView(true, leftLabel, QColor::fromRgba(kLeftHeader), m_sides);
    m_right = new FinalAccountSideView(false, rightLabel, QColor::fromRgba(kRightHeader), m_sides);
    for (FinalAccountSideView* side : {m_left, m_right}) {
        side->onToggle = [alive](const QString& key) {
            if (alive)
                alive->toggleGroupExpanded(key);
        };
        // Opening a ledger is navigation and belongs to the page, so it does not go to the
        // controller. The page can be captured directly because it owns the side views.
        side->onAccount = [this](const FinalAccountAccount& account) { openLedger(account); };
    }
    m_column->addWidget(m_sides);
    m_column->addStretch(1);
    // The body's layout has to be in place before the body is handed over. From here on the scroll
    // area owns it.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    const QPointer<FinalAccountReportScreen> self(this);
    // Each side follows its groups, the zero-balance box and the open keys.
    bx::obx(m_sides, [self, alive, leftLabel, rightLabel] {
        if (!self || !alive)
            return;
        // The reads up to the untracked scope decide what makes this block run again, so they are
        // gathered into locals first. The filtered lists also read the zero-balance box, which
        // makes it a dependency too.
        const QList<FinalAccountGroup> left = alive->filteredLeftGroups();
        const QList<FinalAccountGroup> right = alive->filteredRightGroups();
        const QSet<QString> open = alive->expandedGroups();
        const int tab = alive->selectedSideTab();
        // From here on reads are not recorded. Without this, whatever setGroups and showSides read
        // would become a dependency of this block as well.
        const bx::detail::RxTrackingScope untracked(nullptr);
        self->m_left->setGroups(left, open);
        self->m_right->setGroups(right, open);
        self->m_tabLeft->setText(sideTabText(leftLabel, left.size()));
        self->m_tabRight->setText(sideTabText(rightLabel, right.size()));
        self->m_tabLeft->setChecked(tab == 0);
        // A value other than 0 counts as the right side, the same test that showSides uses.
        self->m_tabRight->setChecked(tab != 0);
        self->showSides();
    });
    bx::obx(m_empty, [self, alive] {
        if (!self || !alive)
            return;
        // The results are dropped on purpose: calling these accessors is what subscribes the block
        // to them. They are the values that showSides reads through peek or through the filtered
        // lists, where they would not be recorded under the untracked scope.
        alive->isLoading();
        alive->reportData();
        alive->leftGroups();
        alive->rightGroups();
        alive->showZeroBalance();
        alive->searchText();
        alive->startDate();
        const bx::detail::RxTrackingScope untracked(nullptr);
        self->showSides();
    });

    // The shortcut acts while the focus is in this page or one of its children, so it does not
    // answer for another part of the window.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [alive] {
        if (alive)
            bx::startDetached(alive->refreshReport(), QStringLiteral("refresh final account"));
    });
    // The watcher reports later width changes, and the direct call places everything for the first
    // time. It comes after the sides, the tabs and the summary, because followWidth touches them.
    new WindowWidthWatcher(this, [this] { followWidth(); });
    followWidth();
    if (auto* search = filters->searchField())
        setFocusProxy(search);
}

void FinalAccountReportScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page opens with the search box ready for typing.
    if (m_focusedOnce || !focusProxy())
        return;
    m_focusedOnce = true;
    const QPointer<QWidget> proxy(focusProxy());
    // The delay of 0 moves the step to the next turn of the event loop, after the show has been
    // handled. The page may be hidden or gone by then, hence the second look at the proxy.
    QTimer::singleShot(0, this, [proxy] {
        if (proxy && proxy->isVisible())
            proxy->setFocus(Qt::OtherFocusReason);
    });
}

// The one place that decides which parts are visible, from the load state, the stored reply, the
// width and the chosen tab. It changes visibility without building content, so it can be called
// after a change to any of these.
void FinalAccountReportScreen::showSides()
{
    const FinalAccountReportController* c = m_controller;
    const bool loading = c->isLoading.peek();
    const bool none = !c->reportData.peek().has_value();
    // The lists are taken after the zero-balance filter, so a report whose groups are all hidden
    // by it counts as empty.
    const bool bothEmpty = c->filteredLeftGroups().isEmpty() && c->filteredRightGroups().isEmpty();
    m_loading->setVisible(loading && none);
    // Examples: a first load shows the spinner alone; a first load that failed shows the empty
    // text; a reload over an existing report keeps that report in view, because none is then
    // false.
    const bool empty = !(loading && none) && bothEmpty;
    m_empty->setHasFilters(!c->searchText.peek().isEmpty() || c->startDate.peek().has_value());
    m_empty->setVisible(empty);
    m_sides->setVisible(!empty && !none);
    m_tabs->setVisible(!m_wide && !empty && !none);
    const bool rightShown = c->selectedSideTab.peek() != 0;
    // In a wide window both sides show whatever the tab says. In a narrow one, tab 1 hides the
    // left side and shows the right.
    m_left->setVisible(m_wide || !rightShown);
    m_right->setVisible(m_wide || rightShown);
}

void FinalAccountReportScreen::openLedger(const FinalAccountAccount& account)
{
    // An id that is no account number opens nothing: account 0 has no ledger.
    const auto id = FinalAccountReportController::accountLedgerId(account);
    if (!id) {
        AppLogger::d(QStringLiteral("No ledger for an account without an id: ") + account.name.value_or(QString()));
        return;
    }
    // Both values are copied for the builder, because the account belongs to a line that may be
    // rebuilt before the new page is created.
    const qint64 accountId = *id;
    const QString name = account.name.value_or(QString());
    bx::startDetached(AppNavigation::to([accountId, name] { return new PersonalLedgerScreen(accountId, name); }, QStringLiteral("/personalLedger")),
                      QStringLiteral("final account ledger"));
}

// Creates the container and the block that fills it. The container has no parent here and gets one
// when the constructor adds it to the column.
QWidget* FinalAccountReportScreen::_buildSummarySection()
{
    m_summary = new QWidget;
    m_summary->setObjectName(QStringLiteral("finalAccountSummary"));
    m_summaryColumn = new QVBoxLayout(m_summary);
    m_summaryColumn->setContentsMargins(0, 0, 0, 0);
    m_summaryColumn->setSpacing(14);
    const QPointer<FinalAccountReportScreen> self(this);
    const QPointer<FinalAccountReportController> alive(m_controller);
    // Built again from each reply.
    bx::obx(m_summary, [self, alive] {
        if (!self || !alive)
            return;
        // This read is the block's subscription; rebuildSummary uses peek under an untracked
        // scope, so without this line a new reply would not refresh the cards.
        alive->reportData();
        self->rebuildSummary();
    });
    return m_summary;
}

// Clears the section and builds banner, cards and charts again from the stored reply. It runs
// after a reply and also when the width mode flips, because the cards and charts are arranged for
// one mode.
void FinalAccountReportScreen::rebuildSummary()
{
    // What the new cards read is not what the summary follows.
    const bx::detail::RxTrackingScope untracked(nullptr);
    while (QLayoutItem* item = m_summaryColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // The old widgets leave the screen at once and are deleted when control is back in the
            // event loop, as in the side view.
            w->deleteLater();
        }
        delete item;
    }
    const auto& data = m_controller->reportData.peek();
    // Without a reply the section is hidden, so it takes no room above the spinner or the empty
    // text.
    m_summary->setVisible(data.has_value());
    if (!data)
        return;
    // A reference into the controller's own copy, valid here because nothing in this function sets
    // reportData.
    const FinalAccountReportEntity& r = *data;

    // The banner depends on the server's flag and not on the amount, and the amount is added just
    // when the reply carries one.
    if (m_type == FinalAccountReportType::balanceSheet && r.differenceFound.value_or(false)) {
        auto* banner = new QWidget;
        banner->setObjectName(QStringLiteral("differenceBanner"));
        banner->setAttribute(Qt::WA_StyledBackground, true);
        banner->setStyleSheet(QStringLiteral("#differenceBanner { background: #FFEBEE; border: 1px solid #E57373; border-radius: 8px; }"));
        auto* line = new QHBoxLayout(banner);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(8);
        line->addWidget(new MaterialIconView(QStringLiteral("warning_amber_rounded"), QColor::fromRgba(0xFFD32F2F), 20, banner));
        auto* text = styledLabel(kBannerText, QStringLiteral("color: #C62828; font-weight: 700; font-size: 13px; background: transparent; border: none;"), banner);
        text->setObjectName(QStringLiteral("differenceBannerText"));
        line->addWidget(text, 1);
        if (isPresent(r.difference)) {
            auto* amount = styledLabel(formatCurrencyValue(r.difference),
                                       QStringLiteral("color: #B71C1C; font-weight: 700; font-size: 13px; background: transparent; border: none;"), banner);
            amount->setObjectName(QStringLiteral("differenceBannerAmount"));
            line->addWidget(amount);
        }
        m_summaryColumn->addWidget(banner);
    }

    const QList<FinalAccountSummaryCard> specs = summaryCards(m_type, r);
    if (!specs.isEmpty()) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("finalAccountCards"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(m_wide ? 12 : 8);
        for (const FinalAccountSummaryCard& spec : specs) {
            auto* card = AccountingStatCards::buildStatCard(spec.color, spec.icon, spec.label, spec.value);
            // Wide cards share the row equally. Narrow cards have a fixed width: three of them
            // take 3 × 160 plus two gaps of 8, or 496, which is more than a 360 wide window holds,
            // so the row goes into a sideways scroll area.
            if (m_wide) {
                line->addWidget(card, 1);
            } else {
                card->setFixedWidth(kSummaryCardWidth);
                line->addWidget(card);
            }
        }
        if (m_wide) {
            m_summaryColumn->addWidget(row);
        } else {
            // When the window is wider than the cards, the stretch takes the spare room and keeps
            // them together at the left.
            line->addStretch(1);
            auto* area = new QScrollArea;
            area->setObjectName(QStringLiteral("finalAccountCardsScroll"));
            area->setFrameShape(QFrame::NoFrame);
            area->setWidgetResizable(true);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollBar:horizontal { height: 4px; }"));
            area->viewport()->setAutoFillBackground(false);
            row->setStyleSheet(QStringLiteral("#finalAccountCards { background: transparent; }"));
            area->setWidget(row);
            // Taken after the cards are in the row, since the size hint comes from them. The extra
            // 8 leaves room for the scroll bar, which is 4 high.
            area->setFixedHeight(row->sizeHint().height() + 8);
            m_summaryColumn->addWidget(area);
        }
    }

    // When both totals are 0 there are no charts, and the section ends with the cards.
    if (auto charts = _buildFinalAccountCharts(m_type, r))
        m_summaryColumn->addWidget(_renderChartsLayout(charts->first, charts->second, m_wide));
}

// Switches the page between its wide and narrow form. It is called on width changes but does its
// work just on the first call and when the mode flips, so ordinary resizing does not rebuild the
// cards and charts.
void FinalAccountReportScreen::followWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (wide == m_wide && m_placed)
        return;
    m_wide = wide;
    m_placed = true;
    m_header->setVisible(wide);
    m_column->setContentsMargins(wide ? 24 : 16, wide ? 16 : 8, wide ? 24 : 16, 24);
    // A widget can hold one layout, so the old one must go before a new one is attached. Deleting
    // it leaves both side views alive as children of m_sides, and on the first call there is
    // nothing to delete.
    delete m_sides->layout();
    QBoxLayout* sides = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(m_sides)) : static_cast<QBoxLayout*>(new QVBoxLayout(m_sides));
    sides->setContentsMargins(0, 0, 0, 0);
    sides->setSpacing(16);
    // With top alignment a short side keeps its own height beside a long one. Stacked, no
    // alignment is needed.
    sides->addWidget(m_left, 1, wide ? Qt::AlignTop : Qt::Alignment());
    sides->addWidget(m_right, 1, wide ? Qt::AlignTop : Qt::Alignment());
    // Both calls read m_wide, so they have to follow its assignment above: the first rearranges
    // cards and charts, the second decides on the tabs and on showing one side or two.
    rebuildSummary();
    showSides();
}
