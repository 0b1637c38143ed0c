/*
 * Drives a customer's booking form, which saves either a draft job card or an appointment at a
 * garage, depending on appointmentMode. Garage lists are fetched through the home controller,
 * while garage, draft and product choices live in observable fields here. A submit runs
 * validateFields, gathers the fields, uploads them with the images, and resets the form only once
 * the server has accepted them. Typing in the product and brand fields starts detached searches;
 * each carries a ticket number, so an answer overtaken by a later search is dropped. onInit has to
 * run before garages can load if no home controller was passed in.
 */
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/add_job_sheet_entity.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>

// The home controller may be null here; onInit then looks one up. The text controllers are
// parented to this object, so they are destroyed with it.
UserJobSheetController::UserJobSheetController(GenericUserHomeController* home, QObject* parent)
    : GenericJobsheetController({}, parent), garageNameController(new TextEditingController(this)),
      garageSearchController(new TextEditingController(this)), m_home(home), m_productName(new TextEditingController(this)),
      m_productBrand(new TextEditingController(this))
{
}

UserJobSheetController::~UserJobSheetController() = default;

GenericUserHomeController* UserJobSheetController::homeController() const { return m_home; }

void UserJobSheetController::onInit()
{
    GenericJobsheetController::onInit();
    // An injected controller wins, then a registered one, and a new one is registered as the last
    // resort. Garages are fetched only when the list is empty and no load is under way, so a list
    // already held by the home controller is reused.
    if (!m_home)
        m_home = bx::findOrNull<GenericUserHomeController>();
    if (!m_home)
        m_home = bx::put(new GenericUserHomeController);
    if (m_home && m_home->garageList.peek().isEmpty() && !m_home->isGarageLoading.peek() && !m_home->isFirstLoad.peek())
        bx::startDetached(fetchGarages(), QStringLiteral("booking garages"));
}

// A blank query loads the full list at once and the caller's await covers that load. Any other
// text is handed to m_garageSearch and loaded detached, so the await ends without waiting for the
// results.
QCoro::Task<void> UserJobSheetController::fetchGarages(std::optional<QString> query)
{
    const QString text = query.value_or(QString()).trimmed();
    if (text.isEmpty()) {
        // A search still pending would otherwise run after this load and replace the full list
        // with a filtered one.
        m_garageSearch.cancel();
        co_await _loadGarages(QString());
        co_return;
    }
    m_garageSearch.run([guard = bx::guard(this), this, text] {
        // The guard is tested before this is used, because the controller may be gone by the time
        // the callback runs.
        if (guard)
            bx::startDetached(_loadGarages(text), QStringLiteral("booking garage search"));
    });
}

// Replaces the garage list with the first page for the query; an empty query is sent as no query
// at all. Without a home controller it does nothing.
QCoro::Task<void> UserJobSheetController::_loadGarages(QString query)
{
    if (!m_home)
        co_return;
    const QPointer<GenericUserHomeController> home(m_home);
    isGaragesLoading.set(true);
    // The list is reset below, so a page index kept from the old list could point past the end of
    // the new one.
    garagePageIndex.set(0);
    try {
        co_await bx::ownedBy(this, home->fetchUserGarageList({.page = 1,
                                                              .query = query.isEmpty() ? std::nullopt : std::optional<QString>(query),
                                                              .reset = true,
                                                              .silent = true}));
    } catch (const std::exception& e) {
        // The exception stops here, so the loading flag below is cleared after a failed fetch too.
        AppLogger::e(QStringLiteral("Error fetching garages: ") + QString::fromUtf8(e.what()));
    }
    isGaragesLoading.set(false);
}

// Sets the choice, the shown name, the error and the selected flag together; go through this
// method so that they stay in step. A garage without a business name shows as empty text.
void UserJobSheetController::selectGarage(const SalesGarageAddListGarage& garage)
{
    selectedGarage.set(garage);
    garageNameController->setText(garage.businessName.value_or(QString()));
    garageError.set(false);
    isGarageSelected.set(true);
}

void UserJobSheetController::selectDraftJobLocally(const CustomerDraftJobCardListJobsheetList& draft)
{
    // A draft without an id is stored as an empty string, which validateFields refuses for an
    // appointment.
    selectedDraftId.set(draft.id ? QString::number(*draft.id) : QString());
    vehicleNumberController->setText(draft.vehicleNumber.value_or(QString()));
    // A draft with no garage, or with an id of zero or less, leaves the current garage choice as
    // it is.
    if (!draft.garageShopId || *draft.garageShopId <= 0)
        return;
    std::optional<SalesGarageAddListGarage> garage;
    if (m_home) {
        for (const SalesGarageAddListGarage& g : m_home->garageList.peek()) {
            if (g.id == draft.garageShopId)
                garage = g;
        }
    }
    // The draft's garage may not be among those loaded. With garageShopId 42 and no match, a
    // garage holding just id 42 and the draft's shop name is made up; the id is all addJobSheet
    // sends.
    if (!garage) {
        garage = SalesGarageAddListGarage{};
        garage->id = draft.garageShopId;
        garage->businessName = draft.garageShopName;
    }
    selectGarage(*garage);
}

// A failed reply is logged and keeps the previous list, while a reply that merely lacks a list
// empties it.
QCoro::Task<void> UserJobSheetController::fetchDraftJobList()
{
    const auto reply = co_await serverCall<CustomerDraftJobCardListEntity>(
        this, {.endpoint = QStringLiteral("customer_job_draft_list"), .body = nlohmann::ordered_json()});
    if (reply.hasRecord())
        draftJobList.set(reply->jobsheetList.value_or(QList<CustomerDraftJobCardListJobsheetList>()));
    else
        AppLogger::e(QStringLiteral("Error fetching Draft Job List: ") + reply.errorText());
}

// Checks stop at the first failure, so the user sees one message at a time. A draft needs a
// vehicle and then a non-blank reading; an appointment needs a garage and then a draft job card.
bool UserJobSheetController::validateFields()
{
    // Stays on after this call, and from then on onProductBrandChanged no longer clears the brand
    // error.
    showValidation.set(true);
    if (!appointmentMode.peek()) {
        // A draft needs its vehicle and reading; services and parts are the garage's to add.
        const bool hasVehicle = selectedVehicle().peek().has_value();
        vehicleError.set(!hasVehicle);
        vehicleSuccess.set(hasVehicle);
        if (!hasVehicle) {
            ModernToast::showError(QStringLiteral("Please search and select a vehicle first."), nullptr);
            return false;
        }
        const bool hasReading = !meterReadingController->text().trimmed().isEmpty();
        meterReadingError.set(!hasReading);
        meterReadingSuccess.set(hasReading);
        if (!hasReading) {
            ModernToast::showError(QStringLiteral("Please enter KM reading"), nullptr);
            return false;
        }
        return true;
    }
    if (!selectedGarage.peek()) {
        garageError.set(true);
        ModernToast::showError(QStringLiteral("Please select a Garage/Shop"), nullptr);
        return false;
    }
    if (selectedDraftId.peek().trimmed().isEmpty()) {
        ModernToast::showError(QStringLiteral("Please select a Draft Job Card"), nullptr);
        return false;
    }
    return true;
}

// The base class clears its own part first, then the garage and product fields held here are
// cleared.
void UserJobSheetController::resetForm()
{
    GenericJobsheetController::resetForm();
    selectedGarage.set(std::nullopt);
    garageNameController->clear();
    garageSearchController->clear();
    garagePageIndex.set(0);
    garageError.set(false);
    isGarageSelected.set(false);
    m_productName->clear();
    m_productBrand->clear();
    m_selectedProduct.set(std::nullopt);
    m_productSuggestions.set({});
    for (bx::Rx<bool>* flag : {&m_productNameError, &m_productNameSuccess, &m_productBrandError, &m_productBrandSuccess})
        flag->set(false);
}

// Returns true only when the server accepted the booking; every other way out returns false and
// keeps what the user entered.
QCoro::Task<bool> UserJobSheetController::addJobSheet(QStringList imageFiles, QString imageStatuses, std::optional<QString> vehicleId,
                                                      std::vector<MultipartFile> webImageFiles, JobsheetSaveOptions options)
{
    // The hold lasts until the coroutine ends, so a second press during the upload returns false.
    // It is taken before validation, so that press shows no validation message either.
    const auto press = m_booking.tryStart();
    if (!press || !validateFields())
        co_return false;
    // Read once, so the endpoint and the success message agree even if the mode changes during the
    // upload.
    const bool appointment = appointmentMode.peek();
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    const auto put = [&fields](const char* key, const QString& value) {
        // Empty values are left out, as the server reads a missing key.
        if (!value.isEmpty())
            fields[key] = value.toStdString();
    };
    put("jobcard_date", jobCardDate.peek().value_or(QDateTime::currentDateTime()).date().toString(QStringLiteral("yyyy-MM-dd")));
    put("vehicle_id", vehicleId.value_or(QString()));
    put("meter_reading", meterReadingController->text());
    QStringList complaints;
    // Complaints without an id are skipped: ids 3, none and 7 give "3,7". With nothing chosen the
    // text is empty and put leaves the key out.
    for (const ComplainListComplaints& complaint : serviceSelectionController->selectedComplaints.peek()) {
        if (complaint.id)
            complaints.append(QString::number(*complaint.id));
    }
    put("complaint_id", complaints.join(QLatin1Char(',')));
    put("insurance", insurance.peek());
    // A level of 0 becomes the text "0", which is not empty, so it is still sent.
    put("fuel_level", QString::number(fuelLevel.peek()));
    put("fuel_km", fuelKmController->text().trimmed());
    if (appointment) {
        const std::optional<SalesGarageAddListGarage> garage = selectedGarage.peek();
        // validateFields only checks that a garage is chosen; one chosen without an id is caught
        // here.
        if (!garage || !garage->id) {
            ModernToast::showError(QStringLiteral("Please select a Garage/Shop"), options.context);
            co_return false;
        }
        put("garage_id", QString::number(*garage->id));
        put("draft_jobsheet_id", selectedDraftId.peek());
    }
    put("jobsheet_image_status", imageStatuses);

    // Declared outside the if so that the hold outlives it and shows loading until the coroutine
    // returns. If the flag is already held, the upload goes on without it.
    std::optional<bx::BusyFlag::Hold> loading;
    if (auto hold = m_bookingLoading.tryStart())
        loading.emplace(std::move(*hold));
    const auto reply = co_await serverUpload<AddJobSheetEntity>(
        this, {.endpoint = appointment ? QStringLiteral("customer_garage_book_appointment") : QStringLiteral("customer_job_draft_create"),
               .parts = {.fields = std::move(fields), .fileField = QStringLiteral("jobsheet_image[]"), .files = std::move(imageFiles),
                         .multipartFiles = std::move(webImageFiles)}});
    // The failures are told apart in order: a call that threw, an HTTP error status, then a reply
    // that is not ok, whose own message is preferred when it has one.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error during addJobSheet: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong. Please try again."), options.context);
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Jobsheet creation failed: ") + httpReasonPhrase(reply.statusCode()), options.context);
        co_return false;
    }
    const QString message = reply.hasRecord() ? reply->message.value_or(QString()) : QString();
    if (!reply.ok()) {
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Jobsheet creation failed") : message, options.context);
        co_return false;
    }
    ModernToast::showSuccess(!message.isEmpty() ? message
                             : appointment      ? QStringLiteral("Appointment booked successfully")
                                                : QStringLiteral("Jobsheet created successfully"),
                             options.context);
    resetForm();
    co_return true;
}

// ---- the product block ----

void UserJobSheetController::onProductNameChanged(const QString& text)
{
    isTypingProductName().set(true);
    m_productNameError.set(false);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        m_selectedProduct.set(std::nullopt);
        m_productSuggestions.set({});
        return;
    }
    // The chosen product is kept while the text still names it, ignoring case and outer spaces.
    // With "Brake Pad" chosen, " brake pad" keeps it and "brake pads" drops it.
    if (const auto& product = m_selectedProduct.peek(); product && product->name.value_or(QString()).trimmed().compare(trimmed, Qt::CaseInsensitive) != 0)
        m_selectedProduct.set(std::nullopt);
    // The counter is raised before the call, so this search holds the newest ticket and any search
    // still running becomes outdated.
    bx::startDetached(_searchProducts(trimmed, ++m_productSearches), QStringLiteral("customer product suggestions"));
}

// A query under two characters after trimming empties the list without a request, unless fetchAll
// is set. A missing query is not short and goes to the server.
QCoro::Task<void> UserJobSheetController::searchProductServiceList(ProductSearchArgs args)
{
    const std::optional<QString> query = args.query ? std::optional<QString>(args.query->trimmed()) : std::nullopt;
    if (!args.fetchAll && query && query->size() < 2) {
        customListController->dashboardProductList.set({});
        co_return;
    }
    co_await bx::ownedBy(this, customListController->fetchDashboardProductServiceList(
                                   true, {.page = 1, .productId = args.productId, .search = query, .serviceId = args.serviceId}));
}

QCoro::Task<void> UserJobSheetController::_searchProducts(QString text, quint64 ticket)
{
    try {
        co_await bx::ownedBy(this, searchProductServiceList({.query = text}));
    } catch (const std::exception& e) {
        // On failure the suggestions already shown are left in place.
        AppLogger::e(QStringLiteral("Error fetching product name suggestions: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // Latest wins: a text typed since has its own search.
    if (ticket == m_productSearches)
        m_productSuggestions.set(productList());
}

void UserJobSheetController::onProductNameSuggestionTap(const DashboardShopProductListItems& product)
{
    // Set before the text, so that a name-change handler reacting to setText compares against the
    // new product and keeps it.
    m_selectedProduct.set(product);
    m_productName->setText(product.name.value_or(QString()));
    m_productNameError.set(false);
    m_productNameSuccess.set(true);
    // The manufacturer is preferred and the brand name is the fallback. If both are blank, the
    // brand field and its flags stay as they are.
    QString brand = product.brandManufacturer.value_or(QString()).trimmed();
    if (brand.isEmpty())
        brand = product.brandName.value_or(QString()).trimmed();
    if (!brand.isEmpty()) {
        m_productBrand->setText(brand);
        m_productBrandError.set(false);
        m_productBrandSuccess.set(true);
    }
}

void UserJobSheetController::onProductBrandChanged(const QString& text)
{
    if (!showValidation.peek())
        m_productBrandError.set(false);
    const QString trimmed = text.trimmed();
    // The ticket is taken when the text changes, not when the search starts, so a new keystroke
    // outdates a running search at once.
    const quint64 ticket = ++m_companySearches;
    m_companySearch.run([guard = bx::guard(this), this, trimmed, ticket] {
        if (guard)
            bx::startDetached(_searchCompanies(trimmed, ticket), QStringLiteral("customer company suggestions"));
    });
}

QCoro::Task<void> UserJobSheetController::_searchCompanies(QString text, quint64 ticket)
{
    try {
        co_await bx::ownedBy(this, customListController->fetchProductBrandSuggestion(text, std::nullopt));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching product brand suggestions: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // productBrandList is shared by all brand searches, so it is copied only when no later
    // keystroke has taken a newer ticket.
    if (ticket == m_companySearches)
        brandSuggestions.set(customListController->productBrandList.peek());
}

void UserJobSheetController::onProductBrandSuggestionTap(const ProductBrand& suggestion)
{
    // A suggestion with a blank manufacturer is ignored, leaving the typed brand untouched.
    const QString brand = suggestion.brandManufacturer.value_or(QString()).trimmed();
    if (brand.isEmpty())
        return;
    m_productBrand->setText(brand);
    m_productBrandError.set(false);
    m_productBrandSuccess.set(true);
}

// The helper decides first, on the untrimmed value; only if it says no are the upper-cased name
// rules below tried.
bool UserJobSheetController::isCoreBusinessProductFlow() const
{
    const QString name = coreBusiness.peek().trimmed().toUpper();
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness.peek()))
        return true;
    if (name.isEmpty())
        return false;
    static const QStringList kShopKinds = {QStringLiteral("COMPUTER"), QStringLiteral("CCTV"), QStringLiteral("HOME APPLIANCES"),
                                           QStringLiteral("SOLAR"), QStringLiteral("MOBILE REPAIR")};
    // "Computer Shop & Service" passes, since it holds both the phrase and a listed kind. A name
    // containing "ELECTRIC", which includes "ELECTRICAL", skips this rule but can still match the
    // phrases below.
    if (name.contains(QLatin1String("SHOP & SERVICE")) && !name.contains(QLatin1String("ELECTRIC"))) {
        for (const QString& kind : kShopKinds) {
            if (name.contains(kind))
                return true;
        }
    }
    return name.contains(QLatin1String("HOME APPLIANCES")) || name.contains(QLatin1String("SOLAR SERVICE"))
           || name.contains(QLatin1String("MOBILE REPAIR SHOP"));
}
