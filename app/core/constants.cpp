/*
 * Mirrors shared settings between static variables and the key-value store. Saves change the
 * variable first and then await the write, while loads overwrite the variable with what the store
 * holds. Both reach the store through store(), which prefers the instance in prefs, and the text
 * settings share saveText and loadText. The selected business mode has no variable and is read
 * from the store on request.
 */
#include "app/core/constants.h"

#include "platform/store/key_value_store.h"

#include <QCoro/QCoroTask>

std::shared_ptr<bx::KeyValueStore> Constants::prefs;
bool Constants::isSwitchCustomer = false;
QString Constants::fcmToken;
qint64 Constants::maxEmployeeJobSheetCreate = 0;
QString Constants::webMaintenance;
QString Constants::appAndroidMaintenance;
QString Constants::appIosMaintenance;

std::shared_ptr<bx::KeyValueStore>& prefs = Constants::prefs;

QCoro::Task<std::shared_ptr<bx::KeyValueStore>> Constants::store()
{
    // A copy: QCoro's co_return moves from any lvalue and would empty `prefs`.
    if (auto current = prefs)
        co_return current;
    // The instance found here is not put into prefs, so the next call asks again until prefs is
    // set elsewhere.
    co_return co_await bx::KeyValueStore::getInstance();
}

namespace {

// The copy changes before the first wait, so readers see the new value at once and it stays even
// if the write then fails. Key and value are taken by value because they must outlive the caller's
// arguments while the coroutine is suspended.
QCoro::Task<void> saveText(QString* copy, QString key, QString value)
{
    *copy = value;
    auto store = co_await Constants::store();
    co_await store->setString(std::move(key), std::move(value));
}

QCoro::Task<void> loadText(QString* copy, QString key)
{
    auto store = co_await Constants::store();
    *copy = store->getString(key).value_or(QString());
}

} // namespace

QCoro::Task<void> Constants::saveSwitchCustomer(bool value)
{
    isSwitchCustomer = value;
    auto s = co_await store();
    co_await s->setBool(StoreKeys::kIsSwitchCustomer, value);
}

QCoro::Task<void> Constants::loadSwitchCustomer()
{
    auto s = co_await store();
    isSwitchCustomer = s->getBool(StoreKeys::kIsSwitchCustomer).value_or(false);
}

QCoro::Task<void> Constants::saveFcmToken(QString value) { return saveText(&fcmToken, StoreKeys::kFcmToken, std::move(value)); }
QCoro::Task<void> Constants::loadFcmToken() { return loadText(&fcmToken, StoreKeys::kFcmToken); }

QCoro::Task<void> Constants::saveMaxEmployeeJobSheetCreate(qint64 value)
{
    maxEmployeeJobSheetCreate = value;
    auto s = co_await store();
    co_await s->setInt(StoreKeys::kMaxEmployeeJobSheetCreate, value);
}

QCoro::Task<void> Constants::loadMaxEmployeeJobSheetCreate()
{
    auto s = co_await store();
    maxEmployeeJobSheetCreate = s->getInt(StoreKeys::kMaxEmployeeJobSheetCreate).value_or(0);
}

QCoro::Task<void> Constants::saveWebMaintenance(QString value) { return saveText(&webMaintenance, StoreKeys::kWebMaintenance, std::move(value)); }
QCoro::Task<void> Constants::saveAppAndroidMaintenance(QString value) { return saveText(&appAndroidMaintenance, StoreKeys::kAppAndroidMaintenance, std::move(value)); }
QCoro::Task<void> Constants::saveAppIosMaintenance(QString value) { return saveText(&appIosMaintenance, StoreKeys::kAppIosMaintenance, std::move(value)); }
QCoro::Task<void> Constants::loadWebMaintenance() { return loadText(&webMaintenance, StoreKeys::kWebMaintenance); }
QCoro::Task<void> Constants::loadAppAndroidMaintenance() { return loadText(&appAndroidMaintenance, StoreKeys::kAppAndroidMaintenance); }
QCoro::Task<void> Constants::loadAppIosMaintenance() { return loadText(&appIosMaintenance, StoreKeys::kAppIosMaintenance); }

// The loads run one after another; if one throws, the later ones do not run and their copies keep
// their earlier values.
QCoro::Task<void> Constants::loadAllSiteSettings()
{
    co_await loadMaxEmployeeJobSheetCreate();
    co_await loadWebMaintenance();
    co_await loadAppAndroidMaintenance();
    co_await loadAppIosMaintenance();
}

// "Sales" is stored as "sales". Removing the key on an empty mode makes getSelectedBusinessMode
// give none rather than an empty text.
QCoro::Task<void> Constants::saveSelectedBusinessMode(QString mode)
{
    auto s = co_await store();
    if (mode.isEmpty())
        co_await s->remove(StoreKeys::kSelectedBusinessMode);
    else
        co_await s->setString(StoreKeys::kSelectedBusinessMode, mode.toLower());
}

QCoro::Task<std::optional<QString>> Constants::getSelectedBusinessMode()
{
    auto s = co_await store();
    co_return s->getString(StoreKeys::kSelectedBusinessMode);
}
