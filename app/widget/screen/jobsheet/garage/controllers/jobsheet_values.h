#pragma once
// The job card's money as plain values and pure functions: the tax of one line and the card's
// totals, round-off and final amount. No widget and no controller: the engine builds the
// values from its state and shows what these give.

#include <QList>
#include <QString>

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

struct JobSheetValues {
    QList<JobSheetLine> lines; // services (AMC-covered ones left out), then parts
    double garmentsTotal = 0;  // a laundry's garments, taxed at 18 % included
    bool withoutGst = false;
    bool igst = false;          // the invoice type is IGST
    double transport = 0;
    double discounts = 0;       // typed and recorded
    bool roundsOff = false;     // the round-off switch is on and the status rounds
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

} // namespace jobsheet_money
