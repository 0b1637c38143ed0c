/*
 * Lays out one page in two modes around a GenericJobsheetForm: booking puts garage and draft
 * pickers above the body and hides the vehicle, image, reminder and bill parts, while draft mode
 * shows a vehicle card instead. What the user picks lands in the UserJobSheetController, and
 * submitting reads it back from there, apart from the images, which come from the generic form.
 * From a booking the user can open a second copy of this page in draft mode with its own
 * controller, after which the booking's draft list is loaded again. Work that waits on the server
 * or on another page checks that this widget still exists before touching it.
 */
#include "app/widget/screen/jobsheet/user/ui/user_job_sheet_form.h"

#include "app/widget/common/custom_app_bar.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"
#include "app/widget/screen/jobsheet/user/booking/garage_selection_widget.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

namespace {

// Fills callbacks that must return a task when there is nothing to load, or when the form behind
// them is already gone.
QCoro::Task<void> nothingToDo() { co_return; }

} // namespace

UserJobSheetForm::UserJobSheetForm(UserJobSheetController* controller, UserJobSheetFormArgs args, QWidget* parent)
    : QWidget(parent), m_c(controller), m_args(args), m_imageSectionKey(std::make_shared<ImageSectionKey>())
{
    setObjectName(m_args.isAppointment ? QStringLiteral("bookAppointmentForm") : QStringLiteral("draftJobCardForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a controller the page stays an empty layout: m_form and both pickers remain null,
    // which is why genericForm() can return null.
    if (!m_c)
        return;
    // The form sets the mode whenever it opens; the controller may have served the other one.
    m_c->appointmentMode.set(m_args.isAppointment);
    const bool booking = m_args.isAppointment;
    QPointer<UserJobSheetForm> self(this);
    // Just one of the two views is built, the vehicle card for a draft or the pickers for a
    // booking, and the other is passed as null. The submit callback holds the form through a
    // QPointer, so a late call ends quietly once the page is destroyed.
    m_form = new GenericJobsheetForm({.title = title(),
                                      .controller = m_c,
                                      .showVehicleSection = !booking,
                                      .onFetchJobSheetDetail = [](const QString&) { return nothingToDo(); },
                                      .onSubmit = [self] { return self ? self->_submit() : nothingToDo(); },
                                      .vehicleSelectionView = booking ? nullptr : _buildVehicleSelection(),
                                      .headerView = booking ? _buildHeader() : nullptr,
                                      .isCustomerView = true,
                                      .hidePaymentSection = true,
                                      .complaintsOnly = true,
                                      .imageSectionKey = m_imageSectionKey,
                                      .submitLabel = booking ? QStringLiteral("Book Appointment") : QStringLiteral("Draft Job Card"),
                                      .hideVehicleReadings = booking,
                                      .servicesViewOnly = booking,
                                      .hideImages = booking,
                                      .hideReminder = booking,
                                      .hideServicesAndBill = booking,
                                      .hideScaffold = true},
                                     this);
    jobsheet_parts::followBodySize(m_form);
    // A pushed page: the bar with its back arrow in a narrow window, the body's own header with
    // its back action on the desktop, where the bar collapses.
    auto* bar = new CustomAppBar(title(), {}, this);
    bar->setObjectName(QStringLiteral("userJobSheetAppBar"));
    // The bar is created after the form but added to the layout first, and that order is what
    // places it on top.
    layout->addWidget(bar);
    layout->addWidget(m_form);
    // Only a booking offers drafts to choose from. The load is detached because a constructor
    // cannot await it.
    if (booking)
        bx::startDetached(m_c->fetchDraftJobList(), QStringLiteral("booking drafts"));
}

UserJobSheetForm::~UserJobSheetForm() = default;

GenericJobsheetForm* UserJobSheetForm::genericForm() const { return m_form; }

QString UserJobSheetForm::title() const
{
    return m_args.isAppointment ? QStringLiteral("Book Appointment") : QStringLiteral("Draft Job Card");
}

// The header is created without a parent and handed on through headerView. Both pickers are its
// children, so m_garages and m_drafts are plain pointers that are valid only while it lives.
QWidget* UserJobSheetForm::_buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("bookingPickers"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(16);
    m_garages = new GarageSelectionWidget(m_c, header);
    QPointer<UserJobSheetForm> self(this);
    m_drafts = new DraftJobsheetSelectionWidget(m_c, [self] {
        if (self)
            bx::startDetached(self->onCreateDraft(), QStringLiteral("new draft from booking"));
    }, header);
    column->addWidget(m_garages);
    column->addWidget(m_drafts);
    return header;
}

// Most of the card's state is the controller's, but the chosen vehicle and the list-shown flag
// belong to this form. Several callbacks capture the controller as a plain pointer, so it has to
// outlive the card. Edit mode is read once, while the card is built.
QWidget* UserJobSheetForm::_buildVehicleSelection()
{
    UserJobSheetController* c = m_c;
    QPointer<UserJobSheetForm> self(this);
    return new VehicleSelectionCard({.vehicleNumberController = c->vehicleNumberController,
                                     .vehicleError = {c, c->vehicleError},
                                     .vehicleSuccess = {c, c->vehicleSuccess},
                                     .vehicleTyping = {c, c->isTypingVehicleNumber},
                                     .setValidationActive = [c](bool on) { c->showValidation.set(on); },
                                     .selectedVehicle = {this, chosenVehicle},
                                     .vehicles = {c, c->vehicleList},
                                     .searchStatus = {c, c->vehicleSearchStatus()},
                                     .vehicleListShown = {this, vehicleListShown},
                                     .onSearchVehicleByNumber = [c](QString text) { return c->searchVehicleByNumber(std::move(text)); },
                                     .onSearchOwnerVehicles = [c](QString phone) { return c->searchVehicleList(std::move(phone)); },
                                     .onClear =
                                         [self] {
                                             if (!self || !self->m_c)
                                                 return;
                                             // The selection is held twice, in the controller for
                                             // _submit and in chosenVehicle for the card, so both
                                             // are emptied together with the listed vehicles.
                                             // Clearing only one would let the card show no
                                             // vehicle while a save still sent its id.
                                             self->m_c->vehicleList.set({});
                                             self->m_c->selectedVehicle().set(std::nullopt);
                                             self->chosenVehicle.set(std::nullopt);
                                         },
                                     .onVehicleSelected = [self](GarageVehicleListData v) { return self ? self->_onVehicleSelected(std::move(v)) : nothingToDo(); },
                                     .isEditMode = c->isEditMode.peek()});
}

// Sets both copies of the selection, the card's and the one _submit reads. A vehicle without a
// number leaves the number field empty rather than keeping the text of an earlier choice.
QCoro::Task<void> UserJobSheetForm::_onVehicleSelected(GarageVehicleListData vehicle)
{
    chosenVehicle.set(vehicle);
    if (m_c) {
        m_c->selectedVehicle().set(vehicle);
        m_c->vehicleNumberController->setText(vehicle.vehicleNumber.value_or(QString()));
    }
    co_return;
}

QCoro::Task<void> UserJobSheetForm::onCreateDraft()
{
    const QString tag = QString::fromLatin1(kDraftCreateTag);
    // Drops a controller left under this tag, so that the new page starts with a fresh one.
    bx::remove<UserJobSheetController>(tag, true);
    // The draft gets a controller of its own, so resetting it and leaving appointment mode do not
    // disturb the booking underneath. Both share the same customer home.
    auto* drafts = bx::put(new UserJobSheetController(m_c ? m_c->homeController() : nullptr), tag);
    drafts->resetForm();
    drafts->appointmentMode.set(false);
    QPointer<UserJobSheetForm> self(this);
    if (bx::Navigator* navigator = bx::Navigator::of(this))
        co_await navigator->toPage([drafts] { return new UserJobSheetForm(drafts, {.isAppointment = false}); }, QStringLiteral("/draftJobCard"));
    // Runs after the draft page has closed, and needs only the tag, so the controller is removed
    // even if this form was destroyed meanwhile. The reload below does need the form, hence its
    // check.
    bx::remove<UserJobSheetController>(tag, true);
    if (self && self->m_c)
        co_await self->m_c->fetchDraftJobList();
}

QCoro::Task<void> UserJobSheetForm::_submit()
{
    if (!m_c)
        co_return;
    QPointer<UserJobSheetForm> self(this);
    const QPointer<GenericJobsheetForm> form(m_form);
    const std::optional<GarageVehicleListData> vehicle = m_c->selectedVehicle().peek();
    // The id travels as text: a vehicle with id 42 gives "42", while no vehicle, or one without an
    // id, gives no value at all.
    const std::optional<QString> vehicleId = vehicle && vehicle->id ? std::optional<QString>(QString::number(*vehicle->id)) : std::nullopt;
    const bool saved = co_await m_c->addJobSheet(form ? form->getImageFiles() : QStringList(), form ? form->getImageStatuses() : QString(),
                                                 vehicleId, {}, {.context = this});
    // A refused save leaves the page open with its input. The form may also have been destroyed
    // during the await, so self is tested before it is used again.
    if (!saved || !self)
        co_return;
    // A booking or a draft that the server took closes the page.
    if (bx::Navigator* navigator = bx::Navigator::of(self); navigator && navigator->canPop() && navigator->isCurrent(self))
        navigator->back();
}
