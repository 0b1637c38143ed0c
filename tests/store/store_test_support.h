#pragma once
// Helpers of the store tests: a store in a folder of its own, raw file access.

#include "platform/store/key_value_store.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <exception>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace bx::test {

inline std::shared_ptr<KeyValueStore> openStore(const QString& dir, std::shared_ptr<SecretProtector> protector)
{
    return run(KeyValueStore::open(dir, std::move(protector)));
}

inline QByteArray readRaw(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Permission bits as the file system holds them.
inline int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Everything in `dir`, hidden files included.
inline QStringList listFolder(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace bx::test
