/*
 * Sets up, empties and tears down the shared lookup lists of a session, while the fetches that
 * fill them are only declared on the class. A file-level initializer registers a session-end step
 * that finds the current instance through its slot, clears it, unregisters it and then resets the
 * business's settings. Those settings sit in one static object shared by all instances, so both
 * the clearing method and the session-end step reset them.
 */
#include "app/widget/controller/custom_list_controller.h"

#include "app/widget/controller/custom_list_fetch.h"
#include "app/models/json/readers.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

namespace custom_list {

RawReply RawReply::fromJson(const simdjson::dom::element& json)
{
    // A simdjson element is only a view into its parser's document and dies with the parser or its
    // next parse, so the value is copied before the reply keeps it.
    return {bx::json::copyValue(json).json()};
}

} // namespace custom_list

void LookupProfileSettings::reset()
{
    // Empty means no settings are held, which lets the next unforced fetch load them instead of
    // keeping the old ones.
    profileSetting.set(std::nullopt);
    isCustomerImport.set(false);
    isVehicleImport.set(false);
    isComplaintImport.set(false);
    isServiceImport.set(false);
    isProductImport.set(false);
}

CustomListController::CustomListController(QObject* parent) : QObject(parent) {}

CustomListController::~CustomListController() = default;

CustomListController* CustomListController::findOrCreate(bool) { return bx::screenController<CustomListController>(); }

LookupProfileSettings& CustomListController::settings()
{
    // Built on the first call and kept until the process exits, so references to it stay valid
    // after a controller is gone.
    static LookupProfileSettings shared;
    return shared;
}

QList<RemindermonthListReminderMonth> CustomListController::staticReminderDaysList()
{
    QList<RemindermonthListReminderMonth> days;
    for (int id = 1; id <= 12; ++id) {
        RemindermonthListReminderMonth option;
        option.id = id;
        // Ids count 30-day steps: 1 gives 30 Days and 11 gives 330 Days. Id 12 would give 360, so
        // it is replaced by a full year of 365.
        option.name = QStringLiteral("%1 Days").arg(id == 12 ? 365 : id * 30);
        days.append(std::move(option));
    }
    return days;
}

void CustomListController::clearAllLists()
{
    employeeList.set({});
    customerList.set({});
    vehicleList.set({});
    productServiceList.set({});
    dashboardProductList.set({});
    similarProductList.set({});
    shopUnderProductList.set({});
    duePaymentList.set({});
    businessCategoryList.set({});
    businessSubCategoryList.set({});
    businessServiceList.set({});

    customerPage.set(1);
    customerHasMore.set(true);
    isCustomerLoadingMore.set(false);
    customerSearch.set({});

    employeePage.set(1);
    // False, unlike the other lists, and equal to the field's initial value: no further employee
    // page is on offer until a load reports one.
    employeeHasMore.set(false);
    isEmployeeLoadingMore.set(false);
    employeeSearch.set({});

    vehiclePage.set(1);
    vehicleHasMore.set(true);
    isVehicleLoadingMore.set(false);
    vehicleListStatus.set(0);

    productServicePage.set(1);
    productServiceHasMore.set(true);
    isProductServiceLoadingMore.set(false);
    productServiceSearch.set({});

    dashboardProductPage.set(1);
    dashboardProductHasMore.set(true);
    isDashboardProductLoadingMore.set(false);

    similarProductPage.set(1);
    similarProductHasMore.set(true);
    isSimilarProductLoadingMore.set(false);

    shopUnderProductPage.set(1);
    shopUnderProductHasMore.set(true);
    isShopUnderProductLoadingMore.set(false);
    shopUnderProductSearch.set({});

    duePaymentPage.set(1);
    duePaymentHasMore.set(true);
    isDuePaymentLoadingMore.set(false);

    isEmployeeLoading.set(false);
    isCustomerLoading.set(false);
    isVehicleLoading.set(false);
    isProductServiceLoading.set(false);
    isDashboardProductLoading.set(false);
    isSimilarProductLoading.set(false);
    isShopUnderProductLoading.set(false);
    isDuePaymentLoading.set(false);
    isCustomerLoaded.set(false);
    isVehicleLoaded.set(false);

    // A reply still on its way belongs to the lists just emptied.
    customers.dropPending();
    vehicles.dropPending();
    employees.dropPending();
    duePayments.dropPending();
    // The cart, wish list and account service queries are left out because their lists are kept
    // above.
    for (ListQuery<ProductItem>* products : {&productServices, &dashboardProducts, &similarProducts, &shopUnderProducts})
        products->dropPending();
    // With its reply dropped, the noted request must not make an identical first page look as if
    // it were still running.
    _inFlightCustomer.reset();

    // The settings are the signed-in business's: the next one loads its own.
    settings().reset();
}

namespace {

// At session end the lists go before the profile; the business's settings outlive any lists
// instance, so they are reset even when none is registered, and the next user loads its own.
const bool kListsSessionEndAdded = [] {
    bx::Registry::instance().addSessionEndStep(10, QStringLiteral("lists"), [](bx::SessionEndReason) {
        if (LookupListsAccess* lists = FeatureSlot<LookupListsAccess>::get()) {
            lists->clearAllLists();
            // Comes last for this pointer, since removal may end the instance.
            lists->removeFromRegistry();
        }
        CustomListController::settings().reset();
    });
    return true;
}();

} // namespace

void CustomListController::removeFromRegistry()
{
    // An instance that is not the registered one must not remove the one that is.
    if (bx::findOrNull<CustomListController>() == this)
        bx::remove<CustomListController>({}, true);
}
