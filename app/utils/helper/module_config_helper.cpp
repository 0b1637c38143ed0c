/*
 * Turns the stored login type into choices for reminder inputs and history wording. Every decision
 * starts at getEffectiveLoginType, which reads the store afresh, so a change of role shows at the
 * next call and nothing here needs resetting. The reminder side tests the type against lists of
 * roles, while the history side first folds it into a module name and derives both titles from
 * that. An empty or unlisted type still gets an answer: the days reminder is shown and the module
 * is "garage".
 */
#include "app/utils/helper/module_config_helper.h"

#include "app/core/constants.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "platform/store/key_value_store.h"
#include "app/utils/ids/roles.h"

#include <QStringList>

namespace {

// The stored type has been lower-cased and the comparison is exact, so the names passed in must be
// lower case too.
bool typeIn(std::initializer_list<const char*> types)
{
    const QString type = ReminderModuleConfigHelper::getEffectiveLoginType();
    for (const char* t : types) {
        if (type == QLatin1String(t))
            return true;
    }
    return false;
}

bool isGarageRole() { return typeIn({"garage", "garage_employee"}); }

} // namespace

QString ReminderModuleConfigHelper::getEffectiveLoginType()
{
    // A store that is not there yet and one that throws a std::exception both end at the empty
    // string below, so callers need no error handling of their own.
    try {
        if (const auto& store = Constants::prefs)
            return store->getString(StoreKeys::kSelectedLoginType).value_or(QString()).trimmed().toLower();
    } catch (const std::exception&) {
    }
    return {};
}

bool ReminderModuleConfigHelper::shouldShowReminderKm() { return isGarageRole(); }

// The core business matters only for roles outside the garage; a garage role returns true before
// it is looked at.
bool ReminderModuleConfigHelper::shouldShowReminderMonth(const std::optional<QString>& coreBusiness)
{
    if (isGarageRole())
        return true;
    return coreBusiness && CoreBusinessFlowHelper::isGarageFlow(coreBusiness);
}

bool ReminderModuleConfigHelper::shouldShowDaysReminder()
{
    if (typeIn({"laundry", "shop", "shop_employee"}))
        return true;
    // These roles are excluded by name. A type in neither list, the empty one included, falls
    // through to true.
    if (typeIn({"garage", "garage_employee", "used_vehicle_dealer", "customer"}))
        return false;
    return true;
}

// The same three roles as the first list in shouldShowDaysReminder. Keep the two in step, or an
// input could be required while it is hidden.
bool ReminderModuleConfigHelper::isDaysReminderRequired() { return typeIn({"laundry", "shop", "shop_employee"}); }

// Asks about the month input without a core business, so that part is true for garage roles only.
// For "customer" and "used_vehicle_dealer" all three tests fail and the result is false.
bool ReminderModuleConfigHelper::shouldShowAnyReminder()
{
    return shouldShowDaysReminder() || shouldShowReminderMonth() || shouldShowReminderKm();
}

QString HistoryModuleConfigHelper::getModuleType()
{
    const QString type = ReminderModuleConfigHelper::getEffectiveLoginType();
    if (type == Role::kLaundry)
        return QStringLiteral("laundry");
    if (type == Role::kUsedVehicleDealer)
        return QStringLiteral("used_vehicle_dealer");
    if (type == Role::kCustomer)
        return QStringLiteral("customer");
    // Shop employees fold into the shop's module here, which is why the title methods have no case
    // for them.
    if (type == Role::kShop || type == Role::kShopEmployee)
        return QStringLiteral("shop");
    // Covers the garage roles and also every type not matched above.
    return QStringLiteral("garage");
}

QString HistoryModuleConfigHelper::getHistoryTitle()
{
    // The module name is compared with Role constants, so the strings getModuleType returns must
    // stay equal to those constants, or the title falls back to the garage's.
    const QString module = getModuleType();
    if (module == Role::kShop)
        return QStringLiteral("Service History");
    if (module == Role::kLaundry)
        return QStringLiteral("Laundry History");
    if (module == Role::kUsedVehicleDealer)
        return QStringLiteral("Vehicle History");
    if (module == Role::kCustomer)
        return QStringLiteral("My Service History");
    return QStringLiteral("Repair History");
}

QString HistoryModuleConfigHelper::getEmptyHistoryTitle()
{
    const QString module = getModuleType();
    if (module == Role::kShop || module == Role::kCustomer)
        return QStringLiteral("No Service History");
    if (module == Role::kLaundry)
        return QStringLiteral("No Laundry History");
    if (module == Role::kUsedVehicleDealer)
        return QStringLiteral("No Vehicle History");
    return QStringLiteral("No Repair History");
}
