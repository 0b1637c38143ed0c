/*
 * Shows the vehicles through a GenericVehicleList and turns its callbacks into rights checks,
 * dialogs and calls on the vehicle controller, which holds the rows, the date range and the state
 * of the form. A tap or an add leads to a VehicleForm: on a desktop width it is stacked over the
 * list inside this widget, otherwise it is pushed as a page of its own. The stack shows the list,
 * the form or the buy and sell screen, and dropInlineForm leads back to the list. Handlers that
 * wait for a dialog or the server test a QPointer before they touch the page again. The fetched
 * and deleting flags are held by shared pointer, so a task can still set them once the page has
 * gone.
 */
#include "app/widget/screen/vehicle/ui/vehicle_list.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/customer/ui/customer_rights.h"
#include "app/widget/screen/used_vehicle/ui/used_vehicle_dealer_buy_sell_screen.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_list.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// These labels go to the query's setPreset as they stand, and onPresetSelected finds them by exact
// text. "Custom Range" is left out because it needs the date picker first.
const QStringList kPresets{QStringLiteral("Today"),        QStringLiteral("Yesterday"),  QStringLiteral("Last 7 Days"),
                           QStringLiteral("Last 30 Days"), QStringLiteral("This Month"), QStringLiteral("Last Month")};

// The row's number as text, so an id of 42 gives "42". A row without an id gives no value, not
// "0".
std::optional<QString> idText(const GarageVehicleListData& v) { return v.id ? std::optional<QString>(QString::number(*v.id)) : std::nullopt; }

} // namespace

// The order matters: the stack must exist before rebuild adds the list to it, and the present
// width class is noted before the watcher can report a change.
VehicleList::VehicleList(QWidget* parent)
    : QWidget(parent),
      m_vehicles(bx::screenController<GenericVehicleController>()),
      m_rights(new CustomerRights(this)),
      m_scroll(new ScrollController(this))
{
    setObjectName(QStringLiteral("vehicleList"));
    // An explicit minimum overrides the one the layout would ask for, so the page can shrink with
    // its window.
    setMinimumSize(1, 1);
    // The business's settings decide the bulk import and export controls.
    bx::startDetached(m_vehicles->customListController->fetchProfileSettings(true), QStringLiteral("vehicle list settings"));
    // A list with rows counts as fetched; otherwise the first load that ends makes it so.
    m_fetched->set(!m_vehicles->vehicles.rows.peek().isEmpty());
    // The lambda holds the shared flag and not the page. It sets the flag on the end of a load and
    // does not clear it, so a later reload leaves the list counted as fetched.
    bx::ever(m_vehicles->vehicles.isLoading, [fetched = m_fetched](bool loading) {
        if (!loading)
            fetched->set(true);
    }, this);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // The starting value for the comparison in windowWidthChanged.
    m_lastIsDesktop = ResponsiveHelper::isWebDesktop(this);
    new WindowWidthWatcher(this, [this] { windowWidthChanged(); });
    // The page or its controller may be gone by the time the frame has passed, so both are tested
    // before the country is asked for.
    const QPointer<VehicleList> self(this);
    // The owner form's country, once.
    bx::afterFrame(this, [self] {
        if (self && self->m_vehicles)
            bx::startDetached(self->m_country.initCountry(self->m_vehicles, self->m_vehicles->customerSelectionController->selectedCountry),
                              QStringLiteral("vehicle list country"));
    });
}

VehicleList::~VehicleList() = default;

// Null when no form is open or when it has been deleted, as the slot is a QPointer and the cast
// passes null through.
VehicleForm* VehicleList::inlineForm() const { return qobject_cast<VehicleForm*>(m_inlineForm.data()); }

// Without a controller the page counts as an ordinary garage.
bool VehicleList::isDealer() const { return m_vehicles && m_vehicles->isUsedCarDealer(); }

// Collects the texts, the query and the handlers in one argument struct, then builds the list from
// it. The dealer mode is read once per build, so the title, the button label and the breadcrumbs
// agree with one another.
void VehicleList::rebuild()
{
    GenericVehicleController* c = m_vehicles;
    const bool dealer = isDealer();
    // The three switches start with meter and service details hidden and vehicle details shown.
    // Each build makes fresh ones.
    GenericVehicleListArgs a{.addButtonLabel = dealer ? std::optional<QString>(QStringLiteral("Add Used Vehicle")) : std::nullopt,
                             .hideMeterInfo = std::make_shared<bx::Rx<bool>>(true),
                             .hideServiceInfo = std::make_shared<bx::Rx<bool>>(true),
                             .hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false),
                             .title = dealer ? QStringLiteral("Used Vehicles") : QStringLiteral("Vehicle List")};
    if (dealer)
        a.breadcrumbs = QStringList{QStringLiteral("Account Master"), QStringLiteral("Vehicle"), QStringLiteral("Used Vehicles")};
    // Runs before the handlers below are assigned, so where both set the same field the assignment
    // below wins.
    bindListQuery(a, c, c->vehicles);
    const QPointer<VehicleList> self(this);
    // Makes a list callback out of a member coroutine: the callback takes whatever values the list
    // passes, does nothing once the page is gone, and otherwise starts the member detached. The
    // call, WhatsApp and delete actions use it.
    const auto run = [self](auto member) {
        return [self, member](auto... values) {
            if (self)
                bx::startDetached((self.data()->*member)(values...), QStringLiteral("vehicle list action"));
        };
    };
    a.onAdd = [self] {
        if (self)
            bx::startDetached(self->_handleAddVehicle(), QStringLiteral("add vehicle"));
    };
    a.onBackPressed = [self] {
        if (self)
            self->_handleBackPressed();
    };
    // Hands the task back instead of starting it detached, so the caller can wait for the reload
    // to end. A page that is gone answers with a finished task, since a coroutine caller still
    // needs something to await.
    a.onRefresh = [self]() -> QCoro::Task<void> { return self ? self->refresh() : bx::finishedTask(); };
    a.onSearchChanged = [self](QString text) {
        if (self)
            self->_onSearchChanged(text);
    };
    a.onVehicleTap = [self](GarageVehicleListData row) -> QCoro::Task<void> { return self ? self->_handleVehicleTap(std::move(row)) : bx::finishedTask(); };
    a.scrollController = m_scroll;
    a.onPresetSelected = [self](QString label) {
        if (self)
            bx::startDetached(self->onPresetSelected(std::move(label)), QStringLiteral("date preset"));
    };
    // The date handlers that need no dialog talk to the controller directly, so they guard that
    // and not the page.
    a.onCustomRangeSelected = [c = QPointer(c)](QDate start, QDate end) {
        if (c)
            bx::startDetached(c->vehicles.setRange(start, end), QStringLiteral("custom range"));
    };
    a.onClearDateFilter = [c = QPointer(c)] {
        if (c)
            bx::startDetached(c->clearDateFilter(), QStringLiteral("clear dates"));
    };
    a.onBuySell = [self] {
        if (self)
            self->onBuySell();
    };
    a.onCall = run(&VehicleList::handleCall);
    a.onWhatsApp = run(&VehicleList::handleWhatsApp);
    a.onDelete = run(&VehicleList::handleDelete);
    a.onExport = [self](QString choice) {
        if (self)
            self->onExport(choice);
    };
    a.onImport = [self] {
        if (self)
            self->onImport();
    };
    a.vehiclesFetched = bx::Bound<bool>(m_fetched);
    auto* lists = c->customListController;
    // The lambda ignores the object it is given and reads the setting from the controller's static
    // settings.
    a.isVehicleImport = bx::Bound<bool>::of(lists, [](CustomListController*) { return CustomListController::settings().isVehicleImport.value(); });
    a.highlightedRowIndex = {lists, lists->selectedTableRowIndex};
    // The arguments are moved away here, so every field must be set above this line.
    m_list = new GenericVehicleList(std::move(a), this);
    m_stack->addWidget(m_list);
}

// Acts on the step from desktop to narrow alone. Changes of width within one class, or from narrow
// to desktop, just update the remembered value.
void VehicleList::windowWidthChanged()
{
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    // What the desktop shows in place of the list goes when the window narrows.
    if (m_lastIsDesktop && !desktop && (m_inlineForm || m_embeddedBuySell)) {
        // The drop waits for the frame to pass, so the stack is not changed while the width change
        // is still being handled.
        const QPointer<VehicleList> self(this);
        bx::afterFrame(this, [self] {
            if (self)
                self->dropInlineForm();
        });
    }
    // Must come after the comparison above; set earlier, the old and new values would be equal and
    // the step would go unseen.
    m_lastIsDesktop = desktop;
}

// ---- search, reload, presets ----

void VehicleList::_onSearchChanged(const QString& text)
{
    // The query waits 500 ms for the next keystroke; an older text is never searched.
    m_vehicles->vehicles.search(text);
    // The first load (an empty text on an empty list) is not a change of the search.
    if (text.isEmpty() && m_vehicles->vehicles.rows.peek().isEmpty() && !m_vehicles->vehicles.isLoading.peek())
        bx::startDetached(refresh(), QStringLiteral("first vehicles"));
}

// Reloads the rows and then marks the list as fetched, even if the reload brought no rows.
QCoro::Task<void> VehicleList::refresh()
{
    // A copy of the shared pointer lives in the coroutine, so the last line need not reach through
    // a page that may have been deleted during the wait.
    const std::shared_ptr<bx::Rx<bool>> fetched = m_fetched;
    co_await bx::ownedBy(m_vehicles, m_vehicles->vehicles.reload());
    fetched->set(true);
}

// A known preset such as "Last 7 Days" goes straight to the query. "Custom Range" asks for dates
// first, and a cancelled picker or any other label falls through to the plain reload at the end.
QCoro::Task<void> VehicleList::onPresetSelected(QString label)
{
    GenericVehicleController* c = m_vehicles;
    const QPointer<GenericVehicleController> alive(c);
    if (kPresets.contains(label)) {
        co_await bx::ownedBy(c, c->vehicles.setPreset(label));
        co_return;
    }
    if (label == QLatin1String("Custom Range")) {
        // The picker opens on the range in force, and its choice is limited to the days from 2000
        // to 2100.
        const auto range = co_await DateRangePicker::show(this, {.firstDate = QDate(2000, 1, 1), .lastDate = QDate(2100, 1, 1),
                                                                 .initial = DateRangePicker::initialFrom(c->vehicles.startDate.peek(), c->vehicles.endDate.peek())});
        // The picker can stay open for a long time, so the controller is tested before the raw
        // pointer is used again.
        if (!alive)
            co_return;
        if (range) {
            co_await bx::ownedBy(c, c->vehicles.setRange(range->start, range->end));
            co_return;
        }
    }
    // Nothing chosen: page 1 again with the range in force.
    co_await bx::ownedBy(c, c->vehicles.reload());
}

// ---- add and edit ----

QCoro::Task<void> VehicleList::_handleVehicleTap(GarageVehicleListData vehicle)
{
    // The rights check can suspend, and the page may be closed meanwhile; the guard is made before
    // the wait and read after it.
    const QPointer<VehicleList> self(this);
    if (!co_await m_rights->allows(this, QStringLiteral("EDIT VEHICLE"), QStringLiteral("edit vehicles")))
        co_return;
    if (!self)
        co_return;
    // The reset comes before the mode is set, so the mode chosen here holds whatever the reset
    // does to it. The form must be opened after both, because it works on this same controller.
    m_vehicles->resetForm();
    m_vehicles->isEditMode.set(true);
    const std::optional<QString> id = idText(vehicle);
    if (ResponsiveHelper::isWebDesktop(this)) {
        openInlineForm(id.value_or(QString()));
        co_return;
    }
    co_await openPageForm(id.value_or(QString()));
}

// Takes the same path as a tap on a row, with the add right and the edit mode off.
QCoro::Task<void> VehicleList::_handleAddVehicle()
{
    const QPointer<VehicleList> self(this);
    if (!co_await m_rights->allows(this, QStringLiteral("ADD VEHICLE"), QStringLiteral("add vehicles")))
        co_return;
    if (!self)
        co_return;
    m_vehicles->resetForm();
    m_vehicles->isEditMode.set(false);
    if (ResponsiveHelper::isWebDesktop(this)) {
        // An empty text and not an absent one: both mean a new vehicle, but an absent id would
        // make the form reset itself, which has just been done here.
        openInlineForm(QString());
        co_return;
    }
    co_await openPageForm(QString());
}

// Opens the form as its own page and waits for its result. No submit action is passed, so the form
// uses the controller's own save for the mode; a page left without saving gives a result that
// reads as false, and the list is not reloaded.
QCoro::Task<void> VehicleList::openPageForm(std::optional<QString> vehicleId)
{
    const QPointer<VehicleList> self(this);
    const QPointer<GenericVehicleController> c(m_vehicles);
    const CountryInitializer country = m_country;
    const QVariant saved = co_await bx::Navigation::toPage(
        [self, c, country, vehicleId] {
            // The fetch callback is built before the form it must fill, so it gets this holder,
            // which receives the form after construction. The callback reads the holder when it
            // runs, so it must not be called from within the form's constructor.
            auto holder = std::make_shared<QPointer<VehicleForm>>();
            VehicleFormArgs args{.vehicleId = vehicleId};
            // A new vehicle has no record to load, so it gets no fetch callback.
            if (vehicleId && !vehicleId->isEmpty())
                args.onFetchVehicleDetail = [self, holder](QString id) {
                    return self ? self->fetchDetailInto(*holder, std::move(id)) : bx::finishedTask();
                };
            auto* form = new VehicleForm(c, country, true, std::move(args));
            *holder = form;
            return form;
        },
        QStringLiteral("/vehicleForm"));
    // The saved vehicle shows in the list.
    if (self && saved.toBool())
        co_await refresh();
}

// Loads the vehicle's record through the controller, then hands the form its owner and the id
// being edited.
QCoro::Task<void> VehicleList::fetchDetailInto(QPointer<VehicleForm> form, QString id)
{
    const QPointer<GenericVehicleController> c(m_vehicles);
    co_await bx::ownedBy(c.data(), c->fetchVehicleListDetail(id));
    // Either may have gone while the record was loading: the controller with the screen, or the
    // form by a cancel.
    if (!c || !form)
        co_return;
    // A copy of the list, so the reference to its first row stays valid while the form reacts to
    // the new owner.
    const QList<GarageVehicleListData> owners = c->ownerVehicles.peek();
    // The owner is read from the first row. With no rows, or a first row without a user id, the
    // form keeps the owner it had.
    if (!owners.isEmpty() && owners.first().userId) {
        const GarageVehicleListData& row = owners.first();
        CustomerListData owner;
        owner.id = row.userId;
        owner.username = row.username;
        owner.email = row.email;
        owner.countryCode = row.countryCode;
        owner.phoneno = row.phoneno;
        form->selectedOwner.set(owner);
    }
    // Set after the owner, and also when no owner was found, so the form knows which vehicle it
    // edits.
    form->currentVehicleId.set(id);
}

// Saves by the controller's mode, which the tap or add handler set before the form opened, and
// returns the server's answer.
QCoro::Task<bool> VehicleList::submitFromForm(std::optional<QString> vehicleId, std::optional<QString> customerId)
{
    const QPointer<VehicleList> self(this);
    GenericVehicleController* c = m_vehicles;
    bool saved = false;
    // The two calls take their ids in opposite order: the edit wants the vehicle first, the
    // registration the customer first. Both are texts, so the compiler would not notice a swap.
    if (c->isEditMode.peek())
        saved = co_await c->editVehicleRegistration(vehicleId.value_or(QString()), customerId.value_or(QString()), inlineForm());
    else
        saved = co_await c->vehicleRegistration(customerId.value_or(QString()), vehicleId.value_or(QString()), inlineForm());
    // The rows are reloaded after a refused save as well; this is skipped when the page has gone.
    if (self)
        co_await bx::ownedBy(m_vehicles, m_vehicles->vehicles.reloadSilently());
    co_return saved;
}

// Answers false even for an accepted save. A true would make the form close its page, and the page
// it sits in here is the list itself.
QCoro::Task<bool> VehicleList::submitInlineForm(std::optional<QString> vehicleId, std::optional<QString> customerId)
{
    const QPointer<VehicleList> self(this);
    const bool saved = co_await submitFromForm(std::move(vehicleId), std::move(customerId));
    // The form is still waiting for this answer, so its removal is put off until the frame has
    // passed.
    if (saved && self)
        bx::afterFrame(self, [self] {
            if (self)
                self->dropInlineForm();
        });
    // The list closes the form itself.
    co_return false;
}

// Builds the form as a child of this widget and stacks it over the list. The caller must have
// reset the controller and set its mode.
void VehicleList::openInlineForm(std::optional<QString> vehicleId)
{
    // Clears an open form or buy and sell screen first, so there is at most one such widget over
    // the list.
    dropInlineForm();
    const QPointer<VehicleList> self(this);
    auto holder = std::make_shared<QPointer<VehicleForm>>();
    VehicleFormArgs args{.vehicleId = vehicleId,
                         .onCancel =
                             [self] {
                                 // A cancel comes from inside the form, so the form is removed
                                 // after its own handler has returned.
                                 if (self)
                                     bx::afterFrame(self, [self] {
                                         if (self)
                                             self->dropInlineForm();
                                     });
                             },
                         .onSubmit = [self](std::optional<QString> id, std::optional<QString> customer) {
                             return self ? self->submitInlineForm(std::move(id), std::move(customer)) : bx::finishedTask(false);
                         }};
    if (vehicleId && !vehicleId->isEmpty())
        args.onFetchVehicleDetail = [self, holder](QString id) {
            return self ? self->fetchDetailInto(*holder, std::move(id)) : bx::finishedTask();
        };
    auto* form = new VehicleForm(m_vehicles, m_country, true, std::move(args), this);
    *holder = form;
    form->setObjectName(QStringLiteral("vehicleForm"));
    // A plain widget does not fill its background by default; with this on, it is painted in the
    // palette's Window colour, set to white below.
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->setPalette(palette);
    // Clicks the real button, so the shortcut takes the same way as a press, with the form's own
    // checks.
    const auto save = [form = QPointer<VehicleForm>(form)] {
        if (form && form->saveButton())
            form->saveButton()->click();
    };
    // Keeps the shortcuts configured beneath and replaces just back, submit and the form page
    // mark.
    WebShortcutHelper::instance().registerOver(form, [self, save](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onBack = [self] {
                                     if (self)
                                         self->dropInlineForm();
                                 },
                                 .onSubmit = save,
                                 .isFormPage = true});
    });
    // The slot is what windowWidthChanged and dropInlineForm look at. The form must be in the
    // stack before it can be made the current widget.
    m_inlineForm = form;
    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
    // The first field takes the focus once the form shows.
    const auto focusFirst = [form = QPointer<VehicleForm>(form)] {
        if (!form)
            return;
        // The first name whose widget is visible and holds a line edit wins: if phonenoField is
        // hidden, mobileField is tried, then vehicleNumberField. Visibility is asked relative to
        // the form, so the test also works before the form is on screen.
        for (const char* name : {"phonenoField", "mobileField", "vehicleNumberField"})
            if (QWidget* first = form->findChild<QWidget*>(QString::fromLatin1(name)); first && first->isVisibleTo(form))
                if (auto* edit = first->findChild<QLineEdit*>()) {
                    edit->setFocus(Qt::OtherFocusReason);
                    return;
                }
    };
    // Tried at once and again after the frame, for fields that are built or shown in between.
    focusFirst();
    bx::afterFrame(form, focusFirst);
}

// Removes whatever covers the list and shows the list again. Empty slots are skipped, so it may be
// called with nothing open.
void VehicleList::dropInlineForm()
{
    for (QPointer<QWidget>* slot : {&m_inlineForm, &m_embeddedBuySell}) {
        if (!*slot)
            continue;
        // The pointer is taken out before the slot is cleared, so the page already counts as
        // having no form while the widget is being removed.
        QWidget* w = *slot;
        *slot = nullptr;
        m_stack->removeWidget(w);
        // Leaving the layout does not hide a widget or change its parent, so it would otherwise
        // stay visible over the list until it is deleted.
        w->hide();
        // Deferred, because the call can come from a handler of this very widget.
        w->deleteLater();
    }
    m_stack->setCurrentWidget(m_list);
}

// ---- row actions ----

QCoro::Task<void> VehicleList::handleDelete(GarageVehicleListData vehicle)
{
    // One press, one request: a second delete while one is asked or sent does nothing.
    if (*m_deleting)
        co_return;
    *m_deleting = true;
    // The delete flag is already set here, so the rights check and the question are covered by it
    // too.
    const QPointer<VehicleList> self(this);
    // Clears the flag on each way out, early returns included. It holds the shared flag, so it
    // also works when the page was deleted during a wait.
    const auto done = qScopeGuard([deleting = m_deleting] { *deleting = false; });
    if (!co_await m_rights->allows(this, QStringLiteral("DELETE VEHICLE"), QStringLiteral("delete vehicle")))
        co_return;
    if (!self)
        co_return;
    const QVariant yes = co_await AppDialogHelper::getDialogWithContext(this, [] {
        return new YesNoDialog(QStringLiteral("Delete Vehicle"), QStringLiteral("Are you sure you want to delete this vehicle?"), QStringLiteral("Delete"),
                               QStringLiteral("Cancel"));
    });
    const std::optional<QString> id = idText(vehicle);
    // A dialog closed without an answer reads as no. A row without an id cannot be deleted, so it
    // ends here too.
    if (!self || !yes.toBool() || !id || id->isEmpty())
        co_return;
    // The rows are reloaded just when the delete was accepted and the page is still there.
    if (co_await bx::ownedBy(m_vehicles, m_vehicles->deleteVehicle(this, *id)) && self)
        co_await bx::ownedBy(m_vehicles, m_vehicles->vehicles.reloadSilently());
}

// The helper works on any row type, so it is told by two functions where this one keeps its phone
// number and country code, in that order.
QCoro::Task<void> VehicleList::handleCall(GarageVehicleListData vehicle)
{
    co_await CardActionHelper::handleCall<GarageVehicleListData>(
        std::move(vehicle), [](const GarageVehicleListData& v) { return v.phoneno; }, [](const GarageVehicleListData& v) { return v.countryCode; });
}

// Pairs of a label to show and the message type to send. The service reminder is offered for every
// vehicle, the others when their expiry date has a text: a vehicle with an insurance date but no
// PUC date gets two choices.
QList<std::pair<QString, QString>> VehicleList::reminderChoices(const GarageVehicleListData& vehicle)
{
    QList<std::pair<QString, QString>> choices{{QStringLiteral("Service Reminder"), QStringLiteral("vehicle_service_reminder")}};
    if (!vehicle.pucExpiryDate.isEmpty() && !vehicle.pucExpiryDate.text().isEmpty())
        choices.append({QStringLiteral("PUC Reminder"), QStringLiteral("vehicle_puc_reminder")});
    if (!vehicle.insuranceExpiryDate.isEmpty() && !vehicle.insuranceExpiryDate.text().isEmpty())
        choices.append({QStringLiteral("Insurance Reminder"), QStringLiteral("vehicle_insurance_reminder")});
    return choices;
}

// Settles the reminder type, then passes the row to the shared WhatsApp action.
QCoro::Task<void> VehicleList::handleWhatsApp(GarageVehicleListData vehicle)
{
    const QPointer<VehicleList> self(this);
    const QList<std::pair<QString, QString>> choices = reminderChoices(vehicle);
    // The service entry is in the list for every vehicle, so there is a first one to take as the
    // default.
    QString type = choices.first().second;
    // With a single choice there is nothing to ask, and the service reminder goes out without a
    // sheet.
    if (choices.size() > 1) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("reminderTypeSheet"));
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(20, 16, 20, 20);
        column->setSpacing(4);
        auto* title = new QLabel(QStringLiteral("Select Reminder Type"), sheet);
        textStyleW600(QColor(0x21, 0x21, 0x21), 16).applyTo(title);
        column->addWidget(title);
        for (const auto& [label, kind] : choices) {
            // The option closes the sheet with its own message type as the result, which the wait
            // below receives.
            auto* option = new NormalTextButton({.onPressed = [sheet, kind] { AppDialogHelper::close(sheet, kind); }, .text = label}, sheet);
            option->setObjectName(QStringLiteral("reminderType"));
            column->addWidget(option, 0, Qt::AlignLeft);
        }
        const QVariant chosen = co_await AppDialogHelper::getBottomSheet(sheet);
        // A sheet dismissed without a choice sends nothing and does not fall back to the service
        // reminder.
        if (!self || !chosen.isValid() || chosen.toString().isEmpty())
            co_return;
        type = chosen.toString();
    }
    // Here the functions give the country code, the id and the phone number, a different order
    // from the call action.
    co_await CardActionHelper::handleWhatsApp<GarageVehicleListData>(
        std::move(vehicle), [](const GarageVehicleListData& v) { return v.countryCode; }, [](const GarageVehicleListData& v) { return idText(v); },
        [](const GarageVehicleListData& v) { return v.phoneno; }, type);
}

// ---- buy and sell, import and export, back ----

void VehicleList::onBuySell()
{
    // A narrow window gets the screen as a page of its own; a desktop shows it embedded over the
    // list.
    if (!ResponsiveHelper::isWebDesktop(this)) {
        bx::startDetached(bx::Navigation::toPage([] { return new UsedVehicleDealerBuySellScreen({}); }, QStringLiteral("/buySellVehicle")),
                          QStringLiteral("buy and sell page"));
        return;
    }
    dropInlineForm();
    const QPointer<VehicleList> self(this);
    // Back is pressed inside the embedded screen, so its removal waits until the frame has passed.
    auto* screen = new UsedVehicleDealerBuySellScreen({.isEmbedded = true, .onBack = [self] {
                                                           if (self)
                                                               bx::afterFrame(self, [self] {
                                                                   if (self)
                                                                       self->dropInlineForm();
                                                               });
                                                       }},
                                                      this);
    // Kept in its own slot, so the next form, the next opening or a narrowing window can remove
    // it.
    m_embeddedBuySell = screen;
    m_stack->addWidget(screen);
    m_stack->setCurrentWidget(screen);
}

void VehicleList::onImport()
{
    const QPointer<VehicleList> self(this);
    auto* io = bx::screenController<ImportExportController>();
    bx::startDetached(io->importVehicles(
                          [self] {
                              // An accepted import reloads page 1 a moment later.
                              bx::Clock::instance().singleShot(
                                  kImportReloadDelayMs,
                                  [self] {
                                      // Tested again here, since the page may close during the
                                      // delay.
                                      if (self)
                                          bx::startDetached(self->refresh(), QStringLiteral("vehicles after import"));
                                  },
                                  self);
                          },
                          this),
                      QStringLiteral("import vehicles"));
}

// Splits one menu choice into a file format and what to do with the file. "print" becomes a pdf to
// print and "whatsapp" an excel file to share.
std::pair<QString, QString> VehicleList::exportRequest(const QString& choice)
{
    if (choice == QLatin1String("print"))
        return {QStringLiteral("pdf"), QStringLiteral("print")};
    if (choice == QLatin1String("whatsapp"))
        return {QStringLiteral("excel"), QStringLiteral("whatsapp")};
    if (choice == QLatin1String("pdf"))
        return {QStringLiteral("pdf"), QStringLiteral("download")};
    // Any other choice is taken as the format itself and downloaded, so "excel" gives excel and
    // download.
    return {choice, QStringLiteral("download")};
}

void VehicleList::onExport(const QString& choice)
{
    const auto [format, action] = exportRequest(choice);
    bx::startDetached(bx::screenController<ImportExportController>()->exportVehicles(format, action, this), QStringLiteral("export vehicles"));
}

// The form and the customer search live in the controller and not in this widget, so they are
// cleared before leaving; otherwise old input could show up where that controller is used next.
void VehicleList::_handleBackPressed()
{
    m_vehicles->resetForm();
    m_vehicles->customerSearchResults.set({});
    bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("vehicle list back"));
}
