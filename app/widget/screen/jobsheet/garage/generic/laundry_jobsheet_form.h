#pragma once
// The body of a laundry job card: customer, pickup address, garments, bill and payments,
// delivery, employees, rework and notes, with one action button at the bottom that runs the
// laundry check and hands the save to the host page. It keeps no card data; every value lives
// in the engine or in the customer picker the engine embeds.
//
//   auto* form = new LaundryJobsheetForm({.controller = engine, .onSubmit = ...}, this);
//   if (form->validateFormState()) ...

#include "app/models/entity/employee_list_entity.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GenericJobsheetController;
class LaundryCustomerSelectionCard;
class NormalButton;
class QScrollArea;
class QVBoxLayout;
class ScrollController;
class ShakeWidget;

struct LaundryJobsheetFormArgs {
    // The title bar always reads "Laundry Job Card"; kept for the host.
    QString title = QStringLiteral("Laundry Job Card");
    GenericJobsheetController* controller = nullptr;
    std::optional<QString> vehicleId{};
    // The host's id of the card on screen; the bill card reads it.
    std::shared_ptr<bx::Rx<std::optional<QString>>> observedJobSheetId{};
    std::optional<QString> jobSheetId{};
    std::function<QCoro::Task<void>(QString)> onFetchJobSheetDetail{};
    bx::Bound<QList<EmployeeListData>> employeeList{};
    std::function<QCoro::Task<void>()> onAddEmployee{};
    std::function<QCoro::Task<void>()> onSubmit{};
    // True when the signed-in employee may not add (or edit) job cards: the button then does nothing.
    std::function<bool()> isSubmitDenied{};
    bool isNestedInTabBar = false;
    bool hideScaffold = false;
};

class LaundryJobsheetForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSubmitPauseMs = 50;
    static constexpr int kScrollDurationMs = 300;
    static constexpr int kFocusDelayMs = 350;
    static constexpr int kTabBarExtraBottom = 82;
    static constexpr int kButtonHeight = 54;

    explicit LaundryJobsheetForm(LaundryJobsheetFormArgs args, QWidget* parent = nullptr);
    ~LaundryJobsheetForm() override;

    // ---- what the page reaches through the form's key ----
    bool validateFormState() const;

    // ---- the bottom button ----
    QString submitText() const;
    // Inactive: a delivered card without "Rework" (not shop) or a closed shop card without
    // "Rework Required".
    bool isSubmitInactive() const;
    NormalButton* submitButton() const { return m_submit; }
    ShakeWidget* shakeKey() const { return m_shakeKey; }
    // The tap on the button.
    QCoro::Task<void> pressSubmit();
    // The laundry check; true when the card may be saved.
    bool _validateLaundryForm();

    // ---- the place search ----
    QCoro::Task<void> _runLocationSearch();
    // Writes a place search's result into the picker's address fields.
    void _applyLocationResult(const QVariantMap& result);

    QScrollArea* scrollArea() const { return m_scroll; }
    ScrollController* scrollController() const { return m_scrollController; }
    LaundryCustomerSelectionCard* customerCard() const;

    // Open flag of "Notes & Remarks" (closed when the form opens).
    bx::Rx<bool> isNotesExpanded{false};

    // The text of a bill amount: exactly two decimals.
    static QString _formatAmount(double amount);

private:
    void _startUp();
    QWidget* _buildFormContent();
    QWidget* _buildBottomBar(bool forceShow = false);
    void _scrollTo(int offset);
    void _focusLater(std::function<void()> focus);

    // Sections, in the order of the form.
    QWidget* _buildCustomerSection();
    QWidget* _buildAddressDetailsSection();
    QWidget* _buildGarmentDetailsSection();
    QWidget* _buildBillSummaryCard();
    QWidget* _buildPaymentDetailsSection();
    QWidget* _buildAdvancePaymentSection(bool locked);
    QWidget* _buildFinalPaymentSection(bool locked);
    QWidget* _buildReceivedPaymentDetails(bool locked);
    QWidget* _buildLaundryDetailsCard();
    QWidget* _buildJobCardDate();
    QWidget* _buildDeliveryTypeDropdown();
    QWidget* _buildExpectedDeliveryDate();
    QWidget* _buildEmployeeSelectionCard();
    QWidget* _buildEmployeeSelection();
    QWidget* _buildReworkOrCallbackSection();
    QWidget* _buildNotesAndRemarksCard();
    QWidget* _buildMobileField();

    LaundryJobsheetFormArgs m_args;
    QPointer<GenericJobsheetController> m_c;
    QWidget* m_formKey = nullptr;
    QVBoxLayout* m_formLayout = nullptr;
    ShakeWidget* m_shakeKey = nullptr;
    NormalButton* m_submit = nullptr;
    QScrollArea* m_scroll = nullptr;
    ScrollController* m_scrollController = nullptr;
    QPointer<QWidget> m_customerSection;
};
