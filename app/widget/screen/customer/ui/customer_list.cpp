/*
 * Runs the customer list screen: it fills the list's arguments with the shared controller's data
 * and a callback for each user action, then places the list in a stack where a desktop form can
 * cover it. Adding, editing, deleting, calling and messaging first ask for the matching right and
 * stop when it is refused. On a desktop, add and edit open a form in the stack; on a narrow window
 * they open a page that reports whether it saved. Form and list share one controller, and a form
 * empties the list's rows and search, so closing it is followed by a reload.
 */
#include "app/widget/screen/customer/ui/customer_list.h"

#include "app/utils/helper/employee_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/customer/ui/customer_rights.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/bound.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>
#include <QShortcut>
#include <QStackedLayout>

namespace {

// The labels are matched exactly and handed to the query unchanged, so a label here must be
// spelled as the query knows it.
const QStringList kPresets{QStringLiteral("Today"),        QStringLiteral("Yesterday"),  QStringLiteral("Last 7 Days"),
                           QStringLiteral("Last 30 Days"), QStringLiteral("This Month"), QStringLiteral("Last Month")};

// Rows carry a numeric id while the form and the save take text. A row without an id gives none,
// not an empty string or "0".
std::optional<QString> idText(const CustomerListData& c) { return c.id ? std::optional<QString>(QString::number(*c.id)) : std::nullopt; }

} // namespace

CustomerList::CustomerList(QWidget* parent)
    : QWidget(parent),
      m_customers(bx::screenController<GenericCustomerController>()),
      m_importExport(bx::screenController<ImportExportController>()),
      m_rights(new CustomerRights(this)),
      m_scroll(new ScrollController(this))
{
    setObjectName(QStringLiteral("customerList"));
    auto* c = m_customers;
    GenericCustomerListArgs a{.addButtonLabel = QStringLiteral("Add Customer"),
                              .hideMeterInfo = std::make_shared<bx::Rx<bool>>(true),
                              .hideServiceInfo = std::make_shared<bx::Rx<bool>>(true),
                              .hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false),
                              .isAccountView = c->listType.peek() == QLatin1String("account_customer"),
                              .title = QStringLiteral("Customer List"),
                              .breadcrumbs = QStringList{QStringLiteral("Account Customer"), QStringLiteral("Customer List")}};
    // Comes before the assignments below, so a field set in both places keeps the value given
    // here.
    bindListQuery(a, c, c->customers);
    const QPointer<CustomerList> self(this);
    // Makes a callback from a member coroutine: it starts the task detached and does nothing once
    // the list is gone. It suits callbacks that return nothing; those whose caller awaits a task
    // are written out below.
    const auto run = [self](auto member) {
        return [self, member](auto... values) {
            if (self)
                bx::startDetached((self.data()->*member)(values...), QStringLiteral("customer list action"));
        };
    };
    a.onAdd = [self] {
        if (self)
            bx::startDetached(self->_handleAddCustomer(), QStringLiteral("add customer"));
    };
    a.onCall = run(&CustomerList::handleCall);
    a.onWhatsApp = run(&CustomerList::handleWhatsApp);
    // This and the next two hand back the member's task without being coroutines themselves, so
    // their captures are not needed while the task runs. With the list gone, a finished task lets
    // the awaiting caller go straight on.
    a.onCustomerTap = [self](CustomerListData row) -> QCoro::Task<void> { return self ? self->_handleCustomerTap(std::move(row)) : bx::finishedTask(); };
    a.onDelete = [self](CustomerListData row) -> QCoro::Task<void> { return self ? self->handleDelete(std::move(row)) : bx::finishedTask(); };
    a.onRefresh = [self]() -> QCoro::Task<void> { return self ? self->refresh() : bx::finishedTask(); };
    a.onPresetSelected = [self](QString label) {
        if (self)
            bx::startDetached(self->onPresetSelected(std::move(label)), QStringLiteral("date preset"));
    };
    // The date range belongs to the controller's query, so the controller is guarded here and not
    // the list.
    a.onCustomRangeSelected = [c = QPointer(c)](QDate start, QDate end) {
        if (c)
            bx::startDetached(c->customers.setRange(start, end), QStringLiteral("custom range"));
    };
    a.onClearDateFilter = [c = QPointer(c)] {
        if (c)
            bx::startDetached(c->customers.clearRange(), QStringLiteral("clear dates"));
    };
    // The query waits 500 ms for the next keystroke; an older text is never searched.
    a.onSearchChanged = [c = QPointer(c)](QString text) {
        if (c)
            c->customers.search(text);
    };
    a.onTypeChanged = [self](QString type) {
        if (self)
            bx::startDetached(self->onTypeChanged(std::move(type)), QStringLiteral("list type"));
    };
    a.onImport = [self] {
        if (self)
            self->onImport();
    };
    a.onExport = [self](QString choice) {
        if (self)
            self->onExport(choice);
    };
    a.onBackPressed = [self] {
        if (self)
            self->_handleBackPressed();
    };
    a.scrollController = m_scroll;
    a.selectedType = {c, c->listType};
    // The same shared flag that refresh() sets, so the list below learns that a first fetch has
    // ended.
    a.customersFetched = bx::Bound<bool>(m_fetched);
    auto* lists = c->customListController;
    a.isCustomerImport = bx::Bound<bool>::of(lists, [](CustomListController*) { return CustomListController::settings().isCustomerImport.value(); });
    a.selectedTableRowIndex = {lists, lists->selectedTableRowIndex};

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_list = new GenericCustomerList(std::move(a), this);
    m_stack->addWidget(m_list);
    // The window may shrink below the list's desktop layout, which then gives way to the narrow one.
    setMinimumSize(1, 1);
    // Recorded before the watcher is made, so that the first width change is compared with a real
    // starting layout.
    m_lastIsDesktop = ResponsiveHelper::isWebDesktop(this);
    new WindowWidthWatcher(this, [this] { windowWidthChanged(); });
    bx::afterFrame(this, [self] {
        if (self)
            self->firstFrame();
    });
}

CustomerList::~CustomerList() = default;

void CustomerList::firstFrame()
{
    GenericCustomerController* c = m_customers;
    // The type is set ahead of the load, the same order as in onTypeChanged(), so the first reload
    // runs with it in place.
    c->listType.set(QStringLiteral("customer"));
    // The settings are fetched when no profile is held yet, and not for an employee login. This
    // runs beside the first load, which does not wait for it.
    if (!CustomListController::settings().profileSetting.peek()) {
        // The pointer is passed as a parameter because the coroutine keeps its parameters across a
        // wait, while the captures of this local lambda would be gone by then.
        auto settings = [](QPointer<CustomListController> lists) -> QCoro::Task<void> {
            const bool employee = co_await EmployeeHelper::isEmployeeUser();
            if (!employee && lists)
                co_await lists->fetchProfileSettings();
        };
        bx::startDetached(settings(c->customListController), QStringLiteral("customer list settings"));
    }
    // A first page already on its way is not asked again.
    if (c->customers.isLoading.peek())
        return;
    bx::startDetached(refresh(), QStringLiteral("first customers"));
}

QCoro::Task<void> CustomerList::refresh()
{
    // Copied before the await: if the list is destroyed while the rows load, the flag can still be
    // set without reading a member.
    const std::shared_ptr<bx::Rx<bool>> fetched = m_fetched;
    co_await bx::ownedBy(m_customers, m_customers->customers.reload());
    fetched->set(true);
}

void CustomerList::windowWidthChanged()
{
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    // A desktop form in place of the list goes when the window narrows; the list shows again.
    if (m_lastIsDesktop && !desktop && m_inlineForm) {
        const QPointer<CustomerList> self(this);
        // Put off until after the frame, so the form is not taken out of the stack in the middle
        // of the width change; the reload refills the list it had emptied.
        bx::afterFrame(this, [self] {
            if (self)
                self->dropInlineForm(true);
        });
    }
    // Stored last, because the test above needs the layout from before this change.
    m_lastIsDesktop = desktop;
}

// ---- add and edit ----

QCoro::Task<void> CustomerList::_handleAddCustomer()
{
    const QPointer<CustomerList> self(this);
    if (!co_await m_rights->allows(this, QStringLiteral("ADD CUSTOMER"), QStringLiteral("add customers")))
        co_return;
    if (!self)
        co_return;
    // Read before resetForm() and before the form prepares the controller, which empties the
    // search. " 98765 " goes to the form as "98765"; a search of blanks alone gives no prefill.
    const QString query = m_customers->customers.searchText.peek().trimmed();
    const std::optional<QString> prefilled = query.isEmpty() ? std::nullopt : std::optional<QString>(query);
    m_customers->resetForm();
    if (ResponsiveHelper::isWebDesktop(this)) {
        openInlineForm(std::nullopt, prefilled);
        co_return;
    }
    // The page is built by a callback, so the controller is held by a guarded pointer. Should it
    // be gone by then, the form receives null and falls back to the registered one.
    const QPointer<GenericCustomerController> c(m_customers);
    const QVariant saved = co_await bx::Navigation::toPage(
        [prefilled, c] { return new CustomerForm({.prefilledQuery = prefilled, .controller = c.data(), .title = QStringLiteral("Add Customer")}); },
        QStringLiteral("/customerForm"));
    // Going back without a save gives no true value, since an empty QVariant converts to false,
    // and the rows stay as they are.
    if (self && saved.toBool())
        co_await refresh();
}

QCoro::Task<void> CustomerList::_handleCustomerTap(CustomerListData customer)
{
    const QPointer<CustomerList> self(this);
    if (!co_await m_rights->allows(this, QStringLiteral("EDIT CUSTOMER"), QStringLiteral("edit customer")))
        co_return;
    if (!self)
        co_return;
    // Clears what an earlier form left in the shared controller before the tapped customer's
    // record is loaded into it.
    m_customers->resetForm();
    const std::optional<QString> id = idText(customer);
    if (ResponsiveHelper::isWebDesktop(this)) {
        // An edit carries no search text: the fields come from the stored record.
        openInlineForm(id, std::nullopt);
        co_return;
    }
    const QPointer<GenericCustomerController> c(m_customers);
    // The form turns the title into "Edit Customer" for an id.
    const QVariant saved = co_await bx::Navigation::toPage(
        [id, c] { return new CustomerForm({.customerId = id, .controller = c.data(), .title = QStringLiteral("Add Customer")}); },
        QStringLiteral("/customerForm"));
    if (self && saved.toBool())
        co_await refresh();
}

QCoro::Task<bool> CustomerList::saveInlineForm(QPointer<CustomerList> self, std::optional<QString> customerId)
{
    // Static with a guarded pointer, as the form may submit after the list is gone; false then
    // tells the form that nothing was saved.
    if (!self)
        co_return false;
    const QPointer<GenericCustomerController> c(self->m_customers);
    const bool saved = co_await bx::ownedBy(c.data(), c->customerAddUpdate(std::move(customerId), true));
    // The save's own result is passed on even when the list was destroyed meanwhile, so a stored
    // customer is not reported as failed.
    if (!saved || !self)
        co_return saved;
    // The reload is awaited before the form is dropped, which is why the drop below passes false:
    // a second reload would fetch the same page again.
    co_await self->refresh();
    // The form's save() is still waiting for this result, so the form is removed a frame later and
    // not underneath its own coroutine.
    if (self)
        bx::afterFrame(self, [self] {
            if (self)
                self->dropInlineForm(false);
        });
    co_return true;
}

void CustomerList::openInlineForm(std::optional<QString> customerId, std::optional<QString> prefilledQuery)
{
    // Keeps at most one form in the stack. No reload is asked, because the new form prepares the
    // shared controller at once.
    dropInlineForm(false);
    const QPointer<CustomerList> self(this);
    // A close starts from the form's own button or key, so the removal waits for the next frame
    // and lets that handler return first.
    const auto closeLater = [self](bool reload) {
        if (self)
            bx::afterFrame(self, [self, reload] {
                if (self)
                    self->dropInlineForm(reload);
            });
    };
    // Closed only once the server saved it: a refused or failed save keeps what was typed.
    auto* form = new CustomerForm({.customerId = customerId,
                                   .prefilledQuery = prefilledQuery,
                                   .controller = m_customers,
                                   .title = QStringLiteral("Add Customer"),
                                   .onSubmit = [self](QWidget*, std::optional<QString> id) { return saveInlineForm(self, std::move(id)); },
                                   .isEmbedded = true,
                                   .onClose = [closeLater] { closeLater(true); }},
                                  this);
    form->setObjectName(QStringLiteral("inlineCustomerForm"));
    // A plain child widget paints no background of its own; the fill and the white window colour
    // make the form opaque.
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->setPalette(palette);
    // Enter saves and Escape closes, over the list's own keys while the form shows.
    const auto save = [form = QPointer<CustomerForm>(form)] {
        if (form && form->saveButton())
            form->saveButton()->click();
    };
    // Qt reports the main key as Return and the one on the number pad as Enter, so both need a
    // shortcut.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(QKeySequence(key), form);
        // The keys act while the focus is in the form or one of its children, and leave Enter
        // alone elsewhere in the window.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, form, save);
    }
    // Starts from the configuration underneath and replaces back, submit and the form-page mark
    // for as long as the form is on top.
    WebShortcutHelper::instance().registerOver(form, [closeLater, save](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onBack = [closeLater] { closeLater(true); }, .onSubmit = save, .isFormPage = true});
    });
    m_inlineForm = form;
    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
    // The first field takes the focus once the form shows and has prepared itself (its first
    // frame resets the form).
    const auto focusFirst = [form = QPointer<CustomerForm>(form)] {
        if (!form)
            return;
        if (auto* first = form->findChild<BorderMobileTextField*>(QStringLiteral("mobileField")))
            first->requestFocus();
    };
    // Asked for now, one frame later and again after a second frame. The nested call is the one
    // that follows the form's own first-frame work.
    focusFirst();
    bx::afterFrame(form, [form = QPointer<CustomerForm>(form), focusFirst] {
        focusFirst();
        if (form)
            bx::afterFrame(form, focusFirst);
    });
}

void CustomerList::dropInlineForm(bool reload)
{
    if (!m_inlineForm)
        return;
    QWidget* form = m_inlineForm;
    // Cleared before anything else, so that a second close already queued finds no form and
    // returns: a double Escape removes and reloads once.
    m_inlineForm = nullptr;
    m_stack->removeWidget(form);
    form->hide();
    // Deleted later, not here, since the call may stem from an event of the form itself. Its
    // destructor then gives up the screen context and cancels a waiting phone lookup.
    form->deleteLater();
    m_stack->setCurrentWidget(m_list);
    // The form prepared the shared controller for itself (its list and search emptied): the
    // list shows page 1 again.
    if (reload)
        bx::startDetached(refresh(), QStringLiteral("customers after the form"));
}

// ---- row actions ----

QCoro::Task<void> CustomerList::handleDelete(CustomerListData customer)
{
    const QPointer<CustomerList> self(this);
    if (!co_await m_rights->allows(this, QStringLiteral("DELETE CUSTOMER"), QStringLiteral("delete customer")))
        co_return;
    if (!self)
        co_return;
    // A CustomerForm takes the context when it is built and clears it when destroyed, so the list
    // enters itself again before the controller works for it.
    m_customers->screenContext = this;
    co_await bx::ownedBy(m_customers, m_customers->deleteCustomer(std::move(customer)));
}

QCoro::Task<void> CustomerList::handleCall(CustomerListData customer)
{
    // Nothing after this await reads a member, and the row is the coroutine's own copy, so no
    // guarded pointer is needed here or in handleWhatsApp().
    if (!co_await m_rights->allows(this, QStringLiteral("CALL TO CUSTOMER"), QStringLiteral("call customers")))
        co_return;
    co_await CardActionHelper::handleCall<CustomerListData>(
        std::move(customer), [](const CustomerListData& c) { return c.phoneno; }, [](const CustomerListData& c) { return c.countryCode; });
}

QCoro::Task<void> CustomerList::handleWhatsApp(CustomerListData customer)
{
    if (!co_await m_rights->allows(this, QStringLiteral("WHATSAPP TO CUSTOMER"), QStringLiteral("send WhatsApp messages")))
        co_return;
    // The readers go by position, and the order differs from the call above: country code, id and
    // phone here, phone and then country code there. Swapping two of the same type would still
    // compile.
    co_await CardActionHelper::handleWhatsApp<CustomerListData>(
        std::move(customer), [](const CustomerListData& c) { return c.countryCode; }, [](const CustomerListData& c) { return idText(c); },
        [](const CustomerListData& c) { return c.phoneno; }, QStringLiteral("inquiry"));
}

// ---- filters ----

QCoro::Task<void> CustomerList::onPresetSelected(QString label)
{
    GenericCustomerController* c = m_customers;
    const QPointer<GenericCustomerController> alive(c);
    if (kPresets.contains(label)) {
        co_await bx::ownedBy(c, c->customers.setPreset(label));
        co_return;
    }
    // The picker allows 2000 to 2100 and opens on the range in force.
    if (label == QLatin1String("Custom Range")) {
        const auto range = co_await DateRangePicker::show(
            this, {.firstDate = QDate(2000, 1, 1), .lastDate = QDate(2100, 1, 1),
                   .initial = DateRangePicker::initialFrom(c->customers.startDate.peek(), c->customers.endDate.peek())});
        // The picker may stay open for long. From here on the controller alone is used, so it is
        // the one tested, and the list may already be gone.
        if (!alive)
            co_return;
        // A picker closed without a choice falls through to the reload below, as does a label that
        // is neither a preset nor "Custom Range".
        if (range) {
            co_await bx::ownedBy(c, c->customers.setRange(range->start, range->end));
            co_return;
        }
    }
    // Nothing chosen: the filter in force is applied again.
    co_await bx::ownedBy(c, c->customers.reload());
}

QCoro::Task<void> CustomerList::onTypeChanged(QString type)
{
    // Set before the reload, which would otherwise run with the former type.
    m_customers->listType.set(type);
    co_await refresh();
}

// ---- import and export ----

void CustomerList::onImport()
{
    const QPointer<CustomerList> self(this);
    bx::startDetached(m_importExport->importCustomers(
                          [self] {
                              // An accepted import reloads page 1 a moment later (no filters kept).
                              bx::Clock::instance().singleShot(
                                  kImportReloadDelayMs,
                                  [self] {
                                      if (self)
                                          bx::startDetached(self->refresh(), QStringLiteral("customers after import"));
                                  },
                                  self);
                          },
                          this),
                      QStringLiteral("import customers"));
}

std::pair<QString, QString> CustomerList::exportRequest(const QString& choice)
{
    // Splits a menu choice into file format and what to do with the file: "print" gives pdf and
    // print, "whatsapp" gives excel and whatsapp. A choice not named here is taken as the format
    // itself, so "excel" becomes excel and download.
    if (choice == QLatin1String("print"))
        return {QStringLiteral("pdf"), QStringLiteral("print")};
    if (choice == QLatin1String("whatsapp"))
        return {QStringLiteral("excel"), QStringLiteral("whatsapp")};
    if (choice == QLatin1String("pdf"))
        return {QStringLiteral("pdf"), QStringLiteral("download")};
    return {choice, QStringLiteral("download")};
}

void CustomerList::onExport(const QString& choice)
{
    const auto [format, action] = exportRequest(choice);
    bx::startDetached(m_importExport->exportCustomers(format, action, this), QStringLiteral("export customers"));
}

void CustomerList::_handleBackPressed()
{
    // The controller is shared and can outlast this screen, so the form state is cleared before
    // leaving and not left for the next user of it.
    m_customers->resetForm();
    bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("customer list back"));
}
