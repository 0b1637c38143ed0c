/*
 * Connects the employee list controller to the generic list view and opens forms either in place
 * or as pages. View callbacks come in here; searches, dates and paging go on to the controller's
 * `employees` query, whose state the view reads back through bindings. Opening a form, changing a
 * status and opening the report first wait for a rights check. On a desktop window a form is
 * stacked over the list and closed by callback; on a narrow one it is a route. Coroutines test a
 * QPointer after waiting, since the page may be gone by then.
 */
#include "app/widget/screen/employee/ui/employee_list.h"

#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/screen/commission_report/ui/commission_report.h"
#include "app/widget/screen/manage_commission/controllers/commission_registration.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"
#include "app/widget/screen/customer/ui/customer_rights.h"
#include "app/widget/screen/employee/controllers/employee_list_controller.h"
#include "app/widget/screen/employee/generic/generic_employee_list.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPalette>
#include <QStackedLayout>

namespace {

using nlohmann::ordered_json;

// An employee without an id gives an empty text, which onStatusChanged() later rejects as not a
// number.
QString idText(const EmployeeListData& e) { return e.id ? QString::number(*e.id) : QString(); }

} // namespace

// Members are initialised before the body runs, so the bindings and callbacks made below can rely
// on both controllers.
EmployeeList::EmployeeList(QWidget* parent)
    : QWidget(parent),
      _listController(bx::screenController<EmployeeListController>()),
      _addUpdateController(bx::screenController<CustomAddUpdateController>()),
      m_rights(new CustomerRights(this)),
      _scrollController(new ScrollController(this))
{
    setObjectName(QStringLiteral("employeeList"));
    // An explicit minimum takes precedence over the one Qt would derive from the stacked layout,
    // so a wide form in the stack cannot stop the window from shrinking.
    setMinimumSize(1, 1);
    EmployeeListController* c = _listController;
    ListQuery<EmployeeListData>& q = c->employees;
    const QPointer<EmployeeList> self(this);
    // Turns a member coroutine into a row action. The member pointer selects the operation and the
    // QPointer is tested when the action is called; if the page is gone, the caller gets a
    // finished task to await.
    const auto run = [self](QCoro::Task<void> (EmployeeList::*member)(EmployeeListData)) {
        // Not a coroutine itself: the card may drop this action while the task runs.
        return [self, member](EmployeeListData e) -> QCoro::Task<> { return self ? (self.data()->*member)(std::move(e)) : bx::finishedTask(); };
    };

    GenericEmployeeList<EmployeeListData>::Args a;
    // Most values bind to the controller or its query, with the controller as owner. `rowCount` is
    // computed from the rows, and the status filter belongs to this page. The callbacks that
    // return void start their coroutines detached, while `onRefresh` hands its task back.
    a.list = {.title = QStringLiteral("Employee List"),
              .rowCount = bx::Bound<int>::of(c, [](EmployeeListController* c) { return int(c->employees.rows().size()); }),
              .isLoading = {c, q.isLoading},
              .isDataLoaded = {c, c->isLoaded},
              .isLoadingMore = {c, q.isLoadingMore},
              .searchQuery = {c, q.searchText},
              .statusFilter = {this, _statusFilter},
              .filterStartDate = {c, q.startDate},
              .filterEndDate = {c, q.endDate},
              .selectedPresetLabel = {c, q.preset},
              .scrollController = _scrollController,
              .onSearchChanged = [self](const QString& t) { if (self) self->_onSearchChanged(t); },
              .onRefresh = [self]() -> QCoro::Task<void> { return self ? self->_refreshEmployeeList() : bx::finishedTask(); },
              .onLoadMore = [self] { if (self) bx::startDetached(self->loadMore(), QStringLiteral("more employees")); },
              .onPresetSelected = [self](const QString& l) { if (self) bx::startDetached(self->_handleDateFilterSelect(l), QStringLiteral("employee preset")); },
              .onCustomRangeSelected = [self](QDate s, QDate e) { if (self) self->onCustomRangeSelected(s, e); },
              .onClearDateFilter = [self] { if (self) self->_clearDateFilter(); },
              .onAdd = [self] { if (self) bx::startDetached(self->onAdd(), QStringLiteral("add employee")); }};
    // Guards against the controller going first: the model then reads an empty list.
    a.employees = [c = QPointer(c)] { return c ? c->employees.rows() : QList<EmployeeListData>(); };
    a.getId = [](const EmployeeListData& e) { return idText(e); };
    a.getName = [](const EmployeeListData& e) { return std::optional<QString>(e.username.value_or(QStringLiteral("Unnamed Employee"))); };
    a.getStatus = [](const EmployeeListData& e) {
        // A missing status and an empty one both become "Select Status", so the chip always has a
        // text.
        const QString status = e.status.value_or(QString());
        return std::optional<QString>(status.isEmpty() ? QStringLiteral("Select Status") : status);
    };
    a.getTimeAgo = [](const EmployeeListData& e) { return e.timeAgo; };
    a.getCountryCode = [](const EmployeeListData& e) { return e.countryCode; };
    a.getMobileNumber = [](const EmployeeListData& e) { return e.phoneno; };
    a.getEmail = [](const EmployeeListData& e) { return e.email; };
    // The job title sits in the nested profile data, which may be absent; the card then gets no
    // title.
    a.getJobTitle = [](const EmployeeListData& e) { return e.profileData ? e.profileData->jobTitleName : std::nullopt; };
    a.onItemTap = run(&EmployeeList::onItemTap);
    a.onCall = run(&EmployeeList::onCall);
    a.onWhatsApp = run(&EmployeeList::onWhatsApp);
    a.onStatusChanged = [self](QString id, QString status) -> QCoro::Task<> {
        return self ? self->onStatusChanged(std::move(id), std::move(status)) : bx::finishedTask();
    };
    a.buildHeaderContent = [self](const EmployeeListData& e) -> QWidget* { return self ? self->buildHeaderContent(e) : nullptr; };

    // Holds the list for the life of the page, plus at most one form over it.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_list = new GenericEmployeeList<EmployeeListData>(std::move(a), this);
    m_stack->addWidget(m_list);
    // Set before the watcher is made, so its first report is compared with the real starting
    // layout.
    _wasDesktop = ResponsiveHelper::isWebDesktop(this);
    new WindowWidthWatcher(this, [this] { windowWidthChanged(); });
}

EmployeeList::~EmployeeList() = default;

// ---- search, filters and paging ----

void EmployeeList::_onSearchChanged(const QString& text)
{
    // The view's first load and its return to the top are an emptied search: they load too.
    if (_listController)
        _listController->employees.search(text);
}

QCoro::Task<void> EmployeeList::_refreshEmployeeList()
{
    // A local pointer is kept for the await, so the coroutine does not go back to the member to
    // find the controller. The reload keeps the search and dates the query already has.
    const QPointer<EmployeeListController> c = _listController;
    if (c)
        co_await bx::ownedBy(c.data(), c->employees.reload());
}

QCoro::Task<void> EmployeeList::refresh() { return _refreshEmployeeList(); }

// Awaits the next page for as long as the controller lives; without a controller it ends at once.
QCoro::Task<void> EmployeeList::loadMore()
{
    const QPointer<EmployeeListController> c = _listController;
    if (c)
        co_await bx::ownedBy(c.data(), c->employees.loadMore());
}

// The label is taken by value because the coroutine suspends; a reference could outlive the
// caller's string.
QCoro::Task<void> EmployeeList::_handleDateFilterSelect(QString label)
{
    const QPointer<EmployeeList> self(this);
    const QPointer<EmployeeListController> c = _listController;
    if (!c)
        co_return;
    // Only this exact text opens the picker; other labels go straight to the query.
    if (label != QLatin1String("Custom Range")) {
        // A label outside the presets keeps the range and reloads.
        co_await bx::ownedBy(c.data(), c->employees.setPreset(label));
        co_return;
    }
    // The picker allows 2000-01-01 to 2100-01-01 and starts from the range now in the query.
    const auto range = co_await DateRangePicker::show(
        this, {.firstDate = QDate(2000, 1, 1), .lastDate = QDate(2100, 1, 1),
               .initial = DateRangePicker::initialFrom(c->employees.startDate.peek(), c->employees.endDate.peek())});
    // The picker can stay open for a long time, so both page and controller are checked again
    // before either is used.
    if (!self || !c)
        co_return;
    // A closed picker reloads with the range as it was.
    if (range)
        co_await bx::ownedBy(c.data(), c->employees.setRange(range->start, range->end));
    else
        co_await bx::ownedBy(c.data(), c->employees.reload());
}

// Called by the view as a plain function, so the query's task is started detached and named for
// the log.
void EmployeeList::onCustomRangeSelected(QDate start, QDate end)
{
    if (_listController)
        bx::startDetached(_listController->employees.setRange(start, end), QStringLiteral("employee range"));
}

void EmployeeList::_clearDateFilter()
{
    if (_listController)
        bx::startDetached(_listController->employees.clearRange(), QStringLiteral("employee dates cleared"));
}

// ---- add and edit ----

QCoro::Task<void> EmployeeList::onAdd()
{
    const QPointer<EmployeeList> self(this);
    // The await is evaluated first and `self` after it, so the page is tested once the rights
    // answer is in. A refusal ends here without opening anything.
    if (!co_await m_rights->allows(this, QStringLiteral("ADD EMPLOYEE"), QStringLiteral("add employee")) || !self)
        co_return;
    // The width is read after the wait, so a window resized meanwhile gets the form that suits its
    // present size.
    if (ResponsiveHelper::isWebDesktop(this)) {
        // The form is constructed, and its controllers registered, before showWebForm() closes the
        // previous one. That order is why ~EmployeeForm checks that a registered controller is its
        // own.
        showWebForm(new EmployeeForm({.isEmbedded = true,
                                      .onSuccess = [self] { if (self) self->webFormSaved(); },
                                      .onClose = [self] { if (self) self->closeWebForm(); }}));
        co_return;
    }
    // Resumes when the page has closed and reloads whatever the outcome, so a form left without
    // saving also costs one reload.
    co_await bx::Navigation::toPage([] { return new EmployeeForm(EmployeeFormArgs{}); }, QStringLiteral("/employeeForm"));
    if (self)
        co_await _refreshEmployeeList();
}

QCoro::Task<void> EmployeeList::onItemTap(EmployeeListData employee)
{
    // Follows the same path as onAdd(), with the edit right and the employee's id handed to the
    // form.
    const QPointer<EmployeeList> self(this);
    if (!co_await m_rights->allows(this, QStringLiteral("EDIT EMPLOYEE"), QStringLiteral("edit employee")) || !self)
        co_return;
    const QString id = idText(employee);
    if (ResponsiveHelper::isWebDesktop(this)) {
        showWebForm(new EmployeeForm({.employeeId = id,
                                      .isEmbedded = true,
                                      .onSuccess = [self] { if (self) self->webFormSaved(); },
                                      .onClose = [self] { if (self) self->closeWebForm(); }}));
        co_return;
    }
    // The id is captured by value, so the page builder needs neither this coroutine's locals nor
    // the tapped row.
    co_await bx::Navigation::toPage([id] { return new EmployeeForm({.employeeId = id}); }, QStringLiteral("/employeeForm"));
    if (self)
        co_await _refreshEmployeeList();
}

// Runs from the form's own success callback, so the form is closed only after the frame and not
// underneath its caller. The reload starts at once and does not wait for the closing.
void EmployeeList::webFormSaved()
{
    const QPointer<EmployeeList> self(this);
    bx::afterFrame(this, [self] {
        if (self)
            self->closeWebForm();
    });
    // The list shows what its search and dates ask for.
    bx::startDetached(_refreshEmployeeList(), QStringLiteral("employees after save"));
}

// Takes over `page`: adding it to the stack makes it a child of this widget. An open form is
// closed first, so there is never more than one.
void EmployeeList::showWebForm(QWidget* page)
{
    closeWebForm();
    // A plain QWidget paints no background by default; with this flag Qt fills it with the
    // palette's Window colour, set to white below.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::white));
    page->setPalette(palette);
    _activeWebForm = page;
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

// Does nothing when no form is open, so a deferred close arriving after another close is harmless.
void EmployeeList::closeWebForm()
{
    if (!_activeWebForm)
        return;
    QWidget* page = _activeWebForm;
    // Cleared before the page is taken apart, so a nested call made during the steps below returns
    // at once.
    _activeWebForm = nullptr;
    m_stack->removeWidget(page);
    // Removing a widget from the layout neither hides nor deletes it, so both are done here.
    // Deletion waits for the event loop because the request often comes from the page itself:
    // Escape, for example, runs EmployeeForm::close(), which calls `onClose` and ends here.
    page->hide();
    page->deleteLater();
    m_stack->setCurrentWidget(m_list);
}

// Acts only on the step from desktop to narrow. With `_wasDesktop` true and the window now narrow,
// an open form is closed; widening the window or resizing within one layout only updates the flag.
void EmployeeList::windowWidthChanged()
{
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    if (_wasDesktop && !desktop && _activeWebForm) {
        const QPointer<EmployeeList> self(this);
        // The close is put off until after the frame, so the stack is not changed in the middle of
        // a resize.
        bx::afterFrame(this, [self] {
            if (self)
                self->closeWebForm();
        });
    }
    _wasDesktop = desktop;
}

// ---- row actions ----

QCoro::Task<void> EmployeeList::onStatusChanged(QString employeeId, QString status)
{
    const QPointer<EmployeeList> self(this);
    // A status change is an edit of the employee.
    if (!co_await m_rights->allows(this, QStringLiteral("EDIT EMPLOYEE"), QStringLiteral("edit employee")) || !self)
        co_return;
    bool ok = false;
    // "42" becomes 42; an empty or non-numeric id leaves `ok` false and no update is sent.
    const qint64 id = employeeId.toLongLong(&ok);
    if (ok)
        co_await bx::ownedBy(_addUpdateController, _addUpdateController->statusUpdateEmployee(id, status));
    // Reloads even when no update was sent, so the row shows the status the list source holds and
    // not the one just picked.
    if (self)
        co_await _refreshEmployeeList();
}

// Needs no rights check, unlike the edits; the helper gets functions that pick the phone number
// and country code from the employee.
QCoro::Task<void> EmployeeList::onCall(EmployeeListData employee)
{
    co_await CardActionHelper::handleCall<EmployeeListData>(
        std::move(employee), [](const EmployeeListData& e) { return e.phoneno; }, [](const EmployeeListData& e) { return e.countryCode; });
}

QCoro::Task<void> EmployeeList::onWhatsApp(EmployeeListData employee)
{
    // The three pickers are told apart by position alone: country code, id, phone number. Two of
    // them return the same type, so a swap could still compile.
    co_await CardActionHelper::handleWhatsApp<EmployeeListData>(
        std::move(employee), [](const EmployeeListData& e) { return e.countryCode; },
        [](const EmployeeListData& e) { return std::optional<QString>(idText(e)); }, [](const EmployeeListData& e) { return e.phoneno; },
        QStringLiteral("inquiry"));
}

// ---- commission ----

QWidget* EmployeeList::buildHeaderContent(const EmployeeListData& employee)
{
    // Every call returns a new widget without a parent, so the card that asked for it has to adopt
    // it.
    auto* links = new QWidget;
    links->setObjectName(QStringLiteral("commissionLinks"));
    auto* line = new QHBoxLayout(links);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    const QPointer<EmployeeList> self(this);
    // The employee is captured by value, because the card may show another row by the time the
    // link is pressed. The report link captures no employee: its report is not opened for one
    // person.
    auto* add = new NormalTextButton({.onPressed = [self, employee] {
                                          if (self)
                                              bx::startDetached(self->_openAddCommission(employee), QStringLiteral("add commission"));
                                      },
                                      .text = QStringLiteral("Add Commission")},
                                     links);
    add->setObjectName(QStringLiteral("addCommissionLink"));
    auto* report = new NormalTextButton({.onPressed = [self] {
                                             if (self)
                                                 bx::startDetached(self->_openCommissionReport(), QStringLiteral("commission report"));
                                         },
                                         .text = QStringLiteral("Report")},
                                        links);
    report->setObjectName(QStringLiteral("commissionReportLink"));
    line->addWidget(add);
    line->addWidget(report);
    // The stretch takes the remaining width and keeps both links at the left.
    line->addStretch(1);
    return links;
}

// Prepares the shared commission controller for this employee, then opens the commission form.
// Whether the form adds or edits is known only after the employee has been selected, so the form
// is not built before that.
QCoro::Task<void> EmployeeList::_openAddCommission(EmployeeListData employee)
{
    const QPointer<EmployeeList> self(this);
    // Entering commission changes what the employee earns: it asks the edit right.
    if (!co_await m_rights->allows(this, QStringLiteral("EDIT EMPLOYEE"), QStringLiteral("edit employee")) || !self)
        co_return;
    GenericManageCommissionController* commission = registerCommissionControllers().controller;
    // The raw pointer serves up to the first await; after that only this guarded one tells whether
    // the controller still exists.
    const QPointer<GenericManageCommissionController> c(commission);
    bool isEdit = false;
    std::optional<QString> commissionId;
    try {
        // Must come before selectEmployee(), so choices left from another employee do not mix with
        // this one.
        commission->clearAllSelections();
        co_await bx::ownedBy(commission, commission->selectEmployee(employee));
        if (c) {
            GenericServiceSelectionController* selection = &c->serviceSelectionController();
            // Waits for the service lists of this employee, so the form does not open on those of
            // the previous one.
            co_await bx::ownedBy(selection, selection->refreshListsForEmployee(employee.id));
        }
        if (!c)
            co_return;
        isEdit = c->isEditMode.peek();
        const auto& loaded = c->selectedCommission.peek();
        // An id is passed only when editing a loaded commission that has one: id 7 gives "7". In
        // the other cases the form gets nullopt.
        commissionId = isEdit && loaded && loaded->id ? std::optional<QString>(QString::number(*loaded->id)) : std::nullopt;
    } catch (const bx::OwnerGone&) {
        // Caught ahead of the general handler so that a vanished owner ends the coroutine without
        // being logged as a preparation error.
        throw;
    } catch (const std::exception& e) {
        // Nothing opens when the commission could not be prepared.
        AppLogger::e(QStringLiteral("Error preparing employee commission: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // The controller may have outlived the page, so the page is checked separately before its
    // window width is read.
    if (!self)
        co_return;
    if (ResponsiveHelper::isWebDesktop(this)) {
        // Unlike an employee form, a saved commission only closes the form; the employee list is
        // not reloaded.
        showWebForm(new ManageCommissionForm({.commissionId = commissionId,
                                              .isEditMode = isEdit,
                                              .isEmbedded = true,
                                              .onSuccess = [self] { if (self) self->closeWebForm(); },
                                              .onClose = [self] { if (self) self->closeWebForm(); }}));
        co_return;
    }
    // Copies both values into the builder, so the page receives the mode and id worked out above.
    co_await bx::Navigation::toPage([commissionId, isEdit] { return new ManageCommissionForm({.commissionId = commissionId, .isEditMode = isEdit}); },
                                    QStringLiteral("/manageCommission"));
}

// Follows the rights, width and route pattern of the other openers, under its own "COMMISSION
// REPORT" right.
QCoro::Task<void> EmployeeList::_openCommissionReport()
{
    const QPointer<EmployeeList> self(this);
    // The report in place is the route's page: the same right.
    if (!co_await m_rights->allows(this, QStringLiteral("COMMISSION REPORT"), QStringLiteral("commission report")) || !self)
        co_return;
    if (ResponsiveHelper::isWebDesktop(this)) {
        showWebForm(new CommissionReport(true));
        co_return;
    }
    // The narrow layout goes through the named route and leaves the list as it is on return.
    co_await AppNavigation::toNamed(QStringLiteral("/commissionReport"));
}
