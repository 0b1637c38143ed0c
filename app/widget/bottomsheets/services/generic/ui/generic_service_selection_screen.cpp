/*
 * A tabbed sheet for picking complaints, services, spare parts and AMC plans, with a GST switch
 * and bulk import and export in its app bar. The picked lines live in the controller behind
 * m_picker; the screen keeps the tab, the highlighted row, the opened cards and the run flags.
 * initState must fill the tab lists before buildFrame lays them out. There are two ways out. The
 * save bar checks the lines and closes on success, while back, Escape, a press beside the sheet
 * and closing the window hand the selection over with lighter checks. Each route refuses to start
 * while the other runs, and both end in closeSheet.
 */
#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"

#include "app/slots/feature_slots.h"
#include "app/controllers/jobsheet_picker_access.h"
#include "app/utils/ids/roles.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The labels are also the keys by which the code tells tabs apart. A tab's index depends on which
// tabs the opener asked for, so a fixed number would not do.
const QString kComplaints = QStringLiteral("Complaints");
const QString kServices = QStringLiteral("Services");
const QString kSpareParts = QStringLiteral("Spare Parts");
const QString kAmcPlans = QStringLiteral("AMC Plans");

bool isEmployeeLogin(const std::optional<QString>& login)
{
    return login == Role::kGarageEmployee || login == Role::kShopEmployee;
}

// The main Enter key: Return, or an Enter that does not come from the keypad.
bool isMainEnter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        return !event->modifiers().testFlag(Qt::KeypadModifier);
    return event->key() == Qt::Key_Enter && !event->modifiers().testFlag(Qt::KeypadModifier);
}

// The line's HSN code or GST rate is missing: its field's text, else its own value.
bool lacksAccounting(const TextEditingController* hsnField, const std::optional<QString>& hsn, const TextEditingController* gstField,
                     const std::optional<QString>& gst)
{
    // White space counts as blank. A field holding "  " on a line whose own value is "18" yields
    // "18", so nothing is missing; a blank field with no own value yields an empty text.
    const auto shown = [](const TextEditingController* field, const std::optional<QString>& own) {
        const QString typed = field ? field->text().trimmed() : QString();
        return typed.isEmpty() ? own.value_or(QString()).trimmed() : typed;
    };
    // One missing value is enough: a line with an HSN code but no GST rate still counts as
    // lacking.
    return shown(hsnField, hsn).isEmpty() || shown(gstField, gst).isEmpty();
}

// The save bar's confirm step: the picker checks the lines with their quantities.
QCoro::Task<bool> confirmSelection(QPointer<GenericServiceSelectionController> picker, QPointer<QWidget> context, bool commission)
{
    // The validation run calls this later, when the picker may already be gone. False then reads
    // as not saved, so the sheet stays open.
    if (!picker)
        co_return false;
    co_return co_await picker->save(context.data(), {.validateQuantity = true, .showCommissionFields = commission});
}

} // namespace

GenericServiceSelectionScreen::GenericServiceSelectionScreen(Args args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("genericServiceSelectionScreen"));
    // A palette, not a style sheet: a sheet on the screen would restyle every field inside.
    QPalette white = palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    setPalette(white);
    setAutoFillBackground(true);
    // Without a service controller in the arguments no picker is set here, and methods such as
    // toggleGst, refreshSaveText and _getTabForError return early.
    if (m_args.serviceSelectionController)
        m_picker = &m_args.serviceSelectionController->serviceSelectionController();
    // The opener has emptied the search and started the reload: the screen loads nothing more.
    initState();
    // Must follow initState: the frame reads the tab labels, the tab views and the settings and
    // import controllers that it sets up.
    buildFrame();
}

GenericServiceSelectionScreen::~GenericServiceSelectionScreen()
{
    for (FocusNode* node : std::as_const(_managedFocusNodes))
        delete node;
    _managedFocusNodes.clear();
    FormValidationUX::reset();
    // Connections to this object would otherwise last until the QObject base is destroyed, after
    // _listenedControllers itself is gone. A controller dying in that gap would make the destroyed
    // handler touch a dead set.
    for (TextEditingController* c : std::as_const(_listenedControllers)) {
        if (c)
            disconnect(c, nullptr, this, nullptr);
    }
    _listenedControllers.clear();
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    if (m_watchedOverlay)
        m_watchedOverlay->removeEventFilter(this);
}

void GenericServiceSelectionScreen::initState()
{
    // The validation state is static rather than held by the screen, so it is reset both here and
    // in the destructor to keep one form's state out of the next.
    FormValidationUX::reset();
    auto* lists = bx::screenController<CustomListController>();
    // Both fetches are skipped when the data is already there, and both run detached, so the sheet
    // is built without waiting for them.
    if (lists->gstTaxList.peek().isEmpty())
        bx::startDetached(lists->fetchGstTaxList(), QStringLiteral("GST slabs for the picker"));
    m_settings = bx::screenController<AccountSettingController>();
    if (!m_settings->hasFetched)
        bx::startDetached(m_settings->fetchAccountSettingList(), QStringLiteral("account settings for the picker"));
    if (picker())
        picker()->updateGstStatus();
    _importExportController = bx::screenController<ImportExportController>();

    const auto searchNode = [this] {
        auto* node = new FocusNode(this);
        // Returning true marks the key as used. The handler works from the current tab rather than
        // from the node, so all four search nodes can share it.
        node->setOnKeyEvent([this, node](QKeyEvent* e) { return _handleSearchKeyEvent(node, e); });
        return node;
    };
    _complaintFocusNode = searchNode();
    _serviceFocusNode = searchNode();
    _partFocusNode = searchNode();
    _amcFocusNode = searchNode();
    _complaintScrollController = new ScrollController(this);
    _serviceScrollController = new ScrollController(this);
    _partScrollController = new ScrollController(this);

    // Read once: a vehicle chosen later does not add the tab while the sheet is open.
    JobsheetPickerAccess* engine = FeatureSlot<JobsheetPickerAccess>::get();
    // With no engine registered, showAmc alone decides. With one, a vehicle must be selected too,
    // so showAmc without a vehicle gives no plan tab.
    const bool amcAllowed = m_args.showAmc && (!engine || engine->selectedVehicle().has_value());
    // Label and view are appended in pairs, so one index fits _tabLabels, _tabViews and the
    // stacked widget. With only services and spare parts asked for, Services is 0 and Spare Parts
    // is 1.
    if (m_args.showComplaints) {
        _tabLabels << kComplaints;
        _tabViews << _buildComplaintList();
    }
    if (m_args.showServices) {
        _tabLabels << kServices;
        _tabViews << _buildServiceList();
    }
    if (m_args.showSpareParts) {
        _tabLabels << kSpareParts;
        _tabViews << _buildVehicleProductsList();
    }
    if (amcAllowed) {
        _tabLabels << kAmcPlans;
        _tabViews << _buildAmcList();
    }
}

QString GenericServiceSelectionScreen::_screenTitle() const
{
    // An empty custom title counts as none and falls through to the derived ones.
    if (m_args.customTitle && !m_args.customTitle->isEmpty())
        return *m_args.customTitle;
    // A single-kind title needs the other two of these three kinds to be off; AMC plans are not
    // considered. Services with plans still reads "Select Services", while services with
    // complaints gets the combined title.
    if (m_args.showServices && !m_args.showSpareParts && !m_args.showComplaints)
        return QStringLiteral("Select Services");
    if (m_args.showSpareParts && !m_args.showServices && !m_args.showComplaints)
        return QStringLiteral("Select Spare Parts");
    return QStringLiteral("Select Services & Spare Parts");
}

QString GenericServiceSelectionScreen::currentTabLabel() const
{
    // An out-of-range index, as when no tab was built, gives an empty label. It matches none of
    // the tab keys, so callers treat it as no tab.
    return _currentTabIndex >= 0 && _currentTabIndex < _tabLabels.size() ? _tabLabels[_currentTabIndex] : QString();
}

FocusNode* GenericServiceSelectionScreen::searchFocusNode(const QString& tabLabel) const
{
    if (tabLabel == kComplaints)
        return _complaintFocusNode;
    if (tabLabel == kServices)
        return _serviceFocusNode;
    if (tabLabel == kSpareParts)
        return _partFocusNode;
    if (tabLabel == kAmcPlans)
        return _amcFocusNode;
    return nullptr;
}

void GenericServiceSelectionScreen::buildFrame()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    QPointer<GenericServiceSelectionScreen> self(this);
    m_layout->addWidget(customAppBar(this, _screenTitle(),
                                     {.actions = {buildActions()}, .forceShowOnWeb = true, .onBackPressed = [self] {
                                          if (self)
                                              self->requestClose();
                                      }}));
    // Null with fewer than two tabs, and the layout then has no bar row.
    if (QWidget* bar = _buildTabBar())
        m_layout->addWidget(bar);
    m_tabView = new QStackedWidget(this);
    m_tabView->setObjectName(QStringLiteral("pickerTabView"));
    for (QWidget* view : std::as_const(_tabViews))
        m_tabView->addWidget(view);
    // Connected after the views are in: adding the first page to an empty QStackedWidget makes it
    // current and emits currentChanged, which would run the tab change handling during
    // construction.
    connect(m_tabView, &QStackedWidget::currentChanged, this, [this](int index) { _handleTabChange(index); });
    m_layout->addWidget(m_tabView, 1);
    m_layout->addWidget(_buildBottomSaveBar());
    refreshActions();
}

QWidget* GenericServiceSelectionScreen::buildActions()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(8);

    m_gstGroup = new QWidget(box);
    m_gstGroup->setObjectName(QStringLiteral("gstGroup"));
    auto* gst = new QHBoxLayout(m_gstGroup);
    gst->setContentsMargins(0, 0, 0, 0);
    gst->setSpacing(6);
    m_gstLabel = new QLabel(m_gstGroup);
    m_gstLabel->setObjectName(QStringLiteral("gstLabel"));
    AppTextStyle{.color = AppColors::color(AppColors::grey900), .size = 13, .weight = 600}.applyTo(m_gstLabel);
    gst->addWidget(m_gstLabel);
    // No input until the login is known not to be an employee's: the setting is business-wide.
    m_gstSwitch = new CustomSwitch({}, m_gstGroup);
    gst->addWidget(m_gstSwitch);
    row->addWidget(m_gstGroup);
    // Follows the two settings, so when toggleGst puts an old value back the label and the switch
    // go back with it.
    bx::obx(m_gstGroup, [this] {
        if (!m_settings)
            return;
        // Only 1 counts as yes. isGst 1 with isSubGst 0 shows "GST OFF"; any other isGst hides the
        // whole group, whatever isSubGst holds.
        const bool shown = m_settings->isGst() == 1;
        const bool on = m_settings->isSubGst() == 1;
        m_gstGroup->setVisible(shown);
        m_gstLabel->setText(on ? QStringLiteral("GST ON") : QStringLiteral("GST OFF"));
        m_gstSwitch->setValue(on);
    });
    bx::startDetached(enableGstSwitchForOwner(), QStringLiteral("GST switch rights"));

    m_bulkGroup = new QWidget(box);
    m_bulkGroup->setObjectName(QStringLiteral("bulkGroup"));
    auto* bulk = new QHBoxLayout(m_bulkGroup);
    bulk->setContentsMargins(0, 0, 0, 0);
    bulk->setSpacing(2);
    auto* addBulk = new QPushButton(QStringLiteral("+ Add Bulk"), m_bulkGroup);
    addBulk->setObjectName(QStringLiteral("addBulkButton"));
    addBulk->setCursor(Qt::PointingHandCursor);
    addBulk->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; font-weight: 600; padding: 6px 8px; border-radius: 6px; }"
                                          "QPushButton:hover, QPushButton:focus { background: %2; }")
                               .arg(AppColors::color(AppColors::primaryColor).name(), AppColors::color(AppColors::blue50).name()));
    connect(addBulk, &QPushButton::clicked, this, [this] { runImport(); });
    bulk->addWidget(addBulk);
    bulk->addWidget(CardActionHelper::buildExportMenu(
        {.iconColor = AppColors::color(AppColors::grey900),
         .onExcel = [this] { runExport(QStringLiteral("excel"), QStringLiteral("download")); },
         .onPdf = [this] { runExport(QStringLiteral("pdf"), QStringLiteral("download")); },
         .onPrint = [this] { runExport(QStringLiteral("pdf"), QStringLiteral("print")); },
         .onWhatsapp = [this] { runExport(QStringLiteral("pdf"), QStringLiteral("whatsapp")); }},
        m_bulkGroup));
    row->addWidget(m_bulkGroup);
    // Runs refreshActions as a binding, so the group's visibility follows the values read there
    // and not just the direct calls.
    bx::obx(m_bulkGroup, [this] { refreshActions(); });
    return box;
}

QCoro::Task<void> GenericServiceSelectionScreen::enableGstSwitchForOwner()
{
    const std::optional<QString> login = co_await bx::ownedBy(this, LoginTypeHelper::getLoginType());
    // Leaves the switch without a change handler, so an employee can see the state but a press
    // never reaches toggleGst.
    if (isEmployeeLogin(login))
        co_return;
    m_gstSwitch->setOnChanged([this](bool on) { bx::startDetached(toggleGst(on), QStringLiteral("GST switch")); });
}

QCoro::Task<void> GenericServiceSelectionScreen::toggleGst(bool on)
{
    // One change at a time: the switch ignores presses while its update runs.
    if (m_gstUpdating || !m_settings || !picker())
        co_return;
    // Set before the first await, so a second press cannot get past the check above. RunFlag
    // clears it when the coroutine's scope ends, on success and failure alike.
    m_gstUpdating = true;
    const RunFlag done(this, &GenericServiceSelectionScreen::m_gstUpdating);
    // Both old values are taken before either is changed. They are kept apart because the picker's
    // flag and the account setting are separate and need not agree beforehand.
    const int before = m_settings->isSubGst.peek();
    const bool wasWithGst = picker()->isWithGst.peek();
    // The new state shows at once, ahead of the server's answer. Turning the switch on with a
    // failed update goes 0, 1 and back to 0, so the label ends at "GST OFF" again.
    m_settings->isSubGst.set(on ? 1 : 0);
    picker()->isWithGst.set(on);
    // The settings controller may be gone by the time the update answers, hence the guarded
    // pointer for the rollback.
    const QPointer<AccountSettingController> settings(m_settings);
    const bool saved = co_await bx::ownedBy(this, settings->updateAccountSettings(this, nlohmann::ordered_json{{"is_sub_gst", on ? 1 : 0}}));
    if (!saved) {
        // The server kept the old setting, so the screen shows it again.
        if (settings)
            settings->isSubGst.set(before);
        if (picker())
            picker()->isWithGst.set(wasWithGst);
    }
    // Runs after a failed update too, since the picker's GST flag has then changed twice.
    if (picker())
        picker()->bumpRefresh();
}

void GenericServiceSelectionScreen::refreshActions()
{
    if (!m_bulkGroup)
        return;
    const LookupProfileSettings& flags = CustomListController::settings();
    // One import permission of any kind shows the group on each of the other tabs, and with none
    // the export menu is hidden too, because it sits in the same group.
    const bool anyImport = flags.isCustomerImport() || flags.isVehicleImport() || flags.isComplaintImport() || flags.isServiceImport() ||
                           flags.isProductImport();
    const int active = _activeTabIndex->value();
    Q_UNUSED(active); // read so the group follows tab changes
    const QString label = currentTabLabel();
    // The plan tab is left out because runImport and runExport have no branch for it.
    m_bulkGroup->setVisible(anyImport && !_tabLabels.isEmpty() && label != kAmcPlans && !label.isEmpty());
}

void GenericServiceSelectionScreen::runImport()
{
    if (!_importExportController)
        return;
    const QString label = currentTabLabel();
    // An import can outlast the picker, so the reload callback holds a guarded pointer and does
    // nothing if the picker has gone.
    QPointer<GenericServiceSelectionController> p(m_picker);
    auto reload = [p] {
        if (p)
            bx::startDetached(p->refreshAllData(), QStringLiteral("lists after import"));
    };
    if (label == kComplaints)
        bx::startDetached(_importExportController->importComplaints(reload, this), QStringLiteral("import complaints"));
    else if (label == kServices)
        bx::startDetached(_importExportController->importServices(reload, this), QStringLiteral("import services"));
    else if (label == kSpareParts)
        bx::startDetached(_importExportController->importProducts(reload, this), QStringLiteral("import products"));
}

void GenericServiceSelectionScreen::runExport(const QString& format, const QString& action)
{
    if (!_importExportController)
        return;
    // The tab at the moment of the click decides what is exported. No reload is passed, unlike for
    // an import, as an export leaves the lists as they are.
    const QString label = currentTabLabel();
    if (label == kComplaints)
        bx::startDetached(_importExportController->exportComplaints(format, action, this), QStringLiteral("export complaints"));
    else if (label == kServices)
        bx::startDetached(_importExportController->exportServices(format, action, this), QStringLiteral("export services"));
    else if (label == kSpareParts)
        bx::startDetached(_importExportController->exportProducts(format, action, this), QStringLiteral("export products"));
}

QWidget* GenericServiceSelectionScreen::_buildTabBar()
{
    if (_tabLabels.size() < 2)
        return nullptr;
    auto* holder = new QWidget(this);
    auto* row = new QVBoxLayout(holder);
    row->setContentsMargins(16, 8, 16, 8);
    m_tabBar = new CustomSegmentedTabBar({.tabs = _tabLabels,
                                          .selectedIndex = {_activeTabIndex},
                                          .onTap = [this](int index) { selectTab(index); },
                                          .height = 40,
                                          .radius = 20,
                                          .trackInsets = {4, 4, 4, 4},
                                          .isScrollable = true},
                                         holder);
    m_tabBar->setObjectName(QStringLiteral("pickerTabBar"));
    row->addWidget(m_tabBar);
    return holder;
}

void GenericServiceSelectionScreen::selectTab(int index)
{
    if (!m_tabView || index < 0 || index >= m_tabView->count())
        return;
    // If the index differs, this emits currentChanged and _handleTabChange runs before the next
    // line. Choosing the tab already shown emits nothing, so its highlight and focus stay.
    m_tabView->setCurrentIndex(index);
    _activeTabIndex->set(index);
    _currentTabIndex = index;
    _rebuildState();
}

void GenericServiceSelectionScreen::_handleTabChange(int index)
{
    if (!m_tabView)
        return;
    // Must come before _activeTabIndex is set: the toolbar reacts to that value but takes its
    // label from _currentTabIndex, and the other order could judge it by the old tab.
    _currentTabIndex = index;
    // The highlight is a row number in the old tab's list. Kept, row 7 could point at an unrelated
    // entry or past the end of a shorter list.
    _highlightedIndex->set(-1);
    _activeTabIndex->set(index);
    for (FocusNode* node : {_complaintFocusNode, _serviceFocusNode, _partFocusNode, _amcFocusNode})
        node->unfocus();
    KeyboardDismissHelper::dismiss(this);
    refreshActions();
    _rebuildState();
}

void GenericServiceSelectionScreen::_redirectToTab(const QString& label)
{
    const qsizetype index = _tabLabels.indexOf(label);
    // A label whose tab was not built gives -1 and leaves the current tab alone.
    if (!m_tabView || index < 0)
        return;
    if (index != m_tabView->currentIndex())
        selectTab(int(index));
}

bool GenericServiceSelectionScreen::_handleSearchKeyEvent(FocusNode*, QKeyEvent* event)
{
    // Auto-repeat is ignored, so holding an arrow moves one row. False leaves the key to the
    // field.
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat() || !picker())
        return false;
    const QString label = currentTabLabel();
    GenericServiceSelectionController* c = picker();
    int count = 0;
    if (label == kComplaints)
        count = int(c->sortedComplaintList().size());
    else if (label == kServices)
        count = int(c->sortedServiceList().size());
    else if (label == kSpareParts)
        count = int(c->sortedVehicleProductList().size());
    else if (label == kAmcPlans)
        count = int(c->availableAmcPlans.peek().size());
    // Besides an empty list this covers an unknown tab, so below this point the label is one of
    // the four keys.
    if (count == 0)
        return false;
    const int highlighted = _highlightedIndex->peek();
    if (event->key() == Qt::Key_Down) {
        // Wraps at the end. With 3 rows, row 2 goes to 0, and the initial -1 also goes to 0.
        _highlightedIndex->set(highlighted + 1 >= count ? 0 : highlighted + 1);
        _rebuildState();
        return true;
    }
    if (event->key() == Qt::Key_Up) {
        // Wraps at the top. With 3 rows, both row 0 and -1 go to row 2.
        _highlightedIndex->set(highlighted - 1 < 0 ? count - 1 : highlighted - 1);
        _rebuildState();
        return true;
    }
    if (isMainEnter(event)) {
        // Nothing is highlighted, or a narrower search has shortened the list under the highlight,
        // such as row 4 with 2 rows left. Enter is then left unused instead of reading past the
        // end.
        if (highlighted < 0 || highlighted >= count)
            return false;
        // Each branch must index the same list that gave the count above, or the range check would
        // not cover the access. The final branch can only be the plan tab.
        if (label == kComplaints)
            c->toggleComplaintSelection(c->sortedComplaintList().at(highlighted));
        else if (label == kServices)
            c->toggleServiceSelection(*c->sortedServiceList().at(highlighted));
        else if (label == kSpareParts)
            c->toggleVehicleProductsSelection(*c->sortedVehicleProductList().at(highlighted));
        else
            tapPlan(c->availableAmcPlans.peek().at(highlighted));
        _rebuildState();
        return true;
    }
    return false;
}

QWidget* GenericServiceSelectionScreen::_buildBottomSaveBar()
{
    QPointer<GenericServiceSelectionScreen> self(this);
    m_saveButton = new NormalButton({.onPressed = [self] {
                                         if (self)
                                             self->pressSave();
                                     },
                                     .text = QStringLiteral("Continue Without Selection"),
                                     .fontSize = 16,
                                     .fontWeight = 500,
                                     .height = 54,
                                     .borderRadius = 12,
                                     .isLoading = {_isSaving},
                                     .padding = {16, 16, 16, 16}});
    m_saveButton->setObjectName(QStringLiteral("pickerSaveButton"));
    auto* shake = new ShakeWidget(m_saveButton, this);
    // Kept because _validateAndSave passes the wrapper to the validation run. The wrapper, not the
    // bare button, goes into the layout.
    _saveShakeKey = shake;
    bx::obx(m_saveButton, [this] { refreshSaveText(); });
    return shake;
}

void GenericServiceSelectionScreen::refreshSaveText()
{
    GenericServiceSelectionController* c = picker();
    if (!c)
        return;
    QString text = QStringLiteral("Continue Without Selection");
    // A plan takes precedence: one plan with two services still reads "Purchase Plan & Save".
    if (c->selectedAmcPlan().has_value())
        text = QStringLiteral("Purchase Plan & Save");
    else if (!c->selectedServices().isEmpty() || !c->selectedVehicleProducts().isEmpty() || !c->selectedComplaints().isEmpty())
        text = QStringLiteral("Save");
    m_saveButton->setText(text);
    m_saveButton->update();
}

void GenericServiceSelectionScreen::pressSave()
{
    if (_saveInProgress || _backSaveInProgress)
        return;
    bx::startDetached(saveRun(), QStringLiteral("picker save"));
}

QCoro::Task<void> GenericServiceSelectionScreen::saveRun()
{
    // Checked again right beside the assignment. There is no await between the two, so of two runs
    // started close together only one gets through.
    if (_saveInProgress || _backSaveInProgress)
        co_return;
    _saveInProgress = true;
    _isSaving->set(true);
    bool saved = false;
    {
        // The inner scope ends the running state before closeSheet is called. An exception clears
        // it as well and skips the closing, leaving the sheet open and ready for another try.
        const RunFlag clear(this, &GenericServiceSelectionScreen::_saveInProgress, _isSaving);
        saved = co_await bx::ownedBy(this, _validateAndSave());
    }
    if (saved)
        closeSheet();
}

QCoro::Task<bool> GenericServiceSelectionScreen::_validateAndSave()
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // A problem found here does not end the run. It opens the cards and shows their tab, and the
    // validation below still decides the result.
    if (const std::optional<QString> tab = _getTabForError()) {
        _redirectToTab(*tab);
        // The delay is a parameter and not a capture: a coroutine copies its parameters into its
        // frame, whereas captures live in the temporary lambda, which is gone before the pause
        // ends.
        co_await bx::ownedBy(this, [](qint64 ms) -> QCoro::Task<void> { co_await bx::delay(ms); }(kSaveDelayAfterRedirectMs));
    }
    // Taken after the pause and guarded again inside the callback, as the picker may disappear at
    // either await.
    QPointer<GenericServiceSelectionController> c(m_picker);
    if (!c)
        co_return false;
    const bool commission = m_args.showCommissionFields;
    QPointer<QWidget> self(this);
    co_return co_await bx::ownedBy(this, FormValidationUX::runValidation(this, _saveShakeKey, FormValidationUX::Validator([c, self, commission] {
                                             return confirmSelection(c, self, commission);
                                         })));
}

// Returns the first tab that needs attention and opens the cards concerned. Services come before
// spare parts, and within each the order is price, quantity for parts, accounting under GST, then
// commission. Missing prices or quantities open every card in that list; the other checks stop at
// the first bad line. Complaints and plans are not examined.
std::optional<QString> GenericServiceSelectionScreen::_getTabForError()
{
    GenericServiceSelectionController* c = picker();
    if (!c)
        return std::nullopt;
    // The prefix in the key keeps kinds apart: service 12 is "service_12" and part 12 is
    // "part_12", so opening one leaves the other as it is.
    const auto open = [this](const QString& key) { _expandedItems->update([&](QMap<QString, bool>& m) { m[key] = true; }); };
    const auto idOf = [](const auto& item) { return QString::number(item.id.value_or(0)); };
    const auto textOf = [](QMap<qint64, TextEditingController*>& fields, qint64 id) {
        TextEditingController* field = fields.value(id);
        return field ? field->text().trimmed() : QString();
    };
    const bool withGst = c->isWithGst.peek();
    const auto commissionFails = [&](QMap<qint64, TextEditingController*>& commissions, QMap<qint64, TextEditingController*>& prices, qint64 id) {
        const QString commission = textOf(commissions, id);
        // A blank commission fails, and so does a line that has no commission field yet.
        if (commission.isEmpty())
            return true;
        const double price = picker::typedNumberOrZero(textOf(prices, id));
        // The commission may equal the price but not exceed it: price 100 with 120 fails, 100 with
        // 100 passes. A price of 0 skips the comparison, because missing prices are caught by the
        // earlier check.
        return price > 0 && price < picker::typedNumberOrZero(commission);
    };
    if (m_args.showServices) {
        const auto missing = c->getServicesWithoutPrice();
        if (!missing.isEmpty()) {
            for (const auto& s : missing)
                open(QStringLiteral("service_") + idOf(s));
            return kServices;
        }
        // HSN code and GST rate matter only while the picker works with GST; without it a line
        // lacking both passes.
        if (withGst) {
            for (const auto& s : c->selectedServices.peek()) {
                const qint64 id = s.id.value_or(0);
                if (lacksAccounting(c->getServiceHsnController(id, s.hsnCode.value_or(QString())), s.hsnCode,
                                    c->getServiceGstTaxController(id, s.gstTax.value_or(QString())), s.gstTax)) {
                    open(QStringLiteral("service_") + idOf(s));
                    return kServices;
                }
            }
        }
        if (m_args.showCommissionFields) {
            for (const auto& s : c->selectedServices.peek()) {
                if (commissionFails(c->commissionControllers, c->priceControllers, s.id.value_or(0))) {
                    open(QStringLiteral("service_") + idOf(s));
                    return kServices;
                }
            }
        }
    }
    if (m_args.showSpareParts) {
        // The first non-empty list wins. If part 4 has no price and part 9 no quantity, only part
        // 4 opens, and part 9 comes up on the next save once the price is filled in.
        for (const auto& missing : {c->getVehicleProductsWithoutPrice(), c->getVehicleProductsWithoutQuantity()}) {
            if (!missing.isEmpty()) {
                for (const auto& p : missing)
                    open(QStringLiteral("part_") + idOf(p));
                return kSpareParts;
            }
        }
        if (withGst) {
            for (const auto& p : c->selectedVehicleProducts.peek()) {
                const qint64 id = p.id.value_or(0);
                if (lacksAccounting(c->getProductHsnController(id, p.hsnCode.value_or(QString())), p.hsnCode,
                                    c->getProductGstTaxController(id, p.gstTax.value_or(QString())), p.gstTax)) {
                    open(QStringLiteral("part_") + idOf(p));
                    return kSpareParts;
                }
            }
        }
        if (m_args.showCommissionFields) {
            for (const auto& p : c->selectedVehicleProducts.peek()) {
                if (commissionFails(c->vehicleProductCommissionControllers, c->vehicleProductPriceControllers, p.id.value_or(0))) {
                    open(QStringLiteral("part_") + idOf(p));
                    return kSpareParts;
                }
            }
        }
    }
    return std::nullopt;
}

void GenericServiceSelectionScreen::requestClose()
{
    if (m_closed)
        return;
    QPointer<GenericServiceSelectionScreen> self(this);
    // The screen is passed as a parameter so that the coroutine frame owns the guarded pointer; a
    // capture would die with the temporary lambda. It is tested again after the await, as the
    // sheet can be gone by then.
    bx::startDetached([](QPointer<GenericServiceSelectionScreen> screen) -> QCoro::Task<void> {
        bool mayClose = false;
        try {
            mayClose = co_await screen->_handleSystemBackButton();
        } catch (const std::exception& error) {
            // The hand-back failed: the sheet stays open with its selection.
            AppLogger::e(QStringLiteral("Error handing the selection back: ") + QString::fromUtf8(error.what()));
            co_return;
        }
        if (mayClose && screen)
            screen->closeSheet();
    }(self), QStringLiteral("picker back"));
}

QCoro::Task<bool> GenericServiceSelectionScreen::_handleSystemBackButton()
{
    // False means another run is under way and will finish by itself. Pressing Escape repeatedly
    // therefore starts one hand-back, not several.
    if (_backSaveInProgress || _saveInProgress)
        co_return false;
    _backSaveInProgress = true;
    _isSaving->set(true);
    const RunFlag clear(this, &GenericServiceSelectionScreen::_backSaveInProgress, _isSaving);
    _clearSearchAndCloseKeyboard();
    QPointer<GenericServiceSelectionController> c(m_picker);
    if (c) {
        // The back run hands back what is picked; a chosen plan is only bought from the save bar.
        co_await bx::ownedBy(this, c->save(this, {.validateQuantity = false, .showCommissionFields = false, .purchaseAmcPlan = false}));
    }
    // The result of the save is not consulted, so a refused save does not hold the sheet open.
    // Only an exception or a run already in progress does.
    co_return true;
}

void GenericServiceSelectionScreen::_clearSearchAndCloseKeyboard()
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    GenericServiceSelectionController* c = picker();
    if (!c)
        return;
    c->newComplaintController->clear();
    c->newServiceController->clear();
    c->newVehicleProductController->clear();
    c->resetSearchState();
}

void GenericServiceSelectionScreen::closeSheet()
{
    if (m_closed)
        return;
    // Set before closing, because closing can bring further events here. The event filter lets the
    // window close and _rebuildState stops once the flag is up.
    m_closed = true;
    // A sheet shown as a dialog is closed here. Otherwise it is treated as a page, and the
    // navigator goes back.
    if (AppDialogHelper::close(this))
        return;
    if (bx::Navigator* navigator = bx::Navigator::of(this))
        navigator->back();
}

void GenericServiceSelectionScreen::_listenToController(TextEditingController* controller)
{
    // The set keeps a controller from being connected twice, which would repeat the repaint
    // request for each text change.
    if (!controller || _listenedControllers.contains(controller))
        return;
    _listenedControllers.insert(controller);
    connect(controller, &TextEditingController::textChanged, this, [this] { _rebuildState(); });
    // Removes the raw pointer with its object. Otherwise the destructor would touch freed memory,
    // and a new controller at the same address would be taken as already connected.
    connect(controller, &QObject::destroyed, this, [this, controller] { _listenedControllers.remove(controller); });
}

void GenericServiceSelectionScreen::_rebuildState()
{
    if (m_closed)
        return;
    update();
}

void GenericServiceSelectionScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape that no field used is the back action, through the guard.
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that the key does not travel on to the parent, which could close the sheet
        // without handing the selection over.
        event->accept();
        requestClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GenericServiceSelectionScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done on each show because the parents and the window may not be settled at construction. The
    // comparisons inside keep a repeated show from registering the same object again.
    watchDialogBarrier();
}

void GenericServiceSelectionScreen::watchDialogBarrier()
{
    // The dialog's barrier and the window: a tap beside the sheet and closing the window both
    // go through the back guard.
    QWidget* frame = parentWidget();
    QWidget* overlay = frame ? frame->parentWidget() : nullptr;
    // Matches only the nesting sheet, frame, barrier. Under another host nothing is watched here,
    // and presses beside the sheet are left alone.
    if (overlay && overlay->objectName() == QLatin1String("dialogBarrier") && m_watchedOverlay != overlay) {
        m_watchedOverlay = overlay;
        overlay->installEventFilter(this);
    }
    // A sheet that is its own window is not watched. If it has moved to a new window, the filter
    // is first taken off the old one.
    if (QWidget* w = window(); w && w != this && m_watchedWindow != w) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
}

bool GenericServiceSelectionScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedOverlay && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        QWidget* frame = parentWidget();
        // The press is in overlay coordinates, and so is the frame's geometry, as the overlay is
        // its parent. With a frame at x 100, width 400, a press at x 80 is outside and asks to
        // close; one at x 300 within its height passes through.
        if (frame && !frame->geometry().contains(press->position().toPoint())) {
            requestClose();
            return true;
        }
    }
    // Once the sheet is closed, or while it is hidden, the window closes without being held up.
    if (watched == m_watchedWindow && event->type() == QEvent::Close && !m_closed && isVisible()) {
        // Hand the selection back first; the window closes once the sheet has.
        event->ignore();
        // Further close requests during the hand-back are swallowed by the return below and start
        // no second run.
        if (!m_windowCloseAsked) {
            m_windowCloseAsked = true;
            QPointer<QWidget> w(m_watchedWindow);
            QPointer<GenericServiceSelectionScreen> self(this);
            bx::startDetached([](QPointer<GenericServiceSelectionScreen> screen, QPointer<QWidget> win) -> QCoro::Task<void> {
                bool mayClose = false;
                try {
                    mayClose = co_await screen->_handleSystemBackButton();
                } catch (const std::exception& error) {
                    AppLogger::e(QStringLiteral("Error handing the selection back: ") + QString::fromUtf8(error.what()));
                }
                // Cleared on failure too, so the user can ask to close the window again after an
                // error.
                if (screen)
                    screen->m_windowCloseAsked = false;
                if (!mayClose || !screen)
                    co_return;
                screen->closeSheet();
                // Put off to a later turn of the event loop so that closeSheet completes first. By
                // then m_closed is set, so this second close is not held back by the filter. The
                // window may vanish meanwhile, hence the inner check.
                if (win)
                    bx::Clock::instance().singleShot(0, [win] { if (win) win->close(); });
            }(self, w), QStringLiteral("picker window close"));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
