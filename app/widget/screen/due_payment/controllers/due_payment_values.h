#pragma once
// The UI-free rules of the due payments: a job card's booked lines as text, the amounts the
// list and the payment form show, the account a receipt goes to, the check before a receipt
// is sent and the row texts (which the commission report shares).

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace due_payment {

using Row = GarageShopCustomerEmployeeReminderJobCardListData;

// One booked payment line in text form.
struct PaymentData {
    QString id;
    QString paymentBy;
    QString amount;
    // The line's date as the server sent it; kept for the edit dialog.
    QString paymentDate;
};

QList<PaymentData> mapAdvancePayments(const Row& row);
QList<PaymentData> mapReceivedPayments(const Row& row);
QList<PaymentData> mapDiscountPayments(const Row& row);

// 0 for a blank or unreadable text; commas dropped.
double parseAmount(const QString& text);
// No symbol, no grouping: a whole number as its digits, else two decimals of which one
// trailing 0 is dropped (12.5, 12.05, 12.0).
QString formatCurrency(double value);
// What was paid, discounted and is still due, together.
double billTotal(const Row& row);
// The active currency's symbol and the amount rounded to whole units (halves away from zero).
QString formatIndianCurrency(double amount);
// `due_amount` as text; none when absent.
std::optional<QString> dueAmountText(const Row& row);
// Due minus amount minus discount, each 0 when empty or unreadable.
double remainingAfterPayment(const Row& row, const QString& amount, const QString& discount);

// The typed amount's leading part that is digits, at most one point and two decimals.
QString amountInputPrefix(const QString& text);
// An amount that reads as a number of at least 0, and an amount or a discount above 0.
bool isReceivable(const QString& amount, const QString& discount);

// "Cash" for a cash group, "Bank" for a bank group, else the display name itself.
QString mappedMethod(const QList<CustomerListData>& accounts, const QString& displayName);
// The first account of that display name.
std::optional<QString> accountIdFor(const QList<CustomerListData>& accounts, const QString& displayName);
// The first account whose user name is "discount".
std::optional<QString> discountAccountId(const QList<CustomerListData>& accounts);

// "03-03-2025 02:05 PM" read back; none without a date and time part, now when a part is no
// number.
std::optional<QDateTime> readPaymentDateText(const QString& text, const QDateTime& now);
// A line's `payment_date` in the forms the server writes; none when unreadable.
std::optional<QDateTime> readLineDate(const QString& text);
// "5/3/2025 14:7".
QString shownDateText(const QDateTime& at);

// The row texts of the list, chosen by the business's core business.
struct RowTexts {
    std::optional<QString> coreBusiness;

    QString vehicleNumber(const Row& row) const;
    std::optional<QString> vehicleName(const Row& row) const;
    std::optional<QString> vehicleVariant(const Row& row) const;
    std::optional<QString> vehicleBrand(const Row& row) const;
    // The history title: product or service name, else the vehicle number.
    QString historyTitle(const Row& row) const;
    // The customer history title: name, product, service, else "Customer History".
    static QString customerHistoryTitle(const Row& row);
};

} // namespace due_payment
