#include "app/widget/screen/vehicle/generic/generic_vehicle_list.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/customer/customer_card.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/elided_label.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic/web_page_header.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/used_vehicle/ui/used_vehicle_dealer_buy_sell_screen.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

std::optional<QString> some(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

void showPendingParts(QWidget* widget)
{
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden)))
            continue;
        if (child->isHidden())
            child->show();
        showPendingParts(child);
    }
}

QString idText(const GarageVehicleListData& r) { return r.id ? QString::number(*r.id) : QString(); }

} // namespace

GenericVehicleList::GenericVehicleList(GenericVehicleListArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("genericVehicleList"));
    setMinimumSize(1, 1);
    m_model = new bx::RxListModel<GarageVehicleListData>([b = m_args.vehicles] { return b.value(); },
                                                         {.sameRow = [](const GarageVehicleListData& a, const GarageVehicleListData& b) { return a.id == b.id; }},
                                                         this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    bx::obx(this, [this] { present(); });
    m_args.isVehicleImport.follow(this, [this](bool) {
        if (m_body)
            bx::afterFrame(this, [this] { build(); });
    });
    build();
}

GenericVehicleList::~GenericVehicleList()
{
    m_args.highlightedRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

// ---- row rules ----

QString GenericVehicleList::titleOf(const GarageVehicleListData& row) { return row.vehicleNumber.value_or(QStringLiteral("No Vehicle Number")); }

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

QString GenericVehicleList::narrowVehicleInfo(const GarageVehicleListData& row)
{
    return row.vehicleNumber.value_or(QString()) + QLatin1Char('|') + row.vehicleModel.value_or(QString()) + QLatin1Char('|') +
           row.companyBrand.value_or(QString());
}

QString GenericVehicleList::desktopVehicleInfo(const GarageVehicleListData& row)
{
    const QString number = row.vehicleNumber.value_or(QString()).trimmed();
    const QString name = row.vehicleName.value_or(QString()).trimmed();
    QString variant = row.vehicleModel.value_or(QString()).trimmed();
    if (variant.isEmpty())
        variant = row.variantName.value_or(QString()).trimmed();
    QStringList parts;
    for (const QString& p : {row.companyBrand.value_or(QString()).trimmed(), name})
        if (!p.isEmpty())
            parts << p;
    if (!variant.isEmpty() && variant != name)
        parts << variant;
    const QString detail = parts.join(QLatin1Char(' '));
    return number.isEmpty() ? detail : number + QLatin1Char('|') + detail;
}

bool GenericVehicleList::countsAsFiltered() const
{
    return !m_args.searchText.value().isEmpty() || !m_args.selectedPresetLabel.value().isEmpty() || m_args.filterStartDate.value().has_value();
}

QString GenericVehicleList::addLabel() const { return m_args.addButtonLabel.value_or(QStringLiteral("Add Vehicle")); }

// ---- actions ----

void GenericVehicleList::tapRow(int row)
{
    if (row >= 0 && row < m_model->rowCount() && m_args.onVehicleTap)
        bx::startDetached(m_args.onVehicleTap(m_model->at(row)), QStringLiteral("open vehicle"));
}

void GenericVehicleList::runBuySell()
{
    if (m_args.onBuySell)
        m_args.onBuySell();
    else
        _handleBuySellWeb();
}

void GenericVehicleList::_handleBuySellWeb()
{
    if (!ResponsiveHelper::isWebDesktop(this)) {
        bx::startDetached(bx::Navigation::toPage([] { return new UsedVehicleDealerBuySellScreen({}); }, QStringLiteral("/buySellVehicle")),
                          QStringLiteral("buy and sell page"));
        return;
    }
    if (GenericHomeState* home = GenericHomeState::activeInstance(); home && home->isVisibleShell()) {
        if (HomeFormSlot slot = home->currentFormSlot()) {
            auto* screen = new UsedVehicleDealerBuySellScreen({.isEmbedded = true, .onBack = [slot] { slot->set(nullptr); }});
            slot->set(screen);
            return;
        }
    }
    dropEmbeddedBuySell();
    const QPointer<GenericVehicleList> self(this);
    auto* screen = new UsedVehicleDealerBuySellScreen({.isEmbedded = true, .onBack = [self] {
                                                           if (self)
                                                               bx::afterFrame(self, [self] {
                                                                   if (self)
                                                                       self->dropEmbeddedBuySell();
                                                               });
                                                       }});
    m_embeddedBuySell = screen;
    build();
}

void GenericVehicleList::dropEmbeddedBuySell()
{
    if (!m_embeddedBuySell)
        return;
    QWidget* screen = m_embeddedBuySell;
    m_embeddedBuySell = nullptr;
    screen->hide();
    screen->deleteLater();
    build();
}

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
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_embeddedBuySell && !m_desktop) {
        // The embedded screen belongs to the desktop; a narrow window shows the list again.
        QWidget* screen = m_embeddedBuySell;
        m_embeddedBuySell = nullptr;
        screen->hide();
        screen->deleteLater();
    }
    if (m_body && m_body != m_embeddedBuySell) {
        m_root->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_cards = nullptr;
    m_table = nullptr;
    m_searchRow = nullptr;
    m_states = nullptr;
    if (m_desktop && m_embeddedBuySell) {
        m_body = m_embeddedBuySell;
        m_embeddedBuySell->setParent(this);
        m_root->addWidget(m_embeddedBuySell);
        m_embeddedBuySell->show();
        WebShortcutHelper::instance().unregister(this);
        return;
    }
    m_body = m_desktop ? _buildWebDesktopLayout() : _buildMobileCompactLayout();
    m_root->addWidget(m_body);
    if (m_desktop)
        _registerShortcuts();
    else
        WebShortcutHelper::instance().unregister(this);
    present();
}

QWidget* GenericVehicleList::_buildWebExportButton()
{
    auto* button = new NormalButton({.text = QStringLiteral("Export"),
                                     .fontSize = 14,
                                     .fontWeight = 600,
                                     .height = 40,
                                     .borderRadius = 8,
                                     .color = AppColors::color(AppColors::white),
                                     .textColor = AppColors::color(AppColors::webIndigo),
                                     .padding = {14, 8, 14, 8}});
    button->setObjectName(QStringLiteral("exportButton"));
    const QPointer<NormalButton> face(button);
    button->setOnPressed([this, face] {
        if (!face)
            return;
        auto* menu = new QMenu(face);
        menu->setObjectName(QStringLiteral("exportMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const auto& [label, value] : {std::pair{"Export to Excel", "excel"}, std::pair{"Export to PDF", "pdf"}, std::pair{"Print List", "print"}}) {
            QAction* action = menu->addAction(QString::fromLatin1(label));
            const QString choice = QString::fromLatin1(value);
            connect(action, &QAction::triggered, this, [this, choice] {
                if (m_args.onExport)
                    m_args.onExport(choice);
            });
        }
        menu->popup(face->mapToGlobal(QPoint(0, face->height())));
    });
    return button;
}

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

QWidget* GenericVehicleList::_buildMobileCompactLayout()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("vehicleListNarrow"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget*> actions;
    if (m_args.isVehicleImport.peek()) {
        if (m_args.onImport) {
            auto* bulk = new NormalTextButton({.onPressed = [this] { if (m_args.onImport) m_args.onImport(); }, .text = QStringLiteral("+ Add Bulk")});
            bulk->setObjectName(QStringLiteral("addBulkButton"));
            actions.append(bulk);
        }
        if (m_args.onExport) {
            ExportMenuArgs menu;
            menu.title = QStringLiteral("Vehicle List Report");
            const auto exportAs = [this](const char* choice) {
                return [this, c = QString::fromLatin1(choice)] {
                    if (m_args.onExport)
                        m_args.onExport(c);
                };
            };
            menu.onExcel = exportAs("excel");
            menu.onPdf = exportAs("pdf");
            menu.onPrint = exportAs("print");
            menu.onWhatsapp = exportAs("whatsapp");
            QWidget* exportMenu = CardActionHelper::buildExportMenu(std::move(menu));
            exportMenu->setObjectName(QStringLiteral("exportMenuButton"));
            actions.append(exportMenu);
        }
    }
    column->addWidget(customAppBar(this, m_args.title, {.actions = actions, .centerTitle = true, .onBackPressed = m_args.onBackPressed}));

    auto* searchHolder = new QWidget(page);
    auto* searchLine = new QHBoxLayout(searchHolder);
    searchLine->setContentsMargins(16, 12, 16, 8);
    m_searchRow = new GenericSearchFilterRow(
        {.searchText = m_args.searchText,
         .onSearchChanged = [this](const QString& t) { if (m_args.onSearchChanged) m_args.onSearchChanged(t); },
         .showSearch = true,
         .showFilter = false,
         .showDatePreset = true,
         .selectedPresetLabel = m_args.selectedPresetLabel,
         .filterStartDate = m_args.filterStartDate,
         .filterEndDate = m_args.filterEndDate,
         .onPresetSelected = [this](const QString& l) { if (m_args.onPresetSelected) m_args.onPresetSelected(l); },
         .onCustomRangeSelected = [this](QDate s, QDate e) { if (m_args.onCustomRangeSelected) m_args.onCustomRangeSelected(s, e); },
         .onClearDateFilter = [this] { if (m_args.onClearDateFilter) m_args.onClearDateFilter(); },
         .hintText = QStringLiteral("Search ") + m_args.title + QStringLiteral("...")},
        searchHolder);
    m_searchRow->setObjectName(QStringLiteral("vehicleSearchRow"));
    searchLine->addWidget(m_searchRow);
    column->addWidget(searchHolder);
    column->addWidget(buildListArea(false), 1);

    auto* bottom = new QWidget(page);
    bottom->setObjectName(QStringLiteral("vehicleListBottomBar"));
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(16, 8, 16, 12);
    bottomLine->setSpacing(12);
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

QWidget* GenericVehicleList::_buildWebDesktopLayout()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("vehicleListDesktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(m_args.hideScaffold ? 0 : 24, m_args.hideScaffold ? 0 : 16, m_args.hideScaffold ? 0 : 24, m_args.hideScaffold ? 0 : 16);
    column->setSpacing(16);
    if (!m_args.hideScaffold) {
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
    actions->addStretch(1);
    toolbarColumn->addLayout(actions);
    auto* listTitle = new QLabel(QStringLiteral("All ") + m_args.title, toolbar);
    listTitle->setObjectName(QStringLiteral("listTitle"));
    textStyleW600(AppColors::color(AppColors::webTitleText), 16).applyTo(listTitle);
    listTitle->setMinimumWidth(listTitle->sizeHint().width());
    bar->addWidget(listTitle);
    bar->addStretch(1);
    m_searchRow = new GenericSearchFilterRow(
        {.searchText = m_args.searchText,
         .onSearchChanged = [this](const QString& t) { if (m_args.onSearchChanged) m_args.onSearchChanged(t); },
         .showSearch = true,
         .showFilter = false,
         .showDatePreset = true,
         .selectedPresetLabel = m_args.selectedPresetLabel,
         .filterStartDate = m_args.filterStartDate,
         .filterEndDate = m_args.filterEndDate,
         .onPresetSelected = [this](const QString& l) { if (m_args.onPresetSelected) m_args.onPresetSelected(l); },
         .onCustomRangeSelected = [this](QDate s, QDate e) { if (m_args.onCustomRangeSelected) m_args.onCustomRangeSelected(s, e); },
         .onClearDateFilter = [this] { if (m_args.onClearDateFilter) m_args.onClearDateFilter(); },
         .hintText = QStringLiteral("Search ") + m_args.title + QStringLiteral("...")},
        toolbar);
    m_searchRow->setObjectName(QStringLiteral("vehicleSearchRow"));
    m_searchRow->setMaximumWidth(kSearchWidth);
    m_searchRow->setMinimumWidth(kSearchMinWidth);
    m_searchRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(m_searchRow);
    const auto keepWidth = [](QWidget* w) {
        w->setMinimumWidth(w->sizeHint().width());
        return w;
    };
    if (m_args.isVehicleImport.peek()) {
        if (m_args.onImport) {
            auto* bulk = new NormalButton({.onPressed = [this] { if (m_args.onImport) m_args.onImport(); },
                                           .text = QStringLiteral("Add Bulk"),
                                           .fontSize = 14,
                                           .fontWeight = 600,
                                           .height = 40,
                                           .borderRadius = 8,
                                           .color = AppColors::color(AppColors::white),
                                           .textColor = AppColors::color(AppColors::webIndigo),
                                           .padding = {14, 8, 14, 8}},
                                          toolbar);
            bulk->setObjectName(QStringLiteral("addBulkButton"));
            actions->addWidget(keepWidth(bulk));
        }
        if (m_args.onExport)
            actions->addWidget(keepWidth(_buildWebExportButton()));
    }
    actions->addWidget(keepWidth(buildBuySellButton(true)));
    auto* add = new NormalButton({.onPressed = [this] { if (m_args.onAdd) m_args.onAdd(); },
                                  .text = addLabel(),
                                  .fontSize = 14,
                                  .fontWeight = 600,
                                  .height = 40,
                                  .icon = AppIcon{IconGlyph::Add, AppColors::color(AppColors::white), 18},
                                  .borderRadius = 8,
                                  .color = AppColors::color(AppColors::webIndigo),
                                  .padding = {14, 8, 14, 8}},
                                 toolbar);
    add->setObjectName(QStringLiteral("addVehicleButton"));
    actions->addWidget(keepWidth(add));
    cardColumn->addWidget(toolbar);
    cardColumn->addWidget(buildListArea(true), 1);
    column->addWidget(card, 1);
    return page;
}

QWidget* GenericVehicleList::buildListArea(bool desktop)
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("vehicleListArea"));
    m_states = new QStackedLayout(area);

    auto* spinnerBox = new QWidget(area);
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, desktop ? 48 : 24, 0, desktop ? 48 : 24);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32}, spinnerBox);
    spinner->setObjectName(QStringLiteral("vehicleListSpinner"));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    spinnerColumn->addStretch(1);
    m_spinner = spinnerBox;

    m_empty = new EmptyStateWidget({.hasFilters = countsAsFiltered(), .emptyMessage = QStringLiteral("No vehicles found"),
                                    .noMatchMessage = QStringLiteral("No Data found"), .icon = IconGlyph::DocumentOutline, .iconSize = 80},
                                   area);
    m_empty->setObjectName(QStringLiteral("vehicleEmptyState"));

    const QPointer<GenericVehicleList> self(this);
    QWidget* rows = nullptr;
    if (desktop) {
        const auto text = [](const QString& t, const QString& name) {
            auto* label = new ElidedLabel(t);
            label->setObjectName(name);
            label->setToolTip(t);
            styleWebTableText(label);
            return label;
        };
        const auto column = [text](const QString& title, int flex, std::function<QString(const GarageVehicleListData&)> read) {
            return WebTableColumn<GarageVehicleListData>{.title = title, .flex = flex, .cellBuilder = [text, read](const GarageVehicleListData& r) -> QWidget* {
                                                             auto* label = text(read(r), QStringLiteral("vehicleCellText"));
                                                             label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                                                             return label;
                                                         }};
        };
        const auto action = [self](const GarageVehicleListData& r, const QString& icon, QRgb color, const QString& name, const QString& tip,
                                   std::function<void(GenericVehicleList*, const GarageVehicleListData&)> run) {
            QWidget* face = nullptr;
            if (icon.startsWith(QLatin1Char(':'))) {
                auto* image = new QLabel;
                image->setPixmap(QPixmap(icon).scaled(QSize(18, 18), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                image->setFixedSize(18, 18);
                image->setAttribute(Qt::WA_TransparentForMouseEvents);
                face = image;
            } else {
                auto* glyph = new MaterialIconView(icon, QColor::fromRgba(color), 16);
                glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
                face = glyph;
            }
            auto* b = new ActionIconButton({.child = face, .color = QColor::fromRgba(color), .onTap = [self, r, run] { if (self) run(self, r); },
                                            .tooltip = tip, .size = 28, .iconSize = 16});
            b->setObjectName(name);
            return b;
        };
        QList<WebTableColumn<GarageVehicleListData>> columns{
            {.title = QStringLiteral("Customer / Owner"), .flex = 5, .cellBuilder = [self, text, action](const GarageVehicleListData& r) -> QWidget* {
                 auto* cell = new QWidget;
                 cell->setObjectName(QStringLiteral("ownerCell"));
                 auto* line = new QHBoxLayout(cell);
                 line->setContentsMargins(0, 0, 0, 0);
                 line->setSpacing(6);
                 auto* names = new QVBoxLayout;
                 names->setSpacing(2);
                 const QString owner = r.username.value_or(QString()).trimmed();
                 auto* title = text(owner.isEmpty() ? titleOf(r) : owner, QStringLiteral("ownerTitle"));
                 textStyleW600(AppColors::color(AppColors::webTitleText), 14).applyTo(title);
                 title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                 names->addWidget(title);
                 const QString phone = r.phoneno.value_or(QString()).trimmed();
                 if (!phone.isEmpty()) {
                     const QString code = r.countryCode.value_or(QString());
                     auto* number = text(code.isEmpty() ? phone : code + QLatin1Char(' ') + phone, QStringLiteral("ownerPhone"));
                     number->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                     names->addWidget(number);
                 }
                 line->addLayout(names, 1);
                 if (self && self->m_args.onCall)
                     line->addWidget(action(r, QStringLiteral("call"), AppColors::cardCallAction, QStringLiteral("callButton"), QStringLiteral("Call"),
                                            [](GenericVehicleList* s, const GarageVehicleListData& row) { if (s->m_args.onCall) s->m_args.onCall(row); }));
                 if (self && self->m_args.onWhatsApp)
                     line->addWidget(action(r, QStringLiteral(":/assets/images/whatsapp.png"), AppColors::cardWhatsAppAction, QStringLiteral("whatsAppButton"),
                                            QStringLiteral("WhatsApp"),
                                            [](GenericVehicleList* s, const GarageVehicleListData& row) { if (s->m_args.onWhatsApp) s->m_args.onWhatsApp(row); }));
                 if (self && self->m_args.onDelete)
                     line->addWidget(action(r, QStringLiteral("delete_outline"), AppColors::cardDeleteAction, QStringLiteral("deleteButton"), QStringLiteral("Delete"),
                                            [](GenericVehicleList* s, const GarageVehicleListData& row) { if (s->m_args.onDelete) s->m_args.onDelete(row); }));
                 return cell;
             }},
            column(QStringLiteral("Location / Company"), 4, [](const GarageVehicleListData& r) { return desktopLocation(r).value_or(QStringLiteral("--")); }),
            column(QStringLiteral("Vehicle Info"), 4,
                   [](const GarageVehicleListData& r) {
                       const QString info = desktopVehicleInfo(r);
                       QStringList shown;
                       for (const QString& p : info.split(QLatin1Char('|')))
                           if (!p.trimmed().isEmpty())
                               shown << p.trimmed();
                       return shown.isEmpty() ? QStringLiteral("--") : shown.join(QStringLiteral(" · "));
                   }),
            column(QStringLiteral("Grade"), 4,
                   [](const GarageVehicleListData& r) {
                       const QString g = r.customerGradeName.value_or(QString()).trimmed();
                       return g.isEmpty() ? QStringLiteral("--") : g;
                   }),
            column(QStringLiteral("Created On"), 3, [](const GarageVehicleListData& r) { return r.timeAgo.value_or(QStringLiteral("--")); })};
        m_table = new GenericWebTable<GarageVehicleListData>({.items = m_model,
                                                              .columns = std::move(columns),
                                                              .onRowTap = [self](const GarageVehicleListData& r) {
                                                                  if (self && self->m_args.onVehicleTap)
                                                                      bx::startDetached(self->m_args.onVehicleTap(r), QStringLiteral("open vehicle"));
                                                              },
                                                              .minWidth = kTableMinWidth,
                                                              .isRowSelected = {},
                                                              .rowHeight = 60},
                                                             area);
        m_table->setObjectName(QStringLiteral("vehicleTable"));
        auto* scroll = new QScrollArea(area);
        scroll->setObjectName(QStringLiteral("vehicleTableScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        WebTheme::styleScrollBars(scroll);
        auto* inner = new QWidget;
        auto* innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(0, 0, 0, 0);
        innerColumn->setSpacing(0);
        innerColumn->addWidget(m_table);
        auto* more = new ScrollToLoadSpinner({.showText = true}, inner);
        more->setObjectName(QStringLiteral("loadingMoreRow"));
        innerColumn->addWidget(more);
        innerColumn->addStretch(1);
        m_moreSpinner = more;
        scroll->setWidget(inner);
        rows = new SmoothScrollWrapper({.child = scroll, .scrollController = m_args.scrollController, .onLoadMore = m_args.onLoadMore,
                                        .isLoading = m_args.isLoading, .isLoadingMore = m_args.isLoadingMore},
                                       area);
    } else {
        m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 16, .spacing = 12}, area);
        m_cards->setObjectName(QStringLiteral("vehicleCards"));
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
            p.onTap = [self](GarageVehicleListData x) {
                return self && self->m_args.onVehicleTap ? self->m_args.onVehicleTap(std::move(x)) : bx::finishedTask();
            };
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
            showPendingParts(c);
        });
        connect(m_cards, &CardListView::rowClicked, this, [this](int row) { tapRow(row); });
        connect(m_cards, &CardListView::rowActivated, this, [this](int row) { tapRow(row); });
        connect(m_cards, &CardListView::cardChildClicked, this,
                [this](int row, const QString& name) { generic_home_detail::tapCardChild(m_cards, row, name); });
        auto* holder = new QWidget(area);
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->setSpacing(0);
        holderColumn->addWidget(new SmoothScrollWrapper({.child = m_cards, .scrollController = m_args.scrollController, .onLoadMore = m_args.onLoadMore,
                                                         .isLoading = m_args.isLoading, .isLoadingMore = m_args.isLoadingMore},
                                                        holder),
                                1);
        auto* more = new ScrollToLoadSpinner({.showText = true}, holder);
        more->setObjectName(QStringLiteral("loadingMoreRow"));
        holderColumn->addWidget(more);
        m_moreSpinner = more;
        rows = holder;
    }
    m_states->addWidget(m_spinner);
    m_states->addWidget(m_empty);
    m_states->addWidget(rows);
    return area;
}

CardListView* GenericVehicleList::cardList() const { return m_cards; }
GenericWebTable<GarageVehicleListData>* GenericVehicleList::table() const { return m_table; }
EmptyStateWidget* GenericVehicleList::emptyState() const { return m_empty; }
GenericSearchFilterRow* GenericVehicleList::searchRow() const { return m_searchRow; }

QString GenericVehicleList::shownState() const
{
    if (!m_states)
        return {};
    if (m_states->currentWidget() == m_spinner)
        return QStringLiteral("spinner");
    if (m_states->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("rows");
}

bool GenericVehicleList::showsLoadingMoreRow() const { return m_moreSpinner && !m_moreSpinner->isHidden(); }

void GenericVehicleList::present()
{
    const bool empty = m_args.vehicles.value().isEmpty();
    const bool loading = m_args.isLoading.value(false);
    const bool fetched = m_args.vehiclesFetched.isBound() ? m_args.vehiclesFetched.value(true) : true;
    const bool loadingMore = m_args.isLoadingMore.value(false);
    const bool filtered = countsAsFiltered();
    if (!m_states)
        return;
    if (m_empty)
        m_empty->setHasFilters(filtered);
    if (m_moreSpinner)
        m_moreSpinner->setVisible(!empty && loadingMore);
    if ((loading || !fetched) && empty)
        m_states->setCurrentIndex(0);
    else if (empty)
        m_states->setCurrentIndex(1);
    else
        m_states->setCurrentIndex(2);
}

void GenericVehicleList::_registerShortcuts()
{
    const QPointer<GenericVehicleList> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        return beneath.copyWith({.onAdd = [self] { if (self && self->m_args.onAdd) self->m_args.onAdd(); },
                                 .onOpenDateFilter = [self] {
                                     if (self && self->m_searchRow && self->m_searchRow->presetDropdown())
                                         self->m_searchRow->presetDropdown()->openMenu();
                                 },
                                 .onRefresh = [self] { if (self && self->m_args.onRefresh) bx::startDetached(self->m_args.onRefresh(), QStringLiteral("refresh vehicles")); },
                                 .activeScrollController = self->m_args.scrollController,
                                 .addLabel = self->addLabel(),
                                 .isListPage = true});
    });
}

void GenericVehicleList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    if (!event->spontaneous())
        routeBecameCurrent();
    if (m_firstLoadScheduled)
        return;
    m_firstLoadScheduled = true;
    const QPointer<GenericVehicleList> self(this);
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        if (self->m_args.vehicles.peek().isEmpty() && self->m_args.onSearchChanged)
            self->m_args.onSearchChanged(QString());
    });
}

void GenericVehicleList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_wasRouteCurrent = false;
}
