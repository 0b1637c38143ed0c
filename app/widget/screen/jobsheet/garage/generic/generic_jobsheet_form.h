#pragma once
// The body of every job card that is not a laundry card: it arranges the engine's sections,
// starts the engine when first shown, hands a loaded card's photos to the image section, and
// runs the submit button. It keeps no card data; every value lives in the engine.
//
//   auto* form = new GenericJobsheetForm({.title = "Job Card", .controller = engine, .onSubmit = ...}, this);
//   if (form->validateFormState()) ...

#include "app/api/api_helper.h"
#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GenericJobsheetController;
class GenericBusinessImageSection;
class NormalButton;
class ShakeWidget;
class QVBoxLayout;

// The image section held for the page, so that the photos survive a rebuild of the form.
struct ImageSectionKey {
    QPointer<GenericBusinessImageSection> section;
};

struct GenericJobsheetFormArgs {
    QString title{};
    GenericJobsheetController* controller = nullptr;
    std::optional<QString> vehicleId{};
    bool showVehicleSection = false;
    std::shared_ptr<bx::Rx<std::optional<QString>>> observedJobSheetId{};
    std::optional<QString> jobSheetId{};
    std::function<QCoro::Task<void>(QString)> onFetchJobSheetDetail{};
    bx::Bound<QList<EmployeeListData>> employeeList{};
    std::function<QCoro::Task<void>()> onAddEmployee{};
    std::function<void()> onBack{};
    std::function<QCoro::Task<void>()> onSubmit{};
    std::function<bool()> isSubmitDenied{};
    std::function<void()> onSubmitDenied{};
    // Prebuilt views, taken over by the form.
    QWidget* vehicleSelectionView = nullptr;
    QWidget* vehicleListView = nullptr;
    QWidget* customerSelectionView = nullptr;
    QWidget* productServiceCard = nullptr;
    QWidget* leadingView = nullptr;
    QWidget* headerView = nullptr;
    bool isCustomerView = false;
    bool hidePaymentSection = false;
    bool complaintsOnly = false;
    std::shared_ptr<ImageSectionKey> imageSectionKey{};
    std::optional<QString> submitLabel{};
    bool hideVehicleReadings = false;
    bool servicesViewOnly = false;
    bool hideImages = false;
    bool hideReminder = false;
    bool hideServicesAndBill = false;
    bool isNestedInTabBar = false;
    bool hideScaffold = false;
};

class GenericJobsheetForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageRetries = 6;
    static constexpr int kInitialValidationDelayMs = 100;
    static constexpr int kSubmitPauseMs = 50;
    static constexpr int kTabBarExtraBottom = 82;

    explicit GenericJobsheetForm(GenericJobsheetFormArgs args, QWidget* parent = nullptr);
    ~GenericJobsheetForm() override;

    // ---- what the page reaches through the form's key ----
    QString getImageStatuses() const;
    QStringList getImageFiles() const;
    // Photos carry files on the desktop, never bytes.
    std::vector<MultipartFile> getWebImageFiles() const { return {}; }
    void clearImages();
    bool validateFormState() const;
    GenericBusinessImageSection* imageSection() const;

    // The page rebuilt the form with another card: a new id loads it, seeds the draft
    // baseline and hands over its photos.
    void setJobSheetId(std::optional<QString> jobSheetId);

    // When each photo hand-over was tried (the application clock's time), newest last.
    const QList<qint64>& handOverAttempts() const { return m_handOverAttempts; }

    // The submit button's state, as the section shows it.
    QString submitText() const;
    bool isSubmitDisabled() const;
    NormalButton* submitButton() const { return m_submit; }
    // The press of the submit button.
    QCoro::Task<void> pressSubmit();

    // Open flags of the expandable sections.
    bx::Rx<bool> isReminderExpanded{false}, isImagesExpanded{false}, isRemarksExpanded{false}, isServicesExpanded{true}, isBillExpanded{true};

    // The text of a bill amount: rounded to cents, whole amounts without decimals, else two
    // decimals with one trailing zero dropped; no sign for an amount that rounds to zero.
    static QString _formatCurrency(double amount);

    // Asks for and performs the deletion of one recorded payment.
    QCoro::Task<void> _showDeleteDialog(QString paymentId);
    // The deletion after "Delete": the card's id, the request, the reload, the dialog closed.
    static QCoro::Task<void> _deletePayment(QPointer<GenericJobsheetForm> self, std::shared_ptr<bx::Rx<bool>> busy,
                                            std::function<void()> finish, QString paymentId);
    // The same confirmation and deletion for another body (the laundry card's), over `controller`
    // and the card `jobSheetId`.
    static QCoro::Task<void> showDeletePaymentDialog(QWidget* context, GenericJobsheetController* controller, QString jobSheetId,
                                                     QString paymentId);
    // The job card a payment deletion is for, "" when there is none.
    QString _deletionJobSheetId() const;

    // Which interval list the reminder offers: days for shops outside the vehicle flow that
    // do not use months.
    bool _usesReminderDays() const;
    // The entry of `entries` that `stored` stands for, else `stored` itself.
    static std::optional<RemindermonthListReminderMonth> _matchReminderEntry(const QList<RemindermonthListReminderMonth>& entries,
                                                                            const std::optional<RemindermonthListReminderMonth>& stored,
                                                                            bool daysVariant);

    // Whether the "Next Service Reminder" section shows for this status and login.
    static bool reminderVisible(bool shopLogin, const QString& jobStatus, bool isCustomerView);
    // The submit button's text for these values.
    static QString submitTextFor(const std::optional<QString>& fixed, bool isEditMode, bool shopLogin, bool readyStatus);

private:
    static QCoro::Task<void> _showDeleteDialogFor(QWidget* context, GenericJobsheetController* controller, std::function<QString()> jobSheetId,
                                                  QString paymentId);
    static QCoro::Task<void> _deletePaymentFor(QPointer<QWidget> self, QPointer<GenericJobsheetController> c, std::function<QString()> jobSheetId,
                                               std::shared_ptr<bx::Rx<bool>> busy, std::function<void()> finish, QString paymentId);
    void _registerWatchers();
    QCoro::Task<void> _startUp();
    bool _isCardLoaded(const std::optional<QString>& id) const;
    void _loadImagesFromApiWithRetry(int retryCount = 0);
    void _ensureDefaultFollowUpNow();
    void _triggerInitialValidation();
    bool _isShop() const;

    QWidget* _buildFrame();
    QWidget* _buildWebPageHeader();
    QWidget* _buildBody();
    QWidget* _buildSubmitButtonSection();
    // Top blocks.
    QWidget* _buildCustomerSection();
    QWidget* _buildVehicleAndProductBlock();
    QWidget* _buildAmcSubscriptions();
    QWidget* _buildServicesSection();
    // Job details and the details card.
    QWidget* _buildJobDetails();
    QWidget* _buildShopSpecificFieldsSection(bool locked);
    QWidget* _buildDetailsCard();
    QWidget* _buildEmployeeAndJobCardTypeSection(bool locked);
    QWidget* _buildReadingAndFuelSection(bool locked);
    QWidget* _buildInsuranceSection(bool locked);
    bool _readingsApply() const;
    // Bill and payments.
    QWidget* _buildBillingSection();
    QWidget* _buildPaymentDetailsSection(std::optional<qreal> topPadding = std::nullopt);
    QWidget* _buildAdvancePaymentSection(bool locked);
    QWidget* _buildFinalPaymentSection(bool locked);
    QWidget* _buildReceivedPaymentDetails(bool locked);
    // Reminder and rework.
    QWidget* _buildReworkOrCallbackSection();
    QWidget* _buildReminderSection();
    QWidget* _buildReminderOptionalRadio();
    QWidget* _buildReminderDueDays();
    QWidget* _buildReminderKm();
    QWidget* _buildNotesAndRemarksCard();
    QWidget* _buildImagesSection();
    QWidget* _section(const QString& title, bx::Rx<bool>& open, QWidget* content, bx::Bound<bool> isError = {});

    GenericJobsheetFormArgs m_args;
    QPointer<GenericJobsheetController> m_c;
    std::shared_ptr<ImageSectionKey> m_imageKey;
    QWidget* m_formKey = nullptr; // the body the form's validation covers
    ShakeWidget* m_shakeKey = nullptr;
    NormalButton* m_submit = nullptr;
    bool m_startedUp = false;
    QList<qint64> m_handOverAttempts;
};
