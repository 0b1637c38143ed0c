#pragma once
// The headers every request starts from, and the ordered header map requests carry.

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Header (name, value) pairs in the order they were first set. Names compare exactly as
// written: "Authorization" and "authorization" are two entries.
class HeaderMap {
public:
    using Entry = std::pair<QString, QString>;
    using const_iterator = std::vector<Entry>::const_iterator;

    HeaderMap() = default;
    HeaderMap(std::initializer_list<Entry> entries);

    // Replaces the value of an equal name in place, else appends.
    void set(const QString& name, const QString& value);
    bool contains(const QString& name) const;
    // The value of `name`; `fallback` when it is absent.
    QString value(const QString& name, const QString& fallback = {}) const;
    // Removes `name`; false when it was absent.
    bool remove(const QString& name);

    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    QStringList names() const;
    const std::vector<Entry>& entries() const { return m_entries; }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    bool operator==(const HeaderMap& other) const = default;

private:
    std::vector<Entry> m_entries;
};

// Accept, x-device, x-devicename, x-version, x-androidversion, x-device-id, x-serial-number,
// then "Content-Type: application/json" unless `isMultipart`, then "Authorization: Bearer
// <token>" when a session token is stored. Never fails.
QCoro::Task<HeaderMap> buildHeaders(bool isMultipart = false);
