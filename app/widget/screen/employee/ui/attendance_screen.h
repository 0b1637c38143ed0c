#pragma once
// The attendance route: the business owner's staff attendance, or the employee's own check-in
// and check-out for every other login. The stored login type decides; `userType` stands in
// only while none is stored and never grants the owner's view.

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

class AttendanceScreen : public QWidget {
    Q_OBJECT
public:
    // `staffView` builds the owner's view; the staff attendance list when not given.
    explicit AttendanceScreen(const QString& userType, std::function<QWidget*()> staffView = {}, QWidget* parent = nullptr);
    QString userType() const { return m_userType; }

    // Whether the stored type `stored` opens the owner's staff attendance.
    static bool opensStaffList(const std::optional<QString>& stored);
    // The view chosen once the login type was read; null while it is read.
    QWidget* content() const { return m_content; }

private:
    void show(const std::optional<QString>& stored);

    QString m_userType;
    std::function<QWidget*()> m_staffView;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_spinner = nullptr;
    QPointer<QWidget> m_content;
};
