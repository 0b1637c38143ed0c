#pragma once
// Leave requests: the owner approves or rejects the business's pending requests and files one
// for an employee; an employee deletes a pending request of their own and files one. A
// dialog on wide windows, a page with pull-to-refresh and a floating "+" on narrow ones.

#include "app/models/entity/leave_list_response.h"
#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class AttendanceController;
class BorderTextField;
class CardListView;
class CustomDateTimePicker;
class EmptyStateWidget;
class NormalButton;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class RefreshIndicator;
namespace bx {
template<typename T>
class RxListModel;
}

class LeaveManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit LeaveManagementScreen(bool isOwner, QWidget* parent = nullptr);
    ~LeaveManagementScreen() override;

    static constexpr int kDialogWidth = 600;

    // A dialog (600 wide, 80 % of the window's height) on a wide window, else a page.
    static QCoro::Task<void> show(QWidget* context, bool isOwner);

    bool isOwner() const { return m_isOwner; }
    static QColor _getLeaveStatusColor(const QString& status);
    // The status as shown: "Pending" when there is none.
    static QString statusOf(const LeaveListData& leave);
    QString titleOf(const LeaveListData& leave) const;
    // The actions a request offers: "approve", "reject" (owner) or "delete" (employee).
    QStringList actionsOf(const LeaveListData& leave) const;

    CardListView* list() const { return m_list; }
    bx::RxListModel<LeaveListData>* model() const { return m_model; }
    // "spinner", "rows" or "empty".
    QString shownState() const;
    RefreshIndicator* refreshIndicator() const;

    QCoro::Task<void> _showAddLeaveDialog();
    QCoro::Task<void> _confirmDeleteLeave(qint64 id);
    QWidget* _buildInfoChip(const QString& label, const QString& value, const QColor& color, bool dot, QWidget* parent);
    QWidget* _buildLeaveCard(const LeaveListData& leave);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void arrange();
    QWidget* _buildWebDialogContent();
    QWidget* buildNarrowPage();
    QWidget* buildBody();
    void act(const QString& action, const LeaveListData& leave);
    void registerShortcuts();

    bool m_isOwner;
    QPointer<AttendanceController> m_c;
    bool m_wide = false;
    bool m_arranged = false;
    QWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QStackedLayout* m_states = nullptr;
    CardListView* m_list = nullptr;
    bx::RxListModel<LeaveListData>* m_model = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    QPointer<RefreshIndicator> m_refresh;
};

// The add-leave form of one opening: employee (owner only), start and end date, reason.
class AddLeaveForm : public QWidget {
    Q_OBJECT
public:
    AddLeaveForm(bool isOwner, bool wide, QWidget* parent = nullptr);

    // Every check at once; true when the request may go.
    bool validate();
    QCoro::Task<void> submit();
    void setStartDate(std::optional<QDate> date);
    void setEndDate(std::optional<QDate> date);
    void chooseEmployee(const QVariant& id);

    std::optional<QDate> startDate() const { return m_start; }
    std::optional<QDate> endDate() const { return m_end; }
    std::optional<qint64> employeeId() const { return m_employee; }
    QString reasonText() const;
    BorderTextField* employeeField() const { return m_employeeField; }
    CustomDateTimePicker* startField() const { return m_startField; }
    CustomDateTimePicker* endField() const { return m_endField; }
    BorderTextField* reasonField() const { return m_reasonField; }
    NormalButton* submitButton() const { return m_submit; }
    // The error and valid flags of "employee", "start", "end" and "reason".
    bool isError(const QString& field) const;
    bool isValid(const QString& field) const;
    // Focus on the first field.
    void focusFirst();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshFields();
    void close();

    bool m_isOwner;
    bool m_wide;
    QPointer<AttendanceController> m_c;
    std::optional<QDate> m_start, m_end;
    std::optional<qint64> m_employee;
    struct Flags {
        bool error = false;
        bool valid = false;
    };
    Flags m_employeeFlags, m_startFlags, m_endFlags, m_reasonFlags;
    BorderTextField* m_employeeField = nullptr;
    CustomDateTimePicker* m_startField = nullptr;
    CustomDateTimePicker* m_endField = nullptr;
    BorderTextField* m_reasonField = nullptr;
    NormalButton* m_submit = nullptr;
    ShakeKey m_shake;
    bool m_submitting = false;
};
