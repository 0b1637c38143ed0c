#pragma once
// The date presets every list and report narrows by, and the date texts of the server.
// Each set* operation reads now once from bx::Clock and reports (start, end, label) through
// the callback exactly once before it returns; both ends are local calendar dates and the end
// day is included.
//
//   DatePresetHelper::setLast7Days([this](QDate s, QDate e, const QString& label) {
//       startDate.set(s); endDate.set(e); presetLabel.set(label); reload(1);
//   });
//   body["start_date"] = DatePresetHelper::formatDate(startDate.peek()).toStdString();

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

using PresetRangeCallback = std::function<void(QDate start, QDate end, const QString& label)>;

namespace DatePresets {
inline const QString today = QStringLiteral("Today");
inline const QString yesterday = QStringLiteral("Yesterday");
inline const QString last7Days = QStringLiteral("Last 7 Days");
inline const QString last30Days = QStringLiteral("Last 30 Days");
inline const QString thisMonth = QStringLiteral("This Month");
inline const QString lastMonth = QStringLiteral("Last Month");
inline const QString customRange = QStringLiteral("Custom Range");
// The dropdown counts this label as no choice.
inline const QString all = QStringLiteral("All");
// The seven labels in menu order.
QStringList labels();
// Bounds of the custom range picker.
inline const QDate firstSelectable{2000, 1, 1};
inline const QDate lastSelectable{2100, 1, 1};
} // namespace DatePresets

class DatePresetHelper {
public:
    static void setToday(const PresetRangeCallback& callback);
    static void setYesterday(const PresetRangeCallback& callback);
    static void setLast7Days(const PresetRangeCallback& callback);
    static void setLast30Days(const PresetRangeCallback& callback);
    static void setThisMonth(const PresetRangeCallback& callback);
    static void setLastMonth(const PresetRangeCallback& callback);
    // The two ends in the order given, even when the end lies before the start.
    static void setCustomRange(const QDateTime& start, const QDateTime& end, const PresetRangeCallback& callback);
    static void setCustomRange(QDate start, QDate end, const PresetRangeCallback& callback);
    // Runs the operation named by `label` (all but "Custom Range"); false for any other label.
    static bool applyPreset(const QString& label, const PresetRangeCallback& callback);

    // Year-month-day as the server's start_date and end_date want it: 2024-03-05.
    static QString formatDate(QDate date);
    // A stored record's date text: none for no text, "" and "null"; day first ("05-03-2024",
    // read leniently: later characters ignored, days and months roll over) when its first "-"
    // stands within the first four characters; otherwise ISO 8601 (date, or date and time,
    // "Z" or an offset giving a UTC moment). Anything else gives none; it never fails.
    static std::optional<QDateTime> parseDate(const std::optional<QString>& text);

    // Today's local date by the instance clock.
    static QDate currentDate();
};
