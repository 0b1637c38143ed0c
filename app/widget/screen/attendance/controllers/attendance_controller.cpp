/*
 * Loads the attendance report, the employee list and the leave requests, marks attendance, and
 * keeps the user's own working time ticking. Filters are stored in reactive values; refreshAllData
 * turns them into arguments and starts the employee and report loads together. The report arrives
 * in two forms, which readReport brings to one kind of row. Busy flags guard the loads and
 * changes, and scope guards free them on early exits too. Marks and leave changes read status and
 * message from the raw body, then reload the lists they affect.
 */
#include "app/widget/screen/attendance/controllers/attendance_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/helper/location_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimeZone>
#include <QtDebug>

#include <exception>

namespace {

using json = nlohmann::ordered_json;

QString errorOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

std::optional<QString> textOf(const json& object, const char* key)
{
    // Turns a scalar of any kind into text; null, lists and objects count as missing. Whole
    // numbers are tested before other numbers, because the text of a double keeps six significant
    // digits and would spoil a long id.
    if (!object.is_object() || !object.contains(key))
        return std::nullopt;
    const json& v = object.at(key);
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number())
        return QString::number(v.get<double>());
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

QString nonNull(const std::optional<QString>& text) { return text.value_or(QString()); }

// Missing or "-" means the employee is still at work. An empty text is not open here, but
// parseTime turns it into the current time, so the span comes out the same.
bool isOpenCheckOut(const std::optional<QString>& text) { return !text || *text == QLatin1String("-"); }

QDateTime now() { return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()); }

// The reply of a mark or a leave change: its status and message as they came.
struct ChangeReply {
    bx::json::AnyValue status;
    bx::json::AnyValue message;
    static ChangeReply read(const QByteArray& body)
    {
        // A body that is no JSON, or no object, leaves both values unset instead of throwing, so
        // callers get by with ok() and messageOr().
        ChangeReply r;
        try {
            const json root = json::parse(body.toStdString());
            if (root.is_object()) {
                if (root.contains("status"))
                    r.status = bx::json::AnyValue(root.at("status"));
                if (root.contains("message"))
                    r.message = bx::json::AnyValue(root.at("message"));
            }
        } catch (const std::exception&) {
        }
        return r;
    }
    bool ok() const { return bx::json::isSuccess(status.json(), bx::json::SuccessRule::NumberOne); }
    QString messageOr(const QString& fallback) const
    {
        // A missing message and an empty one both give the fallback, so a toast is not left blank.
        const QString text = message.isEmpty() ? QString() : message.text();
        return text.isEmpty() ? fallback : text;
    }
};

// The whole reply, read by the controller itself (the report comes in two forms).
struct RawReply {
    // Takes nothing from the parsed body and reports success regardless. The callers judge the
    // status themselves from bodyBytes(), so a refusal by the server still reaches them as a
    // record with its message.
    static RawReply fromJson(const simdjson::dom::element&) { return {}; }
    nlohmann::ordered_json toJson() const { return json::object(); }
    QString toString() const { return {}; }
    bool succeeded() const { return true; }
};

} // namespace

AttendanceController::AttendanceController() = default;

// Also covers a controller destroyed without onClose; stopping twice does no harm, since the first
// stop forgets the timer.
AttendanceController::~AttendanceController() { _stopRealtimeTimer(); }

void AttendanceController::onInit()
{
    // Runs detached, so the timer below starts before the data is there and the times show zero
    // until the user's own record has come.
    bx::startDetached(_initializeData(), QStringLiteral("attendance first load"));
    _startRealtimeTimer();
}

void AttendanceController::onClose()
{
    // A search still waiting for its delay must not start a load after the screen is closed.
    _searchDebounce.cancel();
    _stopRealtimeTimer();
}

void AttendanceController::onSessionEnd(bx::SessionEndReason)
{
    onClose();
    // The next user starts with none of this user's loads counted as running.
    _isInitializing = false;
    _isFetchingReport = false;
    _isFetchingEmployees = false;
    // Without a last fetch time the reuse test in fetchReportData fails, so the next load asks the
    // server even with the same filters.
    _lastReportFetch.reset();
}

// The employee list is loaded before the report because backfillUserIds looks up missing ids in
// it. With the order turned round, such rows would keep the id 0 until the next refresh.
QCoro::Task<void> AttendanceController::_initializeData()
{
    if (_isInitializing)
        co_return;
    _isInitializing = true;
    // Frees the flag on each way out. The lambda needs no controller, as the flag is static and
    // shared between instances.
    const auto done = qScopeGuard([] { _isInitializing = false; });
    co_await fetchEmployeeList();
    const ReportArgs args = currentArgs();
    co_await fetchReportData(args.employeeId, args.start, args.end, args.search, false, false);
}

// Empty filters become missing values, not empty texts. The reuse test in fetchReportData depends
// on that: it treats a present employee or search as a reason to ask again.
AttendanceController::ReportArgs AttendanceController::currentArgs() const
{
    ReportArgs a;
    if (!selectedEmployeeId.peek().isEmpty())
        a.employeeId = selectedEmployeeId.peek();
    if (!searchQuery.peek().isEmpty())
        a.search = searchQuery.peek();
    if (startDate.peek())
        a.start = DatePresetHelper::formatDate(*startDate.peek());
    if (endDate.peek())
        a.end = DatePresetHelper::formatDate(*endDate.peek());
    return a;
}

// ---- report ----

QString AttendanceController::dayKeyOf(const std::optional<QString>& date)
{
    QString key;
    if (date && !date->isEmpty()) {
        // An ISO date such as "2024-03-05" gives "05-03-2024", the day form that readReport looks
        // for in the attendance keys.
        const QDate d = QDate::fromString(*date, Qt::ISODate);
        if (d.isValid()) {
            key = d.toString(QStringLiteral("dd-MM-yyyy"));
        } else {
            // A date without leading zeros is not valid ISO, so its parts are just swapped:
            // "2024-3-5" gives "5-3-2024".
            const QStringList parts = date->split(QLatin1Char('-'));
            if (parts.size() >= 3)
                key = parts[2] + QLatin1Char('-') + parts[1] + QLatin1Char('-') + parts[0];
        }
    }
    // A missing date, or one with fewer than three parts, falls back to today.
    if (key.isEmpty())
        key = DatePresetHelper::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    return key;
}

QCoro::Task<void> AttendanceController::fetchReportData(std::optional<QString> employeeId, std::optional<QString> start,
                                                        std::optional<QString> end, std::optional<QString> search, bool silent, bool force)
{
    const ReportArgs args{employeeId, start, end, search};
    // One load runs at a time. A single set of waiting filters is kept, so after several changes
    // during a load the newest one is asked and those between are skipped.
    if (_isFetchingReport || isLoading.peek()) {
        // A filter changed during a load is asked once that load ends, not lost.
        if (m_reportRunning.isBusy() && args != m_lastReportArgs)
            m_pendingReport = args;
        co_return;
    }
    // Monotonic time, so a change of the system clock cannot make an old report look fresh.
    const qint64 nowMs = bx::Clock::instance().monotonicMs();
    const bool sameFilters = m_lastReportArgs && *m_lastReportArgs == args;
    // A report is reused if it has rows, is younger than kReportReuseMs and was asked with the
    // same dates. force, a search or an employee filter leads past this to the server.
    if (!force && !search && !employeeId && sameFilters && !reportList.peek().isEmpty() && _lastReportFetch &&
        nowMs - *_lastReportFetch < kReportReuseMs)
        co_return;

    std::optional<bx::BusyFlag::Hold> running = m_reportRunning.tryStart();
    hasLoaded.set(false);
    if (!silent)
        isLoading.set(true);
    // Taken at the start of the load. A load that fails and empties the list is still not reused,
    // since the test above also wants rows.
    _lastReportFetch = nowMs;
    _isFetchingReport = true;
    m_lastReportArgs = args;
    // This load supersedes whatever was waiting; filters changed from here on are stored anew.
    m_pendingReport.reset();
    // For exits by exception or a coroutine that is dropped while waiting. The normal path
    // dismisses it and resets the same state by hand further down.
    auto done = qScopeGuard([this] {
        hasLoaded.set(true);
        isLoading.set(false);
        _isFetchingReport = false;
    });

    json body = json::object();
    const auto put = [&](const char* key, const std::optional<QString>& value) {
        // Each of the three keys is sent even without a value: a missing filter and "all" both go
        // out as an empty text. The search is not sent; it is applied to the rows after the reply.
        body[key] = (value && *value != QLatin1String("all")) ? value->toStdString() : std::string();
    };
    put("start_date", start);
    put("end_date", end);
    put("employee_id", employeeId);

    const auto reply = co_await serverCall<RawReply>(this, {.endpoint = QStringLiteral("attendance_report"), .body = body});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching attendance report: ") + reply.errorText());
        reportList.set({});
    } else if (reply.hasRecord()) {
        try {
            QList<AttendenceEmlpoyeeListData> rows = readReport(reply.bodyBytes(), args);
            // Matches the search anywhere in the name, without regard to case. Rows without a name
            // drop out.
            if (search && !search->isEmpty()) {
                const QString needle = search->toLower();
                QList<AttendenceEmlpoyeeListData> kept;
                for (const auto& r : rows)
                    if (nonNull(r.name).toLower().contains(needle))
                        kept << r;
                rows = kept;
            }
            // Done before the list is published, so the screen does not first show rows with id 0
            // that can still be resolved.
            backfillUserIds(rows);
            reportList.set(rows);
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error fetching attendance report: ") + errorOf(e));
            reportList.set({});
        }
    }

    // The flags are freed by hand before the waiting filters are asked. If they were still set,
    // the nested call would take itself for a second load and return at once.
    done.dismiss();
    hasLoaded.set(true);
    isLoading.set(false);
    _isFetchingReport = false;
    running.reset();
    if (m_pendingReport) {
        const ReportArgs next = *m_pendingReport;
        m_pendingReport.reset();
        // Forced, so that the reuse test cannot swallow it, and silent, so that the loading mark
        // does not come on a second time.
        co_await fetchReportData(next.employeeId, next.start, next.end, next.search, true, true);
    }
}

// Returns the same kind of rows for both reply forms. The plain form is decoded as it stands; in
// the map form each employee holds an "attendance" object keyed by day, from which one row per
// wanted day is made. It also fills attendanceDetails with the raw day records.
QList<AttendenceEmlpoyeeListData> AttendanceController::readReport(const QByteArray& body, const ReportArgs& args)
{
    QList<AttendenceEmlpoyeeListData> rows;
    const json root = json::parse(body.toStdString());
    if (!root.is_object() || !bx::json::isSuccess(root.value("status", json()), bx::json::SuccessRule::NumberOne))
        return rows;
    const json& data = root.contains("data") ? root.at("data") : json();
    // The first item alone decides the form. An empty list has no first item and takes the plain
    // path.
    const bool mapForm = data.is_array() && !data.empty() && data.at(0).is_object() && data.at(0).contains("attendance");
    if (!mapForm) {
        try {
            const auto plain = bx::json::decodeReply<AttendenceEmlpoyeeListResponse>(body);
            if (plain.status == 1 && plain.data)
                rows = *plain.data;
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error fetching attendance report: ") + errorOf(e));
        }
        return rows;
    }

    // One record per employee and day: every day of the range, newest first; the end day
    // (else today) alone without a start.
    QStringList dayKeys;
    const QDate first = args.start ? QDate::fromString(*args.start, Qt::ISODate) : QDate();
    const QDate last = args.end ? QDate::fromString(*args.end, Qt::ISODate) : QDate();
    // From 2024-03-01 to 2024-03-03 this gives 03-03-2024, 02-03-2024 and 01-03-2024. A start
    // after the end, or a date that cannot be read, leads to the single day below.
    if (first.isValid() && last.isValid() && first <= last) {
        for (QDate d = last; d >= first; d = d.addDays(-1))
            dayKeys << d.toString(QStringLiteral("dd-MM-yyyy"));
    } else {
        dayKeys << dayKeyOf(args.end);
    }

    // Works on a copy that is published once after the loops. Days from earlier reports stay in it
    // unless the same employee and day come again.
    auto details = attendanceDetails.peek();
    for (const QString& dayKey : dayKeys) {
        for (const json& item : data) {
            // The try stands inside the loop, so one malformed record is logged and skipped while
            // the other employees keep their rows.
            try {
                if (!item.is_object())
                    throw std::runtime_error("not an object");
                const json attendance = item.contains("attendance") && item.at("attendance").is_object() ? item.at("attendance") : json::object();
                json day = json::object();
                // Looks for the day anywhere in the key, so a key with more text around the date
                // matches too; the first match counts. Without one the day stays empty, and the
                // employee still gets a row, with a blank status.
                for (auto it = attendance.begin(); it != attendance.end(); ++it)
                    if (QString::fromStdString(it.key()).contains(dayKey)) {
                        day = it.value().is_object() ? it.value() : json::object();
                        break;
                    }
                AttendenceEmlpoyeeListData r;
                // A missing id, or one that is no whole number, becomes 0, which backfillUserIds
                // takes as the sign to look it up by name.
                r.userId = item.contains("user_id") && item.at("user_id").is_number_integer() ? item.at("user_id").get<qint64>() : 0;
                r.name = nonNull(textOf(item, "name"));
                r.role = nonNull(textOf(item, "role"));
                r.date = dayKey;
                // The day's "status" comes first and its "attendance" second; with neither, the
                // status is set to an empty text and not left missing.
                r.status = textOf(day, "status") ? textOf(day, "status") : textOf(day, "attendance");
                if (!r.status)
                    r.status = QString();
                r.totalWorkTime = nonNull(textOf(day, "total_work_time"));
                r.totalBreakTime = nonNull(textOf(day, "total_break_time"));
                QList<AttendenceEmlpoyeeListDataCheckInHistory> pairs;
                if (day.contains("check_in_history") && day.at("check_in_history").is_array())
                    for (const json& p : day.at("check_in_history")) {
                        if (!p.is_object())
                            continue;
                        AttendenceEmlpoyeeListDataCheckInHistory h;
                        h.checkInTime = nonNull(textOf(p, "check_in_time"));
                        h.checkOutTime = nonNull(textOf(p, "check_out_time"));
                        if (p.contains("total_work_hours") && p.at("total_work_hours").is_string())
                            h.totalWorkHours = QString::fromStdString(p.at("total_work_hours").get<std::string>());
                        pairs << h;
                    }
                r.checkInHistory = pairs;
                const bool flagged = day.contains("is_check_in") && day.at("is_check_in").is_number() && day.at("is_check_in").get<double>() == 1;
                // Without the flag, the last pair decides: if its check-out is "-", the employee
                // counts as checked in.
                r.isCheckIn = flagged ? 1 : (!pairs.isEmpty() && pairs.last().checkOutTime == QStringLiteral("-")) ? 1 : 0;
                // The key joins id and day, for example "12_05-03-2024". Code that looks up a day
                // must build it the same way.
                details.insert(QString::number(*r.userId) + QLatin1Char('_') + dayKey, day);
                rows << r;
            } catch (const std::exception& e) {
                AppLogger::e(QStringLiteral("Error transforming attendance map item: ") + errorOf(e));
            }
        }
    }
    attendanceDetails.set(details);
    return rows;
}

void AttendanceController::backfillUserIds(QList<AttendenceEmlpoyeeListData>& rows) const
{
    const auto& employees = employeeList.peek();
    if (employees.isEmpty())
        return;
    for (auto& r : rows) {
        // An id the server sent is left alone; the lookup is for missing ones and 0.
        if (r.userId && *r.userId != 0)
            continue;
        const QString name = nonNull(r.name).trimmed().toLower();
        if (name.isEmpty())
            continue;
        // Only a name that one employee alone carries: a namesake must never be marked instead.
        std::optional<qint64> found;
        int carriers = 0;
        for (const auto& e : employees)
            if (nonNull(e.name).trimmed().toLower() == name) {
                ++carriers;
                found = e.userId;
            }
        // With two employees of one name the row keeps its id, and markAttendance refuses 0 as
        // invalid.
        if (carriers == 1 && found && *found != 0)
            r.userId = found;
    }
}

QCoro::Task<void> AttendanceController::fetchEmployeeList()
{
    // A second call returns at once without waiting for the running one, so its caller cannot
    // count on a fresh list afterwards.
    if (_isFetchingEmployees)
        co_return;
    _isFetchingEmployees = true;
    const auto done = qScopeGuard([] { _isFetchingEmployees = false; });
    const auto reply = co_await serverCall<AttendenceEmlpoyeeListResponse>(
        this, {.endpoint = QStringLiteral("attendance_employee_list"), .body = json::object()});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching employee list: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok() || !reply->data)
        co_return;
    employeeList.set(*reply->data);
    // The list is published before this wait, so the screen does not depend on the own profile id
    // being found. Without that id the live times stay as they are.
    const std::optional<QString> own = co_await bx::ownedBy(this, EmployeeHelper::getEmployeeProfileId());
    if (!own)
        co_return;
    // Ids are compared as texts, since the profile id is stored as one. The match feeds the live
    // times; if there is none, the earlier record stays.
    for (const auto& e : employeeList.peek())
        if (e.userId && QString::number(*e.userId) == *own) {
            ownAttendance.set(e);
            break;
        }
    // Shows the new record's times at once and not just at the next tick.
    _updateRealtimeDurations();
}

QCoro::Task<void> AttendanceController::refreshAllData(bool force, bool silent)
{
    // The first load already fetches both lists, so a refresh during it would ask twice.
    if (_isInitializing)
        co_return;
    const ReportArgs a = currentArgs();
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first wait. Waiting inside each call instead would run them one after the other.
    auto employees = fetchEmployeeList();
    auto report = fetchReportData(a.employeeId, a.start, a.end, a.search, silent, force);
    co_await std::move(employees);
    co_await std::move(report);
}

// ---- live time ----

void AttendanceController::_startRealtimeTimer()
{
    // Ends a chain that is already running; otherwise two would tick side by side and just the
    // newer could be cancelled.
    _stopRealtimeTimer();
    _updateRealtimeDurations();
    scheduleTick();
}

void AttendanceController::scheduleTick()
{
    bx::Clock& clock = bx::Clock::instance();
    // Remembers which clock issued the timer id, because _stopRealtimeTimer may use the id with
    // that same clock only.
    m_timerClock = clock.serial();
    // A single shot that sets up the next one when it fires. The id is dropped first, as a timer
    // that has fired is no longer there to cancel.
    _realtimeTimer = clock.singleShot(kTickMs, [this] {
        _realtimeTimer.reset();
        _updateRealtimeDurations();
        scheduleTick();
    }, this);
}

void AttendanceController::_stopRealtimeTimer()
{
    // If the clock has been replaced since, the id means nothing to the new one, so it is
    // forgotten without a cancel.
    if (_realtimeTimer && bx::Clock::instance().serial() == m_timerClock)
        bx::Clock::instance().cancel(*_realtimeTimer);
    _realtimeTimer.reset();
}

QString AttendanceController::durationText(qint64 seconds)
{
    // Negative spans show as zero. Seconds are cut off and not rounded: 3725 gives 1 hour and 125
    // / 60 = 2 minutes, "01 Hr 02 Min".
    if (seconds < 0)
        seconds = 0;
    return QStringLiteral("%1 Hr %2 Min").arg(seconds / 3600, 2, 10, QLatin1Char('0')).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}

void AttendanceController::_updateRealtimeDurations()
{
    // Until the user's own record is known, both times show zero.
    const auto& own = ownAttendance.peek();
    if (!own) {
        liveWorkTime.set(kZeroDuration);
        breakTime.set(kZeroDuration);
        return;
    }
    const auto history = own->checkInHistory.value_or(QList<AttendenceEmlpoyeeListDataCheckInHistory>());
    // While checked in, the time is summed up from the pairs, with an open one counted up to now.
    // At 15:30 the pairs 09:00 to 12:00 and 13:00 to "-" make 3 h + 2 h 30 min, "05 Hr 30 Min".
    // After the check-out the server's own total is shown.
    if (own->isCheckIn == 1 && !history.isEmpty()) {
        const QDateTime current = now();
        qint64 total = 0;
        for (const auto& p : history) {
            if (!p.checkInTime || *p.checkInTime == QLatin1String("-"))
                continue;
            const QDateTime start = parseTime(*p.checkInTime);
            const QDateTime end = isOpenCheckOut(p.checkOutTime) ? current : parseTime(*p.checkOutTime);
            const qint64 seconds = start.secsTo(end);
            // A pair whose end lies before its start adds nothing, so it cannot reduce the time of
            // the others.
            if (seconds > 0)
                total += seconds;
        }
        liveWorkTime.set(durationText(total));
    } else {
        liveWorkTime.set(own->totalWorkTime.value_or(kZeroDuration));
    }
    // The break comes from the server's record and does not tick; it changes when the record is
    // loaded again.
    breakTime.set(own->totalBreakTime.value_or(kZeroDuration));
}

// ---- time texts ----

QDateTime AttendanceController::parseTime(const QString& input)
{
    // Read once, so that the fallback and the date of the result belong to the same moment, even
    // around midnight. The result lies on today's date, and an empty input gives this moment.
    const QDateTime current = now();
    QString text = input.trimmed();
    if (text.isEmpty())
        return current;
    // A marker after a blank or written straight after the digits ("9:30pm") counts.
    static const QRegularExpression marker(QStringLiteral("(?<=^|[\\s\\d])\\s*(am|pm)(?![a-z])"), QRegularExpression::CaseInsensitiveOption);
    // For "9:30pm" this captures "PM" and leaves "9:30"; the marker has to go before the parts are
    // turned into numbers.
    const auto m = marker.match(text);
    const QString meridiem = m.hasMatch() ? m.captured(1).toUpper() : QString();
    text.remove(marker);
    text = text.trimmed();
    // A date-time keeps its time part.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The first word with a colon is the time: "2024-03-05 14:20:00" leaves "14:20:00", and the
    // date is dropped.
    for (const QString& w : words)
        if (w.contains(QLatin1Char(':'))) {
            text = w;
            break;
        }
    const QStringList parts = text.split(QLatin1Char(':'));
    // Without a colon there is no time to read, and the current moment is returned.
    if (parts.size() < 2)
        return current;
    // A part that is no number counts as 0, as toInt gives 0 on failure.
    int hour = parts[0].trimmed().toInt();
    const int minute = parts[1].trimmed().toInt();
    const int second = parts.size() >= 3 ? parts[2].trimmed().toInt() : 0;
    // "9:30 PM" becomes 21:30, while 12 PM stays at 12 and 12 AM becomes 0. An hour already past
    // 12 is left as it is, so "14:20 PM" stays 14:20.
    if (meridiem == QLatin1String("PM") && hour < 12)
        hour += 12;
    if (meridiem == QLatin1String("AM") && hour == 12)
        hour = 0;
    const QDateTime midnight(current.date(), QTime(0, 0));
    // Adding seconds to midnight accepts hours that QTime would reject: "24:30" becomes 00:30 of
    // the next day.
    return midnight.addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

QString AttendanceController::formatTimeShort(const std::optional<QString>& text)
{
    if (!text || *text == QLatin1String("-"))
        return QStringLiteral("-");
    const QDateTime t = parseTime(*text);
    if (!t.isValid())
        return *text;
    const int hour = t.time().hour();
    // Hours 0 and 12 both show as 12: "00:05" gives "12:05 AM" and "13:05" gives "01:05 PM".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(shown, 2, 10, QLatin1Char('0'))
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString AttendanceController::computeDurationAndDayLabel(const std::optional<QString>& checkIn, const std::optional<QString>& checkOut,
                                                         const std::optional<QString>& fallback)
{
    // Without a check-in there is nothing to measure, so the fallback is shown, without a day
    // label.
    if (!checkIn || *checkIn == QLatin1String("-"))
        return QStringLiteral("Duration: ") + fallback.value_or(QStringLiteral("-"));
    const QDateTime start = parseTime(*checkIn);
    const QDateTime end = isOpenCheckOut(checkOut) ? now() : parseTime(*checkOut);
    if (!start.isValid() || !end.isValid())
        return QStringLiteral("Duration: ") + fallback.value_or(QStringLiteral("-"));
    // A check-out before the check-in shows as zero and not as a negative time.
    const qint64 seconds = std::max<qint64>(0, start.secsTo(end));
    // The label goes by whole hours: 09:00 to 17:00 is 28800 s, 8 hours and a "Full Day", while
    // one minute less gives 7 and a "Half Day".
    return QStringLiteral("Duration: ") + durationText(seconds) + QStringLiteral(" • ") +
           (seconds / 3600 < 8 ? QStringLiteral("Half Day") : QStringLiteral("Full Day"));
}

// ---- marks ----

QCoro::Task<void> AttendanceController::markAttendance(std::optional<QString> userId)
{
    json body = json::object();
    // The two kinds of mark differ in what they send. A mark for a given employee carries the id
    // and no position; the user's own mark carries the position and no id.
    const bool ownMark = !userId || userId->isEmpty();
    if (!ownMark) {
        const QString id = *userId;
        markingUserIds.update([&](auto& m) { m.insert(id, true); });
        // Takes this employee off the running marks on the refused id as well as after the
        // request. The id is a copy, so the guard does not depend on the parameter.
        const auto clear = qScopeGuard([this, id] { markingUserIds.update([&](auto& m) { m.remove(id); }); });
        bool isNumber = false;
        const qint64 value = id.toLongLong(&isNumber);
        // Refuses texts that are no number, and the 0 of rows whose employee could not be
        // identified, before anything is sent.
        if (!isNumber || value == 0) {
            showError(QStringLiteral("Invalid employee ID"));
            co_return;
        }
        body["user_id"] = value;
        co_await sendMark(body);
        co_return;
    }
    // One own mark at a time; marks for other employees are tracked by id and do not block it.
    if (isMarking.peek())
        co_return;
    isMarking.set(true);
    // Resets both flags, because the task can end while the position is still being fetched.
    const auto clear = qScopeGuard([this] {
        isMarking.set(false);
        isFetchingLocation.set(false);
    });
    isFetchingLocation.set(true);
    const std::optional<bx::GeoPosition> position = co_await bx::ownedBy(this, LocationHelper::getCurrentPosition());
    // Ends the location phase before the request, so the screen can tell the two waits apart.
    isFetchingLocation.set(false);
    if (!position) {
        showError(QStringLiteral("Unable to fetch current location"));
        co_return;
    }
    body["latitude"] = position->latitude;
    body["longitude"] = position->longitude;
    co_await sendMark(body);
}

// The body holds an employee or a position but no word on whether this is a check-in or a
// check-out; one endpoint takes both.
QCoro::Task<void> AttendanceController::sendMark(nlohmann::ordered_json body)
{
    const auto reply = co_await serverCall<RawReply>(this, {.endpoint = QStringLiteral("check_in_check_out"), .body = body});
    if (reply.hasRecord()) {
        const ChangeReply r = ChangeReply::read(reply.bodyBytes());
        if (r.ok()) {
            showSuccess(r.messageOr(QStringLiteral("Attendance marked successfully")));
            // Forced, since the mark has just outdated a report that might otherwise be reused,
            // and silent, so the list stays in view without the loading mark.
            co_await refreshAllData(true, true);
        } else {
            showError(r.messageOr(QStringLiteral("Failed")));
        }
        co_return;
    }
    // No record means an HTTP error or a failed call. The details go to the log and the user gets
    // a general text.
    AppLogger::e(QStringLiteral("Error marking attendance: ") +
                 (reply.isHttpError() ? QStringLiteral("HTTP %1").arg(reply.statusCode()) : reply.errorText()));
    showError(QStringLiteral("Could not mark attendance. Please try again."));
}

// ---- leaves ----

QCoro::Task<void> AttendanceController::fetchLeaveList(bool silent)
{
    // The hold lives as long as this coroutine, so each return below gives it back. A silent load
    // takes none.
    std::optional<bx::LoadingCount::Hold> loading;
    if (!silent)
        loading.emplace(m_leaveLoads.start());
    const auto reply = co_await serverCall<LeaveListResponse>(
        this, {.endpoint = QStringLiteral("leave_list"), .body = json::object(), .latest = &m_leaveLatest});
    // A newer leave load has been started meanwhile; setting this older answer could overwrite the
    // newer list.
    if (reply.isSuperseded())
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching leave list: ") + reply.errorText());
        co_return;
    }
    // An HTTP error leaves the list shown so far, as does a failed call above.
    if (!reply.hasRecord())
        co_return;
    // Here the server did answer: a refusal or a reply without data empties the list.
    if (reply.ok() && reply->data)
        leaveList.set(*reply->data);
    else
        leaveList.set({});
}

QCoro::Task<bool> AttendanceController::addLeave(QString start, QString end, QString reason, std::optional<qint64> userId)
{
    // The hold lasts until the task ends, so a second press during the request gets false and
    // sends nothing.
    const auto press = m_submitting.tryStart();
    if (!press)
        co_return false;
    json body{{"start_date", start.toStdString()}, {"end_date", end.toStdString()}, {"reason", reason.toStdString()}};
    // Without an employee the key is left out altogether, not sent as null.
    if (userId)
        body["user_id"] = *userId;
    const auto reply = co_await serverCall<RawReply>(this, {.endpoint = QStringLiteral("leave_add"), .body = body});
    if (reply.hasRecord()) {
        const ChangeReply r = ChangeReply::read(reply.bodyBytes());
        if (r.ok()) {
            showSuccess(r.messageOr(QStringLiteral("Leave added successfully")));
            // Started detached, so the caller learns of the success at once and can close its form
            // without waiting for the new list.
            bx::startDetached(fetchLeaveList(true), QStringLiteral("leave list after add"));
            co_return true;
        }
        showError(r.messageOr(QStringLiteral("Failed")));
        co_return false;
    }
    AppLogger::e(QStringLiteral("Error adding leave: ") + (reply.isHttpError() ? QStringLiteral("HTTP %1").arg(reply.statusCode()) : reply.errorText()));
    showError(QStringLiteral("Could not add the leave request. Please try again."));
    co_return false;
}

QCoro::Task<void> AttendanceController::updateLeaveStatus(qint64 leaveId, QString status)
{
    // Hands on the task of changeLeave, which takes its arguments by value; the temporaries built
    // here may therefore end before the request does.
    return changeLeave(leaveId, QStringLiteral("leave_status_update"),
                       json{{"leave_id", QString::number(leaveId).toStdString()}, {"status", status.toStdString()}},
                       QStringLiteral("Status updated successfully"), QStringLiteral("Error updating leave status: "));
}

QCoro::Task<void> AttendanceController::deleteLeave(qint64 leaveId)
{
    return changeLeave(leaveId, QStringLiteral("leave_delete"), json{{"leave_id", QString::number(leaveId).toStdString()}},
                       QStringLiteral("Leave deleted successfully"), QStringLiteral("Error deleting leave: "));
}

// The common path of a status change and a deletion, which differ in endpoint, body and texts. The
// running set is kept by leave id, so different requests can be changed at the same time.
QCoro::Task<void> AttendanceController::changeLeave(qint64 leaveId, QString endpoint, nlohmann::ordered_json body, QString successText,
                                                    QString errorText)
{
    // One change of a request at a time: a second press while one runs is ignored.
    if (leaveChangesRunning.peek().contains(leaveId))
        co_return;
    leaveChangesRunning.update([&](auto& s) { s.insert(leaveId); });
    const auto clear = qScopeGuard([this, leaveId] { leaveChangesRunning.update([&](auto& s) { s.remove(leaveId); }); });
    const auto reply = co_await serverCall<RawReply>(this, {.endpoint = endpoint, .body = body});
    if (reply.hasRecord()) {
        const ChangeReply r = ChangeReply::read(reply.bodyBytes());
        if (r.ok()) {
            showSuccess(r.messageOr(successText));
            // Waited for while the id is still marked as running, so the request takes no second
            // press until its new state has been loaded.
            co_await fetchLeaveList(true);
        } else {
            showError(r.messageOr(QStringLiteral("Failed")));
        }
        co_return;
    }
    AppLogger::e(errorText + (reply.isHttpError() ? QStringLiteral("HTTP %1").arg(reply.statusCode()) : reply.errorText()));
    showError(QStringLiteral("Could not update the leave request. Please try again."));
}

// ---- filters ----

void AttendanceController::updateSearch(const QString& text)
{
    // The text is stored at once, but the load waits for the debounce, so quick typing leads to
    // one request with the last text.
    searchQuery.set(text);
    // The delayed call holds a QPointer, as the controller may be gone when it fires.
    _searchDebounce.run([self = QPointer(this)] {
        if (self)
            bx::startDetached(self->refreshAllData(false, true), QStringLiteral("attendance search"));
    });
}

QCoro::Task<void> AttendanceController::selectEmployee(QString id, QString name)
{
    // Both values are set before the refresh, because currentArgs reads the id at that moment. If
    // a load is already running, the new filter is kept there and asked afterwards.
    selectedEmployeeId.set(id);
    selectedEmployeeName.set(name);
    co_await refreshAllData();
}

QCoro::Task<void> AttendanceController::clearEmployeeFilter()
{
    selectedEmployeeId.set(QString());
    selectedEmployeeName.set(QString());
    co_await refreshAllData();
}

// Sets dates and label together but loads nothing; the report follows with applyDateFilter.
bool AttendanceController::setPreset(const QString& label)
{
    return DatePresetHelper::applyPreset(label, [this](QDate s, QDate e, const QString& l) {
        startDate.set(s);
        endDate.set(e);
        selectedPreset.set(l);
    });
}

void AttendanceController::setPresetToday() { setPreset(DatePresets::today); }
void AttendanceController::setPresetYesterday() { setPreset(DatePresets::yesterday); }
void AttendanceController::setPresetLast7Days() { setPreset(DatePresets::last7Days); }
void AttendanceController::setPresetLast30Days() { setPreset(DatePresets::last30Days); }
void AttendanceController::setPresetThisMonth() { setPreset(DatePresets::thisMonth); }
void AttendanceController::setPresetLastMonth() { setPreset(DatePresets::lastMonth); }

// Like a preset, this stores the range and its label and leaves the loading to applyDateFilter.
void AttendanceController::setCustomRange(QDate start, QDate end)
{
    DatePresetHelper::setCustomRange(start, end, [this](QDate s, QDate e, const QString& l) {
        startDate.set(s);
        endDate.set(e);
        selectedPreset.set(l);
    });
}

QCoro::Task<void> AttendanceController::applyDateFilter() { co_await refreshAllData(); }

QCoro::Task<void> AttendanceController::clearDateFilter()
{
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    selectedPreset.set(QString());
    co_await refreshAllData();
}

bool AttendanceController::isDateInRange(const QDateTime& value) const
{
    // Without a complete range there is no limit, so each date passes.
    if (!startDate.peek() || !endDate.peek())
        return true;
    const QDateTime from(*startDate.peek(), QTime(0, 0, 0));
    // The end day belongs to the range: with an end of 5 March, 18:00 on that day still passes.
    const QDateTime to(*endDate.peek(), QTime(23, 59, 59));
    return value >= from && value <= to;
}

// ---- export ----

std::pair<QString, QVariantMap> AttendanceController::exportRequest(const QString& format, const std::optional<QString>& employeeId) const
{
    // A given employee wins over the selected one. Passing "all" is therefore the way to export
    // everybody while a single employee is selected on screen.
    QString employee = employeeId ? *employeeId : selectedEmployeeId.peek();
    if (employee == QLatin1String("all"))
        employee.clear();
    // One employee and all employees have separate endpoints, so the "all" text has to be cleared
    // before this choice.
    const QString endpoint = employee.isEmpty() ? QStringLiteral("attendance_report_export") : QStringLiteral("attendance_report_single_export");
    QVariantMap params;
    // Unlike the report's request, an export leaves out filters that are not set instead of
    // sending them empty.
    if (startDate.peek())
        params.insert(QStringLiteral("start_date"), DatePresetHelper::formatDate(*startDate.peek()));
    if (endDate.peek())
        params.insert(QStringLiteral("end_date"), DatePresetHelper::formatDate(*endDate.peek()));
    // The search goes to the server here, as an export has no rows at hand to filter the way
    // fetchReportData does.
    if (!searchQuery.peek().isEmpty())
        params.insert(QStringLiteral("search"), searchQuery.peek());
    if (!employee.isEmpty())
        params.insert(QStringLiteral("employee_id"), employee);
    params.insert(QStringLiteral("format"), format);
    return {endpoint, params};
}

QCoro::Task<void> AttendanceController::exportAttendanceReport(QString format, std::optional<QString> employeeId, QString mode)
{
    qDebug().noquote() << QStringLiteral("Attendance export triggered: mode=") + mode + QStringLiteral(", format=") + format;
    try {
        const auto [endpoint, params] = exportRequest(format, employeeId);
        QStringList shown;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            shown << it.key() + QLatin1Char('=') + it.value().toString();
        qDebug().noquote() << QStringLiteral("Export parameters: ") + shown.join(QStringLiteral(", "));
        // The mode is tested before the format: "print" and "whatsapp" take their own path
        // whatever the format, which then just travels along in the parameters. For other modes
        // "pdf" opens the viewer and the rest is downloaded.
        if (mode == QLatin1String("print")) {
            qDebug().noquote() << QStringLiteral("Printing attendance report via ") + endpoint;
            co_await CardActionHelper::printPdfFromUrl(co_await ExportHelper::getExportUrl(endpoint, params));
        } else if (mode == QLatin1String("whatsapp")) {
            qDebug().noquote() << QStringLiteral("Sharing attendance report to WhatsApp via ") + endpoint;
            PdfRecord record;
            record.pdfUrl = co_await ExportHelper::getExportUrl(endpoint, params);
            record.title = QStringLiteral("Attendance Report");
            record.status = QStringLiteral("delivered");
            co_await CardActionHelper::handlePdfShareWhatsApp(record);
        } else if (format == QLatin1String("pdf")) {
            qDebug().noquote() << QStringLiteral("Viewing attendance report PDF via ") + endpoint;
            co_await CardActionHelper::handlePdfViewSimple(co_await ExportHelper::getExportUrl(endpoint, params), QStringLiteral("Attendance Report"));
        } else {
            qDebug().noquote() << QStringLiteral("Downloading attendance report via ") + endpoint;
            co_await ExportHelper::exportFile(endpoint, params);
        }
    } catch (const std::exception& e) {
        // Catches failures of building the address as well as of printing, sharing or downloading,
        // since all of them are awaited inside the try. The caller sees a normal end in either
        // case.
        const QString error = errorOf(e);
        qDebug().noquote() << QStringLiteral("Error during attendance report export: ") + error;
        AppLogger::e(QStringLiteral("Error during attendance report export: ") + error);
        showError(QStringLiteral("Could not open Excel export: ") + error);
    }
}

// ---- toasts ----

void AttendanceController::showError(const QString& text) const
{
    // Uses the given widget while there is one and the navigation root otherwise. The cast gives
    // both sides of the conditional the same pointer type.
    ModernToast::showError(text, toastContext ? toastContext.data() : static_cast<QWidget*>(bx::Navigation::root()));
}

void AttendanceController::showSuccess(const QString& text) const
{
    ModernToast::showSuccess(text, toastContext ? toastContext.data() : static_cast<QWidget*>(bx::Navigation::root()));
}
