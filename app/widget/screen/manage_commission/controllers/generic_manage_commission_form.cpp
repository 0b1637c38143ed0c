// The employee commission form's operations: reference prices, the amount rule, the checks, the
// typed prices copied into the picked items, the clearing and the submit.

#include "app/api/http_reason.h"
#include "app/models/json/number_text.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/manage_commission/controllers/commission_rules.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>
#include <QWidget>

using Json = nlohmann::ordered_json;

// Gives the reference price that validateCommissionValue checks a service's amount against. The
// price stored in the selected rule set wins; when no rule set is loaded, the service is not in
// it, or its stored price is missing or empty, the answer comes from the picker and the
// servicePrices map that updatePricesFromControllers fills.
QString GenericManageCommissionController::getServicePrice(qint64 serviceId) const
{
    if (const auto& record = selectedCommission.peek(); record && record->serviceCommission) {
        for (const auto& entry : *record->serviceCommission) {
            if (entry.serviceId == serviceId) {
                if (entry.servicePrice && !entry.servicePrice->isEmpty())
                    return *entry.servicePrice;
                // The first entry with this id decides: if its price is empty the search ends here
                // and the picker's price is used, even if a later entry has the same id.
                break;
            }
        }
    }
    return commission::pickedServicePrice(_picker(), servicePrices, serviceId);
}

// Works as getServicePrice does, but over the rule set's product lines, whose price is held in
// partPrice, and with productPrices as the map behind the fallback.
QString GenericManageCommissionController::getProductPrice(qint64 productId) const
{
    if (const auto& record = selectedCommission.peek(); record && record->productCommission) {
        for (const auto& entry : *record->productCommission) {
            if (entry.productId == productId) {
                if (entry.partPrice && !entry.partPrice->isEmpty())
                    return *entry.partPrice;
                break;
            }
        }
    }
    return commission::pickedPartPrice(_picker(), productPrices, productId);
}

// Reads the amount through the same helper that submitCommission uses for the service lines, so a
// caller sees the text from which the sent value is made.
std::optional<QString> GenericManageCommissionController::getServiceCommission(qint64 serviceId) const
{
    return commission::serviceCommissionText(_picker(), serviceId);
}

// The part's counterpart of getServiceCommission, sharing its helper with the product lines of
// submitCommission.
std::optional<QString> GenericManageCommissionController::getProductCommission(qint64 productId) const
{
    return commission::partCommissionText(_picker(), productId);
}

// Returns the error text for one typed amount, or nothing when the amount is acceptable. Blank
// text and a plain 0 pass without a rule: " 0 " is trimmed to "0" and returns at once, while "0.0"
// does not match and goes on to amountError with the item's price.
std::optional<QString> GenericManageCommissionController::validateCommissionValue(qint64 itemId, const QString& value, bool isService) const
{
    // The price is looked up only for an amount that needs it.
    const QString text = value.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return std::nullopt;
    return commission::amountError(text, isService ? getServicePrice(itemId) : getProductPrice(itemId));
}

// Hands the walk over the picked items to the rule helper and gives it validateCommissionValue as
// the test, so the whole-form check and the single-field check cannot drift apart.
bool GenericManageCommissionController::areAllCommissionsValid() const
{
    return commission::allCommissionsValid(_picker(), [this](qint64 id, const QString& text, bool isService) {
        return validateCommissionValue(id, text, isService);
    });
}

// Turns the validation display on before any check, so the errors are visible even when the method
// stops at the missing employee. The checks run in order and the first failure returns, so one
// attempt shows one toast.
bool GenericManageCommissionController::validateForm()
{
    showValidation.set(true);
    if (!selectedEmployee.peek()) {
        ModernToast::showError(QStringLiteral("Please select an employee"), screenContext);
        return false;
    }
    if (!areAllCommissionsValid()) {
        ModernToast::showError(QStringLiteral("Please fix commission validation errors before submitting"), screenContext);
        return false;
    }
    return true;
}

// Switches the error display on without running the checks or showing a toast, unlike
// validateForm.
void GenericManageCommissionController::triggerInitialValidation() { showValidation.set(true); }

// Copies what is typed in the price fields into the picked items and into servicePrices and
// productPrices, which getServicePrice and getProductPrice fall back on. Both lists are rebuilt in
// their old order, then the two price maps are cut down to the items still picked, and the
// validation display is turned off.
void GenericManageCommissionController::updatePricesFromControllers()
{
    GenericServiceSelectionController& picker = _picker();
    QList<ServiceListVehicleService> services;
    QSet<qint64> pickedServices;
    for (const ServiceListVehicleService& service : picker.selectedServices.peek()) {
        // The field and price maps are keyed by id, so an item without one has nothing to look up
        // and is kept as it is.
        if (!service.id) {
            services.append(service);
            continue;
        }
        // A missing key yields a null pointer, which selects the fallback. A field holding " 250 "
        // gives "250"; with no field the item's own price is turned into text, and with no price
        // either the text is "0". An emptied field stays empty and does not fall back.
        const TextEditingController* field = picker.priceControllers.value(*service.id);
        const QString text = field ? field->text().trimmed() : (service.price ? bx::json::doubleText(*service.price) : QStringLiteral("0"));
        // The copy starts blank and takes over just the members named here, so a new member of the
        // service type must be added to this list or it is lost at this step.
        ServiceListVehicleService copy;
        copy.id = service.id;
        copy.name = service.name;
        copy.isFavourite = service.isFavourite;
        copy.employeeCommission = service.employeeCommission;
        copy.price = commission::typedValue(text);
        // The map keeps the trimmed text, while the item itself gets the value that typedValue
        // makes of it.
        servicePrices.insert(*service.id, text);
        pickedServices.insert(*service.id);
        services.append(copy);
    }
    QList<VehicleProductListVehicleProducts> parts;
    QSet<qint64> pickedParts;
    // The parts go through the same steps as the services; their copy also has to carry sequence
    // and quantity.
    for (const VehicleProductListVehicleProducts& part : picker.selectedVehicleProducts.peek()) {
        if (!part.id) {
            parts.append(part);
            continue;
        }
        const TextEditingController* field = picker.vehicleProductPriceControllers.value(*part.id);
        const QString text = field ? field->text().trimmed() : (part.price ? bx::json::doubleText(*part.price) : QStringLiteral("0"));
        VehicleProductListVehicleProducts copy;
        copy.id = part.id;
        copy.name = part.name;
        copy.sequence = part.sequence;
        copy.isFavourite = part.isFavourite;
        copy.quantity = part.quantity;
        copy.employeeCommission = part.employeeCommission;
        copy.price = commission::typedValue(text);
        productPrices.insert(*part.id, text);
        pickedParts.insert(*part.id);
        parts.append(copy);
    }
    // The new lists are stored only after both loops, because the loops are reading the old ones.
    picker.selectedServices.set(services);
    picker.selectedVehicleProducts.set(parts);
    // Drops prices of items no longer picked, so that an old price is not used as the reference if
    // the item is picked again. If services 3 and 5 have entries and only 5 is still picked, the
    // entry for 3 goes.
    servicePrices.removeIf([&pickedServices](const auto& entry) { return !pickedServices.contains(entry.key()); });
    productPrices.removeIf([&pickedParts](const auto& entry) { return !pickedParts.contains(entry.key()); });
    if (showValidation.peek())
        showValidation.set(false);
}

// Leaves edit mode and clears the picked items together with both price maps. The chosen employee
// is not touched here, which lets the form drop its items while keeping a preselected employee.
void GenericManageCommissionController::clearServicesAndParts()
{
    isEditMode.set(false);
    commission::clearPicked(_picker(), servicePrices, productPrices);
}

// Checks the form, builds one line per picked service and part, posts them for the selected
// employee, then either clears and closes the form and reloads the list, or shows one error toast
// and leaves the input in place for another try.
QCoro::Task<void> GenericManageCommissionController::submitCommission(std::optional<QString> commissionId, std::function<void()> onSuccess)
{
    // One press, one request: a key press or a second caller while a save runs sends nothing.
    if (m_submits.isBusy())
        co_return;
    // The checks come before the submit is marked as started, so a refused form does not count as
    // a running save. validateForm shows the toast that explains the refusal.
    if (!validateForm() || !areAllCommissionsValid())
        co_return;
    // Held as a local of the coroutine, so it lives across the awaited request and, after a
    // success, across the list reload as well.
    const auto press = m_submits.tryStart();
    GenericServiceSelectionController& picker = _picker();

    Json services = Json::array();
    for (const ServiceListVehicleService& service : picker.selectedServices.peek()) {
        // An item without an id cannot be looked up: its line goes out with an empty id and the
        // value typedValue gives for empty text.
        const auto text = service.id ? commission::serviceCommissionText(picker, *service.id) : std::nullopt;
        Json line = Json::object();
        line["service_id"] = service.id ? std::to_string(*service.id) : std::string();
        line["commission"] = commission::typedValue(text.value_or(QString()));
        services.push_back(std::move(line));
    }
    Json parts = Json::array();
    for (const VehicleProductListVehicleProducts& part : picker.selectedVehicleProducts.peek()) {
        const auto text = part.id ? commission::partCommissionText(picker, *part.id) : std::nullopt;
        const auto quantity = part.id ? picker.vehicleProductQuantityControllers.value(*part.id) : nullptr;
        Json line = Json::object();
        line["product_id"] = part.id ? std::to_string(*part.id) : std::string();
        line["commission"] = commission::typedValue(text.value_or(QString()));
        // A part with no quantity observable is sent with a quantity of 1.
        line["quantity"] = quantity ? quantity->peek() : 1.0;
        parts.push_back(std::move(line));
    }
    Json body = Json::object();
    body["employee_id"] = selectedEmployeeId.peek().toStdString();
    // The lines travel as JSON text inside the JSON body, not as a nested array, and the ids in
    // them are strings: service 7 is written as "service_id":"7". With nothing picked the key is
    // left out altogether.
    if (!services.empty())
        body["service_id"] = services.dump();
    if (!parts.empty())
        body["product_id"] = parts.dump();

    // The id only chooses the word for the failure messages. The body does not carry it; add and
    // update share one endpoint and name the employee instead.
    const QString verb = commissionId ? QStringLiteral("update") : QStringLiteral("add");
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = QStringLiteral("garage_shop_employee_commission_add_update"), .body = std::move(body)});
    if (reply.ok()) {
        ModernToast::showSuccess(QStringLiteral("Updated successfully"), screenContext);
        // The selections are cleared before onSuccess runs, so the callback finds an empty form.
        // Without a callback the form is closed here, except in the wide layout.
        clearAllSelections();
        if (onSuccess)
            onSuccess();
        else
            commission::closeFormUnlessWide(screenContext);
        // The reload comes last, so closing the form does not wait for it.
        co_await fetchCommissionList(_pageOneArgs(true, true, false));
        co_return;
    }
    // The three kinds of failure differ in what they can tell the user: a rejection may bring the
    // server's own message, an HTTP error has only its status, and an exception has its error
    // text, which is also logged.
    if (reply.isRejected()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to ") + verb + QStringLiteral(" commission")), screenContext);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to ") + verb + QStringLiteral(" commission: ") + httpReasonPhrase(reply.statusCode()), screenContext);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error submitting commission: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong: ") + reply.errorText(), screenContext);
    }
}
