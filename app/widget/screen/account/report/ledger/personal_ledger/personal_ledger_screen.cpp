/*
 * Builds one party's ledger page in two bodies, a table for wide windows and cards for narrow
 * ones, both fed by one list model over the controller's lines. Data flows from the controller's
 * reactive values into the bound totals, the model and a single observer that sets the title, the
 * statement buttons and the charts. Taps, menus and buttons go back to the controller as detached
 * tasks, behind weak pointers because the page or the controller may be gone by the time a
 * callback runs. The constructor creates the frame, the toolbar and both sets of charts before it
 * registers the observer, which touches them all.
 */
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"

#include "app/web/route_screens.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/ledger/ledger_widgets.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Registration is a side effect of initialising this constant, so nothing needs to read it. The id
// is read through its text form, so a number and a string are taken alike: " 42 " gives 42, while
// "abc" or a missing value gives 0.
const bool kPersonalLedgerScreen = AppPages::registerScreen(QStringLiteral("/personalLedger"), [](const QVariantMap& values) {
    // An id that does not read as a number names no account (0): the page asks for nothing.
    return new PersonalLedgerScreen(values.value(QStringLiteral("accountId")).toString().trimmed().toLongLong(),
                                    values.value(QStringLiteral("accountName")).toString());
});

// The colours are written as alpha, red, green, blue. The leading FF matters because
// QColor::fromRgba keeps the alpha byte; with 00 there the colour would be fully transparent.
constexpr QRgb kPlGreen = 0xFF10B981;
constexpr QRgb kPlRed = 0xFFEF4444;
constexpr QRgb kPlIndigo = 0xFF3E3C98;

using PlRow = PersonalLedgerData;

// The member pointer lets one function bind any of the controller's totals. Fifteen significant
// digits keep large sums in plain form: 1234567.5 stays "1234567.5", where Qt's default of six
// digits would give "1.23457e+06".
bx::Bound<QString> plTotal(PersonalLedgerController* c, bx::Rx<double> PersonalLedgerController::*field)
{
    return bx::Bound<QString>::of(c, [field](PersonalLedgerController* c) { return QString::number((c->*field)(), 'g', 15); });
}

// Blank text counts as missing, but other text is returned untrimmed: "  " gives an empty string
// and " A1 " stays " A1 ". The dereference is reached only when the optional holds a value, since
// a missing one takes the first branch.
QString plTextOr(const std::optional<QString>& text)
{
    return text.value_or(QString()).trimmed().isEmpty() ? QString() : *text;
}

// Reads with peek, so calling this does not make an observer follow the totals. A caller that must
// redraw on a change has to read both totals itself, as the observer in the constructor does.
QList<ChartItem> plTurnoverItems(const PersonalLedgerController* c)
{
    return {{.label = QStringLiteral("Total Credit"), .value = c->totalCredit.peek(), .color = QColor::fromRgba(kPlGreen)},
            {.label = QStringLiteral("Total Debit"), .value = c->totalDebit.peek(), .color = QColor::fromRgba(kPlRed)}};
}

} // namespace

PersonalLedgerScreen::PersonalLedgerScreen(qint64 accountId, QString accountName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("personalLedgerScreen"));
    // The tag is kept because the destructor needs the same key to find this page's controller
    // again.
    m_tag = PersonalLedgerController::tagFor(accountId);
    _controller = bx::screenController<PersonalLedgerController>([accountId, accountName] { return new PersonalLedgerController(accountId, accountName); },
                                                          m_tag);
    auto* c = _controller;
    // Callbacks that need the page capture self, and those that need only the controller capture
    // alive. Each tests its pointer before use, since menus, viewers and detached tasks can call
    // back late.
    const QPointer<PersonalLedgerScreen> self(this);
    const QPointer<PersonalLedgerController> alive(c);

    m_exportIcon = ledgerIconButton(QStringLiteral("table_chart"), QColor::fromRgba(kPlGreen), QStringLiteral("Export to Excel"), [alive] {
        if (alive)
            bx::startDetached(alive->exportPersonalLedgerExcel(), QStringLiteral("personal ledger export"));
    });
    m_exportIcon->setObjectName(QStringLiteral("exportIcon"));
    // The statement goes through the page rather than straight to the controller, because on a
    // wide window the viewer has to be placed inside this page's frame.
    m_viewPdf = ledgerIconButton(QStringLiteral("picture_as_pdf"), Qt::black, QStringLiteral("View PDF"), [self] {
        if (self)
            self->_handleStatementPdfView();
    });
    m_viewPdf->setObjectName(QStringLiteral("viewPdfIcon"));

    // The two-line title follows the reply's account.
    auto* title = new QWidget;
    title->setObjectName(QStringLiteral("ledgerTitle"));
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    m_titleLine = new QLabel(title);
    m_titleLine->setObjectName(QStringLiteral("ledgerTitleName"));
    textStyleW700(QColor::fromRgba(0xFF1E293B), 16).applyTo(m_titleLine);
    m_subtitleLine = new QLabel(title);
    m_subtitleLine->setObjectName(QStringLiteral("ledgerTitleDetail"));
    textStyleW500(QColor::fromRgba(0xFF64748B), 12).applyTo(m_subtitleLine);
    // The heights are read after the text styles are applied, so that the styled font can count. A
    // reserved line keeps the title block the same height before and after the reply fills it.
    m_subtitleLine->setMinimumHeight(m_subtitleLine->fontMetrics().height());
    m_titleLine->setMinimumHeight(m_titleLine->fontMetrics().height());
    titleColumn->addWidget(m_titleLine);
    titleColumn->addWidget(m_subtitleLine);

    // The hasSearch callback holds its own copy of this handle, so it can follow the width flag
    // without going through the page.
    const auto wide = m_wide;
    // The title given here is only the starting one; the observer below writes the name again from
    // the reply. If the controller is gone, a refresh returns an already finished task, so the
    // frame still has something to await.
    m_frame = new ReportPageFrame(
        {.title = c->displayAccountName(),
         .onRefresh = [alive]() -> QCoro::Task<void> { return alive ? alive->refreshList() : bx::finishedTask(); },
         // One reply holds the whole ledger: the end of the list asks for nothing.
         .onLoadMore = [] {},
         .isLoading = {c, c->isLoading},
         .isLoadingMore = {c, c->isLoadingMore},
         .isEmpty = bx::Bound<bool>::of(c, [](PersonalLedgerController* c) { return c->ledgerEntries().isEmpty(); }),
         .hasSearch = bx::Bound<bool>::of(c,
                                          [wide](PersonalLedgerController* c) {
                                              // A chosen period counts as a search only on a
                                              // narrow window. With a start date set and no search
                                              // text, this is false when wide and true when
                                              // narrow; with search text it is true in both.
                                              const bool search = !c->searchText().isEmpty();
                                              return (*wide)() ? search : search || c->startDate().has_value();
                                          }),
         .narrowActions = {m_exportIcon, m_viewPdf},
         .emptyMessage = QStringLiteral("No Ledger Found"),
         .noMatchMessage = QStringLiteral("No ledger data available."),
         .narrowTitle = title,
         .narrowEmptyMessage = QStringLiteral("No Transactions Found"),
         .narrowNoMatchMessage = QStringLiteral("No transaction data available or matches your search."),
         // Back to where the ledger was opened from (the account ledger, a report), not the home.
         .onBack =
             [self] {
                 // Steps back directly only when this page is the navigator's current one and
                 // there is something beneath it. Otherwise the general route helper decides. If
                 // the page is already gone, neither branch runs.
                 bx::Navigator* here = self ? bx::Navigator::of(self) : nullptr;
                 if (here && here->canPop() && here->isCurrent(self))
                     here->back();
                 else if (self)
                     bx::startDetached(AppNavigation::popOrGoHome(self), QStringLiteral("leave the ledger"));
             }},
        this);

    // The filter is marked active by the start date alone; the search text does not count here.
    GenericSearchFilterRow::Props filters{.showDatePreset = true,
                                          .isFilterActive = bx::Bound<bool>::of(c, [](PersonalLedgerController* c) { return c->startDate().has_value(); })};
    // Both bind helpers fill in the props, so they must run before the props are moved into the
    // filter row.
    report_kit::bindSearch(filters, c);
    report_kit::bindPeriod(filters, c, QStringLiteral("personal ledger"));
    auto* filterRow = new GenericSearchFilterRow(std::move(filters));
    filterRow->setObjectName(QStringLiteral("reportFilterRow"));
    m_frame->setFilterRow(filterRow);

    // These are the same two actions as the narrow icons above. The bar is shown or hidden by
    // placeLayout, while the statement button inside it is handled by the observer, since it also
    // depends on there being a PDF.
    const LedgerToolbar toolbar = ledgerToolbar(
        QColor::fromRgba(kPlIndigo),
        [self] {
            if (self)
                self->_handleStatementPdfView();
        },
        QColor::fromRgba(kPlGreen), [alive] {
            if (alive)
                bx::startDetached(alive->exportPersonalLedgerExcel(), QStringLiteral("personal ledger export"));
        });
    m_toolbar = toolbar.bar;
    m_statement = toolbar.statement;
    m_export = toolbar.exporter;
    m_frame->setToolbar(m_toolbar);

    // Once the controller is gone the source yields an empty list instead of reading a dead
    // object. The table and the cards share the model built on it, so both layouts show the same
    // lines in the same order.
    const auto source = [alive] { return alive ? alive->ledgerEntries() : QList<PlRow>(); };
    const bx::Bound<bool> hasRows = bx::Bound<bool>::of(c, [](PersonalLedgerController* c) { return !c->ledgerEntries().isEmpty(); });
    const QList<std::pair<QString, bx::Bound<QString>>> totals = {{QStringLiteral("Credit"), plTotal(c, &PersonalLedgerController::totalCredit)},
                                                                   {QStringLiteral("Debit"), plTotal(c, &PersonalLedgerController::totalDebit)},
                                                                   {QStringLiteral("Closing"), plTotal(c, &PersonalLedgerController::closingBalance)}};
    // Lines without ids are told apart by nothing else; they are all kept.
    auto* model = new bx::RxListModel<PlRow>(source, {.sameRow = [](const PlRow& a, const PlRow& b) { return a.id == b.id && a.voucherId == b.voucherId; }}, this);

    auto* wideBody = new QWidget;
    auto* wideColumn = new QVBoxLayout(wideBody);
    wideColumn->setContentsMargins(0, 0, 0, 0);
    wideColumn->setSpacing(16);
    {
        // Each layout gets charts of its own, because a widget can sit under only one parent. The
        // observer must therefore update both pairs, or the hidden one would be stale after the
        // window is resized.
        ReportDonutChart* donut = nullptr;
        LedgerBarsOrText* bars = nullptr;
        const auto [first, second] = buildCharts(&donut, &bars);
        m_wideDonut = donut;
        m_wideBars = bars;
        auto* head = new LedgerTotalsBlock({.totals = totals, .firstChart = first, .secondChart = second, .hasRows = hasRows, .wide = true});
        head->setObjectName(QStringLiteral("ledgerTotalsWide"));
        wideColumn->addWidget(head);
    }
    using Column = WebTableColumn<PlRow>;
    // Captured by value in the column builders below, which are called after this constructor has
    // returned; a reference to this local would dangle.
    const auto cell = [](QString text, QRgb color, bool bold, bool chip) { return new StockDataTableCell(std::move(text), QColor::fromRgba(color), bold, chip); };
    const QList<Column> columns = {
        {.title = QStringLiteral("Date"), .flex = 12, .cellBuilder = [cell](const PlRow& r) { return cell(plTextOr(r.date), 0xFF64748B, false, false); }},
        {.title = QStringLiteral("Name"), .flex = 20, .cellBuilder = [cell](const PlRow& r) { return cell(r.displayName(), 0xFF1E293B, true, false); }},
        {.title = QStringLiteral("Voucher Type"), .flex = 14, .cellBuilder = [cell](const PlRow& r) { return cell(plTextOr(r.voucherType), 0xFF64748B, false, false); }},
        {.title = QStringLiteral("Voucher No"), .flex = 12, .cellBuilder = [cell](const PlRow& r) { return cell(plTextOr(r.voucherNo), 0xFF64748B, false, false); }},
        {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [cell](const PlRow& r) { return cell(formatCurrencyValue(r.credit), kPlGreen, false, true); }},
        {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [cell](const PlRow& r) { return cell(formatCurrencyValue(r.debit), 0xFFF97316, false, true); }},
        {.title = QStringLiteral("Balance"), .flex = 14, .cellBuilder = [](const PlRow& r) { return new StockBadge(formatCurrencyValue(r.balance), std::nullopt, true); }},
        {.title = QStringLiteral("Action"), .flex = 8, .textAlign = Qt::AlignCenter, .cellBuilder = [self](const PlRow& r) -> QWidget* {
             // A cell builder has to return a widget, so an empty one stands in when the page is
             // gone.
             if (!self)
                 return new QWidget;
             auto* menu = new GenericActionMenu(self->rowActions(r));
             menu->setObjectName(QStringLiteral("rowActionMenu"));
             return menu;
         }}};
    // Tapping a row does the same as its menu's edit action: both hand the line to handleEdit.
    auto* table = new GenericWebTable<PlRow>({.items = model,
                                            .columns = columns,
                                            .onRowTap =
                                                [alive](const PlRow& r) {
                                                    if (alive)
                                                        bx::startDetached(alive->handleEdit(r), QStringLiteral("open a ledger voucher"));
                                                },
                                            .minWidth = 1100});
    table->setObjectName(QStringLiteral("reportTable"));
    wideColumn->addWidget(table);
    m_frame->setWideBody(wideBody);

    {
        ReportDonutChart* donut = nullptr;
        LedgerBarsOrText* bars = nullptr;
        const auto [first, second] = buildCharts(&donut, &bars);
        m_narrowDonut = donut;
        m_narrowBars = bars;
        auto* head = new LedgerTotalsBlock({.totals = totals, .firstChart = first, .secondChart = second, .hasRows = hasRows, .wide = false});
        head->setObjectName(QStringLiteral("ledgerTotalsNarrow"));
        // The head goes into the card list at a definite width of 358 pixels. setFixedWidth sets
        // both the minimum and the maximum, so both are reset afterwards; leaving either would
        // stop the head from following the window's width.
        head->setFixedWidth(358);
        m_cards = makeHeadedCardList(head);
        head->setMinimumWidth(0);
        head->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_cards->setObjectName(QStringLiteral("reportCards"));
    m_cards->showRows(model, new GenericAccountMobileCard, [self](GenericAccountMobileCard* card, const PlRow& r, bool) {
        // The props are built anew for each line, so no action or text is carried over from
        // another one. Only three of the six pairs are used; the rest stay empty.
        GenericAccountMobileCard::Props props{.title = r.displayName(),
                                              .pairs = {{{QStringLiteral("Credit"), formatCurrencyValue(r.credit)},
                                                         {QStringLiteral("Debit"), formatCurrencyValue(r.debit)},
                                                         {QStringLiteral("Balance"), formatCurrencyValue(r.balance)},
                                                         {},
                                                         {},
                                                         {}}},
                                              .isStacked = true,
                                              .dateText = r.date,
                                              .numberText = r.voucherNo,
                                              .footnote = r.voucherType};
        // onView is empty for a line without an invoice, since rowActions sets it only when there
        // is a URL.
        if (self) {
            const GenericActionMenu::Props actions = self->rowActions(r);
            props.onView = actions.onView;
            props.onEdit = actions.onEdit;
            props.editLabel = QStringLiteral("Edit Entry");
        }
        card->setProps(std::move(props));
        // The new body comes in hidden (reparented into the drawn card); shown, it counts in
        // the card's height, else the card is drawn as an empty strip.
        for (QWidget* part : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->setVisible(true);
    });
    // The row comes from a view signal and may not name a line, for example -1 or an index past
    // the end after a reload, so it is checked before the model is read.
    const auto open = [alive, model](int row) {
        if (alive && row >= 0 && row < model->rowCount())
            bx::startDetached(alive->handleEdit(model->at(row)), QStringLiteral("open a ledger voucher"));
    };
    connect(m_cards, &CardListView::rowClicked, this, open);
    connect(m_cards, &CardListView::rowActivated, this, open);
    // The menu button is recognised by its object name, so this text must match the name the card
    // gives it. Clicks on other parts of a card are ignored here.
    connect(m_cards, &CardListView::cardChildClicked, this, [this](int row, const QString& name) {
        if (name == QLatin1String("genericActionMenu"))
            openCardMenu(row);
    });
    m_frame->setNarrowBody(m_cards);

    // The title, the statement's controls and the charts follow the reply.
    bx::obx(this, [self] {
        // The QPointer is still set while this class's destructor body runs, so it cannot tell
        // that the page is closing. m_closing covers that time, when removing the controller could
        // set off another run.
        if (!self || self->m_closing)
            return;
        PersonalLedgerController* c = self->_controller;
        const auto info = c->accountInfo();
        const QString name = info ? info->displayName() : c->accountName;
        self->m_titleLine->setText(name);
        const QString detail = info ? subtitleOf(*info) : QString();
        // The detail line keeps its place even while empty: the app bar places its title once,
        // and a line shown later was drawn over the name.
        self->m_subtitleLine->setText(detail);
        // The frame may have no header or no title label, so both are tested before the name is
        // written there too.
        if (auto* header = self->m_frame->header(); header && header->titleLabel())
            header->titleLabel()->setText(name);
        self->m_frame->setProperty("pageTitle", name);
        const bool hasPdf = !c->pdfUrl().isEmpty();
        // Read as a call rather than with peek, so a change of width runs the observer again. With
        // a PDF, a wide window shows the toolbar button and a narrow one the icon; without a PDF
        // both are hidden.
        const bool wideNow = (*self->m_wide)();
        self->m_statement->setVisible(hasPdf && wideNow);
        self->m_viewPdf->setVisible(hasPdf && !wideNow);
        // These two reads look idle but subscribe the observer to the totals. plTurnoverItems only
        // peeks at them, so without these lines the donut would not follow a change in debit or
        // credit.
        c->totalDebit();
        c->totalCredit();
        const double closing = c->closingBalance();
        const QList<ChartItem> recent = recentEntryItems(c->ledgerEntries());
        // Starting from the donut's current props keeps its title and stroke width; only the items
        // and the centre value are replaced.
        for (ReportDonutChart* donut : {self->m_wideDonut, self->m_narrowDonut}) {
            ReportDonutChart::Props props = donut->props();
            props.items = plTurnoverItems(c);
            props.centerValue = rupees(QString::number(closing, 'g', 15));
            donut->setProps(props);
        }
        for (LedgerBarsOrText* bars : {self->m_wideBars, self->m_narrowBars})
            bars->setItems(recent);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    new WindowWidthWatcher(this, [this] { placeLayout(); });
    // The width flag needs a first value without waiting for a resize. This runs last because
    // setting the flag can wake the observer, and the toolbar must already exist.
    placeLayout();
}

PersonalLedgerScreen::~PersonalLedgerScreen()
{
    // Set before the controller is removed, so that the observer does nothing from here on. The
    // removal below compares pointers as well as the tag: if a different controller is now
    // registered for this account, it is left in place.
    m_closing = true;
    // The ledger goes with its page; another account's stays.
    if (bx::findOrNull<PersonalLedgerController>(m_tag) == _controller)
        bx::remove<PersonalLedgerController>(m_tag);
}

void PersonalLedgerScreen::placeLayout()
{
    // The flag is set before the toolbar is updated, since the next line reads it back. Everything
    // else that depends on the width follows the flag itself.
    m_wide->set(ResponsiveHelper::isWebDesktop(this));
    m_toolbar->setVisible(m_wide->peek());
}

// Makes a new pair of charts on each call. The returned cards go into the layout, while the out
// parameters hand back the charts inside them, which the page keeps for later updates. The first
// values are peeked, as the observer takes care of changes.
std::pair<QWidget*, QWidget*> PersonalLedgerScreen::buildCharts(ReportDonutChart** donut, LedgerBarsOrText** bars)
{
    *donut = new ReportDonutChart({.items = plTurnoverItems(_controller), .centerTitle = QStringLiteral("Closing"),
                                   .centerValue = rupees(QString::number(_controller->closingBalance.peek(), 'g', 15)), .strokeWidth = 20});
    (*donut)->setObjectName(QStringLiteral("turnoverDonut"));
    auto* first = new ReportChartCard({.title = QStringLiteral("Account Turnover Ratio"),
                                       .subtitle = QStringLiteral("Total Credit vs Debit volume"),
                                       .child = *donut,
                                       .height = 250});
    *bars = new LedgerBarsOrText({.maxBarWidth = 24, .valuePrefix = QStringLiteral("₹")}, QStringLiteral("No transaction entries"));
    (*bars)->setObjectName(QStringLiteral("recentEntriesBars"));
    auto* second = new ReportChartCard({.title = QStringLiteral("Recent Entries Flow"),
                                        .subtitle = QStringLiteral("Entry amounts (Green: Credit, Red: Debit)"),
                                        .child = *bars,
                                        .height = 250});
    return {first, second};
}

// Gives the donut of the layout now in use; the other layout's donut exists too and holds the same
// figures.
ReportDonutChart* PersonalLedgerScreen::turnoverChart() const
{
    return m_wide->peek() ? m_wideDonut : m_narrowDonut;
}

LedgerBarsOrText* PersonalLedgerScreen::recentChart() const
{
    return m_wide->peek() ? m_wideBars : m_narrowBars;
}

QList<ChartItem> PersonalLedgerScreen::recentEntryItems(const QList<PersonalLedgerData>& lines)
{
    QList<ChartItem> items;
    // Looks at the first seven lines in list order, not at seven usable ones. A skipped line still
    // uses its place, so ten lines with nothing on the third give six bars. n counts from 1
    // because it may appear in a label.
    for (int n = 1; n <= std::min<int>(7, int(lines.size())); ++n) {
        const PlRow& line = lines[n - 1];
        const double debit = report_detail::amountOf(line.debit).value_or(0);
        const double credit = report_detail::amountOf(line.credit).value_or(0);
        // Debit wins when both sides are positive: debit 500 and credit 200 give a red bar of 500,
        // while debit 0 and credit 200 give a green one of 200. An amount that cannot be read
        // counts as 0.
        const double value = debit > 0 ? debit : credit;
        // Written as a negation so that a NaN is dropped along with zero and negative amounts.
        if (!(value > 0))
            continue;
        // The label falls back from the voucher number to the date, then to the line's position: a
        // third line with neither is labelled "#3".
        QString label = line.voucherNo.value_or(QString());
        if (label.isEmpty())
            label = line.date ? *line.date : QStringLiteral("#") + QString::number(n);
        const QString detail = line.voucherType ? *line.voucherType : line.displayName();
        items.append({.label = label, .value = value, .color = QColor::fromRgba(debit > 0 ? kPlRed : kPlGreen), .detail = detail});
    }
    return items;
}

QString PersonalLedgerScreen::subtitleOf(const AccountInfo& info)
{
    QStringList parts;
    const QString name = info.name.value_or(QString()).trimmed();
    const QString company = info.companyName.value_or(QString()).trimmed();
    // The person's name is added only when there is also a company and the two differ, ignoring
    // case. Name "Main Store", company "Store Group" and city "Pune" give "Main Store • Pune";
    // with name "STORE GROUP" only "Pune" is left. With nothing to show the result is an empty
    // string.
    if (!name.isEmpty() && !company.isEmpty() && name.compare(company, Qt::CaseInsensitive) != 0)
        parts << name;
    const QString city = info.city.value_or(QString()).trimmed();
    if (!city.isEmpty())
        parts << city;
    return parts.join(QStringLiteral(" • "));
}

// Serves both the table's menu and the cards, so the two layouts offer the same actions. The line
// is copied into the callbacks, because the list may be reloaded while a menu is open.
GenericActionMenu::Props PersonalLedgerScreen::rowActions(const PersonalLedgerData& line)
{
    GenericActionMenu::Props props;
    const QPointer<PersonalLedgerScreen> self(this);
    if (!line.invoiceUrl.value_or(QString()).isEmpty()) {
        props.onView = [self, line] {
            if (self)
                self->_handleItemPdfView(line);
        };
    }
    const QPointer<PersonalLedgerController> alive(_controller);
    props.onEdit = [alive, line] {
        if (alive)
            bx::startDetached(alive->handleEdit(line), QStringLiteral("open a ledger voucher"));
    };
    return props;
}

void PersonalLedgerScreen::openCardMenu(int row)
{
    // Peeked, since this is a single lookup on a click and nothing should follow it. The bounds
    // check covers a row that no longer exists after a reload.
    const auto lines = _controller->ledgerEntries.peek();
    if (row < 0 || row >= lines.size())
        return;
    GenericActionMenu::Props props = rowActions(lines[row]);
    props.editLabel = QStringLiteral("Edit Entry");
    openLedgerRowMenu(m_cards->viewport(), std::move(props), m_rowMenu);
}

void PersonalLedgerScreen::_handleItemPdfView(const PersonalLedgerData& line)
{
    const QPointer<PersonalLedgerScreen> self(this);
    // The controller calls the first callback to take the viewer out of the frame and the second
    // to put one in. If the page has closed before the viewer arrives, no frame can take it, so it
    // is deleted here instead of leaking.
    bx::startDetached(_controller->viewInvoicePdf(
                          line,
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          },
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          }),
                      QStringLiteral("ledger invoice"));
}

void PersonalLedgerScreen::_handleStatementPdfView()
{
    const QPointer<PersonalLedgerScreen> self(this);
    // Follows the same hand-over as the invoice viewer. Both use the frame's one inline view, so
    // passing null clears whichever document is there.
    bx::startDetached(_controller->viewLedgerPdf(
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          },
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          }),
                      QStringLiteral("ledger statement"));
}
