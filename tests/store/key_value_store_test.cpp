/*
 * Checks the key-value store from both ends: what its readers return from memory, and what its
 * settings file holds, read directly or through a second store on the same folder. A write changes
 * memory as it is called and hands back a task that ends once the file is written. Later tests
 * hold that file write with WriteGate and count finished waiters through noteEnd() to see what
 * happens in between, the last one across a program quit.
 */
#include "owned_file.h"
#include "store_test_support.h"
#include "platform/state/async.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>

using namespace bx;
using namespace bx::test;

namespace {

// Reads `key` with the reader of `kind`, as a QVariant (invalid when absent).
QVariant readAs(const KeyValueStore& store, const QString& key, ValueKind kind)
{
    // An absent value becomes an invalid QVariant, while a stored "" or 0 stays a valid one, so
    // tests can tell absent from empty.
    auto wrap = [](const auto& value) { return value ? QVariant::fromValue(*value) : QVariant(); };
    switch (kind) {
    case ValueKind::Text: return wrap(store.getString(key));
    case ValueKind::Integer: return wrap(store.getInt(key));
    case ValueKind::Decimal: return wrap(store.getDouble(key));
    case ValueKind::Flag: return wrap(store.getBool(key));
    case ValueKind::TextList: return wrap(store.getStringList(key));
    }
    return {};
}

// Picks the setter from the type inside the QVariant. Integers must be put in as qint64: a plain
// int has another type id and would fall through to the list setter.
QCoro::Task<void> writeAs(KeyValueStore& store, const QString& key, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return store.setString(key, value.toString());
    case QMetaType::LongLong: return store.setInt(key, value.toLongLong());
    case QMetaType::Double: return store.setDouble(key, value.toDouble());
    case QMetaType::Bool: return store.setBool(key, value.toBool());
    default: return store.setStringList(key, value.toStringList());
    }
}

const ValueKind kAllKinds[] = {ValueKind::Text, ValueKind::Integer, ValueKind::Decimal, ValueKind::Flag, ValueKind::TextList};

struct Sample {
    const char* key;
    ValueKind kind;
    QVariant value;
};

// Values at the edges of each kind; 2.0 must stay a decimal, "5" a text.
const std::vector<Sample>& samples()
{
    // int_beyond_double is 2^53 + 1, which a double rounds to 9007199254740992, so passing
    // integers through doubles would lose the last digit. JSON has no number for decimal_inf. NaN
    // is left out because it never equals itself and would fail the comparisons; one test adds it
    // by hand.
    static const std::vector<Sample> s{
        {"text", ValueKind::Text, QVariant(QStringLiteral("Grüße \"quoted\"\nline ✓"))},
        {"text_empty", ValueKind::Text, QVariant(QString(""))},
        {"text_number", ValueKind::Text, QVariant(QStringLiteral("5"))},
        {"int_max", ValueKind::Integer, QVariant(std::numeric_limits<qint64>::max())},
        {"int_min", ValueKind::Integer, QVariant(std::numeric_limits<qint64>::min())},
        {"int_beyond_double", ValueKind::Integer, QVariant(qint64(9007199254740993LL))},
        {"int_zero", ValueKind::Integer, QVariant(qint64(0))},
        {"decimal_whole", ValueKind::Decimal, QVariant(2.0)},
        {"decimal_tenth", ValueKind::Decimal, QVariant(0.1)},
        {"decimal_tiny", ValueKind::Decimal, QVariant(-1.5e-300)},
        {"decimal_inf", ValueKind::Decimal, QVariant(-std::numeric_limits<double>::infinity())},
        {"flag_false", ValueKind::Flag, QVariant(false)},
        {"flag_true", ValueKind::Flag, QVariant(true)},
        {"list", ValueKind::TextList, QVariant(QStringList{"a", "", "ü,b"})},
        {"list_empty", ValueKind::TextList, QVariant(QStringList{})},
    };
    return s;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
    QString dir() const { return tmp.path(); }
    QString file() const { return tmp.filePath(KeyValueStore::kFileName); }
};

} // namespace

// Reads each of the 15 samples with all 5 readers: the one of its own kind must return the value
// and the other 4 must throw. No kind is converted into another, so "5" does not read as an
// integer, nor does 2.0.
TEST_F(KeyValueStoreTest, KindsAreKeptApartAndAbsentKeysReadEmpty)
{
    auto store = openStore(dir(), secrets);
    for (const Sample& sample : samples())
        run(writeAs(*store, sample.key, sample.value));

    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.key);
        EXPECT_EQ(store->kindOf(sample.key), sample.kind);
        for (ValueKind reader : kAllKinds) {
            if (reader == sample.kind) {
                EXPECT_EQ(readAs(*store, sample.key, reader), sample.value);
                continue;
            }
            try {
                readAs(*store, sample.key, reader);
                ADD_FAILURE() << "read as " << kindName(reader).toStdString() << " did not fail";
            } catch (const StoreKindError& e) {
                EXPECT_EQ(e.held, sample.kind);
                EXPECT_EQ(e.asked, reader);
                EXPECT_EQ(e.key, sample.key);
            }
        }
    }
    for (ValueKind reader : kAllKinds)
        EXPECT_FALSE(readAs(*store, "absent", reader).isValid());
    EXPECT_FALSE(store->containsKey("absent"));
    EXPECT_FALSE(store->kindOf("absent"));
}

TEST_F(KeyValueStoreTest, ReopenedStoreReadsBackEveryKind)
{
    {
        auto store = openStore(dir(), secrets);
        for (const Sample& sample : samples())
            run(writeAs(*store, sample.key, sample.value));
        // Checked by isnan below, since an equality check on NaN fails even when it was stored
        // well.
        run(store->setDouble("decimal_nan", std::nan("")));
    }
    auto reopened = openStore(dir(), secrets);
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.key);
        ASSERT_EQ(reopened->kindOf(sample.key), sample.kind);
        EXPECT_EQ(readAs(*reopened, sample.key, sample.kind), sample.value);
    }
    ASSERT_TRUE(reopened->getDouble("decimal_nan"));
    EXPECT_TRUE(std::isnan(*reopened->getDouble("decimal_nan")));
    EXPECT_EQ(reopened->getKeys().size(), qsizetype(samples().size() + 1));
}

TEST_F(KeyValueStoreTest, WriteChangesMemoryAtOnceAndDiskWhenAwaited)
{
    auto store = openStore(dir(), secrets);
    // Neither task has been awaited yet, but the second call already replaced 41 in memory.
    // Awaiting both in turn must leave 42 on disk and not bring back the older value.
    auto write = store->setInt("user_id", 41);
    auto replace = store->setInt("user_id", 42);
    EXPECT_EQ(store->getInt("user_id"), 42); // before any flush ran
    run(std::move(write));
    run(std::move(replace));
    EXPECT_EQ(openStore(dir(), secrets)->getInt("user_id"), 42);

    run(store->remove("user_id"));
    EXPECT_FALSE(store->containsKey("user_id"));
    EXPECT_FALSE(openStore(dir(), secrets)->containsKey("user_id"));
    run(store->remove("never_there")); // not a failure
}

namespace {
// Awaits a write; records whether it went on after it and when its frame was freed.
QCoro::Task<void> awaitWrite(QCoro::Task<void> write, std::shared_ptr<QStringList> trace)
{
    // Lives in the coroutine's frame, so its destructor reports when the frame goes, whether the
    // body finished or was dropped while suspended.
    struct Freed {
        std::shared_ptr<QStringList> trace;
        ~Freed() { trace->append(QStringLiteral("freed")); }
    } marker{trace};
    co_await std::move(write);
    trace->append(QStringLiteral("went on"));
}
} // namespace

TEST_F(KeyValueStoreTest, AFlushTheProgramEndsBeforeStillWritesTheChangeAndItsWaiterUnwinds)
{
    auto store = openStore(dir(), secrets);
    auto trace = std::make_shared<QStringList>();
    startDetached(awaitWrite(store->setInt("user_id", 43), trace), QStringLiteral("save the user"));
    EXPECT_TRUE(trace->isEmpty());
    // The program ends before the event loop flushes: the queued flush is dropped.
    QCoreApplication::removePostedEvents(nullptr, QEvent::MetaCall);
    // Dropping the queued flush destroys the waiting frame: "freed" without "went on" means
    // nothing ran past the co_await.
    EXPECT_EQ(*trace, QStringList{QStringLiteral("freed")});
    store.reset();
    // Another turn after the store is gone must not resume the frame that was already freed.
    QCoreApplication::processEvents();
    EXPECT_EQ(*trace, QStringList{QStringLiteral("freed")});
    // The queued flush did not run, yet 43 has to be in the file once the store is gone.
    EXPECT_EQ(openStore(dir(), secrets)->getInt("user_id"), 43);
}

TEST_F(KeyValueStoreTest, FileIsOwnerOnlyInAnOwnerOnlyFolderAndWrittenWhole)
{
    const QString nested = tmp.filePath("profile/data");
    auto store = openStore(nested, secrets);
    run(store->setString("country_code", "+91"));
    EXPECT_EQ(modeOf(nested), 0700);
    EXPECT_EQ(modeOf(store->filePath()), 0600);
    // The atomic write leaves no temporary file beside the store.
    EXPECT_EQ(listFolder(nested), QStringList{KeyValueStore::kFileName});

    // A file an older version left readable to others is tightened on the next write.
    QFile::setPermissions(store->filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Makes sure the wider mode really took, or the 0600 check after the write would prove
    // nothing.
    ASSERT_EQ(modeOf(store->filePath()), 0644);
    run(store->setBool("is_logged_in", true));
    EXPECT_EQ(modeOf(store->filePath()), 0600);
}

// A failed write is reported to its caller but not rolled back: "Asha" stays in memory. The next
// write saves everything held there, so storing user_id carries the username to disk as well.
TEST_F(KeyValueStoreTest, FailedWriteFailsTheAwaitKeepsMemoryAndTheNextWriteSavesAll)
{
    auto store = openStore(dir(), secrets);
    run(store->setString("email", "a@b.in"));

    // A folder where the file should be: the write cannot land.
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    EXPECT_THROW(run(store->setString("username", "Asha")), StoreWriteError);
    EXPECT_EQ(store->getString("username"), "Asha");

    // rmdir works on an empty folder only, so this also shows that the failed write left nothing
    // inside.
    ASSERT_TRUE(QDir().rmdir(file()));
    run(store->setInt("user_id", 3));
    auto reopened = openStore(dir(), secrets);
    EXPECT_EQ(reopened->getString("email"), "a@b.in");
    EXPECT_EQ(reopened->getString("username"), "Asha");
    EXPECT_EQ(reopened->getInt("user_id"), 3);
}

// These five kinds of unreadable file must end the same way: an empty store, the old bytes under
// another name, and a store that can be written again. Well-formed JSON with version 99 is among
// them, so data in a newer format is kept and not overwritten.
TEST_F(KeyValueStoreTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty)
{
    const QByteArray valid = R"({"format":"brontivex-settings","version":1,"values":{"user_id":{"kind":"integer","value":7}}})";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not json", "{{{ garbage"},
        {"truncated", valid.left(valid.size() / 2)},
        {"another shape", "[1, 2, 3]"},
        {"newer version", R"({"format":"brontivex-settings","version":99,"values":{}})"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(KeyValueStore::kFileName);
        writeOwned(path, c.bytes);

        auto store = openStore(folder.path(), secrets);
        EXPECT_TRUE(store->getKeys().isEmpty());
        const QStringList aside = QDir(folder.path()).entryList({"settings.json.corrupt-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(readRaw(folder.filePath(aside.first())), c.bytes);
        EXPECT_EQ(modeOf(folder.filePath(aside.first())), 0600);

        run(store->setInt("user_id", 8));
        EXPECT_EQ(openStore(folder.path(), secrets)->getInt("user_id"), 8);
        EXPECT_EQ(readRaw(folder.filePath(aside.first())), c.bytes);
    }
}

// One good entry survives among four bad ones: text where an integer is declared, 2.5 as an
// integer, a kind that does not exist and a list with a number in it. The list goes as a whole,
// without keeping "a".
TEST_F(KeyValueStoreTest, DamagedEntriesAreDroppedButTheFileIsKeptAside)
{
    const QByteArray bytes = R"({"format":"brontivex-settings","version":1,"values":{
        "email":{"kind":"text","value":"a@b.in"},
        "user_id":{"kind":"integer","value":"seven"},
        "ratio":{"kind":"integer","value":2.5},
        "odd":{"kind":"colour","value":"red"},
        "tags":{"kind":"list","value":["a",1]}}})";
    writeOwned(file(), bytes);
    auto store = openStore(dir(), secrets);
    EXPECT_EQ(store->getKeys(), QStringList{"email"});
    EXPECT_EQ(store->getString("email"), "a@b.in");
    const QStringList aside = QDir(dir()).entryList({"settings.json.corrupt-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readRaw(tmp.filePath(aside.first())), bytes);
}

// A JSON number 2 does not say whether it was an integer or a decimal, so the file names the kind
// next to the value.
TEST_F(KeyValueStoreTest, FileKeepsTheKindOfEachValue)
{
    auto store = openStore(dir(), secrets);
    run(store->setDouble("user_latitude_num", 2.0));
    run(store->setString("user_latitude", "2.0"));
    const QJsonObject values = QJsonDocument::fromJson(readRaw(file())).object().value("values").toObject();
    EXPECT_EQ(values.value("user_latitude_num").toObject().value("kind").toString(), "decimal");
    EXPECT_EQ(values.value("user_latitude").toObject().value("kind").toString(), "text");
    EXPECT_EQ(values.value("user_latitude").toObject().value("value").toString(), "2.0");
}

TEST(KeyValueStoreInstance, OneInstanceInTheDataFolderSharedByConcurrentFirstCallers)
{
    QTemporaryDir tmp;
    qputenv(KeyValueStore::kDataDirVariable, tmp.path().toUtf8());
    KeyValueStore::setInstance(nullptr);

    // Both calls are made before either is awaited, so the second cannot count on the first having
    // been awaited to its end.
    auto first = KeyValueStore::getInstance();
    auto second = KeyValueStore::getInstance();
    const auto a = run(std::move(first));
    const auto b = run(std::move(second));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, run(KeyValueStore::getInstance()));
    EXPECT_EQ(a->dataDir(), QDir::cleanPath(tmp.path()));

    // An explicit folder wins over the variable.
    QTemporaryDir other;
    EXPECT_EQ(run(KeyValueStore::open(other.path(), std::make_shared<FakeSecretStore>()))->dataDir(),
        QDir::cleanPath(other.path()));

    // tmp is deleted with this test, so the shared instance and the variable must not keep
    // pointing to it. With the variable gone, the default folder applies.
    KeyValueStore::setInstance(nullptr);
    qunsetenv(KeyValueStore::kDataDirVariable);
    EXPECT_TRUE(KeyValueStore::defaultDataDir().endsWith("/brontivex"));
}

namespace {
// Holds the store's file writes until released; notes how many came and on which thread.
struct WriteGate {
    // The mutex guards open; the two atomics are set on the writing thread and read from the
    // test's without it.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> entered{0};
    std::atomic<bool> onEventLoopThread{false};

    std::function<void()> hook()
    {
        // Captures this, so the gate has to outlive the writes that call the hook.
        return [this] {
            if (QThread::currentThread() == qApp->thread())
                onEventLoopThread = true;
            // Counted before the wait, so entered == 1 tells a test that a write has arrived at
            // the gate.
            ++entered;
            std::unique_lock lock(mutex);
            // A write held on the event loop's thread would hold the test too: it gives up.
            opened.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
        };
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

// Awaits `write`; notes its end in `*done` and its failure in `*failed`.
QCoro::Task<void> noteEnd(QCoro::Task<void> write, std::shared_ptr<int> done, std::shared_ptr<int> failed)
{
    try {
        co_await std::move(write);
    } catch (...) {
        // Failures are swallowed here and counted, and done goes up either way, so a test can wait
        // on done alone and then read failed.
        ++*failed;
    }
    ++*done;
}

// Reads the file itself, so it shows what the store's memory would hide. An absent key gives
// nullopt, as does content that is not a JSON object.
std::optional<qint64> intOnDisk(const QString& path, const char* key)
{
    const QJsonObject values = QJsonDocument::fromJson(readRaw(path)).object().value("values").toObject();
    if (!values.contains(key))
        return std::nullopt;
    return values.value(key).toObject().value("value").toInteger();
}
} // namespace

// Stops one write at the gate and looks at both sides: memory already has 7, the file has nothing,
// the caller still waits and the event loop keeps turning.
TEST_F(KeyValueStoreTest, AFileWriteHeldOffTheEventLoopLeavesTheWindowTurningAndReadsCurrent)
{
    auto store = openStore(dir(), secrets);
    WriteGate gate;
    store->setBeforeWrite(gate.hook());
    auto done = std::make_shared<int>(0);
    auto failed = std::make_shared<int>(0);
    startDetached(noteEnd(store->setInt("user_id", 7), done, failed), QStringLiteral("save the user"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.entered.load() == 1; }, 20000));

    // The write is under way and held: the event loop still turns, reads see the change.
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return turned; }, 5000));
    EXPECT_FALSE(gate.onEventLoopThread.load());
    EXPECT_EQ(store->getInt("user_id"), 7);
    EXPECT_EQ(intOnDisk(file(), "user_id"), std::nullopt);
    EXPECT_EQ(*done, 0); // the caller waits for the disk

    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done == 1; }, 20000));
    EXPECT_EQ(*failed, 0);
    EXPECT_EQ(intOnDisk(file(), "user_id"), 7);
}

TEST_F(KeyValueStoreTest, AFlushCountsAsInFlightFromItsChangeUntilItsWaiterGoesOnFailedOrNot)
{
    auto store = openStore(dir(), secrets);
    WriteGate gate;
    store->setBeforeWrite(gate.hook());
    auto done = std::make_shared<int>(0);
    auto failed = std::make_shared<int>(0);
    // The count is not tied to one store, so it must be 0 beforehand for the exact numbers below
    // to hold.
    ASSERT_EQ(KeyValueStore::writesInFlight(), 0);
    startDetached(noteEnd(store->setInt("user_id", 7), done, failed), QStringLiteral("save the user"));
    EXPECT_EQ(KeyValueStore::writesInFlight(), 1) << "queued for the next turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.entered.load() == 1; }, 20000));
    EXPECT_EQ(KeyValueStore::writesInFlight(), 1) << "on its way to the disk";
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done == 1; }, 20000));
    EXPECT_EQ(KeyValueStore::writesInFlight(), 0);

    // A write that fails is settled too: nothing is left for a test to wait on.
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file())) << "a folder where the file should be";
    // The gate is still open, so this write is not held and runs into the folder. done goes from 1
    // to 2 and failed from 0 to 1.
    startDetached(noteEnd(store->setInt("user_id", 8), done, failed), QStringLiteral("save again"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done == 2; }, 20000));
    EXPECT_EQ(*failed, 1);
    EXPECT_EQ(KeyValueStore::writesInFlight(), 0);
    ASSERT_TRUE(QDir().rmdir(file()));
}

// Four changes make two writes: the first carries 1 and is held, while 2, then 3 and the username,
// wait behind it. The second write takes the values as they stand by then, so 2 needs no write of
// its own and cannot land after 3.
TEST_F(KeyValueStoreTest, WritesThatRaceAWriteUnderWayLandAfterItAndTheNewestValueStays)
{
    auto store = openStore(dir(), secrets);
    WriteGate gate;
    store->setBeforeWrite(gate.hook());
    auto done = std::make_shared<int>(0);
    auto failed = std::make_shared<int>(0);
    startDetached(noteEnd(store->setInt("user_id", 1), done, failed), QStringLiteral("first"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.entered.load() == 1; }, 20000));

    // While the first is written, two more changes come, each flushed in a turn of its own.
    startDetached(noteEnd(store->setInt("user_id", 2), done, failed), QStringLiteral("second"));
    QCoreApplication::processEvents();
    startDetached(noteEnd(store->setInt("user_id", 3), done, failed), QStringLiteral("third"));
    startDetached(noteEnd(store->setString("username", "Asha"), done, failed), QStringLiteral("name"));
    QCoreApplication::processEvents();
    EXPECT_EQ(*done, 0);

    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done == 4; }, 20000));
    EXPECT_EQ(*failed, 0);
    // The changes that waited went out in one write, after the first.
    EXPECT_EQ(gate.entered.load(), 2);
    EXPECT_EQ(intOnDisk(file(), "user_id"), 3);
    auto reopened = openStore(dir(), secrets);
    EXPECT_EQ(reopened->getInt("user_id"), 3);
    EXPECT_EQ(reopened->getString("username"), "Asha");
}

TEST(KeyValueStoreQuit, TheQuitWaitsForTheWriteUnderWayAndWritesWhatStillWaits)
{
    QTemporaryDir tmp;
    WriteGate gate;
    // Connected before the store's own: the held write goes on as the quit begins.
    QObject guard;
    // Qt calls slots in the order they were connected, so the gate opens before the store waits
    // for its write; the other way round, that wait could last until the gate's 20 seconds ran
    // out. guard is destroyed before gate and ends the connection.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &guard, [&] { gate.release(); });
    auto store = openStore(tmp.path(), std::make_shared<FakeSecretStore>());
    store->setBeforeWrite(gate.hook());
    auto done = std::make_shared<int>(0);
    auto failed = std::make_shared<int>(0);
    startDetached(noteEnd(store->setInt("user_id", 9), done, failed), QStringLiteral("under way"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.entered.load() == 1; }, 20000));
    // Changed while the first write is held at the gate, so it has to go out during the quit.
    startDetached(noteEnd(store->setString("username", "Ravi"), done, failed), QStringLiteral("still waiting"));

    // Fires once exec() has started the loop; a quit asked for before that would have no loop to
    // end.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    // On disk as the quit ends, with no turn of the event loop after it.
    const QString path = tmp.filePath(KeyValueStore::kFileName);
    EXPECT_EQ(intOnDisk(path, "user_id"), 9);
    EXPECT_EQ(QJsonDocument::fromJson(readRaw(path)).object().value("values").toObject().value("username").toObject().value("value").toString(), "Ravi");
    // Both waiters went on as part of the quit, although the event loop does not turn again.
    EXPECT_EQ(*done, 2);
    EXPECT_EQ(*failed, 0);
}
