#include "app/widget/screen/account/report/register_report/register_report_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/registry.h"

#include <QVBoxLayout>

namespace {

const bool kRegisterScreens = [] {
    for (RegisterType type : RegisterTypes::all()) {
        AppPages::registerScreen(RegisterTypes::route(type), [type](const QVariantMap& values) {
            const auto named = RegisterTypes::fromName(values.value(QStringLiteral("registerType")).toString());
            return new RegisterReportScreen(named.value_or(type));
        });
    }
    return true;
}();

constexpr QRgb kSlate = 0xFF64748B;
constexpr QRgb kInk = 0xFF1E293B;
constexpr QRgb kIndigo = 0xFF3F51B5;

using Row = RegisterReportData;
using Column = WebTableColumn<Row>;

Column textColumn(const char* title, int flex, bx::json::AnyValue (*value)(const Row&), QRgb color, bool bold = false)
{
    return {.title = QString::fromLatin1(title), .flex = flex, .cellBuilder = [value, color, bold](const Row& r) -> QWidget* {
                return new StockDataTableCell(formatEmptyString(value(r)), QColor::fromRgba(color), bold);
            }};
}

Column amountColumn(const char* title, bx::json::AnyValue Row::*field)
{
    return {.title = QString::fromLatin1(title), .flex = 12, .cellBuilder = [field](const Row& r) -> QWidget* {
                return new StockDataTableCell(formatCurrencyValue(r.*field), QColor::fromRgba(kSlate));
            }};
}

bx::json::AnyValue textValue(const std::optional<QString>& text)
{
    return text ? bx::json::AnyValue(nlohmann::ordered_json(text->toStdString())) : bx::json::AnyValue();
}

bx::Bound<QString> total(RegisterReportController* c, bx::Rx<double> RegisterReportController::*field)
{
    return bx::Bound<QString>::of(c, [field](RegisterReportController* c) { return QString::number((c->*field)(), 'g', 15); });
}

} // namespace

QList<WebTableColumn<RegisterReportData>> RegisterReportScreen::_buildTableColumns()
{
    return {
        textColumn("Bill Date", 12, [](const Row& r) { return textValue(r.billDate); }, kSlate),
        textColumn("Bill No", 12, [](const Row& r) { return textValue(r.billNo); }, kInk, true),
        textColumn("Customer Name", 20, [](const Row& r) { return textValue(r.partyName); }, kInk),
        textColumn("GSTIN", 14, [](const Row& r) { return textValue(r.partyGstinNo); }, kSlate),
        // No colour given: a negative amount shows red, any other dark green.
        {.title = QStringLiteral("Taxable Amt"), .flex = 12, .cellBuilder = [](const Row& r) -> QWidget* {
             return new StockBadge(formatCurrencyValue(r.gstAssessableAmount), std::nullopt, false);
         }},
        amountColumn("State Tax", &Row::stateTaxAmount),
        amountColumn("Central Tax", &Row::centralTaxAmount),
        amountColumn("Int. Tax", &Row::integratedTaxAmount),
        {.title = QStringLiteral("Bill Amount"), .flex = 12, .cellBuilder = [](const Row& r) -> QWidget* {
             return new StockBadge(formatCurrencyValue(r.billAmount), QColor::fromRgba(kIndigo), true);
         }},
    };
}

RegisterReportScreen::RegisterReportScreen(RegisterType type, QWidget* parent) : QWidget(parent)
{
    m_controller = bx::findOrPut<RegisterReportController>([type] { return new RegisterReportController(type); }, RegisterTypes::tag(type));
    auto* c = m_controller;
    m_frame = makeReportPage<Row>(
        {.title = RegisterTypes::title(type),
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Taxable Amount"), total(c, &RegisterReportController::totalTaxableAmount)},
                    {QStringLiteral("State Tax"), total(c, &RegisterReportController::totalStateTaxAmount)},
                    {QStringLiteral("Central Tax"), total(c, &RegisterReportController::totalCentralTaxAmount)},
                    {QStringLiteral("Integrated Tax"), total(c, &RegisterReportController::totalIntegratedTaxAmount)},
                    {QStringLiteral("Bill Amount"), total(c, &RegisterReportController::totalBillAmount)}},
         .columns = _buildTableColumns(),
         .card = [](const Row& r) {
             return ReportCardLines{.title = r.partyName.value_or(QString()),
                                    .subtitle = r.billNo.value_or(QString()) + QStringLiteral("  ·  ") + r.billDate.value_or(QString()),
                                    .amount = formatCurrencyValue(r.billAmount),
                                    .note = r.partyGstinNo.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id && a.billNo == b.billNo; },
         .minWidth = 1000},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}
