#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include "app/utils/money/typed_amount.h"
#include "app/utils/round2.h"

#include <cmath>

using bx::round2;

namespace jobsheet_money {

JobsheetItemGst itemGstOf(const QString& rateText, bool priceIncludesGst, double amount, bool withoutGst, bool igst)
{
    QString cleaned = rateText;
    cleaned.remove(QLatin1Char('%'));
    // A rate carries no currency symbol.
    const double rate = bx::money::readTypedAmount(cleaned, {.symbol = QString()}).value;
    JobsheetItemGst gst;
    if (withoutGst || rate <= 0) {
        gst.taxable_amount = round2(amount);
        gst.total_amount = round2(amount);
        return gst;
    }
    gst.taxable_amount = round2(priceIncludesGst ? amount / (1 + rate / 100) : amount);
    if (igst) {
        gst.igst_amount = round2(priceIncludesGst ? amount - gst.taxable_amount : gst.taxable_amount * rate / 100);
        gst.igst_percentage = rate;
    } else {
        gst.sgst_percentage = gst.cgst_percentage = rate / 2;
        if (priceIncludesGst) {
            const double tax = round2(amount - gst.taxable_amount);
            // Half the tax in whole paise, the odd paisa left out: it goes to SGST. Rounding the
            // half itself would round an odd paisa up into CGST instead.
            const auto paise = static_cast<long long>(std::llround(tax * 100));
            gst.cgst_amount = double(paise / 2) / 100;
            gst.sgst_amount = round2(tax - gst.cgst_amount);
        } else {
            gst.cgst_amount = gst.sgst_amount = round2(gst.taxable_amount * (rate / 2) / 100);
        }
    }
    gst.total_amount = priceIncludesGst ? amount : round2(gst.taxable_amount + gst.sgst_amount + gst.cgst_amount + gst.igst_amount);
    gst.gst_tax = rate;
    return gst;
}

void applyFinalTotal(JobSheetTotals& totals, double total, const JobSheetValues& values, bool roundCents)
{
    if (total <= 0 && values.transport <= 0) {
        totals.roundOff = 0;
        totals.finalTotal = 0;
        return;
    }
    const double base = total + values.transport - values.discounts;
    if (values.roundsOff) {
        const double rounded = std::round(base); // halves away from zero
        const double difference = rounded - base;
        totals.roundOff = roundCents ? round2(difference) : difference;
        totals.finalTotal = rounded < 0 ? 0.0 : rounded;
    } else {
        totals.roundOff = 0;
        totals.finalTotal = base < 0 ? 0.0 : base;
    }
}

JobSheetTotals totalsOf(const JobSheetValues& values, bool roundCents)
{
    JobSheetTotals totals;
    const auto add = [&totals](const JobsheetItemGst& gst) {
        totals.taxable += gst.taxable_amount;
        totals.sgst += gst.sgst_amount;
        totals.cgst += gst.cgst_amount;
        totals.igst += gst.igst_amount;
        totals.total += gst.total_amount;
    };
    for (const JobSheetLine& line : values.lines)
        add(itemGstOf(line.rateText, line.priceIncludesGst, line.amount, values.withoutGst, values.igst));
    if (values.garmentsTotal > 0)
        add(itemGstOf(QStringLiteral("18"), true, values.garmentsTotal, values.withoutGst, values.igst));
    applyFinalTotal(totals, totals.total, values, roundCents);
    return totals;
}

} // namespace jobsheet_money
