#pragma once
// Staff attendance and leaves: the employees with their day, the owner's report over a date
// range, check-in and check-out (the employee's own with the machine's position, or the
// owner's for one employee), the signed-in employee's live work time, leave requests and the
// report's exports. One instance serves every attendance screen; the first screen registers it.

#include "app/models/entity/attendence_emlpoyee_list_response.h"
#include "app/models/entity/leave_list_response.h"
#include "app/core/debounce_helper.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class QWidget;

class AttendanceController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // How long an unchanged report is reused instead of asked again.
    static constexpr qint64 kReportReuseMs = 30'000;
    static constexpr qint64 kTickMs = 1'000;
    static constexpr int kSearchDebounceMs = 500;
    static inline const QString kZeroDuration = QStringLiteral("00 Hr 00 Min");

    AttendanceController();
    ~AttendanceController() override;

    bx::Rx<QList<AttendenceEmlpoyeeListData>> reportList;
    bx::Rx<QList<AttendenceEmlpoyeeListData>> employeeList;
    bx::Rx<std::optional<AttendenceEmlpoyeeListData>> ownAttendance;
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isMarking{false};
    bx::Rx<bool> isFetchingLocation{false};
    bx::Rx<QMap<QString, bool>> markingUserIds;
    bx::Rx<bool> hasLoaded{false};
    bx::Rx<QString> selectedEmployeeId;
    bx::Rx<QString> selectedEmployeeName;
    bx::Rx<QString> searchQuery;
    bx::Rx<std::optional<QDate>> startDate;
    bx::Rx<std::optional<QDate>> endDate;
    bx::Rx<QString> selectedPreset;
    bx::Rx<QString> liveWorkTime{kZeroDuration};
    bx::Rx<QString> breakTime{kZeroDuration};
    // The raw day object of each report row, under "<user_id>_<dd-MM-yyyy>".
    bx::Rx<QMap<QString, nlohmann::ordered_json>> attendanceDetails;
    bx::Rx<QList<LeaveListData>> leaveList;
    bx::Rx<bool> isLeaveLoading{false};
    bx::Rx<bool> isLeaveSubmitting{false};
    // Leave ids whose status change or delete is running.
    bx::Rx<QSet<qint64>> leaveChangesRunning;

    // Where the toasts go; the root window when none.
    QPointer<QWidget> toastContext;

    void onInit();
    void onClose();
    void onSessionEnd(bx::SessionEndReason reason);

    QCoro::Task<void> fetchReportData(std::optional<QString> employeeId = {}, std::optional<QString> start = {},
                                      std::optional<QString> end = {}, std::optional<QString> search = {}, bool silent = false,
                                      bool force = false);
    QCoro::Task<void> fetchEmployeeList();
    QCoro::Task<void> refreshAllData(bool force = false, bool silent = false);
    QCoro::Task<void> markAttendance(std::optional<QString> userId = {});

    QCoro::Task<void> fetchLeaveList(bool silent = false);
    // True when the server took the request.
    QCoro::Task<bool> addLeave(QString start, QString end, QString reason, std::optional<qint64> userId = {});
    QCoro::Task<void> updateLeaveStatus(qint64 leaveId, QString status);
    QCoro::Task<void> deleteLeave(qint64 leaveId);

    void updateSearch(const QString& text);
    QCoro::Task<void> selectEmployee(QString id, QString name);
    QCoro::Task<void> clearEmployeeFilter();
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    // Runs the preset named by `label`; false for "Custom Range" and unknown labels.
    bool setPreset(const QString& label);
    void setCustomRange(QDate start, QDate end);
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    bool isDateInRange(const QDateTime& value) const;

    // "pdf" or "excel"; mode "download", "print" or "whatsapp".
    QCoro::Task<void> exportAttendanceReport(QString format, std::optional<QString> employeeId = {},
                                             QString mode = QStringLiteral("download"));
    // The export's endpoint and parameters as they would be asked now.
    std::pair<QString, QVariantMap> exportRequest(const QString& format, const std::optional<QString>& employeeId) const;

    // Time texts of the server.
    static QDateTime parseTime(const QString& text);
    static QString formatTimeShort(const std::optional<QString>& text);
    static QString computeDurationAndDayLabel(const std::optional<QString>& checkIn, const std::optional<QString>& checkOut,
                                              const std::optional<QString>& fallback);
    static QString durationText(qint64 seconds);
    // dd-MM-yyyy of a yyyy-MM-dd text; today when it does not read.
    static QString dayKeyOf(const std::optional<QString>& date);

    // Recomputes the live texts now (the timer's tick).
    void _updateRealtimeDurations();

    // Class-wide: shared by every instance, reset at session end.
    static inline bool _isInitializing = false;
    static inline bool _isFetchingReport = false;
    static inline bool _isFetchingEmployees = false;
    static inline std::optional<qint64> _lastReportFetch;

private:
    struct ReportArgs {
        std::optional<QString> employeeId, start, end, search;
        bool operator==(const ReportArgs&) const = default;
    };
    ReportArgs currentArgs() const;
    QCoro::Task<void> _initializeData();
    void _startRealtimeTimer();
    void _stopRealtimeTimer();
    void scheduleTick();
    QList<AttendenceEmlpoyeeListData> readReport(const QByteArray& body, const ReportArgs& args);
    void backfillUserIds(QList<AttendenceEmlpoyeeListData>& rows) const;
    QCoro::Task<void> sendMark(nlohmann::ordered_json body);
    QCoro::Task<void> changeLeave(qint64 leaveId, QString endpoint, nlohmann::ordered_json body, QString successText, QString errorText);
    void showError(const QString& text) const;
    void showSuccess(const QString& text) const;

    DebounceHelper _searchDebounce{kSearchDebounceMs};
    std::optional<bx::Clock::TimerId> _realtimeTimer;
    quint64 m_timerClock = 0;
    std::optional<ReportArgs> m_lastReportArgs;
    std::optional<ReportArgs> m_pendingReport;
    bx::BusyFlag m_reportRunning;
    bx::BusyFlag m_employeesRunning;
    bx::BusyFlag m_submitting{&isLeaveSubmitting};
    bx::LoadingCount m_leaveLoads{isLeaveLoading};
    bx::Latest m_leaveLatest;
};
