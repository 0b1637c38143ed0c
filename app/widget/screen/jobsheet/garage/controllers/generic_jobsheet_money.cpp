// GST per line, the card's totals, round-off, and the amounts paid and due.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"
#include "app/utils/helper/gst_validator.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>

#include <cmath>


namespace {

// Only the value of the reading is kept, so callers add it up directly and don't learn whether the
// text was blank or malformed.
double numberOr0(const QString& text) { return bx::money::readTypedAmount(text).value; }

double signedAmountOr0(const QString& text) { return bx::money::readTypedAmount(text, {.allowNegative = true}).value; }

// A negative transport counts as typed, as the bill card shows it, until the save check refuses it.
double transportOf(const bx::Rx<QString>& typed) { return signedAmountOr0(typed.peek()); }

// The business's own state, for the invoice type.
QString businessState()
{
    // The business state is preferred and the profile's general state is the fallback. The result
    // is trimmed and lowercased before determineGstType receives it.
    auto* profile = bx::screenController<ProfileDetailController>();
    const QString business = profile->businessState.peek();
    return (business.isEmpty() ? profile->state.peek() : business).trimmed().toLower();
}

bool hasAccount(const std::optional<qint64>& id, const std::optional<QString>& name)
{
    // Either half is enough: an id without a name counts, and so does a name without an id, as
    // long as the name isn't blank.
    return id.has_value() || !name.value_or(QString()).trimmed().isEmpty();
}

template <class Line>
bool lineIsTaxed(const Line& line)
{
    // Unset amounts count as 0. Any one sign is enough, so a line with no tax amounts but a gstTax
    // of 18 is still taxed, as is one that carries only the isGst flag.
    const double tax = line.sgstAmount.value_or(0) + line.cgstAmount.value_or(0) + line.igstAmount.value_or(0);
    return tax > 0 || line.isGst.value_or(0) == 1 || line.gstTax.value_or(0) > 0;
}

} // namespace

QString GenericJobsheetController::resolvedGstOption() const
{
    const AccountSettingController* settings = accountSettingCtrl();
    // Both settings must be 1; GST switched on without the sub-setting still gives "Without GST".
    const QString fromSettings = settings->isGst.peek() == 1 && settings->isSubGst.peek() == 1 ? QStringLiteral("With GST")
                                                                                                 : QStringLiteral("Without GST");
    if (!isEditMode.peek() || m_jobListDetail.peek().isEmpty())
        return fromSettings;
    // When editing, tax already on the saved card wins over the settings, so a card billed with
    // GST keeps it after the settings are switched off. Only the first record is looked at, and a
    // card with no sign of tax follows the settings.
    const JobCardRecord& card = m_jobListDetail.peek().first();
    const double cardTax = card.totalSgstAmount.value_or(0) + card.totalCgstAmount.value_or(0) + card.totalIgstAmount.value_or(0);
    if (cardTax > 0)
        return QStringLiteral("With GST");
    // The card's own totals can be unset or zero while its lines carry a rate or flag, so services
    // and then products are searched before falling back.
    for (const auto& line : card.jobsheetService.value_or(decltype(card.jobsheetService)::value_type())) {
        if (lineIsTaxed(line))
            return QStringLiteral("With GST");
    }
    for (const auto& line : card.jobsheetProduct.value_or(decltype(card.jobsheetProduct)::value_type())) {
        if (lineIsTaxed(line))
            return QStringLiteral("With GST");
    }
    return fromSettings;
}

QString GenericJobsheetController::_invoiceTypeNow() const
{
    // Worked out afresh from the current customer on each call. With no customer chosen, the state
    // and GSTIN are passed as empty strings.
    const auto& customer = selectedCustomer.peek();
    const QString customerState = customer ? customer->state.text() : QString();
    const QString gstin = customer ? customer->gstNumber.value_or(QString()) : QString();
    return GstValidator::determineGstType(businessState(), gstin, customerState);
}

void GenericJobsheetController::_updateCalculatedInvoiceType()
{
    // The field is for those who watch the invoice type. The sums don't read it, since _values
    // calls _invoiceTypeNow itself, so the recalculation has to be asked for separately.
    m_calculatedInvoiceType.set(_invoiceTypeNow());
    _recalculateTotals();
}

JobsheetItemGst GenericJobsheetController::_calculateItemGst(const QString& rateText, bool priceIncludesGst, double amount) const
{
    // The test has to look for "Without", because "Without GST" also contains the word "With".
    return jobsheet_money::itemGstOf(rateText, priceIncludesGst, amount, resolvedGstOption().contains(QLatin1String("Without")),
                                     _invoiceTypeNow() == QLatin1String("IGST"));
}

JobSheetValues GenericJobsheetController::_values(bool withGarments) const
{
    JobSheetValues values;
    values.withoutGst = resolvedGstOption().contains(QLatin1String("Without"));
    values.igst = _invoiceTypeNow() == QLatin1String("IGST");
    // The picked lines are kept whole here, covered ones included, while values.lines gets only
    // the ones that are charged.
    values.picked = serviceSelectionController->pickedLines();
    for (const PickedLine& line : values.picked) {
        // A line covered by an AMC adds nothing to the bill.
        if (line.amcCovered)
            continue;
        // The rate is taken in order: the kept one if there is one, then a typed one, then the
        // line's own. A kept rate wins even if its text is empty.
        const QString rate = line.keptRate ? *line.keptRate : !line.typedRate.isEmpty() ? line.typedRate : line.ownRate;
        // The amount is for the whole line, so a price of 250 with quantity 2 goes in as 500, and
        // the flag tells whether GST is already inside it.
        values.lines.append({rate, line.priceIncludesGst, line.price * line.quantity});
    }
    // computedTotal passes false because it prices the garments itself; adding them here too would
    // count them twice.
    if (withGarments)
        values.garmentsTotal = garmentItemsTotalSum();
    values.transport = transportOf(transportationAmountController);
    values.discounts = _discounts();
    // Rounding needs both the checkbox and the ready status, so ticking the box on a card in
    // another status changes nothing.
    values.roundsOff = isCheckRoundOff.peek() && isReadyStatus();
    return values;
}

JobSheetValues GenericJobsheetController::_paymentValues() const
{
    // Starts from the same values as the totals, garments included, and adds what the payment
    // checks need: status, typed amounts, chosen accounts and the due.
    JobSheetValues values = _values(true);
    values.billable = _hasBillableLines();
    values.status = jobStatus.peek();
    values.readyDeliveredOrClosed = isReadyStatus() || isDeliveredStatus() || isCloseJobStatus();
    JobSheetPayments& payments = values.payments;
    payments.advance = numberOr0(advancePaymentAmountController.peek());
    payments.received = numberOr0(receivedPaymentAmountController.peek());
    payments.discount = numberOr0(discountAmountController.peek());
    payments.advanceAccount = hasAccount(advancePaymentAccountId.peek(), advancePaymentAccountName.peek());
    payments.receivedAccount = hasAccount(receivedPaymentAccountId.peek(), receivedPaymentAccountName.peek());
    // Kept apart from the amount so that a typed 0 still counts as something entered.
    payments.discountTyped = !discountAmountController.peek().trimmed().isEmpty();
    payments.receiveOrPending = m_paymentReceiveOrPending.peek();
    // This due rests on the last published final total, not on sums still waiting in
    // m_pendingTotals.
    payments.due = computedDynamicDueBeforeCurrentPayment();
    return values;
}

QStringList GenericJobsheetController::paymentProblems() const
{
    return jobsheet_money::paymentProblems(_paymentValues(), isEditMode.peek() ? JobSheetMode::Update : JobSheetMode::Create);
}

void GenericJobsheetController::writeAdvanceAsShortestText()
{
    // Rounding comes first, so an advance that rounds to 0 is left as typed. The text is also left
    // alone while no account is chosen.
    const double advance = bx::round2(numberOr0(advancePaymentAmountController.peek()));
    if (advance > 0 && hasAccount(advancePaymentAccountId.peek(), advancePaymentAccountName.peek()))
        advancePaymentAmountController.set(_formatNumberWithoutTrailingZero(advance));
}

void GenericJobsheetController::_recalculateTotals()
{
    serviceSelectionController->refreshUI.value(); // an observer of the totals follows the picker too
    // The sums are worked out at once but published through the event loop. Three changes in one
    // turn overwrite m_pendingTotals three times and queue a single publish, which shows the third
    // result. The queued call is tied to this object, so Qt drops it if the engine is destroyed
    // first.
    m_pendingTotals = jobsheet_money::totalsOf(_values(true));
    if (m_publishQueued)
        return;
    m_publishQueued = true;
    QMetaObject::invokeMethod(this, &GenericJobsheetController::_publishTotals, Qt::QueuedConnection);
}

void GenericJobsheetController::_publishTotals()
{
    // Cleared before the values are set, so that a recalculation triggered by one of them can
    // queue another publish. The sums are copied for the same reason: m_pendingTotals may be
    // replaced meanwhile.
    m_publishQueued = false;
    const JobSheetTotals sums = m_pendingTotals;
    m_totalTaxableAmount.set(sums.taxable);
    m_totalSgstAmount.set(sums.sgst);
    m_totalCgstAmount.set(sums.cgst);
    m_totalIgstAmount.set(sums.igst);
    m_totalAmountWithTax.set(sums.total);
    _applyFinalTotal(sums.total, false);
    // Stamped last, because the due figures watch this stamp and then peek at the final total,
    // which must already be in place.
    totalsUpdatedAt.set(bx::Clock::instance().nowMs());
}

double GenericJobsheetController::_discounts() const
{
    // Adds the discount being typed to those already recorded: 50 typed with earlier ones of 20
    // and 30 gives 100.
    double discounts = numberOr0(discountAmountController.peek());
    for (const JobCardDiscountPayment& payment : m_discountPayments.peek())
        discounts += payment.paymentAmount.value_or(0);
    return discounts;
}

void GenericJobsheetController::_applyFinalTotal(double total, bool roundCents)
{
    // Only transport, discounts and the rounding flag are filled in. The lines stay empty because
    // the taxed total is handed in ready made.
    JobSheetValues values;
    values.transport = transportOf(transportationAmountController);
    values.discounts = _discounts();
    values.roundsOff = isCheckRoundOff.peek() && isReadyStatus();
    JobSheetTotals totals;
    jobsheet_money::applyFinalTotal(totals, total, values, roundCents);
    roundOffAmount.set(totals.roundOff);
    m_finalTotalAmount.set(totals.finalTotal);
}

void GenericJobsheetController::recalculateRoundOff()
{
    // Starts from the last published total with tax and doesn't price the lines again. It asks for
    // cent rounding, which the normal publish does not.
    _applyFinalTotal(m_totalAmountWithTax.peek(), true);
    totalsUpdatedAt.set(bx::Clock::instance().nowMs());
}

double GenericJobsheetController::garmentItemsTotalSum() const
{
    double sum = 0;
    for (const GarmentLine& garment : garmentItems.peek()) {
        // Null entries, unselected garments and those with a blank name are left out, and the next
        // test also drops a price of zero or less.
        if (!garment || !garment->isSelected.peek() || garment->garmentName.peek().trimmed().isEmpty())
            continue;
        if (numberOr0(garment->priceController.text()) > 0)
            sum += garment->total();
    }
    return sum;
}

double GenericJobsheetController::computedTotal() const
{
    double total = 0;
    // In the laundry flow the garments are priced as one amount at 18 percent with GST included.
    // The remaining lines are then added without garments, and transport goes on top.
    if (isCoreBusinessLaundryFlow())
        total = _calculateItemGst(QStringLiteral("18"), true, garmentItemsTotalSum()).total_amount;
    total += jobsheet_money::totalsOf(_values(false)).total;
    return total + transportOf(transportationAmountController);
}

double GenericJobsheetController::computedExistingPaidFromDetails() const
{
    // Counts recorded advances and receipts, with unset amounts as 0. Recorded discounts are
    // absent because _discounts already brings them into the final total.
    double paid = 0;
    for (const JobCardAdvancePayment& payment : m_advancePayments.peek())
        paid += payment.paymentAmount.value_or(0);
    for (const JobCardReceivedPayment& payment : m_receivedPayments.peek())
        paid += payment.paymentAmount.value_or(0);
    return paid;
}

double GenericJobsheetController::computedDynamicDueBeforeCurrentPayment() const
{
    // The result is thrown away on purpose: reading with value() makes an observer depend on the
    // stamp, so it follows each publish although the total itself is only peeked.
    totalsUpdatedAt.value();
    // With a final total of 1000 and 400 already paid, 600 is due; with 1200 paid, the due stops
    // at 0.
    if (isEditMode.peek() && !m_jobListDetail.peek().isEmpty())
        return std::max(0.0, m_finalTotalAmount.peek() - computedExistingPaidFromDetails());
    return m_finalTotalAmount.peek();
}

double GenericJobsheetController::computedDynamicDueFromDetails() const
{
    totalsUpdatedAt.value();
    // These are read with value(), so an observer also follows the typing. With a final total of
    // 1000, 200 and 300 typed and 100 paid earlier, 400 remains.
    const double typed = signedAmountOr0(advancePaymentAmountController.value()) + signedAmountOr0(receivedPaymentAmountController.value());
    double due = m_finalTotalAmount.peek() - typed;
    if (isEditMode.peek() && !m_jobListDetail.peek().isEmpty())
        due -= computedExistingPaidFromDetails();
    return std::max(0.0, due);
}

QString GenericJobsheetController::_getPaymentMethodType(std::optional<qint64> accountId, std::optional<QString> accountName) const
{
    // The account's group decides, and cash is tested before bank, so a group naming both gives
    // "Cash". An unknown account or another group falls back to the account name.
    if (accountId) {
        if (const auto account = customerController->accountById(*accountId)) {
            const QString group = account->groupName.value_or(QString()).toLower();
            if (group.contains(QLatin1String("cash")))
                return QStringLiteral("Cash");
            if (group.contains(QLatin1String("bank")))
                return QStringLiteral("Bank");
        }
    }
    return accountName.value_or(QString());
}

QString GenericJobsheetController::_formatNumberWithoutTrailingZero(double number) { return jobsheet_money::shortestNumberText(number); }

QCoro::Task<void> GenericJobsheetController::_handlePriceUpdate(GarmentLine garment)
{
    if (!garment)
        co_return;
    const QString name = garment->nameController.text().trimmed();
    const double price = numberOr0(garment->priceController.text());
    const QString quantityText = garment->quantityController.text().trimmed();
    // A quantity that can't be read as a whole number is compared and later stored as 1.
    const qint64 quantity = bx::json::parseIntegerText(quantityText.toStdString()).value_or(1);
    const QString fabric = garment->fabricTypeController.text().trimmed();
    const bool nameChanged = name != garment->savedName.peek();
    const bool priceChanged = price != garment->savedPrice.peek();
    const bool quantityChanged = quantity != garment->savedQuantity.peek();
    const bool fabricChanged = fabric != garment->savedFabricType.peek();
    // The typed values are compared with the last saved ones, so calling this without an edit
    // sends nothing. A garment without a name isn't sent either.
    if (!nameChanged && !priceChanged && !quantityChanged && !fabricChanged)
        co_return;
    if (name.isEmpty())
        co_return;
    // A change of price alone is held back while the garment's own price is zero or less.
    if (priceChanged && !nameChanged && !quantityChanged && !fabricChanged && garment->price.peek() <= 0)
        co_return;

    const QString garmentId = garment->garmentId.peek().trimmed();
    const bool create = garmentId.isEmpty();
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // An update carries the id and only the changed fields; a garment without an id is created
    // with its full set of fields.
    if (!create)
        fields["garment_id"] = garmentId.toStdString();
    if (create || nameChanged)
        fields["name"] = name.toStdString();
    if (create || priceChanged)
        fields["price"] = garment->priceController.text().trimmed().toStdString();
    // A blank quantity goes out as "1", the same default the comparison above used.
    if (create || quantityChanged)
        fields["quantity"] = (quantityText.isEmpty() ? QStringLiteral("1") : quantityText).toStdString();
    if (create || fabricChanged)
        fields["fabric_type"] = fabric.toStdString();
    const auto reply = co_await serverUpload<StatusReply>(
        this, {.endpoint = create ? QStringLiteral("garment_create") : QStringLiteral("garment_update"), .parts = {.fields = std::move(fields)}});
    if (reply.ok()) {
        // The saved values become what was sent, not what the fields hold after the wait. They
        // move only on success, so after a failure the difference remains and the next call tries
        // again.
        garment->savedName.set(name);
        garment->savedPrice.set(price);
        garment->savedQuantity.set(quantity);
        garment->savedFabricType.set(fabric);
        co_await customListController->fetchGarments();
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error auto-saving garment: ") + reply.errorText());
    }
}
