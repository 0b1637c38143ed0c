#pragma once
// The report page of the garage and shop roles: the work report (delivered job cards with
// their bills, or an employee's commission) and the received-payment report (job cards with
// the payments on them, split by channel) over one page. It is the routes "/workReport" (tab 1)
// and "/paymentReport" (tab 2) and the report tab of the business roles' first screens.
//
//   auto* page = new GarageEmployeeReport(false, 1);   // a shell's report tab
//   page->scrollToTop();                                // the shell steers the page it built
//
// Which view a tab index shows depends on the role: for an owner 1 is the work report and 2
// the payments; for an employee 0 is the work report and 1 and 2 the payments.

#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "app/models/entity/receive_payement_report_entity.h"
#include "app/widget/screen/report/generic/generic_report.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class CardListView;
class EmployeePermissionController;
class PaymentReportController;
class QScrollArea;
class QStackedLayout;
class ScrollController;

using GarageShopEmployeeReport = GenericReport<GarageShopEmployeeReportData, GarageShopEmployeeReportEntity>;

class GarageEmployeeReport : public QWidget {
    Q_OBJECT
public:
    GarageEmployeeReport(bool openedFromRoute, int initialTabIndex, QWidget* parent = nullptr);
    ~GarageEmployeeReport() override;

    bool openedFromRoute() const { return m_openedFromRoute; }
    int initialTabIndex() const { return m_initialTabIndex; }
    // The live page, or null; a newer page takes it over.
    static GarageEmployeeReport* activeInstance();

    // Shows the visible view's pull-to-refresh, which reloads it; completes at once.
    QCoro::Task<void> refresh();
    // Scrolls the visible view's list to the top over 500 ms.
    void scrollToTop();

    GarageShopEmployeeReportController* reportController() const { return _reportController; }
    PaymentReportController* paymentController() const { return _paymentController; }
    GarageShopEmployeeReport* reportView() const { return m_view; }
    QWidget* inlineForm() const { return _inlineForm; }
    // The payment views' pieces, while shown.
    QWidget* paymentTab() const { return m_paymentTab; }
    CardListView* paymentList() const;
    QWidget* paymentCharts() const { return m_paymentCharts; }
    // "spinner", "empty" or "rows" of the payment list.
    QString paymentShownState() const;
    // "employee": the login type answered as one of the two employee types.
    bool isEmployeeLogin() const { return m_employeeLogin; }

    // The shared employee list as maps with "id", "name" and "mobileNumber".
    static QList<QVariantMap> employeeListGetter();
    static QCoro::Task<void> employeeListLoader();

    void _loadDataForCurrentTab(int index);
    QCoro::Task<void> _handleHistory(GarageShopEmployeeReportData row);
    static QString _calculateBillAmount(const GarageShopEmployeeReportData& row);
    static QString _calculateCommissionAmount(const GarageShopEmployeeReportData& row);
    void _closeForm();
    // Shows `viewer` in place of the whole report (wide windows).
    void showInlineForm(QWidget* viewer);
    QWidget* _buildPaymentReportTab();
    // Builds the report view for the answered login type.
    void build(const QString& loginType);
    // F5: reloads the job cards or the payments, whichever shows; nothing under a PDF.
    void reloadShownView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Whether a change of the shared tab index loads here: on the live page, or on any once
    // none is live.
    bool loadsForItsTab() const;
    QWidget* _buildMobilePaymentTab();
    QWidget* _buildWebPaymentTab();
    QWidget* _buildPaymentChartsSection(bool wide);
    QWidget* buildPaymentFilterRow();
    QWidget* buildPaymentPicker(bool wide);
    QWidget* buildPaymentTiles(bool wide);
    QWidget* buildPaymentRows(bool wide);
    QWidget* buildPaymentTable(const ReceivePayementReportData& row, bool inset);
    void fillPaymentCard(QWidget* card, const ReceivePayementReportData& row, bool wide);
    QCoro::Task<void> _handlePaymentPreset(QString label);

    bool m_openedFromRoute;
    int m_initialTabIndex;
    bool m_employeeLogin = false;
    GarageShopEmployeeReportController* _reportController = nullptr;
    PaymentReportController* _paymentController = nullptr;
    EmployeePermissionController* _permissionController = nullptr;
    ScrollController* _workScrollController = nullptr;
    ScrollController* _paymentScrollController = nullptr;
    ScrollController* _overviewScrollController = nullptr;
    RefreshIndicatorKey _workRefreshKey = std::make_shared<QPointer<RefreshIndicator>>();
    RefreshIndicatorKey _paymentRefreshKey = std::make_shared<QPointer<RefreshIndicator>>();
    RefreshIndicatorKey _overviewRefreshKey = std::make_shared<QPointer<RefreshIndicator>>();
    std::optional<int> _savedTabIndex;
    QPointer<QWidget> _inlineForm;
    QStackedLayout* m_stack = nullptr;
    QPointer<GarageShopEmployeeReport> m_view;
    QPointer<QWidget> m_paymentTab;
    QPointer<CardListView> m_paymentList;
    QPointer<QWidget> m_paymentCharts;
    QPointer<QWidget> m_paymentSpinner;
    QPointer<QWidget> m_paymentEmpty;
    QPointer<QScrollArea> m_paymentScroll;
};
