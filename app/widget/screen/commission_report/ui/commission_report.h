#pragma once
// The employee commission report ("/commissionReport"), also shown in place of the employee
// list on a wide window (embedded: no page of its own). It finds or registers the report's
// controller, which stays between visits, and hands the report list the row getters, the row
// actions, the employee and chart panels and each job card's commission details. On a wide
// window a row's PDF opens in place of the report under the page header.

#include "app/models/entity/garage_shop_employee_commission_report_entity.h"
#include "app/widget/screen/commission_report/controllers/generic_commission_report_controller.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;
class ScrollController;
template <class Row, class Reply>
class GenericCommissionReportList;

namespace commission_report {

using Row = GarageShopEmployeeCommissionReportData;
using Reply = GarageShopEmployeeCommissionReportEntity;
using EmployeeTotals = GarageShopEmployeeCommissionReportEmployeeWiseCount;

// The chart palette, by position modulo 6.
QColor paletteColor(int position);
// Employees with a commission above 0, named by list position when unnamed.
QList<ChartItem> shareItems(const Reply& reply);
// The five highest commissions, named by rank when unnamed.
QList<ChartItem> topEarners(const Reply& reply);
// The reply's employee totals without the chosen employee.
QList<EmployeeTotals> panelEntries(const std::optional<Reply>& reply, const QString& selectedEmployeeId);
// The totals of the card with this id: the first entry of that id (an unreadable id: the
// first entry without one); none when there is no such entry.
std::optional<EmployeeTotals> totalsFor(const std::optional<Reply>& reply, const QString& id);

// One line of the commission details, its amounts tidied.
struct LineText {
    QString name;
    QString price;
    QString commission;
};
// The chosen employee's commission on each line, else the line's first entry.
QList<LineText> serviceLines(const Row& row, std::optional<qint64> employeeId);
QList<LineText> productLines(const Row& row, std::optional<qint64> employeeId);

// The row texts, by the business's core business.
struct RowTexts {
    std::optional<QString> coreBusiness;

    QString vehicleNumber(const Row& row) const;
    std::optional<QString> vehicleName(const Row& row) const;
    std::optional<QString> vehicleModel(const Row& row) const;
    std::optional<QString> companyBrand(const Row& row) const;
    // The history and PDF title: product or service name, else by the business's kind.
    QString historyTitle(const Row& row) const;
    // The PDF's item label: product or service name, else the vehicle number.
    QString itemLabel(const Row& row) const;
};

// The row's commission in text form, "0" when absent.
QString billAmount(const Row& row);
// The assigned employees' names joined by ", ".
QString assignedEmployeeNames(const Row& row);

} // namespace commission_report

class CommissionReport : public QWidget {
    Q_OBJECT
public:
    using Row = commission_report::Row;
    using Reply = commission_report::Reply;
    using List = GenericCommissionReportList<Row, Reply>;

    explicit CommissionReport(bool hideScaffold = false, QWidget* parent = nullptr);
    ~CommissionReport() override;

    bool isEmbedded() const { return m_hideScaffold; }
    CommissionReportController* controller() const { return m_controller; }
    List* list() const { return m_list; }
    // The PDF shown in place of the report; none while the report shows.
    QWidget* desktopForm() const { return m_desktopForm; }

    // The known employees of the lookup lists as "id", "name" and "mobileNumber".
    static QList<QVariantMap> employeeListValue();
    std::optional<QString> coreBusiness() const;
    commission_report::RowTexts rowTexts() const { return {coreBusiness()}; }
    // "Commission Amount": the amount shown is the row's commission, whoever signed in.
    static QString billAmountLabel() { return QStringLiteral("Commission Amount"); }

    // The PDF in place of the report, under the page header.
    void showDesktopForm(QWidget* form);
    void _closeForm();
    QCoro::Task<void> _handleHistory(Row row);

    // ---- the panels ----
    QWidget* _buildEmployeeList();
    QWidget* _buildEmployeeCard(const QString& name, const QString& id, std::function<void()> onTap);
    QWidget* _buildCharts();
    QWidget* _buildCommissionDetails(const Row& row);
    QWidget* _buildCommissionSection(const QList<commission_report::LineText>& lines);
    bool isDetailsOpen(const QString& id) const { return m_expanded->peek().value(id, false); }
    void toggleDetails(const QString& id);

private:

    bool m_hideScaffold;
    CommissionReportController* m_controller = nullptr;
    ScrollController* m_scroll = nullptr;
    QStackedLayout* m_stack = nullptr;
    List* m_list = nullptr;
    QPointer<QWidget> m_formPage;
    QPointer<QWidget> m_desktopForm;
    std::shared_ptr<bx::Rx<QMap<QString, bool>>> m_expanded = std::make_shared<bx::Rx<QMap<QString, bool>>>();
};
