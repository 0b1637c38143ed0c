#pragma once
// The persistent key-value store: text keys to values of five kinds, kept apart. Reads come
// from memory; a write or removal changes memory at once and then reaches the disk with the
// next flush (one atomic file write for all changes made in the same turn of the event loop),
// which the caller awaits. The file is written off the event loop's thread. `access_token` is kept protected at rest by a SecretProtector.
//
// One instance per data folder: the application uses getInstance(); open() serves tests and
// tools that need a store of their own folder.

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace bx {

class SecretProtector;

enum class ValueKind { Text, Integer, Decimal, Flag, TextList };
QString kindName(ValueKind kind);

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A key read as another kind than the one it holds.
class StoreKindError : public StoreError {
public:
    StoreKindError(const QString& key, ValueKind held, ValueKind asked);
    QString key;
    ValueKind held;
    ValueKind asked;
};

// A change that could not be made lasting (the value stays in memory for this run).
class StoreWriteError : public StoreError {
public:
    using StoreError::StoreError;
};

class KeyValueStore : public std::enable_shared_from_this<KeyValueStore> {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kDataDirVariable = "BRONTIVEX_DATA_DIR";

    // The folder the application keeps its data in: $BRONTIVEX_DATA_DIR when set, else the
    // user's data location followed by "brontivex".
    static QString defaultDataDir();

    // Opens the store of `dataDir` (defaultDataDir() when empty). A missing folder is created
    // owner-only. `protector` defaults to the desktop's. Throws StoreError when the folder
    // cannot be made. A file that cannot be read is set aside (see the .cpp) and the store
    // starts empty.
    static QCoro::Task<std::shared_ptr<KeyValueStore>> open(QString dataDir = {},
        std::shared_ptr<SecretProtector> protector = {});

    // The application's one store: opened in defaultDataDir() on first use; callers that ask
    // while it opens share that opening.
    static QCoro::Task<std::shared_ptr<KeyValueStore>> getInstance();
    // Installs `store` as the instance (nullptr: the next getInstance() opens anew).
    static void setInstance(std::shared_ptr<KeyValueStore> store);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    QString dataDir() const;
    QString filePath() const;

    // Reads: nullopt for an absent key; StoreKindError for a key of another kind.
    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    bool containsKey(const QString& key) const;
    std::optional<ValueKind> kindOf(const QString& key) const;
    QStringList getKeys() const;

    // Writes: memory changes before the first suspension; the task ends when the change is
    // on disk and throws StoreWriteError when it cannot get there.
    QCoro::Task<void> setString(QString key, QString value);
    QCoro::Task<void> setInt(QString key, qint64 value);
    QCoro::Task<void> setDouble(QString key, double value);
    QCoro::Task<void> setBool(QString key, bool value);
    QCoro::Task<void> setStringList(QString key, QStringList value);
    QCoro::Task<void> remove(QString key);

    // Runs on the writing thread before each file write; tests hold a write with it.
    void setBeforeWrite(std::function<void()> hook);
    // Flushes of every store whose waiters have not gone on yet (queued, or on their way to the
    // disk): tests wait for them as for replies before they move a manual clock or look.
    static int writesInFlight();

private:
    KeyValueStore();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace bx
