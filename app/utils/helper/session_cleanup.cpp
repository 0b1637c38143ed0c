#include "app/utils/helper/session_cleanup.h"

#include "app/controllers/feature_slots.h"
#include "app/controllers/referral_controller.h"
#include "app/utils/constants.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>

#include <exception>
#include <vector>

namespace {

struct Step {
    QString subject;
    std::function<void(SessionCleanup::Reason)> run;
};

std::vector<Step>& addedSteps()
{
    static std::vector<Step> steps;
    return steps;
}

template<typename T>
void forceRemove(const QString& tag = {})
{
    bx::remove<T>(tag, true);
}

std::vector<Step> builtInSteps()
{
    using Reason = SessionCleanup::Reason;
    return {
        // Emptied before it goes, so nothing still holding it shows the last user's profile.
        {QStringLiteral("profile"), [](Reason) { ProfileDetailController::clearRegisteredForSignOut(); }},
        {QStringLiteral("lists"),
         [](Reason) {
             if (LookupListsAccess* lists = FeatureSlot<LookupListsAccess>::get()) {
                 lists->clearAllLists();
                 lists->removeFromRegistry();
             }
             // The business's settings outlive any lists instance; the next user loads its own.
             CustomListController::settings().reset();
         }},
        {QStringLiteral("GarageEmpHomeController"),
         [](Reason) {
             if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get()) {
                 home->resetState();
                 home->removeFromRegistry();
             }
         }},
        {QStringLiteral("customer home"),
         [](Reason) {
             if (CustomerHomeAccess* home = FeatureSlot<CustomerHomeAccess>::get())
                 home->removeFromRegistry();
         }},
        {QStringLiteral("ReferralController"),
         [](Reason reason) {
             // Sign-in has read the codes it sends; the controller is the device's until then.
             if (reason != Reason::SignIn)
                 forceRemove<ReferralController>();
         }},
        {QStringLiteral("BranchProfileController"),
         [](Reason) {
             // The branch holder stays registered, without branches.
             if (BranchHolderAccess* branches = FeatureSlot<BranchHolderAccess>::get()) {
                 branches->clearBranchList();
                 branches->activeBranch().set(std::nullopt);
             }
         }},
        {QStringLiteral("GenericEntryController"), [](Reason) { forceRemove<GenericEntryController>(); }},
        {QStringLiteral("EmployeeReportController"),
         [](Reason) { forceRemove<EmployeeReportController>(QStringLiteral("employee_report")); }},
        // Every controller that declares itself the signed-in user's.
        {QStringLiteral("session controllers"), [](Reason) { bx::Registry::instance().removeSessionScoped(); }},
    };
}

void runStep(const Step& step, SessionCleanup::Reason reason)
{
    try {
        step.run(reason);
    } catch (const std::exception& e) {
        AppLogger::w(QStringLiteral("Error clearing ") + step.subject + QStringLiteral(" on logout: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        AppLogger::w(QStringLiteral("Error clearing ") + step.subject + QStringLiteral(" on logout: unknown error"));
    }
}

} // namespace

const QStringList& SessionCleanup::sessionKeys()
{
    static const QStringList keys = {
        QString::fromLatin1(StoreKeys::kAccessToken),
        QString::fromLatin1(StoreKeys::kIsLoggedIn),
        QString::fromLatin1(StoreKeys::kUserId),
        QString::fromLatin1(StoreKeys::kSelectedLoginType),
        QString::fromLatin1(StoreKeys::kSelectedCategoryId),
        QString::fromLatin1(StoreKeys::kSelectedSubCategoryId),
        QString::fromLatin1(StoreKeys::kVerifySms),
        QString::fromLatin1(StoreKeys::kVerifyEmail),
        QString::fromLatin1(StoreKeys::kUsername),
        QString::fromLatin1(StoreKeys::kEmail),
        QString::fromLatin1(StoreKeys::kPhoneNumber),
        QString::fromLatin1(StoreKeys::kCountryCode),
        QString::fromLatin1(StoreKeys::kSelectedBranchId),
        // Also the user's: the business they act for and where sign-up stood.
        QString::fromLatin1(StoreKeys::kBussinessProfileId),
        QString::fromLatin1(StoreKeys::kRegistrationStep),
        QString::fromLatin1(StoreKeys::kIsSwitchCustomer),
        QString::fromLatin1(StoreKeys::kSelectedBusinessMode),
    };
    return keys;
}

namespace {

// Starts every removal: the store changes its memory at once, the writes reach the disk
// behind them.
std::vector<QCoro::Task<void>> startClearing(bx::KeyValueStore& store)
{
    std::vector<QCoro::Task<void>> writes;
    for (const QString& key : SessionCleanup::sessionKeys()) {
        if (key == QLatin1String(StoreKeys::kIsLoggedIn))
            writes.push_back(store.setBool(key, false));
        else
            writes.push_back(store.remove(key));
    }
    const QString editedPrefix = QString::fromLatin1(StoreKeys::kDeliveredEditedPrefix);
    for (const QString& key : store.getKeys()) {
        if (key.startsWith(editedPrefix))
            writes.push_back(store.remove(key));
    }
    Constants::isSwitchCustomer = false;
    return writes;
}

QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> writes)
{
    // Every write is awaited; the first failure passes on after the rest.
    std::exception_ptr failure;
    for (QCoro::Task<void>& write : writes) {
        try {
            co_await std::move(write);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

QCoro::Task<void> SessionCleanup::clearStoredSession()
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    co_await awaitAll(startClearing(*store));
}

void SessionCleanup::clearControllers(Reason reason)
{
    for (const Step& step : builtInSteps())
        runStep(step, reason);
    // A step may add another; run the ones there are now.
    const std::vector<Step> added = addedSteps();
    for (const Step& step : added)
        runStep(step, reason);
}

void SessionCleanup::addControllerStep(const QString& subject, std::function<void(Reason)> step)
{
    addedSteps().push_back({subject, std::move(step)});
}

QCoro::Task<void> SessionCleanup::run(Reason reason)
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    // From here to the navigation nothing waits: the keys, the controllers and the pages go
    // together, and "/login" is built on an empty session.
    std::vector<QCoro::Task<void>> writes = startClearing(*store);
    clearControllers(reason);
    if (reason != Reason::SignIn) {
        bx::Registry::instance().removeAllNonPermanent();
        bx::startDetached(bx::Navigation::offAllNamed(QStringLiteral("/login")), QStringLiteral("open /login after the session ended"));
    }
    co_await awaitAll(std::move(writes));
}
