/*
 * Sets up and winds down the item picker and passes its changes on. Construction only stores the
 * callbacks and list names and creates the entry fields; the reactions that keep part quantities
 * and AMC state in step start in onInit, so selections should be made after it. onClose ends what
 * onInit and the searches left running.
 */
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;

GenericServiceSelectionController::GenericServiceSelectionController(BodyBuilder complaintBody, BodyBuilder serviceBody, BodyBuilder partBody,
                                                                     ServiceSelectionOptions options, QObject* parent)
    : QObject(parent),
      complaintFavouriteBody(std::move(complaintBody)),
      serviceFavouriteBody(std::move(serviceBody)),
      vehicleProductFavouriteBody(std::move(partBody)),
      onSelectionChanged(std::move(options.onSelectionChanged)),
      serviceListUrl(options.serviceListUrl.value_or(QStringLiteral("service_list"))),
      productListUrl(options.productListUrl.value_or(QStringLiteral("product_list"))),
      newServiceController(new TextEditingController(this)),
      newVehicleProductController(new TextEditingController(this)),
      newComplaintController(new TextEditingController(this)),
      newAmcPlanController(new TextEditingController(this))
{
}

GenericServiceSelectionController::~GenericServiceSelectionController() = default;

void GenericServiceSelectionController::onInit()
{
    _initGst();
    // Each picked part keeps a quantity and its text.
    bx::ever(selectedVehicleProducts, [this] { _ensurePartQuantities(); }, this);
    _initAmcReactions();
}

void GenericServiceSelectionController::onClose()
{
    // Pending searches are cancelled first, so none of them starts after the field maps have been
    // emptied.
    serviceSearchDebounce.cancel();
    vehicleProductSearchDebounce.cancel();
    complaintSearchDebounce.cancel();
    disposePriceControllers();
}

void GenericServiceSelectionController::_announce()
{
    // The counter rises before the owner's callback, so the owner already reads the new refreshUI
    // value. The callback is optional.
    bumpRefresh();
    if (onSelectionChanged)
        onSelectionChanged();
}

bool GenericServiceSelectionController::isPurchaseEntry() const
{
    // Matches the word anywhere and in any case, so "Purchase Order" counts as well as "purchase".
    return entryType.peek().toLower().contains(QLatin1String("purchase"));
}
