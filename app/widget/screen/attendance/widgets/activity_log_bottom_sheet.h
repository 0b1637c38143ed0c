#pragma once
// One employee's day: its status, work and break time, the work sessions as a timeline and
// the export menu of that employee's report. A dialog on wide windows, a sheet on narrow ones,
// or (with `onClose`) the side panel of the owner's staff list.

#include "app/models/entity/attendence_emlpoyee_list_response.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class ActivityLogBottomSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString employeeName{};
        QString date{};
        AttendenceEmlpoyeeListData record{};
        // The raw day object the report stored, when there is one.
        std::optional<nlohmann::ordered_json> attendanceMap{};
        std::function<void()> onClose{};
        // Drawn as a bottom sheet (with its drag handle).
        bool asSheet = false;
    };

    struct _Session {
        QString checkInTime;
        QString checkOutTime;
        QString totalWorkHours;
    };

    explicit ActivityLogBottomSheet(Props props, QWidget* parent = nullptr);

    static constexpr int kDialogWidth = 600;

    // A dialog 600 wide on a desktop-wide window, else a scroll-controlled sheet.
    static QCoro::Task<void> show(QWidget* context, QString date, AttendenceEmlpoyeeListData record, QString employeeName,
                                  std::optional<nlohmann::ordered_json> attendanceMap);

    const Props& props() const { return m_props; }
    QString status() const;
    QString workTime() const;
    QString breakTime() const;
    QList<nlohmann::ordered_json> sessionObjects() const;
    QList<_Session> sessions() const;
    // The status dot's colour: green only for "Present" as written.
    QColor statusDotColor() const;

private:
    QWidget* _buildStatusCard();
    QWidget* _buildSummaryCards();
    QWidget* _buildSummaryCard(const QString& icon, const QString& label, const QString& value, const QString& name);
    QWidget* _buildWorkSessionsFromMaps();
    QWidget* _buildSessionTimelineTile(const _Session& session, bool first, bool last);
    QWidget* _buildTimeColumn(const QString& label, const QString& icon, const QColor& color, const QString& time);
    QWidget* _buildActionButtons();
    void close();
    void exportAs(const QString& format, const QString& mode) const;

    Props m_props;
    bool m_sheet = false;
};
