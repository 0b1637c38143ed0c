// The laundry card's bill summary and its advance and final payment sections.
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"

#include "app/utils/ids/job_status.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/decimal_input_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

using namespace jobsheet_body;

namespace {

// Builds the bill summary and the payment sections from values held in the engine. Two outer boxes
// each pair a function that returns a text key with a builder that makes the widgets; the key
// reads the engine's values, the builder peeks at them, and an empty key goes with no content. The
// job status chooses between advance and final payment, and within the final one the chosen
// payment status decides whether the amount fields appear. The date and status callbacks check the
// lock again before they write to the engine.
constexpr QRgb kReceived = 0xFF3B6D11;
constexpr QRgb kPending = 0xFFA32D2D;

// Decides which payment section a card gets: true leads to the final payment, false to the
// advance. The status is trimmed and lowercased first, so stray spaces or capitals do not send a
// finished card to the advance section.
bool isFinalStatus(const QString& status)
{
    const QString s = status.trimmed().toLower();
    return JobStatus::is(s, JobStatus::kReady) || JobStatus::is(s, JobStatus::kDelivered) || JobStatus::is(s, JobStatus::kClosedJob);
}

// The account pickers' lists, one per form.
JobCardAccountSource* accountsOf(LaundryJobsheetForm* form, GenericJobsheetController* c)
{
    // Looks at direct children only, so the one-per-form rule rests on the new source being a
    // child of the form. The advance and received sections then get the same source, also after a
    // rebuild.
    auto* source = form->findChild<JobCardAccountSource*>(QString(), Qt::FindDirectChildrenOnly);
    if (!source)
        source = new JobCardAccountSource(c->customerController, form);
    return source;
}

// Returns a widget without a parent, so the caller has to place it in a layout or tree; the layout
// here takes over the children.
QWidget* stack(const QList<QWidget*>& children)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* child : children) {
        // A null child is skipped, which lets _buildFinalPaymentSection pass nullptr for the
        // details while the status is not "received".
        if (child)
            layout->addWidget(child);
    }
    return w;
}

} // namespace

QWidget* LaundryJobsheetForm::_buildBillSummaryCard()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const std::shared_ptr<bx::Rx<std::optional<QString>>> observed = m_args.observedJobSheetId;
    const QPointer<LaundryJobsheetForm> self(this);
    auto* box = new ShapeBox(
        [c, observed] {
            if (!c)
                return QString();
            // The key joins the lock and the card id: an unlocked card 42 gives "open/42", locking
            // it gives "locked/42", and a card without an id gives "open/". A change of either
            // therefore changes the key, which matters because the builder fixes both the id and
            // the delete handler when it runs.
            return (c->shouldDisableFields().value() ? QStringLiteral("locked/") : QStringLiteral("open/")) + observed->value().value_or(QString());
        },
        [self, c, observed]() -> QWidget* {
            if (!c || !self)
                return nullptr;
            // The garage form's deletion, asked for and sent the same way; nothing while locked.
            std::function<void(const QString&)> onDelete = [](const QString&) {};
            // The empty handler stays in place while locked. A later unlock changes the key above,
            // and the builder then chooses again.
            if (!c->shouldDisableFields().peek()) {
                onDelete = [self, c, observed](const QString& paymentId) {
                    if (!self || !c)
                        return;
                    // The id is looked up at the time of the deletion, not at build time. The
                    // host's observed id comes first, then the id the form was opened with, then
                    // the engine's selected id; an unset observed id and an empty one are treated
                    // alike.
                    QString id = observed->peek().value_or(QString());
                    if (id.isEmpty())
                        id = self->m_args.jobSheetId.value_or(c->selectedJobsheetId().peek().value_or(QString()));
                    // The dialog runs as a detached task, so this callback returns at once. It is
                    // handed plain pointers, which is why both guards are checked just before.
                    bx::startDetached(GenericJobsheetForm::showDeletePaymentDialog(self.data(), c.data(), id, paymentId),
                                      QStringLiteral("payment delete"));
                };
            }
            auto* card = new BillAmountCard({.controller = BillAmountOwner(c.data()),
                                             .jobsheetId = observed->peek(),
                                             .onDeletePayment = std::move(onDelete),
                                             .formatAmount = &LaundryJobsheetForm::_formatAmount});
            card->setObjectName(QStringLiteral("billSummary"));
            auto* inset = new QWidget;
            auto* layout = new QVBoxLayout(inset);
            layout->setContentsMargins(4, 0, 4, 0);
            layout->setSpacing(8);
            layout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Bill Summary")));
            layout->addWidget(card);
            return inset;
        });
    box->setObjectName(QStringLiteral("billSection"));
    return box;
}

QWidget* LaundryJobsheetForm::_buildPaymentDetailsSection()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<LaundryJobsheetForm> self(this);
    auto* box = new ShapeBox(
        [c] {
            // No garments means nothing to pay, so the key is empty. The builder below repeats
            // this test and the one on the due; the two must stay in step, or the key would
            // announce content the builder refuses to make.
            if (!c || c->garmentItems().isEmpty())
                return QString();
            // The due follows the totals, the mode and the payments already on the card.
            c->totalsUpdatedAt();
            // The results of these reads are dropped; they register the values with the box.
            // Without them a payment that brings the due from 200 to 0 would not turn a
            // "final/..." key into the empty one.
            c->finalTotalAmount()();
            c->isEditMode();
            c->jobListDetail()();
            c->advancePayments()();
            c->receivedPayments()();
            c->discountPayments()();
            const bool locked = c->shouldDisableFields().value();
            if (isFinalStatus(c->jobStatus())) {
                // A final card with nothing due shows no payment section at all, while an advance
                // section does not depend on the due.
                if (c->computedDynamicDueBeforeCurrentPayment() <= 0)
                    return QString();
                // An open card marked received gives "final/0/1"; pending and not yet chosen both
                // give "final/0/0". The last part is what brings the amount fields up or takes
                // them away. Typed amounts are left out of the key.
                return QStringLiteral("final/%1/%2").arg(locked).arg(c->paymentReceiveOrPending()() == QLatin1String("received"));
            }
            return QStringLiteral("advance/%1").arg(locked);
        },
        [self, c]() -> QWidget* {
            // Peeks where the key function reads, since following changes is the key's job.
            if (!self || !c || c->garmentItems.peek().isEmpty())
                return nullptr;
            const bool locked = c->shouldDisableFields().peek();
            const bool final = isFinalStatus(c->jobStatus.peek());
            if (final && c->computedDynamicDueBeforeCurrentPayment() <= 0)
                return nullptr;
            // Both builders get the lock as it was at build time; it is part of the key, so a
            // change of lock asks for a new build.
            QWidget* content = final ? self->_buildFinalPaymentSection(locked) : self->_buildAdvancePaymentSection(locked);
            if (!content)
                return nullptr;
            auto* part = new QWidget;
            auto* layout = new QVBoxLayout(part);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(8);
            layout->addWidget(FormUIHelper::buildRedesignSectionHeader(final ? QStringLiteral("Payment status") : QStringLiteral("Advance payment")));
            layout->addWidget(FormUIHelper::buildRedesignCard({content}));
            return part;
        });
    box->setObjectName(QStringLiteral("paymentDetails"));
    return box;
}

QWidget* LaundryJobsheetForm::_buildAdvancePaymentSection(bool locked)
{
    const QPointer<GenericJobsheetController> c = m_c;
    // The advance account and amount pass nullptr where the received ones pass an error flag, so
    // no error flag of the engine is tied to them.
    auto* account = accountPicker(accountsOf(this, m_c), c, locked, m_c->advancePaymentAccountName, m_c->advancePaymentAccountId, nullptr,
                                  "advanceAccountField");
    auto* amount = amountField(c, m_c->advancePaymentAmountController, QStringLiteral("Amount"), QStringLiteral("Enter Payment Amount"), locked,
                               nullptr, "advanceAmountField");
    auto* when = new CustomDateTimePicker({.label = QStringLiteral("Date & Time"),
                                           .hint = QStringLiteral("DD-MM-YYYY, HH:MM AM/PM"),
                                           .selectedDate = m_c->followUpDateTime.peek(),
                                           .onChanged =
                                               [c](std::optional<QDateTime> chosen) {
                                                   // A cleared date is ignored and the engine keeps its
                                                   // last one. The lock is looked up again because it
                                                   // may have changed since the picker was built.
                                                   if (c && chosen && !c->shouldDisableFields().peek())
                                                       c->setFollowUpDateTime(*chosen);
                                               },
                                           .includeTime = true,
                                           .isReadOnly = locked});
    when->setObjectName(QStringLiteral("advanceDateField"));
    // Carries later changes of the engine's date into the picker, which otherwise holds the value
    // peeked at above.
    bx::obx(when, [when, c] {
        if (!c)
            return;
        const auto value = c->followUpDateTime();
        when->updateProps([&](CustomDateTimePicker::Props& p) { p.selectedDate = value; });
    });
    return stack({FormUIHelper::buildRedesignRow({account, amount}, {3, 2}), when});
}

QWidget* LaundryJobsheetForm::_buildFinalPaymentSection(bool locked)
{
    // Returning nullptr here is expected: _buildPaymentDetailsSection checks the content and then
    // leaves out the heading and card too.
    if (!m_c || m_c->computedDynamicDueBeforeCurrentPayment() <= 0)
        return nullptr;
    const QPointer<GenericJobsheetController> c = m_c;
    auto* palette = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {QStringLiteral("Received"), QStringLiteral("Pending")}, QString(),
        [c, locked](std::optional<QString> choice) {
            // The captured flag tells the lock at build time, the peek tells it now; either one
            // stops the change.
            if (!c || locked || c->shouldDisableFields().peek())
                return;
            // The labels are stored in lower case, so "Received" becomes "received", the spelling
            // the key and the details check compare with. No choice is stored as an empty string.
            const QString value = choice.value_or(QString()).toLower();
            c->paymentReceiveOrPending().set(value);
            c->paymentStatusError.set(false);
            // Leaving "received" hides the amount, discount and account fields, so their values
            // are wiped with them. With 500 entered, switching to Pending empties the amount, and
            // switching back starts from blank fields.
            if (value != QLatin1String("received")) {
                c->receivedPaymentAmountController.set(QString());
                c->discountAmountController.set(QString());
                c->receivedPaymentAccountName.set(std::nullopt);
                c->receivedPaymentAccountId.set(std::nullopt);
            }
        },
        shownPaymentStatus(c),
        QStringLiteral("Please select payment status"), {}, [c] { return c && c->paymentStatusError(); },
        {{QStringLiteral("RECEIVED"), QColor::fromRgba(kReceived)}, {QStringLiteral("PENDING"), QColor::fromRgba(kPending)}});
    palette->setObjectName(QStringLiteral("paymentStatusPalette"));
    // A peek is enough, because the choice is part of the box's key and a new choice leads to a
    // new build.
    return stack({palette, m_c->paymentReceiveOrPending().peek() == QLatin1String("received") ? _buildReceivedPaymentDetails(locked) : nullptr});
}

QWidget* LaundryJobsheetForm::_buildReceivedPaymentDetails(bool locked)
{
    const QPointer<GenericJobsheetController> c = m_c;
    // Account and amount are tied to the engine's error flags; the discount below passes nullptr
    // and has none.
    auto* account = accountPicker(accountsOf(this, m_c), c, locked, m_c->receivedPaymentAccountName, m_c->receivedPaymentAccountId,
                                  &m_c->receivedPaymentModeError, "receivedAccountField");
    auto* amount = amountField(c, m_c->receivedPaymentAmountController, QStringLiteral("Amount"), QStringLiteral("Enter Payment Amount"), locked,
                               &m_c->receivedPaymentAmountError, "receivedAmountField");
    auto* discount = amountField(c, m_c->discountAmountController, QStringLiteral("Discount"), QStringLiteral("Enter Discount"), locked, nullptr,
                                 "discountAmountField");
    auto* details = stack({FormUIHelper::buildRedesignRow({account, amount}, {3, 2}), discount});
    details->setObjectName(QStringLiteral("receivedPaymentDetails"));
    return details;
}
