#pragma once
// The job card's money as plain values and pure functions: the tax of one line and the card's
// totals, round-off and final amount. No widget and no controller: the engine builds the
// values from its state and shows what these give.

#include "app/widget/bottomsheets/services/generic/controllers/picked_line.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>

// The tax of one line: what `_calculateItemGst` gives, one value per key of the line objects.
struct JobsheetItemGst {
    double taxable_amount = 0;
    double gst_tax = 0;
    double sgst_percentage = 0;
    double cgst_percentage = 0;
    double igst_percentage = 0;
    double sgst_amount = 0;
    double cgst_amount = 0;
    double igst_amount = 0;
    double total_amount = 0;
};

// One billed line as the totals read it.
struct JobSheetLine {
    QString rateText;   // the GST rate as typed or stored, "%" allowed
    bool priceIncludesGst = false;
    double amount = 0;  // unit price times quantity
};

// This save's payments and what they are checked against.
struct JobSheetPayments {
    double advance = 0, received = 0, discount = 0; // as typed, a refused text as 0
    bool advanceAccount = false;                    // an advance account is chosen
    bool receivedAccount = false;
    bool discountTyped = false;      // the discount field is not blank
    QString receiveOrPending;        // "received", "pending" or ""
    double due = 0;                  // what the card still owes before this save's payments
};

// A card not saved yet, or one loaded from the server.
enum class JobSheetMode { Create, Update };

// A laundry garment as its row holds it; the request reads the typed texts.
struct JobSheetGarment {
    bool selected = false;
    QString name;
    QString garmentId, serviceTypeId, fabricTypeId, colorId;
    QString priceText, quantityText, extraPriceText, specialInstructions;
};

struct JobSheetReminderMonth {
    std::optional<qint64> id;
    std::optional<QString> name;
};

// What the save request carries beside the money, as the engine reads it from its state:
// texts trimmed, ids resolved, lists the engine builds itself kept as their JSON.
struct JobSheetBody {
    QString jobSheetId; // of an update
    QDate jobCardDate;
    bool reminderOptional = false;
    bool shop = false, garageFlow = false, laundry = false;
    std::optional<qint64> selectedVehicleId; // the shop's vehicle picked on the form
    std::optional<QString> vehicleId;        // the one the save was given
    QString meterReading;
    nlohmann::ordered_json complaints = nlohmann::ordered_json::array();
    QList<JobSheetGarment> garments;
    std::optional<QString> deliveryTypeId; // empty when the chosen type has no id
    std::optional<QDate> expectedDeliveryDate;
    bool reminderSectionVisible = false;
    std::optional<QString> reminderKmName;
    std::optional<JobSheetReminderMonth> reminderMonth;
    std::optional<qint64> jobCardTypeId;
    // A shop's own customer, typed on the card.
    QString countryCode, mobile, countryCode2, phone2, countryCode3, phone3, ownerName, email;
    std::optional<qint64> customerId;
    QString employeeIds; // comma separated
    QString imageStatuses;
    std::optional<qint64> shopServiceId;
    std::optional<qint64> advanceAccountId;
    QString advanceAccountName;
    QString advancePaymentBy;
    QString advanceAmountText;
    QDateTime paymentDate;
    QString discountText;
    std::optional<qint64> discountAccountId;
    QString insurance;
    int fuelLevel = 0;
    QString fuelKm;
    std::optional<qint64> amcSubscriptionId;
    QString internalNotes, remark;
    std::optional<QString> draftTag;
    double roundOff = 0, finalTotal = 0; // as the card shows them
    QString transportText;
    std::optional<qint64> productId;
    QString productName, brandName;
    QString receivedAmountText;
    std::optional<qint64> receivedAccountId;
    QString receivedAccountName;
    QString receivedPaymentBy;
    std::optional<QDate> birthday, anniversary;
    QString location;
    QString flatHouseNumber, buildingSocietyName, wing, area;
    bool withCommissions = false;
    nlohmann::ordered_json serviceCommissions = nlohmann::ordered_json::array();
    nlohmann::ordered_json productCommissions = nlohmann::ordered_json::array();
};

struct JobSheetValues {
    QList<JobSheetLine> lines; // services (AMC-covered ones left out), then parts
    double garmentsTotal = 0;  // a laundry's garments, taxed at 18 % included
    bool withoutGst = false;
    bool igst = false;          // the invoice type is IGST
    double transport = 0;
    double discounts = 0;       // typed and recorded
    bool roundsOff = false;     // the round-off switch is on and the status rounds
    QString status;             // the job status as chosen
    bool readyDeliveredOrClosed = false; // by the engine's status tests
    bool billable = false;      // a service, part or garment is picked
    JobSheetPayments payments;
    // What the save request reads of the lines.
    QList<PickedLine> picked;                  // services, then parts, as the picker gives them
    std::optional<QString> coreServiceId;      // put on every line when set
    std::optional<qint64> planSubscriptionId;  // the chosen AMC plan, for a covered service without its own
    JobSheetBody body;
};

struct JobSheetTotals {
    double taxable = 0, sgst = 0, cgst = 0, igst = 0, total = 0;
    double roundOff = 0, finalTotal = 0;
};

namespace jobsheet_money {

JobsheetItemGst itemGstOf(const QString& rateText, bool priceIncludesGst, double amount, bool withoutGst, bool igst);

// The sums of every line's tax, then transport, discounts, round-off and the final amount;
// `roundCents` rounds the round-off to cents.
JobSheetTotals totalsOf(const JobSheetValues& values, bool roundCents = false);

// Round-off and final amount of a bill whose lines come to `total`.
void applyFinalTotal(JobSheetTotals& totals, double total, const JobSheetValues& values, bool roundCents);

// The service and the spare-part lines of the save request; GST is written on a line only with
// GST on and a rate above 0.
nlohmann::ordered_json serviceLinesOf(const JobSheetValues& values);
nlohmann::ordered_json partLinesOf(const JobSheetValues& values);
// The tax of a line under its keys.
void writeItemGst(nlohmann::ordered_json& line, const JobsheetItemGst& gst);
// The garment lines of a laundry card; tax is written when GST is on.
nlohmann::ordered_json garmentLinesOf(const JobSheetValues& values);

// The form fields of the request that creates or updates the card, in the order they are sent.
nlohmann::ordered_json saveRequestOf(const JobSheetValues& values, JobSheetMode mode);

// The digits of a reminder's name ("15 days" gives "15"), else the name itself.
QString daysReminderText(const std::optional<QString>& name);
// A payment's date as the server takes it.
QString paymentDateText(const QDateTime& at);

// A whole number without decimals (500.0 gives "500"), any other as its decimal text.
QString shortestNumberText(double number);

// Whether a finished card that bills something and is still due says how it is paid, and
// what a received payment lacks.
struct PaymentDecision {
    bool applies = false;
    bool statusMissing = false;  // neither "received" nor "pending" chosen
    bool accountMissing = false; // of a received payment
    bool amountMissing = false;
};
PaymentDecision paymentDecisionOf(const JobSheetValues& values);

// The payment checks of a submit, in their order: the texts of those that fail, empty when the
// payments may be saved. The form shows the first.
QStringList paymentProblems(const JobSheetValues& values, JobSheetMode mode);

} // namespace jobsheet_money
