/*
 * Turns preset labels into inclusive ranges of local calendar dates, and server date texts into
 * date-times. The presets take today from the shared clock, do calendar arithmetic on it and hand
 * the range to the callback before returning. Parsing chooses between a day-first and an ISO
 * reader by where the first dash stands; both build their date through the same helper, which lets
 * months and days run over. Nothing is kept between calls except the compiled patterns.
 */
#include "app/core/date_preset_helper.h"

#include "platform/state/clock.h"

#include <QRegularExpression>


namespace {

// The conversion yields local time, so date() on it is the user's calendar day, not the UTC one.
QDateTime now() { return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()); }

// Year, month and day as a calendar constructor that lets month and day run over their
// ranges (month 13 is January of the next year, day 0 the last day of the month before).
std::optional<QDate> rolledDate(qint64 year, qint64 month, qint64 day)
{
    // Months counted from year 0, so that overflow carries by itself: 2024 with month 13 gives
    // 24300, which is year 2025, month 1.
    const qint64 monthIndex = year * 12 + (month - 1);
    // Division rounds toward zero, so negative counts need their own rounding down: -1 gives year
    // -1 and month 12.
    const qint64 y = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const int m = int(monthIndex - y * 12) + 1;
    // QDate has no year 0. The bounds also make the cast to int below lossless.
    if (y < -9999 || y > 9999 || y == 0)
        return std::nullopt;
    const QDate first(int(y), m, 1);
    if (!first.isValid())
        return std::nullopt;
    // Counting from the first of the month carries the day over: 30 February 2024 is 1 February
    // plus 29 days, 1 March.
    const QDate result = first.addDays(day - 1);
    return result.isValid() ? std::optional<QDate>(result) : std::nullopt;
}

// The length limit keeps the values small enough that the month arithmetic in rolledDate() cannot
// overflow. A minus sign counts as a character.
std::optional<qint64> number(const QString& digits, int maxDigits = 9)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QDateTime> parseDayFirst(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d+)-(\d+)-(\d+))"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto day = number(m.captured(1));
    const auto month = number(m.captured(2));
    const auto year = number(m.captured(3), 6);
    if (!day || !month || !year)
        return std::nullopt;
    const std::optional<QDate> date = rolledDate(*year, *month, *day);
    if (!date)
        return std::nullopt;
    // Midnight in local time, as the text carries no zone.
    return QDateTime(*date, QTime(0, 0));
}

std::optional<QDateTime> parseIso(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s?(Z|[-+]\d\d(?::?\d\d)?)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Seven characters leave room for a minus sign and six digits. The pattern admits nothing
    // longer, so the value is always present when it is used below.
    const auto year = number(m.captured(1).remove(QLatin1Char('+')), 7);
    const std::optional<QDate> date = rolledDate(*year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date)
        return std::nullopt;
    // Groups that did not take part in the match are empty and convert to 0, so a date alone
    // becomes midnight.
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // Read as a decimal fraction cut to three digits: ".5" is 500 ms and ".123456" is 123 ms.
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    // Times that run over (24:00, 10:60) move into the next unit, as dates do.
    const qint64 msOfDay = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + ms;
    const QString zone = m.captured(8);
    // Without a zone the time is taken as local; with one the result is in UTC.
    if (zone.isEmpty())
        return QDateTime(*date, QTime(0, 0)).addMSecs(msOfDay);
    QDateTime utc(*date, QTime(0, 0), Qt::UTC);
    utc = utc.addMSecs(msOfDay);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int offsetMinutes = digits.left(2).toInt() * 60 + digits.mid(2).toInt();
        // An offset ahead of UTC is subtracted: 02:00+05:30 on 5 March is 330 minutes earlier in
        // UTC, 20:30 on 4 March.
        utc = utc.addSecs(-sign * offsetMinutes * 60);
    }
    return utc;
}

} // namespace

QStringList DatePresets::labels()
{
    return {today, yesterday, last7Days, last30Days, thisMonth, lastMonth, customRange};
}

QDate DatePresetHelper::currentDate() { return now().date(); }

// Days are counted on the calendar, so a day of 23 or 25 hours (a clock change) never moves
// a range by a day.
void DatePresetHelper::setToday(const PresetRangeCallback& callback)
{
    const QDate today = currentDate();
    callback(today, today, DatePresets::today);
}

void DatePresetHelper::setYesterday(const PresetRangeCallback& callback)
{
    const QDate day = currentDate().addDays(-1);
    callback(day, day, DatePresets::yesterday);
}

void DatePresetHelper::setLast7Days(const PresetRangeCallback& callback)
{
    const QDate today = currentDate();
    // Today is one of the seven days, hence 6 and not 7; the 30-day range subtracts 29 likewise.
    callback(today.addDays(-6), today, DatePresets::last7Days);
}

void DatePresetHelper::setLast30Days(const PresetRangeCallback& callback)
{
    const QDate today = currentDate();
    callback(today.addDays(-29), today, DatePresets::last30Days);
}

void DatePresetHelper::setThisMonth(const PresetRangeCallback& callback)
{
    const QDate today = currentDate();
    const QDate first(today.year(), today.month(), 1);
    // Ends on the last day of the month, not today: on 5 March the range is 1 to 31 March.
    callback(first, first.addMonths(1).addDays(-1), DatePresets::thisMonth);
}

void DatePresetHelper::setLastMonth(const PresetRangeCallback& callback)
{
    const QDate today = currentDate();
    const QDate firstOfThis(today.year(), today.month(), 1);
    // Both ends derive from the first of this month, so month length and year change need no
    // special case: 5 March 2024 gives 1 to 29 February.
    callback(firstOfThis.addMonths(-1), firstOfThis.addDays(-1), DatePresets::lastMonth);
}

void DatePresetHelper::setCustomRange(const QDateTime& start, const QDateTime& end, const PresetRangeCallback& callback)
{
    // Converted to local time before the date is taken, since a UTC moment can fall on another
    // local day.
    setCustomRange(start.toLocalTime().date(), end.toLocalTime().date(), callback);
}

void DatePresetHelper::setCustomRange(QDate start, QDate end, const PresetRangeCallback& callback)
{
    callback(start, end, DatePresets::customRange);
}

bool DatePresetHelper::applyPreset(const QString& label, const PresetRangeCallback& callback)
{
    if (label == DatePresets::today)
        setToday(callback);
    else if (label == DatePresets::yesterday)
        setYesterday(callback);
    else if (label == DatePresets::last7Days)
        setLast7Days(callback);
    else if (label == DatePresets::last30Days)
        setLast30Days(callback);
    else if (label == DatePresets::thisMonth)
        setThisMonth(callback);
    else if (label == DatePresets::lastMonth)
        setLastMonth(callback);
    else
        return false;
    // Reached only after the callback has run; an unmatched label returns earlier without calling
    // it.
    return true;
}

QString DatePresetHelper::formatDate(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> DatePresetHelper::parseDate(const std::optional<QString>& text)
{
    if (!text || text->isEmpty() || *text == QLatin1String("null"))
        return std::nullopt;
    const qsizetype dash = text->indexOf(QLatin1Char('-'));
    // "05-03-2024" has its first dash at index 2 and is read day first; "2024-03-05" has it at 4
    // and "20240305" has none, so both go to the ISO reader.
    if (dash >= 0 && dash <= 3)
        return parseDayFirst(*text);
    return parseIso(*text);
}
