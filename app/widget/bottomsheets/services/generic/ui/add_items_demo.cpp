/*
 * Builds a row holding one fixed-width button and starts a coroutine on each press. The coroutine
 * finds or creates the job sheet engine, loads vehicles only if none is selected yet, and hands
 * the engine's picker to the sheet. Since it waits on the network while the page may close, it
 * holds the button and engine weakly.
 */
#include "app/widget/bottomsheets/services/generic/ui/add_items_demo.h"

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>

namespace {

QCoro::Task<void> openPicker(QPointer<QWidget> button)
{
    auto* engine = bx::findOrPut<GenericJobsheetController>([] { return new GenericJobsheetController; }, {}, true);
    QPointer<GenericJobsheetController> watched(engine);
    // A vehicle that is already selected is kept, and the sheet then opens without any request.
    if (!engine->selectedVehicle().peek()) {
        auto* lists = CustomListController::findOrCreate();
        co_await lists->fetchVehicleList({.page = 1, .reset = true});
        const QList<GarageVehicleListData> vehicles = lists->vehicleList.peek();
        if (!watched || !button)
            co_return;
        if (!vehicles.isEmpty())
            co_await engine->handleVehicleSelection(vehicles.first());
    }
    // Handling the selection is a second wait, so both pointers are tested again. With no vehicles
    // in the list the sheet still opens.
    if (!watched || !button)
        co_return;
    showServiceBottomSheet(button, engine->serviceSelectionController, true, true, true);
}

} // namespace

QWidget* makeAddItemsDemo(QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("addItemsDemo"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* button = new NormalButton({.text = QStringLiteral("Add Items"), .fontSize = 14, .height = 40, .borderRadius = 10, .padding = {0, 0, 0, 0}}, row);
    button->setObjectName(QStringLiteral("addItemsButton"));
    button->setFixedWidth(160);
    QPointer<QWidget> self(button);
    button->setOnPressed([self] { bx::startDetached(openPicker(self), QStringLiteral("open the item picker")); });
    line->addWidget(button);
    line->addStretch();
    return row;
}
