/*
 * Computes a job card's GST, totals, payment checks and save request from one set of values,
 * keeping nothing between calls. itemGstOf is the base: totalsOf adds up its results and hands the
 * sum to applyFinalTotal, while the request's service, part and garment lines write the same
 * breakdown into JSON. paymentDecisionOf and paymentProblems judge the payments against the due
 * they are given. saveRequestOf puts everything together, but takes the round-off and final total
 * from the body instead of computing them, so the caller must have filled them in first.
 */
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"

#include <QLocale>

#include <cmath>

using bx::round2;

namespace jobsheet_money {

// Splits one line's amount into taxable value and tax. At 18%, an inclusive 118 and an exclusive
// 100 both give taxable 100, CGST 9, SGST 9 and total 118.
JobsheetItemGst itemGstOf(const QString& rateText, bool priceIncludesGst, double amount, bool withoutGst, bool igst)
{
    QString cleaned = rateText;
    cleaned.remove(QLatin1Char('%'));
    // A rate carries no currency symbol.
    const double rate = bx::money::readTypedAmount(cleaned, {.symbol = QString()}).value;
    JobsheetItemGst gst;
    // An untaxed line still needs both amounts, since totalsOf adds them; its tax fields keep
    // their defaults.
    if (withoutGst || rate <= 0) {
        gst.taxable_amount = round2(amount);
        gst.total_amount = round2(amount);
        return gst;
    }
    // An inclusive price is divided by 1 + rate/100 to take the tax out; an exclusive one is
    // already the taxable value.
    gst.taxable_amount = round2(priceIncludesGst ? amount / (1 + rate / 100) : amount);
    // The tax is either IGST at the full rate or SGST and CGST at half the rate each, so the
    // unused side keeps its defaults.
    if (igst) {
        gst.igst_amount = round2(priceIncludesGst ? amount - gst.taxable_amount : gst.taxable_amount * rate / 100);
        gst.igst_percentage = rate;
    } else {
        gst.sgst_percentage = gst.cgst_percentage = rate / 2;
        if (priceIncludesGst) {
            // The tax is what the rounded taxable amount leaves of the price, so the parts add up
            // to it again. Rounding removes the noise of the subtraction.
            const double tax = round2(amount - gst.taxable_amount);
            // Half the tax in whole paise, the odd paisa left out: it goes to SGST. Rounding the
            // half itself would round an odd paisa up into CGST instead.
            const auto paise = static_cast<long long>(std::llround(tax * 100));
            // Integer division drops the odd paisa. For 100 inclusive at 18%, taxable is 84.75 and
            // tax 15.25, or 1525 paise: CGST gets 7.62 and SGST the remaining 7.63.
            const long long cgstPaise = paise / 2;
            gst.cgst_amount = static_cast<double>(cgstPaise) / 100;
            gst.sgst_amount = round2(tax - gst.cgst_amount);
        } else {
            // On an exclusive price each half is rounded separately and both stay equal: 100.05 at
            // 18% gives 9.00 and 9.00. The total is built from these halves, so no paisa has to be
            // shared out.
            gst.cgst_amount = gst.sgst_amount = round2(gst.taxable_amount * (rate / 2) / 100);
        }
    }
    // An inclusive price is itself the total and passes through unrounded.
    gst.total_amount = priceIncludesGst ? amount : round2(gst.taxable_amount + gst.sgst_amount + gst.cgst_amount + gst.igst_amount);
    gst.gst_tax = rate;
    return gst;
}

// Adds transport and takes off discounts after tax, then rounds to a whole number if the card asks
// for it. It writes only roundOff and finalTotal.
void applyFinalTotal(JobSheetTotals& totals, double total, const JobSheetValues& values, bool roundCents)
{
    // A card with neither items nor transport totals 0 whatever its discounts, and gets no
    // round-off.
    if (total <= 0 && values.transport <= 0) {
        totals.roundOff = 0;
        totals.finalTotal = 0;
        return;
    }
    const double base = total + values.transport - values.discounts;
    if (values.roundsOff) {
        // A base of 1234.50 becomes 1235 with a round-off of 0.50, and 1234.40 becomes 1234 with
        // -0.40.
        const double rounded = std::round(base); // halves away from zero
        const double difference = rounded - base;
        // The subtraction leaves binary noise behind the second decimal, which roundCents removes.
        totals.roundOff = roundCents ? round2(difference) : difference;
        // A discount larger than the bill ends at 0, not at a negative total.
        totals.finalTotal = rounded < 0 ? 0.0 : rounded;
    } else {
        totals.roundOff = 0;
        totals.finalTotal = base < 0 ? 0.0 : base;
    }
}

// Adds up breakdowns that are already rounded per line. Discounts come in at the last step, so
// they leave the taxable and tax sums unchanged.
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
    // All garments count as one line at 18% included: 590 gives taxable 500 and 90 tax.
    if (values.garmentsTotal > 0)
        add(itemGstOf(QStringLiteral("18"), true, values.garmentsTotal, values.withoutGst, values.igst));
    applyFinalTotal(totals, totals.total, values, roundCents);
    return totals;
}

namespace {

using Json = nlohmann::ordered_json;

std::string std8(const QString& text) { return text.toStdString(); }

// Keeps two decimals even for whole values, so 5 becomes "5.00".
QString fixed2(double value) { return QString::number(round2(value), 'f', 2); }

// Guards the casts to qint64 in this file: non-finite values and magnitudes from 9.0e15 up do not
// count as whole.
bool isWhole(double value) { return std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15; }

// A price as the server takes it: an integer when whole, else rounded to 2 decimals.
Json priceNumber(double value) { return isWhole(value) ? Json(qint64(value)) : Json(round2(value)); }

// The rate when GST applies to it (above 0 once "%" is dropped).
std::optional<double> appliedRate(const QString& rateText)
{
    // Text that gives no number ends like a rate of 0: no value, and putRate then writes no tax
    // for the line.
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
    // When no rate applies the line gets none of the tax keys, instead of getting them with zeros.
    const QString rate = requestRate(picked);
    const auto applied = appliedRate(rate);
    if (values.withoutGst || !applied)
        return;
    // Sent as text in its shortest form, so a typed "18%" goes out as "18".
    line["gst"] = std8(shortestNumberText(*applied));
    line["is_gst"] = picked.priceIncludesGst;
    writeItemGst(line, itemGstOf(rate, picked.priceIncludesGst, amount, values.withoutGst, values.igst));
}

// Trims and ignores case. Any status outside these four counts as unfinished, which is where
// paymentProblems checks the advance.
bool isFinished(const QString& status)
{
    static const QStringList finished{QStringLiteral("ready"), QStringLiteral("job done"), QStringLiteral("delivered"), QStringLiteral("closed job")};
    return finished.contains(status.trimmed().toLower());
}

} // namespace

// Tells which payment answers are still missing at save. It asks nothing unless the card is
// finished, billable and has something due.
PaymentDecision paymentDecisionOf(const JobSheetValues& values)
{
    const JobSheetPayments& p = values.payments;
    PaymentDecision decision;
    decision.applies = isFinished(values.status) && values.billable && p.due > 0;
    if (!decision.applies)
        return decision;
    // An empty choice is the one gap reported here; any choice other than "received" needs no
    // account or amount.
    decision.statusMissing = p.receiveOrPending.isEmpty();
    if (p.receiveOrPending != QLatin1String("received"))
        return decision;
    const bool accountMissing = !p.receivedAccount;
    const bool amountMissing = !(p.received > 0);
    // A due settled by a discount alone needs neither account nor amount.
    if (p.discountTyped && p.discount > 0 && accountMissing && amountMissing)
        return decision;
    // The discount exemption needs both to be missing. With a discount typed and an account chosen
    // but no amount, amountMissing is still reported.
    decision.accountMissing = accountMissing;
    decision.amountMissing = amountMissing;
    return decision;
}

// Collects every failed check as a message in a fixed order, and an empty list means none failed.
// One overpayment can yield several: received 600 against a due of 500 fails the received check
// and both sum checks.
QStringList paymentProblems(const JobSheetValues& values, JobSheetMode mode)
{
    const JobSheetPayments& p = values.payments;
    // Rounded before comparing, so that binary noise below a paisa does not make an exact payment
    // look larger than the due.
    const double advance = round2(p.advance);
    const double received = round2(p.received);
    const double discount = round2(p.discount);
    const double due = round2(p.due);
    const QString total = mode == JobSheetMode::Update ? QStringLiteral("remaining due") : QStringLiteral("total");
    const QString selectAccount = QStringLiteral("Please select Cash / Bank Account when entering amount");
    const QString enterAmount = QStringLiteral("Please enter payment amount when selecting Cash / Bank Account");
    QStringList problems;

    // Before the card is finished the payment is an advance. Account and amount must come
    // together, so at most one of the two messages appears.
    if (!isFinished(values.status) && (advance > 0 || p.advanceAccount)) {
        if (advance > 0 && !p.advanceAccount)
            problems << selectAccount;
        if (p.advanceAccount && !(advance > 0))
            problems << enterAmount;
    }
    // The same pairing for a received payment, checked while something is due and the choice is
    // "received".
    if (values.readyDeliveredOrClosed && p.receiveOrPending == QLatin1String("received") && due > 0 && (received > 0 || p.receivedAccount)) {
        if (received > 0 && !p.receivedAccount)
            problems << selectAccount;
        if (p.receivedAccount && !(received > 0))
            problems << enterAmount;
    }
    if (p.discountTyped && discount > due)
        problems << QStringLiteral("Discount amount cannot be greater than ") + total;
    // Kept in a flag so that the advance message below is held back when the received amount is
    // already too large.
    const bool receivedTooMuch = received > 0 && received > due;
    if (receivedTooMuch)
        problems << QStringLiteral("Received amount cannot be greater than ") + total;
    if (!receivedTooMuch && advance > 0 && advance > due)
        problems << QStringLiteral("Advance amount cannot be greater than ") + total;
    // Catches amounts that pass one by one: with 500 due, received 400 and discount 150 are each
    // allowed but make 550. The sum is rounded again because adding can bring noise back.
    if ((received > 0 || p.discountTyped) && round2(received + discount) > due)
        problems << QStringLiteral("Received amount + discount cannot exceed ") + total;
    // Adds the advance too, and runs whichever fields were filled in.
    if (round2(received + advance + discount) > due)
        problems << QStringLiteral("Total of payments and discounts cannot exceed ") + total;
    return problems;
}

// Shared by picked lines and garments, so both carry the same tax keys. Existing keys are
// overwritten and others stay.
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

// Services and parts share the `picked` list; each builder takes its own kind and keeps the picked
// order.
Json serviceLinesOf(const JobSheetValues& values)
{
    Json lines = Json::array();
    for (const PickedLine& service : values.picked) {
        if (!service.isService)
            continue;
        // A line covered by an AMC goes out with price 0 and a tax base of 0, but keeps its
        // quantity and any rate that applies.
        const bool covered = service.amcCovered;
        const double quantity = service.quantity;
        Json line{{"service_id", std::to_string(service.id)}};
        line["price"] = covered ? Json(0) : priceNumber(service.price);
        line["hsn_code"] = std8(service.hsn);
        line["is_amc_used_service"] = covered;
        // Whole quantities go without decimals, 2 as "2" and 1.5 as "1.50"; partLinesOf writes two
        // decimals in both cases.
        line["quantity"] = std8(isWhole(quantity) ? QString::number(qint64(quantity)) : fixed2(quantity));
        putRate(line, service, covered ? 0.0 : service.price * quantity, values);
        if (values.coreServiceId)
            line["core_service_id"] = std8(*values.coreServiceId);
        if (covered) {
            // The line's own subscription wins when it parses to at least 1, else the plan's is
            // used. With neither, the key is left out.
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

// The counterpart of serviceLinesOf, without AMC cover: each part goes at its own price and
// carries its name, empty if unset.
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
        // The tax is worked out on the unrounded price times quantity, not on the rounded "price"
        // written above.
        putRate(line, part, part.quantity * part.price, values);
        if (values.coreServiceId)
            line["core_service_id"] = std8(*values.coreServiceId);
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// Null for text that gives no number, so a caller can tell it from a real 0.
std::optional<double> readNumber(const QString& text) { return bx::money::readTypedAmount(text).number(); }

// A typed amount as the server takes it ("1,000" is sent as 1000, a plain number as typed).
QString amountText(const QString& typed) { return bx::money::amountTextToSend(typed); }

// Joins the digits across whatever separates them, so "5,000 KM" gives "5000". QChar::isDigit also
// accepts the decimal digits of other scripts.
QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// A missing id becomes an empty text, so fields written through this are sent empty rather than
// left out.
std::string idText(const std::optional<qint64>& id) { return id ? std::to_string(*id) : std::string(); }

} // namespace

// "30 Days" gives "30"; a name without digits is sent trimmed as it is; a null or blank name gives
// an empty text.
QString daysReminderText(const std::optional<QString>& name)
{
    if (!name || name->trimmed().isEmpty())
        return {};
    const QString digits = digitsOnly(*name).trimmed();
    return digits.isEmpty() ? name->trimmed() : digits;
}

// The C locale keeps AM and PM in English whatever the system language. With AP in the pattern hh
// runs on 12 hours, so 14:05 becomes "02:05 PM".
QString paymentDateText(const QDateTime& at) { return QLocale::c().toString(at, QStringLiteral("dd-MM-yyyy hh:mm AP")); }

// Builds lines for a laundry card and an empty array for others, which makes saveRequestOf omit
// the key.
Json garmentLinesOf(const JobSheetValues& values)
{
    Json lines = Json::array();
    if (!values.body.laundry)
        return lines;
    const bool gstOn = !values.withoutGst;
    for (const JobSheetGarment& garment : values.body.garments) {
        if (!garment.selected || garment.name.trimmed().isEmpty())
            continue;
        const std::optional<double> price = readNumber(garment.priceText);
        const QString quantityText = garment.quantityText;
        // The quantity must be a whole number above 0 and the price above 0; otherwise the garment
        // is skipped without a message, as with a quantity of "2.5".
        const std::optional<qint64> wholeQuantity = bx::json::parseIntegerText(quantityText.toStdString());
        if (!price || *price <= 0 || !wholeQuantity || *wholeQuantity <= 0)
            continue;
        const double quantity = readNumber(quantityText).value_or(1.0);
        const double amount = *price * quantity;

        const QString garmentId = garment.garmentId;
        Json line{{"garment_id", garmentId.isEmpty() ? std::string("0") : std8(garmentId)}};
        // Optional details are left out when empty, unlike garment_id, which falls back to "0".
        const auto putWhenSet = [&line](const char* key, const QString& value) {
            if (!value.isEmpty())
                line[key] = std8(value);
        };
        putWhenSet("service_type_id", garment.serviceTypeId);
        putWhenSet("fabric_type_id", garment.fabricTypeId);
        putWhenSet("color_id", garment.colorId);
        line["quantity"] = std8(quantityText);
        line["price"] = *price;
        putWhenSet("extra_price", garment.extraPriceText);
        putWhenSet("special_instructions", garment.specialInstructions);
        // Garment prices include 18% GST, matching the garment line in totalsOf. With GST off the
        // line carries its plain amount and no tax keys.
        if (gstOn) {
            line["gst"] = "18";
            line["is_gst"] = 1;
            writeItemGst(line, itemGstOf(QStringLiteral("18"), true, amount, values.withoutGst, values.igst));
        } else {
            line["total_amount"] = amount;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Builds the request as one flat object in which line lists travel as JSON text inside a field.
// Which keys appear depends on create or update, shop or not, and the garage flow. Some keys are
// written in more than one place and the last write stands, so keep the order of the payment
// steps.
Json saveRequestOf(const JobSheetValues& values, JobSheetMode mode)
{
    const JobSheetBody& b = values.body;
    const bool update = mode == JobSheetMode::Update;
    const bool shop = b.shop;
    const bool garageFlow = b.garageFlow;
    const bool otherShopFlow = shop && !garageFlow;

    Json f = Json::object();
    if (update)
        f["jobsheet_id"] = std8(b.jobSheetId.trimmed());
    f["jobcard_date"] = std8(b.jobCardDate.toString(QStringLiteral("yyyy-MM-dd")));
    f["is_reminder"] = b.reminderOptional ? "1" : "0";
    // A garage shop prefers the vehicle selected on the card over the stored id. A card outside a
    // shop sends the stored id, and a shop without the garage flow sends no vehicle.
    if (shop && garageFlow) {
        f["vehicle_id"] = b.selectedVehicleId ? std::to_string(*b.selectedVehicleId) : std8(b.vehicleId.value_or(QString()));
    } else if (!shop) {
        f["vehicle_id"] = std8(b.vehicleId.value_or(QString()));
    }
    if (garageFlow)
        f["meter_reading"] = std8(b.meterReading);
    // An empty list is left out altogether instead of being sent as "[]".
    if (Json lines = serviceLinesOf(values); !lines.empty())
        f["jobsheet_service"] = lines.dump();
    if (Json lines = partLinesOf(values); !lines.empty())
        f["jobsheet_product"] = lines.dump();
    if (!b.complaints.empty())
        f["jobsheet_complaint"] = b.complaints.dump();
    if (Json lines = garmentLinesOf(values); !lines.empty())
        f["jobsheet_garment"] = lines.dump();
    if (b.deliveryTypeId)
        f["delivery_type_id"] = std8(*b.deliveryTypeId);
    if (b.expectedDeliveryDate)
        f["expected_delivery_date"] = std8(b.expectedDeliveryDate->toString(QStringLiteral("yyyy-MM-dd")));

    // Reminder details are sent when reminderOptional is off, which is also when is_reminder above
    // is "0".
    if (b.reminderSectionVisible && !b.reminderOptional) {
        const auto& km = b.reminderKmName;
        const auto& month = b.reminderMonth;
        if (garageFlow) {
            if (km && !km->trimmed().isEmpty()) {
                // remove() edits the string in place, so it works on a copy of the card's value.
                QString name = *km;
                f["reminder_km"] = std8(digitsOnly(name.remove(QStringLiteral("KM"))).trimmed());
            }
            if (month) {
                QString value;
                // An id of at least 1 is used directly; otherwise the digits of the name stand in,
                // "3 Months" giving "3". With neither, the field is still sent, but empty.
                if (month->id.value_or(0) >= 1) {
                    value = QString::number(*month->id);
                } else if (const QString digits = digitsOnly(month->name.value_or(QString())); !digits.isEmpty()) {
                    const auto parsed = bx::json::parseWholeNumber(digits.toStdString());
                    value = parsed ? QString::number(*parsed) : QString();
                }
                f["reminder_month_id"] = std8(value);
            }
        } else if (month && !month->name.value_or(QString()).trimmed().isEmpty()) {
            f["days_reminder"] = std8(daysReminderText(month->name));
        }
    }
    if (b.jobCardTypeId)
        f["jobcard_type_id"] = std::to_string(*b.jobCardTypeId);
    // The owner's contact details go along for a shop without the garage flow; other cards send
    // just customer_id.
    if (otherShopFlow) {
        f["countryCode"] = std8(b.countryCode);
        f["mobile_number"] = std8(b.mobile);
        f["business_countrycode2"] = std8(b.countryCode2);
        f["business_phoneno2"] = std8(b.phone2);
        f["business_countrycode3"] = std8(b.countryCode3);
        f["business_phoneno3"] = std8(b.phone3);
        f["name"] = std8(b.ownerName);
        f["email"] = std8(b.email);
    }
    f["customer_id"] = idText(b.customerId);
    if (!b.employeeIds.isEmpty())
        f["employee_id"] = std8(b.employeeIds);
    if (!b.imageStatuses.isEmpty())
        f["jobsheet_image_status"] = std8(b.imageStatuses);
    if (shop)
        f["service_id"] = idText(b.shopServiceId);

    const std::optional<qint64> advanceAccount = b.advanceAccountId;
    const QString& advanceName = b.advanceAccountName;
    const QString& discountText = b.discountText;
    // Without a discount text the account id is blanked, so a chosen discount account alone is not
    // sent.
    const std::string discountAccountId = discountText.isEmpty() ? std::string() : idText(b.discountAccountId);
    if (advanceAccount)
        f["account_id"] = std::to_string(*advanceAccount);
    if (update && !discountText.isEmpty())
        f["discount_account_id"] = discountAccountId;
    // An update names the payer even when just the account's name is known; a new card needs the
    // account id.
    if (advanceAccount || (update && !advanceName.isEmpty()))
        f["payment_by"] = std8(b.advancePaymentBy);
    // The advance's date, amount and type go out when the card is created; an update omits them
    // even with an account chosen.
    if (!update && advanceAccount) {
        f["payment_date"] = std8(paymentDateText(b.paymentDate));
        f["payment_amount"] = std8(amountText(b.advanceAmountText));
        f["payment_type"] = "Advance Payment";
    }
    if (!discountText.isEmpty())
        f["discount_account_id"] = discountAccountId;
    if (!shop) {
        f["insurance"] = std8(b.insurance);
        f["fuel_level"] = std::to_string(b.fuelLevel);
        f["fuel_km"] = std8(b.fuelKm);
    }
    if (b.amcSubscriptionId && *b.amcSubscriptionId >= 1)
        f["amc_subscription_id"] = std::to_string(*b.amcSubscriptionId);
    if (!b.internalNotes.isEmpty())
        f["internal_notes"] = std8(b.internalNotes);
    if (!b.remark.isEmpty())
        f["remark"] = std8(b.remark);
    if (b.draftTag)
        f["draft_tag"] = std8(*b.draftTag);
    f["round_off_amount"] = std8(fixed2(b.roundOff));
    // An empty transport text is sent as "0", so the field is present in every request.
    const QString transport = amountText(b.transportText);
    f["transportation_amount"] = transport.isEmpty() ? std::string("0") : std8(transport);
    // Both total fields carry the same final figure, after discount, transport and round-off.
    f["final_total_amount"] = std8(fixed2(b.finalTotal));
    f["total_amount"] = std8(fixed2(b.finalTotal));
    if (shop) {
        if (b.productId)
            f["product_id"] = std::to_string(*b.productId);
        if (!b.productName.isEmpty())
            f["product_name"] = std8(b.productName);
        if (!b.brandName.isEmpty())
            f["brand_name"] = std8(b.brandName);
        const QString& received = b.receivedAmountText;
        const std::optional<qint64> receivedAccount = b.receivedAccountId;
        // A received payment needs an amount text and an account, known by id or at least by name;
        // otherwise none of its fields are sent.
        if (!received.isEmpty() && (receivedAccount || !b.receivedAccountName.isEmpty())) {
            // Each payment keeps its own account: with an advance on the card, `account_id`
            // is the advance's and the received payment's goes beside it.
            if (receivedAccount) {
                // With advance account 3 and received account 5, account_id stays "3" and
                // received_account_id is "5"; without an advance both are "5".
                if (!advanceAccount)
                    f["account_id"] = std::to_string(*receivedAccount);
                f["received_account_id"] = std::to_string(*receivedAccount);
            }
            f["received_payment_by"] = std8(b.receivedPaymentBy);
            f["received_payment_amount"] = std8(amountText(received));
            f["received_payment_type"] = "Received Payment";
        }
    }
    if (!discountText.isEmpty()) {
        f["discount_amount"] = std8(amountText(discountText));
        if (!discountAccountId.empty())
            f["discount_account_id"] = discountAccountId;
    }
    // The emptiness test must come before last(), which needs a non-empty list. If the last picked
    // item is a service, no quantity is sent.
    if (!shop && !values.picked.isEmpty() && !values.picked.last().isService) {
        // The card's quantity is its last part's.
        f["quantity"] = std8(fixed2(values.picked.last().quantity));
    }
    if (b.birthday)
        f["birthday_date"] = std8(b.birthday->toString(QStringLiteral("yyyy-MM-dd")));
    if (b.anniversary)
        f["anniversary_date"] = std8(b.anniversary->toString(QStringLiteral("yyyy-MM-dd")));
    if (!b.location.isEmpty())
        f["location"] = std8(b.location);
    if (b.laundry) {
        // Skips empty address parts and writes the others unchanged.
        const auto putTrimmed = [&f](const char* key, const QString& value) {
            if (!value.isEmpty())
                f[key] = std8(value);
        };
        putTrimmed("flat_house_number", b.flatHouseNumber);
        putTrimmed("building_society_name", b.buildingSocietyName);
        putTrimmed("wing", b.wing);
        putTrimmed("area", b.area);
    }
    // The commission lists go out as JSON text even when they hold nothing; the flag alone decides
    // whether the keys exist.
    if (b.withCommissions) {
        f["employee_service_commisson"] = b.serviceCommissions.dump();
        f["employee_product_commission"] = b.productCommissions.dump();
    }
    return f;
}

} // namespace jobsheet_money
