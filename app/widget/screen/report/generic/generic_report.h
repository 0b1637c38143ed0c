#pragma once
// The view of the work report: the rows, totals and charts of a GenericReportController, read
// only through the accessors and actions its owner passes in. Below 760 px a page with an app
// bar whose body is the job-card tab or the owner's payment tab, by the controller's tab
// index. From 760 px a split page with breadcrumbs over one section: the job cards, the
// payments, or one of six voucher lists whose forms open in place.
//
//   auto* view = new GenericReport<Row, Reply>({.title = "Work Report", .controller = c, .paymentTabBuilder = [..] { .. }, ...});
//
// The job cards scroll on one list model however many rows there are: the page scrolls the
// filters, tiles and charts away, then the list scrolls its rows.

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
class GenericEntryController;
class GenericSearchFilterRow;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RefreshIndicator;
class ReportBarChart;
class ReportDonutChart;
class ScrollController;
class WebSplitLayout;

// The owner's handle on a view's pull-to-refresh indicator: set while one is on screen.
using RefreshIndicatorKey = std::shared_ptr<QPointer<RefreshIndicator>>;

// Where the desktop's voucher sections come from: the entry list of a voucher type and its
// form, given by the accounting entry screens. Without them a section says it is not there.
struct ReportEntryScreens {
    using OnAddEdit = std::function<void(const QVariant& entry)>;
    // title, type label, controller, onAddEdit; embedded.
    std::function<QWidget*(const QString&, const QString&, GenericEntryController*, OnAddEdit)> list{};
    // entry (invalid for a new one), controller, saved, close; embedded.
    std::function<QWidget*(const QVariant&, GenericEntryController*, std::function<void()>, std::function<void()>)> form{};

    static ReportEntryScreens& instance();
};

template <class Row, class Reply>
struct GenericReportArgs {
    using Text = std::function<std::optional<QString>(const Row&)>;
    using Act = std::function<QCoro::Task<>(Row)>;

    QString title{};
    GenericReportController<Row, Reply>* controller = nullptr;
    ScrollController* scrollController = nullptr;
    RefreshIndicatorKey refreshIndicatorKey{};
    int initialTabIndex = 1;
    bool openedFromRoute = false;
    std::function<QWidget*()> paymentTabBuilder{};
    QString totalAmountLabel{};
    QString billAmountLabel{};
    std::function<std::optional<qint64>(const std::optional<Reply>&)> getTotalCount{};
    std::function<std::optional<double>(const std::optional<Reply>&)> getTotalAmount{};
    std::function<QString(const Row&)> getAmount{};
    std::function<QString(const Row&)> getId{};
    std::function<QString(const Row&)> getStatus{};
    Text getVehicleNumber{}, getVehicleName{}, getVehicleModel{}, getCompanyBrand{};
    Text getOwnerName{}, getTimeAgo{}, getCountryCode{}, getOwnerMobileNumber{}, getAssignedEmployeeName{}, getCreatedDate{};
    Text getVehicleId{}, getOwnerEmail{}, getInvoiceUrl{}, getVehicleTypeName{}, getFuelTypeName{}, getGearTypeName{}, getModelYear{};
    Act onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{};
};

// What the view shows, untyped.
class GenericReportBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidePickerWidth = 220;
    static constexpr int kWidePickerHeight = 38;
    static constexpr int kFilterRowWidth = 480;

    bool isDesktopLayout() const { return m_desktop; }
    int activeTabIndex() const { return _activeTabIndex; }
    QWidget* inlineEntryForm() const { return _inlineEntryForm; }
    // "jobCards", "payments", "entries" or "none".
    QString shownSection() const;
    // "spinner", "empty" or "rows" of the job-card list.
    QString shownState() const;
    QStringList breadcrumbs() const { return m_breadcrumbs; }
    CustomSearchDropdown* employeePicker() const;
    CardListView* cardList() const;
    GenericSearchFilterRow* filterRow() const;
    ReportDonutChart* statusDonut() const;
    ReportBarChart* billingBars() const;
    QWidget* chartsSection() const { return m_charts; }
    QScrollArea* pageScroll() const;
    // The voucher section shown, or null.
    QWidget* entrySection() const { return m_entrySection; }
    // Closes the inline voucher form.
    void closeEntryForm();
    // Opens the inline voucher form of the shown section (what a list's add or edit does).
    void openEntryForm(const QVariant& entry);
    // The section's voucher controller for 3 to 8, else null.
    GenericEntryController* entryControllerFor(int index) const;

    // "Job Card" ... "Journal Entry", "Reports" for any other index.
    static QString sectionLabel(int index);

protected:
    explicit GenericReportBase(QWidget* parent);
    virtual void build() = 0;
    void initEntryControllers();
    QWidget* buildEntrySection(int index);

    bool m_desktop = false;
    bool _wasDesktop = false;
    int _activeTabIndex = 1;
    QPointer<QWidget> _inlineEntryForm;
    QStringList m_breadcrumbs;
    QPointer<CustomSearchDropdown> m_picker;
    QPointer<CardListView> m_cards;
    QPointer<GenericSearchFilterRow> m_filterRow;
    QPointer<ReportDonutChart> m_donut;
    QPointer<ReportBarChart> m_bars;
    QPointer<QWidget> m_charts;
    QPointer<QScrollArea> m_pageScroll;
    QPointer<QWidget> m_spinner;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<QWidget> m_entrySection;
    QPointer<QWidget> m_jobCards;
    QPointer<QWidget> m_payments;
    GenericEntryController* _cashEntryController = nullptr;
    GenericEntryController* _bankEntryController = nullptr;
    GenericEntryController* _journalEntryController = nullptr;
    GenericEntryController* _gstExpenseController = nullptr;
    GenericEntryController* _salesEntryController = nullptr;
    GenericEntryController* _purchaseEntryController = nullptr;
};

template <class Row, class Reply>
class GenericReport : public GenericReportBase {
public:
    using Args = GenericReportArgs<Row, Reply>;
    using Controller = GenericReportController<Row, Reply>;

    explicit GenericReport(Args args, QWidget* parent = nullptr);
    ~GenericReport() override;

    const Args& args() const { return m_args; }
    bx::RxListModel<Row>* model() const { return m_model; }

    std::vector<DropdownItem> employeeItems() const;
    void onEmployeePicked(const QVariant& id);
    QCoro::Task<void> _handleDateFilterSelect(QString label);
    // The row rules of the card.
    std::optional<QString> vehicleNumberFor(const Row& row) const;
    std::optional<QString> vehicleNameFor(const Row& row) const;
    std::optional<QString> vehicleModelFor(const Row& row) const;
    std::optional<QString> companyBrandFor(const Row& row) const;
    bool hidesVehicleInfo(const Row& row) const;
    std::optional<QString> coreBusiness() const;

protected:
    void build() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* _buildContentCard();
    QWidget* _buildActiveSectionContent();
    QWidget* _buildJobCardTab(bool wide);
    QWidget* _buildWebHeaderCells();
    QWidget* buildFilterRow();
    QWidget* buildPicker(bool wide);
    QWidget* buildTiles(bool wide);
    QWidget* _buildJobCardChartsSection(bool wide);
    QWidget* buildRowsArea(bool wide);
    void updateCharts();
    void fillCard(QWidget* card, const Row& row, bool wide);
    void firstFrame();
    void followTab(int index);
    int shownTabKey() const;
    void focusSearchSoon();

    Args m_args;
    QPointer<Controller> m_c;
    bx::RxListModel<Row>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    bool m_firstFrameDone = false;
    int m_builtTab = 0;
};
