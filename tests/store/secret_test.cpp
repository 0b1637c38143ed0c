/*
 * Checks how the access token is kept in the settings folder: protected on disk, readable after a
 * reopening, and given up when its key, its text or the file permissions are not in order. Most
 * tests write through one store, look at the raw files, then open a second store on the same
 * folder to see what really reached the disk. DesktopSecretProtector is used with its keyring
 * ruled out where the key file is under test, and FakeSecretStore where protection has to fail or
 * wait. Store and protector calls return tasks, which run() drives to their end.
 */
#include "owned_file.h"
#include "store_test_support.h"

#include "platform/log.h"
#include "platform/secret/desktop_secret_protector.h"
#include "platform/secret/secret_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using namespace bx;
using namespace bx::test;

namespace {

const QString kToken = QStringLiteral("1873|Zq9fKc2LwT7xYp4M");

// Each call builds a new protector, so a store opened with it can read older secrets only through
// the key file in the folder. Ruling out the keyring keeps the result independent of the desktop
// the tests run on.
std::shared_ptr<SecretProtector> fileKeyProtector(const QString& dir)
{
    return std::make_shared<DesktopSecretProtector>(dir, DesktopSecretProtector::Keyring::Never);
}

// What the file holds under `key`, as written.
QString storedText(const QString& file, const QString& key)
{
    // A missing file, broken JSON or an absent key all end as an empty string, because each Qt
    // step passes on an empty value instead of failing.
    return QJsonDocument::fromJson(readRaw(file)).object().value("values").toObject().value(key).toObject().value("value").toString();
}

// True when no file of `dir` contains `secret` (nor its UTF-8 bytes in any form we write).
bool folderFreeOf(const QString& dir, const QString& secret)
{
    // Only the folder's direct entries are searched, hidden ones included; an entry that readRaw
    // can't open counts as empty.
    for (const QString& name : listFolder(dir)) {
        if (readRaw(dir + "/" + name).contains(secret.toUtf8()))
            return false;
    }
    return true;
}

class SecretAtRestTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString dir() const { return tmp.path(); }
    QString file() const { return tmp.filePath(KeyValueStore::kFileName); }
};

} // namespace

TEST_F(SecretAtRestTest, TokenIsEncryptedOnDiskAndReadBackAfterReopening)
{
    {
        // The inner scope gives up this store before the folder is examined and opened again.
        auto store = openStore(dir(), fileKeyProtector(dir()));
        run(store->setString("access_token", kToken));
        run(store->setString("username", "Asha"));
        EXPECT_EQ(store->getString("access_token"), kToken);
    }
    EXPECT_TRUE(folderFreeOf(dir(), kToken));
    EXPECT_TRUE(storedText(file(), "access_token").startsWith(DesktopSecretProtector::kFileMark));
    EXPECT_EQ(storedText(file(), "username"), "Asha"); // other keys stay as they are

    const QString keyFile = tmp.filePath(DesktopSecretProtector::kKeyFileName);
    EXPECT_EQ(readRaw(keyFile).size(), 32);
    // The mode matters beyond privacy: a key file with group or other bits is refused at the next
    // opening.
    EXPECT_EQ(modeOf(keyFile), 0600);

    // A new protector (a new run) finds the key again.
    EXPECT_EQ(openStore(dir(), fileKeyProtector(dir()))->getString("access_token"), kToken);
}

TEST_F(SecretAtRestTest, SameTokenProtectedTwiceGivesDifferentTexts)
{
    DesktopSecretProtector protector(dir(), DesktopSecretProtector::Keyring::Never);
    const QString a = run(protector.protect(kToken));
    const QString b = run(protector.protect(kToken));
    EXPECT_NE(a, b); // a fresh nonce each time
    // The first text is opened after the second was made, so a later protect() must not replace
    // the key that earlier texts depend on.
    EXPECT_EQ(run(protector.unprotect(a)), kToken);
    EXPECT_EQ(run(protector.unprotect(b)), kToken);
}

TEST_F(SecretAtRestTest, ClearTokenOfAnOlderInstallationIsReadAndThenKeptProtected)
{
    // The file is written by hand with the token in clear and no key file beside it. It has to be
    // owner-only, or the store would refuse it before reading the token.
    writeOwned(file(), QStringLiteral(R"({"format":"brontivex-settings","version":1,"values":{
        "access_token":{"kind":"text","value":"%1"},"user_id":{"kind":"integer","value":7}}})").arg(kToken).toUtf8());
    auto store = openStore(dir(), fileKeyProtector(dir()));
    EXPECT_EQ(store->getString("access_token"), kToken);
    EXPECT_EQ(store->getInt("user_id"), 7);
    // No set call has been made, so opening and reading alone must have replaced the clear text on
    // disk.
    EXPECT_TRUE(folderFreeOf(dir(), kToken));
    EXPECT_EQ(openStore(dir(), fileKeyProtector(dir()))->getString("access_token"), kToken);
}

TEST_F(SecretAtRestTest, UnrecoverableTokenReadsAbsentAndIsKeptAsFound)
{
    // Each damage function may change the folder, the stored text or both; the text is then
    // written back into a new settings file.
    const struct {
        const char* name;
        std::function<void(const QString& dir, QString& stored)> damage;
    } cases[] = {
        {"key file gone", [](const QString& d, QString&) { QFile::remove(d + "/" + DesktopSecretProtector::kKeyFileName); }},
        {"text altered", [](const QString&, QString& stored) {
             // A character inside the base64 (the last ones may carry only padding bits).
             const int at = int(qstrlen(DesktopSecretProtector::kFileMark)) + 20;
             // An 'A' becomes 'B' and everything else becomes 'A', so the character always changes
             // and the text stays valid base64.
             stored[at] = stored[at] == 'A' ? 'B' : 'A';
         }},
        {"not base64", [](const QString&, QString& stored) { stored += "*"; }},
        {"keyring text, no keyring", [](const QString&, QString& stored) {
             // Only the mark is exchanged, so the text claims to come from a keyring that this
             // protector never uses.
             stored = DesktopSecretProtector::kKeyringMark + stored.mid(int(qstrlen(DesktopSecretProtector::kFileMark)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(KeyValueStore::kFileName);
        // The temporary store lives until run() returns, so the settings and key files are
        // complete before they are damaged.
        run(openStore(folder.path(), fileKeyProtector(folder.path()))->setString("access_token", kToken));
        QString stored = storedText(path, "access_token");
        c.damage(folder.path(), stored);
        writeOwned(path, QStringLiteral(R"({"format":"brontivex-settings","version":1,"values":{"access_token":{"kind":"text","value":"%1"}}})")
                           .arg(stored).toUtf8());

        auto store = openStore(folder.path(), fileKeyProtector(folder.path()));
        EXPECT_FALSE(store->getString("access_token"));
        EXPECT_FALSE(store->containsKey("access_token"));
        // Writing another key writes the settings file again, and the text that couldn't be opened
        // has to pass through unchanged.
        run(store->setString("username", "Asha"));
        EXPECT_EQ(storedText(path, "access_token"), stored); // another session may still open it

        // A new token takes the place of the kept text. Where the key file was removed, this also
        // needs a new key.
        run(store->setString("access_token", "fresh"));
        EXPECT_EQ(openStore(folder.path(), fileKeyProtector(folder.path()))->getString("access_token"), "fresh");
    }
}

TEST_F(SecretAtRestTest, FailedProtectionFailsTheWriteAndStoresNothing)
{
    // Both stores of this test share one fake, so the second can open whatever the first had
    // protected.
    auto secrets = std::make_shared<FakeSecretStore>();
    auto store = openStore(dir(), secrets);
    run(store->setString("access_token", "first"));
    secrets->failProtect = true;
    // The failure comes out of the task when it is run, and as the store's own error type.
    EXPECT_THROW(run(store->setString("access_token", kToken)), StoreWriteError);
    EXPECT_TRUE(folderFreeOf(dir(), kToken));
    // The old token is not left on disk to disagree with memory.
    EXPECT_FALSE(openStore(dir(), secrets)->containsKey("access_token"));
}

TEST_F(SecretAtRestTest, ChangesMadeWhileProtectionRunsAreNotUndoneByIt)
{
    auto secrets = std::make_shared<FakeSecretStore>();
    auto store = openStore(dir(), secrets);

    secrets->hold = true;
    // QCoro tasks start when they are called, so both writes are under way before run() waits for
    // the second one. That one must finish although the token is still held.
    auto write = store->setString("access_token", kToken);
    auto other = store->setInt("user_id", 5); // flushes while the token waits for protection
    run(std::move(other));
    EXPECT_TRUE(folderFreeOf(dir(), kToken));
    // The removal is asked for before the release, so the protected token arrives after a newer
    // change and must not bring the key back.
    auto removal = store->remove("access_token");
    secrets->release();
    run(std::move(write));
    run(std::move(removal));
    EXPECT_FALSE(store->containsKey("access_token"));
    EXPECT_FALSE(openStore(dir(), secrets)->containsKey("access_token"));

    // Two writes under way: the later one is what stays.
    secrets->hold = true;
    // Both writes begin while protection is held, so the order of the calls has to decide the
    // result, in memory and on disk.
    auto older = store->setString("access_token", "older");
    auto newer = store->setString("access_token", "newer");
    secrets->release();
    run(std::move(older));
    run(std::move(newer));
    EXPECT_EQ(store->getString("access_token"), "newer");
    EXPECT_EQ(openStore(dir(), secrets)->getString("access_token"), "newer");
}

TEST(SecretService, FoundOnlyWhenItsNameIsOnTheBusAndNeverWaitedForLong)
{
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QProcess bus;
    // With --nofork the daemon stays the direct child of this QProcess, so kill() ends it;
    // --print-address puts the address on the output read below.
    bus.start(daemon, {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();

    {
        // The name is registered on a different connection from the one that asks, so the answer
        // has to come from the bus.
        QDBusConnection client = QDBusConnection::connectToBus(address, "secret-check-client");
        QDBusConnection service = QDBusConnection::connectToBus(address, "secret-check-service");
        ASSERT_TRUE(client.isConnected());
        EXPECT_FALSE(run(secretServiceRunning(client)));
        ASSERT_TRUE(service.registerService("org.freedesktop.secrets"));
        EXPECT_TRUE(run(secretServiceRunning(client)));
    }
    // Qt closes a named connection only once no QDBusConnection object refers to it, hence the
    // scope that ends just above.
    QDBusConnection::disconnectFromBus("secret-check-client");
    QDBusConnection::disconnectFromBus("secret-check-service");
    bus.kill();
    bus.waitForFinished();

    QElapsedTimer timer;
    timer.start();
    // Nothing can listen at this path, so the check gets a connection that was never made. It must
    // answer false, and within two seconds including the attempt to connect.
    QDBusConnection gone = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "secret-check-gone");
    EXPECT_FALSE(run(secretServiceRunning(gone)));
    EXPECT_LT(timer.elapsed(), 2000);
    QDBusConnection::disconnectFromBus("secret-check-gone");
}

TEST_F(SecretAtRestTest, WithoutASessionBusTheKeyFileIsUsed)
{
    // The variables belong to the whole process, so their values are kept and put back for the
    // tests that follow.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A session bus can be found by its address or as a socket in the runtime directory, so both
    // variables have to go.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    auto store = openStore(dir(), makeDesktopSecretProtector(dir()));
    // The write is finished before the variables return, so protection can't find the bus halfway
    // through.
    run(store->setString("access_token", kToken));
    if (!address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);

    EXPECT_TRUE(storedText(file(), "access_token").startsWith(DesktopSecretProtector::kFileMark));
    EXPECT_TRUE(QFile::exists(tmp.filePath(DesktopSecretProtector::kKeyFileName)));
    EXPECT_TRUE(folderFreeOf(dir(), kToken));
}

namespace {

// The platform's log lines while it lives.
struct PlatformLog {
    // The sink holds a pointer to this object, which therefore must stay where it is until the
    // destructor takes the sink away.
    PlatformLog() { bx::setLogSink([this](bx::LogLevel, const QString& line) { lines << line; }); }
    ~PlatformLog() { bx::setLogSink({}); }
    int count(const QString& part) const { return int(lines.filter(part).size()); }
    QStringList lines;
};

QStringList refusedFiles(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("settings.json.refused-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST_F(SecretAtRestTest, WithoutASecretServiceTheLogSaysOnceThatTheFolderAloneGuardsTheSession)
{
    // The log is set up before the protector so that no line of its start is missed.
    PlatformLog log;
    DesktopSecretProtector protector(dir(), DesktopSecretProtector::Keyring::Never);
    const QString a = run(protector.protect(kToken));
    run(protector.protect(kToken));
    EXPECT_EQ(run(protector.unprotect(a)), kToken);
    // Two protect() calls and one unprotect() have run by now, yet the notice must appear a single
    // time.
    EXPECT_EQ(log.count("protected only by the permissions of " + dir()), 1) << log.lines.join('\n').toStdString();
}

TEST_F(SecretAtRestTest, AFolderWhoseKeyOrSettingsOthersCanReadStartsSignedOut)
{
    // Each mode adds something to 0600: 0640 adds reading by the group, 0604 reading by others,
    // 0620 writing by the group, and 0644 reading by both. A check of one bit alone would miss
    // some of them.
    const struct {
        const char* name;
        QString file;
        int mode;
    } cases[] = {
        {"key file group-readable", DesktopSecretProtector::kKeyFileName, 0640},
        {"key file world-readable", DesktopSecretProtector::kKeyFileName, 0604},
        {"settings group-writable", KeyValueStore::kFileName, 0620},
        {"settings world-readable", KeyValueStore::kFileName, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        {
            auto store = openStore(folder.path(), fileKeyProtector(folder.path()));
            run(store->setString("access_token", kToken));
            run(store->setInt("verify_sms", 1));
            run(store->setString("selectedLoginType", "garage"));
        }
        const QString exposed = folder.filePath(c.file);
        // An assertion, because the rest of the case means nothing unless the mode really changed.
        ASSERT_EQ(::chmod(QFile::encodeName(exposed).constData(), mode_t(c.mode)), 0);

        // Capturing starts after the setup, so the counts below cover only the reopening.
        PlatformLog log;
        auto store = openStore(folder.path(), fileKeyProtector(folder.path()));
        // Nothing of the session is taken: no token, and nothing that would send the splash home.
        EXPECT_FALSE(store->getString("access_token"));
        // The plain values must be gone too, even when only the key file was exposed and the
        // settings file was owner-only.
        EXPECT_TRUE(store->getKeys().isEmpty()) << store->getKeys().join(',').toStdString();
        EXPECT_EQ(log.count(exposed + " is open to other users"), 1) << log.lines.join('\n').toStdString();
        EXPECT_EQ(log.count("the program starts signed out"), 1);
        // The settings are kept aside, owner-only, not overwritten.
        const QStringList aside = refusedFiles(folder.path());
        ASSERT_EQ(aside.size(), 1);
        // The file set aside is narrowed to 0600 even in the cases where it had been opened to
        // 0620 or 0644.
        EXPECT_EQ(modeOf(folder.filePath(aside.first())), 0600);
        EXPECT_FALSE(QFile::exists(folder.filePath(KeyValueStore::kFileName)));

        // Signing in again works and leaves both files owner-only, with a key of its own.
        run(store->setString("access_token", "fresh"));
        EXPECT_EQ(modeOf(folder.filePath(KeyValueStore::kFileName)), 0600);
        EXPECT_EQ(modeOf(folder.filePath(DesktopSecretProtector::kKeyFileName)), 0600);
        EXPECT_EQ(openStore(folder.path(), fileKeyProtector(folder.path()))->getString("access_token"), "fresh");
    }
}

TEST_F(SecretAtRestTest, TheProtectorItselfRefusesAKeyFileOthersCanRead)
{
    DesktopSecretProtector first(dir(), DesktopSecretProtector::Keyring::Never);
    const QString sealed = run(first.protect(kToken));
    const QString keyFile = tmp.filePath(DesktopSecretProtector::kKeyFileName);
    // The old key is remembered so that the replacement can be told from it.
    const QByteArray exposedKey = readRaw(keyFile);
    ASSERT_EQ(::chmod(QFile::encodeName(keyFile).constData(), 0644), 0);

    PlatformLog log;
    // A second protector has to read the key file itself, while the first one has already worked
    // with the key.
    DesktopSecretProtector second(dir(), DesktopSecretProtector::Keyring::Never);
    // Only the mode has changed and the key would still fit, so the refusal rests on the
    // permissions alone.
    EXPECT_FALSE(run(second.unprotect(sealed)));
    EXPECT_EQ(log.count("Settings key file " + keyFile + " is open to other users (mode 0644)"), 1)
        << log.lines.join('\n').toStdString();
    // A new secret gets a new key in an owner-only file; the exposed key opens nothing new.
    const QString fresh = run(second.protect(QStringLiteral("fresh")));
    EXPECT_EQ(modeOf(keyFile), 0600);
    EXPECT_NE(readRaw(keyFile), exposedKey);
    // A third protector opens the new text, which shows that the new key was written to the file
    // and not just held in memory.
    EXPECT_EQ(run(DesktopSecretProtector(dir(), DesktopSecretProtector::Keyring::Never).unprotect(fresh)), "fresh");
}
