/*
 * Shows a role's home as tabs, in a wide scaffold with a sidebar or in a narrow column, and swaps
 * between the two as the window width changes. A Config names the role's tabs by number; the
 * selected number lives in m_selected, and a change to it runs rebuildScaffold, which picks the
 * page, starts its load and hands fresh props to the scaffold. List tabs are numbered from 100 and
 * read their rows from GarageEmpHomeController. Job-card rows also carry chips, which are matched
 * to the controller's list by position, so row order must stay the same from list to view.
 */
#include "app/screens/home/role_home_page.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/screens/home/inquiry_cards_tab.h"
#include "app/screens/home/job_card_cards_tab.h"
#include "app/screens/home/job_card_chips.h"
#include "app/screens/home/job_card_tab.h"
#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/web/widgets/web_shell_style.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace {

// The role's tab controller as the navigation reaches it, unless the role's own shell
// controller is registered already.
template<RoleShell R>
class TabSlot : public QObject, public RoleShellAccess<R> {
public:
    explicit TabSlot(std::function<void(int)> select) : m_select(std::move(select))
    {
        // When the slot is already taken, m_slot stays empty and navigation keeps reaching the
        // earlier holder; this object then does nothing.
        if (!FeatureSlot<RoleShellAccess<R>>::get())
            m_slot.emplace(this);
    }
    void changeIndex(int index) override { m_select(index); }

private:
    std::function<void(int)> m_select;
    std::optional<typename FeatureSlot<RoleShellAccess<R>>::Registration> m_slot;
};

// The role is known only at run time while the slot is chosen by a template argument, so each role
// needs its own case here. A value without a case gets nullptr and no slot.
std::unique_ptr<QObject> tabSlotFor(RoleShell role, std::function<void(int)> select)
{
    switch (role) {
    case RoleShell::Garage:
        return std::make_unique<TabSlot<RoleShell::Garage>>(std::move(select));
    case RoleShell::GarageEmployee:
        return std::make_unique<TabSlot<RoleShell::GarageEmployee>>(std::move(select));
    case RoleShell::Shop:
        return std::make_unique<TabSlot<RoleShell::Shop>>(std::move(select));
    case RoleShell::ShopEmployee:
        return std::make_unique<TabSlot<RoleShell::ShopEmployee>>(std::move(select));
    case RoleShell::UsedVehicleDealer:
        return std::make_unique<TabSlot<RoleShell::UsedVehicleDealer>>(std::move(select));
    case RoleShell::Customer:
        return std::make_unique<TabSlot<RoleShell::Customer>>(std::move(select));
    case RoleShell::Salesman:
        return std::make_unique<TabSlot<RoleShell::Salesman>>(std::move(select));
    }
    return nullptr;
}

// The numbers identify tabs and are not positions. Two sub-tabs "Job Card" and "Reminder" give
// 100, 101, 1, 4 in that order, and the order of the list later becomes the order of the pages in
// the stack.
QList<std::pair<int, QString>> homeTabs(const QStringList& subTabs)
{
    QList<std::pair<int, QString>> tabs;
    for (int i = 0; i < subTabs.size(); ++i)
        tabs.append({100 + i, subTabs[i]});
    tabs.append({1, QStringLiteral("Marketplace")});
    tabs.append({4, QStringLiteral("Dashboard")});
    return tabs;
}


// One row of a home list as the interim tab bodies show it.
struct HomeRow {
    QString number;
    QString customer;
    QString status;
    // Compares all three texts, unlike the table's sameRow, which matches on the number alone.
    bool operator==(const HomeRow&) const = default;
};

QString text(const std::optional<QString>& value) { return value.value_or(QString()); }
// An id of 57 reads "#57"; a missing id gives an empty text, not "#0".
QString numbered(const std::optional<qint64>& id) { return id ? QStringLiteral("#%1").arg(*id) : QString(); }

template <class Row, class F>
QList<HomeRow> rowsOf(const QList<Row>& rows, F describe)
{
    // Keeps length and order, so entry i of the result describes entry i of the source. The chip
    // code depends on this when it looks up a job card by row number.
    QList<HomeRow> out;
    out.reserve(rows.size());
    for (const Row& row : rows)
        out.append(describe(row));
    return out;
}

// The rows of the home list a tab shows; empty for a tab that has none.
std::function<QList<HomeRow>()> homeRowsFor(const QString& title)
{
    auto* c = bx::screenController<GarageEmpHomeController>();
    // The returned functions can outlive the controller, so they hold a guarded pointer and give
    // an empty list once it is gone. They read the list at the time of the call, which lets a
    // reaction that calls them follow later changes.
    const QPointer<GarageEmpHomeController> home(c);
    using Job = GarageShopCustomerEmployeeReminderJobCardListData;
    // The card's own number wins and is shown as it stands; a card with id 57 and no number falls
    // back to "#57".
    const auto jobNumber = [](const Job& r) { return r.jobCardNumber ? *r.jobCardNumber : numbered(r.id); };
    const auto jobCustomer = [](const Job& r) { return r.shopcustomer ? text(r.shopcustomer->username) : QString(); };
    if (title == QLatin1String("Job Card"))
        return [home, jobNumber, jobCustomer] {
            return home ? rowsOf(home->jobs.rows(), [&](const Job& r) { return HomeRow{jobNumber(r), jobCustomer(r), text(r.status)}; })
                        : QList<HomeRow>();
        };
    // Reminders are job-card entries too, so number and customer are read the same way, but the
    // status column takes reminderStatus instead of status.
    if (title == QLatin1String("Reminder"))
        return [home, jobNumber, jobCustomer] {
            return home ? rowsOf(home->reminders.rows(), [&](const Job& r) { return HomeRow{jobNumber(r), jobCustomer(r), text(r.reminderStatus)}; })
                        : QList<HomeRow>();
        };
    if (title == QLatin1String("Appointment"))
        return [home] {
            return home ? rowsOf(home->appointments.rows(),
                                 [](const BookAppointmentListAppointmentLists& r) {
                                     return HomeRow{numbered(r.id), r.customerInfo ? text(r.customerInfo->username) : QString(), text(r.status)};
                                 })
                        : QList<HomeRow>();
        };
    if (title == QLatin1String("Inquiry"))
        return [home] {
            return home ? rowsOf(home->leads.rows(), [](const LeadListLeads& r) { return HomeRow{numbered(r.id), text(r.name), text(r.status)}; })
                        : QList<HomeRow>();
        };
    if (title == QLatin1String("Salesmen Access"))
        return [home] {
            return home ? rowsOf(home->salesmen.rows(),
                                 [](const SalesmenAccsessListSalesmen& r) { return HomeRow{numbered(r.id), text(r.username), text(r.status)}; })
                        : QList<HomeRow>();
        };
    if (title == QLatin1String("Order"))
        return [home] {
            return home ? rowsOf(home->orders.rows(),
                                 [](const OrderAcceptRejectListOrders& r) { return HomeRow{numbered(r.id), text(r.username), text(r.status)}; })
                        : QList<HomeRow>();
        };
    // An empty function, not one that returns no rows: callers must test it before calling, and
    // placeholderTab uses that test to tell a list tab from a plain one.
    return {};
}

// The job-card rows show their status and employees as chips in the last two columns.
QTableView* homeRowsTable(std::function<QList<HomeRow>()> rows, QWidget* parent, bool withChips = false)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("homeRows"));
    // Builds a column from a pointer to one of the row's texts. Roles other than display get an
    // empty value, so the view falls back to its defaults for font, colour and alignment.
    const auto column = [](const char* title, QString HomeRow::*member) {
        return bx::RxListModel<HomeRow>::Column{QString::fromLatin1(title), [member](const HomeRow& r, int role) {
                                                    return role == Qt::DisplayRole ? QVariant(r.*member) : QVariant();
                                                }};
    };
    // The column has no data for any role; its cells exist only to hold a widget.
    const auto chipOnly = [](const char* title) {
        return bx::RxListModel<HomeRow>::Column{QString::fromLatin1(title), [](const HomeRow&, int) { return QVariant(); }};
    };
    // The status stays the cell's text (read out, copied) under its chip.
    QList<bx::RxListModel<HomeRow>::Column> columns{column("Number", &HomeRow::number), column("Customer", &HomeRow::customer),
                                                    column("Status", &HomeRow::status)};
    // Employee must come right after Status: placeJobCardChips addresses the two columns by the
    // fixed indexes 2 and 3.
    if (withChips)
        columns << chipOnly("Employee");
    // A row counts as the same one while its number is unchanged, so a new status or customer text
    // is a change to that row and not a different row. The model is a child of the table and goes
    // away with it.
    auto* model = new bx::RxListModel<HomeRow>(
        std::move(rows), {.sameRow = [](const HomeRow& a, const HomeRow& b) { return a.number == b.number; }, .columns = columns}, table);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setDefaultSectionSize(220);
    // Chip rows are 52 pixels high instead of 40 to leave room for the widgets.
    table->verticalHeader()->setDefaultSectionSize(withChips ? 52 : 40);
    // The placeholders are shared between rules: %4 colours both normal and selected text, so
    // selecting a row changes its background only. name() writes #rrggbb, which drops any alpha of
    // the colour constants.
    table->setStyleSheet(QStringLiteral("QTableView { background: %1; alternate-background-color: %2; border: 1px solid %3; border-radius: 8px;"
                                        " color: %4; selection-background-color: %5; selection-color: %4; font-size: 14px; }"
                                        "QHeaderView::section { background: %1; color: %6; border: none; border-bottom: 1px solid %3;"
                                        " padding: 10px 12px; font-weight: 600; }"
                                        "QTableView::item { padding-left: 12px; padding-right: 12px; border: none; }")
                             .arg(QColor::fromRgba(WebShellStyle::kSurface).name(), QColor::fromRgba(WebShellStyle::kPageBackground).name(),
                                  QColor::fromRgba(WebShellStyle::kDivider).name(), QColor::fromRgba(WebShellStyle::kTitleText).name(),
                                  QColor::fromRgba(WebShellStyle::kActiveBackground).name(), QColor::fromRgba(WebShellStyle::kMutedText).name()));
    return table;
}

// Until the home shell's own tab screens come, a tab of a home list shows its rows in a table.
// A chip in a table cell, centred on the row's height.
QWidget* cellOf(QWidget* chip)
{
    // Made without a parent because setIndexWidget hands it to the view, which then owns it. The
    // trailing stretch keeps the chip at its natural width on the left.
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(8, 0, 8, 0);
    line->addWidget(chip, 0, Qt::AlignVCenter);
    line->addStretch();
    return cell;
}

// Draws a cell without its text: the chip over it shows the value.
class ChipCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Must follow initStyleOption, which fills the text from the model. Background and
        // selection are still drawn by the style, so the row looks whole around the chip.
        opt.text.clear();
        const QWidget* view = opt.widget;
        (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    }
};

// What a job card's chips show and act on.
QString chipKeyOf(const GarageShopCustomerEmployeeReminderJobCardListData& job)
{
    // The key is the whole job card as JSON, so a change in any serialised field renews the chips,
    // even one they don't display. That matters because the employee chip keeps a copy of the job
    // card and would otherwise assign with old data.
    return QString::fromStdString(job.toJson().dump());
}

// The chips of each job-card row, made again for the rows that change.
void placeJobCardChips(QTableView* table, bool shopFlow)
{
    // The view does not take ownership of a column delegate, so the table is made its parent.
    auto* cells = new ChipCellDelegate(table);
    table->setItemDelegateForColumn(2, cells);
    table->setItemDelegateForColumn(3, cells);
    auto* model = table->model();
    const QPointer<QTableView> view(table);
    const auto place = [view, shopFlow](int first, int last) {
        if (!view)
            return;
        auto* home = bx::findOrNull<GarageEmpHomeController>();
        // Read with peek because place also runs from model signals; the reaction below does its
        // own tracked read. Without a controller the list is empty and the loop has nothing to do.
        const auto jobs = home ? home->jobs.rows.peek() : QList<GarageShopCustomerEmployeeReminderJobCardListData>();
        // The model and the controller's list may differ in length for a moment, so the range is
        // cut to the list: with last = 4 and three job cards, rows 0 to 2 are handled.
        for (int row = first; row <= last && row < jobs.size(); ++row) {
            // A row keeps its chips while what they show is the same, so a reload of the
            // list does not take a chip away under the pointer.
            const QString key = chipKeyOf(jobs[row]);
            const QModelIndex statusCell = view->model()->index(row, 2);
            // The key is stored on the status cell alone but stands for both chips, which works
            // because the two cells are always replaced together.
            if (QWidget* shown = view->indexWidget(statusCell); shown && shown->property("chipKey").toString() == key)
                continue;
            QWidget* status = cellOf(JobCardChips::statusChip(jobs[row], shopFlow));
            status->setProperty("chipKey", key);
            // Setting a new index widget makes the view delete the one it had there, so the old
            // chips need no clean-up.
            view->setIndexWidget(statusCell, status);
            view->setIndexWidget(view->model()->index(row, 3), cellOf(JobCardChips::employeeChip(jobs[row])));
        }
    };
    // An empty model gives last = -1, and the loop ends before it starts.
    const auto all = [model, place] { place(0, model->rowCount() - 1); };
    // A new assignment changes no text of the row: the list itself is followed too.
    bx::obx(table, [model, place] {
        // The result is dropped on purpose: the call is there to make the reaction depend on the
        // list, since place itself only peeks.
        if (auto* home = bx::findOrNull<GarageEmpHomeController>())
            home->jobs.rows();
        place(0, model->rowCount() - 1);
    });
    // A reset makes the view drop its index widgets, so the chips have to be placed again. The
    // view was connected to the model earlier, in setModel, so its own reset handling runs before
    // this one.
    QObject::connect(model, &QAbstractItemModel::modelReset, table, all);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, table, all);
    // Only the new rows are visited; chips of rows that merely move stay attached to their index.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, [place](const QModelIndex&, int first, int last) { place(first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, table,
                     [place](const QModelIndex& from, const QModelIndex& to) { place(from.row(), to.row()); });
}

// The narrow home's job cards: number and customer over the two chips, one card each.
QWidget* compactJobCards(bool shopFlow, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("compactJobCards"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("compactJobCardsBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(10);
    // The stretch stays the last item for good: it pushes the cards to the top, and the code below
    // counts on it being there.
    column->addStretch();
    scroll->setWidget(body);
    scroll->setStyleSheet(QStringLiteral("#compactJobCards, #compactJobCardsBody { background: transparent; }"));
    const auto rows = homeRowsFor(QStringLiteral("Job Card"));
    // Remembers what the last run built. It is shared because the reaction's lambda is const and
    // could not change a list captured by value.
    auto shownKeys = std::make_shared<QStringList>();
    bx::obx(body, [body, column, rows, shopFlow, shownKeys] {
        auto* home = bx::findOrNull<GarageEmpHomeController>();
        const auto jobs = home ? home->jobs.rows() : QList<GarageShopCustomerEmployeeReminderJobCardListData>();
        // Both reads come before the early return, so the reaction keeps following the list even
        // on a run that changes nothing.
        const QList<HomeRow> texts = rows ? rows() : QList<HomeRow>();
        QStringList keys;
        for (const auto& job : jobs)
            keys << chipKeyOf(job);
        // Equal keys in equal order mean the cards on screen are still right, and rebuilding would
        // take a chip away while it is in use. A first run with no job cards also ends here.
        if (keys == *shownKeys)
            return;
        *shownKeys = keys;
        // Empties the column down to its last item, the stretch.
        while (column->count() > 1) {
            QLayoutItem* item = column->takeAt(0);
            if (QWidget* w = item->widget()) {
                // deleteLater leaves the card alive until control is back in the event loop, so it
                // is hidden first to keep it from showing among the new cards.
                w->hide();
                w->deleteLater();
            }
            // takeAt passes ownership of the layout item to the caller; deleting it does not
            // delete the widget, which is handled above.
            delete item;
        }
        // Texts and job cards come from two reads and are paired by position, so the loop stops at
        // the shorter one.
        for (int i = 0; i < jobs.size() && i < texts.size(); ++i) {
            auto* card = new QFrame(body);
            card->setObjectName(QStringLiteral("compactJobCard"));
            card->setStyleSheet(QStringLiteral("#compactJobCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                                    .arg(QColor::fromRgba(WebShellStyle::kSurface).name(), QColor::fromRgba(WebShellStyle::kDivider).name()));
            auto* lines = new QVBoxLayout(card);
            lines->setContentsMargins(14, 12, 14, 12);
            lines->setSpacing(10);
            auto* top = new QHBoxLayout;
            auto* number = new QLabel(texts[i].number);
            textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 15).applyTo(number);
            auto* customer = new QLabel(texts[i].customer);
            textStyleW400(QColor::fromRgba(WebShellStyle::kMutedText), 13).applyTo(customer);
            top->addWidget(number);
            top->addStretch();
            top->addWidget(customer);
            lines->addLayout(top);
            auto* chips = new QHBoxLayout;
            chips->setSpacing(8);
            chips->addWidget(JobCardChips::statusChip(jobs[i], shopFlow));
            chips->addWidget(JobCardChips::employeeChip(jobs[i]));
            chips->addStretch();
            lines->addLayout(chips);
            // Inserts just before the stretch: with the stretch alone the count is 1 and the first
            // card goes to 0, then the count is 2 and the next goes to 1, which keeps list order.
            column->insertWidget(column->count() - 1, card);
        }
    });
    return scroll;
}

bool isShopRole(RoleShell role) { return role == RoleShell::Shop || role == RoleShell::ShopEmployee; }

QWidget* placeholderTab(const QString& title, bool homeList, RoleShell role, QWidget* parent)
{
    // The builders are tried from the most specific to the most general. A nullptr means "not
    // mine" and passes the title on, ending with a heading over a table or a note.
    if (QWidget* jobCard = job_card_tab::makeTab(title, role, parent))
        return jobCard;
    if (QWidget* cards = JobCardCardsTab::buildFor(title, homeList, role, parent))
        return cards;
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("tab:") + title);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(6);
    auto* heading = new QLabel(title, page);
    heading->setObjectName(QStringLiteral("tabTitle"));
    textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 22).applyTo(heading);
    layout->addWidget(heading);
    // A false result falls through to the plain table of inquiries below.
    if (homeList && title == QLatin1String("Inquiry") && addInquiryCards(layout, page))
        return page;
    // homeList guards the lookup, so a tab numbered below 100 gets no table even if its title
    // matches a list.
    if (auto rows = homeList ? homeRowsFor(title) : std::function<QList<HomeRow>()>()) {
        layout->addSpacing(12);
        const bool jobCards = title == QLatin1String("Job Card");
        // The table must exist with its fourth column before the chips are placed, hence jobCards
        // is passed here and used again right after.
        QTableView* table = homeRowsTable(std::move(rows), page, jobCards);
        if (jobCards)
            placeJobCardChips(table, isShopRole(role));
        layout->addWidget(table, 1);
        return page;
    }
    auto* note = new QLabel(QStringLiteral("This part of the home is on its way."), page);
    textStyleW400(QColor::fromRgba(WebShellStyle::kMutedText), 14).applyTo(note);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

} // namespace

RoleHomePage::Config RoleHomePage::garage()
{
    // The tabs come out as 100 to 105, then 1, 4 and finally 2 for the new job card. The titles
    // are also keys: homeRowsFor and the tab builders compare them literally, so a reworded title
    // loses its content.
    return {.role = RoleShell::Garage,
            .menu = &WebMenuData::getGarageNavItems,
            .userRole = QStringLiteral("Admin"),
            .tabs = homeTabs({QStringLiteral("Job Card"), QStringLiteral("Reminder"), QStringLiteral("Appointment"), QStringLiteral("Inquiry"),
                              QStringLiteral("Salesmen Access"), QStringLiteral("Order")})
                     << std::pair{job_card_tab::kIndex, job_card_tab::kTitle}};
}

RoleHomePage::Config RoleHomePage::garageEmployee()
{
    // Starts from the garage owner's configuration, so a tab added there appears here as well.
    Config c = garage();
    c.role = RoleShell::GarageEmployee;
    c.menu = &WebMenuData::getEmployeeNavItems;
    c.userRole = QStringLiteral("Employee");
    return c;
}

RoleHomePage::Config RoleHomePage::shop()
{
    return {.role = RoleShell::Shop,
            .menu = &WebMenuData::getShopNavItems,
            .userRole = QStringLiteral("Admin"),
            .tabs = homeTabs({QStringLiteral("Job Card"), QStringLiteral("Reminder"), QStringLiteral("Inquiry"), QStringLiteral("Salesmen Access"),
                              QStringLiteral("Order")})
                     << std::pair{job_card_tab::kIndex, job_card_tab::kTitle}};
}

RoleHomePage::Config RoleHomePage::shopEmployee()
{
    return {.role = RoleShell::ShopEmployee,
            .menu = &WebMenuData::getShopEmployeeNavItems,
            .userRole = QStringLiteral("Employee"),
            .tabs = homeTabs({QStringLiteral("Job Card"), QStringLiteral("Reminder"), QStringLiteral("Inquiry"), QStringLiteral("Order")})
                     << std::pair{job_card_tab::kIndex, job_card_tab::kTitle}};
}

RoleHomePage::Config RoleHomePage::usedVehicleDealer()
{
    // There are no list tabs here, so number 0 is a tab of its own and is not redirected to 100.
    // With showsUser off, no profile is fetched and the business name set here is kept.
    return {.role = RoleShell::UsedVehicleDealer,
            .menu = &WebMenuData::getUsedVehicleDealerNavItems,
            .userRole = std::nullopt,
            .tabs = {{0, QStringLiteral("Home")}, {1, QStringLiteral("Marketplace")}, {2, QStringLiteral("Buy/Sell")}, {4, QStringLiteral("Dashboard")}},
            .offersNewJobCard = false,
            .showsUser = false,
            .businessName = QStringLiteral("Brontivex"),
            .branchTypeLabel = QStringLiteral("Used Vehicle Dealer")};
}

RoleHomePage::RoleHomePage(Config config, int initialTab, QWidget* parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("roleHomePage"));
    // The selection is set before any layout is built, because layoutForWidth reads it for the
    // first page and title.
    m_selected.set(initialTab);
    // The callback holds a bare this; the page owns the slot object in m_tabSlot, so the two end
    // together.
    m_tabSlot = tabSlotFor(m_config.role, [this](int index) { changeIndex(index); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The session's profile and branches, held for the whole session.
    if (m_config.showsUser) {
        auto* holder = bx::screenController<ProfileDetailController>();
        bx::startDetached(holder->fetchUserProfile(false, true), QStringLiteral("home profile"));
    }
    // The result is not used: the call just makes sure the controller exists for the employee
    // roles.
    if (m_config.role == RoleShell::GarageEmployee || m_config.role == RoleShell::ShopEmployee)
        bx::screenController<EmployeePermissionController>();
    BranchProfileController* branches = bx::screenController<BranchProfileController>();
    bx::startDetached(branches->fetchBranchList({.reset = true}), QStringLiteral("home branches"));

    new WindowWidthWatcher(this, [this] { layoutForWidth(); });
    // Builds the first layout directly, so the widgets are in place when the reaction below is set
    // up and runs rebuildScaffold.
    layoutForWidth();
    bx::obx(this, [this] { rebuildScaffold(); });
}

RoleHomePage::~RoleHomePage()
{
    // A selector without a parent belongs to no widget tree, as after the switch to the narrow
    // layout, and would leak. One with a parent is deleted by that parent and must not be deleted
    // here.
    if (m_branchSelector && !m_branchSelector->parent())
        delete m_branchSelector.data();
}

// Takes a tab number, not a position in the stack, and does not check it; titleOf falls back to
// the first tab for unknown numbers. The visible switch happens in the reaction that follows
// m_selected.
void RoleHomePage::changeIndex(int index) { m_selected.set(index); }

void RoleHomePage::loadShownTab(int selected)
{
    // The first tab of a home with list tabs is the first list; each list loads when first shown.
    const bool homeTabs = !m_config.tabs.isEmpty() && m_config.tabs.first().first == 100;
    const int tab = selected == 0 && homeTabs ? 100 : selected;
    // Lets through 0 and 100 to 199. For a garage, 0 has already become 100, while 1, 2 and 4
    // return without loading.
    if (!(tab >= 100 && tab < 200) && tab != 0)
        return;
    // After the reaction that showed the tab, so the load's own state changes stay out of it.
    QTimer::singleShot(0, this, [tab] {
        auto* home = bx::screenController<GarageEmpHomeController>();
        bx::startDetached(home->loadTabDataIfNeeded(tab), QStringLiteral("home tab %1").arg(tab));
    });
}

QWidget* RoleHomePage::makeBranchSelector(const std::optional<GetBranchListBranchs>& active)
{
    auto* branches = bx::findOrNull<BranchProfileController>();
    if (!branches)
        return nullptr;
    // Made without a parent, so until the scaffold takes it the page is responsible for it. The
    // callback guards the controller because a branch may be chosen after it is gone.
    auto* selector = new BranchAppbarDropdown(branches->branchHolder(), active, [branches = QPointer(branches)](const GetBranchListBranchs& chosen) {
        if (branches)
            bx::startDetached(BranchChangeHelper::changeBranch(chosen, &branches->selectedBranch, nullptr, nullptr, branches),
                              QStringLiteral("change branch"));
    });
    selector->setObjectName(QStringLiteral("branchSelector"));
    return selector;
}

int RoleHomePage::initialTabFromRoute()
{
    const QVariant tab = bx::Navigation::arguments().toMap().value(QStringLiteral("initialTab"));
    bool ok = false;
    const int index = tab.toInt(&ok);
    // A route without the argument, or with one that is no number, opens tab 0; a text such as
    // "103" is converted and opens tab 103.
    return ok ? index : 0;
}

QString RoleHomePage::titleOf(int index) const
{
    // Number 0 stands for the first list when the tabs begin at 100, matching the redirect in
    // loadShownTab; the two must agree or the title and the loaded list would differ.
    const int shown = index == 0 && !m_config.tabs.isEmpty() && m_config.tabs.first().first == 100 ? 100 : index;
    for (const auto& [tab, title] : m_config.tabs) {
        if (tab == shown)
            return title;
    }
    // An unknown number gives the first tab's title, so 7 on the garage home reads "Job Card".
    return m_config.tabs.isEmpty() ? QString() : m_config.tabs.first().second;
}

QString RoleHomePage::shownTabTitle() const { return titleOf(m_selected.peek()); }

void RoleHomePage::layoutForWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // Acts only when the layout that fits the width is absent; resizing within one layout changes
    // nothing.
    if (wide && !m_scaffold) {
        if (m_compact)
            m_compact->deleteLater();
        m_body = new QStackedWidget;
        m_body->setObjectName(QStringLiteral("homeTabs"));
        for (const auto& [tab, title] : m_config.tabs) {
            // Pages are added in the order of the configuration, so a tab's place in m_config.tabs
            // is also its index in the stack. rebuildScaffold depends on this.
            m_body->addWidget(placeholderTab(title, tab >= 100, m_config.role, m_body));
        }
        m_scaffold = new WebScaffold({.selectedIndex = m_selected.peek(), .navItems = m_config.menu(), .body = m_body}, this);
        layout()->addWidget(m_scaffold);
        // The scaffold starts with just selection, menu and body; this call fills in names, branch
        // and callbacks at once, without waiting for a tracked value to change.
        rebuildScaffold();
    } else if (!wide && !m_compact) {
        if (m_scaffold) {
            // Detached first, since it would be destroyed along with the scaffold it sits in. The
            // same selector is used again when the window becomes wide, and the destructor takes
            // care of it if that never happens.
            if (m_branchSelector)
                m_branchSelector->setParent(nullptr);
            m_scaffold->hide();
            m_scaffold->deleteLater();
            // Cleared at once, although deletion comes later, so that rebuildScaffold stops early
            // and no longer touches the old stack.
            m_scaffold = nullptr;
            m_body = nullptr;
        }
        m_compact = new QWidget(this);
        m_compact->setObjectName(QStringLiteral("compactHome"));
        auto* column = new QVBoxLayout(m_compact);
        column->setContentsMargins(20, 24, 20, 24);
        m_compactTitle = new QLabel(m_compact);
        m_compactTitle->setObjectName(QStringLiteral("tabTitle"));
        textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 20).applyTo(m_compactTitle);
        m_compactTitle->setText(shownTabTitle());
        column->addWidget(m_compactTitle);
        if (shownTabTitle() == QLatin1String("Job Card")) {
            column->addWidget(compactJobCards(isShopRole(m_config.role), m_compact), 1);
            // In the narrow layout rebuildScaffold returns before its own load call, so the load
            // is started here.
            loadShownTab(m_selected.peek());
        } else {
            column->addStretch();
        }
        layout()->addWidget(m_compact);
    }
}

void RoleHomePage::rebuildScaffold()
{
    // Everything is read before the narrow layout returns, so the reaction follows it all.
    const int selected = m_selected.value();
    std::optional<QString> userName;
    QString businessName = m_config.businessName.value_or(QString());
    if (m_config.showsUser) {
        if (const auto* holder = bx::findOrNull<ProfileDetailController>()) {
            // A name made of blanks counts as missing and leaves userName unset.
            if (const auto& profile = holder->profile.value(); profile && profile->username && !profile->username->trimmed().isEmpty())
                userName = profile->username;
            const auto businesses = holder->businessProfiles.value();
            // The first business profile replaces the configured name; if the outcome is still
            // blank, the general name below is used.
            if (!businesses.isEmpty() && businesses.first().businessName)
                businessName = *businesses.first().businessName;
        }
    }
    if (businessName.trimmed().isEmpty())
        businessName = QStringLiteral("My Business");
    std::optional<GetBranchListBranchs> branch;
    if (auto* branches = bx::findOrNull<BranchProfileController>())
        branch = branches->selectedBranch.value();
    QString branchLabel = m_config.branchTypeLabel.value_or(QString());
    // A label from the configuration wins, and the active branch's type is used only when there is
    // none.
    if (branchLabel.isEmpty())
        branchLabel = BranchAppbarDropdown::typeLabel(branch);
    // The drop-down shows the branch it was made with: a new one for each active branch.
    const std::optional<qint64> branchId = branch ? branch->id : std::nullopt;
    // Compared by id, so new data for the same branch keeps the drop-down. Having no branch counts
    // as a value too: moving from none to id 5 makes a new one.
    if (!m_branchSelector || branchId != m_selectorBranchId) {
        // Deletion is deferred because the change may have started with a choice in this very
        // drop-down.
        if (m_branchSelector)
            m_branchSelector->deleteLater();
        m_branchSelector = makeBranchSelector(branch);
        m_selectorBranchId = branchId;
    }

    if (m_compactTitle && m_compact)
        m_compactTitle->setText(titleOf(selected));
    if (!m_scaffold)
        return;

    // Converts the tab number to a stack index by way of the title. On the garage home, 2 gives
    // "New Job Card", found at index 8 after six lists and two fixed tabs. Titles must be unique
    // within a configuration, as the first match wins.
    const int index = [&] {
        const QString title = titleOf(selected);
        for (int i = 0; i < m_config.tabs.size(); ++i) {
            if (m_config.tabs[i].second == title)
                return i;
        }
        return 0;
    }();
    if (m_body)
        m_body->setCurrentIndex(index);
    loadShownTab(selected);

    WebScaffold::Props props;
    props.selectedIndex = selected;
    props.onItemSelected = [this](int tab) { changeIndex(tab); };
    props.navItems = m_config.menu();
    props.body = m_body;
    props.onNotificationTap = [] {
        bx::startDetached(AppNavigation::toNamed(QStringLiteral("/notification")), QStringLiteral("open /notification"));
    };
    if (m_config.offersNewJobCard)
        props.onNewJobCard = [self = QPointer<RoleHomePage>(this)] {
            // A page open over the tabs goes first, as a sidebar tab does; the pop may rebuild
            // these props, so the page is held in a local.
            const QPointer<RoleHomePage> page = self;
            if (bx::Navigator* nested = page ? bx::Navigation::navigator(bx::Navigation::NestedId) : nullptr; nested && nested->canPop())
                nested->popUntil(bx::Navigator::RoutePredicate());
            // Checked a second time because the pop above may have ended the page.
            if (page)
                page->changeIndex(job_card_tab::kIndex);
        };
    // Homes that show no user get no notification action, so the callback set above is taken out
    // again.
    if (!m_config.showsUser)
        props.onNotificationTap = {};
    props.userName = userName;
    props.userRole = m_config.userRole;
    props.businessName = businessName;
    props.branchTypeLabel = branchLabel;
    props.branchSelector = m_branchSelector;
    m_scaffold->setProps(std::move(props));
}
