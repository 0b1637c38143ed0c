/*
 * Shows the cash book or the bank book as a table on wide layouts and as cards otherwise, under a
 * header of totals and charts. The constructor fetches or creates the controller for the book,
 * wraps its rows in a list model and passes builder callbacks to BookReportLayout, which fills the
 * screen. Table, cards and header all read the same controller, so they show the same loaded rows.
 * A row with an invoice link also offers viewing and WhatsApp sharing, and a viewed PDF opens
 * inside the same frame. Callbacks that may run later hold QPointers, because the screen or the
 * controller can be gone by then.
 */
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"

#include "app/web/route_screens.h"
#include "app/core/fixed_text.h"
#include "app/core/country/currency_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The route's own "title" and "book" values win over the defaults passed in, so a "book" value
// decides which book opens whatever the path says.
QWidget* open(const QVariantMap& values, const QString& type, const QString& title)
{
    return new CashBankReportScreen(values.value(QStringLiteral("title"), title).toString(), values.value(QStringLiteral("book"), type).toString());
}

const bool kCashBankScreens =
    AppPages::registerScreen(QStringLiteral("/cashReport"), [](const QVariantMap& v) { return open(v, QStringLiteral("cash"), QStringLiteral("Cash Report")); }) &&
    AppPages::registerScreen(QStringLiteral("/bankReport"), [](const QVariantMap& v) { return open(v, QStringLiteral("bank"), QStringLiteral("Bank Report")); });

// These are 0xAARRGGBB values, read with fromRgba so that the leading alpha byte counts.
constexpr QRgb kPaymentColor = 0xFFF04319;
constexpr QRgb kReceiptColor = 0xFF16A34A;
constexpr QRgb kIndigo = 0xFF3E3C98;

using Row = CashBankReportData;

// Trimming makes a link of blanks count as none; callers treat an empty result as "no invoice" and
// leave out their view and share actions.
QString invoiceOf(const Row& row)
{
    return row.invoiceUrl.value_or(QString()).trimmed();
}

QString accountName(const Row& row)
{
    return row.cashBankAccountDetail ? row.cashBankAccountDetail->name.value_or(QString()) : QString();
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// An empty amount is formatted as "0" so that the cell still shows a figure.
QString amountText(const Row& row)
{
    return CurrencyHelper::formatAmountWithCurrency(row.amount.isEmpty() ? QStringLiteral("0") : row.amount.text());
}

// A total as a number: commas and blanks dropped, 0 when it does not read.
double totalOf(const QString& text)
{
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

CashBankReportScreen::CashBankReportScreen(QString title, QString reportType, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("cashBankReportScreen"));
    // The tag carries the book type, so the cash and bank books keep separate controllers, each
    // with its own rows and filters.
    const QString tag = CashBankReportController::tagFor(reportType);
    // A controller of an earlier visit stays, with its filters.
    m_controller = bx::screenController<CashBankReportController>([reportType] { return new CashBankReportController(reportType); }, tag);
    auto* c = m_controller;
    const QPointer<CashBankReportController> alive(c);
    const QPointer<CashBankReportScreen> self(this);
    // The model reads the rows through the guarded pointer and sees an empty list once the
    // controller is gone. Rows are matched by id alone, so an edited voucher with the same id
    // counts as the same row.
    auto* model = new bx::RxListModel<Row>([alive] { return alive ? alive->items() : QList<Row>(); },
                                           {.sameRow = [](const Row& a, const Row& b) { return a.id == b.id; }}, this);
    // buildCards casts m_model back to this exact model type, so the two must change together. It
    // has to be set before fillScreen, which is given the builder that uses it.
    m_model = model;
    BookReportLayout::Props props = BookReportLayout::bookProps(title, c, QStringLiteral("cash book"));
    // The inner callback works out the header state afresh on each call instead of capturing
    // totals, so it picks up whatever the controller holds at that time.
    props.buildHeader = [alive](bool wide) -> QWidget* {
        return new BookReportHeader(alive.data(), [alive] { return alive ? _buildCashBankCharts(*alive) : BookHeaderState(); }, wide);
    };
    props.buildTable = [self, model]() -> QWidget* {
        auto* table = new GenericWebTable<Row>({.items = model, .columns = self->_getWebColumns(), .minWidth = 1150});
        table->setObjectName(QStringLiteral("reportTable"));
        return table;
    };
    // buildCards returns a plain QWidget pointer, and this cast holds only as long as the widget
    // it returns is the CardListView from bookCards.
    props.buildCards = [self]() { return static_cast<CardListView*>(self->buildCards()); };
    m_frame = BookReportLayout::fillScreen(this, std::move(props));
}

QWidget* CashBankReportScreen::buildCards()
{
    auto* model = static_cast<bx::RxListModel<Row>*>(m_model);
    const QPointer<CashBankReportScreen> self(this);
    auto* list = BookReportLayout::bookCards(
        this, model, [this](const Row& row) { return _buildMobileCard(row); }, [this](const Row& row) { _showActionMenu(row); });
    // The callback returns an empty function for a row without an invoice, and otherwise the
    // action that opens it. The link is captured by value, so the action does not depend on the
    // row still being in the list.
    BookReportLayout::viewMenuOnCards<Row>(this, list, model, m_cardMenu, QStringLiteral("cashBookCardMenu"), [self](const Row& row) -> std::function<void()> {
        const QString url = invoiceOf(row);
        if (url.isEmpty())
            return {};
        return [self, url] {
            if (self)
                self->_handlePdfView(url);
        };
    });
    return list;
}

QColor CashBankReportScreen::kindColor(const Row& row)
{
    // The match ignores case and looks for "payment" anywhere in the text, so "Bank Payment" takes
    // the payment colour. Any other type, a missing one included, takes the receipt colour.
    return QColor::fromRgba(row.paymentReceiptType.value_or(QString()).toLower().contains(QLatin1String("payment")) ? kPaymentColor : kReceiptColor);
}

QString CashBankReportScreen::partyName(const Row& row)
{
    return row.oppositeAccountDetail ? row.oppositeAccountDetail->name.value_or(QString()) : QString();
}

QString CashBankReportScreen::chequeText(const Row& row)
{
    const QString number = row.checkDdNumber.value_or(QString());
    // A date without a number is not shown at all, since it would not identify a cheque. With
    // both, the text is the number followed by the date in brackets.
    if (number.isEmpty())
        return QStringLiteral("-");
    const QString date = row.checkDdDate.value_or(QString());
    return date.isEmpty() ? number : number + QStringLiteral(" (") + date + QStringLiteral(")");
}

int CashBankReportScreen::chequeColumnWidth()
{
    // A six-digit cheque with its date, whole, whatever the digits' widths.
    QStringList cheques;
    // Builds ten samples, from "000000 (00-00-0000)" to "999999 (99-99-9999)", because digits can
    // differ in width in a proportional font. One arg call fills every %1.
    for (char16_t d = u'0'; d <= u'9'; ++d)
        cheques << QStringLiteral("%1%1%1%1%1%1 (%1%1-%1%1-%1%1%1%1)").arg(QChar(d));
    return WebTableView::cellTextWidth(cheques);
}

GenericAccountMobileCard::Props CashBankReportScreen::_buildMobileCard(const Row& row)
{
    const QString party = partyName(row);
    const QString account = accountName(row);
    const QColor kind = kindColor(row);
    // voucherDate stands in only when entryDate is absent; an entry date that is present but empty
    // leaves the card without a date.
    const QString date = row.entryDate.value_or(row.voucherDate.value_or(QString()));
    const QString number = row.voucherNumber.value_or(QString());
    const QString remark = row.remark.value_or(QString());
    // The party heads the card with the account below it. Without a party the account moves up to
    // the title and the subtitle is dropped, so the account is not shown twice; with neither, the
    // title is "-". Empty optional texts are passed as nullopt, not as empty strings.
    GenericAccountMobileCard::Props props{
        .title = !party.isEmpty() ? party : orDash(account),
        .subtitle = party.isEmpty() ? std::nullopt : std::optional<QString>(orDash(account)),
        .description = remark.isEmpty() ? std::nullopt : std::optional<QString>(remark),
        .isEntryLayout = true,
        .badgeText = row.paymentReceiptType.value_or(QStringLiteral("-")),
        .badgeColor = kind,
        .amountText = amountText(row),
        .amountColor = kind,
        .dateText = date.isEmpty() ? std::nullopt : std::optional<QString>(date),
        .numberText = number.isEmpty() ? std::nullopt : std::optional<QString>(number),
    };
    const QString url = invoiceOf(row);
    // onView stays unset for a row without an invoice.
    if (!url.isEmpty()) {
        const QPointer<CashBankReportScreen> self(this);
        props.onView = [self, url] {
            if (self)
                self->_handlePdfView(url);
        };
    }
    return props;
}

QList<WebTableColumn<CashBankReportData>> CashBankReportScreen::_getWebColumns()
{
    using Column = WebTableColumn<Row>;
    // The book type is read once, when the columns are built; it is const in the controller, so
    // the column set cannot go stale.
    const bool cash = m_controller->reportType == QLatin1String("cash");
    const QPointer<CashBankReportScreen> self(this);
    QList<Column> columns{
        {.title = QStringLiteral("Date"), .flex = 12, .cellBuilder = [](const Row& r) {
             return reportTextCell(orDash(r.entryDate.value_or(r.voucherDate.value_or(QString()))));
         }},
        {.title = QStringLiteral("Voucher No"), .flex = 12, .cellBuilder = [](const Row& r) {
             const QString number = r.voucherNumber.value_or(QString());
             // Falls back from the voucher number to the row id and then to a dash: an empty
             // number with id 42 shows "42".
             return reportTextCell(!number.isEmpty() ? number : r.id ? QString::number(*r.id) : QStringLiteral("-"));
         }},
        {.title = QStringLiteral("Type"), .flex = 10, .cellBuilder = [](const Row& r) { return reportTextCell(r.paymentReceiptType.value_or(QStringLiteral("-"))); }},
        {.title = cash ? QStringLiteral("Cash Account") : QStringLiteral("Bank Account"), .flex = 16, .cellBuilder = [](const Row& r) {
             return reportTextCell(orDash(accountName(r)), QColor::fromRgba(0xFF1E293B), QFont::DemiBold);
         }},
        {.title = QStringLiteral("Party"), .flex = 16, .cellBuilder = [](const Row& r) { return reportTextCell(orDash(partyName(r))); }},
    };
    // Only the bank book has a cheque column, and appending it here puts it between Party and
    // Remark. Its minimum width is measured from sample text so that a number with its date fits.
    if (!cash)
        columns.append({.title = QStringLiteral("Cheque/DD"), .flex = 12, .cellBuilder = [](const Row& r) { return reportTextCell(chequeText(r)); },
                        .minWidth = chequeColumnWidth()});
    // Remark gives up some room when the cheque column is present: 16 of a flex total of 104 in
    // the cash book, 14 of 114 in the bank book.
    columns.append({.title = QStringLiteral("Remark"), .flex = cash ? 16 : 14, .cellBuilder = [](const Row& r) {
                        return reportTextCell(orDash(r.remark.value_or(QString())));
                    }});
    columns.append({.title = QStringLiteral("Amount"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) {
                        return reportTextCell(amountText(r), QColor::fromRgba(kIndigo), QFont::Bold, Qt::AlignRight);
                    }});
    columns.append({.title = QStringLiteral("Actions"), .flex = 10, .textAlign = Qt::AlignRight, .cellBuilder = [self](const Row& r) -> QWidget* {
                        // _buildActions returns null for a row without an invoice, and the screen
                        // may be gone by the time a cell is built. Either way the builder still
                        // returns a widget, just an empty one.
                        QWidget* menu = self ? self->_buildActions(r) : nullptr;
                        auto* cell = new QWidget;
                        auto* line = new QHBoxLayout(cell);
                        line->setContentsMargins(0, 0, 0, 0);
                        // The stretch comes before the menu and pushes it to the right edge, in
                        // line with the right-aligned column title.
                        line->addStretch(1);
                        if (menu)
                            line->addWidget(menu);
                        return cell;
                    }});
    return columns;
}

QWidget* CashBankReportScreen::_buildActions(const Row& row)
{
    const QString url = invoiceOf(row);
    if (url.isEmpty())
        return nullptr;
    const QPointer<CashBankReportScreen> self(this);
    // The share action captures this record by value and never touches the screen, so it needs
    // neither the row nor a guarded pointer, unlike the view action.
    const PdfRecord record = shareRecordFor(row);
    auto* menu = new GenericActionMenu({.onWhatsApp = [record] { bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(record), QStringLiteral("cash book share")); },
                                        .onView = [self, url] {
                                            if (self)
                                                self->_handlePdfView(url);
                                        },
                                        .iconSize = 18});
    menu->setObjectName(QStringLiteral("genericActionMenu"));
    return menu;
}

BookHeaderState CashBankReportScreen::_buildCashBankCharts(const CashBankReportController& c)
{
    const QList<Row>& rows = c.items();
    const QString amount = c.totalAmount();
    const QString receipted = c.totalReceipted();
    const QString payment = c.totalPayment();
    BookHeaderState state;
    // Compares text, not value: "0" is what the controller sets initially and after a failed first
    // page, whereas "0.00" from a reply would count as a total worth showing.
    const auto zero = [](const QString& t) { return t == QLatin1String("0"); };
    // The figures are hidden only when there are no rows and all three totals are "0".
    state.statsShown = !(rows.isEmpty() && zero(amount) && zero(receipted) && zero(payment));
    state.stats = {{QColor::fromRgba(kReceiptColor), QStringLiteral("arrow_downward"), QStringLiteral("Total Receipted"), receipted},
                   {QColor::fromRgba(kPaymentColor), QStringLiteral("arrow_upward"), QStringLiteral("Total Payment"), payment},
                   {QColor::fromRgba(kIndigo), QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Total Amount"), amount}};
    const double received = totalOf(receipted);
    const double paid = totalOf(payment);
    // The charts need more than the figures do. With no rows, a total amount of "500" and both
    // flows "0", the figures show but the charts stay hidden, as there is nothing to draw.
    state.chartsShown = state.statsShown && !(received == 0 && paid == 0 && rows.isEmpty());
    QList<std::pair<QString, double>> amounts;
    // The bars add up only the rows loaded so far, so they can change as further pages arrive,
    // while the donut uses the totals of the whole reply. Payments and receipts both go in under
    // the party's name with no regard to their type.
    for (const Row& row : rows)
        amounts.append({partyName(row), report_detail::amountOrZero(row.amount)});
    // The centre figure is the total amount text as the controller holds it; it is not computed
    // here from the two slices.
    state.charts = {.donutTitle = c.reportType.toUpper() + QStringLiteral(" Flow Overview"),
                    .donutSubtitle = QStringLiteral("Inflow (Receipts) vs Outflow (Payments)"),
                    .donut = {{.label = QStringLiteral("Receipts (In)"), .value = received, .color = QColor::fromRgba(0xFF10B981)},
                              {.label = QStringLiteral("Payments (Out)"), .value = paid, .color = QColor::fromRgba(0xFFEF4444)}},
                    .centerTitle = QStringLiteral("Net"),
                    .centerValue = QStringLiteral("₹") + amount,
                    .barsTitle = QStringLiteral("Top Counterparties by Volume"),
                    .barsSubtitle = QStringLiteral("Largest parties associated with transactions"),
                    .bars = BookReportHeader::topFive(BookReportHeader::sumByName(amounts), {0xFF3B82F6, 0xFF6366F1, 0xFF8B5CF6, 0xFFF59E0B, 0xFF06B6D4}),
                    .noBarsText = QStringLiteral("No transaction parties found")};
    return state;
}

PdfRecord CashBankReportScreen::shareRecordFor(const CashBankReportData& row)
{
    // The opposite account is the one the PDF is shared with. Without it the phone number and
    // country code are empty texts and the name is absent.
    const auto& account = row.oppositeAccountDetail;
    return PdfRecord{.countryCode = account ? account->countryCode.value_or(QString()) : QString(),
                     .invoiceNumber = row.voucherNumber,
                     .pdfUrl = row.invoiceUrl,
                     .phoneNumber = account ? account->mobile.value_or(QString()) : QString(),
                     .customerName = account ? account->name : std::nullopt};
}

// Both actions are offered without checking for an invoice, so a caller must first make sure the
// row has one, as _showActionMenu does.
QList<ReportAction> CashBankReportScreen::actionsFor(const CashBankReportData& row)
{
    const QPointer<CashBankReportScreen> self(this);
    const QString url = invoiceOf(row);
    const PdfRecord record = shareRecordFor(row);
    return {{.key = QStringLiteral("view"),
             .label = QStringLiteral("View PDF"),
             .icon = QStringLiteral("picture_as_pdf"),
             .color = QColor::fromRgba(0xFFD32F2F),
             .onTap = [self, url] {
                 if (self)
                     self->_handlePdfView(url);
             }},
            {.key = QStringLiteral("whatsapp"),
             .label = QStringLiteral("Share via WhatsApp"),
             .icon = QStringLiteral("share"),
             .color = QColor::fromRgba(0xFF15803D),
             .onTap = [record] { bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(record), QStringLiteral("cash book share")); }}};
}

void CashBankReportScreen::_showActionMenu(const CashBankReportData& row)
{
    // A row without an invoice has nothing to view or share, so no sheet opens for it.
    if (invoiceOf(row).isEmpty())
        return;
    bx::startDetached(ReportActionSheet::show(this, {.title = row.voucherNumber.value_or(QStringLiteral("Invoice")),
                                                     .subtitle = partyName(row),
                                                     .actions = actionsFor(row)}),
                      QStringLiteral("cash book actions"));
}

void CashBankReportScreen::_handlePdfView(const QString& url)
{
    // The viewer arrives through a callback, by which time the screen may have closed. If it is
    // still there, its frame shows the viewer inline; if not, nothing else here would take the
    // widget, so it is deleted. The second callback clears the inline view by passing null.
    const QPointer<CashBankReportScreen> self(this);
    bx::startDetached(CardActionHelper::handlePdfViewSimple(
                          url, QStringLiteral("Invoice"), std::nullopt, m_title,
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          },
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          }),
                      QStringLiteral("cash book invoice"));
}
