#include "app/utils/helper/employee_helper.h"

#include "app/core/constants.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>

bool EmployeeHelper::isEmployeeType(const QString& loginType)
{
    const QString type = loginType.toLower();
    return Role::isEmployee(type);
}

QCoro::Task<bool> EmployeeHelper::isEmployeeUser()
{
    try {
        auto store = co_await Constants::store();
        co_return isEmployeeType(store->getString(StoreKeys::kSelectedLoginType).value_or(QString()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error checking login type: ") + QString::fromUtf8(e.what()));
    }
    co_return false;
}

QCoro::Task<std::optional<QString>> EmployeeHelper::getEmployeeProfileId()
{
    try {
        auto store = co_await Constants::store();
        if (!isEmployeeType(store->getString(StoreKeys::kSelectedLoginType).value_or(QString())))
            co_return std::nullopt;
        std::optional<qint64> id;
        if (store->kindOf(StoreKeys::kUserId) == bx::ValueKind::Integer)
            id = store->getInt(StoreKeys::kUserId);
        if (!id || *id < 1) {
            id.reset();
            if (store->kindOf(StoreKeys::kUserId) == bx::ValueKind::Text) {
                bool ok = false;
                const qint64 parsed = store->getString(StoreKeys::kUserId).value_or(QString()).toLongLong(&ok);
                if (ok)
                    id = parsed;
            }
        }
        if (id && *id > 0)
            co_return QString::number(*id);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting employee profile ID: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

bool EmployeeHelper::storedLoginAllowsWithoutRights()
{
    const auto& store = Constants::prefs;
    if (!store)
        return false;
    try {
        return !isEmployeeType(store->getString(StoreKeys::kSelectedLoginType).value_or(QString()));
    } catch (const std::exception&) {
        return false;
    }
}

QString EmployeeHelper::permissionDeniedMessage(const QString& action)
{
    return QStringLiteral("You do not have permission to ") + action + QStringLiteral(". Please contact your administrator.");
}
