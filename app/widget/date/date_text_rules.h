#pragma once
// How the date field reads what the user typed: the digit rules that name a mistake at once,
// the four strict patterns, and the two text forms of a value.

#include <QDateTime>
#include <QString>
#include <optional>

namespace DateTextRules {

inline const QString invalidDay = QStringLiteral("Invalid day");
inline const QString invalidMonth = QStringLiteral("Invalid month");
inline const QString invalidDayForMonth = QStringLiteral("Invalid day for this month");
inline const QString invalidYear = QStringLiteral("Invalid year");

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

// "dd-MM-yyyy" or, with the time, "dd-MM-yyyy, hh:mm a" (05-03-2024, 02:30 PM).
QString format(const QDateTime& value, bool includeTime);

// The message of the digit rules for a trimmed text, empty when none applies: the first two
// digits are the day, the next two the month, the next four the year.
QString digitError(const QString& trimmed);

// Reads the whole text with "dd-MM-yyyy", "dd/MM/yyyy", "dd-MM-yyyy, hh:mm a" and
// "dd/MM/yyyy, hh:mm a", in this order; the year takes as many digits as stand there. None
// when no pattern reads or the day or time does not exist.
std::optional<QDateTime> parseStrict(const QString& trimmed);

// The year as typed (the digits after the second separator), empty when there is none yet.
QString typedYear(const QString& trimmed);

// What a typed text gives: its message and, only once the year has four digits within
// 1900..2100 and no message applies, its date.
struct TypedDate {
    QString error;
    std::optional<QDateTime> date;
    // A year of one to three digits is still being typed.
    bool yearIncomplete = false;
};
TypedDate readTyped(const QString& trimmed);

} // namespace DateTextRules
