// The general commission controller as an item picker: its own get-or-create of the per-item
// fields, and every other member handed on to the shared picker.

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/manage_commission/controllers/general_manage_commission_controller.h"

#include <QCoro/QCoroTask>

using Controller = GeneralManageCommissionController;

// Gives the shared picker, not this object: fields asked for through the result skip the
// get-or-create members below.
GenericServiceSelectionController& Controller::serviceSelectionController() { return _picker(); }

// These are the picker's own observables, not copies. Filling the form looks its names and prices
// up in these two lists, so an item missing here is shown with its stored name and the price "0".
bx::Rx<QList<std::shared_ptr<ServiceListVehicleService>>>& Controller::serviceList() { return _picker().serviceList; }
bx::Rx<QList<std::shared_ptr<VehicleProductListVehicleProducts>>>& Controller::vehicleproductList() { return _picker().vehicleproductList; }
// Awaited through ownedBy with this controller as the owner, where the open and favourite members
// further down return the picker's task as it is.
QCoro::Task<void> Controller::fetchServiceList(CatalogueQuery query) { co_await bx::ownedBy(this, m_picker->fetchServiceList(std::move(query))); }
QCoro::Task<void> Controller::fetchSpareproductList(CatalogueQuery query) { co_await bx::ownedBy(this, m_picker->fetchSpareproductList(std::move(query))); }
// The two picked lists are the source of a save: submitCommission writes one line per entry, in
// list order.
bx::Rx<QList<ServiceListVehicleService>>& Controller::selectedServices() { return _picker().selectedServices; }
bx::Rx<QList<VehicleProductListVehicleProducts>>& Controller::selectedVehicleProducts() { return _picker().selectedVehicleProducts; }
bx::Rx<QList<ComplainListComplaints>>& Controller::selectedComplaints() { return _picker().selectedComplaints; }
// Look an id up with value(), which gives null for an unknown one; the map's operator[] would
// insert a null entry for it.
QMap<qint64, TextEditingController*>& Controller::priceControllers() { return _picker().priceControllers; }
QMap<qint64, TextEditingController*>& Controller::vehicleProductPriceControllers() { return _picker().vehicleProductPriceControllers; }
QMap<qint64, TextEditingController*>& Controller::commissionControllers() { return _picker().commissionControllers; }
QMap<qint64, TextEditingController*>& Controller::vehicleProductCommissionControllers() { return _picker().vehicleProductCommissionControllers; }
// A part without an entry here is sent with the quantity 1.00.
QMap<qint64, std::shared_ptr<bx::Rx<double>>>& Controller::vehicleProductQuantityControllers() { return _picker().vehicleProductQuantityControllers; }

// A held field is returned untouched; a new one is the picker's, made with the initial text.
TextEditingController* Controller::getPriceController(qint64 serviceId, const QString& initialText)
{
    // The offered text is dropped when a field is held: one showing "350.0" keeps it when asked
    // for with "0". A caller that must change the text calls setText on the result, as filling the
    // form does.
    if (TextEditingController* held = _picker().priceControllers.value(serviceId))
        return held;
    return _picker().getPriceController(serviceId, initialText);
}
TextEditingController* Controller::getvehicleproductsPriceController(qint64 partId, const QString& initialText)
{
    // Parts have maps of their own, so a part never gets the field of a service with the same id.
    if (TextEditingController* held = _picker().vehicleProductPriceControllers.value(partId))
        return held;
    return _picker().getvehicleproductsPriceController(partId, initialText);
}
TextEditingController* Controller::getCommissionController(qint64 serviceId, const QString& initialText)
{
    // A typed amount survives repeated calls: a field holding "25" comes back unchanged when asked
    // for with an empty text.
    if (TextEditingController* held = _picker().commissionControllers.value(serviceId))
        return held;
    return _picker().getCommissionController(serviceId, initialText);
}
TextEditingController* Controller::getVehicleProductCommissionController(qint64 partId, const QString&)
{
    if (TextEditingController* held = _picker().vehicleProductCommissionControllers.value(partId))
        return held;
    // The offered text is not passed on, so a stored amount has to be set on the returned field.
    return _picker().getVehicleProductCommissionController(partId, QString());
}
std::shared_ptr<bx::Rx<double>> Controller::getVehicleProductQuantityController(qint64 partId, double initialQuantity)
{
    // A held quantity wins over the offered one: with 3 held and 1 offered, the result still reads
    // 3. The holder is shared, so a change through it shows in the picker's map and in the next
    // save.
    if (auto held = _picker().vehicleProductQuantityControllers.value(partId))
        return held;
    return _picker().getVehicleProductQuantityController(partId, initialQuantity);
}
// Called through the interface, as are the focus handlers below; the members that reach for
// _picker() use the concrete picker class.
void Controller::clearCommissionControllers() { m_picker->clearCommissionControllers(); }
void Controller::handlePriceFocusLost(qint64 serviceId) { m_picker->handlePriceFocusLost(serviceId); }
void Controller::handlevehicleproductsPriceFocusLost(qint64 partId) { m_picker->handlevehicleproductsPriceFocusLost(partId); }
void Controller::handleCommissionFocusLost(qint64 serviceId) { m_picker->handleCommissionFocusLost(serviceId); }
void Controller::handleVehicleProductCommissionFocusLost(qint64 partId) { m_picker->handleVehicleProductCommissionFocusLost(partId); }
void Controller::handleVehicleProductQuantityFocusLost(qint64 partId) { m_picker->handleVehicleProductQuantityFocusLost(partId); }

// ---- tax and HSN ----

bx::Rx<QString>& Controller::entryType() { return _picker().entryType; }
// The tax and code state belongs to the picker alone: neither filling the form nor
// submitCommission reads or writes it.
bx::Rx<bool>& Controller::isWithGst() { return _picker().isWithGst; }
bx::Rx<QMap<qint64, QString>>& Controller::serviceGstTaxs() { return _picker().serviceGstTaxs; }
bx::Rx<QMap<qint64, QString>>& Controller::productGstTaxs() { return _picker().productGstTaxs; }
bx::Rx<QMap<qint64, QString>>& Controller::serviceHsnDescriptions() { return _picker().serviceHsnDescriptions; }
bx::Rx<QMap<qint64, QString>>& Controller::productHsnDescriptions() { return _picker().productHsnDescriptions; }
TextEditingController* Controller::getServiceGstTaxController(qint64 serviceId, const QString& initialText)
{
    // Unlike for prices and commissions, no held field is looked up first, so what the initial
    // text does to an existing one is up to the picker.
    return m_picker->getServiceGstTaxController(serviceId, initialText);
}
TextEditingController* Controller::getProductGstTaxController(qint64 partId, const QString& initialText)
{
    return m_picker->getProductGstTaxController(partId, initialText);
}
TextEditingController* Controller::getServiceHsnController(qint64 serviceId, const QString& initialText, std::optional<QString> description)
{
    // The description arrives by value and is moved on, which saves a second copy of its text.
    return m_picker->getServiceHsnController(serviceId, initialText, std::move(description));
}
TextEditingController* Controller::getProductHsnController(qint64 partId, const QString& initialText, std::optional<QString>)
{
    // The interface fixes the signature, so the argument is accepted here and replaced by none.
    return m_picker->getProductHsnController(partId, initialText, std::nullopt);
}
bx::Rx<QList<HsnCodeData>>& Controller::hsnCodeSuggestions() { return _picker().hsnCodeSuggestions; }
bx::Rx<bool>& Controller::isLoadingHsnCode() { return _picker().isLoadingHsnCode; }
void Controller::onHsnCodeChanged(const QString& text, bool isService) { m_picker->onHsnCodeChanged(text, isService); }
// The flag travels with the id because services and parts are numbered apart: id 7 alone could
// mean either.
void Controller::onHsnCodeSuggestionTap(const HsnCodeData& suggestion, qint64 itemId, bool isService)
{
    m_picker->onHsnCodeSuggestionTap(suggestion, itemId, isService);
}
// Keyed by item id, with a map each for services and parts, like the price and commission fields.
bx::Rx<QMap<qint64, GenericServiceSelectionController::LockedFields>>& Controller::serviceLockedFields() { return _picker().serviceLockedFields; }
bx::Rx<QMap<qint64, GenericServiceSelectionController::LockedFields>>& Controller::productLockedFields() { return _picker().productLockedFields; }
bx::Rx<int>& Controller::refreshUI() { return _picker().refreshUI; }

// ---- AMC ----

bx::Rx<QList<AmcListPlans>>& Controller::availableAmcPlans() { return _picker().availableAmcPlans; }
bx::Rx<QList<VehicleAmcSubscription>>& Controller::availableAmcSubscriptions() { return _picker().availableAmcSubscriptions; }
bx::Rx<std::optional<AmcListPlans>>& Controller::selectedAmcPlan() { return _picker().selectedAmcPlan; }
bx::Rx<std::optional<VehicleAmcSubscription>>& Controller::selectedAmcSubscription() { return _picker().selectedAmcSubscription; }
// Part of the picker's interface, so it goes through m_picker; the next one is not and needs the
// concrete picker.
bool Controller::isServiceInAMC(qint64 serviceId) const { return m_picker->isServiceInAMC(serviceId); }
bool Controller::isServiceAmcExhausted(qint64 serviceId) const { return _picker().isServiceAmcExhausted(serviceId); }
// Creates nothing despite its name: it returns the pointer the picker holds. The three similar
// members at the end do the same.
TextEditingController* Controller::newAmcPlanController() { return _picker().newAmcPlanController; }
// Not a coroutine itself: it returns the picker's task, so this controller keeps no frame alive
// while the task runs.
QCoro::Task<void> Controller::openAddAmcPlan(QWidget* context, std::optional<QString> name) { return _picker().openAddAmcPlan(context, std::move(name)); }

// ---- catalogue items, search and the confirm step ----

QCoro::Task<void> Controller::openAddService(QWidget* context, std::optional<QString> name) { return _picker().openAddService(context, std::move(name)); }
QCoro::Task<void> Controller::openAddProduct(QWidget* context, std::optional<QString> name) { return _picker().openAddProduct(context, std::move(name)); }
QCoro::Task<void> Controller::openEditService(QWidget* context, ServiceListVehicleService service)
{
    // Taken by value and moved on, so the caller's own record is not touched by the edit.
    return _picker().openEditService(context, std::move(service));
}
QCoro::Task<void> Controller::openEditProduct(QWidget* context, VehicleProductListVehicleProducts part)
{
    return _picker().openEditProduct(context, std::move(part));
}
// Awaited with this controller as the owner, like the two catalogue loads; complainServiceadd
// returns its task directly.
QCoro::Task<void> Controller::serviceAdd(QString name) { co_await bx::ownedBy(this, _picker().serviceAdd(std::move(name))); }
QCoro::Task<void> Controller::vehicleProductsAdd(QString name) { co_await bx::ownedBy(this, _picker().vehicleProductsAdd(std::move(name))); }

void Controller::resetSearchState()
{
    // The picker does not know this controller's own search text. Left standing, it would go out
    // with the next refresh and with the reload after a save.
    searchQuery.set(QString());
    m_picker->resetSearchState();
}

QCoro::Task<bool> Controller::save(QWidget* context, bool validateQuantity, bool showCommissionFields)
{
    // The options are named one by one, so the two flags cannot be swapped unnoticed. The picker's
    // answer is passed back unchanged.
    co_return co_await bx::ownedBy(this, _picker().save(context, {.validateQuantity = validateQuantity, .showCommissionFields = showCommissionFields}));
}

// Changes the picker's selection, and with it what validation checks and submitCommission sends.
// The price maps are not touched, so an item picked by hand takes its reference price from its
// field or from the item itself.
void Controller::toggleServiceSelection(const ServiceListVehicleService& service) { _picker().toggleServiceSelection(service); }
void Controller::toggleVehicleProductsSelection(const VehicleProductListVehicleProducts& part) { _picker().toggleVehicleProductsSelection(part); }
void Controller::toggleComplaintSelection(const ComplainListComplaints& complaint) { _picker().toggleComplaintSelection(complaint); }
// The id is text here, while the field maps use numbers. It is taken by value and moved into the
// task, so the caller's string need not outlive the call.
QCoro::Task<void> Controller::serviceFaviourite(QString serviceId, QWidget* context) { return _picker().serviceFaviourite(std::move(serviceId), context); }
QCoro::Task<void> Controller::vehicleproductFaviourite(QString partId, QWidget* context) { return _picker().vehicleproductFaviourite(std::move(partId), context); }
QCoro::Task<void> Controller::complainFaviourite(QString complaintId, QWidget* context) { return _picker().complainFaviourite(std::move(complaintId), context); }
QCoro::Task<void> Controller::complainServiceadd(QString name) { return _picker().complainServiceadd(std::move(name)); }
// These three searches go to the picker only; searchQuery, which filters the load of the rules,
// stays as it is.
void Controller::onServiceSearchChanged(const QString& query) { _picker().onServiceSearchChanged(query); }
void Controller::onVehicleProductSearchChanged(const QString& query) { _picker().onVehicleProductSearchChanged(query); }
void Controller::onComplaintSearchChanged(const QString& query) { _picker().onComplaintSearchChanged(query); }
// The list is returned by value, but its rows are shared pointers: reordering the result leaves
// the picker's list alone, while changing a row reaches every other holder of it. Complaints come
// as plain records instead.
QList<std::shared_ptr<ServiceListVehicleService>> Controller::sortedServiceList() const { return _picker().sortedServiceList(); }
QList<std::shared_ptr<VehicleProductListVehicleProducts>> Controller::sortedVehicleProductList() const { return _picker().sortedVehicleProductList(); }
QList<ComplainListComplaints> Controller::sortedComplaintList() const { return _picker().sortedComplaintList(); }
// References to the picker's flags for its catalogue lists, separate from isLoading, which counts
// this controller's loads of the rules.
bx::Rx<bool>& Controller::servicesLoading() { return _picker().servicesLoading; }
bx::Rx<bool>& Controller::productsLoading() { return _picker().productsLoading; }
bx::Rx<bool>& Controller::complainServicesLoading() { return _picker().complainServicesLoading; }
// Reads the flag once through peek() and returns a plain bool, so the caller gets nothing it could
// watch.
bool Controller::isLoadingMoreServices() const { return _picker().isLoadingMoreServices.peek(); }
bool Controller::isLoadingMoreVehicleProducts() const { return _picker().isLoadingMoreVehicleProducts.peek(); }
bool Controller::isLoadingMoreComplaints() const { return _picker().isLoadingMoreComplaints.peek(); }
TextEditingController* Controller::newServiceController() { return _picker().newServiceController; }
TextEditingController* Controller::newVehicleProductController() { return _picker().newVehicleProductController; }
TextEditingController* Controller::newComplaintController() { return _picker().newComplaintController; }
