#pragma once
// What the host tests share: where the built host and test modules are, a scripted colour
// scheme, and the report the test module writes.

#include "platform/host/color_scheme.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace bx::test {

// test_host sits in <build>/tests, the host in <build>, the test modules in <build>/tests/modules.
inline QString hostBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../brontivex");
}

inline QString testModule(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/modules/") + name + QStringLiteral(".so");
}

class FakeColorScheme final : public ColorSchemePreference {
public:
    std::optional<bool> prefersDark() const override { return m_dark; }
    void set(std::optional<bool> dark)
    {
        m_dark = dark;
        emit changed();
    }

private:
    std::optional<bool> m_dark;
};

// The report file's lines, each a JSON object with an "event".
inline QList<QJsonObject> readReport(const QString& path)
{
    QList<QJsonObject> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

inline QJsonObject reportEvent(const QList<QJsonObject>& lines, const QString& event)
{
    for (const QJsonObject& line : lines) {
        if (line.value(QStringLiteral("event")).toString() == event)
            return line;
    }
    return {};
}

} // namespace bx::test
