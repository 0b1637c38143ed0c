/*
 * Turns the record read from a supplier's PDF bill into the state of a purchase entry form held by
 * a GenericEntryController. One pass sets the invoice number, the dates, the invoice and payment
 * types, the supplier, the amounts and the lines, and ends with a recalculation of the totals. The
 * supplier is looked up among the parties the controller already knows, and a party without an id
 * is built when none fits. Each line's GST rate is worked out from tax and taxable amounts. An
 * amount, number or date the bill lacks leaves the form's value as it was, so the form must be
 * reset beforehand.
 */
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_mapping_service.h"

#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/entry_rules.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include <QDateTime>
#include <QScopeGuard>

#include <cmath>
#include <exception>

namespace {

QString digitsOf(const QString& text)
{
    // Dropping blanks, dashes and a plus sign lets differently written phone numbers compare
    // equal: "98765 43210" and "98765-43210" both give "9876543210".
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

void log(const QString& line) { AppLogger::d(line); }

// The slab within half a percent of `percent`, if any.
std::optional<QString> nearestSlab(double percent)
{
    // The slabs lie at least five apart, so at most one can be within 0.5 and their order does not
    // matter: 17.6 gives "18", while 15 gives none.
    for (const int slab : {0, 5, 12, 18, 28}) {
        if (std::abs(percent - slab) <= 0.5)
            return QString::number(slab);
    }
    return std::nullopt;
}

} // namespace

QString PurchasePdfMappingService::gstSlabOf(const PurchasePdfExtractedItem& item, const PurchasePdfExtractedEntity& bill)
{
    // Missing taxes count as 0. With CGST 81 and SGST 81 on a taxable 900, the tax is 162 and the
    // rate 162 * 100 / 900 = 18.
    const double lineTax = item.cgstAmount.value_or(0) + item.sgstAmount.value_or(0) + item.igstAmount.value_or(0);
    if (lineTax > 0 && item.taxableAmount > 0) {
        if (const auto slab = nearestSlab(lineTax * 100.0 / item.taxableAmount))
            return *slab;
        // A line that has its own tax but fits no slab ends here; the bill's totals are asked only
        // when the line has no usable figures.
        return QStringLiteral("18");
    }
    // The bill's stated total tax wins over the sum of its three parts, so the parts are not
    // counted on top of it.
    const double billTax = bill.totalTaxAmount ? *bill.totalTaxAmount : bill.cgstAmount.value_or(0) + bill.sgstAmount.value_or(0) + bill.igstAmount.value_or(0);
    const double billTaxable = bill.taxableAmount.value_or(0);
    // Both figures must be above zero, which also keeps the division below from dividing by zero.
    if (billTax > 0 && billTaxable > 0) {
        if (const auto slab = nearestSlab(billTax * 100.0 / billTaxable))
            return *slab;
    }
    return QStringLiteral("18");
}

std::optional<CustomerListData> PurchasePdfMappingService::matchingParty(const QList<CustomerListData>& parties, const PurchasePdfExtractedEntity& bill)
{
    // Each test runs through the whole list before the next one starts, so a GSTIN match at the
    // end of the list beats a phone match at its beginning. The empty check keeps a bill without a
    // GSTIN from matching a party without one.
    const QString gstin = bill.supplierGstNumber.value_or(QString()).trimmed().toUpper();
    if (!gstin.isEmpty()) {
        for (const CustomerListData& party : parties) {
            if (party.gstNumber.value_or(QString()).trimmed().toUpper() == gstin)
                return party;
        }
    }
    const QString mobile = digitsOf(bill.supplierMobile.value_or(QString()));
    if (!mobile.isEmpty()) {
        for (const CustomerListData& party : parties) {
            const QString phone = digitsOf(party.phoneno.value_or(QString()));
            if (!phone.isEmpty() && phone == mobile)
                return party;
        }
    }
    // The name must be equal apart from case and outer blanks; a part of a name does not match.
    // Either the company name or the username will do, and the first such party in the list wins.
    const QString name = bill.supplierName.value_or(QString()).trimmed().toLower();
    if (!name.isEmpty()) {
        for (const CustomerListData& party : parties) {
            if (party.companyName.value_or(QString()).trimmed().toLower() == name || party.username.value_or(QString()).trimmed().toLower() == name)
                return party;
        }
    }
    return std::nullopt;
}

void PurchasePdfMappingService::_mapSupplierDetails(GenericEntryController* c, const PurchasePdfExtractedEntity& bill)
{
    // Without a customer controller the list is empty, so nothing matches and the supplier is
    // built from the bill.
    const QList<CustomerListData> parties = c->genericCustomerController ? c->genericCustomerController->accountCustomers.peek() : QList<CustomerListData>();
    std::optional<CustomerListData> party = matchingParty(parties, bill);
    const QString name = bill.supplierName.value_or(QString()).trimmed();
    // With neither a match nor a name, the party and its flags stay untouched. A GSTIN or mobile
    // number alone does not create a party.
    if (!party && name.isEmpty()) {
        log(QStringLiteral("--> No supplier details available in PDF entity."));
        return;
    }
    if (party) {
        log(QStringLiteral("--> Mapped supplier to party ") + QString::number(party->id.value_or(0)));
    } else {
        // No id: the purchase save creates it on the server first.
        party = CustomerListData{.phoneno = bill.supplierMobile, .username = name, .companyName = name, .email = bill.supplierEmail};
        party->gstNumber = bill.supplierGstNumber;
        log(QStringLiteral("--> Mapped supplier to a new party: ") + name);
    }
    // A matched party and a newly built one take the same path from here; the missing id is what
    // tells the new one apart.
    c->selectedParty.set(party);
    c->partySuccess.set(true);
    c->partyError.set(false);
}

void PurchasePdfMappingService::applyExtractedDataToController(GenericEntryController* c, const PurchasePdfExtractedEntity& bill)
{
    if (!c)
        return;
    log(QStringLiteral("=== [PDF MAPPING LOG] APPLYING EXTRACTED DATA TO CONTROLLER ==="));
    // The whole bill is kept on the controller as well, including the fields that are not copied
    // below.
    c->pdfExtractedData = bill;
    c->isFromPdfImport.set(true);
    c->hasUserEdits.set(false);
    // The guard that follows is created right after this call and outside the try block, so
    // stopPopulating() runs after the totals are calculated and also after a caught exception.
    c->startPopulating();
    // The bulk fill ends however the copy ends.
    const auto populated = qScopeGuard([c] { c->stopPopulating(); });
    try {
        // An absent number and an empty one are treated alike: the fields and their success flags
        // stay as they were.
        if (const QString number = bill.invoiceNumber.value_or(QString()); !number.isEmpty()) {
            if (c->invNumberController)
                c->invNumberController->setText(number);
            if (c->docNumberController)
                c->docNumberController->setText(number);
            c->invNumberSuccess.set(true);
            c->invNumberError.set(false);
            log(QStringLiteral("--> Mapped invoice number: ") + number);
        }
        // The bill's one date fills the invoice, voucher and document dates, each at midnight
        // local time.
        if (bill.invoiceDate && bill.invoiceDate->isValid()) {
            const QDateTime date(*bill.invoiceDate, QTime(0, 0));
            c->invoiceDate.set(date);
            c->voucherDate.set(date);
            c->docDate.set(date);
            c->invoiceDateSuccess.set(true);
            c->invoiceDateError.set(false);
            c->voucherDateSuccess.set(true);
            c->voucherDateError.set(false);
            log(QStringLiteral("--> Mapped invoice date: ") + bill.invoiceDate->toString(Qt::ISODate));
        }
        // Either sign is enough: the type text or an IGST amount above zero. Everything else,
        // including a bill without tax figures, becomes "GST".
        const bool igst = bill.gstType.value_or(QString()) == QLatin1String("IGST") || bill.igstAmount.value_or(0) > 0;
        c->invoiceType.set(igst ? QStringLiteral("IGST") : QStringLiteral("GST"));
        c->invoiceTypeSuccess.set(true);
        c->invoiceTypeError.set(false);
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        c->paymentTypeSuccess.set(true);
        c->paymentTypeError.set(false);
        log(QStringLiteral("--> Mapped invoice type and payment type: ") + c->invoiceType.peek().value_or(QString()));

        _mapSupplierDetails(c, bill);

        // Writes only a value the bill has, so a missing amount does not overwrite the form with
        // 0.
        const auto amount = [](bx::Rx<double>& into, const std::optional<double>& value) {
            if (value)
                into.set(*value);
        };
        amount(c->taxableAmount, bill.taxableAmount);
        amount(c->cgstAmount, bill.cgstAmount);
        amount(c->sgstAmount, bill.sgstAmount);
        amount(c->igstAmount, bill.igstAmount);
        amount(c->totalTaxAmount, bill.totalTaxAmount);
        // One printed total fills both the total and the final total.
        if (bill.grandTotal) {
            c->totalAmount.set(*bill.grandTotal);
            c->finalTotalAmount.set(*bill.grandTotal);
        }
        // A round-off of exactly 0 is left out so that it does not switch the round-off check on.
        if (bill.roundOff && *bill.roundOff != 0) {
            c->roundOffAmount.set(*bill.roundOff);
            c->isCheckRoundOff.set(true);
        }
        if (bill.discountAmount && *bill.discountAmount > 0 && c->receivedDiscountController)
            c->receivedDiscountController->setText(entry_rules::twoDecimals(*bill.discountAmount));
        log(QStringLiteral("--> Mapped amounts"));

        if (!bill.items.isEmpty()) {
            QList<AccountingEntryItem> lines;
            for (qsizetype i = 0; i < bill.items.size(); ++i) {
                // The position gives the negative id: the first line gets -1, the second -2, so
                // the lines of one bill stay distinct.
                const PurchasePdfExtractedItem& item = bill.items[i];
                // A negative id: a bill line linked to no catalogue item.
                lines << AccountingEntryItem{.itemName = item.itemName,
                                             .hsnCode = item.hsnSac.value_or(QString()),
                                             .gstTax = PurchasePdfMappingService::gstSlabOf(item, bill),
                                             .quantity = item.quantity,
                                             .rate = item.rate,
                                             .taxableAmount = item.taxableAmount,
                                             .sgstAmount = item.sgstAmount.value_or(0),
                                             .cgstAmount = item.cgstAmount.value_or(0),
                                             .igstAmount = 0.0,
                                             .totalAmount = item.totalAmount,
                                             .itemType = QStringLiteral("goods"),
                                             .typeId = -(i + 1)};
            }
            c->items.set(lines);
            c->itemsSuccess.set(true);
            c->itemsError.set(false);
            log(QStringLiteral("--> Mapped ") + QString::number(lines.size()) + QStringLiteral(" lines"));
        }
        // Has to come last, when the amounts, round-off, discount and lines are in place. An
        // exception in an earlier step skips it.
        c->calculateTotals();
    } catch (const std::exception& e) {
        // The error stops here and is only logged; fields set before it keep their new values.
        log(QStringLiteral("=== [PDF MAPPING LOG] ERROR mapping PDF data to controller: ") + QString::fromUtf8(e.what()) + QStringLiteral(" ==="));
    }
}
