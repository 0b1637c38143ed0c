/*
 * Registers one page per register route and builds that page from its controller's state. The
 * constructor finds the controller under the register's tag, wraps its loaded bills in a list
 * model, and hands BookReportLayout a set of builder callbacks for the header, table, cards and
 * filter panel. User actions go to the controller as detached coroutines, and the page redraws
 * from the controller's reactive values instead of keeping rows or filters itself. The table, the
 * cards and the filter controls therefore read the same bills and the same date range. The
 * callbacks hold QPointers, because the page and its controller have separate lifetimes.
 */
#include "app/widget/screen/account/report/register_report/register_report_screen.h"

#include "app/web/route_screens.h"
#include "app/core/fixed_text.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QVBoxLayout>

namespace {

// Registration happens during static initialisation; the bool exists only so that the lambda runs.
// RegisterTypes::all() reads a constexpr table, so it gives all the registers whatever order the
// translation units initialise in.
const bool kRegisterScreens = [] {
    for (RegisterType type : RegisterTypes::all()) {
        AppPages::registerScreen(RegisterTypes::route(type), [type](const QVariantMap& values) {
            // A valid registerType value wins over the route's own type: the sales route opened
            // with "purchase" shows the purchase register. A missing value becomes an empty
            // string, which fromName doesn't match, so the route's type is used.
            const auto named = RegisterTypes::fromName(values.value(QStringLiteral("registerType")).toString());
            return new RegisterReportScreen(named.value_or(type));
        });
    }
    return true;
}();

// ARGB values with an opaque alpha byte. They go through QColor::fromRgba, which keeps that byte.
constexpr QRgb kSlate = 0xFF64748B;
constexpr QRgb kInk = 0xFF1E293B;
constexpr QRgb kIndigo = 0xFF3F51B5;

using Row = RegisterReportData;
using Column = WebTableColumn<Row>;

// Takes a plain function pointer, so only a lambda without captures can be passed as the getter.
// The cell builder copies the pointer, colour and weight, so a column stays usable after this
// function's arguments are gone.
Column textColumn(const char* title, int flex, bx::json::AnyValue (*value)(const Row&), QRgb color, bool bold = false)
{
    return {.title = QString::fromLatin1(title), .flex = flex, .cellBuilder = [value, color, bold](const Row& r) -> QWidget* {
                return new StockDataTableCell(formatEmptyString(value(r)), QColor::fromRgba(color), bold);
            }};
}

// The pointer to member picks which tax field of the bill the cell reads, so one builder serves
// the three tax columns.
Column amountColumn(const char* title, bx::json::AnyValue Row::*field)
{
    return {.title = QString::fromLatin1(title), .flex = 12, .cellBuilder = [field](const Row& r) -> QWidget* {
                return new StockDataTableCell(formatCurrencyValue(r.*field), QColor::fromRgba(kSlate));
            }};
}

// Absent text becomes a default AnyValue, while a present but empty string stays a string; the two
// reach formatEmptyString as different values.
bx::json::AnyValue textValue(const std::optional<QString>& text)
{
    return text ? bx::json::AnyValue(nlohmann::ordered_json(text->toStdString())) : bx::json::AnyValue();
}

// Gives at most 15 significant digits without grouping or trailing zeros: 1250.50 becomes
// "1250.5", and a sum such as 0.1 + 0.2 becomes "0.3". From 1e15 upwards the 'g' format switches
// to an exponent, as in "1e+15".
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// The custom range label is refused even if labels() contains it, because a custom range comes
// with its two dates through onCustomRangeSelected and has no range of its own to look up.
bool isPresetLabel(const QString& label)
{
    return label != DatePresets::customRange && DatePresets::labels().contains(label);
}

} // namespace

// Static and without page state: each cell builder works only from the row it is given. The text
// getters are lambdas without captures, so that they convert to the function pointer textColumn
// expects.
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

RegisterReportScreen::RegisterReportScreen(RegisterType type, QWidget* parent) : QWidget(parent), m_title(RegisterTypes::title(type))
{
    setObjectName(QStringLiteral("registerReportScreen"));
    // The tag contains the register's name, so pages of this one class get a controller per
    // register, and the sales filters don't show up on the purchase page.
    m_controller = bx::screenController<RegisterReportController>([type] { return new RegisterReportController(type); }, RegisterTypes::tag(type));
    auto* c = m_controller;
    // Both pointers turn null when their object is destroyed. The callbacks below capture these
    // instead of the raw pointers, since a callback can run after the page or the controller has
    // gone.
    const QPointer<RegisterReportController> alive(c);
    const QPointer<RegisterReportScreen> self(this);
    // The model pulls its rows from the controller through this getter and shows an empty list
    // once the controller is gone. It is a child of the page, so it lives as long as the page
    // does.
    auto* model = new bx::RxListModel<Row>([alive] { return alive ? alive->items() : QList<Row>(); }, {}, this);
    // Must be set before fillScreen gets the builders, because buildCards reads m_model.
    m_model = model;
    BookReportLayout::Props props = BookReportLayout::bookProps(m_title, c, QStringLiteral("register"));
    props.showFilter = true;
    // Only the start date decides whether the filter counts as active; a search text alone
    // doesn't.
    props.filterActive = bx::Bound<bool>::of(c, [](RegisterReportController* c) { return c->startDate().has_value(); });
    props.onFilterTap = [self] {
        if (self)
            self->_onFilterTap();
    };
    props.emptyTitle = QStringLiteral("No Records Found");
    props.narrowFilteredText = QStringLiteral("No data available or matches your search.");
    props.wideFilteredText = props.narrowFilteredText;
    // The cards ask their next page at the wrapper's own distance.
    props.narrowLoadMoreDistance.reset();
    // The header gets a state function, not a finished state, so the totals and charts can be
    // worked out again from the controller's current values. Without a controller it yields a
    // default BookHeaderState.
    props.buildHeader = [alive](bool wide) -> QWidget* {
        return new BookReportHeader(alive.data(), [alive] { return alive ? _buildTotalFooter(*alive) : BookHeaderState(); }, wide);
    };
    // Captures the raw model pointer, which the page owns. Table and cards share this one model,
    // so a page of bills appended to it appears in both.
    props.buildTable = [model]() -> QWidget* {
        auto* table = new GenericWebTable<Row>({.items = model, .columns = _buildTableColumns(), .minWidth = 1100});
        table->setObjectName(QStringLiteral("reportTable"));
        return table;
    };
    // The cast is unchecked: buildCards is declared with a plain QWidget result, and it must go on
    // returning the CardListView that bookCards makes.
    props.buildCards = [self]() { return static_cast<CardListView*>(self->buildCards()); };
    props.buildSidePanel = [self]() { return self->buildPanel(); };
    props.sidePanelShown = {c, c->showFilterPanel};
    props.onCloseSidePanel = [alive] {
        if (alive)
            alive->showFilterPanel.set(false);
    };
    // Comes last, since it moves the props away and every builder and text has to be in place by
    // then.
    m_frame = BookReportLayout::fillScreen(this, std::move(props));
}

QWidget* RegisterReportScreen::buildCards()
{
    // The header keeps m_model as a QObject pointer, so the row type has to be restored here. The
    // cast is unchecked and holds only while the constructor stores an RxListModel<Row>.
    return BookReportLayout::bookCards(this, static_cast<bx::RxListModel<Row>*>(m_model), &RegisterReportScreen::_buildMobileCard, nullptr, 80);
}

// Builds the inline form of the filter for wide windows. Its callbacks match those of the sheet in
// _onFilterTap, so a change to one usually belongs in the other too.
QWidget* RegisterReportScreen::buildPanel()
{
    auto* c = m_controller;
    const QPointer<RegisterReportController> alive(c);
    auto* panel = new GenericFilterSheet({.title = QStringLiteral("Filter ") + m_title,
                                          .onApply = [alive] {
                                              // Applying reloads page 1, because the pages loaded
                                              // so far belong to the earlier filter. The coroutine
                                              // is started detached, as this callback can't await
                                              // it.
                                              if (alive)
                                                  bx::startDetached(alive->fetchReport(true), QStringLiteral("register filter applied"));
                                          },
                                          .onReset = [alive] {
                                              if (alive)
                                                  bx::startDetached(alive->clearDateFilter(), QStringLiteral("register filter reset"));
                                          },
                                          .showDateFilter = true,
                                          .selectedPresetLabel = {c, c->selectedPresetLabel},
                                          .filterStartDate = {c, c->startDate},
                                          .filterEndDate = {c, c->endDate},
                                          .onPresetSelected = [alive](const QString& label) {
                                              // Labels that aren't presets stop here, so the
                                              // custom range entry starts no reload before its
                                              // dates are chosen.
                                              if (alive && isPresetLabel(label))
                                                  bx::startDetached(alive->setPreset(label), QStringLiteral("register preset"));
                                          },
                                          .onCustomRangeSelected = [alive](QDate start, QDate end) {
                                              if (alive)
                                                  bx::startDetached(alive->setCustomRange(start, end), QStringLiteral("register range"));
                                          },
                                          .onClearDateFilter = [alive] {
                                              if (alive)
                                                  bx::startDetached(alive->clearDateFilter(), QStringLiteral("register range cleared"));
                                          },
                                          .isInline = true,
                                          .onClose = [alive] {
                                              // Closing only hides the panel; the chosen dates
                                              // stay in the controller and keep filtering the
                                              // bills.
                                              if (alive)
                                                  alive->showFilterPanel.set(false);
                                          }});
    panel->setObjectName(QStringLiteral("registerFilterPanel"));
    panel->setFixedWidth(GenericFilterSheet::kInlineWidth);
    return panel;
}

void RegisterReportScreen::_onFilterTap()
{
    auto* c = m_controller;
    // The window's layout is checked at each tap, so the same button follows a resize: it toggles
    // the panel on desktop widths and opens the sheet otherwise.
    if (ResponsiveHelper::isWebDesktop(this)) {
        c->showFilterPanel.set(!c->showFilterPanel.peek());
        return;
    }
    const QPointer<RegisterReportController> alive(c);
    // The sheet is bound to the same controller values as the panel, so a range picked in one form
    // is shown by the other. The QPointer covers a controller that disappears while the sheet is
    // open.
    bx::startDetached(GenericFilterSheet::show(
                          this,
                          [alive] {
                              if (alive)
                                  bx::startDetached(alive->fetchReport(true), QStringLiteral("register filter applied"));
                          },
                          [alive] {
                              if (alive)
                                  bx::startDetached(alive->clearDateFilter(), QStringLiteral("register filter reset"));
                          },
                          {}, QStringLiteral("Filter ") + m_title,
                          {.showDateFilter = true,
                           .selectedPresetLabel = {c, c->selectedPresetLabel},
                           .filterStartDate = {c, c->startDate},
                           .filterEndDate = {c, c->endDate},
                           .onPresetSelected = [alive](const QString& label) {
                               if (alive && isPresetLabel(label))
                                   bx::startDetached(alive->setPreset(label), QStringLiteral("register preset"));
                           },
                           .onCustomRangeSelected = [alive](QDate start, QDate end) {
                               if (alive)
                                   bx::startDetached(alive->setCustomRange(start, end), QStringLiteral("register range"));
                           },
                           .onClearDateFilter = [alive] {
                               if (alive)
                                   bx::startDetached(alive->clearDateFilter(), QStringLiteral("register range cleared"));
                           }}),
                      QStringLiteral("register filter sheet"));
}

GenericAccountMobileCard::Props RegisterReportScreen::_buildMobileCard(const Row& bill)
{
    // Absent and empty values are treated alike from here on: neither gives a GSTIN badge, and a
    // party name that is empty or only spaces is titled "No Name". Any other name is shown
    // untrimmed.
    const QString gstin = bill.partyGstinNo.value_or(QString());
    const QString party = bill.partyName.value_or(QString());
    GenericAccountMobileCard::Props props{
        .title = party.trimmed().isEmpty() ? QStringLiteral("No Name") : party,
        .isStacked = true,
        .badgeText = gstin.isEmpty() ? std::nullopt : std::optional<QString>(gstin),
        .badgeColor = gstin.isEmpty() ? std::nullopt : std::optional<QColor>(QColor::fromRgba(kGstinColor)),
        .dateText = bill.billDate,
        .numberText = bill.billNo,
    };
    // The pairs fill fixed slots 0 to 4 in the order of the table's amount columns.
    props.pairs[0] = {QStringLiteral("Taxable"), formatCurrencyValue(bill.gstAssessableAmount)};
    props.pairs[1] = {QStringLiteral("State Tax"), formatCurrencyValue(bill.stateTaxAmount)};
    props.pairs[2] = {QStringLiteral("Central Tax"), formatCurrencyValue(bill.centralTaxAmount)};
    props.pairs[3] = {QStringLiteral("Int. Tax"), formatCurrencyValue(bill.integratedTaxAmount)};
    props.pairs[4] = {QStringLiteral("Bill Amount"), formatCurrencyValue(bill.billAmount)};
    return props;
}

BookHeaderState RegisterReportScreen::_buildTotalFooter(const RegisterReportController& c)
{
    // These are only the bills loaded so far, while the totals below come from the controller and
    // cover the period. After page 1 of several, the stats are already complete but the party bars
    // still grow with each page.
    const QList<Row>& rows = c.items();
    BookHeaderState state;
    state.plainCards = true;
    state.statsShown = !rows.isEmpty();
    // Amounts are passed as plain ungrouped numbers in text form, not as currency text.
    state.stats = {{QColor(), QString(), QStringLiteral("Taxable"), plainNumber(c.totalTaxableAmount())},
                   {QColor(), QString(), QStringLiteral("State Tax"), plainNumber(c.totalStateTaxAmount())},
                   {QColor(), QString(), QStringLiteral("Central Tax"), plainNumber(c.totalCentralTaxAmount())},
                   {QColor(), QString(), QStringLiteral("Int. Tax"), plainNumber(c.totalIntegratedTaxAmount())},
                   {QColor(), QString(), QStringLiteral("Bill Amount"), plainNumber(c.totalBillAmount())}};
    // With at least one bill the second condition holds, so the charts appear together with the
    // stats, even when the bill total is 0.
    state.chartsShown = state.statsShown && !(c.totalBillAmount() == 0 && rows.isEmpty());
    // One entry per bill, so a party can occur many times until sumByName runs. Bills without a
    // party name all go under the empty name.
    QList<std::pair<QString, double>> bills;
    for (const Row& bill : rows)
        bills.append({bill.partyName.value_or(QString()), report_detail::amountOrZero(bill.billAmount)});
    // The slices are the three taxes, while the centre shows the taxable amount and not their sum:
    // with central 90, state 90 and integrated 0 on a taxable 1000, the centre stands for 1000,
    // not 180. The five bar colours match the five parties that topFive can return.
    state.charts = {.donutTitle = QStringLiteral("Tax Breakdown"),
                    .donutSubtitle = QStringLiteral("Distribution of Central, State & Integrated Taxes"),
                    .donut = {{.label = QStringLiteral("CGST"), .value = c.totalCentralTaxAmount(), .color = QColor::fromRgba(0xFF3B82F6)},
                              {.label = QStringLiteral("SGST"), .value = c.totalStateTaxAmount(), .color = QColor::fromRgba(0xFF10B981)},
                              {.label = QStringLiteral("IGST"), .value = c.totalIntegratedTaxAmount(), .color = QColor::fromRgba(0xFF8B5CF6)}},
                    .centerTitle = QStringLiteral("Taxable"),
                    .centerValue = QStringLiteral("₹") + bx::fixedText(c.totalTaxableAmount(), 0),
                    .barsTitle = QStringLiteral("Top Invoiced Parties"),
                    .barsSubtitle = QStringLiteral("Major accounts by total bill amount"),
                    .bars = BookReportHeader::topFive(BookReportHeader::sumByName(bills), {0xFF6366F1, 0xFF0EA5E9, 0xFF10B981, 0xFFF59E0B, 0xFFEC4899}),
                    .noBarsText = QStringLiteral("No party records available")};
    return state;
}
