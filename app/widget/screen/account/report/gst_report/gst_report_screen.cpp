/*
 * Builds the GST report page twice over one controller: a table for wide windows and a card list
 * for narrow ones, with a LayoutStack holding both. The two pages share m_controller and m_model,
 * so a change in the controller's rows, totals or filters reaches both. Static helpers turn a
 * voucher row into labels, dates, amounts and routes. The header block of cards, badges and charts
 * is built once per layout and redraws itself through obx blocks, which read the controller's
 * reactive fields first and then touch widgets with tracking off. User actions start controller
 * calls or navigation as detached tasks, so callbacks hold weak pointers and check them.
 */
#include "app/widget/screen/account/report/gst_report/gst_report_screen.h"

#include "app/web/route_screens.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/core/round2.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/account/report/gst_report/gst_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/report/report_query.h"
#include "app/widget/screen/account/utils/account_entry_type_helper.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/material_icons.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The constant exists for the side effect of its initialiser: the route is registered during
// static initialisation, while the screen itself is only constructed when the factory is called.
const bool kGstScreen = AppPages::registerScreen(QStringLiteral("/gstReport"), [](const QVariantMap&) { return new GstReportScreen; });

const QString kTitle = QStringLiteral("GST Report");
constexpr QRgb kPage = 0xFFF7F6F2;
constexpr QRgb kTeal = 0xFF0D9488;
constexpr QRgb kViolet = 0xFF7C3AED;
constexpr QRgb kAmber = 0xFFD97706;
constexpr QRgb kGreen = 0xFF16A34A;
constexpr QRgb kOrangeRed = 0xFFF04319;
constexpr QRgb kGrey = 0xFF6B7280;
constexpr QRgb kSky = 0xFF0284C7;
constexpr QRgb kPrimary = 0xFF3E3C98;
// At least 1200: the amount columns keep their titles whole.
constexpr int kTableMinWidth = 1320;
// Measured in scroll bar units, which are pixels for a QScrollArea: the next page is asked for
// once the wide page is this close to its end.
constexpr int kLoadMoreDistance = 200;
// Applies to the summary badges of the narrow page alone; below it they are laid out in pairs
// instead of flowing.
constexpr int kNarrowFlowWidth = 600;

// A total, followed by the region that reads it.
double readTotal(GstReportController* c, bx::Rx<double> GstReportController::*field)
{
    // The call operator is the tracked read, unlike peek(), so using this inside an obx block
    // subscribes the block to the chosen total.
    return (c->*field)();
}

// Picks one amount of the summary through a member pointer. While no summary has arrived the
// result is 0, so a chart gets a zero bar instead of a missing one.
double summaryAmount(const std::optional<GstReportSummary>& summary, bx::json::AnyValue GstReportSummary::*field)
{
    return summary ? report_detail::amountOrZero((*summary).*field) : 0;
}

QLabel* styled(const QString& text, const QString& style, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

// Empties a layout but keeps the layout object for reuse. Widgets are hidden first because
// deleteLater only takes effect back in the event loop, and until then an old widget would still
// be painted beside its replacement. The layout items belong to the caller after takeAt, hence the
// delete.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QWidget* amountCell(const QString& text, QRgb color, bool bold)
{
    auto* label = styled(text, QStringLiteral("color: %1; font-size: 13px; font-weight: %2; background: transparent;")
                                   .arg(QColor::fromRgba(color).name(), bold ? QStringLiteral("700") : QStringLiteral("500")));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// ---- the rules ----

QString GstReportScreen::normalizedType(const std::optional<QString>& entryType)
{
    // Gives the rules below one spelling to compare: " Sales Invoice " becomes "sales_invoice",
    // and a missing type becomes an empty string. Each whitespace character turns into its own
    // underscore, so two spaces between the words give two underscores.
    QString type = entryType.value_or(QString()).trimmed().toLower();
    type.replace(QRegularExpression(QStringLiteral("\\s")), QStringLiteral("_"));
    return type;
}

// Matches whole normalized names, so each alias has to be listed: "credit_note" and "sales_return"
// both show as Sales Return. This is stricter than sourceRoute, which accepts longer names
// containing the same words.
GstReportScreen::TypeLook GstReportScreen::typeLook(const std::optional<QString>& entryType)
{
    const QString type = normalizedType(entryType);
    // Labels are read as Latin-1, so a label passed here must stay within that character set.
    const auto look = [](const char* label, QRgb color) { return TypeLook{QString::fromLatin1(label), QColor::fromRgba(color)}; };
    if (type == QLatin1String("sales_invoice") || type == QLatin1String("sales"))
        return look("Sales Invoice", kTeal);
    if (type == QLatin1String("purchase_invoice") || type == QLatin1String("purchase"))
        return look("Purchase Invoice", kViolet);
    if (type == QLatin1String("gst_expense") || type == QLatin1String("gst_expenses") || type == QLatin1String("expense"))
        return look("GST Expenses", kAmber);
    if (type == QLatin1String("sales_return") || type == QLatin1String("credit_note"))
        return look("Sales Return", kGreen);
    if (type == QLatin1String("purchase_return") || type == QLatin1String("debit_note"))
        return look("Purchase Return", kOrangeRed);
    if (type.isEmpty())
        return look("-", kGrey);
    // An unknown kind keeps the text it came with, in its original case and spacing, and is only
    // marked by the grey colour.
    return {entryType.value_or(QString()), QColor::fromRgba(kGrey)};
}

// Finds the entry screen for a voucher kind. The long names match as substrings, so "gst_expenses"
// is caught by "gst_expense", while the short "sales", "purchase" and "expense" must match
// exactly; as substrings they would also catch names such as "sales_return". The first match wins,
// so the order of the tests counts.
std::optional<QString> GstReportScreen::sourceRoute(const std::optional<QString>& entryType)
{
    const QString type = normalizedType(entryType);
    if (type.contains(QLatin1String("sales_invoice")) || type == QLatin1String("sales"))
        return QStringLiteral("/salesEntry");
    if (type.contains(QLatin1String("purchase_invoice")) || type == QLatin1String("purchase"))
        return QStringLiteral("/purchaseEntry");
    if (type.contains(QLatin1String("gst_expense")) || type == QLatin1String("expense"))
        return QStringLiteral("/gstExpenseEntry");
    if (type.contains(QLatin1String("sales_return")) || type.contains(QLatin1String("credit_note")))
        return QStringLiteral("/creditNoteWithStock");
    if (type.contains(QLatin1String("purchase_return")) || type.contains(QLatin1String("debit_note")))
        return QStringLiteral("/debitNoteWithStock");
    // No route means the row has no source screen, and _onSourceViewTap then does nothing.
    return std::nullopt;
}

// Prefers the invoice's own date, returned exactly as received. A missing or blank one falls back
// to the start of the selected period, written as year-month-day, and without a period there is no
// date at all; callers choose what to show then.
std::optional<QString> GstReportScreen::rowDate(const GstReportData& row, const std::optional<QDate>& start)
{
    if (row.invoiceDate && !row.invoiceDate->trimmed().isEmpty())
        return *row.invoiceDate;
    if (start)
        return start->toString(QStringLiteral("yyyy-MM-dd"));
    return std::nullopt;
}

// The sign of the net selects title and colour, and the value is shown without a sign: -250
// becomes "GST Credit" with 250, while 250 becomes "Net GST Payable" with 250. The comparison uses
// the unrounded number; rounding comes later in money().
GstReportScreen::NetCard GstReportScreen::netCard(double net)
{
    if (net > 0)
        return {QStringLiteral("Net GST Payable"), QColor::fromRgba(kOrangeRed), net};
    if (net == 0)
        return {QStringLiteral("Net GST"), QColor::fromRgba(kSky), 0};
    return {QStringLiteral("GST Credit"), QColor::fromRgba(kGreen), std::fabs(net)};
}

QString GstReportScreen::money(double amount)
{
    // Totals are computed numbers, so they are rounded and then written with exactly two decimals:
    // 1200.5 is handed to the formatter as "1200.50".
    return CurrencyHelper::formatAmountWithCurrency(QString::number(bx::round2(amount), 'f', 2));
}

// Row amounts keep the text they arrived with instead of going through a double, so no rounding
// happens here as it does in money(). Empty, JSON null and blank values all become "0" before
// formatting.
QString GstReportScreen::rowMoney(const bx::json::AnyValue& amount)
{
    const QString text = amount.isEmpty() || amount.json().is_null() ? QString() : amount.text().trimmed();
    return CurrencyHelper::formatAmountWithCurrency(text.isEmpty() ? QStringLiteral("0") : text);
}

QString GstReportScreen::detailLine(const GstReportData& row)
{
    return QStringLiteral("Taxable: ") + rowMoney(row.taxableAmount) + QStringLiteral(" | CGST: ") + rowMoney(row.cgstAmount) +
           QStringLiteral(" | SGST: ") + rowMoney(row.sgstAmount) + QStringLiteral(" | IGST: ") + rowMoney(row.igstAmount);
}

// ---- the page ----

GstReportScreen::GstReportScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gstReportScreen"));
    setProperty("pageTitle", kTitle);
    report_kit::paintPage(this, kPage);

    // The order in this constructor matters. Both page builders read m_controller and m_model, and
    // the narrow one also hands m_narrowScroll to its scroll wrapper, so these three must exist
    // before either builder runs.
    m_controller = bx::screenController<GstReportController>(GstReportController::kTag);
    const QPointer<GstReportController> alive(m_controller);
    // The model pulls its rows from the controller and yields an empty list once the controller is
    // gone. Two rows count as the same voucher only if both id and entry type agree, so equal ids
    // of different kinds stay separate rows.
    m_model = new bx::RxListModel<GstReportData>([alive] { return alive ? alive->reportList() : QList<GstReportData>(); },
                                                 {.sameRow = [](const GstReportData& a, const GstReportData& b) {
                                                      return a.id == b.id && a.entryType == b.entryType;
                                                  }},
                                                 this);
    m_narrowScroll = new ScrollController(this);
    QWidget* webPage = _buildWebLayout();
    QWidget* narrowPage = _buildMobileLayout();
    // Both pages are complete by now; the stack takes them in the order wide, narrow.
    m_stack = new report_kit::LayoutStack(this, webPage, narrowPage);
    m_stack->follow();
}

GstReportScreen::~GstReportScreen()
{
    // The parts go while this is still the page their callbacks name.
    report_kit::releaseParts(this, m_web, m_cards);
    // The model goes after the parts that display it. It is a child of this widget, so without the
    // explicit delete it would live on until the QWidget base destructor, when the members of this
    // class are already gone; deleting it here also removes it from the parent's child list, so it
    // is not deleted twice.
    delete m_model;
    m_model = nullptr;
}

GenericSearchFilterRow* GstReportScreen::buildFilterRow(bool withSearch)
{
    auto* c = m_controller;
    const QPointer<GstReportScreen> self(this);
    const QPointer<GstReportController> alive(c);
    // The filter mark depends on the period and the chosen kind, not on the search text. The test
    // stops at a set start date without reading the kind, which does no harm: the result cannot
    // change until the start date does.
    GenericSearchFilterRow::Props row{
        .onFilterTap = [self] { if (self) self->_showFilterSheet(); },
        .showFilter = true,
        .showDatePreset = true,
        .isFilterActive = bx::Bound<bool>::of(c, [](GstReportController* c) { return c->startDate().has_value() || !c->selectedType().trimmed().isEmpty(); })};
    // The wide page's search is the list frame's.
    if (withSearch)
        report_kit::bindSearch(row, c);
    // Clearing the period here clears it alone: the search and the kind stay.
    report_kit::bindPeriod(row, c, QStringLiteral("GST"));
    return new GenericSearchFilterRow(std::move(row));
}

// ---- desktop ----

QWidget* GstReportScreen::_buildWebLayout()
{
    auto* c = m_controller;
    const QPointer<GstReportScreen> self(this);
    const QPointer<GstReportController> alive(c);
    // Built without a search binding, because the surrounding list frame supplies the search box
    // on this page.
    m_desktopFilters = buildFilterRow(false);
    m_desktopFilters->setObjectName(QStringLiteral("gstFilterRow"));

    using Row = GstReportData;
    // Uses peek() because a cell is filled on demand and should not subscribe to the period. The
    // column shows "-" where rowDate finds neither an invoice date nor a period start.
    const auto dateOf = [alive](const Row& row) {
        return rowDate(row, alive ? alive->startDate.peek() : std::nullopt).value_or(QStringLiteral("-"));
    };
    // Blank text counts as missing, but text that has content is returned untrimmed.
    const auto textOr = [](const std::optional<QString>& text) { return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("-"); };
    QList<WebTableColumn<Row>> columns{
        WebTableColumn<Row>::text(QStringLiteral("Date"), 10, dateOf),
        {QStringLiteral("Type"), 12, Qt::AlignLeft, [](const Row& row) -> QWidget* {
             // The chip sits in a holder with a stretch behind it, so that it keeps its natural
             // width at the left instead of filling the column.
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             line->addWidget(AccountEntryTypeHelper::buildChip(holder, row.entryType.value_or(QString())));
             line->addStretch(1);
             return holder;
         }},
        WebTableColumn<Row>::text(QStringLiteral("Invoice No"), 12, [](const Row& row) { return row.invoiceNumberDisplay(); }),
        WebTableColumn<Row>::text(QStringLiteral("Party Name"), 16, [textOr](const Row& row) { return textOr(row.accountName); }),
        {QStringLiteral("GST No"), 14, Qt::AlignLeft, [textOr](const Row& row) -> QWidget* {
             auto* label = styled(textOr(row.gstNumber), QStringLiteral("color: #6B7280; font-size: 13px; background: transparent;"));
             return label;
         }},
        {QStringLiteral("Taxable Amount"), 12, Qt::AlignRight, [](const Row& row) { return amountCell(rowMoney(row.taxableAmount), 0xFF1E293B, false); }},
        {QStringLiteral("CGST"), 10, Qt::AlignRight, [](const Row& row) { return amountCell(rowMoney(row.cgstAmount), kGrey, false); }},
        {QStringLiteral("SGST"), 10, Qt::AlignRight, [](const Row& row) { return amountCell(rowMoney(row.sgstAmount), kGrey, false); }},
        {QStringLiteral("IGST"), 10, Qt::AlignRight, [](const Row& row) { return amountCell(rowMoney(row.igstAmount), kSky, false); }},
        {QStringLiteral("Total GST"), 12, Qt::AlignRight, [](const Row& row) { return amountCell(rowMoney(row.totalGst), kAmber, true); }},
        {QStringLiteral("Total Amount"), 12, Qt::AlignRight, [](const Row& row) { return amountCell(rowMoney(row.totalAmount), kPrimary, true); }},
        {QStringLiteral("Actions"), 10, Qt::AlignRight, [self](const Row& row) -> QWidget* {
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             // The tap handler captures its own copy of the row, so it still refers to the voucher
             // that was drawn even if the list changes in the meantime.
             auto* eye = new ActionIconButton({.child = new MaterialIconView(QStringLiteral("visibility_outlined"), QColor::fromRgba(kPrimary), 18),
                                               .onTap = [self, row] { if (self) self->_onSourceViewTap(row); },
                                               .tooltip = QStringLiteral("View Source Entry")});
             eye->setObjectName(QStringLiteral("gstViewSource"));
             line->addStretch(1);
             line->addWidget(eye);
             return holder;
         }}};
    // The table reads the same model as the narrow card list, so neither layout keeps rows of its
    // own.
    auto* table = new GenericWebTable<Row>({.items = m_model, .columns = std::move(columns), .minWidth = kTableMinWidth});
    table->setObjectName(QStringLiteral("gstReportTable"));
    m_table = table;

    // The frame decides between table and empty state by this binding, which follows the
    // controller's row list.
    WebListLayout::Props frame = report_kit::frameProps(c, kTitle, bx::Bound<bool>::of(c, [](GstReportController* c) { return c->reportList().isEmpty(); }));
    frame.filterWidget = m_desktopFilters;
    frame.topWidget = _buildHeaderBlock(true);
    frame.emptyTitle = QStringLiteral("No GST Report Data Found");
    frame.emptySearchMessage = QStringLiteral("No records matching your search query");
    // A refresh is started without waiting for it; the widgets pick up the result through the
    // reactive fields. The task name identifies this detached call.
    frame.onRefresh = [alive] { if (alive) bx::startDetached(alive->fetchReport(true), QStringLiteral("GST refresh")); };
    frame.child = table;
    // The frame receives a way to load the next page along with the two flags that describe
    // paging, so it can ask for more by itself. onWideScroll below is a second trigger for the
    // same controller call.
    m_web = report_kit::pagedFrame(
        std::move(frame), c,
        [alive] {
            if (alive)
                bx::startDetached(alive->loadMore(), QStringLiteral("GST next page"));
        },
        {c, c->hasMore}, {c, c->isLoadingMore});
    m_web->setObjectName(QStringLiteral("gstReportLayout"));
    report_kit::followScroll(m_web, this, [self] {
        if (self)
            self->onWideScroll();
    });
    return m_web;
}

// Asks for the next page when the wide list is scrolled near its end. It leaves early while the
// narrow layout is active, because the wide page still exists behind it and its scroll position
// must not cause loading.
void GstReportScreen::onWideScroll()
{
    QScrollArea* scroll = m_web ? m_web->scrollView() : nullptr;
    auto* c = m_controller;
    if (!scroll || !c || !isDesktopLayout())
        return;
    // Scrolling fires this many times within the same 200 pixels. The flags let a request through
    // only if more rows exist and neither a first page nor a next page is already on its way. They
    // are peeked, since this is an event handler and not a tracked block.
    if (report_kit::nearEnd(scroll->verticalScrollBar(), kLoadMoreDistance) && c->hasMore.peek() && !c->isLoadingMore.peek() && !c->isLoading.peek())
        bx::startDetached(c->loadMore(), QStringLiteral("GST next page"));
}

// ---- the header block: cards, summary, charts ----

QWidget* GstReportScreen::_buildHeaderBlock(bool desktop)
{
    // Called once for each layout, as a widget can have only one parent. The object names differ
    // so the two blocks can be told apart.
    auto* block = new QWidget;
    block->setObjectName(desktop ? QStringLiteral("gstHeaderBlock") : QStringLiteral("gstHeaderBlockNarrow"));
    auto* column = new QVBoxLayout(block);
    // On the wide page the block leaves 8 pixels below itself; on the narrow page the surrounding
    // head column sets the spacing.
    column->setContentsMargins(0, 0, 0, desktop ? 8 : 0);
    column->setSpacing(14);
    column->addWidget(_buildTopSummaryCards(desktop));
    column->addWidget(_buildSummarySection(desktop));
    column->addWidget(_buildGstCharts(desktop));
    return block;
}

QWidget* GstReportScreen::_buildTopSummaryCards(bool desktop)
{
    auto* c = m_controller;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("gstStatCards"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // The reactive block may run at any later change, so it reaches the holder and the controller
    // through weak pointers and gives up if either has gone.
    const QPointer<QWidget> shown(holder);
    const QPointer<GstReportController> alive(c);
    // Built again with each first page's totals.
    bx::obx(holder, [shown, alive, desktop] {
        if (!shown || !alive)
            return;
        // All reactive reads come before the untracked scope: these five totals and the net are
        // what makes the block run again. A value read further down would not trigger a redraw.
        const double totals[] = {readTotal(alive, &GstReportController::totalTaxable), readTotal(alive, &GstReportController::totalCgst),
                                 readTotal(alive, &GstReportController::totalSgst),    readTotal(alive, &GstReportController::totalIgst),
                                 readTotal(alive, &GstReportController::totalGst)};
        const NetCard net = netCard(alive->netGstPayable());
        // From here on reads are not recorded, so whatever the newly built cards read while being
        // constructed does not become a dependency of this block.
        const bx::detail::RxTrackingScope untracked(nullptr);
        clearLayout(shown->layout());
        struct Spec {
            const char* title;
            QRgb color;
            const char* icon;
        };
        // Same order as totals above: entry i of one describes entry i of the other, and the loop
        // bound of 5 is the length of both. Adding a card means changing all three.
        const Spec specs[] = {{"Total Taxable", kAmber, "receipt_long"},
                              {"CGST", kOrangeRed, "account_balance"},
                              {"SGST", kOrangeRed, "account_balance_wallet"},
                              {"IGST", kSky, "public"},
                              {"Total GST", kAmber, "summarize"}};
        QList<QWidget*> cards;
        for (int i = 0; i < 5; ++i)
            cards << AccountingStatCards::buildStatCard(QColor::fromRgba(specs[i].color), QString::fromLatin1(specs[i].icon),
                                                        QString::fromLatin1(specs[i].title), money(totals[i]));
        // The net card stands apart from the loop because its title and colour depend on the sign
        // of the value, as chosen by netCard.
        auto* last = AccountingStatCards::buildStatCard(net.color, QStringLiteral("payments"), net.title, money(net.value));
        last->setObjectName(QStringLiteral("gstNetCard"));
        cards << last;
        auto* strip = new AccountingStatCards({.cards = cards, .forceScroll = false});
        strip->setObjectName(desktop ? QStringLiteral("gstStatStrip") : QStringLiteral("gstStatStripNarrow"));
        shown->layout()->addWidget(strip);
        // Qt shows a widget added to the layout of a visible parent only through a queued call.
        // Taking over the holder's state here makes the rebuilt strip appear at once.
        strip->setVisible(shown->isVisible() || !shown->isHidden());
    });
    return holder;
}

QWidget* GstReportScreen::_buildSummarySection(bool desktop)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("gstSummary"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one object, so the border and the white ground are not inherited by
    // the title or the badges inside.
    card->setStyleSheet(QStringLiteral("#gstSummary { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(styled(QStringLiteral("GST Summary Breakdown"), QStringLiteral("color: #1E293B; font-weight: 700; font-size: 14px; background: transparent;")));
    auto* badges = new QWidget(card);
    badges->setObjectName(QStringLiteral("gstSummaryBadges"));
    column->addWidget(badges);

    const QPointer<QWidget> area(badges);
    const QPointer<GstReportController> alive(m_controller);
    // Rebuilds the badges from scratch, both when the summary changes and when the narrow page
    // changes width. Nothing is carried over between runs, so it can be called repeatedly.
    const auto place = [area, alive, desktop] {
        if (!area || !alive)
            return;
        // Peeked because this also runs from the width watcher, outside any tracking; the
        // subscription is made by the obx block further down.
        const std::optional<GstReportSummary> summary = alive->summary.peek();
        struct Badge {
            const char* label;
            bx::json::AnyValue GstReportSummary::*field;
            QRgb color;
        };
        const Badge specs[] = {{"Sales GST", &GstReportSummary::salesGst, kTeal},
                               {"Purchase GST", &GstReportSummary::purchaseGst, kViolet},
                               {"Expense GST", &GstReportSummary::expenseGst, kAmber},
                               {"Sales Return GST", &GstReportSummary::salesReturnGst, kGreen},
                               {"Purchase Return GST", &GstReportSummary::purchaseReturnGst, kOrangeRed}};
        // A widget accepts only one layout, so the old one must be gone before a new one is
        // installed on the same area. Deleting it does not delete the labels, which is why they
        // are removed separately. On the first run there is no layout and deleting null does
        // nothing.
        delete area->layout();
        for (QWidget* old : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            old->hide();
            old->deleteLater();
        }
        QList<QLabel*> labels;
        for (const Badge& b : specs) {
            const QColor color = QColor::fromRgba(b.color);
            QColor ground = color;
            // The ground is the badge's own colour at a tenth of its opacity. It has to be written
            // with HexArgb below, since the plain name() form leaves the alpha out.
            ground.setAlphaF(0.1f);
            // Without a summary the badge shows the formatted "0", the same text rowMoney gives
            // for a missing amount.
            const QString amount = summary ? rowMoney((*summary).*(b.field)) : rowMoney({});
            auto* label = new QLabel(QString::fromLatin1(b.label) + QStringLiteral(": ") + amount, area);
            label->setObjectName(QStringLiteral("gstSummaryBadge"));
            label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 6px 10px; "
                                                "font-size: 12px; font-weight: 600; }")
                                     .arg(color.name(), ground.name(QColor::HexArgb), color.name()));
            labels << label;
        }
        // In halves the amount goes under its label: a half is too narrow for both on a line.
        const bool halves = !desktop && area->width() > 0 && area->width() < kNarrowFlowWidth;
        // Swapping the text is enough to get two lines: "Sales GST: " followed by the amount
        // becomes "Sales GST:" with the amount underneath.
        if (halves) {
            for (QLabel* label : labels)
                label->setText(label->text().replace(QStringLiteral(": "), QStringLiteral(":\n")));
        }
        // Narrow and under 600 wide: two badges a line in equal halves.
        if (halves) {
            auto* grid = new QVBoxLayout(area);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(6);
            // Steps through the labels in pairs. With five badges the lines start at 0, 2 and 4,
            // and the last has no partner, so a stretch of equal weight takes the other half and
            // keeps the badge from growing to full width.
            for (int i = 0; i < labels.size(); i += 2) {
                auto* line = new QHBoxLayout;
                line->setSpacing(8);
                line->addWidget(labels[i], 1);
                if (i + 1 < labels.size())
                    line->addWidget(labels[i + 1], 1);
                else
                    line->addStretch(1);
                grid->addLayout(line);
            }
        } else {
            auto* flow = new FlowLayout(area, 10);
            flow->setContentsMargins(0, 0, 0, 0);
            for (QLabel* label : labels)
                flow->addWidget(label);
        }
        // Labels created under a parent that is already visible stay hidden until shown, which is
        // the case on each rebuild after the first display.
        for (QLabel* label : labels)
            label->show();
    };
    bx::obx(badges, [alive, place] {
        if (!alive)
            return;
        // The value is discarded: this tracked read only subscribes the block to the summary, and
        // place() then fetches the value with peek().
        alive->summary();
        const bx::detail::RxTrackingScope untracked(nullptr);
        place();
    });
    // The narrow arrangement follows the card's width.
    if (!desktop) {
        // Width is not a reactive field, so the choice between halves and flow needs its own
        // trigger. The wide page flows at any width and therefore has no watcher.
        auto* watcher = new WindowWidthWatcher(badges, [place, area] {
            if (area)
                place();
        });
        Q_UNUSED(watcher);
    }
    return card;
}

QWidget* GstReportScreen::_buildGstCharts(bool desktop)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("gstCharts"));
    QBoxLayout* line = report_kit::chartRow(holder, desktop);

    auto* donut = new ReportDonutChart({.strokeWidth = 20});
    donut->setObjectName(QStringLiteral("gstComponentsChart"));
    auto* components = new ReportChartCard(
        {.title = QStringLiteral("GST Components Distribution"), .subtitle = QStringLiteral("CGST, SGST & IGST proportions"), .child = donut, .padding = 18, .height = 250});
    components->setObjectName(QStringLiteral("gstComponentsCard"));
    auto* bars = new ReportBarChart({.maxBarWidth = 28, .valuePrefix = QStringLiteral("₹")});
    bars->setObjectName(QStringLiteral("gstFlowChart"));
    auto* flow = new ReportChartCard({.title = QStringLiteral("GST Flow & Settlement"),
                                      .subtitle = QStringLiteral("Output Tax vs Input Tax Credit (ITC)"),
                                      .child = bars,
                                      .padding = 18,
                                      .height = 250});
    flow->setObjectName(QStringLiteral("gstFlowCard"));
    line->addWidget(components, 1);
    line->addWidget(flow, 1);

    const QPointer<QWidget> shown(holder);
    const QPointer<ReportDonutChart> donutAlive(donut);
    const QPointer<ReportBarChart> barsAlive(bars);
    const QPointer<GstReportController> alive(m_controller);
    // One block feeds both charts, so they change together. The values are read up front for the
    // same reason as in the stat cards: only reads made before the untracked scope cause another
    // run.
    bx::obx(holder, [shown, donutAlive, barsAlive, alive] {
        if (!shown || !donutAlive || !barsAlive || !alive)
            return;
        const double cgst = alive->totalCgst();
        const double sgst = alive->totalSgst();
        const double igst = alive->totalIgst();
        const double total = alive->totalGst();
        const double net = alive->netGstPayable();
        const std::optional<GstReportSummary> summary = alive->summary();
        const bool noRows = alive->reportList().isEmpty();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // Nothing to draw: no tax and no voucher.
        shown->setVisible(!(cgst == 0 && sgst == 0 && igst == 0 && noRows));
        // The current props are copied, changed and handed back, so settings given at
        // construction, such as the stroke width, survive each update.
        auto d = donutAlive->props();
        d.items = {{QStringLiteral("CGST"), cgst, QColor::fromRgba(0xFF3B82F6)},
                   {QStringLiteral("SGST"), sgst, QColor::fromRgba(0xFF10B981)},
                   {QStringLiteral("IGST"), igst, QColor::fromRgba(0xFF8B5CF6)}};
        d.centerTitle = QStringLiteral("Total GST");
        // The centre shows a whole number without decimals, unlike the cards, which keep two.
        d.centerValue = QStringLiteral("₹") + QString::number(qint64(bx::roundWhole(total)));
        donutAlive->setProps(std::move(d));
        auto b = barsAlive->props();
        // Three bars come from the summary and are 0 until it arrives; the fourth is the net. A
        // negative net is drawn as a positive bar with another label and colour: -250 becomes "Net
        // Credit" at 250. Zero falls under "Net Payable" here, while netCard has a neutral title
        // for it.
        b.items = {{QStringLiteral("Sales (Output)"), summaryAmount(summary, &GstReportSummary::salesGst), QColor::fromRgba(0xFF3B82F6)},
                   {QStringLiteral("Purchase (ITC)"), summaryAmount(summary, &GstReportSummary::purchaseGst), QColor::fromRgba(0xFF10B981)},
                   {QStringLiteral("Expense Tax"), summaryAmount(summary, &GstReportSummary::expenseGst), QColor::fromRgba(0xFFF59E0B)},
                   net >= 0 ? ChartItem{QStringLiteral("Net Payable"), net, QColor::fromRgba(0xFFEF4444)}
                            : ChartItem{QStringLiteral("Net Credit"), std::fabs(net), QColor::fromRgba(0xFF06B6D4)}};
        barsAlive->setProps(std::move(b));
    });
    return holder;
}

// ---- narrow ----

QWidget* GstReportScreen::_buildMobileLayout()
{
    auto* c = m_controller;
    const QPointer<GstReportScreen> self(this);
    const QPointer<GstReportController> alive(c);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("gstReportMobile"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(customAppBar(this, kTitle));

    // Page 0 is the full-area spinner and page 1 the list; the obx block at the end of this method
    // switches between them by index, so the order of the two addWidget calls matters.
    auto* stack = new QStackedLayout;
    auto* spinner = new ScrollToLoadSpinner({.showText = true});
    spinner->setObjectName(QStringLiteral("gstNarrowLoading"));

    m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 24, .spacing = 10});
    m_cards->setObjectName(QStringLiteral("gstCards"));
    // The filter row, the totals, the summary, the charts and the empty state scroll with the cards.
    auto* head = new QWidget;
    // Everything above the cards lives in this one column, which becomes the list's head widget
    // and so shares its scroll position.
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(16, 8, 16, 4);
    headColumn->setSpacing(12);
    m_narrowFilters = buildFilterRow(true);
    m_narrowFilters->setObjectName(QStringLiteral("gstNarrowFilterRow"));
    headColumn->addWidget(m_narrowFilters);
    headColumn->addWidget(_buildHeaderBlock(false));
    m_narrowEmpty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No GST Data Found"), .noMatchMessage = QStringLiteral("No Data found")});
    m_narrowEmpty->setObjectName(QStringLiteral("gstNarrowEmpty"));
    // The empty state sits inside the scrolling head and not in a page of its own, so it gets a
    // fixed height; the filter row stays reachable above it.
    m_narrowEmpty->setFixedHeight(300);
    headColumn->addWidget(m_narrowEmpty);
    m_cards->setHeadWidget(head);
    // Fills a card for one row. It starts from fresh Props each time, so optional parts that this
    // row lacks are left at their defaults and nothing from another row can remain.
    m_cards->showRows(m_model, new GenericAccountMobileCard, [alive](GenericAccountMobileCard* card, const GstReportData& row, bool) {
        GenericAccountMobileCard::Props p;
        p.isEntryLayout = true;
        p.title = row.accountName && !row.accountName->isEmpty() ? *row.accountName : QStringLiteral("-");
        if (row.gstNumber)
            p.subtitle = QStringLiteral("GST No: ") + *row.gstNumber;
        p.description = detailLine(row);
        const TypeLook look = typeLook(row.entryType);
        p.typeLabel = look.label;
        p.typeColor = look.color;
        // A row without a usable date leaves the date out, where the table prints "-". The number
        // below is treated likewise: "-" is the display text for none and is not shown on the
        // card.
        if (const auto date = rowDate(row, alive ? alive->startDate.peek() : std::nullopt))
            p.dateText = *date;
        if (const QString number = row.invoiceNumberDisplay(); number != QLatin1String("-"))
            p.numberText = number;
        p.amountText = rowMoney(row.totalAmount);
        p.amountColor = QColor::fromRgba(kPrimary);
        card->setProps(std::move(p));
    });
    // Clicking and activating a row both open its source entry. The index refers to m_model, the
    // same model the cards were given.
    connect(m_cards, &CardListView::rowClicked, this, [self](int index) {
        if (self)
            self->_onSourceViewTap(self->m_model->at(index));
    });
    connect(m_cards, &CardListView::rowActivated, this, [self](int index) {
        if (self)
            self->_onSourceViewTap(self->m_model->at(index));
    });
    // Starts the next page when the narrow list nears its end, and is bound to both loading flags,
    // which play the part that the explicit checks play in onWideScroll.
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                             .scrollController = m_narrowScroll,
                                             .onLoadMore = [alive] {
                                                 if (alive)
                                                     bx::startDetached(alive->loadMore(), QStringLiteral("GST next page"));
                                             },
                                             .isLoading = {c, c->isLoading},
                                             .isLoadingMore = {c, c->isLoadingMore}});
    wrapper->setObjectName(QStringLiteral("gstCardsWrapper"));
    auto* listColumn = new QWidget;
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(wrapper, 1);
    auto* more = new ScrollToLoadSpinner({.showText = true});
    more->setObjectName(QStringLiteral("gstNarrowLoadingMore"));
    listLayout->addWidget(more);
    stack->addWidget(spinner);
    stack->addWidget(listColumn);
    column->addLayout(stack, 1);

    const QPointer<EmptyStateWidget> empty(m_narrowEmpty);
    const QPointer<ScrollToLoadSpinner> moreAlive(more);
    bx::obx(listColumn, [stack, empty, moreAlive, alive] {
        if (!empty || !moreAlive || !alive)
            return;
        // Together with the loading flag this gives the states of the page: no rows while loading
        // shows the spinner, no rows afterwards the empty state, and existing rows stay visible
        // during a reload.
        const bool none = alive->reportList().isEmpty();
        const bool loading = alive->isLoading();
        // Tells the empty state whether to say that nothing matches or that there is no data.
        // Unlike the mark on the filter row, the search text counts here too.
        empty->setHasFilters(!alive->searchText().isEmpty() || alive->startDate().has_value() || !alive->selectedType().trimmed().isEmpty());
        empty->setVisible(none && !loading);
        // The lower spinner is for further pages only, so it needs rows to stand under.
        moreAlive->setVisible(alive->isLoadingMore() && !none);
        stack->setCurrentIndex(none && loading ? 0 : 1);
    });
    return page;
}

// ---- actions ----

void GstReportScreen::_onSourceViewTap(const GstReportData& row)
{
    // The entry type alone picks the screen. Kinds without a route make the tap do nothing,
    // without a message.
    const auto route = sourceRoute(row.entryType);
    if (!route)
        return;
    bx::startDetached(AppNavigation::toNamedFromDashboard(*route), QStringLiteral("GST source entry"));
}

void GstReportScreen::_showFilterSheet()
{
    auto* c = m_controller;
    if (!c)
        return;
    const QPointer<GstReportController> alive(c);
    // Apart from "All", these texts equal the labels typeLook produces, and the chosen one goes to
    // the controller as it stands. Changing a label here changes the value that is sent.
    static const QStringList kTypes{QStringLiteral("All"),          QStringLiteral("Sales Invoice"), QStringLiteral("Purchase Invoice"),
                                    QStringLiteral("GST Expenses"), QStringLiteral("Sales Return"),  QStringLiteral("Purchase Return")};
    GenericFilterTab types{.label = QStringLiteral("Entry Type"), .options = kTypes, .selectionType = FilterSelectionType::chip, .isMultiSelect = false};
    const QString chosen = c->selectedType.peek().trimmed();
    // The controller stores "no kind" as an empty string, while the sheet needs a chip to mark, so
    // empty is translated to "All" here and back again when applying.
    types.ownSelected->set({chosen.isEmpty() ? QStringLiteral("All") : chosen});
    // The sheet receives a copy of types, but the copy shares this pointer, so the callbacks see
    // the chips picked there.
    const std::shared_ptr<bx::Rx<QStringList>> picked = types.ownSelected;
    FilterSheetShowOptions options{.showDateFilter = true};
    // Must come before the handler below: assigned afterwards, that handler replaces whatever
    // clear action the binding may have set.
    report_kit::bindPeriod(options, c, QStringLiteral("GST"));
    // Inside the sheet, clearing the period clears everything, the chosen kind too.
    options.onClearDateFilter = [alive, picked] {
        // The chip is reset at once so that the open sheet agrees with the filters being cleared
        // in the controller.
        picked->set({QStringLiteral("All")});
        if (alive)
            bx::startDetached(alive->clearFilters(), QStringLiteral("GST filters cleared"));
    };
    bx::startDetached(GenericFilterSheet::show(
                          this,
                          [alive, picked] {
                              // Selection is single, so only the first chip counts. Both an empty
                              // selection and "All" lead to an empty string, which means no
                              // restriction by kind; "Sales Return" is passed on unchanged.
                              const QStringList chips = picked->peek();
                              const QString first = chips.isEmpty() ? QString() : chips.first();
                              if (alive)
                                  bx::startDetached(alive->applyTypeFilter(first == QLatin1String("All") ? QString() : first), QStringLiteral("GST type"));
                          },
                          [alive] {
                              if (alive)
                                  bx::startDetached(alive->clearFilters(), QStringLiteral("GST filters reset"));
                          },
                          {types}, QStringLiteral("Filter GST Report"), std::move(options)),
                      QStringLiteral("GST filter sheet"));
}
