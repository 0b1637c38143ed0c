#pragma once
// The date a fresh entry form starts with.

#include <QDateTime>

#include <optional>

class AccountDateHelper {
public:
    // Now, in local time, on the application's clock when `useNow`; no date otherwise.
    static std::optional<QDateTime> getDefaultDate(bool useNow);
};
