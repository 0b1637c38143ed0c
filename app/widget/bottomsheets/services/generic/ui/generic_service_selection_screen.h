#pragma once
// The item picker's one screen: up to four tabs (Complaints, Services, Spare Parts, AMC Plans)
// over the picker controller, the GST switch and bulk actions in its bar, and a save bar that
// hands the selection back through the controller's save. Every way out (save, back arrow,
// Escape, a tap beside the dialog, closing the window) hands the selection back; the back run
// never buys a chosen AMC plan.

#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "app/widget/bottomsheets/services/generic/selection_flow.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AccountSettingController;
class AmcCard;
class CardListView;
class CustomSegmentedTabBar;
class CustomSwitch;
class FocusNode;
class GenericServiceSelectionController;
class ImportExportController;
class NormalButton;
class QKeyEvent;
class QLabel;
class QPainter;
class QRectF;
class QStackedWidget;
class QVBoxLayout;
class ScrollController;
class ServiceSelectionControllerInterface;
class SpeechTextField;
class TextEditingController;
struct AmcListPlans;

class GenericServiceSelectionScreen : public QWidget {
    Q_OBJECT
public:
    struct Args {
        ServiceSelectionControllerInterface* serviceSelectionController = nullptr;
        bool showComplaints = false;
        bool showServices = false;
        bool showSpareParts = false;
        bool showAmc = true;
        bool showCommissionFields = false;
        SelectionFlow selectionFlow = SelectionFlow::simple;
        std::optional<QString> customTitle{};
    };
    static constexpr int kSaveDelayAfterRedirectMs = 300;

    explicit GenericServiceSelectionScreen(Args args, QWidget* parent = nullptr);
    ~GenericServiceSelectionScreen() override;

    const Args& args() const { return m_args; }
    QString _screenTitle() const;
    const QStringList& tabLabels() const { return _tabLabels; }
    int currentTabIndex() const { return _currentTabIndex; }
    QString currentTabLabel() const;
    int highlightedIndex() const { return _highlightedIndex->peek(); }
    bool isSaving() const { return _isSaving->peek(); }
    const bx::Rx<QMap<QString, bool>>& expandedItems() const { return *_expandedItems; }

    // The ways out, as the bar's back arrow, Escape and a tap beside the dialog run them.
    void requestClose();
    void pressSave();
    QCoro::Task<bool> _handleSystemBackButton();
    void _redirectToTab(const QString& label);
    // The shown sheet closes itself: the dialog it sits in, or its page.
    void closeSheet();
    bool isClosing() const { return m_closed; }

    // For tests and the tab bodies.
    NormalButton* saveButton() const { return m_saveButton; }
    FocusNode* searchFocusNode(const QString& tabLabel) const;
    CustomSwitch* gstSwitch() const { return m_gstSwitch; }
    QWidget* gstGroup() const { return m_gstGroup; }
    QWidget* bulkGroup() const { return m_bulkGroup; }
    int complaintEntryCount() const;
    QList<AmcCard*> planCards() const;
    bool _isPlanBought(const AmcListPlans& plan) const;
    // The stock chip of a part row: "n in stock", red at 0 or below; null for an empty text.
    static QWidget* _buildStockBadge(const QString& stock, QWidget* parent);
    // The note of a tab with nothing to list: a large grey icon, a title and a hint below.
    static QWidget* emptyNote(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent);
    // A row's check box in `box`: filled with a tick when picked, an outline when not.
    static void paintCheckBox(QPainter& p, const QRectF& box, bool picked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Lowers a run's busy flag (and the saving flag, when given) however the run ends, also
    // when the screen goes while the run waits.
    class RunFlag {
    public:
        RunFlag(GenericServiceSelectionScreen* screen, bool GenericServiceSelectionScreen::*flag, std::shared_ptr<bx::Rx<bool>> saving = nullptr)
            : m_screen(screen), m_flag(flag), m_saving(std::move(saving))
        {
        }
        ~RunFlag()
        {
            if (m_screen)
                m_screen.data()->*m_flag = false;
            if (m_saving)
                m_saving->set(false);
        }
        RunFlag(const RunFlag&) = delete;
        RunFlag& operator=(const RunFlag&) = delete;

    private:
        QPointer<GenericServiceSelectionScreen> m_screen;
        bool GenericServiceSelectionScreen::*m_flag;
        std::shared_ptr<bx::Rx<bool>> m_saving;
    };

    // The picker the screen drives: the given controller's own, gone once it is removed.
    GenericServiceSelectionController* picker() const { return m_picker.data(); }

    void initState();
    void buildFrame();
    QWidget* buildActions();
    QWidget* _buildTabBar();
    void _handleTabChange(int index);
    void selectTab(int index);
    bool _handleSearchKeyEvent(FocusNode* node, QKeyEvent* event);
    QWidget* _buildBottomSaveBar();
    QCoro::Task<void> saveRun();
    QCoro::Task<bool> _validateAndSave();
    std::optional<QString> _getTabForError();
    void _clearSearchAndCloseKeyboard();
    void _listenToController(TextEditingController* controller);
    void _rebuildState();
    void refreshSaveText();
    void refreshActions();
    QCoro::Task<void> toggleGst(bool on);
    QCoro::Task<void> enableGstSwitchForOwner();
    void runImport();
    void runExport(const QString& format, const QString& action);

    QWidget* _buildComplaintList();
    QWidget* _buildServiceList();
    QWidget* _buildVehicleProductsList();
    QWidget* _buildAmcList();
    QWidget* _buildPlanCard(const AmcListPlans& plan, bool isFirst, QWidget* parent);
    void tapPlan(const AmcListPlans& plan);
    void choosePlan(const AmcListPlans& plan);
    QCoro::Task<void> addComplaint();
    QCoro::Task<void> addAmcPlan();
    QWidget* searchRow(SpeechTextField* field, ShakeWidget* shake, QWidget* button);
    QWidget* addButton(const QString& name, std::function<void()> onPressed);
    // One favourite call per item at a time: the id stays in `busy` until `call` is answered.
    static QCoro::Task<void> favouriteCall(std::shared_ptr<QSet<qint64>> busy, qint64 id, QCoro::Task<void> call);

    // Services and Spare Parts: rows, badges and the editor card of a picked item.
    QCoro::Task<void> addService();
    QCoro::Task<void> addPart();
    QWidget* _buildServiceNameArea(const ServiceListVehicleService& service, QWidget* parent);
    QWidget* _buildPartNameArea(const VehicleProductListVehicleProducts& part, QWidget* parent);
    QWidget* _buildBasicPriceNote(qint64 id, bool isService, std::function<QString()> initialPrice, QString gstTax, QWidget* parent);
    QWidget* _buildAmcBadge(qint64 serviceId, QWidget* parent);
    QWidget* _buildServiceCard(qint64 id, const ServiceListVehicleService& service);
    QWidget* _buildPartCard(qint64 id, const VehicleProductListVehicleProducts& part);
    QWidget* _buildServiceSelectedBody(qint64 id, const ServiceListVehicleService& service, bool isWithGst);
    QWidget* _buildPartSelectedBody(qint64 id, const VehicleProductListVehicleProducts& part, bool isWithGst);
    QString _initialServicePrice(const ServiceListVehicleService& service) const;
    QString _initialPartPrice(const VehicleProductListVehicleProducts& part) const;
    bool _showCommission() const;

    // The editor fields; each hands its text field to _listenToController.
    FocusNode* _getManagedFocusNode(const QString& key, std::function<void()> onFocusLost);
    QWidget* _buildPriceField(qint64 id, bool isService, TextEditingController* price);
    QWidget* _buildQtyField(qint64 partId);
    QWidget* _buildCommissionField(TextEditingController* commission, qint64 id, bool isService, std::function<void(const QString&)> onChanged);
    QWidget* _buildGstField(TextEditingController* rate, qint64 id, bool isService);
    QWidget* _buildHsnField(TextEditingController* hsn, const QString& label, qint64 id, bool isService);
    QWidget* _buildHsnDescriptionWidget(qint64 id, bool isService);
    QWidget* _buildGstOnSwitch(qint64 id, bool isService);
    QWidget* _buildRedesignCard(const QList<QWidget*>& sections);
    void watchDialogBarrier();

    Args m_args;
    QPointer<GenericServiceSelectionController> m_picker;
    QPointer<AccountSettingController> m_settings;
    QPointer<ImportExportController> _importExportController;

    QSet<TextEditingController*> _listenedControllers;
    QMap<QString, FocusNode*> _managedFocusNodes;
    QSet<QString> _focusedFieldKeys;
    ShakeKey _saveShakeKey, _amcShakeKey, _complaintShakeKey, _serviceShakeKey, _partShakeKey;
    std::shared_ptr<bx::Rx<bool>> _complaintAddError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> _serviceAddError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> _partAddError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> _amcAddError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<QMap<QString, bool>>> _expandedItems = std::make_shared<bx::Rx<QMap<QString, bool>>>();
    QStringList _tabLabels;
    QList<QWidget*> _tabViews;
    std::shared_ptr<bx::Rx<int>> _activeTabIndex = std::make_shared<bx::Rx<int>>(0);
    // The row the search field's arrows point at, drawn by the current tab's list.
    std::shared_ptr<bx::Rx<int>> _highlightedIndex = std::make_shared<bx::Rx<int>>(-1);
    FocusNode* _complaintFocusNode = nullptr;
    FocusNode* _serviceFocusNode = nullptr;
    FocusNode* _partFocusNode = nullptr;
    FocusNode* _amcFocusNode = nullptr;
    ScrollController* _complaintScrollController = nullptr;
    ScrollController* _serviceScrollController = nullptr;
    ScrollController* _partScrollController = nullptr;
    int _currentTabIndex = 0;
    std::shared_ptr<bx::Rx<bool>> _isSaving = std::make_shared<bx::Rx<bool>>(false);
    bool _backSaveInProgress = false;
    bool _saveInProgress = false;
    bool m_complaintAdding = false;
    bool m_serviceAdding = false;
    bool m_partAdding = false;
    bool m_planAdding = false;
    bool m_gstUpdating = false;
    bool m_closed = false;
    bool m_windowCloseAsked = false;

    QVBoxLayout* m_layout = nullptr;
    QStackedWidget* m_tabView = nullptr;
    CustomSegmentedTabBar* m_tabBar = nullptr;
    NormalButton* m_saveButton = nullptr;
    CustomSwitch* m_gstSwitch = nullptr;
    QLabel* m_gstLabel = nullptr;
    QWidget* m_gstGroup = nullptr;
    QWidget* m_bulkGroup = nullptr;
    QPointer<QWidget> m_watchedOverlay;
    QPointer<QWidget> m_watchedWindow;
    CardListView* m_complaintList = nullptr;
    QWidget* m_complaintEmpty = nullptr;
    QWidget* m_complaintMoreSpinner = nullptr;
    QWidget* m_amcPlans = nullptr;
};
