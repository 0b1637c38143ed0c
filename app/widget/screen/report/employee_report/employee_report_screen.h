#pragma once
// The employee report page ("/employeeReport"): per employee the attendance, jobs, collection,
// commission and deliveries over a period, the period's totals as eight cards and three charts,
// the filters (a sheet on narrow windows, a panel beside the table on wide ones), and a detail
// view of one employee by action.

#include "app/models/entity/employee_report_entity.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/screen/report/widgets/report_summary_header.h"

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

class BookReportLayout;
class CardListView;
class EmployeeReportController;
class QLabel;
class QPushButton;

// One narrow card of an employee; the "Detail" button comes back as the child "detailButton".
class EmployeeReportCard : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeReportCard(QWidget* parent = nullptr);
    void setRow(const EmployeeReportData& row, bool focused);
    QString text(const QString& part) const; // the text of the part named `part`

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_focused = false;
    QLabel* m_name;
    QLabel* m_job;
    QLabel* m_contact;
    QLabel* m_attendance;
    QLabel* m_jobs;
    QLabel* m_collection;
    QLabel* m_commission;
    QLabel* m_delivery;
    QLabel* m_lastActivity;
    QPushButton* m_detail;
};

// The detail view of one employee: the head, the rows of the action, and "Close".
class EmployeeDetailView : public QWidget {
    Q_OBJECT
public:
    EmployeeDetailView(const EmployeeReportData& row, const QString& action, bool wide, QWidget* parent = nullptr);
    QString headText() const;
    QList<std::pair<QString, QString>> rows() const { return m_rows; }

private:
    QLabel* m_head;
    QList<std::pair<QString, QString>> m_rows;
};

class EmployeeReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeReportScreen(QWidget* parent = nullptr);

    EmployeeReportController* controller() const { return m_controller; }
    BookReportLayout* frame() const { return m_frame; }

    static QList<WebTableColumn<EmployeeReportData>> _getWebColumns(QPointer<EmployeeReportScreen> screen);
    // The eight cards and the three charts, shown with a summary or rows.
    static SummaryHeaderState _buildSummaryCardsSection(const EmployeeReportController& c, bool wide);
    // Label and value of each detail line of `action`.
    static QList<std::pair<QString, QString>> _buildDetailRowsByAction(const EmployeeReportData& row, const QString& action);
    // The "Attendance (P / A / H)" text, "22 Present / 2 Absent / 1 Half Day".
    static QString attendanceText(const EmployeeReportData& row);
    static bool filterActive(const EmployeeReportController& c);

    // The tabs, preselected from the applied filters.
    std::vector<GenericFilterTab> _getFilterTabs();
    void _onFilterTap();
    void _onApplyFilters();
    void _showDetailModal(const EmployeeReportData& row, const QString& action);

private:
    CardListView* buildCards();
    QWidget* buildPanel();
    void fillPanel(QWidget* holder);

    EmployeeReportController* m_controller;
    BookReportLayout* m_frame = nullptr;
    QObject* m_model = nullptr;
};
