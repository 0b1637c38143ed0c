/*
 * Shows the journal report in the shared book layout and opens a tapped voucher in the voucher
 * form. The constructor binds a list model to the controller's rows, gives the layout one builder
 * each for header, table and cards, and then starts the load. Table and cards read the same model,
 * and both send a tap to the same method, which checks the id and the employee's right before it
 * navigates. The header's state is worked out from the controller's rows and totals, and every
 * difference shown comes from the controller's paise comparison.
 */
#include "app/widget/screen/account/report/journal_report/journal_report_screen.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/web/route_screens.h"
#include "app/core/fixed_text.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/journal_report/journal_entry_form_page.h"
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QVBoxLayout>

namespace {

// Runs during static initialisation and ties the route to a factory. The route's arguments are
// ignored, so the page opens the same way however it is reached.
const bool kJournalScreen = AppPages::registerScreen(QStringLiteral("/journalReport"), [](const QVariantMap&) { return new JournalReportScreen; });

constexpr QRgb kIndigo = 0xFF3E3C98;
constexpr QRgb kCreditGreen = 0xFF4CAF50;

using Row = JournalReportData;

// An empty text counts as missing, so a cell never stays blank because the server sent "".
QString orDash(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

QString twoDecimals(double value)
{
    return bx::fixedText(value, 2);
}

QColor differenceColor(const JournalReportController::Balance& balance)
{
    return QColor::fromRgba(balance.balanced() ? JournalReportScreen::kBalanced : JournalReportScreen::kMismatch);
}

} // namespace

JournalReportScreen::JournalReportScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("journalReportScreen"));
    m_controller = bx::screenController<JournalReportController>();
    auto* c = m_controller;
    // The callbacks below are stored by the model and the layout, so they hold guarded pointers.
    // Once the controller is gone, the model reads an empty list and the header a default state
    // instead of freed memory.
    const QPointer<JournalReportController> alive(c);
    const QPointer<JournalReportScreen> self(this);
    // Rows are matched by voucher id alone, so a reloaded voucher whose amounts or remark changed
    // still counts as the same row.
    auto* model = new bx::RxListModel<Row>([alive] { return alive ? alive->items() : QList<Row>(); },
                                           {.sameRow = [](const Row& a, const Row& b) { return a.id == b.id; }}, this);
    m_model = model;
    BookReportLayout::Props props = BookReportLayout::bookProps(QStringLiteral("Journal Report"), c, QStringLiteral("journal"));
    props.buildHeader = [alive](bool wide) -> QWidget* {
        return new BookReportHeader(alive.data(), [alive] { return alive ? _buildJournalCharts(*alive) : BookHeaderState(); }, wide);
    };
    props.buildTable = [self, model]() -> QWidget* {
        // The table gets no parent here and is returned to the layout that asked for it. Its
        // columns are built anew with each table.
        auto* table = new GenericWebTable<Row>({.items = model,
                                                .columns = self->_getWebColumns(),
                                                .onRowTap = [self](const Row& r) {
                                                    if (self)
                                                        self->_openJournalForm(r);
                                                },
                                                .minWidth = 1250});
        table->setObjectName(QStringLiteral("reportTable"));
        return table;
    };
    props.buildCards = [self]() { return static_cast<CardListView*>(self->buildCards()); };
    // The properties are moved away here, so every builder has to be set above this line.
    m_frame = BookReportLayout::fillScreen(this, std::move(props));
    // Once per opening; a rebuild of the layout (a resize across 760 pixels) loads nothing.
    bx::startDetached(c->forceRefreshOnOpen(), QStringLiteral("journal report"));
}

QWidget* JournalReportScreen::buildCards()
{
    // m_model is declared as a plain QObject, so this cast relies on the constructor having stored
    // a list model of exactly this row type. Change both places together.
    return BookReportLayout::bookCards(
        this, static_cast<bx::RxListModel<Row>*>(m_model), [this](const Row& row) { return _buildMobileCard(row); },
        [this](const Row& row) { _openJournalForm(row); });
}

GenericAccountMobileCard::Props JournalReportScreen::_buildMobileCard(const Row& voucher)
{
    // Badge text, badge colour and the Difference pair all come from this one result and so cannot
    // disagree. Debit 500.00 against credit 499.50 is 50 paise apart: "Mismatch" in the mismatch
    // colour, with a difference of 0.50.
    const auto balance = JournalReportController::balanceOf(voucher);
    const QStringList names = JournalReportController::accountNames(voucher);
    const QString doc = voucher.docNumber.value_or(QString());
    const QString remark = voucher.remark.value_or(QString());
    // Accounts, remark and document number are passed as no value when empty, not as an empty
    // text, so a label such as "Doc: " is never set with nothing after it.
    GenericAccountMobileCard::Props props{
        .title = QStringLiteral("Voucher #") + voucher.voucherNumber.value_or(QStringLiteral("-")),
        .subtitle = names.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("Accounts: ") + JournalReportController::accountsText(voucher)),
        .description = remark.isEmpty() ? std::nullopt : std::optional<QString>(remark),
        .isStacked = true,
        .badgeText = balance.balanced() ? QStringLiteral("Balanced") : QStringLiteral("Mismatch"),
        .badgeColor = differenceColor(balance),
        .dateText = voucher.voucherDate,
        .numberText = doc.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("Doc: ") + doc),
    };
    // The amount is fixed to two decimals before the currency formatter sees it. The table's cells
    // use the same two decimals but leave the currency out.
    const auto money = [](double value) { return CurrencyHelper::formatAmountWithCurrency(twoDecimals(value)); };
    props.pairs[0] = {QStringLiteral("Total Debit"), money(balance.debit)};
    props.pairs[1] = {QStringLiteral("Total Credit"), money(balance.credit)};
    props.pairs[2] = {QStringLiteral("Difference"), money(balance.difference())};
    return props;
}

QList<WebTableColumn<JournalReportData>> JournalReportScreen::_getWebColumns()
{
    const QColor ink = QColor::fromRgba(0xFF334155);
    // The flex values are relative weights that add up to 118, so Accounts takes 18 of 118 and a
    // date 12. A new or changed weight shifts the share of every other column.
    return {
        {.title = QStringLiteral("Voucher Date"), .flex = 12, .cellBuilder = [ink](const Row& r) { return reportTextCell(orDash(r.voucherDate), ink); }},
        {.title = QStringLiteral("Voucher No"), .flex = 12, .cellBuilder = [ink](const Row& r) { return reportTextCell(orDash(r.voucherNumber), ink); }},
        {.title = QStringLiteral("Doc Date"), .flex = 12, .cellBuilder = [ink](const Row& r) { return reportTextCell(orDash(r.docDate), ink); }},
        {.title = QStringLiteral("Doc No"), .flex = 12, .cellBuilder = [ink](const Row& r) { return reportTextCell(orDash(r.docNumber), ink); }},
        {.title = QStringLiteral("Accounts"), .flex = 18, .cellBuilder = [](const Row& r) {
             return reportTextCell(JournalReportController::accountsText(r), QColor::fromRgba(kIndigo), QFont::DemiBold);
         }},
        {.title = QStringLiteral("Debit"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
             return reportTextCell(twoDecimals(report_detail::amountOrZero(r.totalDebit)), QColor::fromRgba(0xFFF97316), QFont::Normal, Qt::AlignRight);
         }},
        {.title = QStringLiteral("Credit"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
             return reportTextCell(twoDecimals(report_detail::amountOrZero(r.totalCredit)), QColor::fromRgba(0xFF10B981), QFont::Normal, Qt::AlignRight);
         }},
        {.title = QStringLiteral("Difference"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
             // Compared in paise like the card's badge, so the cell has the balanced colour
             // exactly when it reads "0.00".
             const auto balance = JournalReportController::balanceOf(r);
             return reportTextCell(twoDecimals(balance.difference()), differenceColor(balance), QFont::DemiBold, Qt::AlignRight);
         }},
        {.title = QStringLiteral("Remark"), .flex = 16, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(r.remark), QColor::fromRgba(0xFF64748B)); }},
    };
}

BookHeaderState JournalReportScreen::_buildJournalCharts(const JournalReportController& c)
{
    const QList<Row>& rows = c.items();
    const auto balance = c.reportBalance();
    BookHeaderState state;
    // The cards appear once there is a voucher or a total other than "0.00". This compares texts,
    // so it depends on the controller starting from, and falling back to, exactly that text; "0"
    // would count as a total.
    state.statsShown = !rows.isEmpty() || c.totalDebit() != QLatin1String("0.00") || c.totalCredit() != QLatin1String("0.00");
    state.stats = {{QColor::fromRgba(kIndigo), QStringLiteral("arrow_upward"), QStringLiteral("Total Debit"), c.totalDebit()},
                   {QColor::fromRgba(kCreditGreen), QStringLiteral("arrow_downward"), QStringLiteral("Total Credit"), c.totalCredit()},
                   {differenceColor(balance), QStringLiteral("compare_arrows"), QStringLiteral("Difference"), twoDecimals(balance.difference())}};
    state.narrowShares = true;
    // Loaded vouchers are enough for the charts, even when both totals are 0. Without vouchers, at
    // least one total has to parse to something other than 0.
    state.chartsShown = state.statsShown && !(balance.debit == 0 && balance.credit == 0 && rows.isEmpty());
    QList<std::pair<QString, double>> lines;
    for (const Row& voucher : rows) {
        // Each line adds its debit and credit together, so an account is measured by its movement:
        // 500 debited in one voucher and 200 credited in another are passed on as 500 and 200, not
        // as a net 300. Lines without a name are passed on under an empty one.
        for (const JournalReportItem& line : voucher.items.value_or(QList<JournalReportItem>()))
            lines.append({line.accountName.value_or(QString()), report_detail::amountOrZero(line.debitAmount) + report_detail::amountOrZero(line.creditAmount)});
    }
    // The two charts have different sources. The donut and its centre use the report's totals, so
    // 1500 on each side gives a turnover of 3000; the bars cover only the vouchers loaded so far
    // and can change as further pages arrive.
    state.charts = {.donutTitle = QStringLiteral("Debit vs Credit Balance"),
                    .donutSubtitle = QStringLiteral("Journal double-entry alignment"),
                    .donut = {{.label = QStringLiteral("Total Debit"), .value = balance.debit, .color = QColor::fromRgba(kIndigo)},
                              {.label = QStringLiteral("Total Credit"), .value = balance.credit, .color = QColor::fromRgba(0xFF10B981)}},
                    .centerTitle = QStringLiteral("Total Turnover"),
                    .centerValue = QStringLiteral("₹") + bx::fixedText(balance.debit + balance.credit, 0),
                    .barsTitle = QStringLiteral("Top Accounts in Journal"),
                    .barsSubtitle = QStringLiteral("Accounts with highest debit/credit entries"),
                    .bars = BookReportHeader::topFive(BookReportHeader::sumByName(lines), {0xFF3B82F6, 0xFF6366F1, 0xFF8B5CF6, 0xFFF59E0B, 0xFF06B6D4}),
                    .noBarsText = QStringLiteral("No journal account details")};
    return state;
}

void JournalReportScreen::_openJournalForm(const JournalReportData& voucher)
{
    if (!voucher.id)
        return;
    // An employee opens a voucher for editing only with the right to change one.
    const QString right = QStringLiteral("EDIT TRANSACTION");
    // A registered permission controller decides by itself, and a refusal ends here without a
    // message from this method. Only when none is registered does the static check decide, and
    // then the refusal is shown here. Both ways have to return before the navigation below.
    if (auto* rights = bx::findOrNull<EmployeePermissionController>()) {
        if (!rights->checkPermissionByName(this, right))
            return;
    } else if (!EmployeePermissionController::registeredAllows(right)) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(right.toLower()), this,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        return;
    }
    AccountingEntryData entry;
    entry.id = voucher.id;
    // Wide: in the desktop shell's content area; narrow: a page of its own. The report neither
    // waits for the form nor reloads when it closes.
    const bool nested = ResponsiveHelper::isWebDesktop(this) && AppNavigation::_isNestedNavigatorAvailable();
    // The builder captures a copy of the entry, because the navigation is started detached and may
    // use it after this method has returned.
    bx::startDetached(AppNavigation::to([entry] { return JournalEntryFormPage::build(entry); }, QString(),
                                        nested ? std::optional<int>(bx::Navigation::NestedId) : std::nullopt),
                      QStringLiteral("journal voucher form"));
}
