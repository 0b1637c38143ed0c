// The lines of a loaded card put back into the item picker and the engine: services and spare
// parts as the money core reads them back (the picker shows them) with the engine's commission
// maps, complaints with their checks, and the garment lines of a laundry card.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_restore.h"
#include "platform/state/registry.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace jobsheet_load;
using LineCommission = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission;

namespace {

// Returns a bare pointer into a row the list owns, so use it at once and do not keep it. Null rows
// are skipped, and null comes back when no row has the id.
template <class Row>
const Row* catalogueEntry(const QList<std::shared_ptr<Row>>& list, qint64 id)
{
    for (const auto& row : list) {
        if (row && row->id == id)
            return row.get();
    }
    return nullptr;
}

// Commission maps of one kind.
struct CommissionMaps {
    // References to the engine's own maps, so each write lands there directly and this object must
    // not outlive the engine. The outer key is the employee, the inner one the item.
    QMap<qint64, QMap<qint64, double>>& amounts;
    QMap<qint64, QMap<qint64, int>>& checks;
    QMap<qint64, QMap<qint64, bool>>& disabled;

    void write(const QList<LineCommission>& entries, qint64 itemId) const
    {
        // An entry for employee 7 on item 30 with commission 50 and isCheck 1 sets amounts[7][30]
        // to 50 and checks[7][30] to 1. Entries without a positive employee id are skipped.
        for (const LineCommission& e : entries) {
            const qint64 employee = e.employeeId.value_or(0);
            if (employee < 1)
                continue;
            amounts[employee][itemId] = e.commission.value_or(0.0);
            // Stored as 0 or 1 only: an absent check, or any value other than 1, becomes 0.
            checks[employee][itemId] = e.isCheck == 1 ? 1 : 0;
            disabled[employee][itemId] = e.isCheckDisabled.value_or(false);
        }
    }
};

// The settings controller may not be registered; GST then counts as off.
jobsheet_restore::Context restoreContext(const QList<EmployeeListData>& employees)
{
    const auto* settings = bx::findOrNull<AccountSettingController>();
    return {.employees = employees, .gstEnabled = settings && settings->isGstEnabled()};
}

} // namespace

// For each saved line the commissions go into the engine's maps, then the line is rebuilt with its
// catalogue row and handed to the picker. A card without services returns early and changes
// nothing.
void GenericJobsheetController::_restoreServiceLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetService.value_or(QList<jobsheet_restore::SavedService>());
    if (lines.isEmpty())
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    picker.selectedServices.set({});
    const CommissionMaps maps{employeeServiceCommissions, employeeServiceCheckStatuses, employeeServiceCheckDisabled};
    // Takes the employees that _applyAssignedEmployees chose, so that step must have run already.
    const jobsheet_restore::Context context = restoreContext(selectedEmployees.peek());
    for (const auto& line : lines) {
        const qint64 id = line.serviceId.value_or(0);
        maps.write(line.employeeCommission.value_or(QList<LineCommission>()), id);
        // The catalogue row is null when the picker's list does not hold this service; the saved
        // line is then all there is to rebuild from.
        auto restored = jobsheet_restore::serviceOf(line, catalogueEntry(picker.serviceList.peek(), id), context);
        picker.restoreService(restored.line, std::move(restored.record));
    }
}

// Works like the services, with the product maps. The picker's parts are not emptied here, because
// _resetForDetail did that before the request.
void GenericJobsheetController::_restorePartLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetProduct.value_or(QList<jobsheet_restore::SavedPart>());
    if (lines.isEmpty())
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    const CommissionMaps maps{employeeProductCommissions, employeeProductCheckStatuses, employeeProductCheckDisabled};
    const jobsheet_restore::Context context = restoreContext(selectedEmployees.peek());
    for (const auto& line : lines) {
        const qint64 id = line.productId.value_or(0);
        maps.write(line.employeeCommission.value_or(QList<LineCommission>()), id);
        const VehicleProductListVehicleProducts* catalogue = catalogueEntry(picker.vehicleproductList.peek(), id);
        auto restored = jobsheet_restore::partOf(line, catalogue, context);
        // Copied now because the next line moves the record away, and the log still needs the
        // name.
        const QString name = restored.record.name.value_or(QString());
        picker.restorePart(restored.line, std::move(restored.record));
        if (catalogue)
            AppLogger::d(QStringLiteral("Added part: %1 (ID: %2)").arg(name).arg(id));
    }
}

// Takes each complaint from the picker's catalogue when it is there and from the card's own text
// when it is not, then stores its check.
void GenericJobsheetController::_restoreComplaintLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetComplaint.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetComplaints>());
    if (lines.isEmpty())
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    for (const auto& line : lines) {
        const qint64 id = line.complaintId.value_or(0);
        // A local copy, so that the search's begin, its end and the entry found all belong to one
        // list.
        const QList<ComplainListComplaints> catalogue = picker.complainServiceList.peek();
        const auto entry = std::find_if(catalogue.begin(), catalogue.end(), [id](const ComplainListComplaints& c) { return c.id == id; });
        auto selected = picker.selectedComplaints.peek();
        if (entry == catalogue.end()) {
            // No duplicate test is made here, so two lines without an id both stay, each with its
            // own name.
            selected.append(ComplainListComplaints{.id = id, .name = trimmed(line.complaintName)});
        } else {
            // A complaint saved twice on the card is shown once.
            const bool already = std::any_of(selected.begin(), selected.end(), [id](const ComplainListComplaints& c) { return c.id.value_or(0) == id; });
            if (!already)
                selected.append(*entry);
        }
        picker.selectedComplaints.set(selected);
        // Checks are stored by complaint id, so a line without a positive id gets none.
        if (id >= 1)
            setComplaintCheckStatus(id, int(line.isCheck.value_or(0)));
    }
}

// Builds the garments in a local list, each wired to the engine, and puts them on the screen in
// one step at the end.
void GenericJobsheetController::_restoreGarmentLines(const JobCardRecord& card)
{
    const auto lines = card.jobsheetGarment.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment>());
    if (lines.isEmpty())
        return;
    _disposeGarments();
    // The callbacks may be called after the engine is gone; the guarded pointer turns them into
    // no-ops then.
    const QPointer<GenericJobsheetController> self(this);
    QList<GarmentLine> restored;
    const auto idText = [](const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); };
    for (const auto& line : lines) {
        const QString key = line.garmentId ? QString::number(*line.garmentId) : QString::number(_now().toMSecsSinceEpoch());
        // An absent quantity counts as 1 and an absent price as 0.
        auto garment = std::make_shared<LaundryGarmentItem>(
            key, line.fabricTypeName.value_or(QString()), idText(line.fabricTypeId), line.name.value_or(QString()), line.quantity.value_or(1),
            line.price.value_or(0.0),
            [self] {
                if (self)
                    self->_recalculateTotals();
            },
            LaundryGarmentItemOptions{.initialGarmentId = idText(line.garmentId),
                                      .initialServiceTypeId = idText(line.serviceTypeId),
                                      .initialServiceType = line.serviceTypeName.value_or(QString()),
                                      .initialColorId = idText(line.colorId),
                                      .initialSelectedColor = line.colorName.value_or(QString())});
        // The callback is stored in the garment itself, so holding a shared pointer there would
        // make a cycle and the garment would never be freed.
        const std::weak_ptr<LaundryGarmentItem> weak = garment;
        garment->onPriceUpdated = [self, weak](LaundryGarmentItem&) {
            // The lock keeps the garment alive for the call and fails once the garment is gone;
            // the update starts only when the engine is there too.
            if (auto held = weak.lock(); held && self)
                bx::startDetached(self->_handlePriceUpdate(held), QStringLiteral("garment auto-save"));
        };
        garment->isSelected.set(true);
        restored.append(garment);
    }
    garmentItems.set(restored);
}
