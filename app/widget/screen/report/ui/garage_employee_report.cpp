/*
 * Builds one report page over two shared controllers and keeps the selected tab, the loads and the
 * role's layout in step. The constructor queues a first load, then a switch to the page's own tab,
 * and separately awaits the login type, which decides the labels and amounts of the view that
 * build() puts in the stack. Tab changes reach _loadDataForCurrentTab through an observer, and the
 * page last made is the one that answers them. Row actions run as coroutines holding a guarded
 * page pointer, so an answer that arrives after the page is gone is dropped. A PDF viewer covers
 * the report in the same stack until _closeForm uncovers it.
 */
#include "app/widget/screen/report/ui/garage_employee_report.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/web/route_screens.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/core/logger_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/report/controllers/payment_report_controller.h"
#include "app/widget/screen/report/generic/work_report_rules.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QKeySequence>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Row = GarageShopEmployeeReportData;
using Get = CardActionHelper::Get<Row>;

// A namespace-scope constant, so its initialiser registers the route during static initialisation,
// without a call from elsewhere. The two screen constants below work the same way.
const bool kWorkReportRefreshRoute = ReportForceRefreshHelper::registerRoute<GarageShopEmployeeReportController>(QStringLiteral("/workReport"));

// The route's own "initialTab" wins over the fallback: "/paymentReport" without it opens on 2,
// with a value of 1 it opens on 1. A value that is present but not a number gives 0, not the
// fallback, because toInt() fails to 0.
GarageEmployeeReport* openedFrom(const QVariantMap& values, int fallbackTab)
{
    const int tab = values.value(QStringLiteral("initialTab"), fallbackTab).toInt();
    return new GarageEmployeeReport(true, tab);
}

const bool kWorkReportScreen = AppPages::registerScreen(QStringLiteral("/workReport"), [](const QVariantMap& values) { return openedFrom(values, 1); });
const bool kPaymentReportScreen =
    AppPages::registerScreen(QStringLiteral("/paymentReport"), [](const QVariantMap& values) { return openedFrom(values, 2); });

// Holds the newest page. The QPointer turns null by itself when that page is destroyed, and the
// function-local static is made on the first call, so it does not depend on the order of static
// initialisation.
QPointer<GarageEmployeeReport>& live()
{
    static QPointer<GarageEmployeeReport> page;
    return page;
}

// Reads one customer field through a member pointer, so a row without a customer and a customer
// without the field both give none and callers need a single check.
template <class T>
std::optional<QString> customer(const Row& r, std::optional<QString> T::*field)
{
    return r.shopcustomer ? (*r.shopcustomer).*field : std::nullopt;
}

std::optional<QString> vehicleText(const Row& r, std::optional<QString> GarageShopEmployeeReportDataVehicleInfo::*field)
{
    return r.vehicleInfo ? (*r.vehicleInfo).*field : std::nullopt;
}

// Flattens a job card into the record the PDF view and the PDF share both take. Designated
// initialisers must stay in the order in which PdfRecord declares its fields, or the code does not
// compile.
PdfRecord pdfRecord(const Row& r)
{
    return {.countryCode = customer(r, &GarageShopEmployeeReportDataShopcustomer::countryCode),
            .estimateNumber = r.estimateNumber,
            .invoiceNumber = r.invoiceNumber,
            .pdfUrl = r.invoiceUrl,
            .jobCardNumber = r.jobCardNumber,
            .phoneNumber = customer(r, &GarageShopEmployeeReportDataShopcustomer::phoneno),
            .status = r.status,
            .customerName = customer(r, &GarageShopEmployeeReportDataShopcustomer::username),
            .vehicleNumber = vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::vehicleNumber),
            .invoiceDownloadUrl = r.invoiceDownloadUrl,
            .qrUrl = r.qrUrl};
}

// The row and the page pointer are taken by value because they must outlive the caller while the
// coroutine is suspended; a reference to a list's row could dangle by then.
QCoro::Task<> viewPdf(QPointer<GarageEmployeeReport> self, Row r)
{
    if (!self)
        co_return;
    co_await CardActionHelper::handlePdfView(
        pdfRecord(r), false,
        [self](QWidget* viewer) {
            // The viewer has to end up with an owner: the page takes it into its stack, or it is
            // deleted here when the page went away while the PDF was being prepared.
            if (self)
                self->showInlineForm(viewer);
            else
                delete viewer;
        },
        [self] {
            if (self)
                self->_closeForm();
        });
}

QCoro::Task<> history(QPointer<GarageEmployeeReport> self, Row r)
{
    if (self)
        co_await self->_handleHistory(std::move(r));
}

// Only an employee's rows offer e-mail, behind the e-mail right.
QCoro::Task<> emailCustomer(QPointer<GarageEmployeeReport> self, Row r)
{
    auto* rights = bx::findOrNull<EmployeePermissionController>();
    // The page is tested first because the permission check receives it. A missing page, a missing
    // permission controller or a refused right each end the action before any mail is started.
    if (!self || !rights || !rights->checkEmailPermission(self))
        co_return;
    co_await CardActionHelper::handleEmailTo(customer(r, &GarageShopEmployeeReportDataShopcustomer::email));
}

// Until this resumes the page has no view, which is why other methods test m_view. An absent login
// type is passed on as empty text and so gets the owner's labels and amounts.
QCoro::Task<void> buildWhenLoginKnown(QPointer<GarageEmployeeReport> self)
{
    const std::optional<QString> type = co_await LoginTypeHelper::getLoginType();
    if (!self)
        co_return;
    self->build(type.value_or(QString()));
}

// Runs `action` whenever `index` changes, not for the value it starts with.
class TabObserver : public QObject {
public:
    TabObserver(QObject* parent, std::function<void(int)> action) : QObject(parent), m_action(std::move(action)) {}
    // The first value is only remembered. Seen in turn, 1, 1, 2, 0 runs the action for 2 and for
    // 0; a repeated value runs nothing.
    void seen(int index)
    {
        if (m_last && *m_last != index)
            m_action(index);
        m_last = index;
    }

private:
    std::function<void(int)> m_action;
    std::optional<int> m_last;
};

} // namespace

GarageEmployeeReport::GarageEmployeeReport(bool openedFromRoute, int initialTabIndex, QWidget* parent)
    : QWidget(parent), m_openedFromRoute(openedFromRoute), m_initialTabIndex(initialTabIndex)
{
    setObjectName(QStringLiteral("garageEmployeeReport"));
    // Both controllers get the same static getter and loader, so their employee lists come from
    // one source. Being static, these functions hold no page and stay valid in a controller that
    // outlives this one.
    _reportController = bx::screenController<GarageShopEmployeeReportController>(
        [] { return new GarageShopEmployeeReportController(&GarageEmployeeReport::employeeListGetter, &GarageEmployeeReport::employeeListLoader); });
    _paymentController =
        bx::screenController<PaymentReportController>([] { return new PaymentReportController(&GarageEmployeeReport::employeeListGetter, &GarageEmployeeReport::employeeListLoader); });
    _permissionController = bx::screenController<EmployeePermissionController>();
    _workScrollController = new ScrollController(this);
    _paymentScrollController = new ScrollController(this);
    _overviewScrollController = new ScrollController(this);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    live() = this;
    // Must be read before the page sets its own tab below, since the destructor puts this value
    // back.
    _savedTabIndex = _reportController->selectedTabIndex.peek();
    const QPointer<GarageEmployeeReport> self(this);
    // This load is for the tab index found at opening. If the page's own tab equals it, the
    // observer sees no change and this stays the only load; if it differs, the observer adds the
    // load for the new tab.
    bx::afterFrame(this, [self] {
        if (self && self->_reportController)
            self->_loadDataForCurrentTab(self->_reportController->selectedTabIndex.peek());
    });
    // After the first frame's load, the page's own tab; its load follows through the observer.
    const int initial = m_initialTabIndex;
    bx::afterFrame(this, [self, initial] {
        if (self && self->_reportController)
            self->_reportController->selectedTabIndex.set(initial);
    });
    // The controllers are shared: a page left beneath a newer one (a route over the shell's tab,
    // or over another report route) leaves the loads to the page on top, which would otherwise
    // ask for the same first page a second time.
    auto* observer = new TabObserver(this, [self](int index) {
        if (self && self->loadsForItsTab())
            self->_loadDataForCurrentTab(index);
    });
    // The observer is a child of the page, so the raw pointer captured here lasts as long as the
    // page does.
    bx::Bound<int>(_reportController, _reportController->selectedTabIndex).follow(this, [observer](int index) { observer->seen(index); });
    // The login type is read once the controller is made: the tab's view may change with it.
    auto wasOwner = std::make_shared<bool>(false);
    // The same index means another view once the role changes: index 1 is the work report for an
    // owner but the payments for an employee. Only a step from owner to employee loads again;
    // since wasOwner starts false, a first value of true loads nothing, while false followed by
    // true does.
    bx::Bound<bool>(_reportController, _reportController->isEmployee).follow(this, [self, wasOwner](bool employee) {
        if (self && employee && *wasOwner && self->_reportController && self->loadsForItsTab())
            self->_loadDataForCurrentTab(self->_reportController->selectedTabIndex.peek());
        *wasOwner = !employee;
    });
    bx::startDetached(buildWhenLoginKnown(self), QStringLiteral("report login type"));
    // Escape closes a PDF shown in place of the report.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window context lets the key work wherever the focus is in the window, including inside the
    // viewer. Without a shown viewer the key press changes nothing.
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, [self] {
        if (self && self->_inlineForm)
            self->_closeForm();
    });
}

GarageEmployeeReport::~GarageEmployeeReport()
{
    WebShortcutHelper::instance().unregister(this);
    // A newer page may already have taken the slot, and clearing it then would leave that page
    // unregistered.
    if (live() == this)
        live() = nullptr;
    // The tab the shells had set comes back once this page is gone.
    if (_savedTabIndex && bx::findOrNull<GarageShopEmployeeReportController>() == _reportController && _reportController) {
        const QPointer<GarageShopEmployeeReportController> c(_reportController);
        const int saved = *_savedTabIndex;
        // The reset waits for the event loop, so it happens after this destructor has finished,
        // and the controller is the timer's context, so the reset is dropped if the controller
        // dies first. With the live slot empty by then, a page left beneath passes
        // loadsForItsTab() and loads for the restored tab.
        QTimer::singleShot(0, c, [c, saved] {
            if (c)
                c->selectedTabIndex.set(saved);
        });
    }
}

GarageEmployeeReport* GarageEmployeeReport::activeInstance()
{
    return live().data();
}

bool GarageEmployeeReport::loadsForItsTab() const
{
    // The empty slot counts as permission because a page left beneath does not re-register itself
    // when the one above it is destroyed.
    return !live() || live() == this;
}

void GarageEmployeeReport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events repeat each time the page is hidden and shown again, so the keys are registered
    // once and kept until the destructor removes them.
    if (WebShortcutHelper::instance().isRegistered(this))
        return;
    // The page's own keys: F5 reloads the view shown here, not a list of the shell beneath. An
    // embedded voucher list registers after it and serves its own keys while it is shown.
    const QPointer<GarageEmployeeReport> self(this);
    WebShortcutHelper::instance().registerConfig(this, WebShortcutConfig().copyWith({.onRefresh = [self] {
                                                                                         if (self)
                                                                                             self->reloadShownView();
                                                                                     }}));
}

void GarageEmployeeReport::reloadShownView()
{
    // Beyond a hidden page and an open PDF, this also covers the time before the login type is
    // known, when there is no view to ask for its section.
    if (!isVisible() || _inlineForm || !m_view)
        return;
    const QString shown = m_view->shownSection();
    if (shown == QLatin1String("payments"))
        bx::startDetached(_paymentController->refreshAllData(), QStringLiteral("reload payments"));
    else if (shown == QLatin1String("jobCards"))
        bx::startDetached(_reportController->refreshAllData(), QStringLiteral("reload work report"));
}

QList<QVariantMap> GarageEmployeeReport::employeeListGetter()
{
    auto* lists = bx::findOrNull<CustomListController>();
    if (!lists) {
        AppLogger::d(QStringLiteral("Error getting employee list: ") + QStringLiteral("no employee list"));
        return {};
    }
    QList<QVariantMap> out;
    for (const EmployeeListData& e : lists->employeeList.peek()) {
        QVariantMap m;
        // A missing id, name or number is stored as an invalid QVariant instead of being skipped,
        // so each map has all three keys.
        m.insert(QStringLiteral("id"), e.id ? QVariant(*e.id) : QVariant());
        m.insert(QStringLiteral("name"), e.username ? QVariant(*e.username) : QVariant());
        m.insert(QStringLiteral("mobileNumber"), e.phoneno ? QVariant(*e.phoneno) : QVariant());
        out.append(m);
    }
    return out;
}

QCoro::Task<void> GarageEmployeeReport::employeeListLoader()
{
    auto* lists = bx::findOrNull<CustomListController>();
    if (!lists) {
        AppLogger::d(QStringLiteral("Error fetching employee list: ") + QStringLiteral("no employee list"));
        co_return;
    }
    // The failure ends here as a log line, so a controller awaiting this loader goes on with
    // whatever the shared list holds.
    try {
        co_await lists->fetchEmployeeList();
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error fetching employee list: ") + QString::fromUtf8(e.what()));
    }
}

// Owner: 0 loads nothing, 1 the work report, 2 the payments. Employee: 0 loads the work report, 1
// and 2 the payments. Other indexes load nothing. The loads are started detached, so the caller
// does not wait for them. refresh() and scrollToTop() choose by the same table, so a change to it
// belongs in all three.
void GarageEmployeeReport::_loadDataForCurrentTab(int index)
{
    const bool employee = _reportController->isEmployee.peek();
    if ((index == 0 && employee) || (index == 1 && !employee))
        bx::startDetached(_reportController->initializeData(), QStringLiteral("work report"));
    else if (index == 1 || index == 2)
        bx::startDetached(_paymentController->initializeData(), QStringLiteral("payment report"));
}

QString GarageEmployeeReport::_calculateBillAmount(const GarageShopEmployeeReportData& row)
{
    return work_report::amountText(row.billAmount);
}

QString GarageEmployeeReport::_calculateCommissionAmount(const GarageShopEmployeeReportData& row)
{
    return work_report::amountText(row.totalCommission);
}

void GarageEmployeeReport::build(const QString& loginType)
{
    const QString login = loginType.toLower();
    // The wording and amounts of the view follow this login type, compared without regard to case,
    // while the loads follow the controller's isEmployee. Any other type, empty text included,
    // counts as owner.
    m_employeeLogin = login == QLatin1String("shop_employee") || login == QLatin1String("garage_employee");
    const bool employee = m_employeeLogin;
    const QPointer<GarageEmployeeReport> self(this);
    const Get phone = [](const Row& r) { return customer(r, &GarageShopEmployeeReportDataShopcustomer::phoneno); };
    const Get code = [](const Row& r) { return customer(r, &GarageShopEmployeeReportDataShopcustomer::countryCode); };
    const Get rowId = [](const Row& r) { return std::optional<QString>(r.id ? QString::number(*r.id) : QString()); };

    GarageShopEmployeeReport::Args a;
    a.title = m_initialTabIndex == 2 ? QStringLiteral("Payment") : QStringLiteral("Work Report");
    a.controller = _reportController;
    a.scrollController = _workScrollController;
    a.refreshIndicatorKey = _workRefreshKey;
    a.initialTabIndex = m_initialTabIndex;
    a.openedFromRoute = m_openedFromRoute;
    // The view may ask for its payment tab later, so the page is checked at that moment; an empty
    // widget stands in when it is gone, and the builder never returns null.
    a.paymentTabBuilder = [self]() -> QWidget* { return self ? self->_buildPaymentReportTab() : new QWidget; };
    a.totalAmountLabel = employee ? QStringLiteral("Commission") : QStringLiteral("Billing");
    a.billAmountLabel = employee ? QStringLiteral("Commission Amount") : QStringLiteral("Bill Amount");
    a.getAmount = employee ? &GarageEmployeeReport::_calculateCommissionAmount : &GarageEmployeeReport::_calculateBillAmount;
    // No reply gives none rather than 0, so the view can tell "not loaded" from a real total of
    // zero. The total must match getAmount above: commission for an employee, earnings for an
    // owner.
    a.getTotalAmount = [employee](const std::optional<GarageShopEmployeeReportEntity>& reply) -> std::optional<double> {
        if (!reply)
            return std::nullopt;
        return employee ? reply->totalCommission : reply->totalEarning;
    };
    a.getTotalCount = [](const std::optional<GarageShopEmployeeReportEntity>& reply) -> std::optional<qint64> {
        return reply ? reply->totalDeleverCount : std::nullopt;
    };
    a.getId = [](const Row& r) { return r.id ? QString::number(*r.id) : QString(); };
    a.getVehicleNumber = [](const Row& r) { return std::optional<QString>(work_report::vehicleNumberOf(r)); };
    a.getVehicleName = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::vehicleName); };
    a.getVehicleModel = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::vehicleVariant); };
    a.getCompanyBrand = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::companyBrand); };
    a.getVehicleTypeName = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::vehicleTypeName); };
    a.getFuelTypeName = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::fuelTypeName); };
    a.getGearTypeName = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::gearTypeName); };
    a.getModelYear = [](const Row& r) { return vehicleText(r, &GarageShopEmployeeReportDataVehicleInfo::modelYear); };
    a.getVehicleId = [](const Row& r) { return r.vehicleId ? std::optional<QString>(QString::number(*r.vehicleId)) : std::nullopt; };
    a.getOwnerName = [](const Row& r) { return customer(r, &GarageShopEmployeeReportDataShopcustomer::username); };
    a.getCountryCode = code;
    a.getOwnerMobileNumber = phone;
    a.getOwnerEmail = [](const Row& r) { return customer(r, &GarageShopEmployeeReportDataShopcustomer::email); };
    a.getStatus = [](const Row& r) { return r.status.value_or(QStringLiteral("Unknown")); };
    a.getTimeAgo = [](const Row& r) { return r.timeAgo; };
    a.getCreatedDate = [](const Row& r) { return r.createdDate; };
    a.getInvoiceUrl = [](const Row& r) { return r.invoiceUrl; };
    a.getAssignedEmployeeName = [](const Row& r) { return work_report::assignedEmployeeNames(r); };
    a.onCall = [phone, code](Row r) { return CardActionHelper::handleCall(std::move(r), phone, code); };
    // The getters go in as code, id, phone here but as phone, code for the call above. All share
    // one type, so a swapped pair would still compile.
    a.onWhatsApp = [phone, code, rowId](Row r) { return CardActionHelper::handleWhatsApp(std::move(r), code, rowId, phone, QStringLiteral("inquiry")); };
    // For an owner the handler stays unset.
    if (employee)
        a.onEmail = [self](Row r) { return emailCustomer(self, std::move(r)); };
    a.onPdfView = [self](Row r) { return viewPdf(self, std::move(r)); };
    a.onPdfShare = [](Row r) { return CardActionHelper::handlePdfShareWhatsApp(pdfRecord(r)); };
    a.onHistory = [self](Row r) { return history(self, std::move(r)); };

    // A second build replaces the earlier view. It leaves the stack at once but is deleted only
    // from the event loop, because one of its own handlers may still be running.
    if (m_view) {
        m_stack->removeWidget(m_view);
        m_view->deleteLater();
    }
    m_view = new GarageShopEmployeeReport(std::move(a));
    m_stack->insertWidget(0, m_view);
    // A viewer can already be open when a view is built; it stays in front, and _closeForm brings
    // up the new view later.
    if (!_inlineForm)
        m_stack->setCurrentWidget(m_view);
}

// The viewer must not be null, as it is used straight away. A viewer already open is closed first,
// so at most one frame lies over the report.
void GarageEmployeeReport::showInlineForm(QWidget* viewer)
{
    _closeForm();
    _inlineForm = viewer;
    viewer->setObjectName(viewer->objectName().isEmpty() ? QStringLiteral("reportInlineForm") : viewer->objectName());
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("reportInlineFrame"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the frame alone, so the white background does not spread to the widgets
    // of the viewer inside it.
    frame->setStyleSheet(QStringLiteral("#reportInlineFrame { background: white; }"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    // Adding to the layout makes the frame the viewer's parent. _closeForm relies on this to find
    // the frame and to delete both together.
    column->addWidget(viewer);
    m_stack->addWidget(frame);
    m_stack->setCurrentWidget(frame);
}

void GarageEmployeeReport::_closeForm()
{
    if (!_inlineForm)
        return;
    QWidget* frame = _inlineForm->parentWidget();
    _inlineForm = nullptr;
    // The comparison with the page matters for a viewer whose parent is the page itself: without
    // it the page would be removed and deleted. Deletion is deferred because the call can come
    // from the viewer's own close callback.
    if (frame && frame != this) {
        m_stack->removeWidget(frame);
        frame->hide();
        frame->deleteLater();
    }
    if (m_view)
        m_stack->setCurrentWidget(m_view);
}

QCoro::Task<void> GarageEmployeeReport::_handleHistory(GarageShopEmployeeReportData row)
{
    // A row without a vehicle falls back to the customer's history, titled by the customer's name,
    // then the service name, then a fixed text.
    if (!row.vehicleId) {
        QString title = customer(row, &GarageShopEmployeeReportDataShopcustomer::username).value_or(QString());
        if (title.isEmpty())
            title = work_report::serviceNameOf(row);
        if (title.isEmpty())
            title = QStringLiteral("Customer History");
        const Get id = [](const Row& r) { return std::optional<QString>(r.customerId ? QString::number(*r.customerId) : QString()); };
        const Get named = [title](const Row&) { return std::optional<QString>(title); };
        // The title was worked out before this line because the row is moved away here; the
        // getters read the id from the row handed to them, not from this variable.
        co_await CardActionHelper::handleHistoryForCustomer<Row>(this, std::move(row), id, named);
        co_return;
    }
    QString title = vehicleText(row, &GarageShopEmployeeReportDataVehicleInfo::vehicleNumber).value_or(QString());
    if (title.isEmpty())
        title = QStringLiteral("Vehicle History");
    // Dereferencing without a check holds only because rows without a vehicle id returned above.
    const Get id = [](const Row& r) { return std::optional<QString>(QString::number(*r.vehicleId)); };
    const Get named = [title](const Row&) { return std::optional<QString>(title); };
    co_await CardActionHelper::handleHistory<Row>(this, std::move(row), id, named);
}

QCoro::Task<void> GarageEmployeeReport::refresh()
{
    const int index = _reportController->selectedTabIndex.peek();
    const bool employee = _reportController->isEmployee.peek();
    // An owner at 0 gets the overview's indicator, an employee at 0 or an owner at 1 the work
    // report's, everything else the payments'. At index 1, then, an owner refreshes job cards and
    // an employee payments.
    RefreshIndicatorKey key = (index == 0 && !employee) ? _overviewRefreshKey : ((index == 0 || (index == 1 && !employee)) ? _workRefreshKey : _paymentRefreshKey);
    // Three things can be absent in turn: the shared key, the indicator it points to, and that
    // indicator's visibility. A hidden view is therefore not reloaded.
    if (key && *key && (*key)->isVisible())
        bx::startDetached((*key)->show(), QStringLiteral("report pull to refresh"));
    co_return;
}

void GarageEmployeeReport::scrollToTop()
{
    const int index = _reportController->selectedTabIndex.peek();
    const bool employee = _reportController->isEmployee.peek();
    ScrollController* scroll = nullptr;
    QScrollArea* page = nullptr;
    // The overview has only a scroll controller, so page stays null and the last step is skipped
    // for it.
    if (index == 0 && !employee) {
        scroll = _overviewScrollController;
    } else if (index == 0 || (index == 1 && !employee)) {
        scroll = _workScrollController;
        page = m_view ? m_view->pageScroll() : nullptr;
    } else {
        scroll = _paymentScrollController;
        page = m_paymentScroll;
    }
    // A view can scroll through its controller or as a whole page, so both are tried. The
    // controller is animated only with exactly one client attached; the page area jumps to 0
    // without animation, and only while visible.
    if (scroll && scroll->hasSingleClient())
        scroll->animateTo(0, 500, QEasingCurve::InOutQuad);
    if (page && page->isVisible())
        page->verticalScrollBar()->setValue(0);
}
