// The master and lookup lists, the business's settings and the HSN code write-back.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/custom_list_fetch.h"

#include "app/models/json/readers.h"
#include "app/utils/helper/module_config_helper.h"

#include <QCoroTask>

#include <algorithm>

using custom_list::loadList;
using custom_list::text;
using Json = nlohmann::ordered_json;

namespace {

// Builds the request for the fetches below. The default body is an empty JSON object rather than
// null, and a braced argument such as {{"category_id", 5}} becomes the object {"category_id": 5},
// because nlohmann reads a list of string-led pairs as an object.
ServerCall call(const char* endpoint, Json body = Json::object())
{
    return {.endpoint = QString::fromLatin1(endpoint), .body = std::move(body)};
}

// The units reply: its `status` may come as the text "1", which the record refuses.
struct UnitsReply {
    // Kept apart from the rows: the units are read whatever `status` says, and the caller decides
    // by this flag whether to use them.
    bool accepted = false;
    QList<MeasurementUnitData> units;

    // Reads the status first, then the rows one by one in the server's order. A missing
    // `measurement_units` leaves the list empty and is no error, while a value of another kind
    // than an array goes to refuse.
    static UnitsReply fromJson(const simdjson::dom::element& json)
    {
        UnitsReply out;
        out.accepted = bx::json::statusHolds(json, bx::json::SuccessRule::NumberOrTextOne);
        const bx::json::Value list = bx::json::valueAt(json, "measurement_units");
        if (list.type() == bx::json::ElementType::ARRAY) {
            for (const simdjson::dom::element row : simdjson::dom::array(list.element())) {
                // Checked before the record reads the row, so a stray number or text among the
                // units is reported as not being an object.
                if (row.type() != bx::json::ElementType::OBJECT)
                    bx::json::refuse("an object", row);
                out.units.append(MeasurementUnitData::fromJson(row));
            }
        } else if (!list.missing()) {
            bx::json::refuse("a list", list.element());
        }
        return out;
    }
    bool succeeded() const { return accepted; }
};

// The suggestion requests' latest asks, kept beside the controller as its child.
struct VariantAsk {
    // The text and the type travel as one value, so a waiting ask replaces both together and a
    // request cannot pair the text of one call with the type of another.
    std::optional<QString> query;
    std::optional<qint64> vehicleTypeId;
};

// Holds the state that overlapping suggestion calls must share. Each call is its own coroutine, so
// the running request and the waiting arguments have to live outside them, in an object that lasts
// as long as the controller.
class SuggestionAsks : public QObject {
public:
    // The parent owns the object and deletes it with itself. The name has to be set here, since
    // of() finds the object by it; without it each call would make a new one and the calls would
    // no longer see each other's requests.
    explicit SuggestionAsks(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(kName)); }
    static constexpr const char* kName = "vehicleSuggestionAsks";
    // One ask for each kind of suggestion, so a running company request does not hold back a
    // variant or name request.
    custom_list::LatestAsk<std::optional<QString>> company;
    custom_list::LatestAsk<VariantAsk> variant;
    custom_list::LatestAsk<QString> name;

    // Returns the controller's one instance, making it on first use. The class has no Q_OBJECT
    // macro and so no meta-type of its own to search for; the lookup goes by object name among
    // direct children, and the static_cast relies on that name being used for nothing else.
    static SuggestionAsks* of(QObject* controller)
    {
        // Only this file makes a child of that name.
        if (auto* asks = controller->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly))
            return static_cast<SuggestionAsks*>(asks);
        return new SuggestionAsks(controller);
    }
};

} // namespace

QCoro::Task<void> CustomListController::fetchBusinessCategories()
{
    // The hold is a local of the coroutine, so it outlives the co_await and covers the whole
    // request. A call that gets no hold returns at once without sending anything.
    const auto hold = m_businessCategoryLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("categorylist"), &businessCategoryList, &CategoryEntity::data, QStringLiteral("Error fetching business categories: "));
}

// A call made while another runs is dropped, even for a different category; it is not queued as
// the vehicle suggestions are.
QCoro::Task<void> CustomListController::fetchBusinessSubCategories(qint64 categoryId)
{
    const auto hold = m_businessSubCategoryLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("sub_categorylist", {{"category_id", categoryId}}), &businessSubCategoryList, &SubCategoryEntity::data,
                      QStringLiteral("Error fetching business subcategories: "));
}

QCoro::Task<void> CustomListController::fetchBusinessServices(qint64 subCategoryId)
{
    const auto hold = m_businessServiceLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("register_servicelist", {{"sub_category_id", subCategoryId}}), &businessServiceList,
                      &SubCategoryServiceListEntity::data, QStringLiteral("Error fetching business services: "));
}

QCoro::Task<void> CustomListController::fetchFilterCategories(bool silent)
{
    // A silent call is refused while a shown one runs, but shows nothing itself.
    if (m_filterCategoryLoad.isBusy())
        co_return;
    // A silent call takes no hold, so the busy flag stays down during its request. It also does
    // not keep a later call from starting.
    const std::optional<bx::BusyFlag::Hold> hold = silent ? std::nullopt : m_filterCategoryLoad.tryStart();
    co_await loadList(this, call("categorylist"), &filterCategoryList, &CategoryEntity::data, QStringLiteral("Error fetching filter categories: "));
}

QCoro::Task<void> CustomListController::fetchFilterSubCategories(qint64 categoryId)
{
    const auto hold = m_filterSubCategoryLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("sub_categorylist", {{"category_id", categoryId}}), &filterSubCategoryList, &SubCategoryEntity::data,
                      QStringLiteral("Error fetching filter subcategories: "));
}

// Keeps the last list as a cache for one subcategory. It makes its request itself instead of
// through loadList because a thrown failure must also clear the cache key.
QCoro::Task<void> CustomListController::fetchFilterServices(qint64 subCategoryId)
{
    if (_isFilterServiceFetching)
        co_return;
    // Both conditions are needed. With key 5 and a filled list, asking for 5 again sends nothing;
    // with key 5 and an empty list the request goes out again, so an empty result is not treated
    // as cached.
    if (_filterServiceKey == subCategoryId && !filterServiceList.peek().isEmpty())
        co_return;
    // Set before the co_await, since other calls can enter this method while the request is
    // suspended.
    _isFilterServiceFetching = true;
    _filterServiceKey = subCategoryId;
    isFilterServiceLoading.set(true);
    const auto reply = co_await serverCall<SubCategoryServiceListEntity>(this, call("register_servicelist", {{"sub_category_id", subCategoryId}}));
    if (reply.hasRecord()) {
        filterServiceList.set(reply->data.value_or(QList<SubCategoryServiceListData>()));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching filter services: ") + reply.errorText());
        // Forgets the key so that a retry is not taken for a cache hit. If the list still holds
        // the services of 5 and the request for 7 throws, asking for 7 again sends a new request
        // instead of leaving the services of 5 in place.
        _filterServiceKey.reset();
    }
    // These flags have no hold object to release them, so a return added between setting them and
    // this point must clear both, or later calls would be turned away.
    _isFilterServiceFetching = false;
    isFilterServiceLoading.set(false);
}

// Drops the list together with its key, so the next fetchFilterServices sends a request even for
// the same subcategory. The selected services are left as they are.
void CustomListController::resetServiceListCache()
{
    filterServiceList.set({});
    _filterServiceKey.reset();
}

// Clears the selections and the two lists that depend on a chosen category or subcategory; the
// category list itself stays, as it depends on no selection. The service key is not touched, but
// the emptied list is enough to make fetchFilterServices ask again.
void CustomListController::resetFilterSelections()
{
    selectedFilterCategory.set(std::nullopt);
    selectedFilterSubCategory.set(std::nullopt);
    selectedFilterServices.set({});
    filterSubCategoryList.set({});
    filterServiceList.set({});
}

// The final `true` passed to loadList asks for `status` 1 as well as a decoded reply. With any
// other status the current grades stay in place.
QCoro::Task<void> CustomListController::fetchCustomerGrades(bool silent)
{
    if (m_customerGradeLoad.isBusy())
        co_return;
    const std::optional<bx::BusyFlag::Hold> hold = silent ? std::nullopt : m_customerGradeLoad.tryStart();
    co_await loadList(this, call("customer_grade_list"), &customerGradeList, &CategoryEntity::data,
                      QStringLiteral("Error fetching customer grades: "), true);
}

// Counts its loads instead of refusing overlaps, so a new search text is sent even while an
// earlier one is still running.
QCoro::Task<void> CustomListController::fetchGroupNameList(QString search, bool silent)
{
    // Declared outside the `if` so that the count is held until the coroutine ends; inside it, the
    // hold would be gone before the request is sent.
    std::optional<bx::LoadingCount::Hold> shown;
    if (!silent)
        shown.emplace(m_groupNameLoads.start());
    co_await loadList(this, call("group_name_list", {{"search", search.toStdString()}}), &groupNameList, &AccountMasterEntity::data,
                      QStringLiteral("Error fetching group name list: "), true);
}

QCoro::Task<void> CustomListController::fetchWorkTypes(bool silent)
{
    std::optional<bx::LoadingCount::Hold> shown;
    if (!silent)
        shown.emplace(m_workTypeLoads.start());
    co_await loadList(this, call("work_type_list"), &workTypeList, &WorkTypeListEntity::data, QStringLiteral("Error fetching work types: "));
}

// Takes no busy flag, so overlapping calls each send a request, and each decoded reply replaces
// the list.
QCoro::Task<void> CustomListController::fetchJobCardTypeList()
{
    co_await loadList(this, call("job_card_type_list"), &jobCardTypeList, &JobCardTypeListEntity::data,
                      QStringLiteral("Error fetching job card types: "));
}

QCoro::Task<void> CustomListController::fetchTelecallerStatus()
{
    const auto hold = m_telecallerStatusLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("sales_telecaller_call_status"), &telecallerStatusList, &TelecallerStatusEntity::telecallerCallStatus,
                      QStringLiteral("Error fetching Call Status: "));
}

QCoro::Task<void> CustomListController::fetchVehicleCategories()
{
    const auto hold = m_vehicleCategoryLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("vehicle_categorylist"), &vehicleCategoryList, &VehicleCategoryEntity::vehicleCategory,
                      QStringLiteral("Error fetching vehicle categories: "));
}

QCoro::Task<void> CustomListController::fetchVehicleTypes(std::optional<qint64> vehicleCategoryId)
{
    const auto hold = m_vehicleTypeLoad.tryStart();
    if (!hold)
        co_return;
    // Without a category the key is left out altogether, not sent as null. A given id goes as
    // text: 7 becomes "7", unlike the subcategory fetches, which send their ids as numbers.
    Json body = Json::object();
    if (vehicleCategoryId)
        body["vehicle_categorie_id"] = std::to_string(*vehicleCategoryId);
    co_await loadList(this, call("vehicle_typelist", std::move(body)), &vehicleTypeList, &VehicleTypeEntity::vehicleType,
                      QStringLiteral("Error fetching vehicle types: "));
}

QCoro::Task<void> CustomListController::fetchFuelTypes()
{
    const auto hold = m_fuelTypeLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("fuel_typelist"), &fuelTypeList, &FuelTypeEntity::fuelType, QStringLiteral("Error fetching fuel types: "));
}

QCoro::Task<void> CustomListController::fetchGearTypes()
{
    const auto hold = m_gearTypeLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("gear_typelist"), &gearTypeList, &GearTypeEntity::gearType, QStringLiteral("Error fetching gear types: "));
}

QCoro::Task<void> CustomListController::fetchVehicleColors()
{
    co_await loadList(this, call("vehicle_colorlist"), &vehicleColorList, &VehicleColorEntity::vehicleColor,
                      QStringLiteral("Error fetching vehicle colors: "));
}

QCoro::Task<void> CustomListController::fetchVehicleNoPlateColors()
{
    co_await loadList(this, call("number_plate_color_list"), &numberPlateColorList, &NumberPlateColorListEntity::numberPlateColor,
                      QStringLiteral("Error fetching number plate colors: "));
}

// Meant for calls that follow one another quickly. If "a" is running when "ab" and then "abc"
// arrive, "abc" replaces "ab" as the waiting text; the reply to "a" is dropped, "abc" is sent, and
// all three calls return once its reply is handled.
QCoro::Task<void> CustomListController::fetchVehicleCompanies(std::optional<QString> query)
{
    co_await custom_list::loadLatestList<FetchVehicleCompanyEntity, FetchVehicleCompanyCompany, std::optional<QString>>(
        this, &SuggestionAsks::of(this)->company, &m_vehicleCompanyLoad, std::move(query),
        [](const std::optional<QString>& q) { return call("vehicle_company_suggestion", {{"search", text(q)}}); }, &vehicleCompanyList,
        &FetchVehicleCompanyEntity::company, QStringLiteral("Error fetching vehicle companies: "));
}

QCoro::Task<void> CustomListController::fetchVehicleVariants(std::optional<QString> query, std::optional<qint64> vehicleTypeId)
{
    // The arguments are moved into the ask, and the lambda builds a fresh body from them for each
    // request. It captures nothing, so a resend cannot pick up the text or type of the call that
    // started the run.
    co_await custom_list::loadLatestList<VehicleVariantEntity, VehicleVariantVVariant, VariantAsk>(
        this, &SuggestionAsks::of(this)->variant, &m_vehicleVariantLoad, VariantAsk{std::move(query), vehicleTypeId},
        [](const VariantAsk& ask) {
            Json body = Json::object();
            if (ask.vehicleTypeId)
                body["vehicle_type_id"] = std::to_string(*ask.vehicleTypeId);
            // Set after the type id, and ordered_json keeps insertion order, so `vehicle_type_id`
            // comes first in the body when it is present.
            body["search"] = text(ask.query);
            return call("vehicle_variant_suggestion", std::move(body));
        },
        &vehicleVariantList, &VehicleVariantEntity::vVariant, QStringLiteral("Error fetching vehicle variants: "));
}

// Here the ask is a plain QString, so a cleared search box arrives as an empty text and not as an
// absent one.
QCoro::Task<void> CustomListController::fetchVehicleName(QString search)
{
    co_await custom_list::loadLatestList<FetchVehicleNameEntity, FetchVehicleNameVName, QString>(
        this, &SuggestionAsks::of(this)->name, &m_vehicleNameLoad, std::move(search),
        [](const QString& s) { return call("vehicle_name_suggestion", {{"search", text(s)}}); }, &vehicleNameList, &FetchVehicleNameEntity::vName,
        QStringLiteral("Error fetching Name Search: "));
}

QCoro::Task<void> CustomListController::fetchShopProductCategories()
{
    const auto hold = m_productCategoryLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("product_category_list"), &productCategoryList, &ShopProductCategoryListEntity::productType,
                      QStringLiteral("Error fetching shop part categories: "));
}

// A query given while another request runs is dropped, so the list can stay on the earlier text
// until the next call.
QCoro::Task<void> CustomListController::fetchShopProductServiceTypes(std::optional<QString> query)
{
    const auto hold = m_productTypeLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("shop_product_type_list", {{"search", text(query)}}), &productTypeList, &ShopProductTypeListEntity::productType,
                      QStringLiteral("Error fetching shop product types: "));
}

QCoro::Task<void> CustomListController::fetchGstTaxList()
{
    const auto hold = m_gstTaxLoad.tryStart();
    if (!hold)
        co_return;
    // Needs `status` 1 to replace the slabs; a decoded reply with another status leaves the
    // earlier ones standing.
    co_await loadList(this, call("gst_tax_list"), &gstTaxList, &GstTaxEntity::data, QStringLiteral("Error fetching GST slabs: "), true);
}

// Both texts are taken by value, which lets the coroutine own them whatever the caller does with
// its own strings while the request runs.
QCoro::Task<void> CustomListController::fetchHsnCodeList(QString search, QString type)
{
    const auto hold = m_hsnCodeLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("hsn_code_search", {{"search", text(search)}, {"type", text(type)}}), &hsnCodeList, &HsnCodeEntity::data,
                      QStringLiteral("Error fetching HSN codes: "));
}

QCoro::Task<void> CustomListController::fetchGarments()
{
    const auto hold = m_garmentLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("garment_list"), &garmentList, &GarmentListResponse::garments, QStringLiteral("Error fetching garments: "));
}

QCoro::Task<void> CustomListController::fetchColors()
{
    co_await loadList(this, call("color_list"), &colorList, &ColorListResponse::data, QStringLiteral("Error fetching colors: "));
}

QCoro::Task<void> CustomListController::fetchFabricTypes()
{
    co_await loadList(this, call("fabric_type_list"), &fabricTypeList, &CommonDropdownListEntity::data, QStringLiteral("Error fetching fabric types: "));
}

QCoro::Task<void> CustomListController::fetchServiceTypes()
{
    co_await loadList(this, call("service_type_list"), &serviceTypeList, &CommonDropdownListEntity::data,
                      QStringLiteral("Error fetching service types: "));
}

QCoro::Task<void> CustomListController::fetchDeliveryTypes()
{
    co_await loadList(this, call("delivery_type_list"), &deliveryTypeList, &CommonDropdownListEntity::data,
                      QStringLiteral("Error fetching delivery types: "));
}

QCoro::Task<void> CustomListController::fetchReminderMonths()
{
    // Tested before the busy flag is taken, so where the month is not shown there is no request
    // and no sign of loading, and the list keeps what it had.
    if (!ReminderModuleConfigHelper::shouldShowReminderMonth())
        co_return;
    const auto hold = m_reminderMonthLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("reminder_month_list"), &reminderMonthList, &RemindermonthListEntity::reminderMonth,
                      QStringLiteral("Error fetching reminder months: "));
}

QCoro::Task<void> CustomListController::fetchReminderKm()
{
    const auto hold = m_reminderKmLoad.tryStart();
    if (!hold)
        co_return;
    co_await loadList(this, call("reminder_km_list"), &reminderKmList, &ReminderKmListEntity::reminderKm, QStringLiteral("Error fetching reminder km: "));
}

// Loads the units once: after a success the loaded flag makes later calls return at once. It reads
// the reply itself, not through loadList, because the rows are filtered and sorted before they are
// shown.
QCoro::Task<void> CustomListController::fetchMeasurementUnitList()
{
    if (isMeasurementUnitLoaded.peek())
        co_return;
    // A count and not a refusal, so two calls made before the first success both send a request.
    // The check at the end of the method allows for that overlap.
    const auto loading = m_measurementUnitLoads.start();
    // Its `status` counts as the number 1 or the text "1".
    const auto reply = co_await serverCall<UnitsReply>(this, call("measurement_unit_list"));
    bool loaded = false;
    if (reply.ok()) {
        QList<MeasurementUnitData> kept;
        for (const MeasurementUnitData& unit : reply->units) {
            // An absent or blank status counts as active, and case and outer spaces are ignored: "
            // Active " is kept, "inactive" is dropped. A unit whose name is absent or blank is
            // dropped whatever its status.
            const QString status = unit.status.value_or(QString()).trimmed().toLower();
            if (!unit.name.value_or(QString()).trimmed().isEmpty() && (status.isEmpty() || status == QLatin1String("active")))
                kept.append(unit);
        }
        // Units without a sequence go last; equal sequences keep the server's order.
        std::stable_sort(kept.begin(), kept.end(), [](const MeasurementUnitData& a, const MeasurementUnitData& b) {
            // True just when a has a sequence and b has none. Two units without one compare as
            // equal, which keeps this the strict ordering the sort requires. Sequences 2, none, 1
            // come out as 1, 2, none.
            if (!a.sequence || !b.sequence)
                return a.sequence.has_value() && !b.sequence.has_value();
            return *a.sequence < *b.sequence;
        });
        measurementUnitList.set(std::move(kept));
        // Set even when the filter kept nothing, so an accepted but empty reply also counts as
        // loaded and is not asked for again.
        isMeasurementUnitLoaded.set(true);
        loaded = true;
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching measurement unit list: ") + reply.errorText());
    }
    // The flag is read again because an overlapping call may have succeeded during the co_await;
    // its units must not be wiped by this call's failure.
    if (!loaded && !isMeasurementUnitLoaded.peek())
        measurementUnitList.set({});
}

// Leaves out units whose display name is blank but adds the others untrimmed. Positions may
// therefore differ from measurementUnitList: if the second of three units is skipped, name 1
// belongs to unit 2, so do not use an index from one in the other.
QStringList CustomListController::measurementUnitNames() const
{
    QStringList names;
    for (const MeasurementUnitData& unit : measurementUnitList.value()) {
        const QString name = unit.displayName();
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

// Fills the settings object that settings() returns. Once a profile setting is stored, a further
// call sends a request only with `force`.
QCoro::Task<void> CustomListController::fetchProfileSettings(bool force)
{
    LookupProfileSettings& shared = settings();
    if (!force && shared.profileSetting.peek())
        co_return;
    const auto reply = co_await serverCall<ProfileSettingListEntity>(this, call("profile_setting_list"));
    if (reply.hasRecord()) {
        // A decoded reply without the object is only logged. The setting and flags from an earlier
        // fetch stay, and if there was none, the next call asks again.
        if (!reply->profileSetting) {
            AppLogger::w(QStringLiteral("Profile setting object is null in the response"));
            co_return;
        }
        const ProfileSettingListProfileSetting& setting = *reply->profileSetting;
        shared.profileSetting.set(setting);
        // An absent import flag counts as false, so a forced refresh turns off an import the new
        // reply no longer mentions.
        shared.isCustomerImport.set(setting.isCustomerImport.value_or(false));
        shared.isVehicleImport.set(setting.isVehicleImport.value_or(false));
        shared.isComplaintImport.set(setting.isComplaintImport.value_or(false));
        shared.isServiceImport.set(setting.isServiceImport.value_or(false));
        shared.isProductImport.set(setting.isProductImport.value_or(false));
        const auto word = [](bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); };
        AppLogger::i(QStringLiteral("Updated Import Visibility: Customer=") + word(shared.isCustomerImport.peek()) + QStringLiteral(", Vehicle=") +
                     word(shared.isVehicleImport.peek()) + QStringLiteral(", Complaint=") + word(shared.isComplaintImport.peek()) +
                     QStringLiteral(", Service=") + word(shared.isServiceImport.peek()) + QStringLiteral(", Product=") +
                     word(shared.isProductImport.peek()));
    } else if (reply.isHttpError()) {
        // Unlike loadList, which passes over an HTTP failure in silence, this logs the status
        // code.
        AppLogger::e(QStringLiteral("Failed to fetch profile settings: ") + QString::number(reply.statusCode()));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching profile settings: ") + reply.errorText());
    }
}

// Gives true just when the reply is accepted. An HTTP failure or a refused status gives false
// without a log line; a thrown failure is logged and also gives false.
QCoro::Task<bool> CustomListController::updateHsnCode(std::optional<QString> description, QString gst, QString hsnCode, QString hsnCodeId,
                                                      QString type)
{
    const auto reply = co_await serverCall<StatusReply>(
        this, call("hsn_code_add_update", {{"hsn_code_id", text(hsnCodeId)},
                                           {"hsn_code", text(hsnCode)},
                                           {"type", text(type)},
                                           {"description", text(description.value_or(QString()))},
                                           {"gst", text(gst)}}));
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error updating HSN code: ") + reply.errorText());
    co_return reply.ok();
}

// Writes the code and rate back only when one of them differs from the old value. A true result
// means either that nothing had to be sent or that the server accepted the update; false means an
// update was tried and not accepted.
QCoro::Task<bool> CustomListController::handleHsnGstSync(std::optional<QString> description, QString gst, QString hsnCode, QString hsnCodeId,
                                                         std::optional<QString> oldGst, std::optional<QString> oldHsnCode, QString type)
{
    // Without both the code and its id there is no entry to update, and that counts as success so
    // the caller can carry on.
    if (hsnCode.isEmpty() || hsnCodeId.isEmpty())
        co_return true;
    // An absent old value compares as empty text. Old "8708" and "18" against new "8708" and "18"
    // sends nothing; with no old rate, a new "18" counts as a change. The comparison is of text,
    // so "18" and "18.0" differ.
    const bool codeChanged = oldHsnCode.value_or(QString()) != hsnCode;
    const bool rateChanged = oldGst.value_or(QString()) != gst;
    if (!codeChanged && !rateChanged)
        co_return true;
    // The strings are moved here, so the comparisons above have to come first.
    co_return co_await updateHsnCode(std::move(description), std::move(gst), std::move(hsnCode), std::move(hsnCodeId), std::move(type));
}
