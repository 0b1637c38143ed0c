// The employee commission controller as an item picker: every member goes to the picker it was
// given, except the tax and HSN members, which the commission forms never use.

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"

#include <QCoro/QCoroTask>

using Controller = GenericManageCommissionController;

// Hands out the picker itself, for callers that need more of it than the forwarding members below
// offer.
GenericServiceSelectionController& Controller::serviceSelectionController() { return _picker(); }

// The observables are returned by reference and not copied, so a caller that sets or watches one
// works on the picker's own state. This holds for the lists, the selections and the field maps
// that follow.
bx::Rx<QList<std::shared_ptr<ServiceListVehicleService>>>& Controller::serviceList() { return _picker().serviceList; }
bx::Rx<QList<std::shared_ptr<VehicleProductListVehicleProducts>>>& Controller::vehicleproductList() { return _picker().vehicleproductList; }
// Returns the picker's task directly, with no coroutine of its own in between, so awaiting it is
// awaiting the picker's fetch.
QCoro::Task<void> Controller::fetchServiceList(CatalogueQuery query) { return m_picker->fetchServiceList(std::move(query)); }
QCoro::Task<void> Controller::fetchSpareproductList(CatalogueQuery query) { return m_picker->fetchSpareproductList(std::move(query)); }
// This is the list that updatePricesFromControllers rewrites and submitCommission turns into the
// service lines.
bx::Rx<QList<ServiceListVehicleService>>& Controller::selectedServices() { return _picker().selectedServices; }
// The parts' counterpart, read for the product lines of the request.
bx::Rx<QList<VehicleProductListVehicleProducts>>& Controller::selectedVehicleProducts() { return _picker().selectedVehicleProducts; }
bx::Rx<QList<ComplainListComplaints>>& Controller::selectedComplaints() { return _picker().selectedComplaints; }
// Keyed by service id. The form reads these fields when it copies the typed prices, and an id
// without an entry falls back to the item's own price.
QMap<qint64, TextEditingController*>& Controller::priceControllers() { return _picker().priceControllers; }
QMap<qint64, TextEditingController*>& Controller::vehicleProductPriceControllers() { return _picker().vehicleProductPriceControllers; }
QMap<qint64, TextEditingController*>& Controller::commissionControllers() { return _picker().commissionControllers; }
QMap<qint64, TextEditingController*>& Controller::vehicleProductCommissionControllers() { return _picker().vehicleProductCommissionControllers; }
// Keyed by part id. submitCommission reads the quantity from here and takes 1 when the part has no
// entry.
QMap<qint64, std::shared_ptr<bx::Rx<double>>>& Controller::vehicleProductQuantityControllers() { return _picker().vehicleProductQuantityControllers; }

// The initial text is only passed along; whether a field already exists for this id is the
// picker's business, so no state is kept on this side.
TextEditingController* Controller::getPriceController(qint64 serviceId, const QString& initialText)
{
    return m_picker->getPriceController(serviceId, initialText);
}
TextEditingController* Controller::getvehicleproductsPriceController(qint64 partId, const QString& initialText)
{
    return m_picker->getvehicleproductsPriceController(partId, initialText);
}
// The caller's text is passed on for a service, in contrast to the part version below, which drops
// it.
TextEditingController* Controller::getCommissionController(qint64 serviceId, const QString& initialText)
{
    return m_picker->getCommissionController(serviceId, initialText);
}
// The part's amount comes from the rule set, never from the text the caller offers.
TextEditingController* Controller::getVehicleProductCommissionController(qint64 partId, const QString&)
{
    return m_picker->getVehicleProductCommissionController(partId, QString());
}
// Returns a shared observable and not a text field, because the quantity is handled as a number.
std::shared_ptr<bx::Rx<double>> Controller::getVehicleProductQuantityController(qint64 partId, double initialQuantity)
{
    return m_picker->getVehicleProductQuantityController(partId, initialQuantity);
}
// Reaches the commission fields only; clearServicesAndParts is the way to clear the picked items
// and their prices.
void Controller::clearCommissionControllers() { m_picker->clearCommissionControllers(); }
// The focus handlers keep no logic here, so what happens to a field on leaving it is decided in
// the picker alone.
void Controller::handlePriceFocusLost(qint64 serviceId) { m_picker->handlePriceFocusLost(serviceId); }
void Controller::handlevehicleproductsPriceFocusLost(qint64 partId) { m_picker->handlevehicleproductsPriceFocusLost(partId); }
void Controller::handleCommissionFocusLost(qint64 serviceId) { m_picker->handleCommissionFocusLost(serviceId); }
void Controller::handleVehicleProductCommissionFocusLost(qint64 partId) { m_picker->handleVehicleProductCommissionFocusLost(partId); }
void Controller::handleVehicleProductQuantityFocusLost(qint64 partId) { m_picker->handleVehicleProductQuantityFocusLost(partId); }

// ---- tax and HSN: fresh stand-ins ----

std::shared_ptr<bx::Rx<QString>> Controller::entryType() { return std::make_shared<bx::Rx<QString>>(QStringLiteral("sale")); }
// The exception in this group: it is the picker's live observable and not a fresh one, so a change
// made through it reaches the picker.
bx::Rx<bool>& Controller::isWithGst() { return _picker().isWithGst; }
// Each call makes a new empty map, so a value written to one result is not seen by the next call.
// A caller that wants to watch it must keep the pointer it got.
std::shared_ptr<bx::Rx<QMap<qint64, QString>>> Controller::serviceGstTaxs() { return std::make_shared<bx::Rx<QMap<qint64, QString>>>(); }
std::shared_ptr<bx::Rx<QMap<qint64, QString>>> Controller::productGstTaxs() { return std::make_shared<bx::Rx<QMap<qint64, QString>>>(); }
std::shared_ptr<bx::Rx<QMap<qint64, QString>>> Controller::serviceHsnDescriptions() { return std::make_shared<bx::Rx<QMap<qint64, QString>>>(); }
std::shared_ptr<bx::Rx<QMap<qint64, QString>>> Controller::productHsnDescriptions() { return std::make_shared<bx::Rx<QMap<qint64, QString>>>(); }
// The id and the text are ignored and a new field is made on each call, so two calls for the same
// service give two separate fields. Unlike the price and commission fields, it is not entered in
// any map here.
TextEditingController* Controller::getServiceGstTaxController(qint64, const QString&) { return new TextEditingController(this); }
TextEditingController* Controller::getProductGstTaxController(qint64, const QString&) { return new TextEditingController(this); }
// The extra optional argument is ignored too; it is there to match the signature that callers use.
TextEditingController* Controller::getServiceHsnController(qint64, const QString&, std::optional<QString>) { return new TextEditingController(this); }
TextEditingController* Controller::getProductHsnController(qint64, const QString&, std::optional<QString>) { return new TextEditingController(this); }
// A fresh empty list, so there are no suggestions to show through this controller.
std::shared_ptr<bx::Rx<QList<HsnCodeData>>> Controller::hsnCodeSuggestions() { return std::make_shared<bx::Rx<QList<HsnCodeData>>>(); }
// Starts as false and belongs to the caller alone, so a view bound to it shows no loading state
// unless the caller sets it.
std::shared_ptr<bx::Rx<bool>> Controller::isLoadingHsnCode() { return std::make_shared<bx::Rx<bool>>(false); }
// An empty map, which means that no service field is reported as locked.
std::shared_ptr<bx::Rx<Controller::LockedFieldMap>> Controller::serviceLockedFields() { return std::make_shared<bx::Rx<LockedFieldMap>>(); }
std::shared_ptr<bx::Rx<Controller::LockedFieldMap>> Controller::productLockedFields() { return std::make_shared<bx::Rx<LockedFieldMap>>(); }
// A new counter at 0 for each call; a listener hears only the changes made to the very object it
// was given.
std::shared_ptr<bx::Rx<int>> Controller::refreshUI() { return std::make_shared<bx::Rx<int>>(0); }

// ---- AMC ----

bx::Rx<QList<AmcListPlans>>& Controller::availableAmcPlans() { return _picker().availableAmcPlans; }
bx::Rx<QList<VehicleAmcSubscription>>& Controller::availableAmcSubscriptions() { return _picker().availableAmcSubscriptions; }
bx::Rx<std::optional<AmcListPlans>>& Controller::selectedAmcPlan() { return _picker().selectedAmcPlan; }
bx::Rx<std::optional<VehicleAmcSubscription>>& Controller::selectedAmcSubscription() { return _picker().selectedAmcSubscription; }
// Answered by the picker, so the result follows whatever plan or subscription is selected there.
bool Controller::isServiceInAMC(qint64 serviceId) const { return m_picker->isServiceInAMC(serviceId); }
bool Controller::isServiceAmcExhausted(qint64 serviceId) const { return _picker().isServiceAmcExhausted(serviceId); }
void Controller::onAmcPlanSearchChanged(const QString& query) { _picker().onAmcPlanSearchChanged(query); }
TextEditingController* Controller::newAmcPlanController() { return _picker().newAmcPlanController; }
// The name is taken by value and moved on, so the picker's task does not depend on the caller's
// string staying alive.
QCoro::Task<void> Controller::openAddAmcPlan(QWidget* context, std::optional<QString> name) { return _picker().openAddAmcPlan(context, std::move(name)); }

// ---- catalogue items, search and the confirm step ----

QCoro::Task<void> Controller::openAddService(QWidget* context, std::optional<QString> name) { return _picker().openAddService(context, std::move(name)); }
QCoro::Task<void> Controller::openAddProduct(QWidget* context, std::optional<QString> name) { return _picker().openAddProduct(context, std::move(name)); }
// The service is passed by value and moved on, so the edit works on its own copy while the dialog
// is open and the picked list may change.
QCoro::Task<void> Controller::openEditService(QWidget* context, ServiceListVehicleService service)
{
    return _picker().openEditService(context, std::move(service));
}
QCoro::Task<void> Controller::openEditProduct(QWidget* context, VehicleProductListVehicleProducts part)
{
    return _picker().openEditProduct(context, std::move(part));
}
QCoro::Task<void> Controller::serviceAdd(QString name) { return _picker().serviceAdd(std::move(name)); }
QCoro::Task<void> Controller::vehicleProductsAdd(QString name) { return _picker().vehicleProductsAdd(std::move(name)); }

// Two searches are cleared together: the text of the commission list, which belongs to this
// controller, and the picker's own search. Clearing just one would leave the other filtering by an
// old text.
void Controller::resetSearchState()
{
    commissions.searchText.set(QString());
    m_picker->resetSearchState();
}

// Packs the two flags into the picker's named options, which keeps them from being swapped by
// position, and returns the picker's result as it is.
QCoro::Task<bool> Controller::save(QWidget* context, bool validateQuantity, bool showCommissionFields)
{
    return _picker().save(context, {.validateQuantity = validateQuantity, .showCommissionFields = showCommissionFields});
}
