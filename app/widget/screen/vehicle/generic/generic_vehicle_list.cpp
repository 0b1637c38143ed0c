/*
 * Shows a vehicle list as a table on a desktop window and as cards on a narrow one, with a search
 * row and Add and Buy / Sell actions around it. Rows, filters and handlers come from m_args;
 * m_model wraps the rows and outlives every rebuild, while build() throws away the current body
 * and makes the one that fits the width. present() then passes the loading, empty and filter state
 * to the list area. Show and hide events drive the first load and the clearing of the search on a
 * return to the page. On a desktop window the buy and sell screen can take the place of the whole
 * body until it is closed.
 */
#include "app/widget/screen/vehicle/generic/generic_vehicle_list.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/customer/customer_card.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/used_vehicle/ui/used_vehicle_dealer_buy_sell_screen.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Turns an empty text into no value, so a card getter can report a field as absent instead of
// blank.
std::optional<QString> some(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// A row without an id gives an empty string, not "0".
QString idText(const GarageVehicleListData& r) { return r.id ? QString::number(*r.id) : QString(); }

} // namespace

// The layout and the model must exist before build() runs at the end: build() puts the body in
// m_root, and both the table and the cards read m_model.
GenericVehicleList::GenericVehicleList(GenericVehicleListArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("genericVehicleList"));
    setMinimumSize(1, 1);
    // Rows are matched by id alone, so a row whose other fields changed still counts as the same
    // row. The model is a child of this widget, not of the body, and so survives a switch between
    // table and cards.
    m_model = new bx::RxListModel<GarageVehicleListData>([b = m_args.vehicles] { return b.value(); },
                                                         {.sameRow = [](const GarageVehicleListData& a, const GarageVehicleListData& b) { return a.id == b.id; }},
                                                         this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // Resizing within one layout leaves the body alone; a rebuild happens when the width crosses
    // the desktop limit, because it replaces every widget, the search row included.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    // present() copes with having no list area, so it can be wired up before the first build.
    bx::obx(this, [this] { present(); });
    // The import flag decides whether the bulk and export actions are placed, and that is settled
    // once per build, so a change needs a new body. Before the first body there is nothing to
    // replace.
    m_args.isVehicleImport.follow(this, [this](bool) {
        if (m_body)
            bx::afterFrame(this, [this] { build(); });
    });
    build();
}

// The highlighted row index belongs to the caller's state and outlives this widget, so it is put
// back to -1 here. The shortcuts are registered under this widget and have to go with it.
GenericVehicleList::~GenericVehicleList()
{
    m_args.highlightedRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

// ---- row rules ----

QString GenericVehicleList::titleOf(const GarageVehicleListData& row) { return row.vehicleNumber.value_or(QStringLiteral("No Vehicle Number")); }

// Takes the first usable candidate in the order location, company, city, address, country. Blank
// text and the word "null" in any case are passed over: location "NULL", no company and city "
// Pune " give "Pune".
std::optional<QString> GenericVehicleList::desktopLocation(const GarageVehicleListData& row)
{
    const QStringList candidates{row.location.text(), row.companyName.value_or(QString()), row.city.text(), row.address.text(), row.country.text()};
    for (const QString& c : candidates) {
        const QString t = c.trimmed();
        if (!t.isEmpty() && t.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0)
            return t;
    }
    return std::nullopt;
}

// The two bars are kept even when parts are missing, so each part holds its position: number
// "AB12", no model and brand "Foo" give "AB12||Foo".
QString GenericVehicleList::narrowVehicleInfo(const GarageVehicleListData& row)
{
    return row.vehicleNumber.value_or(QString()) + QLatin1Char('|') + row.vehicleModel.value_or(QString()) + QLatin1Char('|') +
           row.companyBrand.value_or(QString());
}

// Puts the number before a bar and brand, name and variant after it, separated by spaces. Number
// "AB12", brand "Foo", name "City" and model "City" give "AB12|Foo City", since a variant equal to
// the name is not repeated.
QString GenericVehicleList::desktopVehicleInfo(const GarageVehicleListData& row)
{
    const QString number = row.vehicleNumber.value_or(QString()).trimmed();
    const QString name = row.vehicleName.value_or(QString()).trimmed();
    QString variant = row.vehicleModel.value_or(QString()).trimmed();
    // The variant name stands in when the model is blank, but not when the model merely repeats
    // the vehicle name.
    if (variant.isEmpty())
        variant = row.variantName.value_or(QString()).trimmed();
    QStringList parts;
    for (const QString& p : {row.companyBrand.value_or(QString()).trimmed(), name})
        if (!p.isEmpty())
            parts << p;
    if (!variant.isEmpty() && variant != name)
        parts << variant;
    const QString detail = parts.join(QLatin1Char(' '));
    // Without a number there is no leading bar; with a number and no details the text ends in the
    // bar, and the table column drops the empty piece when it splits.
    return number.isEmpty() ? detail : number + QLatin1Char('|') + detail;
}

// A search text, a preset label or a start date is enough by itself. The result goes to the list
// area, along with whether the list is empty.
bool GenericVehicleList::countsAsFiltered() const
{
    return !m_args.searchText.value().isEmpty() || !m_args.selectedPresetLabel.value().isEmpty() || m_args.filterStartDate.value().has_value();
}

QString GenericVehicleList::addLabel() const { return m_args.addButtonLabel.value_or(QStringLiteral("Add Vehicle")); }

// ---- actions ----

void GenericVehicleList::tapRow(int row)
{
    // The row is an index reported by the card list, so it is checked against the model before the
    // row is read. The table passes the row itself and does not come through here.
    if (row >= 0 && row < m_model->rowCount() && m_args.onVehicleTap)
        bx::startDetached(m_args.onVehicleTap(m_model->at(row)), QStringLiteral("open vehicle"));
}

// A handler from the caller replaces the built-in navigation altogether, at any width.
void GenericVehicleList::runBuySell()
{
    if (m_args.onBuySell)
        m_args.onBuySell();
    else
        _handleBuySellWeb();
}

// Picks one of three places for the screen: a page of its own on a narrow window, the home shell's
// form slot when there is a visible shell with a slot, and otherwise this widget's own body.
void GenericVehicleList::_handleBuySellWeb()
{
    if (!ResponsiveHelper::isWebDesktop(this)) {
        bx::startDetached(bx::Navigation::toPage([] { return new UsedVehicleDealerBuySellScreen({}); }, QStringLiteral("/buySellVehicle")),
                          QStringLiteral("buy and sell page"));
        return;
    }
    if (GenericHomeState* home = GenericHomeState::of(this); home && home->isVisibleShell()) {
        if (HomeFormSlot slot = home->currentFormSlot()) {
            // The back callback holds its own copy of the slot and empties it, so closing the
            // screen does not depend on this list.
            auto* screen = new UsedVehicleDealerBuySellScreen({.isEmbedded = true, .onBack = [slot] { slot->set(nullptr); }});
            slot->set(screen);
            return;
        }
    }
    // An embedded screen that is already open is removed first, so a second press does not leave
    // two behind.
    dropEmbeddedBuySell();
    const QPointer<GenericVehicleList> self(this);
    // Going back is called from within the embedded screen, so its removal is put off until after
    // the frame. The pointer is checked at both stages, because the list may be gone by either.
    auto* screen = new UsedVehicleDealerBuySellScreen({.isEmbedded = true, .onBack = [self] {
                                                           if (self)
                                                               bx::afterFrame(self, [self] {
                                                                   if (self)
                                                                       self->dropEmbeddedBuySell();
                                                               });
                                                       }});
    // Set before build(), which looks at this member to choose between the embedded screen and the
    // list.
    m_embeddedBuySell = screen;
    build();
}

// Closes the embedded screen and brings the list back; does nothing when none is open.
void GenericVehicleList::dropEmbeddedBuySell()
{
    if (!m_embeddedBuySell)
        return;
    QWidget* screen = m_embeddedBuySell;
    // Cleared before build(), or build() would put the same screen back. m_body still points at
    // the screen, so build() also takes it out of the layout; a second deleteLater() on one object
    // has no further effect in Qt.
    m_embeddedBuySell = nullptr;
    screen->hide();
    screen->deleteLater();
    build();
}

// Empties the search text and takes the keyboard focus away if it lies inside this list; focus
// elsewhere in the window stays put. A new load is asked for when no rows are held, otherwise the
// present rows remain.
void GenericVehicleList::_clearSearch()
{
    m_args.searchText.set(QString());
    if (QWidget* focused = window() ? window()->focusWidget() : nullptr; focused && isAncestorOf(focused))
        focused->clearFocus();
    if (m_args.vehicles.peek().isEmpty()) {
        const QPointer<GenericVehicleList> self(this);
        bx::afterFrame(this, [self] {
            if (self && self->m_args.onSearchChanged)
                self->m_args.onSearchChanged(QString());
        });
    }
}

// Tells a return from the first show. The first call just sets the two flags; after hideEvent()
// has cleared m_wasRouteCurrent, the next call clears the search. Two shows with no hide between
// them clear nothing.
void GenericVehicleList::routeBecameCurrent()
{
    if (m_hasBeenCurrent && !m_wasRouteCurrent) {
        const QPointer<GenericVehicleList> self(this);
        bx::afterFrame(this, [self] {
            if (self)
                self->_clearSearch();
        });
    }
    m_hasBeenCurrent = true;
    m_wasRouteCurrent = true;
}

// ---- layouts ----

void GenericVehicleList::build()
{
    // Recorded on every build, since the width watcher and showEvent() compare the current width
    // with it to decide whether the body is out of date.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_embeddedBuySell && !m_desktop) {
        // The embedded screen belongs to the desktop; a narrow window shows the list again.
        QWidget* screen = m_embeddedBuySell;
        m_embeddedBuySell = nullptr;
        screen->hide();
        screen->deleteLater();
    }
    // An embedded screen that is already the body is left alone, so a rebuild on a desktop window
    // does not destroy it and the user's work in it. Any other body is hidden at once and deleted
    // later, as the rebuild may have been started by one of its own buttons.
    if (m_body && m_body != m_embeddedBuySell) {
        m_root->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the body just discarded. They are cleared so that the accessors and
    // present() see null until the new layout fills them in, and they stay null while the embedded
    // screen is shown.
    m_cards = nullptr;
    m_table = nullptr;
    m_searchRow = nullptr;
    m_area = nullptr;
    if (m_desktop && m_embeddedBuySell) {
        m_body = m_embeddedBuySell;
        m_embeddedBuySell->setParent(this);
        m_root->addWidget(m_embeddedBuySell);
        // Giving a widget a new parent hides it in Qt, so it has to be shown explicitly.
        m_embeddedBuySell->show();
        // The list's add, filter and refresh shortcuts would otherwise still act on a list that is
        // not on show.
        WebShortcutHelper::instance().unregister(this);
        return;
    }
    m_body = m_desktop ? _buildWebDesktopLayout() : _buildMobileCompactLayout();
    m_root->addWidget(m_body);
    if (m_desktop)
        _registerShortcuts();
    else
        WebShortcutHelper::instance().unregister(this);
    // A new area knows nothing of changes that came before it, so the current state is handed over
    // straight away.
    present();
}

QWidget* GenericVehicleList::_buildWebExportButton() { return master_list::webExportButton(m_args.onExport, nullptr); }

// Made without a parent; the layout it is added to adopts it. The sizes follow the layout, while
// the press takes the same route in both.
QWidget* GenericVehicleList::buildBuySellButton(bool desktop)
{
    auto* button = new NormalButton({.onPressed = [this] { runBuySell(); },
                                     .text = QStringLiteral("+ Buy / Sell"),
                                     .fontSize = desktop ? 14.0 : 15.0,
                                     .fontWeight = 600,
                                     .height = desktop ? 40 : 50,
                                     .icon = AppIcon{IconGlyph::ShoppingCartOutlined, AppColors::color(AppColors::primaryColor), 18},
                                     .borderRadius = desktop ? 8.0 : 12.0,
                                     .color = AppColors::color(AppColors::white),
                                     .textColor = AppColors::color(AppColors::primaryColor),
                                     .padding = desktop ? QMargins(14, 8, 14, 8) : QMargins(6, 8, 6, 8)});
    button->setObjectName(QStringLiteral("buySellButton"));
    return button;
}

// The hint is built from the page title: "Vehicles" gives "Search Vehicles...".
GenericSearchFilterRow* GenericVehicleList::buildSearchRow(QWidget* parent)
{
    GenericSearchFilterRow::Props props = master_list::searchRowProps(m_args);
    props.hintText = QStringLiteral("Search ") + m_args.title + QStringLiteral("...");
    auto* row = new GenericSearchFilterRow(std::move(props), parent);
    row->setObjectName(QStringLiteral("vehicleSearchRow"));
    return row;
}

// Stacks the app bar, the search line, the cards and a bottom bar. The cards alone have a stretch
// factor, so they take the spare height and the buttons stay at the bottom.
QWidget* GenericVehicleList::_buildMobileCompactLayout()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("vehicleListNarrow"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget*> actions;
    // The flag covers export as well as import; with it off neither action appears, even if the
    // handlers are set.
    if (m_args.isVehicleImport.peek()) {
        if (m_args.onImport)
            actions.append(master_list::narrowBulkButton(m_args.onImport));
        if (m_args.onExport)
            actions.append(master_list::narrowExportMenu(QStringLiteral("Vehicle List Report"), m_args.onExport));
    }
    column->addWidget(customAppBar(this, m_args.title, {.actions = actions, .centerTitle = true, .onBackPressed = m_args.onBackPressed}));

    m_searchRow = buildSearchRow(page);
    column->addWidget(master_list::narrowSearchLine(m_searchRow, page));
    column->addWidget(buildListArea(false), 1);

    auto* bottom = new QWidget(page);
    bottom->setObjectName(QStringLiteral("vehicleListBottomBar"));
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(16, 8, 16, 12);
    bottomLine->setSpacing(12);
    // This button and the add button have the same stretch of 1, so they share the bar's width
    // equally.
    bottomLine->addWidget(buildBuySellButton(false), 1);
    // Half a phone's width holds "Add Used Vehicle" beside its plus sign.
    auto* add = new NormalButton({.onPressed = [this] { if (m_args.onAdd) m_args.onAdd(); },
                                  .text = addLabel(),
                                  .fontSize = 15,
                                  .fontWeight = 600,
                                  .height = 50,
                                  .icon = AppIcon{IconGlyph::Add, AppColors::color(AppColors::white), 16},
                                  .padding = {6, 8, 6, 8}},
                                 bottom);
    add->setObjectName(QStringLiteral("addVehicleButton"));
    bottomLine->addWidget(add, 1);
    column->addWidget(bottom);
    return page;
}

// With hideScaffold the outer margins and the page header are left out, so the card fills the
// space it is given; the toolbar, with its title, is there either way.
QWidget* GenericVehicleList::_buildWebDesktopLayout()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("vehicleListDesktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(m_args.hideScaffold ? 0 : 24, m_args.hideScaffold ? 0 : 16, m_args.hideScaffold ? 0 : 24, m_args.hideScaffold ? 0 : 16);
    column->setSpacing(16);
    if (!m_args.hideScaffold) {
        // Without breadcrumbs from the caller, the trail is the page title alone.
        auto* header = new WebPageHeader({.title = m_args.title, .breadcrumbs = m_args.breadcrumbs.value_or(QStringList{m_args.title}),
                                          .onBack = m_args.onBackPressed},
                                         page);
        header->setObjectName(QStringLiteral("vehicleListHeader"));
        column->addWidget(header);
    }
    auto* card = new WebPanel(false, page);
    card->setObjectName(QStringLiteral("vehicleListCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setSpacing(0);
    auto* toolbar = new QWidget(card);
    toolbar->setObjectName(QStringLiteral("vehicleToolbar"));
    // The title and the search on one line, the actions under them at the right: the actions
    // keep their width beside the page menu at any desktop width.
    auto* toolbarColumn = new QVBoxLayout(toolbar);
    toolbarColumn->setContentsMargins(20, 16, 20, 16);
    toolbarColumn->setSpacing(12);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(12);
    toolbarColumn->addLayout(bar);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    // The stretch comes before the buttons, which pushes them to the right edge.
    actions->addStretch(1);
    toolbarColumn->addLayout(actions);
    bar->addWidget(master_list::toolbarTitle(m_args.title, toolbar));
    bar->addStretch(1);
    m_searchRow = buildSearchRow(toolbar);
    master_list::fitToolbarSearch(m_searchRow, kSearchMinWidth);
    bar->addWidget(m_searchRow);
    if (m_args.isVehicleImport.peek()) {
        if (m_args.onImport)
            actions->addWidget(master_list::webBulkButton(m_args.onImport, toolbar));
        if (m_args.onExport)
            actions->addWidget(_buildWebExportButton());
    }
    QWidget* buySell = buildBuySellButton(true);
    // The natural width becomes the minimum, so the layout cannot squeeze the button and cut its
    // label.
    buySell->setMinimumWidth(buySell->sizeHint().width());
    actions->addWidget(buySell);
    auto* add = master_list::webAddButton(addLabel(), m_args.onAdd, toolbar);
    add->setObjectName(QStringLiteral("addVehicleButton"));
    actions->addWidget(add);
    cardColumn->addWidget(toolbar);
    cardColumn->addWidget(buildListArea(true), 1);
    column->addWidget(card, 1);
    return page;
}

// Makes the area and fills it with either the table or the cards; the pointer for the other kind
// stays null from build(). The callbacks hold a guarded pointer to this list and check it before
// use.
QWidget* GenericVehicleList::buildListArea(bool desktop)
{
    auto* area = new MasterListArea({.name = QStringLiteral("vehicle"), .desktop = desktop, .emptyMessage = QStringLiteral("No vehicles found"),
                                     .hasFilters = countsAsFiltered()});
    m_area = area;
    const QPointer<GenericVehicleList> self(this);
    if (desktop) {
        using Row = GarageVehicleListData;
        // The row's call, WhatsApp and delete, each only where the screen handles it.
        const auto action = [self](const Row& r, const QString& icon, QRgb color, const QString& name, const QString& tip,
                                   std::function<void(Row)> GenericVehicleListArgs::*handler) {
            // The handler is a pointer to a member of m_args, so one helper serves all three
            // buttons and the handler is looked up again at the press, not stored with the button.
            return master_list::rowAction(icon, color, name, tip, [self, r, handler] {
                if (self && self->m_args.*handler)
                    (self->m_args.*handler)(r);
            });
        };
        QList<WebTableColumn<Row>> columns{
            {.title = QStringLiteral("Customer / Owner"), .flex = 5, .cellBuilder = [self, action](const Row& r) -> QWidget* {
                 // A row without an owner name is headed by its vehicle number, or by "No Vehicle
                 // Number" if that is missing too.
                 const QString owner = r.username.value_or(QString()).trimmed();
                 const auto [cell, line] =
                     master_list::titleAndPhoneCell(owner.isEmpty() ? titleOf(r) : owner, r.phoneno.value_or(QString()).trimmed(), r.countryCode.value_or(QString()),
                                                    {.cell = QStringLiteral("ownerCell"), .title = QStringLiteral("ownerTitle"), .phone = QStringLiteral("ownerPhone")});
                 if (self && self->m_args.onCall)
                     line->addWidget(action(r, QStringLiteral("call"), AppColors::cardCallAction, QStringLiteral("callButton"), QStringLiteral("Call"),
                                            &GenericVehicleListArgs::onCall));
                 if (self && self->m_args.onWhatsApp)
                     line->addWidget(action(r, QStringLiteral(":/assets/images/whatsapp.png"), AppColors::cardWhatsAppAction, QStringLiteral("whatsAppButton"),
                                            QStringLiteral("WhatsApp"), &GenericVehicleListArgs::onWhatsApp));
                 if (self && self->m_args.onDelete)
                     line->addWidget(action(r, QStringLiteral("delete_outline"), AppColors::cardDeleteAction, QStringLiteral("deleteButton"), QStringLiteral("Delete"),
                                            &GenericVehicleListArgs::onDelete));
                 return cell;
             }},
            master_list::textColumn<Row>(QStringLiteral("Location / Company"), 4, QStringLiteral("vehicleCellText"),
                                         [](const Row& r) { return desktopLocation(r).value_or(QStringLiteral("--")); }),
            master_list::textColumn<Row>(QStringLiteral("Vehicle Info"), 4, QStringLiteral("vehicleCellText"),
                                         [](const Row& r) {
                                             // The bar separated text is split and its blank
                                             // pieces dropped: "AB12|Foo City" becomes "AB12 · Foo
                                             // City", "AB12|" becomes "AB12", and no text at all
                                             // becomes "--".
                                             const QString info = desktopVehicleInfo(r);
                                             QStringList shown;
                                             for (const QString& p : info.split(QLatin1Char('|')))
                                                 if (!p.trimmed().isEmpty())
                                                     shown << p.trimmed();
                                             return shown.isEmpty() ? QStringLiteral("--") : shown.join(QStringLiteral(" · "));
                                         }),
            master_list::textColumn<Row>(QStringLiteral("Grade"), 4, QStringLiteral("vehicleCellText"),
                                         [](const Row& r) {
                                             const QString g = r.customerGradeName.value_or(QString()).trimmed();
                                             return g.isEmpty() ? QStringLiteral("--") : g;
                                         }),
            master_list::textColumn<Row>(QStringLiteral("Created On"), 3, QStringLiteral("vehicleCellText"),
                                         [](const Row& r) { return r.timeAgo.value_or(QStringLiteral("--")); })};
        m_table = new GenericWebTable<Row>({.items = m_model,
                                            .columns = std::move(columns),
                                            .onRowTap = [self](const Row& r) {
                                                if (self && self->m_args.onVehicleTap)
                                                    bx::startDetached(self->m_args.onVehicleTap(r), QStringLiteral("open vehicle"));
                                            },
                                            .minWidth = kTableMinWidth,
                                            .isRowSelected = {},
                                            .rowHeight = 60},
                                           area);
        m_table->setObjectName(QStringLiteral("vehicleTable"));
        // Table and cards both get their scroll controller from the same arguments, so the
        // caller's one serves whichever layout is built.
        area->setRows(master_list::tableRows(m_table, QStringLiteral("vehicleTableScroll"), master_list::scrollOf(m_args), area));
        return area;
    }
    m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 16, .spacing = 12}, area);
    m_cards->setObjectName(QStringLiteral("vehicleCards"));
    // The card begins with little more than an id reader; the callback below gives it the full
    // properties for the row it is handed.
    auto* card = new CustomerCard<GarageVehicleListData>({.getId = [](const GarageVehicleListData& r) { return idText(r); }, .paintedInList = true});
    m_cards->showRows(m_model, card, [self](CustomerCard<GarageVehicleListData>* c, const GarageVehicleListData& r, bool) {
        if (!self)
            return;
        using Card = CustomerCard<GarageVehicleListData>;
        Card::Props p;
        p.item = r;
        p.getId = [](const GarageVehicleListData& x) { return idText(x); };
        p.getLocation = [](const GarageVehicleListData& x) { return x.location.isEmpty() ? std::nullopt : some(x.location.text()); };
        p.getMobileNumber = [](const GarageVehicleListData& x) { return x.phoneno; };
        p.getVehicleName = [](const GarageVehicleListData& x) { return x.vehicleName; };
        p.getName = [](const GarageVehicleListData& x) { return std::optional<QString>(titleOf(x)); };
        p.getOwnerName = [](const GarageVehicleListData& x) { return x.username; };
        p.getTimeAgo = [](const GarageVehicleListData& x) { return x.timeAgo; };
        p.getCountryCode = [](const GarageVehicleListData& x) { return x.countryCode; };
        p.getCustomerGrade = [](const GarageVehicleListData& x) { return x.customerGradeName; };
        p.getVehicleInfo = [](const GarageVehicleListData& x) { return std::optional<QString>(narrowVehicleInfo(x)); };
        // Without a handler it returns a task that is already finished, so the card gets a valid
        // task either way.
        p.onTap = [self](GarageVehicleListData x) {
            return self && self->m_args.onVehicleTap ? self->m_args.onVehicleTap(std::move(x)) : bx::finishedTask();
        };
        // Call, WhatsApp and delete are set on the card only if the screen has a handler for them.
        // Those handlers return nothing, so each is wrapped to give the finished task the card
        // expects.
        if (self->m_args.onCall)
            p.onCall = [self](GarageVehicleListData x) {
                if (self && self->m_args.onCall)
                    self->m_args.onCall(x);
                return bx::finishedTask();
            };
        if (self->m_args.onWhatsApp)
            p.onWhatsApp = [self](GarageVehicleListData x) {
                if (self && self->m_args.onWhatsApp)
                    self->m_args.onWhatsApp(x);
                return bx::finishedTask();
            };
        if (self->m_args.onDelete)
            p.onDelete = [self](GarageVehicleListData x) {
                if (self && self->m_args.onDelete)
                    self->m_args.onDelete(x);
                return bx::finishedTask();
            };
        p.hideVehicleInfo = self->m_args.hideVehicleInfo;
        p.hideMeterInfo = self->m_args.hideMeterInfo;
        p.hideServiceInfo = self->m_args.hideServiceInfo;
        p.hideStatusBanner = true;
        p.paintedInList = true;
        c->setProps(std::move(p));
        master_list::showPendingParts(c);
    });
    // The card list reports a row index, which tapRow() checks and turns into a row.
    master_list::openRowsOnTap(m_cards, this, [this](int row) { tapRow(row); });
    area->setRows(master_list::cardRows(m_cards, master_list::scrollOf(m_args), area));
    return area;
}

// Null on a desktop window, as table() is on a narrow one, and null while the embedded screen is
// shown. A pointer from any of these accessors is good only until the next build().
CardListView* GenericVehicleList::cardList() const { return m_cards; }
GenericWebTable<GarageVehicleListData>* GenericVehicleList::table() const { return m_table; }
EmptyStateWidget* GenericVehicleList::emptyState() const { return m_area ? m_area->emptyState() : nullptr; }
GenericSearchFilterRow* GenericVehicleList::searchRow() const { return m_searchRow; }

QString GenericVehicleList::shownState() const { return m_area ? m_area->shownState() : QString(); }

bool GenericVehicleList::showsLoadingMoreRow() const { return m_area && m_area->showsLoadingMoreRow(); }

void GenericVehicleList::present()
{
    // Read before the area is looked at, so the list follows them whatever it shows.
    const bool empty = m_args.vehicles.value().isEmpty();
    const bool loading = m_args.isLoading.value(false);
    // A caller that does not bind the fetched flag is taken to have fetched. When it is bound and
    // still false the list counts as waiting even if nothing is loading, so an empty list is not
    // taken for a final result.
    const bool fetched = m_args.vehiclesFetched.isBound() ? m_args.vehiclesFetched.value(true) : true;
    const bool loadingMore = m_args.isLoadingMore.value(false);
    const bool filtered = countsAsFiltered();
    if (m_area)
        m_area->present({.empty = empty, .waiting = loading || !fetched, .loadingMore = loadingMore, .filtered = filtered});
}

// Layers this page's shortcuts over the configuration beneath it. If the list has gone by the time
// the callback runs, that configuration is returned unchanged.
void GenericVehicleList::_registerShortcuts()
{
    const QPointer<GenericVehicleList> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        return beneath.copyWith({.onAdd = [self] { if (self && self->m_args.onAdd) self->m_args.onAdd(); },
                                 .onOpenDateFilter = [self] {
                                     // The search row is looked up at the press, because every
                                     // build replaces it; with no row or no preset dropdown the
                                     // shortcut does nothing.
                                     if (self && self->m_searchRow && self->m_searchRow->presetDropdown())
                                         self->m_searchRow->presetDropdown()->openMenu();
                                 },
                                 .onRefresh = [self] { if (self && self->m_args.onRefresh) bx::startDetached(self->m_args.onRefresh(), QStringLiteral("refresh vehicles")); },
                                 .activeScrollController = self->m_args.scrollController,
                                 .addLabel = self->addLabel(),
                                 .isListPage = true});
    });
}

// Handles three things in turn: a layout that no longer fits the width, a return to the page, and
// the first load, which is scheduled once in the widget's life.
void GenericVehicleList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor may have chosen a layout before the widget had its final window and width,
    // so the choice is checked again on each show.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    // Spontaneous events come from the window system, such as restoring a minimised window, and do
    // not count as coming back to the page.
    if (!event->spontaneous())
        routeBecameCurrent();
    if (m_firstLoadScheduled)
        return;
    // Set before the load runs, so another show in the meantime does not schedule a second one.
    m_firstLoadScheduled = true;
    const QPointer<GenericVehicleList> self(this);
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        // Looked at after the frame, not at the show, so rows that arrived in between make the
        // load unnecessary. The load is an ordinary search with an empty text.
        if (self->m_args.vehicles.peek().isEmpty() && self->m_args.onSearchChanged)
            self->m_args.onSearchChanged(QString());
    });
}

void GenericVehicleList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Just a hide made by the application marks the page as left; minimising the window keeps the
    // flag, and with it the user's search.
    if (!event->spontaneous())
        m_wasRouteCurrent = false;
}
