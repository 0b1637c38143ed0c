#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"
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

namespace {

using Json = nlohmann::ordered_json;

std::string std8(const QString& text) { return text.toStdString(); }

QString fixed2(double value) { return QString::number(round2(value), 'f', 2); }

bool isWhole(double value) { return std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15; }

// A price as the server takes it: an integer when whole, else rounded to 2 decimals.
Json priceNumber(double value) { return isWhole(value) ? Json(qint64(value)) : Json(round2(value)); }

// The rate when GST applies to it (above 0 once "%" is dropped).
std::optional<double> appliedRate(const QString& rateText)
{
    QString cleaned = rateText;
    cleaned.remove(QLatin1Char('%'));
    const std::optional<double> rate = bx::money::readTypedAmount(cleaned).number();
    return rate && *rate > 0 ? rate : std::nullopt;
}

// The rate typed for a line, else the one the picker keeps for it.
QString requestRate(const PickedLine& line) { return !line.typedRate.isEmpty() ? line.typedRate : line.keptRate.value_or(QString()); }

// "gst", "is_gst" and the tax of a line whose rate applies.
void putRate(Json& line, const PickedLine& picked, double amount, const JobSheetValues& values)
{
    const QString rate = requestRate(picked);
    const auto applied = appliedRate(rate);
    if (values.withoutGst || !applied)
        return;
    line["gst"] = std8(shortestNumberText(*applied));
    line["is_gst"] = picked.priceIncludesGst;
    writeItemGst(line, itemGstOf(rate, picked.priceIncludesGst, amount, values.withoutGst, values.igst));
}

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

void writeItemGst(Json& line, const JobsheetItemGst& gst)
{
    line["taxable_amount"] = gst.taxable_amount;
    line["gst_tax"] = gst.gst_tax;
    line["sgst_percentage"] = gst.sgst_percentage;
    line["cgst_percentage"] = gst.cgst_percentage;
    line["igst_percentage"] = gst.igst_percentage;
    line["sgst_amount"] = gst.sgst_amount;
    line["cgst_amount"] = gst.cgst_amount;
    line["igst_amount"] = gst.igst_amount;
    line["total_amount"] = gst.total_amount;
}

QString shortestNumberText(double number)
{
    if (isWhole(number))
        return QString::number(qint64(number));
    return bx::json::doubleText(number);
}

Json serviceLinesOf(const JobSheetValues& values)
{
    Json lines = Json::array();
    for (const PickedLine& service : values.picked) {
        if (!service.isService)
            continue;
        const bool covered = service.amcCovered;
        const double quantity = service.quantity;
        Json line{{"service_id", std::to_string(service.id)}};
        line["price"] = covered ? Json(0) : priceNumber(service.price);
        line["hsn_code"] = std8(service.hsn);
        line["is_amc_used_service"] = covered;
        line["quantity"] = std8(isWhole(quantity) ? QString::number(qint64(quantity)) : fixed2(quantity));
        putRate(line, service, covered ? 0.0 : service.price * quantity, values);
        if (values.coreServiceId)
            line["core_service_id"] = std8(*values.coreServiceId);
        if (covered) {
            const auto own = bx::json::parseIntegerText(service.amcSubscriptionId.value_or(QString()).toStdString());
            if (own && *own >= 1)
                line["amc_subscription_id"] = *own;
            else if (values.planSubscriptionId)
                line["amc_subscription_id"] = *values.planSubscriptionId;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

Json partLinesOf(const JobSheetValues& values)
{
    Json lines = Json::array();
    for (const PickedLine& part : values.picked) {
        if (part.isService)
            continue;
        Json line{{"product_id", std::to_string(part.id)}, {"name", std8(part.name.value_or(QString()))}};
        line["price"] = priceNumber(part.price);
        line["quantity"] = std8(fixed2(part.quantity));
        line["hsn_code"] = std8(part.hsn);
        putRate(line, part, part.quantity * part.price, values);
        if (values.coreServiceId)
            line["core_service_id"] = std8(*values.coreServiceId);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace jobsheet_money
