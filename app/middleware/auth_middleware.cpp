#include "app/middleware/auth_middleware.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/store/key_value_store.h"

#include <exception>

namespace {

// Whether the store says, exactly, that a user is signed in. Anything short of that fails
// closed: a guard that let a page through on a read it could not make would open it to anyone.
bool isSignedIn()
{
    const std::shared_ptr<bx::KeyValueStore> store = Constants::prefs;
    if (!store) {
        AppLogger::w(QStringLiteral("AuthMiddleware: no settings store open; treating the user as signed out"));
        return false;
    }
    try {
        return store->getBool(QString::fromLatin1(StoreKeys::kIsLoggedIn)) == std::optional<bool>(true);
    } catch (const std::exception& e) {
        AppLogger::w(QStringLiteral("AuthMiddleware: cannot read %1 (%2); treating the user as signed out")
                         .arg(QString::fromLatin1(StoreKeys::kIsLoggedIn), QString::fromUtf8(e.what())));
        return false;
    } catch (...) {
        AppLogger::w(QStringLiteral("AuthMiddleware: cannot read %1; treating the user as signed out").arg(QString::fromLatin1(StoreKeys::kIsLoggedIn)));
        return false;
    }
}

} // namespace

const QStringList& AuthMiddleware::publicRoutes()
{
    static const QStringList names{
        QStringLiteral("/"),
        QStringLiteral("/under_maintenance"),
        QStringLiteral("/login"),
        QStringLiteral("/garageemail"),
        QStringLiteral("/selection"),
        QStringLiteral("/privacy"),
        QStringLiteral("/terms"),
        QStringLiteral("/garagephoneotp"),
        QStringLiteral("/garageemailotp"),
        QStringLiteral("/userlogin"),
        QStringLiteral("/useremail"),
        QStringLiteral("/salesgarageemplogin"),
    };
    return names;
}

std::optional<QString> AuthMiddleware::redirect(const QString& routeName)
{
    if (publicRoutes().contains(routeName))
        return std::nullopt;
    if (isSignedIn())
        return std::nullopt;
    return QStringLiteral("/login");
}
