/*
 * Builds one product's ledger page twice, as a wide table and as narrow cards, both fed by one
 * controller and one list model. The constructor makes those two first, because both layout
 * builders use them, then stacks the layouts and shows the one that fits. Taps on rows and menus
 * start detached coroutines that check the row and the user's rights, wait for a form or a
 * question, and fetch the ledger again after a change. Opening-stock rows are kept out of editing
 * and deleting. Coroutines hold the page through a guarded pointer and test it again after a wait,
 * since the page may be closed meanwhile.
 */
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_screen.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_controller.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Stock Product Ledger");
const QString kEmptyTitle = QStringLiteral("No Ledger Found");
const QString kEmptyText = QStringLiteral("No ledger data available or matches your search.");
constexpr QRgb kPage = 0xFFF7F6F2;
constexpr int kTableMinWidth = 1100;
constexpr int kLoadMoreDistance = 200;

QString textOr(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

// An absent text becomes an empty AnyValue, a present one a JSON string, so "12" goes to the
// formatters as text and not as the number 12.
bx::json::AnyValue anyOf(const std::optional<QString>& text)
{
    return text ? bx::json::AnyValue(nlohmann::ordered_json(text->toStdString())) : bx::json::AnyValue();
}

// Colours are written 0xAARRGGBB and fromRgba keeps the alpha byte: 0xFF64748B is the opaque
// colour 100, 116, 139.
QWidget* plainCell(const QString& text, QRgb color, bool bold, bool boxed)
{
    return new StockDataTableCell(text, QColor::fromRgba(color), bold, boxed);
}

// Style-sheet form of a colour with its own alpha: the inward green 0xFF10B981 with 0.1 gives
// "rgba(16,185,129,0.1)".
QString tint(const QColor& color, qreal alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

// A total of the reply, "0" when absent.
QString totalOf(const std::optional<StockProductLedgerEntity>& data, std::optional<QString> StockProductLedgerEntity::*field)
{
    if (!data)
        return QStringLiteral("0");
    // The member pointer picks which total to read, so one function serves all the stat cards.
    const std::optional<QString>& value = (*data).*field;
    // An empty text counts as absent too, so a card shows "0" and not a blank.
    return value && !value->isEmpty() ? *value : QStringLiteral("0");
}

} // namespace

std::pair<QString, QColor> StockProductLedgerScreen::directionBadge(const std::optional<QString>& inOut)
{
    const QString text = inOut.value_or(QString());
    // The comparison is exact, so "r" is not "R": it falls to the last line and is shown as "r" in
    // grey. An absent value ends there as well, with an empty text.
    if (text == QLatin1String("R"))
        return {QStringLiteral("Inward"), QColor::fromRgba(kInward)};
    if (text == QLatin1String("I"))
        return {QStringLiteral("Outward"), QColor::fromRgba(kOutward)};
    return {text, QColor::fromRgba(kOther)};
}

StockProductLedgerScreen::StockProductLedgerScreen(qint64 productId, QString productName, QWidget* parent)
    : QWidget(parent), m_productId(productId), m_productName(std::move(productName))
{
    setObjectName(QStringLiteral("stockProductLedgerScreen"));
    setProperty("pageTitle", kTitle);
    report_kit::paintPage(this, kPage);

    // One per product: a ledger opened again for the same product shares it.
    m_controller = bx::put<StockProductLedgerController>(new StockProductLedgerController(productId), StockProductLedgerController::tagFor(productId));
    // The model's reader can be asked after the controller has gone; the guarded pointer then
    // yields an empty list instead of a dangling read.
    const QPointer<StockProductLedgerController> alive(m_controller);
    // Made before the layouts, since the table and the cards are both handed this pointer while
    // they are built.
    m_model = new bx::RxListModel<StockProductLedgerData>([alive] { return alive ? alive->ledgerList() : QList<StockProductLedgerData>(); }, {}, this);
    m_narrowScroll = new ScrollController(this);

    // The wide page is built first. Its filter follower therefore starts while m_narrowPanelHolder
    // is still null, which that follower allows for.
    QWidget* webPage = _buildWebLayout();
    QWidget* narrowPage = _buildMobileLayout();
    m_stack = new report_kit::LayoutStack(this, webPage, narrowPage, [this](bool) {
        // The panel is drawn in the layout that shows now.
        if (m_controller && m_controller->isFilterPanelOpen.peek()) {
            // The flag is already true here, so it is first turned off: the follower in
            // _buildWebLayout empties the holders, and the second set builds the sheet in the
            // holder of the layout that now shows.
            m_controller->isFilterPanelOpen.set(false);
            m_controller->isFilterPanelOpen.set(true);
        }
    });
    // Called only after m_stack is assigned, because isDesktopLayout answers true for as long as
    // m_stack is null.
    m_stack->follow();
}

StockProductLedgerScreen::~StockProductLedgerScreen()
{
    // The parts go while this is still the page their callbacks name.
    report_kit::releaseParts(this, m_web, m_cards);
    // Deleted after the parts are released, because the table and the cards were given this model.
    // Deleting a QObject child by hand also takes it off its parent, so the page does not delete
    // it a second time.
    delete m_model;
    m_model = nullptr;
}

// End-of-list handler shared by both layouts. It fetches the same ledger again; there is no next
// page to append.
void StockProductLedgerScreen::askSilentReload()
{
    // Reaching the end reloads quietly; the controller sends nothing while a load runs.
    if (m_controller && !m_controller->isLoading.peek())
        bx::startDetached(m_controller->fetchLedger(true), QStringLiteral("stock ledger reload"));
}

// Makes a new row on each call, one per layout, because a widget can sit in only one parent. Both
// rows act on the same controller, so a period chosen in one layout holds in the other.
GenericSearchFilterRow* StockProductLedgerScreen::buildFilterRow(bool withSearch)
{
    auto* c = m_controller;
    const QPointer<StockProductLedgerScreen> self(this);
    const QPointer<StockProductLedgerController> alive(c);
    GenericSearchFilterRow::Props row{.onFilterTap = [self] { if (self) self->_onFilterTap(); },
                                      .showFilter = true,
                                      .showDatePreset = true,
                                      .isFilterActive = bx::Bound<bool>::of(c, [](StockProductLedgerController* c) {
                                          (void)c->groupId(), (void)c->city(), (void)c->state(), (void)c->country(), (void)c->startDate();
                                          // The values read just above are discarded on purpose:
                                          // reading them makes the binding depend on each one,
                                          // even if hasActiveFilter stops at the first filter it
                                          // finds set.
                                          return c->hasActiveFilter();
                                      })};
    // The wide page's search is the list frame's.
    if (withSearch)
        report_kit::bindSearch(row, c);
    report_kit::bindPeriod(row, c, QStringLiteral("ledger"), &StockProductLedgerController::choosePreset);
    return new GenericSearchFilterRow(std::move(row));
}

// ---- desktop ----

QWidget* StockProductLedgerScreen::_buildWebLayout()
{
    // Puts the filter row, the table, the totals and the side panel into one list frame, and also
    // sets up the filter-panel follower that serves the narrow layout.
    auto* c = m_controller;
    const QPointer<StockProductLedgerScreen> self(this);
    const QPointer<StockProductLedgerController> alive(c);

    auto* filters = buildFilterRow(false);
    filters->setObjectName(QStringLiteral("ledgerFilterRow"));

    using Row = StockProductLedgerData;
    // Each column carries a function that makes a cell widget from a row. Values pass through
    // anyOf so that the formatters can tell an absent text from a present one.
    QList<WebTableColumn<Row>> columns{
        {QStringLiteral("Bill Date"), 12, Qt::AlignLeft, [](const Row& r) { return plainCell(formatEmptyString(anyOf(r.billDate)), 0xFF64748B, false, false); }},
        {QStringLiteral("Customer Name"), 20, Qt::AlignLeft, [](const Row& r) { return plainCell(formatEmptyString(anyOf(r.partyName)), 0xFF1E293B, true, false); }},
        {QStringLiteral("Type"), 14, Qt::AlignLeft, [](const Row& r) { return plainCell(formatEmptyString(anyOf(r.type)), 0xFF3F51B5, false, false); }},
        {QStringLiteral("In/Out"), 12, Qt::AlignLeft, [](const Row& r) -> QWidget* {
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             // The opening-stock row has no direction. Its cell is still a real widget, holding
             // only the stretch.
             if (!r.isOpeningStock()) {
                 const auto [text, color] = directionBadge(r.inOut);
                 auto* label = new QLabel(text);
                 label->setObjectName(QStringLiteral("directionBadge"));
                 // For an inward row this gives the text colour "#10b981" on the same green at a
                 // tenth of its strength.
                 label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 8px; font-size: 12px; font-weight: 600; }")
                                          .arg(color.name(), tint(color, 0.1)));
                 line->addWidget(label);
             }
             // The stretch takes up the spare width, so the badge keeps its own size at the left
             // and does not fill the column.
             line->addStretch(1);
             return holder;
         }},
        {QStringLiteral("Qty"), 12, Qt::AlignLeft, [](const Row& r) { return plainCell(formatEmptyString(anyOf(r.qty)), 0xFF607D8B, false, true); }},
        {QStringLiteral("Rate"), 12, Qt::AlignLeft, [](const Row& r) { return plainCell(formatEmptyString(anyOf(r.rate)), 0xFF0F172A, false, true); }},
        {QStringLiteral("Amount"), 14, Qt::AlignLeft, [](const Row& r) -> QWidget* {
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             line->addWidget(new StockBadge(formatCurrencyValue(anyOf(r.amount)), std::nullopt, true));
             line->addStretch(1);
             return holder;
         }},
        {QStringLiteral("Actions"), 10, Qt::AlignLeft, [self](const Row& r) -> QWidget* {
             auto* holder = new QWidget;
             auto* line = new QHBoxLayout(holder);
             line->setContentsMargins(0, 0, 0, 0);
             line->setSpacing(8);
             // The opening-stock row is formed by the server and has no voucher to open or delete,
             // so it gets no buttons.
             if (!r.isOpeningStock()) {
                 // The handlers capture the row by value. The reference r belongs to this call
                 // only, while the tap comes later, perhaps after the list has been reloaded.
                 auto* edit = new ActionIconButton({.child = new MaterialIconView(QStringLiteral("edit_outlined"), QColor::fromRgba(0xFF2563EB), 18),
                                                    .color = QColor::fromRgba(0xFF2563EB),
                                                    .onTap = [self, r] { if (self) self->_handleEdit(r); },
                                                    .tooltip = QStringLiteral("Edit")});
                 edit->setObjectName(QStringLiteral("ledgerEdit"));
                 auto* remove = new ActionIconButton({.child = new MaterialIconView(QStringLiteral("delete_outline"), QColor::fromRgba(0xFFDC2626), 18),
                                                      .color = QColor::fromRgba(0xFFDC2626),
                                                      .onTap = [self, r] { if (self) self->_handleDelete(r); },
                                                      .tooltip = QStringLiteral("Delete")});
                 remove->setObjectName(QStringLiteral("ledgerDelete"));
                 line->addWidget(edit);
                 line->addWidget(remove);
             }
             line->addStretch(1);
             return holder;
         }}};
    auto* table = new GenericWebTable<Row>({.items = m_model,
                                            .columns = std::move(columns),
                                            .onRowTap = [self](const Row& r) {
                                                // A tap anywhere on a movement does the same as its
                                                // Edit button. _handleEdit repeats the opening-stock
                                                // test, so callers that skip it here are still
                                                // stopped there.
                                                if (self && !r.isOpeningStock())
                                                    self->_handleEdit(r);
                                            },
                                            .minWidth = kTableMinWidth});
    table->setObjectName(QStringLiteral("stockLedgerTable"));
    m_table = table;

    // Assigned before the frame takes it as its side panel and before the follower below compares
    // holders with it.
    m_panelHolder = report_kit::panelHolder(QStringLiteral("ledgerFilterPanelHolder"));

    // The ledger of a product comes whole: the frame's search, no pages.
    WebListLayout::Props frame =
        report_kit::frameProps(c, kTitle, bx::Bound<bool>::of(c, [](StockProductLedgerController* c) { return c->ledgerList().isEmpty(); }));
    // The frame carries two titles: the page's fixed one from frameProps, and here the product's
    // name above the list.
    frame.listTitle = m_productName;
    frame.breadcrumbs = QStringList{QStringLiteral("Stock Report"), kTitle};
    frame.onBack = [] { AppNavigation::back(); };
    frame.filterWidget = filters;
    frame.addLabel = QStringLiteral("New Entry");
    frame.onAdd = [self] { if (self) self->_showNewOptionMenu(); };
    frame.topWidget = _buildTotalFooter();
    frame.sidePanel = m_panelHolder;
    frame.emptyTitle = kEmptyTitle;
    frame.emptySearchMessage = kEmptyText;
    // Goes straight to the controller without the isLoading test of askSilentReload.
    frame.onRefresh = [self] {
        if (self && self->m_controller)
            bx::startDetached(self->m_controller->fetchLedger(true), QStringLiteral("ledger refresh"));
    };
    frame.child = table;
    // Reaching the end reloads it quietly.
    m_web = report_kit::pagedFrame(
        std::move(frame), c,
        [self] {
            if (self)
                self->askSilentReload();
        },
        bx::Bound<bool>::constant(false), bx::Bound<bool>::constant(false));
    m_web->setObjectName(QStringLiteral("stockLedgerLayout"));
    // A second watch on the end of the list, besides the frame's own callback above. The layout
    // test matters because the wide page still exists while the narrow one shows, and its scroll
    // bar must not cause reloads then.
    report_kit::followScroll(m_web, this, [self] {
        if (self && self->m_web && self->isDesktopLayout() && report_kit::nearEnd(self->m_web->scrollView()->verticalScrollBar(), kLoadMoreDistance))
            self->askSilentReload();
    });

    // The only place where the filter sheet is put up or taken down. Other code just sets
    // isFilterPanelOpen, and this follower brings both holders into line with it.
    bx::Bound<bool>(c, c->isFilterPanelOpen).follow(m_panelHolder, [self](bool open) {
        if (!self)
            return;
        for (QWidget* holder : {self->m_panelHolder, self->m_narrowPanelHolder}) {
            // The narrow holder does not exist yet when the follower is first set up.
            if (!holder)
                continue;
            // True for one holder at most. Open on a wide page: the wide holder gives true == true
            // and gets the sheet, the narrow one gives false == true and gets nothing. On a narrow
            // page the two swap. When closed, both get nothing.
            const bool here = open && (holder == self->m_panelHolder) == self->isDesktopLayout();
            report_kit::showPanel(holder, here ? self->buildFilterPanel() : nullptr);
        }
    });
    return m_web;
}

// Makes a fresh sheet each time the panel opens, and the caller hands it to a holder. Its
// callbacks guard the controller and not the page, since they need nothing else.
QWidget* StockProductLedgerScreen::buildFilterPanel()
{
    auto* c = m_controller;
    const QPointer<StockProductLedgerController> alive(c);
    GenericFilterSheet::Props sheet{.title = QStringLiteral("Filter Ledger"),
                                    .tabs = _getFilterTabs(),
                                    .onApply = [alive] {
                                        if (alive)
                                            bx::startDetached(alive->applyFieldFilters(), QStringLiteral("ledger filters"));
                                    },
                                    .onReset = [alive] {
                                        if (alive)
                                            bx::startDetached(alive->clearFilters(), QStringLiteral("ledger filters reset"));
                                    },
                                    .showDateFilter = true,
                                    .isInline = true,
                                    .onClose = [alive] {
                                        // The sheet does not remove itself: clearing the flag lets
                                        // the follower take it out of its holder.
                                        if (alive)
                                            alive->isFilterPanelOpen.set(false);
                                    }};
    // Must come before the next line, which moves the props into the sheet; anything bound later
    // would not reach it.
    report_kit::bindPeriod(sheet, c, QStringLiteral("ledger"), &StockProductLedgerController::choosePreset);
    auto* panel = new GenericFilterSheet(std::move(sheet));
    panel->setObjectName(QStringLiteral("ledgerFilterPanel"));
    panel->setFixedWidth(GenericFilterSheet::kInlineWidth);
    return panel;
}

// Built anew for each sheet, inline or opened by tapFieldFilter. The group is chosen by id and
// name through the controller, while city, state and country are plain texts tied to the
// controller's own fields, so their contents outlast a closed sheet.
std::vector<GenericFilterTab> StockProductLedgerScreen::_getFilterTabs()
{
    auto* c = m_controller;
    const QPointer<StockProductLedgerController> alive(c);
    const GenericFilterTab group = report_kit::groupTab(c->groupNameField, [alive](qint64 id, const QString& name) {
        if (alive)
            alive->chooseGroup(id, name);
    });
    const auto text = report_kit::textTab;
    return {group, text("City", c->cityField), text("State", c->stateField), text("Country", c->countryField)};
}

void StockProductLedgerScreen::_onFilterTap()
{
    // The tabs are passed as a function and not as a ready list, which leaves it to the kit when
    // to build them.
    report_kit::tapFieldFilter(this, m_controller, QStringLiteral("Filter Ledger"), QStringLiteral("ledger"), [this] { return _getFilterTabs(); },
                               &StockProductLedgerController::choosePreset);
}

// ---- totals ----

QWidget* StockProductLedgerScreen::_buildTotalFooter()
{
    // Called once by each layout, so there are two strips of cards, both bound to the same reply.
    auto* c = m_controller;
    // One card: its label, the reply member it shows, and whether that is a quantity or a sum of
    // money.
    struct Total {
        const char* label;
        std::optional<QString> StockProductLedgerEntity::*field;
        bool quantity;
    };
    // The order here is the order on screen. The reply's opening quantity and amount have no card;
    // the opening stock is seen as a row of the ledger.
    const Total totals[] = {{"Inward", &StockProductLedgerEntity::totalInwardQty, true},
                            {"Outward", &StockProductLedgerEntity::totalOutwardQty, true},
                            {"Closing", &StockProductLedgerEntity::closingQty, true},
                            {"Inward Amt", &StockProductLedgerEntity::totalInwardAmount, false},
                            {"Outward Amt", &StockProductLedgerEntity::totalOutwardAmount, false},
                            {"Closing Amt", &StockProductLedgerEntity::closingAmount, false}};
    QList<QWidget*> cards;
    for (const Total& t : totals) {
        // The binding outlives the loop, so it copies the member pointer out of t and does not
        // refer to the local array.
        auto* card = new ReportStatCard(QString::fromLatin1(t.label), bx::Bound<QString>::of(c, [field = t.field](StockProductLedgerController* c) {
                                            return totalOf(c->reportData(), field);
                                        }),
                                        140);
        // Quantities are switched to a plain number; the amounts keep the card's default form.
        if (t.quantity)
            card->showPlainNumber();
        cards << card;
    }
    auto* strip = new AccountingStatCards({.cards = cards, .forceScroll = false});
    strip->setObjectName(QStringLiteral("ledgerStatCards"));
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("ledgerTotals"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(strip);
    const QPointer<QWidget> shown(block);
    // The totals need both a reply and at least one listed row. A reply with an empty list hides
    // the whole block, so no row of "0" cards stands over the empty message.
    bx::Bound<bool>::of(c, [](StockProductLedgerController* c) { return c->reportData().has_value() && !c->ledgerList().isEmpty(); })
        .follow(block, [shown](bool any) {
            if (shown)
                shown->setVisible(any);
        });
    return block;
}

// ---- narrow ----

QWidget* StockProductLedgerScreen::_buildMobileLayout()
{
    // Stacks the app bar, the filter row and a body that holds the list area with the filter panel
    // beside it. The list area shows one of three pages.
    auto* c = m_controller;
    const QPointer<StockProductLedgerScreen> self(this);
    const QPointer<StockProductLedgerController> alive(c);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("stockLedgerMobile"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(customAppBar(this, kTitle));

    auto* filters = buildFilterRow(true);
    filters->setObjectName(QStringLiteral("ledgerNarrowFilterRow"));
    auto* filterHolder = new QWidget;
    auto* filterLine = new QVBoxLayout(filterHolder);
    filterLine->setContentsMargins(16, 8, 16, 4);
    filterLine->addWidget(filters);
    column->addWidget(filterHolder);

    m_narrowArea = new QStackedWidget;
    m_narrowArea->setObjectName(QStringLiteral("ledgerNarrowArea"));
    auto* spinner = new ScrollToLoadSpinner({.showText = true});
    spinner->setObjectName(QStringLiteral("ledgerNarrowLoading"));

    m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 80, .spacing = 10});
    m_cards->setObjectName(QStringLiteral("stockLedgerCards"));
    auto* totals = new QWidget;
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(16, 8, 16, 0);
    totalsColumn->addWidget(_buildTotalFooter());
    // The totals go in as the list's head, so they belong to the card list and not to the column
    // above it.
    m_cards->setHeadWidget(totals);
    // A single card object is handed over and refilled for each row. Props start empty every time,
    // so a badge or an action set for one row cannot linger on the next.
    m_cards->showRows(m_model, new GenericAccountMobileCard, [](GenericAccountMobileCard* card, const StockProductLedgerData& row, bool) {
        GenericAccountMobileCard::Props p;
        p.title = row.partyName.value_or(QStringLiteral("No Name"));
        p.isStacked = true;
        p.dateText = row.billDate;
        p.footnote = row.type;
        // The badge needs a movement row and a direction that is not empty; otherwise badgeText is
        // left unset.
        if (!row.isOpeningStock() && !textOr(row.inOut).isEmpty()) {
            const auto [text, color] = directionBadge(row.inOut);
            p.badgeText = text;
            p.badgeColor = color;
        }
        p.pairs = {GenericAccountMobileCard::Pair{QStringLiteral("Qty"), formatEmptyString(anyOf(row.qty))},
                   {QStringLiteral("Rate"), formatEmptyString(anyOf(row.rate))},
                   {QStringLiteral("Amount"), formatCurrencyValue(anyOf(row.amount))}};
        // Painted in the list: the taps come back through the view.
        if (!row.isOpeningStock()) {
            // These empty handlers only tell the card that it has actions. The real work starts in
            // the cardChildClicked handler below, which knows the row by its index.
            p.onEdit = [] {};
            p.onDelete = [] {};
        }
        card->setProps(std::move(p));
    });
    const auto tap = [self](int index) {
        if (!self)
            return;
        // The row is looked up at the moment of the tap and copied, so a later reload of the model
        // cannot change the voucher that is being opened.
        const StockProductLedgerData row = self->m_model->at(index);
        if (!row.isOpeningStock())
            self->_handleEdit(row);
    };
    connect(m_cards, &CardListView::rowClicked, this, tap);
    connect(m_cards, &CardListView::rowActivated, this, tap);
    connect(m_cards, &CardListView::cardChildClicked, this, [self](int index, const QString& child) {
        // Other children of a card are ignored here; just the action menu opens the Edit and
        // Delete choices.
        if (!self || child != QLatin1String("genericActionMenu"))
            return;
        const StockProductLedgerData row = self->m_model->at(index);
        if (row.isOpeningStock())
            return;
        // popup returns at once, so the menu has to live on the heap and delete itself when it
        // closes. Its actions hold a copy of the row, because the list may reload while the menu
        // is open.
        auto* menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setObjectName(QStringLiteral("ledgerCardMenu"));
        connect(menu->addAction(QStringLiteral("Edit")), &QAction::triggered, self, [self, row] {
            if (self)
                self->_handleEdit(row);
        });
        connect(menu->addAction(QStringLiteral("Delete")), &QAction::triggered, self, [self, row] {
            if (self)
                self->_handleDelete(row);
        });
        menu->popup(QCursor::pos());
    });
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                             .scrollController = m_narrowScroll,
                                             .onLoadMore = [self] {
                                                 if (self)
                                                     self->askSilentReload();
                                             },
                                             .isLoading = {c, c->isLoading},
                                             .isLoadingMore = bx::Bound<bool>::constant(false)});
    wrapper->setObjectName(QStringLiteral("ledgerCardsWrapper"));

    m_narrowEmpty = new EmptyStateWidget({.emptyMessage = kEmptyTitle, .noMatchMessage = kEmptyText, .iconSize = 80});
    m_narrowEmpty->setObjectName(QStringLiteral("ledgerNarrowEmpty"));
    // The order of these three calls fixes the page numbers used below: 0 spinner, 1 cards, 2
    // empty message.
    m_narrowArea->addWidget(spinner);
    m_narrowArea->addWidget(wrapper);
    m_narrowArea->addWidget(m_narrowEmpty);

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_narrowArea, 1);
    // The follower set up in _buildWebLayout reads this member anew each time, so it finds the
    // holder although it was created later. It stays hidden until a sheet is put in it.
    m_narrowPanelHolder = new QWidget;
    m_narrowPanelHolder->setObjectName(QStringLiteral("ledgerNarrowPanelHolder"));
    auto* narrowPanelColumn = new QVBoxLayout(m_narrowPanelHolder);
    narrowPanelColumn->setContentsMargins(16, 0, 0, 0);
    m_narrowPanelHolder->setVisible(false);
    row->addWidget(m_narrowPanelHolder);
    column->addWidget(body, 1);

    const QPointer<QStackedWidget> area(m_narrowArea);
    bx::obx(m_narrowArea, [self, area, alive] {
        if (!self || !area || !alive)
            return;
        const bool empty = alive->ledgerList().isEmpty();
        // Tells the empty page whether a search is on, which selects between its plain and its
        // no-match message.
        self->m_narrowEmpty->setHasFilters(!alive->searchText().isEmpty());
        // Rows win over loading: with rows the cards stay on screen during a reload. An empty list
        // shows the spinner (0) while loading and the message (2) once the load has ended.
        area->setCurrentIndex(empty ? (alive->isLoading() ? 0 : 2) : 1);
    });

    StockEntryForms::floatingAddButton(page, QStringLiteral("New Entry"), [self] {
        if (self)
            self->_showNewOptionMenu();
    });
    return page;
}

// ---- row actions ----

void StockProductLedgerScreen::_handleEdit(const StockProductLedgerData& row)
{
    if (row.isOpeningStock())
        return;
    // The task runs on after this call returns, so it gets its own copy of the row and a guarded
    // pointer to the page.
    bx::startDetached(editVoucher(QPointer<StockProductLedgerScreen>(this), row), QStringLiteral("stock ledger edit"));
}

QCoro::Task<void> StockProductLedgerScreen::editVoucher(QPointer<StockProductLedgerScreen> self, StockProductLedgerData row)
{
    if (!self)
        co_return;
    // Both are needed: the id says which voucher, the type says which form can edit it. A voucher
    // id the reader could not take as a number ends here with the message.
    if (!row.voucherId || !row.type) {
        ModernToast::showError(QStringLiteral("Invalid voucher data"), self);
        co_return;
    }
    // Lowered before the lookup, so the case the server uses does not matter. The error below
    // shows the lowered text too.
    const QString type = row.type->toLower();
    const auto kind = StockEntryForms::kindForType(type);
    if (!kind) {
        ModernToast::showError(QStringLiteral("Unsupported entry type: ") + type, self);
        co_return;
    }
    // The right is checked last, after the row has proved usable, so a bad row reports its own
    // error first.
    if (!StockEntryForms::allows(self, StockEntryForms::kEditRight))
        co_return;
    AccountingEntryData entry;
    // Only the id is filled in here; the other members of the entry keep their defaults.
    entry.id = *row.voucherId;
    co_await openForm(self, kind->make, entry);
}

void StockProductLedgerScreen::_handleDelete(const StockProductLedgerData& row)
{
    if (row.isOpeningStock())
        return;
    bx::startDetached(deleteVoucher(QPointer<StockProductLedgerScreen>(this), row), QStringLiteral("stock ledger delete"));
}

QCoro::Task<void> StockProductLedgerScreen::deleteVoucher(QPointer<StockProductLedgerScreen> self, StockProductLedgerData row)
{
    if (!self)
        co_return;
    // Unlike editing, deleting needs no known type: an absent one is passed on as an empty text.
    if (!row.voucherId) {
        ModernToast::showError(QStringLiteral("Invalid voucher ID"), self);
        co_return;
    }
    if (!StockEntryForms::allows(self, StockEntryForms::kEditRight))
        co_return;
    auto* question = new YesNoDialog(QStringLiteral("Delete Entry"), QStringLiteral("Are you sure you want to delete this entry?"), QStringLiteral("Delete"));
    question->setObjectName(QStringLiteral("deleteEntryDialog"));
    const QVariant answer = co_await AppDialogHelper::getDialog(question);
    // Only a real boolean true counts as consent, so a dialog closed without an answer, giving an
    // invalid variant, deletes nothing. The page and controller are tested again because the user
    // may have left while the question was open.
    if (!(answer.typeId() == QMetaType::Bool && answer.toBool()) || !self || !self->m_controller)
        co_return;
    StockProductLedgerController* c = self->m_controller;
    // The request is tied to the controller's life by ownedBy, since the controller may be
    // released while the reply is awaited.
    const bool deleted = co_await bx::ownedBy(c, c->deleteEntry(*row.voucherId, row.type.value_or(QString())));
    // Reloads only after a successful delete, so the rows and the totals come from the server and
    // are not worked out here. This is a normal fetch, without the true that the quiet reloads
    // pass.
    if (deleted && self && self->m_controller)
        co_await bx::ownedBy(self->m_controller, self->m_controller->fetchLedger());
}

void StockProductLedgerScreen::_showNewOptionMenu()
{
    bx::startDetached(newEntry(QPointer<StockProductLedgerScreen>(this)), QStringLiteral("stock ledger new entry"));
}

QCoro::Task<void> StockProductLedgerScreen::newEntry(QPointer<StockProductLedgerScreen> self)
{
    if (!self || !StockEntryForms::allows(self, StockEntryForms::kAddRight))
        co_return;
    // An empty result means no kind was picked. The wait may also have outlived the page, so both
    // are tested before going on.
    const auto kind = co_await StockEntryForms::showNewEntryMenu(self);
    if (!kind || !self)
        co_return;
    // No entry is passed, which sets a new voucher apart from an edit in openForm.
    co_await openForm(self, kind->make, std::nullopt);
}

QCoro::Task<void> StockProductLedgerScreen::openForm(QPointer<StockProductLedgerScreen> self, std::function<GenericEntryController*()> make,
                                                     std::optional<AccountingEntryData> entry)
{
    // Shared end of editing and adding: make builds the form's controller, and entry is present
    // only for an edit.
    if (!self)
        co_return;
    // The ledger's vouchers open inside the desktop's content area.
    const std::optional<int> navigator = ResponsiveHelper::isWebDesktop(self) ? std::optional<int>(1) : std::nullopt;
    const bool saved = co_await StockEntryForms::openEntryForm(std::move(make), std::move(entry), navigator);
    // A form closed without saving leaves the ledger as it is; a saved one fetches it again, as
    // the voucher may change both rows and totals.
    if (saved && self && self->m_controller)
        co_await bx::ownedBy(self->m_controller, self->m_controller->fetchLedger());
}
