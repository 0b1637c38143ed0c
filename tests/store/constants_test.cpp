/*
 * Checks settings that are kept twice, as static fields of Constants and as entries in the
 * key-value store behind Constants::prefs. The fixture opens a store in a fresh folder and fills
 * the fields with values a load must replace; saves then change both copies, and loads bring the
 * stored one back. The fields outlive a test, so they are spoilt anew before each one. The last
 * test drops prefs and goes through the store's shared instance instead.
 */
#include "store_test_support.h"

#include "app/core/constants.h"

using namespace bx;
using namespace bx::test;

namespace {

class ConstantsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Constants::prefs = openStore(tmp.path(), secrets);
        staleCopies();
    }
    // Values unlike the defaults and the saved ones, so a load that leaves them alone is caught.
    static void staleCopies()
    {
        Constants::isSwitchCustomer = true;
        Constants::fcmToken = "stale";
        Constants::maxEmployeeJobSheetCreate = 99;
        Constants::webMaintenance = "stale";
        Constants::appAndroidMaintenance = "stale";
        Constants::appIosMaintenance = "stale";
    }
    void TearDown() override
    {
        Constants::prefs.reset();
        // The last test installs a shared instance; left in place, it would point at a folder
        // deleted with tmp.
        KeyValueStore::setInstance(nullptr);
    }
    // A new store on the same folder and secrets has to read the file, so what it returns was
    // really saved and not just held in memory.
    void reopen() { Constants::prefs = openStore(tmp.path(), secrets); }

    QTemporaryDir tmp;
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
};

} // namespace

TEST_F(ConstantsTest, LoadsOnAFreshStoreGiveTheDefaults)
{
    run(Constants::loadAllSiteSettings());
    EXPECT_EQ(Constants::maxEmployeeJobSheetCreate, 0);
    EXPECT_EQ(Constants::webMaintenance, "");
    EXPECT_EQ(Constants::appAndroidMaintenance, "");
    EXPECT_EQ(Constants::appIosMaintenance, "");
    run(Constants::loadSwitchCustomer());
    EXPECT_FALSE(Constants::isSwitchCustomer);
    run(Constants::loadFcmToken());
    EXPECT_EQ(Constants::fcmToken, "");
    EXPECT_TRUE(Constants::prefs->getKeys().isEmpty()); // loads write nothing
}

TEST_F(ConstantsTest, SavesSetTheCopyAndStoreEachValueUnderItsKeyAndKind)
{
    run(Constants::saveSwitchCustomer(true));
    run(Constants::saveFcmToken("fcm-1"));
    run(Constants::saveMaxEmployeeJobSheetCreate(25));
    run(Constants::saveWebMaintenance("1"));
    run(Constants::saveAppAndroidMaintenance("0"));
    run(Constants::saveAppIosMaintenance("2"));
    EXPECT_EQ(Constants::fcmToken, "fcm-1");
    EXPECT_EQ(Constants::maxEmployeeJobSheetCreate, 25);

    const struct {
        const char* key;
        ValueKind kind;
    } stored[] = {
        {StoreKeys::kIsSwitchCustomer, ValueKind::Flag},
        {StoreKeys::kFcmToken, ValueKind::Text},
        {StoreKeys::kMaxEmployeeJobSheetCreate, ValueKind::Integer},
        {StoreKeys::kWebMaintenance, ValueKind::Text},
        {StoreKeys::kAppAndroidMaintenance, ValueKind::Text},
        {StoreKeys::kAppIosMaintenance, ValueKind::Text},
    };
    reopen();
    for (const auto& s : stored)
        EXPECT_EQ(Constants::prefs->kindOf(s.key), s.kind) << s.key;

    staleCopies();
    // staleCopies() sets this flag to true, which is also the saved value; false lets the load
    // show that it did something.
    Constants::isSwitchCustomer = false;
    reopen();
    run(Constants::loadAllSiteSettings());
    run(Constants::loadSwitchCustomer());
    run(Constants::loadFcmToken());
    EXPECT_TRUE(Constants::isSwitchCustomer);
    EXPECT_EQ(Constants::fcmToken, "fcm-1");
    EXPECT_EQ(Constants::maxEmployeeJobSheetCreate, 25);
    EXPECT_EQ(Constants::webMaintenance, "1");
    EXPECT_EQ(Constants::appAndroidMaintenance, "0");
    EXPECT_EQ(Constants::appIosMaintenance, "2");
}

TEST_F(ConstantsTest, BusinessModeIsStoredInLowerCaseAndAnEmptyModeRemovesIt)
{
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {{"Shop", "shop"}, {"GARAGE", "garage"}, {"garage", "garage"}};
    for (const auto& c : cases) {
        run(Constants::saveSelectedBusinessMode(c.given));
        // Reading the raw entry shows that the lowering happens in the save and not in the getter.
        EXPECT_EQ(Constants::prefs->getString(StoreKeys::kSelectedBusinessMode), c.stored) << c.given;
        EXPECT_EQ(run(Constants::getSelectedBusinessMode()), c.stored) << c.given;
    }
    run(Constants::saveSelectedBusinessMode(""));
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kSelectedBusinessMode));
    EXPECT_EQ(run(Constants::getSelectedBusinessMode()), std::nullopt);
    reopen();
    EXPECT_EQ(run(Constants::getSelectedBusinessMode()), std::nullopt);
}

TEST_F(ConstantsTest, AValueOfAnotherKindFailsTheLoadAndAFailedWriteFailsTheSave)
{
    // Plants an integer under the text key without going through the save function, so the load
    // meets the wrong kind. It must throw rather than fall back to a default.
    run(Constants::prefs->setInt(StoreKeys::kFcmToken, 5));
    EXPECT_THROW(run(Constants::loadFcmToken()), StoreKindError);
    run(Constants::prefs->setString(StoreKeys::kMaxEmployeeJobSheetCreate, "10"));
    EXPECT_THROW(run(Constants::loadAllSiteSettings()), StoreKindError);

    const QString file = Constants::prefs->filePath();
    // A folder under the file's name makes the write fail; rmdir at the end clears it away.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    EXPECT_THROW(run(Constants::saveFcmToken("fcm-2")), StoreWriteError);
    EXPECT_EQ(Constants::fcmToken, "fcm-2"); // the copy changed first
    QDir().rmdir(file);
}

TEST_F(ConstantsTest, WithoutPrefsTheStoresOwnInstanceServes)
{
    auto instance = Constants::prefs;
    Constants::prefs.reset();
    // With prefs empty, store() has to fall back to this instance; the value read from it proves
    // where the save went.
    KeyValueStore::setInstance(instance);
    run(Constants::saveFcmToken("fcm-3"));
    EXPECT_EQ(instance->getString(StoreKeys::kFcmToken), "fcm-3");
    EXPECT_EQ(run(Constants::store()), instance);
    EXPECT_EQ(run(Constants::store()), instance); // asking twice leaves it in place
    // `prefs` of the module is Constants::prefs itself.
    Constants::prefs = instance;
    EXPECT_EQ(prefs, instance);
}
