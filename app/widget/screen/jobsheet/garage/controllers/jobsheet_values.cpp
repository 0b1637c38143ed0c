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
            gst.cgst_amount = round2(tax / 2);
            gst.sgst_amount = round2(tax - gst.cgst_amount); // an odd paisa goes to SGST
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

namespace {

bool isFinished(const QString& status)
{
    static const QStringList finished{QStringLiteral("ready"), QStringLiteral("job done"), QStringLiteral("delivered"), QStringLiteral("closed job")};
    return finished.contains(status.trimmed().toLower());
}

} // namespace

PaymentDecision paymentDecisionOf(const JobSheetValues& values)
{
    const JobSheetPayments& p = values.payments;
    PaymentDecision decision;
    decision.applies = isFinished(values.status) && values.billable && p.due > 0;
    if (!decision.applies)
        return decision;
    decision.statusMissing = p.receiveOrPending.isEmpty();
    if (p.receiveOrPending != QLatin1String("received"))
        return decision;
    const bool accountMissing = !p.receivedAccount;
    const bool amountMissing = !(p.received > 0);
    // A due settled by a discount alone needs neither account nor amount.
    if (p.discountTyped && p.discount > 0 && accountMissing && amountMissing)
        return decision;
    decision.accountMissing = accountMissing;
    decision.amountMissing = amountMissing;
    return decision;
}

QStringList paymentProblems(const JobSheetValues& values, JobSheetMode mode)
{
    const JobSheetPayments& p = values.payments;
    const double advance = round2(p.advance);
    const double received = round2(p.received);
    const double discount = round2(p.discount);
    const double due = round2(p.due);
    const QString total = mode == JobSheetMode::Update ? QStringLiteral("remaining due") : QStringLiteral("total");
    const QString selectAccount = QStringLiteral("Please select Cash / Bank Account when entering amount");
    const QString enterAmount = QStringLiteral("Please enter payment amount when selecting Cash / Bank Account");
    QStringList problems;

    if (!isFinished(values.status) && (advance > 0 || p.advanceAccount)) {
        if (advance > 0 && !p.advanceAccount)
            problems << selectAccount;
        if (p.advanceAccount && !(advance > 0))
            problems << enterAmount;
    }
    if (values.readyDeliveredOrClosed && p.receiveOrPending == QLatin1String("received") && due > 0 && (received > 0 || p.receivedAccount)) {
        if (received > 0 && !p.receivedAccount)
            problems << selectAccount;
        if (p.receivedAccount && !(received > 0))
            problems << enterAmount;
    }
    if (p.discountTyped && discount > due)
        problems << QStringLiteral("Discount amount cannot be greater than ") + total;
    const bool receivedTooMuch = received > 0 && received > due;
    if (receivedTooMuch)
        problems << QStringLiteral("Received amount cannot be greater than ") + total;
    if (!receivedTooMuch && advance > 0 && advance > due)
        problems << QStringLiteral("Advance amount cannot be greater than ") + total;
    if ((received > 0 || p.discountTyped) && round2(received + discount) > due)
        problems << QStringLiteral("Received amount + discount cannot exceed ") + total;
    if (round2(received + advance + discount) > due)
        problems << QStringLiteral("Total of payments and discounts cannot exceed ") + total;
    return problems;
}

} // namespace jobsheet_money
