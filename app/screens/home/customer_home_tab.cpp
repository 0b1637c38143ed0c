/*
 * Shows the customer's home as seven tables behind a scrolling tab bar, with a button that opens
 * the booking form. tableFor() pairs a tab's headings with a function that turns the controller's
 * records into three texts, and rowsTable() puts both into a table model. The selected index is
 * the one shared state: the bar is bound to it, changeIndex() writes it, and a reaction shows the
 * matching page and has loadShownTab() ask for its data. The titles, the cases of tableFor() and
 * kVehicleTab must agree on the order of the tabs.
 */
#include "app/screens/home/customer_home_tab.h"

#include "app/web/widgets/web_shell_style.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/user/ui/user_job_sheet_form.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One row as the tables show it: three columns.
struct CustomerRow {
    QString first;
    QString second;
    QString third;
    // Equality covers all three columns, unlike sameRow in rowsTable(), which goes by the first
    // alone.
    bool operator==(const CustomerRow&) const = default;
};

// A value the record lacks becomes empty text, so its cell stays blank.
QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

template <class Row, class F>
QList<CustomerRow> rowsOf(const QList<Row>& rows, F describe)
{
    // Gives one row for each record in the same order, so a row number in the table is also the
    // record's place in the source list.
    QList<CustomerRow> out;
    out.reserve(rows.size());
    for (const Row& row : rows)
        out.append(describe(row));
    return out;
}

using Home = GenericUserHomeController;
using JobRow = GarageShopCustomerEmployeeReminderJobCardListData;

QString vehicleOf(const JobRow& r) { return r.vehicleInfo ? text(r.vehicleInfo->vehicleNumber) : QString(); }

// The row function receives the controller at each call and stores none, which leaves the check
// that it still exists to the model's source in rowsTable().
struct TabTable {
    QStringList columns;
    std::function<QList<CustomerRow>(Home*)> rows;
};

// Each case must give three headings, because rowsTable() reads exactly the entries 0 to 2. The
// default serves the vehicles tab, index 6, and would also answer for an index without a case of
// its own.
TabTable tableFor(int tab)
{
    switch (tab) {
    case 0:
        return {{"Business", "City", "Distance"}, [](Home* c) {
                    return rowsOf(c->garageList(), [](const SalesGarageAddListGarage& g) {
                        // The unit is added only to a known distance: "3.2" becomes "3.2 km",
                        // while a missing one leaves the cell blank instead of showing a bare
                        // unit.
                        return CustomerRow{text(g.businessName), text(g.businessCity), g.distanceKm ? *g.distanceKm + QStringLiteral(" km") : QString()};
                    });
                }};
    case 1:
        return {{"Number", "Vehicle", "Status"}, [](Home* c) {
                    return rowsOf(c->jobs.rows(), [](const JobRow& r) { return CustomerRow{text(r.jobCardNumber), vehicleOf(r), text(r.status)}; });
                }};
    case 2:
        return {{"Business", "Date", "Status"}, [](Home* c) {
                    return rowsOf(c->appointmentList(), [](const BookAppointmentListAppointmentLists& a) {
                        return CustomerRow{a.garageInfo ? text(a.garageInfo->businessName) : QString(), text(a.timeAgo), text(a.status)};
                    });
                }};
    case 3:
        return {{"Number", "Vehicle", "Reminder"}, [](Home* c) {
                    return rowsOf(c->reminders.rows(), [](const JobRow& r) { return CustomerRow{text(r.jobCardNumber), vehicleOf(r), text(r.reminderStatus)}; });
                }};
    case 4:
        return {{"Inquiry", "Name", "Status"}, [](Home* c) {
                    return rowsOf(c->leads.rows(), [](const LeadListLeads& l) { return CustomerRow{text(l.inquiry), text(l.name), text(l.status)}; });
                }};
    case 5:
        return {{"Product", "Price", "Status"}, [](Home* c) {
                    return rowsOf(c->orderList(), [](const OrderAcceptRejectListOrders& o) {
                        // Two decimals at all times, so 1499.5 shows as "1499.50"; an order
                        // without a price gets a blank cell and not "0.00".
                        return CustomerRow{text(o.name), o.mrp ? QString::number(*o.mrp, 'f', 2) : QString(), text(o.status)};
                    });
                }};
    default:
        return {{"Number", "Vehicle", "Brand"}, [](Home* c) {
                    return rowsOf(c->vehicles.rows(), [](const CustomerVehicleListVehicle& v) {
                        return CustomerRow{text(v.vehicleNumber), text(v.vehicleName), text(v.companyBrand)};
                    });
                }};
    }
}

QTableView* rowsTable(Home* home, int tab, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("customerRows:%1").arg(tab));
    TabTable spec = tableFor(tab);
    QList<bx::RxListModel<CustomerRow>::Column> columns;
    // Pointers to the row's fields, in column order, let one loop build all three columns.
    const QString CustomerRow::*members[] = {&CustomerRow::first, &CustomerRow::second, &CustomerRow::third};
    for (int i = 0; i < 3; ++i)
        columns.append({spec.columns[i], [member = members[i]](const CustomerRow& r, int role) {
                            // Roles other than the display text get an invalid QVariant, which
                            // leaves alignment, font and colours to the view and its style sheet.
                            return role == Qt::DisplayRole ? QVariant(r.*member) : QVariant();
                        }});
    // The source reads the controller's current list on each call and gives no rows once the
    // controller is gone. A row is recognised by its first column: job "17" whose status changes
    // from "Open" to "Done" is still the same row. The table is the model's parent.
    auto* model = new bx::RxListModel<CustomerRow>([home = QPointer<Home>(home), rows = spec.rows] { return home ? rows(home) : QList<CustomerRow>(); },
                                                   {.sameRow = [](const CustomerRow& a, const CustomerRow& b) { return a.first == b.first; },
                                                    .columns = std::move(columns)},
                                                   table);
    // A view does not own the model it is given; the table passed as the model's parent above is
    // what frees it.
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    // The last column takes the width left over, while the first two start at the default of 260
    // pixels set below.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setDefaultSectionSize(260);
    table->verticalHeader()->setDefaultSectionSize(40);
    // One arg() call fills all six places, and a number may occur more than once: %4 colours both
    // normal and selected text, so selecting a row changes only its background. name() yields
    // "#rrggbb" without alpha, so a translucent colour would come out opaque.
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

} // namespace

// A title's position is its tab index, and the constructor makes one table per title. A new title
// therefore needs its own case in tableFor(), or it would show the vehicles.
QStringList CustomerHomeTab::tabTitles()
{
    return {QStringLiteral("Near Me"), QStringLiteral("Job Card"), QStringLiteral("Appointment"), QStringLiteral("Reminder"),
            QStringLiteral("Inquiry"),  QStringLiteral("Order"),    QStringLiteral("Vehicles")};
}

CustomerHomeTab::CustomerHomeTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customerHomeTab"));
    // A plain child widget paints no background of its own; with this flag it is filled with the
    // palette's Window colour set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(WebShellStyle::kPageBackground));
    setPalette(palette);
    auto* home = bx::screenController<GenericUserHomeController>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("My Home"), this);
    heading->setObjectName(QStringLiteral("tabTitle"));
    textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 22).applyTo(heading);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(heading, 1);
    // The booking form over the one booking controller of the session.
    auto* book = new NormalButton({.onPressed =
                                       [this] {
                                           // The navigator is looked up at the tap, when the tab
                                           // sits in its page, and not during construction.
                                           // Without one the tap does nothing.
                                           bx::Navigator* navigator = bx::Navigator::of(this);
                                           if (!navigator)
                                               return;
                                           auto* booking = bx::screenController<UserJobSheetController>();
                                           bx::startDetached(navigator->toPage([booking] { return new UserJobSheetForm(booking, {.isAppointment = true}); },
                                                                               QStringLiteral("/bookAppointment")),
                                                             QStringLiteral("book appointment"));
                                       },
                                   .text = QStringLiteral("Book Appointment"),
                                   .fontSize = 14,
                                   .fontWeight = 600,
                                   .height = 40,
                                   .borderRadius = 8,
                                   .useSafeArea = false,
                                   .padding = {}},
                                  this);
    book->setObjectName(QStringLiteral("bookAppointmentButton"));
    headingRow->addWidget(book);
    layout->addLayout(headingRow);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("customerTabs"));
    // Pages are added in tab order, so a page number equals the tab index that setCurrentIndex()
    // gets later. The tables are all built here, while loadShownTab() asks for the data of a tab
    // when it is shown.
    for (int tab = 0; tab < tabTitles().size(); ++tab)
        m_pages->addWidget(rowsTable(home, tab, m_pages));
    // Seven tabs do not share a phone-wide row: each keeps its whole title and the row scrolls.
    auto* bar = new CustomSegmentedTabBar({.tabs = tabTitles(), .selectedIndex = bx::BoundField<int>(m_selected), .isScrollable = true}, this);
    bar->setObjectName(QStringLiteral("customerTabBar"));
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);

    // Set up after the pages exist, since it selects one of them. Reading the value inside the
    // reaction is what ties it to the selection, so a change by the bar and one by changeIndex()
    // take the same path.
    bx::obx(this, [this] {
        const int index = m_selected->value();
        m_pages->setCurrentIndex(index);
        loadShownTab(index);
    });
    // Another feature asks for a tab; the page takes it and hands the request back.
    bx::obx(this, [this, home = QPointer<Home>(home)] {
        if (!home)
            return;
        const std::optional<int> asked = home->requestedTab.value();
        // Takes requests from 0 up to, but not including, the vehicles tab; a request outside that
        // range changes nothing here.
        if (!asked || *asked < 0 || *asked >= kVehicleTab)
            return;
        // Deferred, because clearing requestedTab at once would change the very value this
        // reaction is reading. The tab is copied, as the request may change before the timer
        // fires, and with this as context the timer is dropped along with the widget. Clearing the
        // request makes a later one for the same tab a change again.
        QTimer::singleShot(0, this, [this, home, tab = *asked] {
            changeIndex(tab);
            if (home)
                home->requestedTab.set(std::nullopt);
        });
    });
}

CustomerHomeTab::~CustomerHomeTab() = default;

// Only writes the selection; the page and the load follow from the reaction. There is no range
// check, so callers must pass an index of tabTitles().
void CustomerHomeTab::changeIndex(int index) { m_selected->set(index); }

void CustomerHomeTab::loadShownTab(int index)
{
    // After the reaction that showed the tab, so the load's own state changes stay out of it.
    QTimer::singleShot(0, this, [this, index] {
        // Looked up again when the timer fires, because the controller may have been removed since
        // the tab was shown.
        auto* home = bx::findOrNull<GenericUserHomeController>();
        if (!home)
            return;
        if (index == kVehicleTab) {
            // This flag limits the vehicles to one reload for the life of the widget: going from
            // Vehicles to Order and back loads them once. It is set before the reload starts, so a
            // quick return during the load does not start a second one.
            if (!m_vehiclesAsked) {
                m_vehiclesAsked = true;
                bx::startDetached(home->vehicles.reload(), QStringLiteral("customer vehicles"));
            }
            return;
        }
        // The remaining tabs ask each time they are shown, and the controller decides whether a
        // load is needed.
        bx::startDetached(home->loadTabDataIfNeeded(index), QStringLiteral("customer home tab %1").arg(index));
    });
}
