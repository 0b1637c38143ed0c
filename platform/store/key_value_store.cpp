#include "platform/store/key_value_store.h"

#include "platform/log.h"
#include "platform/secret/desktop_secret_protector.h"
#include "platform/secret/secret_protector.h"
#include "platform/store/file_mode.h"
#include "platform/state/async.h"
#include "platform/store/shared_flight.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

// File format, one JSON object:
//   {"format": "brontivex-settings", "version": 1,
//    "values": {"<key>": {"kind": "text|integer|decimal|flag|list", "value": ...}, ...}}
// The kind travels with each value, so 2.0 stays a decimal and "5" stays a text. A decimal
// that JSON cannot hold (nan, inf) is written as its text.
//
// A file that cannot be read as this format is renamed to "settings.json.corrupt-<time>"
// and the store starts empty; a file with some unreadable entries is copied there and the
// readable entries are kept. When the file can be neither read nor set aside, the store
// starts empty and refuses every write, so the unread file is never overwritten. When the
// file or the session key file beside it is open to other users, the file is not loaded: it
// becomes "settings.json.refused-<time>" (owner-only) and the store starts empty, signed out.
//
// The file is written by a thread of the store's own, so a slow disk never holds the window:
// the event loop makes the bytes of a flush and hands them over; the thread writes one flush
// after the other, and a flush that waits while another is written takes the bytes of a
// later one (the newest memory is what lands last). The quit and the store's end wait for it.

namespace bx {

namespace {

using Value = std::variant<QString, qint64, double, bool, QStringList>;

const char* const kFormatName = "brontivex-settings";
constexpr int kFormatVersion = 1;
const QString kProtectedKey = QStringLiteral("access_token");

const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

ValueKind kindOfValue(const Value& value) { return ValueKind(value.index()); }

const char* kindTag(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text: return "text";
    case ValueKind::Integer: return "integer";
    case ValueKind::Decimal: return "decimal";
    case ValueKind::Flag: return "flag";
    case ValueKind::TextList: return "list";
    }
    return "";
}

std::optional<ValueKind> kindFromTag(const QString& tag)
{
    for (auto kind : {ValueKind::Text, ValueKind::Integer, ValueKind::Decimal, ValueKind::Flag, ValueKind::TextList}) {
        if (tag == QLatin1String(kindTag(kind)))
            return kind;
    }
    return std::nullopt;
}

QJsonValue encode(const Value& value)
{
    return std::visit([](const auto& v) -> QJsonValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QStringList>)
            return QJsonArray::fromStringList(v);
        else if constexpr (std::is_same_v<T, double>)
            return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QString::number(v));
        else
            return QJsonValue(v);
    }, value);
}

std::optional<Value> decode(ValueKind kind, const QJsonValue& json)
{
    switch (kind) {
    case ValueKind::Text:
        if (json.isString())
            return json.toString();
        break;
    case ValueKind::Integer:
        // A number that is not a whole qint64 answers each default differently.
        if (json.isDouble() && json.toInteger(0) == json.toInteger(1))
            return json.toInteger();
        break;
    case ValueKind::Decimal:
        if (json.isDouble())
            return json.toDouble();
        if (json.isString()) {
            bool ok = false;
            const double v = json.toString().toDouble(&ok);
            if (ok && !std::isfinite(v))
                return v;
        }
        break;
    case ValueKind::Flag:
        if (json.isBool())
            return json.toBool();
        break;
    case ValueKind::TextList:
        if (json.isArray()) {
            QStringList list;
            for (const QJsonValue item : json.toArray()) {
                if (!item.isString())
                    return std::nullopt;
                list.append(item.toString());
            }
            return list;
        }
        break;
    }
    return std::nullopt;
}

QJsonObject entry(ValueKind kind, const QJsonValue& value)
{
    return QJsonObject{{QStringLiteral("kind"), QLatin1String(kindTag(kind))}, {QStringLiteral("value"), value}};
}

bool ensureFolder(const QString& dir)
{
    if (QFileInfo(dir).isDir())
        return true;
    if (!QDir().mkpath(dir))
        return false;
    QFile::setPermissions(dir, kOwnerFolder);
    return true;
}

std::shared_ptr<KeyValueStore>& installedInstance()
{
    static std::shared_ptr<KeyValueStore> instance;
    return instance;
}

SharedFlight<std::shared_ptr<KeyValueStore>>& instanceOpening()
{
    static SharedFlight<std::shared_ptr<KeyValueStore>> flight;
    return flight;
}

} // namespace

QString kindName(ValueKind kind)
{
    return kind == ValueKind::TextList ? QStringLiteral("list of texts") : QLatin1String(kindTag(kind));
}

StoreKindError::StoreKindError(const QString& key_, ValueKind held_, ValueKind asked_)
    : StoreError(QStringLiteral("The key \"%1\" holds a %2, not a %3").arg(key_, kindName(held_), kindName(asked_)).toStdString())
    , key(key_)
    , held(held_)
    , asked(asked_)
{
}

namespace {

// Flushes scheduled and not yet settled, of every store.
std::atomic<int> g_writesInFlight{0};

// Writes `bytes` as the whole file `path` in `dir`; the failure as text, empty on success.
QString writeSettingsFile(const QString& dir, const QString& path, const QByteArray& bytes)
{
    if (!ensureFolder(dir))
        return QStringLiteral("the folder %1 cannot be created").arg(dir);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    if (!file.setPermissions(kOwnerFile) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

} // namespace

struct KeyValueStore::Impl {
    struct Batch {
        Batch() { ++g_writesInFlight; }
        ~Batch()
        {
            if (!settled)
                --g_writesInFlight;
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        std::vector<std::coroutine_handle<>> waiters;
        QString error;
        bool storeClosed = false; // written as the store closed, with no event loop left to go on in
        bool settled = false;
    };

    // Suspends until the flush that takes the changes made so far has run.
    struct FlushAwaiter {
        std::shared_ptr<Batch> batch;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { batch->waiters.push_back(handle); }
        void await_resume() const
        {
            if (batch->storeClosed)
                throw OwnerGone{};
            if (!batch->error.isEmpty())
                throw StoreWriteError(batch->error.toStdString());
        }
    };

    QString dir;
    QString path;
    std::shared_ptr<SecretProtector> protector;
    // What reads see; a protected key holds its clear value here.
    std::map<QString, Value> values;
    // The protected key's text as it goes to disk; also a text that could not be unprotected,
    // kept as found until the key is written or removed.
    std::map<QString, QString> protectedText;
    // Bumped by every change of a key, so a protection that finishes late does not undo a
    // later change.
    std::map<QString, quint64> generation;
    QString refusal; // non-empty: why nothing may be written
    std::shared_ptr<Batch> pending;
    QObject context;

    static bool isProtectedKey(const QString& key) { return key == kProtectedKey; }

    // The queued flush. Should the program end before the event loop runs it (the call is
    // dropped undelivered), it still writes the changes, and their waiters unwind.
    struct FlushCall {
        explicit FlushCall(std::weak_ptr<KeyValueStore> of) : store(std::move(of)) {}
        FlushCall(const FlushCall&) = delete;
        FlushCall& operator=(const FlushCall&) = delete;
        void run()
        {
            ran = true;
            if (auto held = store.lock())
                held->d->flushNow();
        }
        ~FlushCall()
        {
            // Held across the call: a waiter that unwinds may let go of the last reference.
            if (auto held = store.lock(); held && !ran)
                held->d->closeFlush();
        }

        std::weak_ptr<KeyValueStore> store;
        bool ran = false;
    };

    FlushAwaiter scheduleFlush(const std::shared_ptr<KeyValueStore>& self)
    {
        if (!pending) {
            pending = std::make_shared<Batch>();
            auto call = std::make_shared<FlushCall>(std::weak_ptr<KeyValueStore>(self));
            QMetaObject::invokeMethod(&context, [call] { call->run(); }, Qt::QueuedConnection);
        }
        return FlushAwaiter{pending};
    }

    // One file write and the flushes it settles.
    struct Write {
        QByteArray bytes;
        std::vector<std::shared_ptr<Batch>> batches;
        QString error; // set by the writer's thread before the write is handed back
    };

    // The writer's thread and what it shares with the event loop, under `mutex`.
    struct Writer {
        std::mutex mutex;
        std::condition_variable wake; // work for the thread, or its end
        std::condition_variable idle; // a write is done
        std::shared_ptr<Write> next; // not started yet
        bool writing = false;
        bool stopping = false;
        bool closing = false; // the store ends: nothing goes through the event loop
        std::vector<std::shared_ptr<Write>> done; // written, not yet handed back
        std::function<void()> beforeWrite;
        std::thread thread;
    };

    // The queued hand-back of finished writes. Dropped undelivered (the program ends first),
    // it still hands them back, and their waiters unwind.
    struct HandBackCall {
        explicit HandBackCall(std::weak_ptr<KeyValueStore> of) : store(std::move(of)) {}
        HandBackCall(const HandBackCall&) = delete;
        HandBackCall& operator=(const HandBackCall&) = delete;
        void run()
        {
            ran = true;
            if (auto held = store.lock())
                held->d->handBack(false);
        }
        ~HandBackCall()
        {
            // Dropped as the application goes, its posted events deleted under Qt's lock: the
            // store, should this hold its last reference, could not end here (its own events
            // need that lock). Its end hands the writes back.
            if (ran || !QCoreApplication::instance() || QCoreApplication::closingDown())
                return;
            if (auto held = store.lock())
                held->d->handBack(true);
        }

        std::weak_ptr<KeyValueStore> store;
        bool ran = false;
    };

    std::weak_ptr<KeyValueStore> owner;
    Writer writer;

    // Writes what waits for a flush, with no event loop left to go on in: its waiters unwind.
    void closeFlush() { finishWrites(true); }

    // Hands what waits for a flush to the writer's thread; its waiters go on once it is on
    // disk. With nothing to be written (the store refuses), they go on now.
    void flushNow()
    {
        auto batch = std::exchange(pending, nullptr);
        if (!batch)
            return;
        if (!refusal.isEmpty()) {
            settle(*batch, refusal, false);
            return;
        }
        submit(fileBytes(), batch);
    }

    // Writes everything still waiting, on disk before this returns, and hands every write
    // back: at the quit and the store's end. `storeClosed`: their waiters unwind.
    void finishWrites(bool storeClosed)
    {
        {
            std::unique_lock lock(writer.mutex);
            writer.idle.wait(lock, [this] { return !writer.next && !writer.writing; });
        }
        handBack(storeClosed);
        if (auto batch = std::exchange(pending, nullptr)) {
            // Written here: the quit and the end wait for it anyway.
            settle(*batch, refusal.isEmpty() ? writeSettingsFile(dir, path, fileBytes()) : refusal, storeClosed);
        }
    }

    void submit(QByteArray bytes, std::shared_ptr<Batch> batch)
    {
        std::lock_guard lock(writer.mutex);
        if (writer.next) {
            // Not started: it writes these newer bytes instead, for both flushes.
            writer.next->bytes = std::move(bytes);
            writer.next->batches.push_back(std::move(batch));
            return;
        }
        writer.next = std::make_shared<Write>();
        writer.next->bytes = std::move(bytes);
        writer.next->batches.push_back(std::move(batch));
        if (!writer.thread.joinable())
            writer.thread = std::thread([this] { writeLoop(); });
        writer.wake.notify_one();
    }

    // The writer's thread.
    void writeLoop()
    {
        std::unique_lock lock(writer.mutex);
        for (;;) {
            writer.wake.wait(lock, [this] { return writer.next || writer.stopping; });
            if (!writer.next)
                return;
            auto write = std::exchange(writer.next, nullptr);
            writer.writing = true;
            const auto hook = writer.beforeWrite;
            lock.unlock();
            if (hook)
                hook();
            write->error = writeSettingsFile(dir, path, write->bytes);
            lock.lock();
            writer.writing = false;
            writer.done.push_back(std::move(write));
            writer.idle.notify_all();
            if (!writer.closing && QCoreApplication::instance()) {
                auto call = std::make_shared<HandBackCall>(owner);
                QMetaObject::invokeMethod(&context, [call = std::move(call)] { call->run(); }, Qt::QueuedConnection);
            }
        }
    }

    // Resumes the waiters of the writes that are on disk (or failed), oldest first.
    void handBack(bool storeClosed)
    {
        std::vector<std::shared_ptr<Write>> finished;
        {
            std::lock_guard lock(writer.mutex);
            finished = std::exchange(writer.done, {});
        }
        for (const auto& write : finished)
            for (const auto& batch : write->batches)
                settle(*batch, write->error, storeClosed);
    }

    void settle(Batch& batch, const QString& error, bool storeClosed)
    {
        if (!std::exchange(batch.settled, true))
            --g_writesInFlight;
        batch.error = error;
        if (!error.isEmpty())
            log(LogLevel::Error, QStringLiteral("Settings not saved: ") + error);
        batch.storeClosed = storeClosed;
        for (auto handle : std::exchange(batch.waiters, {}))
            handle.resume();
    }

    void stopWriter()
    {
        {
            std::lock_guard lock(writer.mutex);
            writer.stopping = true;
        }
        writer.wake.notify_one();
        if (writer.thread.joinable())
            writer.thread.join();
    }

    // The file as memory holds it now.
    QByteArray fileBytes() const
    {
        QJsonObject entries;
        for (const auto& [key, value] : values) {
            if (isProtectedKey(key) && std::holds_alternative<QString>(value)) {
                const auto it = protectedText.find(key);
                if (it != protectedText.end())
                    entries.insert(key, entry(ValueKind::Text, it->second));
                // else: its protection is still under way; the clear value never goes out.
                continue;
            }
            entries.insert(key, entry(kindOfValue(value), encode(value)));
        }
        for (const auto& [key, text] : protectedText) {
            if (!values.count(key))
                entries.insert(key, entry(ValueKind::Text, text));
        }
        const QJsonObject root{{QStringLiteral("format"), QLatin1String(kFormatName)},
            {QStringLiteral("version"), kFormatVersion}, {QStringLiteral("values"), entries}};
        return QJsonDocument(root).toJson(QJsonDocument::Indented);
    }

    // Moves (or copies) the file out of the way under a name of its own.
    void setAside(const QString& why, bool keepOriginal, QLatin1String tag = QLatin1String("corrupt"))
    {
        const QString aside = path + QLatin1Char('.') + tag + QLatin1Char('-')
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        const bool ok = keepOriginal ? QFile::copy(path, aside) : QFile::rename(path, aside);
        if (ok) {
            QFile::setPermissions(aside, kOwnerFile);
            log(LogLevel::Warning, QStringLiteral("Settings file %1; kept as %2").arg(why, aside));
        } else {
            refusal = QStringLiteral("the settings file %1 and cannot be set aside").arg(why);
            log(LogLevel::Error, QStringLiteral("Settings file %1 and cannot be set aside; changes stay in memory").arg(why));
        }
    }

    // Reads the file into `values`; protected keys' texts go to `secrets`.
    void load(std::vector<std::pair<QString, QString>>& secrets)
    {
        QFile file(path);
        if (!file.exists())
            return;
        // What others could read (or write), the settings or the key of the session beside
        // them, is not taken as this user's session: the program starts signed out, and the
        // settings are kept aside, owner-only.
        const QString keyFile = dir + QLatin1Char('/') + QLatin1String(DesktopSecretProtector::kKeyFileName);
        for (const QString& exposed : {path, keyFile}) {
            if (const std::optional<int> mode = fileMode(exposed); mode && openToOthers(*mode)) {
                log(LogLevel::Warning, QStringLiteral("%1 is open to other users (mode %2): the settings are not loaded "
                                                      "and the program starts signed out")
                                           .arg(exposed, modeText(*mode)));
                setAside(QStringLiteral("was refused"), false, QLatin1String("refused"));
                return;
            }
        }
        if (!file.open(QIODevice::ReadOnly)) {
            setAside(QStringLiteral("cannot be read"), false);
            return;
        }
        const QByteArray bytes = file.readAll();
        const bool readFailed = file.error() != QFileDevice::NoError;
        file.close();
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        const QJsonObject root = document.object();
        if (readFailed || parseError.error != QJsonParseError::NoError || !document.isObject()
            || root.value(QStringLiteral("format")).toString() != QLatin1String(kFormatName)
            || root.value(QStringLiteral("version")).toInt() != kFormatVersion
            || !root.value(QStringLiteral("values")).isObject()) {
            setAside(QStringLiteral("is not readable"), false);
            return;
        }
        bool damaged = false;
        const QJsonObject entries = root.value(QStringLiteral("values")).toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QJsonObject item = it.value().toObject();
            const auto kind = kindFromTag(item.value(QStringLiteral("kind")).toString());
            const auto value = kind ? decode(*kind, item.value(QStringLiteral("value"))) : std::nullopt;
            if (!value) {
                damaged = true;
                continue;
            }
            if (isProtectedKey(it.key()) && std::holds_alternative<QString>(*value))
                secrets.emplace_back(it.key(), std::get<QString>(*value));
            else
                values.emplace(it.key(), *value);
        }
        if (damaged)
            setAside(QStringLiteral("has unreadable entries"), true);
    }

    static QCoro::Task<void> put(std::shared_ptr<KeyValueStore> self, QString key, Value value)
    {
        Impl* d = self->d.get();
        const quint64 generation = ++d->generation[key];
        const bool protect = isProtectedKey(key) && std::holds_alternative<QString>(value);
        const QString clear = protect ? std::get<QString>(value) : QString();
        d->values.insert_or_assign(key, std::move(value));
        if (protect) {
            QString stored;
            QString failure;
            try {
                stored = co_await d->protector->protect(clear);
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            if (d->generation[key] != generation)
                co_return; // a later change of this key took over
            if (!failure.isEmpty()) {
                // Nothing on disk may disagree with memory; the key is left out of the file.
                d->protectedText.erase(key);
                try {
                    co_await d->scheduleFlush(self);
                } catch (const StoreWriteError&) {
                    // the protection failure below is the one to report
                }
                throw StoreWriteError(QStringLiteral("%1 could not be protected: %2").arg(key, failure).toStdString());
            }
            d->protectedText.insert_or_assign(key, stored);
        } else {
            d->protectedText.erase(key);
        }
        co_await d->scheduleFlush(self);
    }

    static QCoro::Task<void> erase(std::shared_ptr<KeyValueStore> self, QString key)
    {
        Impl* d = self->d.get();
        ++d->generation[key];
        const bool hadValue = d->values.erase(key) > 0;
        const bool hadText = d->protectedText.erase(key) > 0;
        if (hadValue || hadText)
            co_await d->scheduleFlush(self);
    }
};

KeyValueStore::KeyValueStore() : d(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore()
{
    // Changes still waiting for their flush, or being written, are on disk before the end.
    // The thread hands nothing back through the event loop from now on: at the program's end
    // there may be none left to deliver it.
    {
        std::lock_guard lock(d->writer.mutex);
        d->writer.closing = true;
    }
    d->closeFlush();
    d->stopWriter();
}

int KeyValueStore::writesInFlight() { return g_writesInFlight.load(); }

void KeyValueStore::setBeforeWrite(std::function<void()> hook)
{
    std::lock_guard lock(d->writer.mutex);
    d->writer.beforeWrite = std::move(hook);
}

QString KeyValueStore::defaultDataDir()
{
    const QString fromEnvironment = qEnvironmentVariable(kDataDirVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/brontivex");
}

QCoro::Task<std::shared_ptr<KeyValueStore>> KeyValueStore::open(QString dataDir, std::shared_ptr<SecretProtector> protector)
{
    if (dataDir.isEmpty())
        dataDir = defaultDataDir();
    if (dataDir.isEmpty())
        throw StoreError("no data folder for the settings");
    dataDir = QDir::cleanPath(QDir(dataDir).absolutePath());
    if (!ensureFolder(dataDir))
        throw StoreError(QStringLiteral("the folder %1 cannot be created").arg(dataDir).toStdString());

    std::shared_ptr<KeyValueStore> store(new KeyValueStore);
    Impl* d = store->d.get();
    d->dir = dataDir;
    d->path = dataDir + QLatin1Char('/') + QLatin1String(kFileName);
    d->owner = store;
    d->protector = protector ? std::move(protector) : makeDesktopSecretProtector(dataDir);

    std::vector<std::pair<QString, QString>> secrets;
    d->load(secrets);
    std::vector<std::pair<QString, QString>> foundInClear;
    for (const auto& [key, text] : secrets) {
        if (!d->protector->isProtected(text)) {
            foundInClear.emplace_back(key, text);
            continue;
        }
        std::optional<QString> clear;
        try {
            clear = co_await d->protector->unprotect(text);
        } catch (const std::exception& e) {
            log(LogLevel::Warning, QStringLiteral("Unprotecting %1 failed: %2").arg(key, QString::fromUtf8(e.what())));
        }
        d->protectedText.insert_or_assign(key, text);
        if (clear)
            d->values.insert_or_assign(key, *clear);
        else
            log(LogLevel::Warning, QStringLiteral("%1 cannot be unprotected in this session; kept as found").arg(key));
    }
    // A credential an older installation wrote in the clear is read as it is and from now
    // on kept protected.
    for (const auto& [key, text] : foundInClear) {
        try {
            co_await store->setString(key, text);
        } catch (const StoreError& e) {
            log(LogLevel::Warning, QStringLiteral("Protecting %1 failed: %2").arg(key, QString::fromUtf8(e.what())));
        }
    }
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &d->context, [d] { d->finishWrites(false); });
    co_return store;
}

QCoro::Task<std::shared_ptr<KeyValueStore>> KeyValueStore::getInstance()
{
    // QCoro's co_return moves from any lvalue, so the instance goes out as a copy.
    if (auto installed = installedInstance())
        co_return installed;
    co_return co_await instanceOpening().join([]() -> QCoro::Task<std::shared_ptr<KeyValueStore>> {
        auto store = co_await open();
        if (!installedInstance()) // an instance installed meanwhile wins
            installedInstance() = std::move(store);
        auto installed = installedInstance();
        co_return installed;
    });
}

void KeyValueStore::setInstance(std::shared_ptr<KeyValueStore> store) { installedInstance() = std::move(store); }

QString KeyValueStore::dataDir() const { return d->dir; }
QString KeyValueStore::filePath() const { return d->path; }

namespace {
template <typename T>
std::optional<T> readAs(const std::map<QString, Value>& values, const QString& key, ValueKind asked)
{
    const auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    throw StoreKindError(key, kindOfValue(it->second), asked);
}
} // namespace

std::optional<QString> KeyValueStore::getString(const QString& key) const { return readAs<QString>(d->values, key, ValueKind::Text); }
std::optional<qint64> KeyValueStore::getInt(const QString& key) const { return readAs<qint64>(d->values, key, ValueKind::Integer); }
std::optional<double> KeyValueStore::getDouble(const QString& key) const { return readAs<double>(d->values, key, ValueKind::Decimal); }
std::optional<bool> KeyValueStore::getBool(const QString& key) const { return readAs<bool>(d->values, key, ValueKind::Flag); }
std::optional<QStringList> KeyValueStore::getStringList(const QString& key) const { return readAs<QStringList>(d->values, key, ValueKind::TextList); }

bool KeyValueStore::containsKey(const QString& key) const { return d->values.count(key) > 0; }

std::optional<ValueKind> KeyValueStore::kindOf(const QString& key) const
{
    const auto it = d->values.find(key);
    return it == d->values.end() ? std::nullopt : std::optional(kindOfValue(it->second));
}

QStringList KeyValueStore::getKeys() const
{
    QStringList keys;
    for (const auto& [key, value] : d->values)
        keys.append(key);
    return keys;
}

QCoro::Task<void> KeyValueStore::setString(QString key, QString value) { return Impl::put(shared_from_this(), std::move(key), Value(std::in_place_type<QString>, std::move(value))); }
QCoro::Task<void> KeyValueStore::setInt(QString key, qint64 value) { return Impl::put(shared_from_this(), std::move(key), Value(std::in_place_type<qint64>, value)); }
QCoro::Task<void> KeyValueStore::setDouble(QString key, double value) { return Impl::put(shared_from_this(), std::move(key), Value(std::in_place_type<double>, value)); }
QCoro::Task<void> KeyValueStore::setBool(QString key, bool value) { return Impl::put(shared_from_this(), std::move(key), Value(std::in_place_type<bool>, value)); }
QCoro::Task<void> KeyValueStore::setStringList(QString key, QStringList value) { return Impl::put(shared_from_this(), std::move(key), Value(std::in_place_type<QStringList>, std::move(value))); }
QCoro::Task<void> KeyValueStore::remove(QString key) { return Impl::erase(shared_from_this(), std::move(key)); }

} // namespace bx
