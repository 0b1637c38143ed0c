// Product, brand, vehicle and complaint lookups of a job card being filled in, with the
// reminder switch, the job card date and the picture delete.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/jobcard_image_delete_entity.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

// The manufacturer wins over the brand name, and one made of blanks counts as missing. The result
// is empty when neither holds text, so callers test for that.
QString brandOf(const DashboardShopProductListItems& product)
{
    const QString manufacturer = product.brandManufacturer.value_or(QString()).trimmed();
    return !manufacturer.isEmpty() ? manufacturer : product.brandName.value_or(QString()).trimmed();
}

} // namespace

// Gives access to the shared list itself and not a copy of it, so a later fetch can change what
// callers see through the reference.
const ProductItems& GenericJobsheetController::productList() const { return customListController->dashboardProductList.peek(); }

// None when no service is selected or the selected one has no id; searches then run without a
// service, and complaintTypeJson leaves out its key.
std::optional<QString> GenericJobsheetController::_coreServiceIdText() const
{
    const auto& service = selectedCoreService.peek();
    if (service && service->id)
        return QString::number(*service->id);
    return std::nullopt;
}

QCoro::Task<void> GenericJobsheetController::fetchAllItems(QString coreServiceId)
{
    co_await searchProductServiceList({.fetchAll = true, .serviceId = coreServiceId});
}

// Loads the first page for shop logins and does nothing for others. There is no catch, so a
// failure reaches the caller and the brand list stays as it was.
QCoro::Task<void> GenericJobsheetController::searchProductServiceList(ProductSearchArgs args)
{
    if (!isShopUserSync())
        co_return;
    co_await bx::ownedBy(this, customListController->fetchDashboardProductServiceList(
                                   true, {.coreServiceId = args.serviceId, .page = 1, .serviceId = args.serviceId}));
    _extractBrandList();
}

void GenericJobsheetController::_extractBrandList()
{
    QStringList brands;
    for (const ProductItem& product : productList()) {
        if (!product)
            continue;
        // Repeats are dropped by exact text, so "North" and "north" both stay in the list.
        const QString brand = brandOf(*product);
        if (!brand.isEmpty() && !brands.contains(brand))
            brands.append(brand);
    }
    std::sort(brands.begin(), brands.end()); // by character code: capitals first
    // Built after the sort, so that a position in brandSelections belongs to the brand at the same
    // position in brandNames.
    QList<bool> selections;
    for (const QString& brand : std::as_const(brands))
        selections.append(selectedBrandName.peek() == brand);
    brandNames.set(brands);
    brandSelections.set(selections);
}

void GenericJobsheetController::selectProduct(const DashboardShopProductListItems& product)
{
    if (!isShopUserSync())
        return;
    selectedProduct().set(product);
    productNameController().setText(product.name.value_or(QString()));
    productNameError().set(false);
    productNameSuccess().set(true);
    _extractBrandList();
    const QString brand = brandOf(product);
    // A product without a brand leaves the brand field and the selected brand as they were.
    if (!brand.isEmpty())
        selectBrand(brand);
}

void GenericJobsheetController::selectBrand(const QString& brand)
{
    if (!isShopUserSync())
        return;
    selectedBrandName.set(brand);
    brandNameController->setText(brand);
    brandNameError.set(false);
    brandNameSuccess.set(true);
}

// Runs for each change of the text: it updates the marks at once, decides whether the selected
// product still fits, and puts off the search until typing has paused for kSuggestionPauseMs.
void GenericJobsheetController::onProductNameChanged(const QString& text)
{
    if (!isShopUserSync())
        return;
    isTypingProductName().set(true);
    productNameError().set(false);
    productNameSuccess().set(!text.trimmed().isEmpty());
    if (const auto& product = selectedProduct().peek()) {
        // In edit mode a product with an id survives renaming and is dropped when the text is
        // emptied. Otherwise the text must equal its name apart from case and outer blanks: for
        // "Engine Oil", typing "engine oil " keeps the product and "Engine O" drops it.
        const bool savedProduct = isEditMode.peek() && product->id.value_or(0) >= 1;
        const bool drop = savedProduct ? text.trimmed().isEmpty()
                                       : product->name.value_or(QString()).trimmed().compare(text.trimmed(), Qt::CaseInsensitive) != 0;
        if (drop)
            selectedProduct().set(std::nullopt);
    }
    // Cancelling stops a search that has not started; the ticket below deals with one already
    // waiting for its reply. The ticket is raised here and not when the timer fires, so an older
    // reply is out of date as soon as the text changes.
    if (_productNameDebounce)
        bx::Clock::instance().cancel(*_productNameDebounce);
    const quint64 ticket = ++m_productNameSearches;
    _productNameDebounce = bx::Clock::instance().singleShot(
        kSuggestionPauseMs,
        [this, text, ticket] {
            // The timer has fired, so its handle is dropped and the next change does not cancel a
            // spent one.
            _productNameDebounce.reset();
            bx::startDetached(_searchProductNames(text, ticket), QStringLiteral("product name suggestions"));
        },
        this);
}

// The text is taken by value because the coroutine outlives the timer callback that started it.
QCoro::Task<void> GenericJobsheetController::_searchProductNames(QString text, quint64 ticket)
{
    isSearchingProductName.set(true);
    try {
        co_await bx::ownedBy(this, customListController->fetchDashboardProductServiceList(
                                       true, {.coreServiceId = _coreServiceIdText(), .page = 1, .search = text.trimmed(), .serviceId = _coreServiceIdText()}));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching product name suggestions: ") + QString::fromUtf8(e.what()));
        isSearchingProductName.set(false);
        co_return;
    }
    // Latest wins: a text typed since then has its own search.
    if (ticket != m_productNameSearches)
        co_return;
    productSuggestions().set(productList());
    // A superseded search returns before this line and leaves the flag up, for the newer search to
    // lower.
    isSearchingProductName.set(false);
}

void GenericJobsheetController::onProductBrandChanged(const QString& text)
{
    if (!isShopUserSync())
        return;
    brandNameError.set(false);
    brandNameSuccess.set(!text.trimmed().isEmpty());
    if (_brandNameDebounce)
        bx::Clock::instance().cancel(*_brandNameDebounce);
    // Brands have their own counter, so typing a brand does not make a running product name search
    // out of date.
    const quint64 ticket = ++m_brandSearches;
    _brandNameDebounce = bx::Clock::instance().singleShot(
        kSuggestionPauseMs,
        [this, text, ticket] {
            _brandNameDebounce.reset();
            bx::startDetached(_searchBrands(text, ticket), QStringLiteral("brand suggestions"));
        },
        this);
}

// Works as _searchProductNames does, with the shared productBrandList as the source of the
// suggestions.
QCoro::Task<void> GenericJobsheetController::_searchBrands(QString text, quint64 ticket)
{
    isSearchingBrandName.set(true);
    try {
        co_await bx::ownedBy(this, customListController->fetchProductBrandSuggestion(text.trimmed(), _coreServiceIdText()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching product brand suggestions: ") + QString::fromUtf8(e.what()));
        isSearchingBrandName.set(false);
        co_return;
    }
    if (ticket != m_brandSearches)
        co_return;
    // The shared list is read after the ticket test, so a late reply for an older text does not
    // replace the suggestions.
    brandSuggestions.set(customListController->productBrandList.peek());
    isSearchingBrandName.set(false);
}

// A tap takes the same path as typing, with its pause and its marks, but just when no suggestions
// are there to show.
void GenericJobsheetController::onProductNameTap()
{
    if (isShopUserSync() && productSuggestions().peek().isEmpty())
        onProductNameChanged(productNameController().text());
}

void GenericJobsheetController::onProductBrandTap()
{
    if (isShopUserSync() && brandSuggestions.peek().isEmpty())
        onProductBrandChanged(productBrandController().text());
}

void GenericJobsheetController::onProductNameSuggestionTap(const DashboardShopProductListItems& product)
{
    if (!isShopUserSync())
        return;
    // The product may be a reference into the suggestion list, so it is used before that list is
    // emptied.
    selectProduct(product);
    productSuggestions().set({});
}

void GenericJobsheetController::onProductBrandSuggestionTap(const ProductBrand& suggestion)
{
    if (!isShopUserSync())
        return;
    // A suggestion without a brand text keeps what was typed, yet the suggestions still close.
    const QString brand = suggestion.brandManufacturer.value_or(QString()).trimmed();
    if (!brand.isEmpty())
        brandNameController->setText(brand);
    brandSuggestions.set({});
}

void GenericJobsheetController::onSkuProductServiceCodeBarcodeChanged(const QString& text)
{
    // Once validation is shown, an error is not lowered by typing here; the success mark follows
    // the text in both cases.
    if (!showValidation.peek())
        skuProductServiceCodeBarcodeError.set(false);
    skuProductServiceCodeBarcodeSuccess.set(!text.trimmed().isEmpty());
}

// ---- vehicles ----

QCoro::Task<void> GenericJobsheetController::searchVehicleByNumber(QString number, bool silent)
{
    // "AB1" is searched, while "AB" is too short and clears the matches, the selected vehicle and
    // the job list. Blanks count towards the length.
    if (number.size() >= 3) {
        try {
            co_await searchVehicleList(number, silent);
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error searching vehicle by number: ") + QString::fromUtf8(e.what()));
        }
        co_return;
    }
    vehicleList.set({});
    selectedVehicle().set(std::nullopt);
    m_jobListDetail.set({});
}

QCoro::Task<void> GenericJobsheetController::searchVehicleList(QString query, bool silent)
{
    // An empty query asks the server nothing and resets the matches and the status. A silent call
    // leaves isLoading untouched here and below.
    if (query.isEmpty()) {
        vehicleList.set({});
        vehicleSearchStatus().set(0);
        if (!silent)
            isLoading.set(false);
        co_return;
    }
    // Lowered however the search ends, the engine's end included.
    struct Lowered {
        // Null for a silent search, which makes the destructor do nothing.
        bx::Rx<bool>* flag;
        ~Lowered()
        {
            if (flag)
                flag->set(false);
        }
    } lowered{silent ? nullptr : &isLoading};
    if (!silent)
        isLoading.set(true);
    // Latest wins: a reply for a superseded text leaves the matches and the status alone.
    const quint64 generation = ++m_vehicleSearches;
    try {
        co_await bx::ownedBy(this, customListController->fetchVehicleList({.page = 1, .query = query, .reset = true}));
    } catch (const std::exception& e) {
        // A failure is logged and the method goes on, so the matches and the status still become
        // what the shared controller holds at that point.
        AppLogger::e(QStringLiteral("Error fetching Vehicle Search: ") + QString::fromUtf8(e.what()));
    }
    if (generation != m_vehicleSearches)
        co_return;
    vehicleList.set(customListController->vehicleList.peek());
    vehicleSearchStatus().set(customListController->vehicleListStatus.peek());
}

QCoro::Task<void> GenericJobsheetController::handleVehicleSelection(GarageVehicleListData vehicle, std::optional<qint64> targetCustomerId)
{
    // Read before the vehicle is set, so that nothing reacting to that change can alter which
    // customer the card had.
    const std::optional<qint64> cardCustomer = selectedCustomer.peek() ? selectedCustomer.peek()->id : std::nullopt;
    selectedVehicle().set(vehicle);
    const QList<VehicleCustomerInfo> customers = vehicle.effectiveCustomerList();
    // A vehicle without customers stays selected, and the customer fields are left alone.
    if (customers.isEmpty())
        co_return;
    // Returns a pointer into the local customer list, or null for an absent or unknown id.
    const auto withId = [&customers](std::optional<qint64> id) -> const VehicleCustomerInfo* {
        if (!id)
            return nullptr;
        for (const VehicleCustomerInfo& c : customers) {
            if (c.id == id)
                return &c;
        }
        return nullptr;
    };
    // The requested customer comes first, then the card's own, then the first in the list. With
    // customers 7 and 9, target 9 gives 9; target 4 on a card without a customer gives 7.
    const VehicleCustomerInfo* chosen = targetCustomerId && *targetCustomerId >= 1 ? withId(targetCustomerId) : nullptr;
    if (!chosen)
        chosen = withId(cardCustomer);
    if (!chosen)
        chosen = &customers.first();
    const VehicleCustomerInfo customer = *chosen;
    if (auto current = selectedVehicle().peek()) {
        current->applySelectedCustomer(customer);
        // Up while the vehicle is written back with the chosen customer, which sets this write
        // apart from the first one above.
        m_inVehicleReaction = true;
        selectedVehicle().set(*current);
        m_inVehicleReaction = false;
    }
    applyCustomerInfoToController(customer);
}

// ---- complaints ----

void GenericJobsheetController::setComplaintCheckStatus(qint64 complaintId, int status) { complaintCheckStatuses.insert(complaintId, status); }

// A complaint whose status was not set counts as 0.
int GenericJobsheetController::getComplaintCheckStatus(qint64 complaintId) const { return complaintCheckStatuses.value(complaintId, 0); }

Json GenericJobsheetController::complaintTypeJson() const
{
    const std::optional<QString> coreService = _coreServiceIdText();
    // Starts as an array so that no complaints give [] and not null. Ids and statuses go out as
    // texts, as in {"complaint_id": "12", "is_check": "1"}; a complaint without an id is sent as
    // "0".
    Json complaints = Json::array();
    for (const ComplainListComplaints& complaint : serviceSelectionController->selectedComplaints.peek()) {
        const qint64 id = complaint.id.value_or(0);
        Json element = {{"complaint_id", std::to_string(id)}, {"is_check", std::to_string(getComplaintCheckStatus(id))}};
        if (coreService)
            element["core_service_id"] = coreService->toStdString();
        complaints.push_back(std::move(element));
    }
    return complaints;
}

// ---- reminder, date, pictures ----

void GenericJobsheetController::setReminderOptional(bool optional)
{
    isReminderOptional.set(optional);
    CustomListController& lists = *customListController;
    if (optional) {
        // Saved before the selections are cleared below, so that switching back can restore them.
        // A second call with true saves the emptied selections over them.
        savedReminderMonth = lists.selectedReminderMonth.peek();
        savedReminderKm = lists.selectedReminderKm.peek();
        lists.reminderMonthError.set(false);
        lists.reminderKmError.set(false);
        lists.selectedReminderMonth.set(std::nullopt);
        lists.selectedReminderKm.set(std::nullopt);
        lists.reminderMonthValid.set(false);
        lists.reminderKmValid.set(false);
        return;
    }
    // Also reached after a card was loaded as optional, since loading does not fill the saved
    // values. The defaults load detached, so the validation below does not wait for them.
    if (!savedReminderMonth && !savedReminderKm) {
        bx::startDetached(populateFromSharedSettings(true), QStringLiteral("reminder defaults"));
    } else {
        lists.selectedReminderMonth.set(savedReminderMonth);
        lists.selectedReminderKm.set(savedReminderKm);
        // One half may be missing: with a month saved and no kilometres, just the month is marked
        // valid, and neither shows an error.
        lists.reminderMonthValid.set(savedReminderMonth.has_value());
        lists.reminderKmValid.set(savedReminderKm.has_value());
        lists.reminderMonthError.set(false);
        lists.reminderKmError.set(false);
    }
    if (isShopUserSync())
        triggerInitialValidationShop();
    else
        triggerInitialValidation();
}

// The date is marked good without a check, so callers hand over one that is already acceptable.
void GenericJobsheetController::setJobCardDate(const QDateTime& date)
{
    jobCardDate.set(date);
    jobCardDateError.set(false);
    jobCardDateSuccess.set(true);
}

// True means the server confirmed the delete. Nothing is removed from the card's pictures here;
// that is left to the caller, who gets false for each kind of failure.
QCoro::Task<bool> GenericJobsheetController::deleteJobcardImage(QString imageId)
{
    const auto reply = co_await serverCall<JobcardImageDeleteEntity>(
        this, {.endpoint = QStringLiteral("garage_shop_jobcard_image_delete"), .body = {{"image_id", imageId.toStdString()}}});
    // A record is looked at before the HTTP status, so the server's own message is preferred to
    // the reason phrase.
    if (reply.hasRecord()) {
        const QString message = reply->text();
        if (reply.ok()) {
            ModernToast::showSuccess(message.isEmpty() ? QStringLiteral("Image deleted successfully") : message, nullptr);
            co_return true;
        }
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to delete image") : message, nullptr);
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to delete image: ") + httpReasonPhrase(reply.statusCode()), nullptr);
        co_return false;
    }
    // Reached when there is neither a record nor an HTTP error; this is the one failure that is
    // also logged.
    AppLogger::e(QStringLiteral("Error deleting jobcard image: ") + reply.errorText());
    ModernToast::showError(QStringLiteral("Something went wrong. Please try again.: ") + reply.errorText(), nullptr);
    co_return false;
}
