#pragma once
// What the bill summary card, the due-payment card and the round-off, discount and transport
// rows reach of a job card engine without knowing its class. Each member keeps the name those
// cards use.

#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "platform/state/rx.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>

class TextEditingController;

using JobCardRecord = GarageShopCustomerEmployeeReminderJobCardListData;
using JobCardAdvancePayment = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments;
using JobCardReceivedPayment = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetReceivedPayments;
using JobCardDiscountPayment = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetDiscountPayments;

class JobsheetBillAccess {
public:
    // Payments already on the loaded card, and the payment decision of this save.
    virtual bx::Rx<QList<JobCardAdvancePayment>>& advancePayments() = 0;
    virtual bx::Rx<QList<JobCardReceivedPayment>>& receivedPayments() = 0;
    virtual bx::Rx<QList<JobCardDiscountPayment>>& discountPayments() = 0;
    virtual bx::Rx<QString>& paymentReceiveOrPending() = 0;

    // Totals.
    virtual bx::Rx<QString>& calculatedInvoiceType() = 0;
    virtual bx::Rx<double>& totalTaxableAmount() = 0;
    virtual bx::Rx<double>& totalSgstAmount() = 0;
    virtual bx::Rx<double>& totalCgstAmount() = 0;
    virtual bx::Rx<double>& totalIgstAmount() = 0;
    virtual bx::Rx<double>& totalAmountWithTax() = 0;
    virtual bx::Rx<double>& finalTotalAmount() = 0;
    virtual QString resolvedGstOption() const = 0;
    virtual double computedTotal() const = 0;
    virtual double computedDynamicDueFromDetails() const = 0;
    // The same as computedDynamicDueFromDetails.
    virtual double computedDue() const = 0;
    virtual void recalculateRoundOff() = 0;

    // The card and its customer.
    virtual bx::Rx<bool>& shouldDisableFields() = 0;
    virtual bx::Rx<std::optional<QString>>& selectedJobsheetId() = 0;
    virtual bx::Rx<QList<JobCardRecord>>& jobListDetail() = 0;
    virtual bool isDeliveredStatus() const = 0;
    virtual bx::Rx<QString>& city() = 0;
    virtual bx::Rx<QString>& state() = 0;
    virtual bx::Rx<QString>& country() = 0;
    virtual TextEditingController& email() = 0;
    virtual bx::Rx<std::optional<QDate>>& anniversaryDate() = 0;
    // A new observable holding the grade id as text.
    virtual std::shared_ptr<bx::Rx<QString>> customerGradeId() const = 0;
    virtual bx::Rx<QString>& customerGradeName() = 0;

    // Operations reached by name: "fetchJobListDetail" with the card id (text) and, named,
    // `silent` (a flag). A member of another name or an argument of another type throws
    // std::invalid_argument.
    virtual QCoro::Task<void> invokeByName(QString member, QVariantList args, QVariantMap named) = 0;

protected:
    ~JobsheetBillAccess() = default;
};
