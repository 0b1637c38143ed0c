/*
 * Checks the request headers that buildHeaders makes from the key-value store, the package version
 * and the device details. Each test starts with an empty store on a temporary folder, a fixed
 * clock and no cached details. It then writes keys, moves the clock if needed, and compares the
 * headers with what the store holds afterwards. The device id is the thread through most tests: it
 * is read from the store or made from the clock, stored under two keys and cached with the other
 * details. Because store, cache and version are process-wide, a test that needs a clean start has
 * to replace the store and clear the cache together. The last test covers the header container
 * alone.
 */
#include "tests/store/store_test_support.h"

#include "app/api/build_headers.h"
#include "app/api/device_info.h"
#include "app/core/constants.h"
#include "platform/package_info/package_info.h"
#include "platform/state/manual_clock.h"

#include <QRegularExpression>

using namespace bx;
using namespace bx::test;

namespace {

// Gives the table rows that prepare nothing the same task type as a store write, so the loop can
// run every row in one way.
QCoro::Task<void> noPreparation() { co_return; }

// A whole second, so the millisecond part is 0 and a case can add its own milliseconds without a
// carry.
constexpr qint64 kStart = 1'700'000'000'000;
// The digits in the middle are the creation time in milliseconds, the last four are the number
// derived from it. The anchors reject any extra text.
const QRegularExpression kDesktopId(QStringLiteral("^desktop_\\d+_\\d{4}$"));

class HeadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store's own instance, when asked for, opens an empty folder of this test.
        qputenv(KeyValueStore::kDataDirVariable, fallbackDir.path().toUtf8());
        // The first text is the one expected back in x-version.
        PackageInfo::setCurrent({"2.1.18", "57"});
        freshStore();
    }
    void TearDown() override
    {
        // The store pointers, the cached details and the environment variable outlive the fixture,
        // so each is undone here. Otherwise the next test would start with this one's identity.
        Constants::prefs.reset();
        KeyValueStore::setInstance(nullptr);
        DeviceInfoHelper::clearCache();
        qunsetenv(KeyValueStore::kDataDirVariable);
    }
    // A new installation: an empty store and no cached details.
    void freshStore()
    {
        // Table tests call this once per row, so a key written by one row can't be found by the
        // next.
        dir = std::make_unique<QTemporaryDir>();
        Constants::prefs = openStore(dir->path(), std::make_shared<FakeSecretStore>());
        // Without this the details cached for the previous store would answer, and the new store
        // would never be asked for an id.
        DeviceInfoHelper::clearCache();
    }
    KeyValueStore& store() { return *Constants::prefs; }

    // As fixture members, the clock and the folders exist before SetUp runs and until after
    // TearDown.
    ScopedManualClock clock{kStart};
    QTemporaryDir fallbackDir;
    std::unique_ptr<QTemporaryDir> dir;
};

} // namespace

TEST_F(HeadersTest, CommonHeadersInTheirOrderWithDeviceDetails)
{
    run(store().setString(StoreKeys::kAccessToken, "tok-1"));
    const HeaderMap headers = run(buildHeaders());
    // The id is taken from the result and put into the expected map, so that comparison covers the
    // other entries. The pattern check below is what tests the id itself.
    const QString id = headers.value("x-device-id");
    EXPECT_EQ(headers, (HeaderMap{
                           {"Accept", "application/json"},
                           {"x-device", "windows"},
                           {"x-devicename", "Windows PC"},
                           {"x-version", "2.1.18"},
                           {"x-androidversion", "Windows 11"},
                           {"x-device-id", id},
                           {"x-serial-number", ""},
                           {"Content-Type", "application/json"},
                           {"Authorization", "Bearer tok-1"},
                       }));
    EXPECT_TRUE(kDesktopId.match(id).hasMatch()) << id.toStdString();

    const DeviceDetails details = run(DeviceInfoHelper::getDeviceDetails());
    EXPECT_EQ(details.keys(), (QStringList{"device", "device_id", "model", "os_version", "serial_number", "version"}));
    // Headers and details must agree on one id, although they are asked for separately.
    EXPECT_EQ(details.value("device_id"), id);
}

TEST_F(HeadersTest, MultipartHeadersHaveNoContentTypeAndAuthorizationOnlyWithAToken)
{
    // Each row names its preparation and the two headers that may be missing; nullopt means the
    // header must be absent, not empty.
    const struct {
        const char* name;
        std::function<QCoro::Task<void>(KeyValueStore&)> prepare;
        bool isMultipart;
        std::optional<QString> contentType;
        std::optional<QString> authorization;
    } cases[] = {
        {"no token", [](KeyValueStore&) { return noPreparation(); }, false, "application/json", std::nullopt},
        {"no token, multipart", [](KeyValueStore&) { return noPreparation(); }, true, std::nullopt, std::nullopt},
        {"token", [](KeyValueStore& s) { return s.setString(StoreKeys::kAccessToken, "abc"); }, false, "application/json", "Bearer abc"},
        {"token, multipart", [](KeyValueStore& s) { return s.setString(StoreKeys::kAccessToken, "abc"); }, true, std::nullopt, "Bearer abc"},
        {"empty token", [](KeyValueStore& s) { return s.setString(StoreKeys::kAccessToken, ""); }, false, "application/json", std::nullopt},
        {"token of another kind", [](KeyValueStore& s) { return s.setInt(StoreKeys::kAccessToken, 7); }, false, "application/json", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        run(c.prepare(store()));
        const HeaderMap headers = run(buildHeaders(c.isMultipart));
        EXPECT_EQ(headers.contains("Content-Type"), c.contentType.has_value());
        EXPECT_EQ(headers.contains("Authorization"), c.authorization.has_value());
        // Seven headers are in every case. A token without multipart gives 7 + 1 + 1 = 9, a token
        // with multipart 7 + 0 + 1 = 8, and multipart without a token stays at 7.
        EXPECT_EQ(headers.size(), 7 + int(c.contentType.has_value()) + int(c.authorization.has_value()));
        // The "(none)" default makes a missing header comparable with the row's nullopt, and a
        // wrong value shows up in the failure text.
        EXPECT_EQ(headers.value("Content-Type", "(none)"), c.contentType.value_or("(none)"));
        EXPECT_EQ(headers.value("Authorization", "(none)"), c.authorization.value_or("(none)"));
        EXPECT_EQ(headers.names().mid(0, 7), (QStringList{"Accept", "x-device", "x-devicename", "x-version", "x-androidversion", "x-device-id", "x-serial-number"}));
    }
}

TEST_F(HeadersTest, WithoutPrefsTheTokenComesFromTheStoresOwnInstance)
{
    // This copy of the shared pointer keeps the store alive when Constants::prefs lets go of it
    // two lines on.
    auto instance = Constants::prefs;
    run(instance->setString(StoreKeys::kAccessToken, "from-instance"));
    Constants::prefs.reset();
    KeyValueStore::setInstance(instance);
    EXPECT_EQ(run(buildHeaders()).value("Authorization"), "Bearer from-instance");
}

TEST_F(HeadersTest, FreshInstallationCreatesOneDesktopIdentityInBothKeys)
{
    // The four digits come from the millisecond within the second: 1000 + m / 1000 * 8999,
    // halves rounded away from zero.
    const struct {
        qint64 millisecond;
        const char* number;
    } cases[] = {{0, "1000"}, {1, "1009"}, {500, "5500"}, {999, "9990"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.millisecond);
        freshStore();
        // Set before the first request, because the id takes its time from this clock. For 1 ms
        // the number is 1000 + 8.999, rounded to 1009; for 500 ms it is 5499.5, rounded to 5500.
        clock.clock.setNow(kStart + c.millisecond);
        const QString expected = QStringLiteral("desktop_%1_%2").arg(kStart + c.millisecond).arg(c.number);
        EXPECT_EQ(run(buildHeaders()).value("x-device-id"), expected);
        EXPECT_EQ(store().getString(StoreKeys::kDeviceId), expected);
        EXPECT_EQ(store().getString(StoreKeys::kDesktopDeviceId), expected);
        // Kept: a later run reads it back instead of making another.
        clock.clock.advance(60'000);
        // A second store opened on the same folder sees only what was written to disk, so this
        // proves more than reading the first store again.
        EXPECT_EQ(openStore(dir->path(), std::make_shared<FakeSecretStore>())->getString(StoreKeys::kDesktopDeviceId), expected);
        // The clock is a minute further on, so an identity made now would carry another time and
        // fail here.
        EXPECT_EQ(run(DeviceInfoHelper::getDeviceId()), expected);
    }
}

TEST_F(HeadersTest, DeviceIdOfAnotherKindOrEmptyIsNotUsedAndLeftAsItIs)
{
    const struct {
        const char* name;
        std::function<QCoro::Task<void>(KeyValueStore&)> prepare;
        // The kind that the key must still have after the headers were built.
        ValueKind kind;
    } cases[] = {
        {"integer 42", [](KeyValueStore& s) { return s.setInt(StoreKeys::kDeviceId, 42); }, ValueKind::Integer},
        {"empty text", [](KeyValueStore& s) { return s.setString(StoreKeys::kDeviceId, ""); }, ValueKind::Text},
        {"flag", [](KeyValueStore& s) { return s.setBool(StoreKeys::kDeviceId, true); }, ValueKind::Flag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        run(c.prepare(store()));
        const QString id = run(buildHeaders()).value("x-device-id");
        EXPECT_TRUE(kDesktopId.match(id).hasMatch()) << id.toStdString();
        // The new identity goes to the desktop key only. The unusable value under kDeviceId keeps
        // its place, which the next check confirms by its kind.
        EXPECT_EQ(store().getString(StoreKeys::kDesktopDeviceId), id);
        EXPECT_EQ(store().kindOf(StoreKeys::kDeviceId), c.kind);
    }
    // The store still belongs to the last row, the flag, so its value can be checked as well as
    // its kind.
    EXPECT_EQ(store().getBool(StoreKeys::kDeviceId), true);

    // The integer row's store is gone by now, so its value is checked with a new one.
    freshStore();
    run(store().setInt(StoreKeys::kDeviceId, 42));
    run(buildHeaders());
    EXPECT_EQ(store().getInt(StoreKeys::kDeviceId), 42);
}

TEST_F(HeadersTest, StoredDeviceIdTextIsUsedAsItIs)
{
    run(store().setString(StoreKeys::kDeviceId, "legacy-device-7"));
    EXPECT_EQ(run(buildHeaders()).value("x-device-id"), "legacy-device-7");
    EXPECT_FALSE(store().containsKey(StoreKeys::kDesktopDeviceId)); // no identity made
}

TEST_F(HeadersTest, DeviceDetailsAreCachedForTwelveHours)
{
    const QString first = run(buildHeaders()).value("x-device-id");
    // Written behind the cache: the store now disagrees with the cached details, which shows which
    // of the two answers.
    run(store().setString(StoreKeys::kDeviceId, "changed"));
    clock.clock.advance(DeviceInfoHelper::kDetailsLifetimeMs - 1);
    EXPECT_EQ(run(buildHeaders()).value("x-device-id"), first);
    // At an age of exactly kDetailsLifetimeMs the details are already stale; one millisecond
    // earlier they still answered.
    clock.clock.advance(1);
    EXPECT_EQ(run(buildHeaders()).value("x-device-id"), "changed");
}

TEST_F(HeadersTest, ConcurrentFirstCallsMakeOneIdentity)
{
    // Started together; the clock moves between them, so separate creations would differ.
    auto details = DeviceInfoHelper::getDeviceDetails();
    clock.clock.advance(7);
    auto id = DeviceInfoHelper::getDeviceId();
    clock.clock.advance(7);
    auto headers = buildHeaders();

    // The three tasks are finished only now, after all of them were started, so they overlap.
    const QString fromDetails = run(std::move(details)).value("device_id");
    EXPECT_TRUE(kDesktopId.match(fromDetails).hasMatch()) << fromDetails.toStdString();
    EXPECT_EQ(run(std::move(id)), fromDetails);
    EXPECT_EQ(run(std::move(headers)).value("x-device-id"), fromDetails);
    auto onDisk = openStore(dir->path(), std::make_shared<FakeSecretStore>());
    EXPECT_EQ(onDisk->getString(StoreKeys::kDesktopDeviceId), fromDetails);
    EXPECT_EQ(onDisk->getString(StoreKeys::kDeviceId), fromDetails);
}

TEST(HeaderMap, SetReplacesInPlaceOrAppendsNamesCompareExactly)
{
    HeaderMap headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    headers.set("Accept", "text/plain");
    // Differs from the next name only in its first letter and must stay an entry of its own.
    headers.set("authorization", "Bearer a");
    headers.set("Authorization", "Bearer b");
    EXPECT_EQ(headers.names(), (QStringList{"Accept", "Content-Type", "authorization", "Authorization"}));
    EXPECT_EQ(headers.value("Accept"), "text/plain");
    EXPECT_EQ(headers.value("Authorization"), "Bearer b");
    EXPECT_EQ(headers.value("X-Missing", "none"), "none");
    EXPECT_TRUE(headers.remove("Content-Type"));
    EXPECT_FALSE(headers.remove("Content-Type"));
    EXPECT_FALSE(headers.contains("Content-Type"));
    // Four names were present after the calls to set, and one was removed.
    EXPECT_EQ(headers.size(), 3);
}
