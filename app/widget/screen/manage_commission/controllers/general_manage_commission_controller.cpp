/*
 * Loads the general rule set, spreads it over the shared picker for editing, checks the typed
 * amounts and sends the picked items back in one request. A load lands in generalCommission;
 * filling the form copies the selected record into the picker's lists and fields and into two
 * price maps, so validation and saving read those and not the record. A successful save empties
 * the form and loads the rules again. Loads run one at a time, the running one also serving the
 * last request that arrives meanwhile.
 */
#include "app/widget/screen/manage_commission/controllers/general_manage_commission_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/manage_commission/controllers/commission_rules.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>
#include <QWidget>

using Json = nlohmann::ordered_json;

namespace {

// An empty search counts as none: it is left out of the request, and loads that differ only in
// absent against empty compare equal.
std::optional<QString> nonEmpty(const std::optional<QString>& text) { return text && !text->isEmpty() ? text : std::nullopt; }

// `silent` is not compared, since it decides only whether loading is shown and not what is asked
// for.
bool sameLoad(const GeneralCommissionListArgs& a, const GeneralCommissionListArgs& b)
{
    return nonEmpty(a.search) == nonEmpty(b.search) && a.isRefresh == b.isRefresh;
}

} // namespace

GeneralManageCommissionController::GeneralManageCommissionController(QObject* parent)
    : QObject(parent), m_picker(commission::registeredPicker())
{
}

void GeneralManageCommissionController::onInit()
{
    if (!generalCommission.peek())
        bx::startDetached(fetchCommissionList({.silent = true}), QStringLiteral("general commission"));
}

// The first caller runs the loads; one arriving meanwhile leaves its arguments and waits for the
// run to end. If requests for "oil" and then "oil filter" arrive during a load without a search,
// one further load follows, for "oil filter".
QCoro::Task<void> GeneralManageCommissionController::fetchCommissionList(GeneralCommissionListArgs args)
{
    if (pendingFetch) {
        AppLogger::d(QStringLiteral("Commission list fetch already in progress, awaiting existing request."));
        m_latestAsked = std::move(args);
        co_await pendingFetch.join(this);
        co_return;
    }
    // Kept until the function ends, so callers arriving during a follow-up load join as well.
    const auto run = pendingFetch.start();
    GeneralCommissionListArgs current = std::move(args);
    for (;;) {
        co_await _doFetchCommissionList(current);
        if (!m_latestAsked)
            break;
        GeneralCommissionListArgs next = std::move(*m_latestAsked);
        // A moved-from optional still holds a value; without the reset the next check would take
        // it for a new request.
        m_latestAsked.reset();
        if (sameLoad(next, current))
            break;
        current = std::move(next);
    }
}

QCoro::Task<void> GeneralManageCommissionController::_doFetchCommissionList(GeneralCommissionListArgs args)
{
    // A refresh drops the held rules before asking, so a failed one leaves none, while a failed
    // plain load leaves the old ones in place.
    if (args.isRefresh)
        generalCommission.set(std::nullopt);
    // The hold lives in the coroutine's frame, so it spans the wait for the reply.
    std::optional<bx::LoadingCount::Hold> loading;
    if (!args.silent)
        loading.emplace(m_loads.start());
    Json body = Json::object();
    body["page"] = "1";
    if (const auto search = nonEmpty(args.search))
        body["search"] = search->toStdString();
    const auto reply = co_await serverCall<GenaralCommissionListEntity>(this, {.endpoint = QStringLiteral("general_commission_list"), .body = std::move(body)});
    // Whatever its status says, a reply that decoded is the rule set.
    if (reply.hasRecord())
        generalCommission.set(reply.record());
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching general commission: ") + reply.errorText());
}

QCoro::Task<void> GeneralManageCommissionController::refreshAllData(bool)
{
    co_await fetchCommissionList({.search = nonEmpty(searchQuery.peek()), .isRefresh = true, .silent = false});
}

void GeneralManageCommissionController::populateFormFromSelectedCommission()
{
    // A copy is taken, so a change of selectedCommission while the form fills does not touch the
    // record being read.
    if (const auto record = selectedCommission.peek())
        _populateFormForEdit(*record);
}

// Empties the form, then finds the catalogue row for each rule with an id, stores its price and
// fills its fields, and publishes the picked lists last. Names and prices come from the catalogue
// only if it is loaded before this call.
void GeneralManageCommissionController::_populateFormForEdit(const GenaralCommissionListEntity& record)
{
    showValidation.set(false);
    isEditMode.set(true);
    GenericServiceSelectionController& picker = _picker();
    commission::clearPicked(picker, servicePrices, productPrices);

    // An item outside the loaded catalogue keeps its stored name and is sent again: dropping it
    // here would delete its rule on the next save.
    QList<ServiceListVehicleService> services;
    for (const GenaralCommissionListServiceCommission& entry : record.serviceCommission.value_or(QList<GenaralCommissionListServiceCommission>())) {
        if (!entry.serviceId)
            continue;
        const qint64 id = *entry.serviceId;
        std::shared_ptr<ServiceListVehicleService> known;
        for (const auto& row : picker.serviceList.peek()) {
            if (row && row->id == id) {
                known = row;
                break;
            }
        }
        // A catalogue price of 350 becomes "350.0", a row without a price "0.0" and an item
        // outside the catalogue "0". Amounts are checked against this text.
        const QString price = known ? commission::decimalText(known->price) : QStringLiteral("0");
        servicePrices.insert(id, price);
        ServiceListVehicleService item;
        item.id = id;
        item.name = known ? known->name : entry.serviceName.value_or(QStringLiteral("Unknown Service"));
        // An item's own price counts only above 0, so 0.0 leaves the price field and the map as
        // the sources.
        item.price = 0.0;
        services.append(item);
        // Passing the text is not enough: a field already held for the id comes back with its old
        // text.
        getPriceController(id, price)->setText(price);
        getCommissionController(id, QString())->setText(entry.commission ? commission::numberText(*entry.commission) : QString());
    }

    QList<VehicleProductListVehicleProducts> parts;
    for (const GenaralCommissionListProductCommission& entry : record.productCommission.value_or(QList<GenaralCommissionListProductCommission>())) {
        if (!entry.productId)
            continue;
        const qint64 id = *entry.productId;
        std::shared_ptr<VehicleProductListVehicleProducts> known;
        for (const auto& row : picker.vehicleproductList.peek()) {
            if (row && row->id == id) {
                known = row;
                break;
            }
        }
        const QString price = known ? commission::decimalText(known->price) : QStringLiteral("0");
        productPrices.insert(id, price);
        VehicleProductListVehicleProducts item;
        item.id = id;
        item.name = known ? known->name : entry.name.value_or(QStringLiteral("Unknown Part"));
        item.price = 0.0;
        parts.append(item);
        getvehicleproductsPriceController(id, price)->setText(price);
        // The part's field is created empty whatever is passed, so the amount reaches it only
        // through setText.
        getVehicleProductCommissionController(id, QString())->setText(entry.commission ? commission::numberText(*entry.commission) : QString());
        bool parsed = false;
        // "2.50" reads as 2.5; an absent quantity and one that is no number both read as 1.
        const double quantity = entry.quantity.value_or(QStringLiteral("1.0")).trimmed().toDouble(&parsed);
        // Asked before the part is picked: picking gives a part without a quantity the default 1.
        getVehicleProductQuantityController(id, parsed ? quantity : 1.0);
    }
    // Set after the loops, so whoever reacts to the picked items finds their fields and prices
    // already there.
    picker.selectedServices.set(services);
    picker.selectedVehicleProducts.set(parts);
}

void GeneralManageCommissionController::clearServicesAndPartsOnly() { commission::clearPicked(_picker(), servicePrices, productPrices); }

void GeneralManageCommissionController::clearAllSelections()
{
    isEditMode.set(false);
    clearServicesAndPartsOnly();
    showValidation.set(false);
}

void GeneralManageCommissionController::triggerInitialValidation() { showValidation.set(true); }

// Validation is switched on before the check and stays on after a pass, until the form is emptied
// or filled anew.
bool GeneralManageCommissionController::validateForm()
{
    showValidation.set(true);
    if (!areAllCommissionsValid()) {
        ModernToast::showError(QStringLiteral("Please fix commission validation errors before submitting"), screenContext);
        return false;
    }
    return true;
}

bool GeneralManageCommissionController::areAllCommissionsValid() const
{
    return commission::allCommissionsValid(_picker(), [this](qint64 id, const QString& text, bool isService) {
        return validateCommissionValue(id, text, isService);
    });
}

std::optional<QString> GeneralManageCommissionController::validateCommissionValue(qint64 itemId, const QString& value, bool isService) const
{
    // Blank and "0" pass without a look at the price; "0.0" is not excused and goes through the
    // amount rule.
    const QString text = value.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return std::nullopt;
    return commission::amountError(text, isService ? getServicePrice(itemId) : getProductPrice(itemId));
}

QString GeneralManageCommissionController::getServicePrice(qint64 serviceId) const
{
    return commission::pickedServicePrice(_picker(), servicePrices, serviceId);
}

QString GeneralManageCommissionController::getProductPrice(qint64 productId) const
{
    return commission::pickedPartPrice(_picker(), productPrices, productId);
}

std::optional<QString> GeneralManageCommissionController::getServiceCommission(qint64 serviceId) const
{
    return commission::serviceCommissionText(_picker(), serviceId);
}

std::optional<QString> GeneralManageCommissionController::getProductCommission(qint64 productId) const
{
    return commission::partCommissionText(_picker(), productId);
}

QCoro::Task<void> GeneralManageCommissionController::submitCommission()
{
    // One press, one request: a key press or a second caller while a save runs sends nothing.
    if (m_submits.isBusy())
        co_return;
    if (!validateForm() || !areAllCommissionsValid())
        co_return;
    // Taken after validation, so a refused form never counts as busy. No wait lies between the
    // busy test and this line, so no other call on this thread can slip in. It is held to the end,
    // through the reload after a save.
    const auto press = m_submits.tryStart();
    GenericServiceSelectionController& picker = _picker();

    Json services = Json::array();
    for (const ServiceListVehicleService& service : picker.selectedServices.peek()) {
        const auto text = service.id ? commission::serviceCommissionText(picker, *service.id) : std::nullopt;
        Json line = Json::object();
        line["service_id"] = service.id ? std::to_string(*service.id) : std::string();
        // A blank field is sent as the number 0, like a typed "0".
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
        // Sent as text with two decimals: 1.5 gives "1.50", a part without a held quantity "1.00".
        line["quantity"] = QString::number(bx::round2(quantity ? quantity->peek() : 1.0), 'f', 2).toStdString();
        parts.push_back(std::move(line));
    }
    Json body = Json::object();
    // The list travels as JSON text inside the body, for service 7 at 25 as
    // [{"service_id":"7","commission":25.0}]. An empty list leaves its key out.
    if (!services.empty())
        body["service_id"] = services.dump();
    if (!parts.empty())
        body["product_id"] = parts.dump();

    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("general_commission_add_update"), .body = std::move(body)});
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(QStringLiteral("Commission added successfully")), screenContext);
        clearAllSelections();
        commission::closeFormUnlessWide(screenContext);
        // Silent keeps this load out of isLoading, but as a refresh it still empties the held
        // rules until the reply arrives.
        co_await fetchCommissionList({.search = nonEmpty(searchQuery.peek()), .isRefresh = true, .silent = true});
        co_return;
    }
    // No failure clears the form, so the typed amounts stay for another try.
    if (reply.isRejected()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to add commission")), screenContext);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to add commission: ") + httpReasonPhrase(reply.statusCode()), screenContext);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error submitting general commission: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong: ") + reply.errorText(), screenContext);
    }
}
