#pragma once
// The customer's own job card form: in booking mode ("Book Appointment") the garage and draft
// pickers stand above the card body and the submit books the chosen garage for the chosen
// draft; in draft mode ("Draft Job Card") it creates a draft job card.
//
//   navigator->toPage([c] { return new UserJobSheetForm(c, {.isAppointment = true}); });

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>

class DraftJobsheetSelectionWidget;
class GarageSelectionWidget;
class GenericJobsheetForm;
struct ImageSectionKey;
class UserJobSheetController;

struct UserJobSheetFormArgs {
    bool isAppointment = false;
};

class UserJobSheetForm : public QWidget {
    Q_OBJECT
public:
    // The registry tag of the controller of a draft made from within a booking.
    static constexpr const char* kDraftCreateTag = "draft_create";

    UserJobSheetForm(UserJobSheetController* controller, UserJobSheetFormArgs args = {}, QWidget* parent = nullptr);
    ~UserJobSheetForm() override;

    // The vehicle the draft form chose, and whether its card listed the owner's vehicles.
    bx::Rx<std::optional<GarageVehicleListData>> chosenVehicle;
    bx::Rx<bool> vehicleListShown{false};

    QString title() const;
    bool isAppointment() const { return m_args.isAppointment; }
    UserJobSheetController* controller() const { return m_c; }
    GenericJobsheetForm* genericForm() const;
    GarageSelectionWidget* garagePicker() const { return m_garages; }
    DraftJobsheetSelectionWidget* draftPicker() const { return m_drafts; }

    // A new draft from within the booking: its own controller under kDraftCreateTag, its own
    // page; once that page closes the booking's draft list is read again.
    QCoro::Task<void> onCreateDraft();

private:
    QWidget* _buildHeader();
    QWidget* _buildVehicleSelection();
    QCoro::Task<void> _onVehicleSelected(GarageVehicleListData vehicle);
    QCoro::Task<void> _submit();

    QPointer<UserJobSheetController> m_c;
    UserJobSheetFormArgs m_args;
    std::shared_ptr<ImageSectionKey> m_imageSectionKey;
    QPointer<GenericJobsheetForm> m_form;
    GarageSelectionWidget* m_garages = nullptr;
    DraftJobsheetSelectionWidget* m_drafts = nullptr;
};
