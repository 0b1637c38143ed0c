/*
 * Shows a catalogue of products or services as lines of tiles, with search, pull to refresh,
 * loading of further pages and an optional add button. The reactive values in the arguments drive
 * everything: the visible items are cut into lines for the list model, and present() picks
 * spinner, empty state or rows from the same values. The column count links size and data, since
 * relayoutTiles() sets it from the viewport width and the model then regroups the lines. Clicks
 * come back as a line and a control name, keys through the event filter, and both end in the
 * callbacks of the arguments. The selected index is kept in the shared CustomListController and
 * counts visible items, not lines.
 */
#include "app/widget/screen/productservice/generic/generic_product_service_list.h"

#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace catalogue_list_detail {

// Used for the search row, for the card view and in the column arithmetic. The arithmetic takes it
// off twice, so it must stay the padding the card view really has.
constexpr int kSidePadding = 16;
// The add button's style sheet has a radius of 28, half this size, which makes it round; change
// both together.
constexpr int kAddButtonSize = 56;
constexpr int kAddButtonMargin = 16;
constexpr int kNarrowPageWidth = 600;

// The slot of a tile control's name ("cartButton_2" is 2), and the name before it.
std::pair<QString, int> splitSlot(const QString& name)
{
    // Cutting at the last underscore allows names that contain one themselves. "qtyPlus_1" gives
    // "qtyPlus" and 1, "tile" gives "tile" and 0, and a name whose ending is not a number is kept
    // whole with slot 0.
    const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
    if (cut < 0)
        return {name, 0};
    bool ok = false;
    const int slot = name.mid(cut + 1).toInt(&ok);
    return ok ? std::pair<QString, int>{name.left(cut), slot} : std::pair<QString, int>{name, 0};
}

// Gives null when no such controller is registered, so the callers check the result and do without
// a selection in that case.
CustomListController* lists() { return bx::findOrNull<CustomListController>(); }

} // namespace catalogue_list_detail

using namespace catalogue_list_detail;

// The widgets are built first, because the observer that follows runs present(), which works on
// them. The desktop flag is taken from the parent where there is one, since the list itself has no
// useful width yet, and it decides the page frame in build().
GenericProductServiceList::GenericProductServiceList(GenericProductServiceListArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(m_args.isService ? QStringLiteral("serviceList") : QStringLiteral("productList"));
    m_desktop = ResponsiveHelper::isWebDesktop(parent ? parent : this);
    build();
    const QPointer<GenericProductServiceList> self(this);
    bx::obx(this, [self] {
        if (self)
            self->present();
    });
    // A list built while a first page loads shows the spinner until that page has come. A list
    // built while nothing loads keeps what the flag says: one rebuilt across 760 px would
    // otherwise spin until a fetch that never comes.
    bx::afterFrame(this, [self] {
        if (self && self->m_args.isLoading.peek(false))
            self->m_args.isDataLoaded.set(false);
    });
}

// The selected index belongs to a controller that outlives this widget. It is set back to -1, no
// selection, so that another list does not open with this one's position marked.
GenericProductServiceList::~GenericProductServiceList()
{
    if (CustomListController* c = lists())
        c->selectedTableRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

bool GenericProductServiceList::isVisibleItem(const DashboardShopProductListItems& item)
{
    // The owner's own items are shown whatever their selling flag says. For others only "no" hides
    // the item, in any letter case, so a missing flag or "Yes" keeps it visible. The owner tag, in
    // contrast, must be exactly "Own".
    if (item.ownerTag.value_or(QString()) == QLatin1String("Own"))
        return true;
    return item.isSellProduct.value_or(QString()).toLower() != QLatin1String("no");
}

// Empty entries and hidden items are dropped here, and the order of the rest is kept. The
// selection and the key handling count positions in this result, so they must all go through this
// method and not through the raw list.
CatalogueItems GenericProductServiceList::visibleItems() const
{
    CatalogueItems shown;
    for (const CatalogueItem& item : m_args.productServiceList.value())
        if (item && isVisibleItem(*item))
            shown << item;
    return shown;
}

int GenericProductServiceList::columnsFor(int width, bool desktop)
{
    if (!desktop)
        return 1;
    // The floor of 1 keeps the arithmetic sound for a view that has no width yet.
    const int room = std::max(1, width - 2 * kSidePadding);
    // As many tiles as it takes to keep each at most 420 wide.
    const int columns = (room + kTileGap + kTileMaxWidth + kTileGap - 1) / (kTileMaxWidth + kTileGap);
    // The division above rounds up. Taking a gap of 12 and a tile width of 420 as an example, a
    // view of 1000 leaves 968, and (968 + 12 + 420 + 12 - 1) / 432 gives 3 columns. The result is
    // then held to the number of tiles a ProductTileLine can carry.
    return std::clamp(columns, 1, ProductTileLine::kMaxTiles);
}

int GenericProductServiceList::tileWidthFor(int width, int columns)
{
    // The room must be computed as in columnsFor, or the tiles would not fit the columns chosen
    // there. With a gap of 12, a view of 1000 and 3 columns, each tile gets (968 - 24) / 3 = 314.
    const int room = std::max(1, width - 2 * kSidePadding);
    const int w = (room - (columns - 1) * kTileGap) / std::max(1, columns);
    // The upper limit matters when the column count was capped on a very wide view, as the shares
    // would then exceed the largest tile. A single column has no such limit and fills the room.
    return columns > 1 ? std::min(w, int(kTileMaxWidth)) : (std::max(1, w));
}

int GenericProductServiceList::bottomSpace() const
{
    if (m_args.hideScaffold)
        return 24;
    // An unbound canAdd counts as permission; a bound one decides by its value. present() uses the
    // same condition for the button itself, so the space and the button have to be changed
    // together.
    const bool button = m_args.showAddButton && (!m_args.canAdd.isBound() || m_args.canAdd.value(false));
    if (button)
        return m_args.isStandalonePage ? 80 : 150;
    return m_args.isStandalonePage ? 24 : 80;
}

// Creates the widgets once; what they show is set afterwards by present(), by the model and by
// relayoutTiles(). Callbacks go through a guarded pointer because several of them can be called
// after this list has gone.
void GenericProductServiceList::build()
{
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("catalogueListBody"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<GenericProductServiceList> self(this);

    if (!m_args.hideSearch) {
        auto* holder = new QWidget(inner);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(kSidePadding, 12, kSidePadding, 8);
        // Each callback looks up its handler in the arguments when it fires and does nothing if
        // none was given, so the caller may leave out the ones it does not need.
        m_searchRow = new GenericSearchFilterRow(
            {.searchText = m_args.searchQuery,
             .onSearchChanged = [self](const QString& t) { if (self && self->m_args.onSearchChanged) self->m_args.onSearchChanged(t); },
             .showSearch = true,
             .showFilter = false,
             .showDatePreset = true,
             .selectedPresetLabel = m_args.selectedPresetLabel,
             .filterStartDate = m_args.filterStartDate,
             .filterEndDate = m_args.filterEndDate,
             .onPresetSelected = [self](const QString& l) { if (self && self->m_args.onPresetSelected) self->m_args.onPresetSelected(l); },
             .onCustomRangeSelected = [self](QDate s, QDate e) { if (self && self->m_args.onCustomRangeSelected) self->m_args.onCustomRangeSelected(s, e); },
             .onClearDateFilter = [self] { if (self && self->m_args.onClearDateFilter) self->m_args.onClearDateFilter(); },
             .hintText = QStringLiteral("Search ") + m_args.title + QStringLiteral("...")},
            holder);
        m_searchRow->setObjectName(QStringLiteral("catalogueSearchRow"));
        line->addWidget(m_searchRow);
        column->addWidget(holder);
    }

    auto* area = new QWidget(inner);
    area->setObjectName(QStringLiteral("catalogueListArea"));
    m_states = new QStackedLayout(area);
    auto* spinnerBox = new QWidget(area);
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addStretch(1);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32}, spinnerBox);
    spinner->setObjectName(QStringLiteral("catalogueSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(1);
    m_spinner = spinnerBox;
    m_empty = new EmptyStateWidget({.emptyMessage = m_args.isService ? QStringLiteral("No services found") : QStringLiteral("No products found"),
                                    .noMatchMessage = QStringLiteral("No Data found"),
                                    .icon = IconGlyph::DocumentOutline,
                                    .iconSize = 80},
                                   area);
    m_empty->setObjectName(QStringLiteral("catalogueEmptyState"));

    m_cards = new CardListView({.sidePadding = kSidePadding, .topPadding = 8, .bottomPadding = 8, .spacing = kTileGap}, nullptr);
    m_cards->setObjectName(QStringLiteral("catalogueCards"));
    // Cuts the visible items into lines of one column count: 7 items in 3 columns give lines of 3,
    // 3 and 1. The items and the count are read reactively, so a change of either regroups the
    // lines. A line counts as the same row while its first item keeps its id, and as unchanged
    // only if all its items are equal.
    m_model = new bx::RxListModel<CatalogueItems>(
        [self] {
            CatalogueItems shown = self ? self->visibleItems() : CatalogueItems();
            const int columns = self ? std::max(1, self->m_columns()) : 1;
            QList<CatalogueItems> lines;
            for (qsizetype i = 0; i < shown.size(); i += columns)
                lines << shown.mid(i, columns);
            return lines;
        },
        {.sameRow = [](const CatalogueItems& a, const CatalogueItems& b) {
             return !a.isEmpty() && !b.isEmpty() && a.first() && b.first() && a.first()->id == b.first()->id;
         },
         .equal = [](const CatalogueItems& a, const CatalogueItems& b) { return a == b; }},
        this);
    // The tile line is a widget that gets its content from fillLine. It may have held another line
    // before, so fillLine must set everything that can differ between lines.
    m_cards->showRows(m_model, new ProductTileLine, [self](ProductTileLine* line, const CatalogueItems& items, bool) {
        if (self)
            self->fillLine(line, items, -1);
    });
    // A click arrives as the line number and the object name of the control that was hit; tapChild
    // works out the item from the two.
    connect(m_cards, &CardListView::cardChildClicked, this, [this](int line, const QString& name) { tapChild(line, name); });
    // Two filters are needed, because key presses are caught on the view itself and width changes
    // on its viewport.
    m_cards->installEventFilter(this);
    m_cards->viewport()->installEventFilter(this);
    // The view glides to the loading row only once the user has scrolled: a next page asked
    // for by a short first page leaves the first cards in sight.
    auto scrolled = std::make_shared<bx::Rx<bool>>(false);
    // The flag is shared by this connection and the loading binding below, hence the shared
    // pointer. It goes back to false when the user returns to the very top.
    connect(m_cards->verticalScrollBar(), &QScrollBar::valueChanged, m_cards, [scrolled](int value) { scrolled->set(value > 0); });
    const bx::Bound<bool> loadingMore = m_args.isLoadingMore;
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                             .scrollController = m_args.scrollController,
                                             .onLoadMore = [self] { if (self && self->m_args.onLoadMore) self->m_args.onLoadMore(); },
                                             .isLoading = m_args.isLoading,
                                             .isLoadingMore = bx::Bound<bool>::of(this, [loadingMore, scrolled](GenericProductServiceList*) {
                                                 return loadingMore.value(false) && (*scrolled)();
                                             })},
                                            nullptr);
    m_refresh = new RefreshIndicator({.child = wrapper,
                                      .onRefresh = [self]() -> QCoro::Task<void> {
                                          // Without a refresh handler a finished task is returned,
                                          // so the indicator has something to wait for and ends at
                                          // once.
                                          return self && self->m_args.onRefresh ? self->m_args.onRefresh() : bx::finishedTask();
                                      }},
                                     area);
    m_refresh->setObjectName(QStringLiteral("catalogueRefresh"));
    // Hands the indicator out to the caller, who can then start a refresh from elsewhere. The
    // caller owns the variable the pointer is written to.
    if (m_args.refreshIndicatorKey)
        *m_args.refreshIndicatorKey = m_refresh;
    // QStackedLayout makes the first widget added the current one, so the spinner is what shows
    // until present() decides otherwise.
    m_states->addWidget(m_spinner);
    m_states->addWidget(m_empty);
    m_states->addWidget(m_refresh);
    column->addWidget(area, 1);

    auto* more = new ScrollToLoadSpinner({.showText = true}, inner);
    more->setObjectName(QStringLiteral("loadingMoreRow"));
    // The loading row and the bottom space sit below the card area in the column, not inside the
    // scrolling list, so showing them makes the area shorter.
    m_moreRow = more;
    column->addWidget(more);
    m_bottom = new QWidget(inner);
    m_bottom->setObjectName(QStringLiteral("catalogueBottomSpace"));
    column->addWidget(m_bottom);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Embedded lists and desktop windows use the full width and keep the surrounding background.
    // This is decided once, while building; a later change of width alters the tiles but not this
    // frame.
    if (m_args.hideScaffold || m_desktop) {
        outer->addWidget(inner);
    } else {
        // A page of its own on narrow windows: the light page background, at most 600 wide.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xFA));
        setPalette(palette);
        // Centred, at most as wide as a phone page, the whole height (the list scrolls inside).
        inner->setMaximumWidth(kNarrowPageWidth);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(0);
        row->addWidget(inner, 1);
        row->addStretch(0);
        outer->addLayout(row);
    }

    if (m_args.showAddButton) {
        // The button is a direct child and is in no layout, so it floats over the list. Its place
        // is set by placeAddButton() after each resize and each present().
        m_add = new QPushButton(QStringLiteral("+"), this);
        m_add->setObjectName(QStringLiteral("catalogueAddButton"));
        m_add->setToolTip(m_args.isService ? QStringLiteral("Add Service") : QStringLiteral("Add Product"));
        m_add->setAccessibleName(m_add->toolTip());
        m_add->setCursor(Qt::PointingHandCursor);
        m_add->setFixedSize(kAddButtonSize, kAddButtonSize);
        m_add->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; background: #3F51B5; border: none; border-radius: 28px; font-size: 28px; "
                                            "font-weight: 500; padding-bottom: 3px; } QPushButton:focus { border: 2px solid #C5CAE9; }"));
        connect(m_add, &QPushButton::clicked, this, [self] {
            if (self && self->m_args.onAdd)
                self->m_args.onAdd();
        });
    }
}

// Runs inside the observer set up in the constructor. All reactive values are read at the top and
// the widgets are changed after that; a new value that should update the page has to be read in
// the upper part.
void GenericProductServiceList::present()
{
    const CatalogueItems shown = visibleItems();
    const bool loading = m_args.isLoading.value(false);
    const bool loaded = m_args.isDataLoaded.value(false);
    const bool filtered = !m_args.searchQuery.value().isEmpty() || !m_args.selectedPresetLabel.value().isEmpty() ||
                          m_args.filterStartDate.value().has_value();
    const bool more = m_args.isLoadingMore.value(false);
    const int space = bottomSpace();
    const bool button = m_args.showAddButton && (!m_args.canAdd.isBound() || m_args.canAdd.value(false));
    // Tracking ends here. Changing the widgets can run code that reads other reactive values, and
    // those must not become reasons to run present() again.
    const bx::detail::RxTrackingScope untracked(nullptr);
    if (!m_states)
        return;
    m_empty->setHasFilters(filtered);
    // Items that are there stay on screen even while a reload runs, so a refresh does not flash
    // the spinner. With no items, the empty state needs a finished load: loading false and loaded
    // true. With no items and loaded still false, the spinner is shown.
    if ((!loading && loaded) || !shown.isEmpty())
        m_states->setCurrentWidget(shown.isEmpty() ? static_cast<QWidget*>(m_empty) : static_cast<QWidget*>(m_refresh));
    else
        m_states->setCurrentWidget(m_spinner);
    m_moreRow->setVisible(more);
    m_bottom->setFixedHeight(space);
    if (m_add) {
        m_add->setVisible(button);
        // The button may have been hidden or covered since the last resize, so its place and its
        // position on top are set again.
        placeAddButton();
    }
    if (m_cards)
        m_cards->viewport()->update();
}

void GenericProductServiceList::placeAddButton()
{
    if (!m_add)
        return;
    const int raise = m_args.isStandalonePage ? 0 : kRaisedButton;
    // In a window of 400 by 700 on a standalone page the button's corner lies at 328, 628, which
    // is 16 from both edges. Where the list is not a page of its own, it sits higher by
    // kRaisedButton.
    m_add->move(width() - kAddButtonMargin - kAddButtonSize, height() - kAddButtonMargin - kAddButtonSize - raise);
    m_add->raise();
}

void GenericProductServiceList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

// Brings the column count and the tile sizes into line with the present width. It runs after a
// resize of the viewport and on each show.
void GenericProductServiceList::relayoutTiles()
{
    if (!m_cards)
        return;
    // Tiles from 760 px, whichever layout built the list.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    const int width = m_cards->viewport()->width();
    const int columns = columnsFor(width, m_desktop);
    // A new count regroups the model's lines through the reactive value. With the same count the
    // model has nothing to do, but the tiles may still need another width or height, so the view
    // is told to lay out again.
    if (columns != m_columns.peek())
        m_columns.set(columns);
    else
        m_cards->doItemsLayout();
}

void GenericProductServiceList::fillLine(ProductTileLine* line, const CatalogueItems& items, int) const
{
    const int selected = selectedIndex();
    const CatalogueItems shown = visibleItems();
    // The selected index counts all visible items while this method sees one line, so the index is
    // turned into an id that can be compared here. An index beyond the list, left over after a
    // filter for instance, marks nothing.
    const std::optional<qint64> selectedId =
        selected >= 0 && selected < shown.size() && shown[selected] ? shown[selected]->id : std::optional<qint64>();
    QList<ProductServiceListCard::Row> rows;
    const ProductServiceListCard::Actions actions{.edit = bool(m_args.onEdit),
                                                  .remove = bool(m_args.onDelete),
                                                  .order = bool(m_args.onOrderNow),
                                                  .cart = bool(m_args.onToggleCart)};
    for (int slot = 0; slot < items.size(); ++slot) {
        const CatalogueItem& item = items[slot];
        // An empty entry gets no tile, but the slot number still counts it. The controls are named
        // by slot, so a click on "cartButton_2" finds items[2] whether or not an earlier entry was
        // skipped.
        if (!item)
            continue;
        rows << ProductServiceListCard::Row{.item = *item,
                                            .isService = m_args.isService,
                                            .actions = actions,
                                            .quantity = quantityOf(*item),
                                            .focused = selectedId && item->id == selectedId,
                                            .slot = slot};
    }
    // The width the view paints at now: a width kept from a hidden moment would measure every
    // card at a sliver's width, as tall as its words stacked.
    const int width = tileWidthFor(m_cards ? m_cards->viewport()->width() : 360, std::max(1, m_columns.peek()));
    // Desktop tiles get the set height so that a line is even; otherwise 0 is passed. The width
    // comes from the same helper as the column count and allows for the gaps handed over here.
    line->setLine(rows, width, m_desktop ? int(kTileHeight) : 0, int(kTileGap));
}

int GenericProductServiceList::quantityOf(const DashboardShopProductListItems& item) const
{
    // Amounts chosen on the tiles are kept by item id, so they follow an item when filtering or
    // new columns move it. An item not touched yet, or one without an id, counts as 1.
    return item.id ? m_quantities.value(*item.id, 1) : 1;
}

int GenericProductServiceList::selectedIndex() const
{
    CustomListController* c = lists();
    return c ? c->selectedTableRowIndex.peek() : -1;
}

void GenericProductServiceList::runOnItem(const std::function<QCoro::Task<void>(DashboardShopProductListItems)>& action, const CatalogueItem& item)
{
    // Does nothing without a handler or an item. The action is started detached: the tap returns
    // at once, and nothing here waits for the result.
    if (action && item)
        bx::startDetached(action(*item), QStringLiteral("catalogue card action"));
}

// Turns a click into an item and an action. The names compared here have to match the object names
// of the tile's controls without their slot ending.
void GenericProductServiceList::tapChild(int line, const QString& name)
{
    // The list can have shrunk between the painting and the click, so the line is checked against
    // the model as it is now; the slot is checked against that line in the same way.
    if (!m_model || line < 0 || line >= m_model->rowCount())
        return;
    const auto [action, slot] = splitSlot(name);
    const CatalogueItems items = m_model->at(line);
    if (slot < 0 || slot >= items.size() || !items[slot])
        return;
    const CatalogueItem item = items[slot];
    if (action == QLatin1String("tile")) {
        runOnItem(m_args.onItemTap, item);
    } else if (action == QLatin1String("editButton")) {
        runOnItem(m_args.onEdit, item);
    } else if (action == QLatin1String("deleteButton")) {
        runOnItem(m_args.onDelete, item);
    } else if (action == QLatin1String("cartButton") || action == QLatin1String("orderButton")) {
        // Cart and order handlers take the chosen quantity as well as the item, which is why they
        // do not go through runOnItem.
        const auto& run = action == QLatin1String("cartButton") ? m_args.onToggleCart : m_args.onOrderNow;
        if (run)
            bx::startDetached(run(*item, quantityOf(*item)), QStringLiteral("catalogue card purchase"));
    } else if ((action == QLatin1String("qtyMinus") || action == QLatin1String("qtyPlus")) && item->id) {
        const int now = quantityOf(*item) + (action == QLatin1String("qtyPlus") ? 1 : -1);
        // The quantity does not fall below 1: minus at 1 gives 0 and is raised to 1 again. Items
        // without an id do not get here, as there would be nothing to store the amount under.
        m_quantities[*item->id] = std::max(1, now);
        if (m_cards)
            m_cards->viewport()->update();
    }
}

ProductServiceListCard* GenericProductServiceList::cardForItem(int index) const
{
    const int columns = std::max(1, m_columns.peek());
    if (!m_cards || !m_model || index < 0 || index / columns >= m_model->rowCount())
        return nullptr;
    auto* line = static_cast<ProductTileLine*>(m_cards->cardDelegate()->cardFor(m_model->index(index / columns, 0)));
    return line ? line->tile(index % columns) : nullptr;
}

QRect GenericProductServiceList::itemRect(int index) const
{
    const int columns = std::max(1, m_columns.peek());
    ProductServiceListCard* tile = cardForItem(index);
    if (!tile || !m_cards)
        return {};
    // The tile knows its place within its line, the view knows where the line is, and the sum is
    // the tile's rectangle. A line for which the view gives no rectangle yields an empty result.
    const QRect line = m_cards->cardRect(index / columns);
    if (line.isEmpty())
        return {};
    return QRect(line.topLeft() + tile->pos(), tile->size());
}

void GenericProductServiceList::moveSelection(int delta)
{
    CustomListController* c = lists();
    const qsizetype count = visibleItems().size();
    if (!c || count == 0)
        return;
    const int now = c->selectedTableRowIndex.peek();
    // With nothing selected, the first key press selects the first item whichever way it points.
    // After that the move stops at the ends: with 10 items and 3 columns, Down from 8 aims at 11
    // and lands on 9.
    const int next = now < 0 ? 0 : int(std::clamp<qsizetype>(now + delta, 0, count - 1));
    c->selectedTableRowIndex.set(next);
    const int columns = std::max(1, m_columns.peek());
    // The view scrolls by lines, so the item position is divided by the column count, and the line
    // is checked in case the model holds fewer lines than the fresh item count suggests.
    if (m_cards && m_model && next / columns < m_model->rowCount())
        m_cards->scrollTo(m_model->index(next / columns, 0));
    // fillLine reads the selection with peek, so changing it updates no tile by itself; the
    // repaint makes the mark move.
    if (m_cards)
        m_cards->viewport()->update();
}

void GenericProductServiceList::openSelected()
{
    const CatalogueItems shown = visibleItems();
    const int selected = selectedIndex();
    // The selection may be -1 or point past a list that has become shorter; in both cases nothing
    // opens.
    if (selected >= 0 && selected < shown.size())
        runOnItem(m_args.onItemTap, shown[selected]);
}

bool GenericProductServiceList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_cards && watched == m_cards->viewport() && event->type() == QEvent::Resize) {
        const QPointer<GenericProductServiceList> self(this);
        // The new layout waits until the frame is over, because changing columns or items in the
        // middle of the viewport's own resize would start a layout inside a layout. The event is
        // not consumed, so the view still handles it.
        bx::afterFrame(this, [self] {
            if (self)
                self->relayoutTiles();
        });
        return false;
    }
    if (m_cards && watched == m_cards && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down move by a whole line, which keeps the same column: with 3 columns, Down from
        // 1 goes to 4. Returning true keeps the view from also scrolling for these keys.
        const int columns = std::max(1, m_columns.peek());
        switch (key->key()) {
        case Qt::Key_Left: moveSelection(-1); return true;
        case Qt::Key_Right: moveSelection(1); return true;
        case Qt::Key_Up: moveSelection(-columns); return true;
        case Qt::Key_Down: moveSelection(columns); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: openSelected(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GenericProductServiceList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The viewport can have had another width, or none, while hidden, so the tiles are measured
    // again on each show.
    relayoutTiles();
    // Qt sends a show event each time the widget reappears. The flag keeps the connection to the
    // navigator from being made more than once, which would call the handler several times for one
    // route change.
    if (!m_watching) {
        m_watching = true;
        watchRoute();
    }
    didChangeDependencies();
}

void GenericProductServiceList::watchRoute()
{
    if (bx::Navigator* navigator = bx::Navigator::of(this))
        connect(navigator, &bx::Navigator::routeChanged, this, [this] { didChangeDependencies(); });
}

// Watches for the moment this page becomes the current route again. The first call just records
// the state, so opening the list does not clear a search that was passed in.
void GenericProductServiceList::didChangeDependencies()
{
    bx::Navigator* navigator = bx::Navigator::of(this);
    if (!navigator)
        return;
    const bool current = navigator->isCurrent(this);
    if (m_isFirstDependencyChange) {
        // A page pushed on top makes the route not current, and closing it makes it current again;
        // that step from false to true is what clears the search. Repeated calls with an unchanged
        // state do nothing, so showEvent and the route signal may both call this.
        m_isFirstDependencyChange = false;
    } else if (current && !m_wasRouteCurrent) {
        // Back from a page pushed on top: the search starts over, without a request.
        const QPointer<GenericProductServiceList> self(this);
        bx::afterFrame(this, [self] {
            if (self)
                self->_clearSearch();
        });
    }
    m_wasRouteCurrent = current;
}

void GenericProductServiceList::_clearSearch()
{
    // The bound query is written directly and onSearchChanged is not called from here. present()
    // follows the query, so the choice of the empty state's wording is updated too.
    m_args.searchQuery.set(QString());
    // Focus is cleared only if it lies on a child of this window, so an input in another window
    // keeps it.
    if (QWidget* focused = QApplication::focusWidget(); focused && window() && window()->isAncestorOf(focused))
        focused->clearFocus();
}

// Names the layer in front as a word, derived from the stacked layout itself and not from the
// flags. An empty text means the layout does not exist.
QString GenericProductServiceList::shownState() const
{
    if (!m_states)
        return {};
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

// isHidden tells whether the row itself was hidden. isVisible would also be false whenever a
// parent is not on screen, and would say nothing about what present() decided.
bool GenericProductServiceList::showsLoadingMoreRow() const { return m_moreRow && !m_moreRow->isHidden(); }
