// The confirm step: the checks of the picked lines, the typed prices sent to the catalogue and
// written back into the lines for the owner to read, and the purchase of a chosen AMC plan.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/slots/feature_slots.h"
#include "app/controllers/jobsheet_picker_access.h"
#include "app/models/json/number_text.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/amc/controllers/amc_revenue_report_controller.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <vector>

using Json = nlohmann::ordered_json;
using jobsheet_reply::member;

namespace {

// A null field reads as empty text, so a map lookup for an id that never got a field can be passed
// straight in.
QString trimmedText(const TextEditingController* field) { return field ? field->text().trimmed() : QString(); }

// Empty, "0" or unreadable reads as 0.
double typedPrice(const TextEditingController* field) { return picker::typedNumberOrZero(trimmedText(field)); }

// The field's trimmed text, else the line's own value, else empty.
QString fieldOr(const TextEditingController* field, const std::optional<QString>& own)
{
    // Blanking a field does not erase what the line had: an emptied HSN field on a line with code
    // 8708 still yields 8708.
    const QString typed = trimmedText(field);
    return !typed.isEmpty() ? typed : own.value_or(QString());
}

// The digits of a typed mobile number, without the country's calling code when the number
// starts with "+" or "00" and that code.
QString mobileDigits(const QString& typed, const QString& callingCode)
{
    // With calling code "+91", both "+91 98765 43210" and "0091 98765 43210" come out as
    // 9876543210. A bare 919876543210 keeps all twelve digits, because nothing marks its first two
    // as a calling code.
    QString text = typed.trimmed();
    QString code;
    for (const QChar c : callingCode) {
        if (c.isDigit())
            code.append(c);
    }
    for (const QString& prefix : {QStringLiteral("+"), QStringLiteral("00")}) {
        // Only the first matching prefix is handled. If another country's code follows it, the
        // text stays whole and that code's digits remain in the result.
        if (!code.isEmpty() && text.startsWith(prefix)) {
            const QString rest = text.mid(prefix.size()).trimmed();
            if (rest.startsWith(code))
                text = rest.mid(code.size());
            break;
        }
    }
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// Clears the run's flag however the run ends, also when the picker is gone by then.
struct SavingFlag {
    QPointer<GenericServiceSelectionController> owner;
    ~SavingFlag()
    {
        if (owner)
            owner->isSavingSelection = false;
    }
};

} // namespace

// ---- checks ----

bool GenericServiceSelectionController::canConfirmSelection(bool validateQuantity) const
{
    // Missing prices block the confirm in every case, missing part quantities only when the caller
    // asks for that check.
    return getServicesWithoutPrice().isEmpty() && getVehicleProductsWithoutPrice().isEmpty() &&
           (!validateQuantity || getVehicleProductsWithoutQuantity().isEmpty());
}

bool GenericServiceSelectionController::validateGstConfiguration()
{
    // With GST off, blank HSN codes and rates are accepted. With it on, each picked line needs
    // text in both fields; spaces alone count as blank, and the first gap ends the check.
    if (!isWithGst.peek())
        return true;
    for (const ServiceListVehicleService& s : selectedServices.peek()) {
        const qint64 id = s.id.value_or(0);
        if (getServiceHsnController(id, QString())->text().trimmed().isEmpty() || getServiceGstTaxController(id, QString())->text().trimmed().isEmpty())
            return false;
    }
    for (const VehicleProductListVehicleProducts& p : selectedVehicleProducts.peek()) {
        const qint64 id = p.id.value_or(0);
        if (getProductHsnController(id, QString())->text().trimmed().isEmpty() || getProductGstTaxController(id, QString())->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

namespace {

// A commission is required, and may not exceed a price above 0.
bool commissionFits(const TextEditingController* commission, const TextEditingController* price)
{
    const QString text = trimmedText(commission);
    if (text.isEmpty())
        return false;
    // At a price of 500 a commission of 500 passes and 501 fails. A price of 0 sets no limit, and
    // a typed commission of "0" counts as given.
    const double limit = typedPrice(price);
    return limit <= 0 || picker::typedNumberOrZero(text) <= limit;
}

} // namespace

// ---- the run ----

QCoro::Task<bool> GenericServiceSelectionController::save(QWidget*, SaveSelectionOptions options)
{
    // The run suspends at its awaits, so a second confirm can arrive while the first is still
    // waiting for the server. The flag is tested and set before the first await, which leaves no
    // gap between the two.
    if (isSavingSelection) {
        AppLogger::d(QStringLiteral("save() already in progress, ignoring duplicate call."));
        co_return false;
    }
    isSavingSelection = true;
    // Created only after the duplicate check, so that a call turned away above does not clear the
    // flag of the run still in progress.
    const SavingFlag flag{this};

    // With nothing picked the line checks are skipped, which lets a chosen AMC plan be bought on
    // its own.
    const bool hasSelection = !selectedServices.peek().isEmpty() || !selectedVehicleProducts.peek().isEmpty() || !selectedComplaints.peek().isEmpty();
    if (hasSelection && (!validateGstConfiguration() || !canConfirmSelection(options.validateQuantity)))
        co_return false;
    if (hasSelection && options.showCommissionFields) {
        for (const ServiceListVehicleService& s : selectedServices.peek()) {
            const qint64 id = s.id.value_or(0);
            // The maps are read directly, without creating fields, so a line that has no
            // commission field is refused like one left blank.
            if (!commissionFits(commissionControllers.value(id), priceControllers.value(id)))
                co_return false;
        }
        for (const VehicleProductListVehicleProducts& p : selectedVehicleProducts.peek()) {
            const qint64 id = p.id.value_or(0);
            if (!commissionFits(vehicleProductCommissionControllers.value(id), vehicleProductPriceControllers.value(id)))
                co_return false;
        }
    }

    // Every changed price goes to the catalogue at once; a refusal keeps the typed price on the line.
    const bool purchase = isPurchaseEntry();
    // A QCoro task starts running when it is called, so the requests overlap instead of queueing.
    // The tasks are kept here so that each can be awaited before the lines are rewritten.
    std::vector<QCoro::Task<void>> updates;
    // The loop walks its own copy of the list, because the calls started inside it may replace the
    // selection before the loop is done.
    for (const ServiceListVehicleService& s : QList(selectedServices.peek())) {
        const qint64 id = s.id.value_or(0);
        // An id of 0 stands for a missing one, which leaves no catalogue entry to send a price to.
        if (id == 0)
            continue;
        TextEditingController* field = priceControllers.value(id);
        if (!field)
            field = getPriceController(id, s.price.value_or(0) > 0 ? bx::json::doubleText(*s.price) : QString());
        const QString typed = field->text().trimmed();
        // The comparison is between texts, not amounts: "150.0" over an initial "150" counts as a
        // change and is sent.
        if (typed != initialServicePrices.value(id))
            updates.push_back(servicePriceAdd(QString::number(id), typed, {.keepTypedPrice = true}));
    }
    for (const VehicleProductListVehicleProducts& p : QList(selectedVehicleProducts.peek())) {
        const qint64 id = p.id.value_or(0);
        if (id == 0)
            continue;
        TextEditingController* field = vehicleProductPriceControllers.value(id);
        if (!field) {
            // A purchase entry fills the new field from the purchase price, other flows from the
            // sale price. A price not above 0 leaves it blank rather than showing 0.
            const double price = (purchase ? p.purchasePrice : p.price).value_or(0);
            field = getvehicleproductsPriceController(id, price > 0 ? picker::shortestText(price) : QString());
        }
        const QString typed = field->text().trimmed();
        if (typed != initialProductPrices.value(id)) {
            const double quantity = getVehicleProductQuantityController(id, 1.0)->peek();
            updates.push_back(vehiclePriceAdd(QString::number(id), typed, {.quantity = quantity, .keepTypedPrice = true}));
        }
    }
    // The order of awaiting only decides when each result is collected, since the requests are
    // already under way.
    for (QCoro::Task<void>& update : updates)
        co_await std::move(update);

    // Done before the plan step, so the lines carry the typed values even when the customer lookup
    // or the purchase below ends the run with false.
    _updateSelectedItemsWithLatestPrices();

    if (!selectedAmcPlan.peek() || !options.purchaseAmcPlan)
        co_return true;
    const std::optional<qint64> customer = co_await _resolveAmcCustomer();
    if (!customer || *customer < 1) {
        ModernToast::showError(QStringLiteral("Please select or provide valid customer details before selecting an AMC Plan."), nullptr);
        co_return false;
    }
    // The plan is read again because finding the customer may have suspended for a server call. If
    // it was cleared meanwhile, or has no id, the run succeeds without a purchase. This check also
    // lets the purchase step dereference both without testing them.
    if (!selectedAmcPlan.peek() || !selectedAmcPlan.peek()->id)
        co_return true;
    co_return co_await _purchaseSelectedPlan(*customer);
}

// ---- the AMC purchase ----

QCoro::Task<std::optional<qint64>> GenericServiceSelectionController::_resolveAmcCustomer()
{
    // The sources go from known to new: the id already held, the selected customer, the selected
    // vehicle's owner, and only then a customer created on the server. Putting creation earlier
    // would add a second record for somebody already chosen.
    if (customerId && *customerId >= 1)
        co_return customerId;
    JobsheetPickerAccess* engine = FeatureSlot<JobsheetPickerAccess>::get();
    if (!engine)
        co_return std::nullopt;
    if (const auto customer = engine->selectedCustomer(); customer && customer->id.value_or(0) >= 1)
        co_return customer->id;
    if (const auto vehicle = engine->selectedVehicle(); vehicle && vehicle->userId.value_or(0) >= 1)
        co_return vehicle->userId;
    co_return co_await _createCustomerForAmc();
}

QCoro::Task<std::optional<qint64>> GenericServiceSelectionController::_createCustomerForAmc()
{
    JobsheetPickerAccess* engine = FeatureSlot<JobsheetPickerAccess>::get();
    if (!engine)
        co_return std::nullopt;
    const std::optional<Country> country = engine->selectedCountry();
    // The same code is stripped from the typed number and sent in the request, so the two parts
    // always belong together.
    const QString code = country && !country->callingCode.isEmpty() ? country->callingCode : QStringLiteral("+91");
    const QString digits = mobileDigits(engine->customerMobileText(), code);
    const QString name = engine->customerNameText().trimmed();
    // Counted after the calling code is removed: "+91 98765" leaves five digits, so no request is
    // sent and save() asks for customer details.
    if (digits.size() < 10 || name.isEmpty())
        co_return std::nullopt;

    Json body{{"name", name.toStdString()},
              {"countryCode", code.toStdString()},
              {"country_code", code.toStdString()},
              {"business_countrycode", code.toStdString()},
              {"mobile_number", digits.toStdString()},
              {"business_phoneno", digits.toStdString()}};
    if (const QString email = engine->customerEmailText().trimmed(); !email.isEmpty())
        body["email"] = email.toStdString();
    if (const QString address = engine->customerAddressText().trimmed(); !address.isEmpty())
        body["address"] = address.toStdString();

    const auto reply =
        co_await serverCall<jobsheet_reply::JsonReply>(this, {.endpoint = QStringLiteral("customer_add_update"), .body = std::move(body)});
    // A request that got no answer is logged here, while a refusal by the server below is not.
    // Both return no id, and save() then shows its one message for either.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error auto-creating customer in service selection: ") + reply.errorText());
        co_return std::nullopt;
    }
    if (!reply.ok() || !bx::json::isSuccess(member(reply->json(), "status"), bx::json::SuccessRule::NumberOne))
        co_return std::nullopt;
    const Json& map = reply->json();
    // The first candidate that is not null decides, and later ones are not tried if it is
    // unusable. With customer.id absent and customer.user_id 57 the result is 57; with customer.id
    // 0 there is no result, whatever data.id holds.
    for (const Json* candidate :
         {&member(member(map, "customer"), "id"), &member(member(map, "customer"), "user_id"), &member(member(map, "data"), "id"), &member(map, "id")}) {
        if (candidate->is_null())
            continue;
        const std::optional<qint64> id = bx::json::parseIntegerText(jobsheet_reply::plainText(*candidate).trimmed().toStdString());
        if (id && *id > 0) {
            // Kept on the picker so that another confirm, say after a failed purchase, finds this
            // customer first and does not create a second one.
            customerId = id;
            co_return id;
        }
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> GenericServiceSelectionController::_purchaseSelectedPlan(qint64 customer)
{
    // Copied because the awaits below give other code the chance to change or clear the selected
    // plan.
    const AmcListPlans plan = *selectedAmcPlan.peek();
    const qint64 planId = *plan.id;
    // Money: the price with its paise.
    double amount = 0;
    // The first price that is present wins, even if it reads as 0. Without an effective price, an
    // offer price of 999.50 is charged ahead of a list price of 1200.
    for (const auto* price : {&plan.effectivePrice, &plan.offerPriceInr, &plan.priceInr}) {
        if (*price) {
            amount = bx::round2(picker::typedNumberOrZero(**price));
            break;
        }
    }
    AmcRevenueReportController* sales = bx::screenController<AmcRevenueReportController>();
    const PurchasePackageResult result =
        co_await bx::ownedBy(this, sales->purchasePackageWithDetails(customer, amount, QStringLiteral("Cash"), planId));
    // The selected plan is left in place on failure, so the owner can confirm again without
    // picking it anew.
    if (!result.success) {
        const QString message = result.message.value_or(QString());
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to purchase AMC plan. Please try again.") : message, nullptr);
        co_return false;
    }

    // Fetched again after the purchase, so that the new subscription can be found among those on
    // offer.
    co_await fetchAmcSubscriptions(customer);
    const QList<VehicleAmcSubscription>& offered = availableAmcSubscriptions.peek();
    const qint64 bought = result.subscriptionId.value_or(0);
    // The first subscription offered is only a fallback, replaced when the list contains the one
    // just bought. With an empty list nothing is chosen and the earlier selection stays.
    std::optional<VehicleAmcSubscription> chosen = offered.isEmpty() ? std::nullopt : std::optional(offered.first());
    if (bought >= 1) {
        purchasedAmcSubscriptionId.set(bought);
        for (const VehicleAmcSubscription& s : offered) {
            if (s.id == bought) {
                chosen = s;
                break;
            }
        }
    }
    if (chosen)
        selectedAmcSubscription.set(chosen);

    // Reads the stored selection instead of the local choice, so a subscription selected earlier
    // still marks the lines when the fetch offered none.
    if (const auto& selected = selectedAmcSubscription.peek(); selected && selected->id.value_or(0) > 0) {
        const QString id = QString::number(*selected->id);
        QList<ServiceListVehicleService> lines = selectedServices.peek();
        bool changed = false;
        for (ServiceListVehicleService& line : lines) {
            if (isServiceInAMC(line.id.value_or(0))) {
                line.isAmcService = QStringLiteral("1");
                line.amcSubscriptionId = id;
                changed = true;
            }
        }
        // The lines are edited in a copy and stored once, and only if the plan covers at least one
        // of them.
        if (changed)
            selectedServices.set(lines);
    }
    for (int i = 0; i < availableAmcPlans.peek().size(); ++i) {
        if (availableAmcPlans.peek()[i].id == planId) {
            availableAmcPlans.update([i](QList<AmcListPlans>& plans) { plans[i].customerActivePlan = QStringLiteral("active"); });
            break;
        }
    }
    co_await fetchAmcPlanList(QString::number(customer));
    // Clearing the plan ends its purchase: a later save() finds none selected and returns before
    // buying again.
    selectedAmcPlan.set(std::nullopt);
    if (onAmcPurchased)
        co_await bx::ownedBy(this, onAmcPurchased());
    co_return true;
}

// ---- the write-back ----

void GenericServiceSelectionController::_updateSelectedItemsWithLatestPrices()
{
    const bool purchase = isPurchaseEntry();

    QList<ServiceListVehicleService> services;
    for (const ServiceListVehicleService& s : selectedServices.peek()) {
        const qint64 id = s.id.value_or(0);
        const TextEditingController* field = priceControllers.value(id);
        if (!field) {
            services.append(s);
            continue;
        }
        const double typed = typedPrice(field);
        const QString hsn = fieldOr(serviceHsnControllers.value(id), s.hsnCode);
        const QString rate = fieldOr(serviceGstTaxControllers.value(id), s.gstTax);
        // A service holds its purchase price as text and its sale price as a number, so only the
        // former goes through the amount reader. A missing purchase price counts as 0.
        const double current = purchase ? picker::typedNumberOrZero(s.purchasePrice.value_or(QStringLiteral("0"))) : s.price.value_or(0);
        if (typed == current && s.hsnCode.value_or(QString()) == hsn && s.gstTax.value_or(QString()) == rate) {
            services.append(s);
            continue;
        }
        ServiceListVehicleService copy = s;
        if (purchase)
            copy.purchasePrice = bx::json::doubleText(typed);
        else
            copy.price = typed;
        // Once a line is rewritten, its HSN code and rate are set values, possibly empty text,
        // even where the line had none before.
        copy.hsnCode = hsn;
        copy.gstTax = rate;
        // The flag is overwritten only if the picker holds a GST switch for this id; otherwise the
        // line keeps its own.
        if (serviceIsGstOn.contains(id))
            copy.isGst = serviceIsGstOn.value(id) ? 1 : 0;
        services.append(std::move(copy));
    }
    selectedServices.set(services);

    QList<VehicleProductListVehicleProducts> parts;
    for (const VehicleProductListVehicleProducts& p : selectedVehicleProducts.peek()) {
        const qint64 id = p.id.value_or(0);
        const double quantity = getVehicleProductQuantityController(id, 1.0)->peek();
        // A part without a stored quantity whose counter still reads 1 has not been touched, so it
        // need not gain an explicit quantity. A stored quantity, even 1, makes this false and the
        // line is rewritten.
        const bool quantityAsLoaded = !p.quantity && quantity == 1.0;
        const TextEditingController* field = vehicleProductPriceControllers.value(id);
        VehicleProductListVehicleProducts copy = p;
        if (!field) {
            // Without a price field only the quantity can force a rewrite: a counter at 3 falls
            // through to the shared lines below, leaving price, HSN code and rate alone.
            if (quantityAsLoaded) {
                parts.append(p);
                continue;
            }
        } else {
            const double typed = typedPrice(field);
            const QString hsn = fieldOr(productHsnControllers.value(id), p.hsnCode);
            const QString rate = fieldOr(productGstTaxControllers.value(id), p.gstTax);
            // In a purchase entry the typed amount is compared with the purchase price if that is
            // above 0, otherwise with the sale price.
            const double current = purchase && p.purchasePrice.value_or(0) > 0 ? *p.purchasePrice : p.price.value_or(0);
            if (typed == current && quantityAsLoaded && p.hsnCode.value_or(QString()) == hsn && p.gstTax.value_or(QString()) == rate) {
                parts.append(p);
                continue;
            }
            if (purchase)
                copy.purchasePrice = typed;
            else
                copy.price = typed;
            copy.hsnCode = hsn;
            copy.gstTax = rate;
        }
        // Reached with or without a price field, so each rewritten part carries its counter's
        // value.
        copy.quantity = bx::json::doubleText(quantity);
        if (productIsGstOn.contains(id))
            copy.isGst = productIsGstOn.value(id) ? 1 : 0;
        parts.append(std::move(copy));
    }
    selectedVehicleProducts.set(parts);
    bumpRefresh();
}
