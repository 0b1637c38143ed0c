#pragma once
// One row of the due-payments list in its narrow layout: the generic list card in payment-row
// mode with the due amount, a "Received Payment" button that opens this row's inline payment
// form, and the billing date and due days. The list owner keeps the form's fields, choices
// and open state (one form state serves every row); the card only derives the form's four
// validation marks and checks the form before the owner's submit.
//
//   auto* card = new DuePaymentCard<DueRow>({.item = row, .getId = ..., .paymentFormBuilder = buildForm,
//                                            .onSubmitPayment = submit, .isPaymentFormOpen = isOpen, ...});

#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class TextEditingController;
class QVariantAnimation;
class QVBoxLayout;

// What the owner's form builder is handed, in this order.
struct DuePaymentFormArgs {
    QString id;
    bool isOpen = false;
    std::function<void()> close;
    std::function<void()> submit;
    TextEditingController* paymentAmountController = nullptr;
    TextEditingController* paymentNoteController = nullptr;
    QString selectedPaymentMethod;
    std::function<void(const QString&)> onPaymentMethodChanged;
    std::optional<QDateTime> paymentDate;
    std::function<void(const QDateTime&)> onPaymentDateChanged;
    QString paymentDateText;
    bool isSubmitting = false;
    std::shared_ptr<bx::Rx<bool>> amountError, amountSuccess, paymentMethodError, paymentMethodSuccess;
    // The builder wraps its form in a ShakeWidget and stores it here.
    std::shared_ptr<ShakeKey> shakeKey;
};

// The shared, record-free half.
class DuePaymentCardBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 300;

    using SubmitPayment = std::function<QCoro::Task<>(QString id, QString amount, QString method, QString date, std::optional<QString> note)>;

    struct Shared {
        std::function<bool(const QString& id)> isPaymentFormOpen;
        std::function<void(const QString& id)> togglePaymentForm;
        TextEditingController* paymentAmountController = nullptr;
        TextEditingController* paymentNoteController = nullptr;
        std::shared_ptr<bx::Rx<QString>> selectedPaymentMethod;
        std::shared_ptr<bx::Rx<std::optional<QDateTime>>> paymentDate;
        std::shared_ptr<bx::Rx<QString>> paymentDateText;
        std::shared_ptr<bx::Rx<bool>> isSubmitting;
        SubmitPayment onSubmitPayment;
        std::function<QWidget*(const DuePaymentFormArgs&)> buildForm;
        // The owner's check of the amount and the second field; isPayableAmount without one.
        std::function<bool(const QString& amount, const QString& second)> acceptsAmount;
    };

    // "9/3/2025 14:5": no leading zeros, 24-hour clock.
    static QString shownDateText(const QDateTime& at);
    // "09-03-2025 02:05 PM": the server's form, 12-hour clock with 0 shown as 12.
    static QString serverDateText(const std::optional<QDateTime>& at);
    // An amount that reads as a number above 0.
    static bool isPayableAmount(const QString& text);

    std::shared_ptr<bx::Rx<bool>> amountError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> amountSuccess = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> paymentMethodError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> paymentMethodSuccess = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<ShakeKey> shakeKey = std::make_shared<ShakeKey>();

    // The form's submit: checks, then the owner's callback. Gives whether it was called.
    QCoro::Task<bool> submit();
    void onPaymentDateChanged(const QDateTime& at);
    void onPaymentMethodChanged(const QString& method);
    QWidget* formArea() const { return m_formArea; }

protected:
    DuePaymentCardBase(Shared shared, QWidget* parent);
    virtual QString key() const = 0;
    void place(QWidget* card);
    QWidget* buildPaymentFormButton();
    static QWidget* buildBillingDateAndDueDays(const std::optional<QString>& billing, const std::optional<QString>& due);

    Shared m_shared;

private:
    void redrawForm();
    QVBoxLayout* m_column = nullptr;
    QWidget* m_formArea = nullptr;
    QPointer<QWidget> m_form;
    QVariantAnimation* m_animation = nullptr;
};

template<typename X>
class DuePaymentCard : public DuePaymentCardBase {
public:
    template<typename R>
    using Get = std::function<R(const X&)>;
    using TextGet = Get<std::optional<QString>>;
    using Act = std::function<QCoro::Task<>(X)>; // a copy of the record: the card may go while it runs
    using ListCard = AllCustomCard<X>;

    struct Props {
        X item{};
        Get<QString> getId{};
        TextGet getVehicleNumber{}, getVehicleName{}, getVehicleVariant{}, getVehicleBrand{}, getStatus{};
        TextGet getOwnerName{}, getTimeAgo{}, getCountryCode{}, getOwnerMobileNumber{};
        TextGet getBillingDate{}, getDueDays{}, getDueAmount{};
        // The form of one row, built from what it is handed.
        std::function<QWidget*(const X& item, const DuePaymentFormArgs& args)> paymentFormBuilder{};
        Act onTap{}, onCall{}, onWhatsApp{}, onPdfView{}, onPdfShare{}, onHistory{}, onActivity{};
        SubmitPayment onSubmitPayment{};
        std::function<bool(const QString& amount, const QString& second)> acceptsAmount{};
        std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
        std::function<bool(const QString&)> isPaymentFormOpen{};
        std::function<void(const QString&)> togglePaymentForm{};
        TextEditingController* paymentAmountController = nullptr;
        TextEditingController* paymentNoteController = nullptr;
        std::shared_ptr<bx::Rx<QString>> selectedPaymentMethod = std::make_shared<bx::Rx<QString>>();
        std::shared_ptr<bx::Rx<std::optional<QDateTime>>> paymentDate = std::make_shared<bx::Rx<std::optional<QDateTime>>>();
        std::shared_ptr<bx::Rx<QString>> paymentDateText = std::make_shared<bx::Rx<QString>>();
        std::shared_ptr<bx::Rx<bool>> isSubmitting = std::make_shared<bx::Rx<bool>>(false);
    };

    explicit DuePaymentCard(Props props, QWidget* parent = nullptr) : DuePaymentCardBase(sharedOf(props), parent), m_props(std::move(props))
    {
        setObjectName(QStringLiteral("duePaymentCard"));
        m_shared.buildForm = [this](const DuePaymentFormArgs& args) -> QWidget* {
            return m_props.paymentFormBuilder ? m_props.paymentFormBuilder(m_props.item, args) : nullptr;
        };
        m_card = new ListCard(listCardProps(), this);
        place(m_card);
    }

    const X& item() const { return m_props.item; }
    ListCard* listCard() const { return m_card; }

protected:
    QString key() const override { return m_props.getId(m_props.item); }

private:
    static Shared sharedOf(const Props& p)
    {
        Shared s;
        s.isPaymentFormOpen = p.isPaymentFormOpen;
        s.togglePaymentForm = p.togglePaymentForm;
        s.paymentAmountController = p.paymentAmountController;
        s.paymentNoteController = p.paymentNoteController;
        s.selectedPaymentMethod = p.selectedPaymentMethod;
        s.paymentDate = p.paymentDate;
        s.paymentDateText = p.paymentDateText;
        s.isSubmitting = p.isSubmitting;
        s.onSubmitPayment = p.onSubmitPayment;
        s.acceptsAmount = p.acceptsAmount;
        return s;
    }

    typename ListCard::Props listCardProps()
    {
        typename ListCard::Props p;
        const Props& c = m_props;
        p.item = c.item;
        p.getId = c.getId;
        p.getVehicleNumber = c.getVehicleNumber;
        p.getVehicleName = c.getVehicleName;
        p.getVehicleVariant = c.getVehicleVariant;
        p.getCompanyBrand = c.getVehicleBrand;
        p.getStatus = [get = c.getStatus](const X& x) { return get ? get(x).value_or(QString()) : QString(); };
        p.getOwnerName = c.getOwnerName;
        p.getTimeAgo = c.getTimeAgo;
        p.getCountryCode = c.getCountryCode;
        p.getOwnerMobileNumber = c.getOwnerMobileNumber;
        p.onTap = c.onTap;
        p.onCall = c.onCall;
        p.onWhatsApp = c.onWhatsApp;
        p.onPdfView = c.onPdfView;
        p.onPdfShare = c.onPdfShare;
        p.onHistory = c.onHistory;
        p.onActivity = c.onActivity;
        p.getBillAmount = c.getDueAmount;
        QPointer<DuePaymentCard> self(this);
        p.buildRightSideContent = [self](const X&) -> QWidget* { return self ? self->buildPaymentFormButton() : nullptr; };
        p.buildCustomSection = [self](const X& x) -> QWidget* {
            if (!self)
                return nullptr;
            const auto& pr = self->m_props;
            return buildBillingDateAndDueDays(pr.getBillingDate ? pr.getBillingDate(x) : std::nullopt,
                                              pr.getDueDays ? pr.getDueDays(x) : std::nullopt);
        };
        p.options.isPaymentRow = true;
        p.options.hideStatusBanner = true;
        p.options.billAmountLabel = QStringLiteral("Due Amount");
        p.options.hideVehicleInfo = c.hideVehicleInfo;
        p.options.hideMeterInfo = c.hideMeterInfo;
        return p;
    }

    Props m_props;
    ListCard* m_card = nullptr;
};
