/*
 * Lets the user correct a payment line's amount, mode and date, and passes the result to a save
 * callback supplied by the caller. Update reads the widgets through currentResult, validates,
 * awaits the callback and closes the dialog only if it reports success; otherwise the dialog stays
 * open with the entries intact. showPaymentEditDialog wraps that callback to remember the saved
 * result, waits for the dialog to end and returns what was remembered. The save can outlast the
 * dialog, so the code after it checks that the dialog still exists.
 */
#include "app/utils/helper/payment_edit_dialog.h"

#include "app/utils/money/typed_amount.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Day first, on a 12-hour clock: 5 March 2024 at 13:07 becomes "05-03-2024 01:07 PM". Hours 0 and
// 12 both leave remainder 0 and are written as 12, so 00:05 reads "12:05 AM".
QString dateTimeText(const QDateTime& at)
{
    const int hour = at.time().hour();
    return QStringLiteral("%1-%2-%3 %4:%5 %6")
        .arg(two(at.date().day()), two(at.date().month()))
        .arg(at.date().year())
        .arg(two(hour % 12 == 0 ? 12 : hour % 12), two(at.time().minute()), hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString modeName(const CustomerListData& account) { return account.displayName(); }

} // namespace

PaymentEditDialog::PaymentEditDialog(QList<CustomerListData> paymentModes, QString amount, QString paymentModeName, PaymentEditSave onSave,
                                     QString title, QWidget* parent, std::optional<QDateTime> startAt)
    : DialogCard(parent), m_modes(std::move(paymentModes)), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("paymentEditDialog"));
    // A line's own date when it has a readable one, so an amount fix keeps the day it was paid.
    m_at = startAt && startAt->isValid() ? *startAt : QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
    auto* body = bodyLayout();
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("paymentEditTitle"));
    heading->setStyleSheet(QStringLiteral("QLabel { font-size: 16px; font-weight: 700; color: #111827; }"));
    body->addWidget(heading);

    // The title alone decides this, and it changes only the amount field's label, not the checks
    // or the saving.
    const bool discount = title.contains(QLatin1String("discount"), Qt::CaseInsensitive);
    m_amount = new TextEditingController(amount, this);
    m_amountField = new BorderTextField({.controller = m_amount,
                                         .label = discount ? QStringLiteral("Discount") : QStringLiteral("Amount"),
                                         .hint = QStringLiteral("0.00"),
                                         .keyboardType = TextInputType::Number});
    m_amountField->setObjectName(QStringLiteral("paymentEditAmount"));
    body->addWidget(m_amountField);

    auto* modeLabel = new QLabel(QStringLiteral("Payment Mode"));
    modeLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: #4B5563; }"));
    body->addWidget(modeLabel);
    m_mode = new QComboBox;
    m_mode->setObjectName(QStringLiteral("paymentEditMode"));
    QStringList names;
    for (const CustomerListData& account : m_modes)
        names << modeName(account);
    // A mode that is no longer among the accounts is still offered, so opening the dialog does not
    // silently switch the line to another mode. It has no account behind it, so currentResult
    // finds no account id for it.
    if (!paymentModeName.isEmpty() && !names.contains(paymentModeName))
        names.prepend(paymentModeName);
    m_mode->addItems(names);
    // Selects by text. A name that matches no entry leaves the combo on its first one.
    m_mode->setCurrentText(paymentModeName);
    body->addWidget(m_mode);

    m_date = new CustomDateTimePicker({.label = QStringLiteral("Payment Date"), .hint = QStringLiteral("DD-MM-YYYY"), .selectedDate = m_at,
                                       .onChanged = [this](std::optional<QDateTime> at) {
                                           // A cleared picker is ignored and the last date stays,
                                           // so m_at holds a usable date throughout.
                                           if (at)
                                               m_at = *at;
                                       },
                                       .includeTime = true});
    body->addWidget(m_date);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("paymentEditError"));
    m_error->setStyleSheet(QStringLiteral("QLabel { color: #E53935; font-size: 12px; }"));
    m_error->hide();
    body->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new DialogButton(QStringLiteral("Cancel"), QColor(0xF3, 0xF4, 0xF6), QColor(0x37, 0x41, 0x51), 600);
    cancel->setObjectName(QStringLiteral("paymentEditCancel"));
    m_update = new DialogButton(QStringLiteral("Update"), QColor(0x3E, 0x3C, 0x98), Qt::white, 600);
    m_update->setObjectName(QStringLiteral("paymentEditUpdate"));
    buttons->addWidget(cancel);
    buttons->addWidget(m_update);
    body->addLayout(buttons);
    connect(cancel, &QAbstractButton::clicked, this, [this] { AppDialogHelper::close(this); });
    // The click handler can't await, so the coroutine is started detached; update itself turns
    // away a second click during a save.
    connect(m_update, &QAbstractButton::clicked, this, [this] { bx::startDetached(update(), QStringLiteral("payment edit")); });
}

// Hiding the label does not clear its text, so visibility decides. isVisibleTo also works while
// the dialog itself is not yet on screen.
QString PaymentEditDialog::errorText() const { return m_error->isVisibleTo(this) ? m_error->text() : QString(); }

// A snapshot of the widgets without any checks; the amount is still the trimmed text as typed.
PaymentEditResult PaymentEditDialog::currentResult() const
{
    PaymentEditResult r;
    r.amount = m_amount->text().trimmed();
    r.paymentModeName = m_mode->currentText();
    r.paymentDateTime = dateTimeText(m_at);
    for (const CustomerListData& account : m_modes) {
        // Accounts are matched by display name, since the combo holds only text. If two share a
        // name, the first one with an id wins.
        if (modeName(account) == r.paymentModeName && account.id) {
            r.accountId = QString::number(*account.id);
            break;
        }
    }
    return r;
}

QCoro::Task<void> PaymentEditDialog::update()
{
    // Nothing is awaited between this test and tryStart below, so no other click can slip in
    // between them.
    if (m_saving.isBusy())
        co_return;
    PaymentEditResult result = currentResult();
    const std::optional<double> amount = bx::money::readTypedAmount(result.amount).number();
    // Text that can't be read as a number, zero and negative amounts are all refused before the
    // save callback is reached.
    if (!amount || *amount <= 0) {
        m_error->setText(QStringLiteral("Please enter a valid amount"));
        m_error->show();
        co_return;
    }
    if (result.paymentModeName.isEmpty()) {
        m_error->setText(QStringLiteral("Please select a payment mode"));
        m_error->show();
        co_return;
    }
    m_error->hide();
    // "1,000" is saved as 1000; a plain number as typed.
    result.amount = bx::money::amountTextToSend(result.amount);
    // Taken only after validation, so a refused entry leaves Update ready for another try. As a
    // local of the coroutine it lives across the awaited save.
    auto hold = m_saving.tryStart();
    m_update->setBusy(true);
    // The dialog may be deleted while the save is awaited; this pointer then becomes null, and
    // both the guard and the code after the await test it before touching a member.
    QPointer<PaymentEditDialog> self(this);
    // A save that throws must not leave Update spinning and dead.
    const auto ready = qScopeGuard([self] {
        if (self)
            self->m_update->setBusy(false);
    });
    // Without a callback there is nothing to save, and the edit counts as saved.
    const bool saved = m_onSave ? co_await m_onSave(result) : true;
    if (!self)
        co_return;
    if (saved)
        AppDialogHelper::close(this, QVariant::fromValue(result.amount));
}

namespace {

// The parameters are taken by value, so the coroutine keeps its own copies and can finish even if
// the dialog holding the callback is destroyed meanwhile.
QCoro::Task<bool> saveAndRemember(PaymentEditSave onSave, std::shared_ptr<std::optional<PaymentEditResult>> saved, PaymentEditResult result)
{
    const bool ok = onSave ? co_await onSave(result) : true;
    // Written only on success, so a failed attempt followed by Cancel still returns nothing.
    if (ok)
        *saved = result;
    co_return ok;
}

} // namespace

QCoro::Task<std::optional<PaymentEditResult>> showPaymentEditDialog(QWidget* context, QList<CustomerListData> paymentModes, QString amount,
                                                                    QString paymentModeName, PaymentEditSave onSave, QString title,
                                                                    std::optional<QDateTime> startAt)
{
    // Shared between the callback stored in the dialog and this coroutine, so the result remains
    // readable after the dialog is gone.
    auto saved = std::make_shared<std::optional<PaymentEditResult>>();
    // A plain lambda that forwards its captures as arguments; were it a coroutine itself, it would
    // depend on the lambda object staying alive through the save.
    PaymentEditSave remembering = [onSave, saved](PaymentEditResult result) { return saveAndRemember(onSave, saved, std::move(result)); };
    auto* dialog = new PaymentEditDialog(std::move(paymentModes), std::move(amount), std::move(paymentModeName), std::move(remembering),
                                         std::move(title), nullptr, std::move(startAt));
    (void)context;
    // The value the dialog closes with is ignored, as it carries only the amount; the full result
    // comes from `saved`.
    co_await AppDialogHelper::getDialog(dialog);
    co_return *saved;
}
