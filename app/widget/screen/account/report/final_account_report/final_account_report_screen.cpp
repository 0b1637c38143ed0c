#include "app/widget/screen/account/report/final_account_report/final_account_report_screen.h"

#include "app/pages/app_pages.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/round2.h"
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
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/generic/web_page_header.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const bool kFinalAccountScreens = [] {
    for (FinalAccountReportType type : finalAccountReportTypes()) {
        AppPages::registerScreen(finalAccountReportRoute(type), [type](const QVariantMap& values) {
            const auto named = finalAccountReportTypeFromName(values.value(QStringLiteral("finalAccountReportType")).toString());
            return new FinalAccountReportScreen(named.value_or(type));
        });
    }
    return true;
}();

constexpr QRgb kPrimary = 0xFF3E3C98;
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

QString amountText(const bx::json::AnyValue& value)
{
    const QString text = formatCurrencyValue(value);
    return text.isEmpty() ? formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json(0))) : text;
}

} // namespace

// ---- FinalAccountSideView ----

namespace {
constexpr int kSideHeader = 44;
constexpr int kGroupLine = 34;
constexpr int kAccountLine = 28;
constexpr int kSidePad = 14;
} // namespace

FinalAccountSideView::FinalAccountSideView(QString title, QColor accent, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_accent(std::move(accent))
{
    setObjectName(QStringLiteral("finalAccountSide"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FinalAccountSideView::setGroups(QList<FinalAccountGroup> groups)
{
    m_groups = std::move(groups);
    updateGeometry();
    update();
}

int FinalAccountSideView::lineCount() const
{
    return int(m_groups.size());
}

int FinalAccountSideView::heightForWidth(int) const
{
    int h = kSideHeader + 8;
    if (m_groups.isEmpty())
        return h + kGroupLine;
    for (const FinalAccountGroup& g : m_groups)
        h += kGroupLine + int(g.accounts.value_or(QList<FinalAccountAccount>()).size()) * kAccountLine;
    return h;
}

QSize FinalAccountSideView::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void FinalAccountSideView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor::fromRgba(0xFFE2E8F0), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 12, 12);
    // The side's title on a light band of its colour.
    QColor band = m_accent;
    band.setAlphaF(0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(1, 1, width() - 2, kSideHeader), 12, 12);
    p.drawRect(QRectF(1, kSideHeader - 12, width() - 2, 12));
    QFont font = this->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(m_accent);
    p.drawText(QRectF(kSidePad, 0, width() - 2 * kSidePad, kSideHeader), Qt::AlignVCenter | Qt::AlignLeft, m_title);

    int y = kSideHeader + 4;
    const qreal w = width() - 2 * kSidePad;
    if (m_groups.isEmpty()) {
        font.setPixelSize(13);
        font.setWeight(QFont::Normal);
        p.setFont(font);
        p.setPen(QColor::fromRgba(0xFF64748B));
        p.drawText(QRectF(kSidePad, y, w, kGroupLine), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("No groups"));
        return;
    }
    for (const FinalAccountGroup& g : m_groups) {
        font.setPixelSize(13);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        const QString amount = amountText(g.amount);
        const qreal amountWidth = p.fontMetrics().horizontalAdvance(amount);
        p.setPen(QColor::fromRgba(0xFF1E293B));
        p.drawText(QRectF(kSidePad, y, w - amountWidth - 12, kGroupLine), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(g.name.value_or(QString()), Qt::ElideRight, int(w - amountWidth - 12)));
        p.drawText(QRectF(kSidePad, y, w, kGroupLine), Qt::AlignVCenter | Qt::AlignRight, amount);
        y += kGroupLine;
        font.setPixelSize(12);
        font.setWeight(QFont::Normal);
        p.setFont(font);
        for (const FinalAccountAccount& a : g.accounts.value_or(QList<FinalAccountAccount>())) {
            const QString accountAmount = amountText(a.amount);
            const qreal aw = p.fontMetrics().horizontalAdvance(accountAmount);
            p.setPen(QColor::fromRgba(0xFF475569));
            p.drawText(QRectF(kSidePad + 16, y, w - 16 - aw - 12, kAccountLine), Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(a.name.value_or(QString()), Qt::ElideRight, int(w - 16 - aw - 12)));
            p.drawText(QRectF(kSidePad, y, w, kAccountLine), Qt::AlignVCenter | Qt::AlignRight, accountAmount);
            y += kAccountLine;
        }
        p.setPen(QPen(QColor::fromRgba(0xFFF1F5F9), 1));
        p.drawLine(QPointF(kSidePad, y + 0.5), QPointF(width() - kSidePad, y + 0.5));
    }
}

// ---- FinalAccountReportScreen ----

bool FinalAccountReportScreen::isPresent(const bx::json::AnyValue& value)
{
    return !value.isEmpty() && !value.json().is_null();
}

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
        add(r.difference, QStringLiteral("Difference"), r.differenceFound.value_or(false) ? kRed : kGrey, QStringLiteral("compare_arrows"));
        return cards;
    }
    add(r.totalDebit, QStringLiteral("Total Debit"), kOrange, QStringLiteral("arrow_downward"));
    add(r.totalCredit, QStringLiteral("Total Credit"), kBlue, QStringLiteral("arrow_upward"));
    const auto result = type == FinalAccountReportType::trading
                            ? resultCard(r.grossProfit, r.grossLoss, QStringLiteral("Gross Profit"), QStringLiteral("Gross Loss"),
                                         QStringLiteral("trending_up"), QStringLiteral("trending_down"))
                            : resultCard(r.netProfit, r.netLoss, QStringLiteral("Net Profit"), QStringLiteral("Net Loss"), QStringLiteral("show_chart"),
                                         QStringLiteral("multiline_chart"));
    if (result)
        cards.append(*result);
    return cards;
}

std::optional<std::pair<ReportChartCard*, ReportChartCard*>> FinalAccountReportScreen::_buildFinalAccountCharts(FinalAccountReportType type,
                                                                                                                const FinalAccountReportEntity& r)
{
    const bool balance = type == FinalAccountReportType::balanceSheet;
    const double first = totalOf(balance ? r.totalLiabilities : r.totalDebit);
    const double second = totalOf(balance ? r.totalAssets : r.totalCredit);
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
        if (amount > 0)
            positive.append({g.name.value_or(QString()), amount});
    }
    std::stable_sort(positive.begin(), positive.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    ReportChartCard::Props bars{.title = balance ? QStringLiteral("Top Capital & Asset Groups") : QStringLiteral("Major Group Allocations"),
                                .subtitle = balance ? QStringLiteral("Distribution across major ledger groups") : QStringLiteral("Largest debit/credit groups"),
                                .height = kChartHeight};
    if (positive.isEmpty()) {
        auto* none = styledLabel(kNoGroupsText, QStringLiteral("color: #6B7280; font-size: 13px;"));
        none->setObjectName(QStringLiteral("finalAccountNoGroups"));
        none->setAlignment(Qt::AlignCenter);
        bars.child = none;
    } else {
        ReportBarChart::Props barProps{.maxBarWidth = 28, .valuePrefix = kRupee};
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

QWidget* FinalAccountReportScreen::_renderChartsLayout(QWidget* first, QWidget* second, bool wide)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("finalAccountCharts"));
    QBoxLayout* line = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(holder)) : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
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
    m_controller = bx::findOrPut<FinalAccountReportController>([type] { return new FinalAccountReportController(type); }, finalAccountReportEndpoint(type));
    auto* c = m_controller;
    const QPointer<FinalAccountReportController> alive(c);

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    setPalette(palette);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const auto leave = [this] { bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("leave a final account")); };
    outer->addWidget(customAppBar(this, title, {.onBackPressed = leave}));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("finalAccountScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WebTheme::styleScrollBars(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("finalAccountBody"));
    m_column = new QVBoxLayout(body);
    m_column->setSpacing(14);
    auto* header = new WebPageHeader({.title = title, .breadcrumbs = {QStringLiteral("Reports"), title}, .onBack = leave}, body);
    header->setObjectName(QStringLiteral("reportHeader"));
    m_header = header;
    m_column->addWidget(header);
    m_column->addWidget(buildReportFilterRow(
        c, {c, c->searchText},
        [alive](const QString& text) {
            if (alive)
                alive->onSearchChanged(text);
        },
        {c, c->selectedPresetLabel}, {c, c->startDate}, {c, c->endDate},
        [alive](const QString& label) {
            if (alive)
                bx::startDetached(alive->setPreset(label), QStringLiteral("final account preset"));
        },
        [alive](QDate start, QDate end) {
            if (alive)
                bx::startDetached(alive->setCustomRange(start, end), QStringLiteral("final account range"));
        },
        [alive] {
            if (alive)
                bx::startDetached(alive->clearFilters(), QStringLiteral("final account filters cleared"));
        },
        true, true));
    m_loading = new ScrollToLoadSpinner({.showText = true}, body);
    m_loading->setObjectName(QStringLiteral("reportLoading"));
    m_column->addWidget(m_loading);
    m_empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No records found"), .noMatchMessage = QStringLiteral("No records match your search")}, body);
    m_empty->setObjectName(QStringLiteral("reportEmpty"));
    m_column->addWidget(m_empty);
    m_column->addWidget(_buildSummarySection());

    const bool balance = type == FinalAccountReportType::balanceSheet;
    m_sides = new QWidget(body);
    m_sides->setObjectName(QStringLiteral("finalAccountSides"));
    m_left = new FinalAccountSideView(balance ? QStringLiteral("Liabilities") : QStringLiteral("Debit"), QColor::fromRgba(balance ? kPrimary : kOrange), m_sides);
    m_left->setObjectName(QStringLiteral("finalAccountLeft"));
    m_right = new FinalAccountSideView(balance ? QStringLiteral("Assets") : QStringLiteral("Credit"), QColor::fromRgba(balance ? kTeal : kBlue), m_sides);
    m_right->setObjectName(QStringLiteral("finalAccountRight"));
    m_column->addWidget(m_sides);
    m_column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    bx::Bound<QList<FinalAccountGroup>>(c, c->leftGroups).follow(m_left, [this](const QList<FinalAccountGroup>& groups) { m_left->setGroups(groups); });
    bx::Bound<QList<FinalAccountGroup>>(c, c->rightGroups).follow(m_right, [this](const QList<FinalAccountGroup>& groups) { m_right->setGroups(groups); });
    const QPointer<FinalAccountReportScreen> self(this);
    bx::obx(m_empty, [self, alive] {
        if (!self || !alive)
            return;
        const bool loading = alive->isLoading();
        const bool none = !alive->reportData().has_value();
        self->m_loading->setVisible(loading && none);
        self->m_empty->setVisible(!loading && none);
        self->m_sides->setVisible(!none);
    });

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [alive] {
        if (alive)
            bx::startDetached(alive->refreshReport(), QStringLiteral("refresh final account"));
    });
    new WindowWidthWatcher(this, [this] { followWidth(); });
    followWidth();
}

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
        alive->reportData();
        self->rebuildSummary();
    });
    return m_summary;
}

void FinalAccountReportScreen::rebuildSummary()
{
    // What the new cards read is not what the summary follows.
    const bx::detail::RxTrackingScope untracked(nullptr);
    while (QLayoutItem* item = m_summaryColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto& data = m_controller->reportData.peek();
    m_summary->setVisible(data.has_value());
    if (!data)
        return;
    const FinalAccountReportEntity& r = *data;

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
            area->setFixedHeight(row->sizeHint().height() + 8);
            m_summaryColumn->addWidget(area);
        }
    }

    if (auto charts = _buildFinalAccountCharts(m_type, r))
        m_summaryColumn->addWidget(_renderChartsLayout(charts->first, charts->second, m_wide));
}

void FinalAccountReportScreen::followWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (wide == m_wide && m_placed)
        return;
    m_wide = wide;
    m_placed = true;
    m_header->setVisible(wide);
    m_column->setContentsMargins(wide ? 24 : 16, wide ? 16 : 8, wide ? 24 : 16, 24);
    delete m_sides->layout();
    QBoxLayout* sides = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(m_sides)) : static_cast<QBoxLayout*>(new QVBoxLayout(m_sides));
    sides->setContentsMargins(0, 0, 0, 0);
    sides->setSpacing(16);
    sides->addWidget(m_left, 1, wide ? Qt::AlignTop : Qt::Alignment());
    sides->addWidget(m_right, 1, wide ? Qt::AlignTop : Qt::Alignment());
    rebuildSummary();
}
