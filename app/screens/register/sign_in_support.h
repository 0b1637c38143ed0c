#pragma once
// Small pieces the sign-in controllers share: the toasts of a reply, the texts of failures,
// lenient reads of stored values, and the login roles with their home routes.

#include "app/api/api_helper.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace SignIn {

inline constexpr char kGenericError[] = "An error occurred. Please try again.";

// "Server error: 500".
QString serverError(int httpStatus);
// The trimmed message, or `fallback` when that is empty.
QString messageOr(const std::optional<QString>& message, const QString& fallback);

// Stored values read leniently (a digit text counts as a number, a flag as 0/1); the default
// when absent or unreadable.
qint64 storedInt(const QString& key, qint64 fallback = 0);
QString storedText(const QString& key);
bool storedBool(const QString& key, bool fallback = false);

// The home route of a login role ("garage" -> "/garage"); empty for anything else. The role
// must already be trimmed and in lower case where a caller wants that.
QString homeRouteOf(const QString& role);
// Trimmed and in lower case.
QString normalizedRole(const QString& role);

} // namespace SignIn
