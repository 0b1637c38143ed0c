/*
 * Turns typed text into a date or a message, and a value back into text. readTyped joins two
 * separate readings: digitError looks only at the sequence of digits, so it can name a mistake
 * before the text is complete, while parseStrict needs the whole text in a fixed form.
 */
#include "app/widget/date/date_text_rules.h"

#include <QRegularExpression>

namespace {

QString digitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    return digits;
}

int daysIn(int month, int year)
{
    if (month == 2) {
        // 1900 has 28 days in February and 2000 has 29: a century is a leap year only when 400
        // divides it.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

const QRegularExpression& strictPattern()
{
    // \2 demands the same separator twice, and at most nine digits keep the year within int.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{1,2})([-/])(\d{1,2})\2(\d{1,9})(?:, (\d{1,2}):(\d{2}) (AM|PM))?$)"));
    return pattern;
}

} // namespace

QString DateTextRules::format(const QDateTime& value, bool includeTime)
{
    if (!includeTime)
        return value.toString(QStringLiteral("dd-MM-yyyy"));
    const int hour = value.time().hour();
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1, %2:%3 %4")
        .arg(value.toString(QStringLiteral("dd-MM-yyyy")))
        .arg(shown, 2, 10, QLatin1Char('0'))
        .arg(value.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString DateTextRules::digitError(const QString& trimmed)
{
    const QString digits = digitsOf(trimmed);
    if (digits.size() < 2)
        return {};
    const int day = digits.left(2).toInt();
    if (day == 0 || day > 31)
        return invalidDay;
    if (digits.size() < 4)
        return {};
    const int month = digits.mid(2, 2).toInt();
    if (month == 0 || month > 12)
        return invalidMonth;
    if (digits.size() < 8)
        return {};
    const int year = digits.mid(4, 4).toInt();
    // Checked before the year limits, so 31-02-1800 reports the day, not the year.
    if (day > daysIn(month, year))
        return invalidDayForMonth;
    if (year < kFirstYear || year > kLastYear)
        return invalidYear;
    return {};
}

std::optional<QDateTime> DateTextRules::parseStrict(const QString& trimmed)
{
    const QRegularExpressionMatch m = strictPattern().match(trimmed);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    if (!m.hasCaptured(5) || m.captured(5).isEmpty())
        return QDateTime(date, QTime(0, 0));
    const int hour = m.captured(5).toInt();
    const int minute = m.captured(6).toInt();
    if (hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    const bool pm = m.captured(7) == QLatin1String("PM");
    // hour % 12 turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 02 PM is 14.
    return QDateTime(date, QTime(hour % 12 + (pm ? 12 : 0), minute));
}

QString DateTextRules::typedYear(const QString& trimmed)
{
    // There is no end anchor: a time may follow, and 05-03-20245 gives all five digits, which
    // readTyped then turns down.
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{1,2}[-/]\d{1,2}[-/](\d*))"));
    const QRegularExpressionMatch m = pattern.match(trimmed);
    return m.hasMatch() ? m.captured(1) : QString();
}

DateTextRules::TypedDate DateTextRules::readTyped(const QString& trimmed)
{
    TypedDate result;
    result.error = digitError(trimmed);
    const QString year = typedYear(trimmed);
    result.yearIncomplete = !year.isEmpty() && year.size() < 4;
    // yearIncomplete is set before this return, so it can stand beside a message. parseStrict
    // alone would read 05-03-20 as the year 20, hence the demand for four digits.
    if (!result.error.isEmpty() || year.size() != 4)
        return result;
    const std::optional<QDateTime> date = parseStrict(trimmed);
    if (date && date->date().year() >= kFirstYear && date->date().year() <= kLastYear)
        result.date = date;
    return result;
}
