/*
 * Works out the taxable value, GST shares, round-off and final total of an accounting entry, and
 * reads the typed texts behind them. entryTotalsOf starts from a copy of the entry's lines and
 * adds up in up to two passes: itemGst taxes the lines themselves, then pickedGstOf taxes the
 * picked services and parts, and splitInto writes the result back to the line matchingLine finds.
 * The type and the invoice type decide which passes run and how tax is split. Transport, discount
 * and round-off come last, since they act on the finished sum.
 */
#include "app/widget/screen/account/controllers/entry_totals.h"

#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"

#include <algorithm>
#include <cmath>

namespace entry_money {

namespace {

const QString kGst = QStringLiteral("GST");
const QString kIgst = QStringLiteral("IGST");
const QString kWithoutGst = QStringLiteral("Without GST");

// A missing invoice type equals none of the texts, so it falls to the last branch of each chain:
// splitInto then halves the tax, while itemGst charges none.
bool is(const std::optional<QString>& value, const QString& text) { return value && *value == text; }

struct PickedGst {
    double taxable = 0, gst = 0, gross = 0;
};

// With `gstOn` the amount already includes the tax: 118 at 18% gives 100 taxable, 18 tax and gross
// 118. Otherwise tax goes on top: 100 at 18% gives gross 118. A rate of 0 or below leaves the
// amount untaxed.
PickedGst pickedGstOf(double amount, double g, bool carries, bool gstOn)
{
    if (carries && g > 0 && gstOn) {
        const double t = bx::round2(amount / (g / 100 + 1));
        return {t, bx::round2(amount - t), amount};
    }
    if (carries && g > 0) {
        const double gst = bx::round2(amount * g / 100);
        return {amount, gst, amount + gst};
    }
    return {amount, 0, amount};
}

// The odd cent of a split goes to CGST on the line; the sums take the unrounded halves.
void splitInto(AccountingEntryItem& line, double g, double gst, const std::optional<QString>& invoiceType)
{
    if (is(invoiceType, kIgst)) {
        line.sgstPercentage = 0;
        line.cgstPercentage = 0;
        line.igstPercentage = g;
        line.sgstAmount = 0;
        line.cgstAmount = 0;
        line.igstAmount = bx::round2(gst);
    } else if (is(invoiceType, kWithoutGst)) {
        line.sgstPercentage = line.cgstPercentage = line.igstPercentage = 0;
        line.sgstAmount = line.cgstAmount = line.igstAmount = 0;
    } else {
        line.sgstPercentage = g / 2;
        line.cgstPercentage = g / 2;
        line.igstPercentage = 0;
        const double s = bx::round2(gst / 2);
        // CGST is the rest after SGST rather than a second rounded half, so the two still add up
        // to the line's tax.
        line.sgstAmount = s;
        line.cgstAmount = bx::round2(gst - s);
        line.igstAmount = 0;
    }
}

// The first line with the same id and kind, or just the same name, wins; -1 when there is none.
int matchingLine(const QList<AccountingEntryItem>& items, const EntryPickedItem& item)
{
    const QString kind = item.product ? QStringLiteral("goods") : QStringLiteral("service");
    for (int i = 0; i < items.size(); ++i) {
        const AccountingEntryItem& line = items[i];
        if ((line.typeId == item.id && line.itemType == kind) || line.itemName.value_or(QString()) == item.name)
            return i;
    }
    return -1;
}

} // namespace

double rateOf(const QString& text, bool allowNegative)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('%'));
    // A rate carries no currency symbol.
    return bx::money::readTypedAmount(cleaned, {.allowNegative = allowNegative, .symbol = QString()}).value;
}

double amountOf(const QString& text) { return bx::money::readTypedAmount(text.trimmed(), {.allowNegative = true}).value; }

// Zero fails as well as a negative amount; spaces around the text are ignored.
bool isPlainPositiveAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    const std::optional<double> value = bx::money::readTypedAmount(trimmed).number();
    // A grouped or symbol-led text reads, but would reach the server other than as read.
    return value && *value > 0 && bx::money::amountTextToSend(trimmed) == trimmed;
}

bool isPickerTaxed(const QString& type)
{
    static const QStringList types{QStringLiteral("Sales"),    QStringLiteral("Estimate/Sales Order"), QStringLiteral("Purchase"),
                                   QStringLiteral("Purchase Order"), QStringLiteral("Credit Note"),  QStringLiteral("Debit Note")};
    return types.contains(type);
}

// A GST expense is taxed on its own lines, not through picked items, hence the separate test.
bool isGstRelated(const QString& type) { return isPickerTaxed(type) || type == QLatin1String("GstExpense"); }

void itemGst(AccountingEntryItem& line, double base, double rate, bool mayCarry, const std::optional<QString>& invoiceType)
{
    double h = 0;
    if (mayCarry && is(invoiceType, kGst)) {
        line.sgstPercentage = rate / 2;
        line.cgstPercentage = rate / 2;
        line.igstPercentage = 0;
        // The halves stay unrounded: base 200 at 18% gives 18 each and a total of 236. Under IGST
        // `h` stays 0 and the whole tax sits in one field.
        h = (rate / 2) * base / 100;
        line.sgstAmount = h;
        line.cgstAmount = h;
        line.igstAmount = 0;
    } else if (mayCarry && is(invoiceType, kIgst)) {
        line.sgstPercentage = line.cgstPercentage = 0;
        line.igstPercentage = rate;
        line.sgstAmount = line.cgstAmount = 0;
        line.igstAmount = rate * base / 100;
    } else {
        line.sgstPercentage = line.cgstPercentage = line.igstPercentage = 0;
        line.sgstAmount = line.cgstAmount = line.igstAmount = 0;
    }
    line.taxableAmount = base;
    // The dereferences rely on each branch above having set all three amounts.
    line.totalAmount = base + h + *line.cgstAmount + *line.igstAmount;
}

EntryTotals entryTotalsOf(const EntryTotalsInput& input)
{
    EntryTotals out;
    out.items = input.items;
    const QString& type = input.type;

    static const QStringList lineTypes{QStringLiteral("Journal"), QStringLiteral("GstExpense"), QStringLiteral("Cash"), QStringLiteral("Bank")};
    if (lineTypes.contains(type)) {
        const bool mayCarry = input.gstFullyOn || isGstRelated(type);
        for (AccountingEntryItem& line : out.items) {
            const double rate = rateOf(line.gstTax.value_or(QStringLiteral("0")), true);
            // A journal line holds its amount in `rate`; the other types multiply by quantity, and
            // a missing value counts as 0.
            const double base = type == QLatin1String("Journal") ? line.rate.value_or(0) : line.quantity.value_or(0) * line.rate.value_or(0);
            itemGst(line, base, rate, mayCarry, input.invoiceType);
            out.taxable += line.taxableAmount.value_or(0);
            out.sgst += line.sgstAmount.value_or(0);
            out.cgst += line.cgstAmount.value_or(0);
            out.igst += line.igstAmount.value_or(0);
            out.total += line.totalAmount.value_or(base);
        }
    }

    const bool carries = isPickerTaxed(type) && !is(input.invoiceType, kWithoutGst);
    // Cash and Bank run this pass too, adding to the sums their lines have already made.
    if (type != QLatin1String("Journal") && type != QLatin1String("GstExpense")) {
        const auto pass = [&](const EntryPickedItem& item) {
            // A service counts once, whatever quantity it holds.
            const double q = item.product ? item.quantity : 1;
            const double g = rateOf(item.rateText);
            const PickedGst gst = pickedGstOf(q * item.price, g, carries, item.gstOn);
            if (is(input.invoiceType, kIgst)) {
                out.igst += gst.gst;
            } else if (!is(input.invoiceType, kWithoutGst)) {
                out.sgst += gst.gst / 2;
                out.cgst += gst.gst / 2;
            }
            const int at = matchingLine(out.items, item);
            if (at >= 0) {
                AccountingEntryItem& line = out.items[at];
                line.taxableAmount = gst.taxable;
                // A tax-inclusive price is replaced on the line by the rate before tax: 2 parts at
                // 118 with 18% give 200 taxable, so a rate of 100. A part with no quantity keeps
                // its rate, which avoids dividing by 0.
                if (carries && item.gstOn) {
                    if (!item.product)
                        line.rate = bx::round2(gst.taxable);
                    else if (q > 0)
                        line.rate = bx::round2(gst.taxable / q);
                }
                splitInto(line, g, gst.gst, input.invoiceType);
                // The line shows no less than 0, but the sums below take the gross as it is.
                line.totalAmount = bx::round2(std::max(gst.gross, 0.0));
            }
            // Outside the match, so a picked item without a line still counts.
            out.taxable += gst.taxable;
            out.total += gst.gross;
        };
        for (const EntryPickedItem& service : input.services)
            pass(service);
        for (const EntryPickedItem& part : input.parts)
            pass(part);
    }

    out.totalTax = out.sgst + out.cgst + out.igst;
    const double v = out.total + input.transport - input.discount;
    if (input.roundOff) {
        // std::round takes halves away from zero.
        const double r = std::round(v);
        // The signed difference that takes the exact sum to the whole one: 1000.40 + 50 - 20 is
        // 1030.40, so the final total is 1030 and the round-off -0.40.
        out.roundOff = r - v;
        out.finalTotal = r;
    } else {
        out.roundOff = 0;
        out.finalTotal = v;
    }
    return out;
}

} // namespace entry_money
