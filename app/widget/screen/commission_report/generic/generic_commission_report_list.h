#pragma once
// The view of a commission report. It holds no data: the rows, the last reply, the filters
// and the loading flags are its report controller's, and everything that depends on the row
// type comes in as getters and builders. Below 760 px one scrolling page: search and preset,
// the employee picker, the employee panel, the summary, the charts and one card per row. From
// 760 px the desktop list frame: the summary and charts above a six-column table (or the
// caller's own row views). Crossing 760 px builds the other layout from the same controller.

#include "app/widget/fields/dropdown_item.h"
#include "app/widget/screen/report/controllers/generic_report_controller.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardListView;
class CustomSearchDropdown;
class EmptyStateWidget;
class GenericSearchFilterRow;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScrollController;
class WebListLayout;
class WebTableView;

template <class Row, class Reply>
struct GenericCommissionReportListArgs {
    using Text = std::function<std::optional<QString>(const Row&)>;
    using Act = std::function<QCoro::Task<>(Row)>;
    using Total = std::function<std::optional<double>(const std::optional<Reply>&)>;

    QString title{};
    GenericReportController<Row, Reply>* controller = nullptr;
    ScrollController* scrollController = nullptr;
    Act onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{};
    Total getTotalJobsheet{}, getTotalAmount{}, getTotalCommission{};
    std::function<QString(const Row&)> getBillAmount{};
    std::function<QWidget*(const Row&)> buildCommissionDetails{};
    std::function<QWidget*()> buildCharts{};
    std::function<QWidget*()> buildEmployeeList{};
    std::function<QString(const Row&)> getId{};
    Text getVehicleNumber{}, getVehicleName{}, getVehicleModel{}, getCompanyBrand{};
    Text getOwnerName{};
    std::function<QString(const Row&)> getStatus{};
    Text getCountryCode{}, getOwnerMobileNumber{}, getAssignedEmployeeName{}, getBillingDate{}, getTimeAgo{};
    bool hideScaffold = false;
    std::function<std::vector<DropdownItem>()> buildEmployeeDropdownItems{};
    std::function<QWidget*(const Row&)> buildReportCard{};
    QString employeeSectionTitle = QStringLiteral("Employee Performance");
    QString allEmployeesLabel = QStringLiteral("All Employees");
    QString selectEmployeeHint = QStringLiteral("Select Employee");
    QString listTitle = QStringLiteral("Commission Reports");
    QString emptyMessage = QStringLiteral("No Reports Found");
    std::optional<QString> billAmountLabel{};
};

// What the view shows, untyped.
class CommissionReportListBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 1100;
    static constexpr int kWidePickerWidth = 220;
    static constexpr int kWidePickerHeight = 38;
    static constexpr int kNarrowPickerHeight = 56;
    static constexpr qint64 kCustomRangeDefaultSeconds = 604'800;

    bool isDesktopLayout() const { return m_desktop; }
    // "spinner", "empty" or "rows".
    QString shownState() const;
    QLabel* summaryTitle() const;
    QLabel* listTitleLabel() const;
    // The three label-over-value pairs of the summary card, as "label: value".
    QStringList summaryTexts() const;
    CustomSearchDropdown* employeePicker() const;
    QWidget* employeePanel() const;
    QWidget* selectedEmployeeLine() const;
    CardListView* cardList() const;
    WebListLayout* webFrame() const;
    WebTableView* tableView() const;
    EmptyStateWidget* emptyState() const;
    GenericSearchFilterRow* filterRow() const;
    QScrollArea* narrowScroll() const;

    // The table's amount: "" gives "0", commas go, two decimals, a final ".00" dropped.
    static QString normaliseAmount(const QString& text);

protected:
    explicit CommissionReportListBase(QWidget* parent);
    bool m_desktop = false;
    QPointer<QLabel> m_summaryTitle;
    QPointer<QLabel> m_listTitle;
    QList<QPointer<QLabel>> m_summaryLabels;
    QList<QPointer<QLabel>> m_summaryValues;
    QPointer<CustomSearchDropdown> m_picker;
    QPointer<QWidget> m_employeePanel;
    QPointer<QWidget> m_selectedLine;
    QPointer<CardListView> m_cards;
    QPointer<WebListLayout> m_frame;
    QPointer<WebTableView> m_table;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<QWidget> m_spinner;
    QPointer<GenericSearchFilterRow> m_filterRow;
    QPointer<QScrollArea> m_narrowScroll;
};

template <class Row, class Reply>
class GenericCommissionReportList : public CommissionReportListBase {
public:
    using Args = GenericCommissionReportListArgs<Row, Reply>;
    using Controller = GenericReportController<Row, Reply>;

    explicit GenericCommissionReportList(Args args, QWidget* parent = nullptr);
    ~GenericCommissionReportList() override;

    const Args& args() const { return m_args; }
    bx::RxListModel<Row>* model() const { return m_model; }

    // The picker's items: the caller's, else on narrow windows "All Employees" and the known
    // employees; none on wide windows.
    std::vector<DropdownItem> employeeItems() const;
    // A picked item: an empty id clears the filter, any other selects that employee.
    void onEmployeePicked(const QVariant& id);
    QCoro::Task<void> _handleDateFilterSelect(QString label);
    QCoro::Task<void> _handleDateFilterCancel();
    // The custom range the picker opens on: the chosen one, else the last 604,800 seconds.
    std::pair<QDateTime, QDateTime> customRangeStart() const;
    // The row rules of the narrow card.
    std::optional<QString> getVehicleNumberWrapper(const Row& row) const;
    std::optional<QString> getVehicleNameWrapper(const Row& row) const;
    std::optional<QString> getVehicleModelWrapper(const Row& row) const;
    std::optional<QString> getCompanyBrandWrapper(const Row& row) const;
    // Vehicle and meter lines hidden (a laundry, or a row without a vehicle).
    bool hidesVehicleInfo(const Row& row) const;
    std::optional<QString> coreBusiness() const;
    // Measures the narrow rows again (a card's details opened or closed).
    void rowsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildNarrow();
    QWidget* buildWide();
    QWidget* buildSummary();
    QWidget* _buildStatCard();
    QWidget* buildRowsArea();
    QWidget* buildPicker(bool wide);
    void hideForEmployees(QWidget* widget);
    void fillCard(QWidget* card, const Row& row);
    void updateTitles();
    void updateSummary();
    void present();
    void fitCardList();
    void firstFrame();
    void focusSearchSoon();
    void onWideScroll(int value);

    Args m_args;
    QPointer<Controller> m_c;
    bx::RxListModel<Row>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    std::shared_ptr<bx::Rx<bool>> m_salesman = std::make_shared<bx::Rx<bool>>(false);
    bool m_firstFrameDone = false;
};
