#pragma once
// The job card's money as plain values and pure functions: the tax of one line and the card's
// totals, round-off and final amount. No widget and no controller: the engine builds the
// values from its state and shows what these give.

#include "app/widget/bottomsheets/services/generic/controllers/picked_line.h"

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
