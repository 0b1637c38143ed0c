#pragma once
// The one controller behind every job card: garage, shop, product shop and laundry, owners and
// employees, new cards and edited ones. It holds the whole form as observable state, derives
// the kind of business the form serves and whether the form is locked, prices every line with
// GST, totals the card with transport, discounts, round-off, payments and the amount due,
// checks the form, resets it, and looks up products, brands and vehicles while it is filled in.
//
// Members that the customer-side job cards replace are reached through virtual accessors
// (`selectedVehicle()`, `selectedProduct()`, `productNameController()` ...), never their
// fields. The bill cards reach the engine through JobsheetBillAccess.
//
// The totals are summed at once and published after the current step: a queued call on the
// event loop, coalesced, so code in the step that changed a line still sees the old totals.

#include "app/api/api_helper.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/laundry_garment_item.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/product_brand_suggestion_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "app/core/country/country_list.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_picker_access.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_bill_access.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountSettingController;
class CustomerSelectionController;
class GenericCustomerController;
class GenericServiceSelectionController;
class TextEditingController;
class QWidget;
struct JobsheetPaymentOptions;

using JobCardImage = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetImages;
using GarmentLine = std::shared_ptr<LaundryGarmentItem>;

struct GenericJobsheetOptions {
    std::function<QList<EmployeeListData>()> getEmployeeList{};
    std::function<void(const QString& message, QWidget* context)> onErrorMessage{};
    // (job card id, new status); awaited.
    std::function<QCoro::Task<void>(QString jobsheetId, QString status)> onStatusUpdate{};
    std::function<void(const QString& message, QWidget* context)> onSuccessMessage{};
};

// Named arguments of the two saves.
struct JobsheetSaveOptions {
    QWidget* context = nullptr;
    std::optional<QString> draftTag{}; // "draft" for a draft save
    // A save that went out has succeeded and reset the form; called before the home's refresh,
    // so that a form about to close is not shown emptied while the list reloads.
    std::function<void()> onSaved{};
};

// The line of a saved card whose employees change: a service or a spare part.
struct EmployeeChangeLine {
    std::optional<QString> productId{};
    std::optional<QString> serviceId{};
    // The line's checks before the chip changed them (setLineEmployeeChecks gives them): put
    // back when the change fails.
    std::optional<QMap<qint64, int>> checksBefore{};
};

// Named arguments of a draft save.
// How a draft save ended. Dismissed: the question was closed without an answer (Escape, a
// click beside it); the caller keeps the form, since only Discard gives the card up.
enum class DraftOutcome { Skipped, Saved, SaveFailed, Discarded, Dismissed };

struct DraftSaveOptions {
    bool askConfirmation = true;
    std::optional<QStringList> imageFiles{};
    std::optional<QString> imageStatuses{};
    std::optional<std::vector<MultipartFile>> webImageFiles{};
};

struct ProductSearchArgs {
    std::optional<QString> query{};
    bool fetchAll = false;
    std::optional<QString> productId{};
    std::optional<QString> serviceId{};
};

class GenericJobsheetController : public QObject, public JobsheetBillAccess {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // The homes' shared engine outlives their pages; a page's own tagged engine goes with it.
    static constexpr bool kPermanentUntagged = true;
    static constexpr int kSessionEndStep = 30;
    static constexpr const char* kSessionEndSubject = "jobsheet controller";
    static constexpr qint64 kSuggestionPauseMs = 500;
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericJobsheetController>({}, true); }

    explicit GenericJobsheetController(GenericJobsheetOptions options = {}, QObject* parent = nullptr);
    ~GenericJobsheetController() override;

    // ---- collaborators ----
    CustomListController* const customListController;
    GenericCustomerController* const customerController;
    // The engine's own: two forms never share a selection.
    GenericServiceSelectionController* const serviceSelectionController;
    CustomerSelectionController* const customerSelectionController;

    const std::function<QList<EmployeeListData>()> getEmployeeList;
    const std::function<void(const QString&, QWidget*)> onErrorMessage;
    const std::function<QCoro::Task<void>(QString, QString)> onStatusUpdate;
    const std::function<void(const QString&, QWidget*)> onSuccessMessage;

    // ---- identity, role and mode ----
    bx::Rx<QString> loginType;
    bx::Rx<bool> isEditMode{false};
    bx::Rx<QList<JobCardRecord>> jobList;
    bx::Rx<QString> coreBusiness;
    bx::Rx<std::optional<qint64>> coreBusinessId;
    TextEditingController* const coreBusinessController;
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isPopulatingFromDetail{false};
    ValidationRxBool showValidation;

    // ---- customer ----
    bx::Rx<std::optional<CustomerListData>> selectedCustomer;
    bx::Rx<QList<CustomerListData>> customerSearchResults;
    bx::Rx<std::optional<Country>> mobileCountry, phone2Country, phone3Country;
    // The embedded customer form's fields under the engine's names.
    TextEditingController& mobile();
    TextEditingController& mobilephone2();
    TextEditingController& mobilephone3();
    TextEditingController& ownerName();
    TextEditingController& locationController();
    TextEditingController& addressController();
    bx::Rx<QString>& latitude();
    bx::Rx<QString>& longitude();
    bx::Rx<std::optional<QDate>>& birthDate();
    bx::Rx<bool>& mobileError();
    bx::Rx<bool>& mobileSuccess();
    bx::Rx<bool>& ownerNameError();
    bx::Rx<bool>& ownerNameSuccess();
    bx::Rx<bool>& emailError();
    bx::Rx<bool>& emailSuccess();

    // ---- vehicle ----
    bx::Rx<QList<GarageVehicleListData>> vehicleList;
    TextEditingController* const vehicleNumberController;
    TextEditingController* const meterReadingController;
    bx::Rx<int> fuelLevel{0};
    TextEditingController* const fuelKmController;
    bx::Rx<bool> isFuelLevelChecked{false}, isFuelKmChecked{false};

    // ---- job details ----
    bx::Rx<std::optional<QDateTime>> jobCardDate;
    bx::Rx<QString> jobStatus;
    bx::Rx<bool> isReminderOptional{false};
    std::optional<RemindermonthListReminderMonth> savedReminderMonth;
    std::optional<ReminderKmListReminderKm> savedReminderKm;
    bx::Rx<std::optional<QDateTime>> followUpDateTime;
    bx::Rx<QString> followUpDateTimeText;
    bx::Rx<std::optional<QDateTime>> expectedDeliveryDate;
    bx::Rx<QString> deliveryType;
    bx::Rx<QString> insurance;
    TextEditingController* const internalNotesController;
    TextEditingController* const remarkController;
    bx::Rx<QList<EmployeeListData>> selectedEmployees;
    bx::Rx<std::optional<qint64>> selectedAmcSubscriptionId;
    bx::Rx<QList<JobCardImage>> jobsheetImages;
    QMap<qint64, int> complaintCheckStatuses;
    // employee id -> (line id -> value)
    QMap<qint64, QMap<qint64, double>> employeeServiceCommissions, employeeProductCommissions;
    QMap<qint64, QMap<qint64, int>> employeeServiceCheckStatuses, employeeProductCheckStatuses;
    QMap<qint64, QMap<qint64, bool>> employeeServiceCheckDisabled, employeeProductCheckDisabled;

    // ---- shop: core service and product ----
    bx::Rx<QList<SubCategoryServiceListData>> coreServices;
    bx::Rx<std::optional<SubCategoryServiceListData>> selectedCoreService;
    bx::Rx<bool> isAddNewProduct{false};
    bx::Rx<std::optional<DashboardShopProductListItems>> loadedProduct;
    TextEditingController* const brandNameController;
    TextEditingController* const skuProductServiceCodeBarcodeController;
    TextEditingController* const productDescriptionController;
    bx::Rx<QList<ProductBrand>> brandSuggestions;
    bx::Rx<QStringList> brandNames;
    bx::Rx<QList<bool>> brandSelections;
    bx::Rx<std::optional<QString>> selectedBrandName;
    bx::Rx<bool> isSearchingProductName{false}, isSearchingBrandName{false};
    bx::Rx<bool> isTypingVehicleNumber{false}, isTypingMeterReading{false}, isTypingFuelKm{false};
    // Screens hold lines through shared ownership: a disposed line is never freed under them.
    bx::Rx<QList<GarmentLine>> garmentItems;

    // ---- payments and totals ----
    // The amounts as typed for this save; the form's fields are bound to them.
    bx::Rx<QString> advancePaymentAmountController, receivedPaymentAmountController, discountAmountController, transportationAmountController;
    bx::Rx<std::optional<qint64>> advancePaymentAccountId;
    bx::Rx<std::optional<QString>> advancePaymentAccountName;
    bx::Rx<std::optional<qint64>> receivedPaymentAccountId;
    bx::Rx<std::optional<QString>> receivedPaymentAccountName;
    bx::Rx<QString> receivedPaymentNote;
    bx::Rx<QString> advancePaymentNote;
    bx::Rx<QString> advancePaymentId, receivedPaymentId, discountPaymentId;
    bx::Rx<bool> isCheckRoundOff{false};
    bx::Rx<double> roundOffAmount{0.0};
    bx::Rx<qint64> totalsUpdatedAt{0};

    // ---- status and locks ----
    bx::Rx<bool> markDeliveredOnSave{false}, reopenDeliveredOnSave{false}, reworkClosedJobOnSave{false}, closeJobOnSave{false};

    // ---- validation marks ----
    bx::Rx<bool> jobCardDateError{false}, jobCardDateSuccess{true};
    bx::Rx<bool> vehicleError{false}, vehicleSuccess{false};
    bx::Rx<bool> meterReadingError{false}, meterReadingSuccess{false};
    bx::Rx<bool> serviceSelectionError{false}, serviceSelectionSuccess{false};
    bx::Rx<bool> followUpDateTimeError{false}, followUpDateTimeSuccess{false};
    bx::Rx<bool> fuelKmError{false}, fuelKmSuccess{false};
    bx::Rx<bool> brandNameError{false}, brandNameSuccess{false};
    bx::Rx<bool> skuProductServiceCodeBarcodeError{false}, skuProductServiceCodeBarcodeSuccess{false};
    bx::Rx<bool> productDescriptionError{false}, productDescriptionSuccess{false};
    bx::Rx<bool> paymentStatusError{false}, receivedPaymentModeError{false}, receivedPaymentAmountError{false}, garmentError{false};
    bx::Rx<QString> transportationAmountErrorText, discountAmountErrorText, roundOffErrorText;
    // What the typed-amount reader refused in the payment amounts and in the bill's round-off
    // field (which the bill card owns); any of them blocks a save.
    bx::Rx<QString> advanceAmountErrorText, receivedAmountErrorText, roundOffTypedErrorText;

    // ---- load and draft bookkeeping ----
    bx::Rx<bool> isSavingDraft{false}, isTakingPhoto{false};
    std::optional<QDateTime> lastDraftSavedAt;
    std::optional<QString> draftBaselineHash;

    // ---- replaceable members ----
    virtual bx::Rx<std::optional<GarageVehicleListData>>& selectedVehicle() { return m_selectedVehicle; }
    virtual bx::Rx<qint64>& vehicleSearchStatus() { return m_vehicleSearchStatus; }
    virtual TextEditingController& productNameController() { return *m_productNameController; }
    virtual bx::Rx<std::optional<DashboardShopProductListItems>>& selectedProduct() { return m_selectedProduct; }
    virtual bx::Rx<bool>& productNameError() { return m_productNameError; }
    virtual bx::Rx<bool>& productNameSuccess() { return m_productNameSuccess; }
    virtual bx::Rx<bool>& isTypingProductName() { return m_isTypingProductName; }
    virtual bx::Rx<ProductItems>& productSuggestions() { return m_productSuggestions; }
    virtual TextEditingController& productBrandController() { return *brandNameController; }
    virtual bx::Rx<bool>& productBrandError() { return brandNameError; }
    virtual bx::Rx<bool>& productBrandSuccess() { return brandNameSuccess; }
    virtual TextEditingController& jobDescriptionController() { return *m_jobDescriptionController; }

    // ---- JobsheetBillAccess ----
    bx::Rx<QList<JobCardAdvancePayment>>& advancePayments() override { return m_advancePayments; }
    bx::Rx<QList<JobCardReceivedPayment>>& receivedPayments() override { return m_receivedPayments; }
    bx::Rx<QList<JobCardDiscountPayment>>& discountPayments() override { return m_discountPayments; }
    bx::Rx<QString>& paymentReceiveOrPending() override { return m_paymentReceiveOrPending; }
    bx::Rx<QString>& calculatedInvoiceType() override { return m_calculatedInvoiceType; }
    bx::Rx<double>& totalTaxableAmount() override { return m_totalTaxableAmount; }
    bx::Rx<double>& totalSgstAmount() override { return m_totalSgstAmount; }
    bx::Rx<double>& totalCgstAmount() override { return m_totalCgstAmount; }
    bx::Rx<double>& totalIgstAmount() override { return m_totalIgstAmount; }
    bx::Rx<double>& totalAmountWithTax() override { return m_totalAmountWithTax; }
    bx::Rx<double>& finalTotalAmount() override { return m_finalTotalAmount; }
    QString resolvedGstOption() const override;
    double computedTotal() const override;
    double computedDynamicDueFromDetails() const override;
    double computedDue() const override { return computedDynamicDueFromDetails(); }
    void recalculateRoundOff() override;
    bx::Rx<bool>& shouldDisableFields() override { return m_shouldDisableFields; }
    bx::Rx<std::optional<QString>>& selectedJobsheetId() override { return m_selectedJobsheetId; }
    bx::Rx<QList<JobCardRecord>>& jobListDetail() override { return m_jobListDetail; }
    bool isDeliveredStatus() const override;
    bx::Rx<QString>& city() override;
    bx::Rx<QString>& state() override;
    bx::Rx<QString>& country() override;
    TextEditingController& email() override;
    bx::Rx<std::optional<QDate>>& anniversaryDate() override;
    std::shared_ptr<bx::Rx<QString>> customerGradeId() const override;
    bx::Rx<QString>& customerGradeName() override;

    // ---- lifecycle ----
    // Installs the reactions, in their order, and starts reading the login type.
    virtual void onInit();
    void onClose();

    // ---- kind of form and status ----
    bool isShopUserSync() const;
    bool isGarageUserSync() const;
    virtual bool isCoreBusinessGarageFlow() const;
    bool isCoreBusinessLaundryFlow() const;
    virtual bool isCoreBusinessProductFlow() const;
    bool isReadyStatus() const;
    bool isCloseJobStatus() const;
    bool isReadyForDeliveryStatusShop() const;
    AccountSettingController* accountSettingCtrl() const;

    // ---- money ----
    double garmentItemsTotalSum() const;
    double computedExistingPaidFromDetails() const;
    double computedDynamicDueBeforeCurrentPayment() const;
    // What stops this save's payments, in the order a submit checks them; empty when none.
    QStringList paymentProblems() const;
    // A submit of a new card sends an advance with an account as its shortest text (500.00 as 500).
    void writeAdvanceAsShortestText();
    // A whole number without decimals (500.0 gives "500"), any other as its decimal text.
    static QString _formatNumberWithoutTrailingZero(double number);

    // ---- reactions and loaders ----
    void loadFormData();
    QCoro::Task<void> populateFromSharedSettings(bool force);
    QCoro::Task<void> refreshCoreBusinessFromProfile();
    QCoro::Task<void> fetchServices(qint64 subCategoryId);
    QCoro::Task<void> refreshEmployeeList();
    QCoro::Task<void> refreshLoginType();
    void setFollowUpDateTime(const QDateTime& value);
    void applyCustomerInfoToController(const VehicleCustomerInfo& info);

    // ---- validation ----
    virtual bool validateFields();
    bool validateFieldsShop(bool requireCustomer = true);
    virtual void triggerInitialValidation();
    void triggerInitialValidationShop();
    bool validateField(const TextEditingController& field, bx::Rx<bool>& error);
    // The checks a form runs as it opens or comes back, by the login's rule set: they mark at
    // once what the card still lacks, without toasts.
    void triggerOpeningValidation(bool shopRules);

    // ---- reset ----
    virtual void resetForm();
    virtual void resetAllFormFields();
    void resetTypingStates();
    virtual void resetErrorStates();
    virtual void resetSuccsesStates();
    void resetCustomerFields();

    // ---- lookups ----
    const ProductItems& productList() const;
    virtual QCoro::Task<void> fetchAllItems(QString coreServiceId);
    virtual QCoro::Task<void> searchProductServiceList(ProductSearchArgs args = {});
    virtual void selectProduct(const DashboardShopProductListItems& product);
    void selectBrand(const QString& brand);
    virtual void onProductNameChanged(const QString& text);
    virtual void onProductBrandChanged(const QString& text);
    void onProductNameTap();
    void onProductBrandTap();
    virtual void onProductNameSuggestionTap(const DashboardShopProductListItems& product);
    virtual void onProductBrandSuggestionTap(const ProductBrand& suggestion);
    void onSkuProductServiceCodeBarcodeChanged(const QString& text);
    virtual QCoro::Task<void> searchVehicleByNumber(QString number, bool silent = false);
    virtual QCoro::Task<void> searchVehicleList(QString query, bool silent = false);
    QCoro::Task<void> handleVehicleSelection(GarageVehicleListData vehicle, std::optional<qint64> targetCustomerId = std::nullopt);
    void setComplaintCheckStatus(qint64 complaintId, int status);
    int getComplaintCheckStatus(qint64 complaintId) const;
    virtual nlohmann::ordered_json complaintTypeJson() const;
    void setReminderOptional(bool optional);
    void setJobCardDate(const QDateTime& date);
    QCoro::Task<bool> deleteJobcardImage(QString imageId);

    // ---- save: create and update ----
    // True when the server saved the card. One save at a time: while one runs another sends
    // nothing and gives false.
    virtual QCoro::Task<bool> addJobSheet(QStringList imageFiles, QString imageStatuses, std::optional<QString> vehicleId,
                                          std::vector<MultipartFile> webImageFiles = {}, JobsheetSaveOptions options = {});
    virtual QCoro::Task<bool> editJobSheet(QStringList imageFiles, QString imageStatuses, QString jobSheetId, std::optional<QString> vehicleId,
                                           std::vector<MultipartFile> webImageFiles = {}, JobsheetSaveOptions options = {});
    bool isReminderSectionVisible() const;

    // ---- load a saved card ----
    // Loads the card into the form. A second load of the same card while one runs, or within
    // 1500 ms after it ended, is skipped; a load of another card supersedes a running one.
    // `silent` leaves isLoading alone.
    virtual QCoro::Task<void> fetchJobListDetail(QString jobsheetId, bool silent = false);
    QCoro::Task<void> invokeByName(QString member, QVariantList args, QVariantMap named) override;
    // False while the last load of that card failed or stopped: its half-filled form is not
    // saved over the card.
    bool isCardLoaded(const QString& jobsheetId) const;

    // ---- drafts ----
    QCoro::Task<void> saveAsDraft(bool force, DraftSaveOptions options = {});
    // The same save, telling how it ended.
    QCoro::Task<DraftOutcome> saveAsDraftWithOutcome(bool force, DraftSaveOptions options = {});
    void seedDraftBaselineHash();
    QString getImageStatuses() const;
    // Hidden or suspended: a focus change (inactive) is no pause.
    static bool isApplicationPaused(Qt::ApplicationState state);
    // The form forwards the application's state here; a pause saves a changed card unasked.
    void onApplicationStateChanged(Qt::ApplicationState state);

    // ---- employees: commission and work check ----
    nlohmann::ordered_json employeeServiceCommissionJson() const;
    nlohmann::ordered_json employeeProductCommissionJson() const;
    double getEmployeeServiceCommission(qint64 employeeId, qint64 serviceId) const;
    double getEmployeeProductCommission(qint64 employeeId, qint64 partId) const;
    int getEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId) const;
    int getEmployeeProductCheckStatus(qint64 employeeId, qint64 partId) const;
    void updateEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId, int status);
    void updateEmployeeProductCheckStatus(qint64 employeeId, qint64 partId, int status);
    bool getEmployeeServiceCheckDisabled(qint64 employeeId, qint64 serviceId) const;
    bool getEmployeeProductCheckDisabled(qint64 employeeId, qint64 partId) const;
    QCoro::Task<bool> updateCheckWorkStatus(qint64 employeeId, int check, QString jobsheetId, std::optional<qint64> productId = std::nullopt,
                                            std::optional<qint64> serviceId = std::nullopt);
    // The chip's choice on one line: the card's employees unchecked, the chosen ones checked.
    // Gives the checks the line had before, for changeJobsheetEmployees to restore.
    QMap<qint64, int> setLineEmployeeChecks(const EmployeeChangeLine& line, const QList<qint64>& chosen);
    // `employeeIds` joined with ","; empty removes every employee from the line.
    QCoro::Task<bool> changeJobsheetEmployees(QString employeeIds, QString jobsheetId, EmployeeChangeLine line = {});

private:
    friend class GenericJobsheetTestAccess;
    // The garment sheet recalculates after each tick and auto-saves the lines when it closes.
    friend class _GarmentSelectionSheetState;

    // ---- save ----
    struct SaveArgs {
        bool update = false;
        QString jobSheetId;
        QStringList imageFiles;
        QString imageStatuses;
        std::optional<QString> vehicleId;
        std::vector<MultipartFile> webImageFiles;
        std::optional<QString> draftTag;
    };
    QCoro::Task<MultipartOptions> _buildSaveRequest(SaveArgs args);
    std::optional<CustomerListData> _discountAccount() const;
    static QString _paymentDateText(const QDateTime& at);
    QCoro::Task<bool> _ensureAmcPlanPurchased(bool draft);
    QCoro::Task<std::optional<qint64>> _createCustomerForAmc();
    QCoro::Task<void> _postPaymentsAfterUpdate(QString jobSheetId);
    enum class PaymentSlot { Advance, Received, Discount };
    QCoro::Task<void> _postPayment(QString jobSheetId, QString amount, QString date, QString method, QString type,
                                   JobsheetPaymentOptions options, PaymentSlot slot);
    QCoro::Task<void> _applyStatusAfterUpdate(QString jobSheetId);
    QCoro::Task<void> _afterSave(bool draft, QWidget* context);
    void _showSaveException(const QString& logPrefix, const std::exception& e, QWidget* context);
    void _showSaveSuccess(const QString& message, QWidget* context, bool viaCallback);
    void _showSaveError(const QString& message, QWidget* context, bool viaCallback);
    bx::BusyFlag m_saving;
    bx::BusyFlag m_saveLoading{&isLoading};

    // ---- load ----
    struct LoadStopped {};
    // Throws LoadStopped once the engine closed or a newer load started.
    void _checkLoad(quint64 generation) const;
    void _resetForDetail();
    void _applyStoredTotals(const JobCardRecord& card);
    void _applyCardCustomer(const JobCardRecord& card);
    void _applyAddressParts(const JobCardRecord& card);
    void _applyReadings(const JobCardRecord& card);
    QCoro::Task<void> _restoreVehicle(JobCardRecord card, quint64 generation);
    void _applyAssignedEmployees(const JobCardRecord& card);
    void _applyPaymentEntry(const JobCardRecord& card);
    void _applyPaymentLists(const JobCardRecord& card);
    void _restoreServiceLines(const JobCardRecord& card);
    void _restoreComplaintLines(const JobCardRecord& card);
    void _restorePartLines(const JobCardRecord& card);
    void _restoreGarmentLines(const JobCardRecord& card);
    QCoro::Task<void> _restoreTypeAndReminder(JobCardRecord card, quint64 generation);
    QCoro::Task<void> _restoreShopDetails(JobCardRecord card, quint64 generation);
    void _applyShopCustomer(const JobCardRecord& card);
    void _applyShopProduct(const JobCardRecord& card);
    quint64 m_detailGeneration = 0;
    bx::LoadingCount m_detailLoading{isLoading};
    QSet<QString> m_unloadedCardIds;

    // ---- drafts ----
    QString _calculateDataHash(const std::optional<QString>& imageStatuses);
    // True for "Save Draft", false for "Discard", none when closed without an answer.
    QCoro::Task<std::optional<bool>> _askDraftConfirmation();
    bx::BusyFlag m_draftSaving{&isSavingDraft};
    // Raised before the confirmation opens: a call while it is open is dropped.
    bool m_draftDialogOpen = false;
    // A shop draft create whose reply named no card: another would create a second card.
    bool m_draftAutoSaveStopped = false;

    // ---- lock and login ----
    void _updateShouldDisableFields();
    QCoro::Task<std::optional<QString>> _getLoginType(bool forceRefresh = false);

    // ---- money ----
    QString _invoiceTypeNow() const;
    void _updateCalculatedInvoiceType();
    JobsheetItemGst _calculateItemGst(const QString& rateText, bool priceIncludesGst, double amount) const;
    // The card's money as the UI-free core reads it.
    JobSheetValues _values(bool withGarments) const;
    // The same with this save's payments, the status and the due.
    JobSheetValues _paymentValues() const;
    void _recalculateTotals();
    void _publishTotals();
    // Round-off and final total from `total`; `roundCents` rounds the round-off to cents.
    void _applyFinalTotal(double total, bool roundCents);
    double _discounts() const;
    QString _getPaymentMethodType(std::optional<qint64> accountId, std::optional<QString> accountName) const;
    QCoro::Task<void> _handlePriceUpdate(GarmentLine garment);

    // ---- reactions ----
    void _onVehicleChanged();
    void _onCustomerChanged();
    void _onCoreServiceChanged();
    QCoro::Task<void> _refreshAmcAfterPurchase();
    QCoro::Task<void> _onCoreBusinessLoaded(qint64 subCategoryId);
    bool m_inVehicleReaction = false;

    // ---- validation ----
    bool _validateMoneyRules(bool log);
    bool _validateTypedAmounts(bool log);
    bool _validateReminderGarage();
    bool _validateReminderShop();
    bool _validatePaymentGarage();
    bool _validatePaymentShop();
    bool _hasBillableLines() const;
    void _fail(const QString& toast);

    // ---- reset ----
    void _clearAllFields();
    void _resetEmployeeMaps();
    void _resetPickerSelection();
    void _resetTotals();
    void _resetStatusAndPayments();
    void _clearPaymentFields();
    void _disposeGarments();

    // ---- lookups ----
    void _extractBrandList();
    QCoro::Task<void> _searchProductNames(QString text, quint64 ticket);
    QCoro::Task<void> _searchBrands(QString text, quint64 ticket);
    std::optional<QString> _coreServiceIdText() const;

    void _showError(const QString& message);
    void _showSuccess(const QString& message);
    QDateTime _now() const;

    std::optional<QString> _cachedLoginType;
    bool _isDisposed = false;
    std::optional<QString> _fetchingJobsheetId;
    bool _isFetchingDetail = false;
    std::optional<qint64> _lastFetchDetailTime;
    std::optional<bx::Clock::TimerId> _productNameDebounce;
    std::optional<bx::Clock::TimerId> _brandNameDebounce;
    quint64 m_productNameSearches = 0;
    quint64 m_brandSearches = 0;
    quint64 m_vehicleSearches = 0;
    bool m_publishQueued = false;
    JobSheetTotals m_pendingTotals;

    bx::Rx<std::optional<GarageVehicleListData>> m_selectedVehicle;
    bx::Rx<qint64> m_vehicleSearchStatus{0};
    TextEditingController* const m_productNameController;
    bx::Rx<std::optional<DashboardShopProductListItems>> m_selectedProduct;
    bx::Rx<bool> m_productNameError{false}, m_productNameSuccess{false}, m_isTypingProductName{false};
    bx::Rx<ProductItems> m_productSuggestions;
    TextEditingController* const m_jobDescriptionController;
    bx::Rx<QList<JobCardAdvancePayment>> m_advancePayments;
    bx::Rx<QList<JobCardReceivedPayment>> m_receivedPayments;
    bx::Rx<QList<JobCardDiscountPayment>> m_discountPayments;
    bx::Rx<QString> m_paymentReceiveOrPending;
    bx::Rx<QString> m_calculatedInvoiceType{QStringLiteral("GST")};
    bx::Rx<double> m_totalTaxableAmount{0.0}, m_totalSgstAmount{0.0}, m_totalCgstAmount{0.0}, m_totalIgstAmount{0.0},
        m_totalAmountWithTax{0.0}, m_finalTotalAmount{0.0};
    bx::Rx<bool> m_shouldDisableFields{false};
    bx::Rx<std::optional<QString>> m_selectedJobsheetId;
    bx::Rx<QList<JobCardRecord>> m_jobListDetail;
    GenericJobsheetPickerAccess m_pickerAccess{*this};
};
