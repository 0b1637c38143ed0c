#pragma once
// The employee's own attendance: who is on duty, the day's work and break time as they grow,
// the check-in and check-out button, and the day's log narrowed by a date preset.

#include "platform/state/worker.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

class AttendanceController;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QStackedLayout;

class WebPresetDropdown;
class RefreshIndicator;
class ScrollController;
class CustomEmployeeAvatar;
class AttendanceMarkButton;
class MarkButtonLooks;

class EmployeeAttendanceMarkScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeAttendanceMarkScreen(QWidget* parent = nullptr);
    ~EmployeeAttendanceMarkScreen() override;

    QScrollArea* scrollArea() const { return _scrollController; }
    ScrollController* scrollController() const { return m_scroll; }
    RefreshIndicator* refreshIndicator() const { return m_refresh; }
    // The log's cards and its empty text, as shown.
    QList<QWidget*> logCards() const;
    QString emptyLogText() const;
    AttendanceMarkButton* markButton() const { return m_mark; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBody();
    void arrange();
    void rebuildLog();
    QCoro::Task<void> choosePreset(QString label);

    QPointer<AttendanceController> m_c;
    QScrollArea* _scrollController = nullptr;
    ScrollController* m_scroll = nullptr;
    RefreshIndicator* m_refresh = nullptr;
    bx::Worker _tabWatcher;
    int m_lastTab = -1;
    QWidget* m_body = nullptr;
    QWidget* m_frame = nullptr;
    bool m_wide = false;
    bool m_arranged = false;
    QWidget* m_loading = nullptr;
    QWidget* m_content = nullptr;
    CustomEmployeeAvatar* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_role = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_work = nullptr;
    QLabel* m_break = nullptr;
    QWidget* m_markHolder = nullptr;
    MarkButtonLooks* m_markLooks = nullptr;
    AttendanceMarkButton* m_mark = nullptr;
    WebPresetDropdown* m_presets = nullptr;
    QWidget* m_log = nullptr;
    QLabel* m_emptyLog = nullptr;
};
