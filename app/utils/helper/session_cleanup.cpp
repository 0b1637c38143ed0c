#include "app/utils/helper/session_cleanup.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>

#include <exception>
#include <vector>

namespace {

void logFailure(const QString& subject, const QString& what)
{
    AppLogger::w(QStringLiteral("Error clearing ") + subject + QStringLiteral(" on logout: ") + what);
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

} // namespace

QCoro::Task<void> SessionCleanup::awaitWrites(std::vector<QCoro::Task<void>> writes)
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

QCoro::Task<void> SessionCleanup::clearStoredSession()
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    co_await awaitWrites(startClearing(*store));
}

void SessionCleanup::clearControllers(Reason reason)
{
    bx::Registry& registry = bx::Registry::instance();
    // Each controller empties what it holds, in the order its step says.
    registry.endSession(reason, logFailure);
    // Then every controller that declares itself the signed-in user's goes.
    try {
        registry.removeSessionScoped();
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("session controllers"), QString::fromUtf8(e.what()));
    } catch (...) {
        logFailure(QStringLiteral("session controllers"), QStringLiteral("unknown error"));
    }
}

void SessionCleanup::addControllerStep(const QString& subject, std::function<void(Reason)> step)
{
    bx::Registry::instance().addSessionEndStep(bx::kLastSessionEndStep, subject, std::move(step));
}

void SessionCleanup::onSessionExpired()
{
    bx::startDetached(run(Reason::SessionExpiry), QStringLiteral("session clean-up"));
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
    co_await awaitWrites(std::move(writes));
}
