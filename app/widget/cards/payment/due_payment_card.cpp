/*
 * Shows one due payment as a list card with a foldable payment form under it, and hands the typed
 * payment to the owner once it passes the checks. The card holds no field values itself: they sit
 * in the controllers and reactive values of m_shared, and picking a method or date writes back
 * there. redrawForm reads the open state and those choices, throws the old form away and builds a
 * new one, then animates the area around it. The derived class makes the list card and calls
 * place() from its own constructor; the form's submit callback starts submit() as a detached task.
 */
#include "app/widget/cards/payment/due_payment_card.h"

#include "app/utils/money/typed_amount.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr QRgb kOpenGreen = 0xFF10B981;
constexpr QRgb kClosedSlate = 0xFF64748B;
constexpr QRgb kDueOrange = 0xFFEF6C00;

// Works on its own copy of the color and replaces any alpha it had. The alpha is read back from
// the color, which stores it with limited precision, so green at 0.08 gives "rgba(16,185,129,a)"
// with a only about 0.08.
QString rgba(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// Pads with a zero to two digits: 5 gives "05", 12 stays "12".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Only makes the form area and its animation. The area joins the column in place(), because the
// list card that belongs above it is built later, by the derived constructor.
DuePaymentCardBase::DuePaymentCardBase(Shared shared, QWidget* parent) : QWidget(parent), m_shared(std::move(shared))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_formArea = new QWidget(this);
    m_formArea->setObjectName(QStringLiteral("paymentFormArea"));
    auto* inside = new QVBoxLayout(m_formArea);
    inside->setContentsMargins(0, 0, 0, 0);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Folding moves just the maximum height of the area; the column layout then follows that cap,
    // so the form inside needs no knowledge of the animation.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { m_formArea->setMaximumHeight(v.toInt()); });
}

// Has to run from the derived constructor's body: redrawForm needs key(), which is pure virtual
// here, and m_shared.buildForm, which the derived class sets just before this call.
void DuePaymentCardBase::place(QWidget* card)
{
    m_column->addWidget(card);
    m_column->addWidget(m_formArea);
    QPointer<DuePaymentCardBase> self(this);
    // Redrawn when the open state, the choices or the busy flag change; typing in the form's
    // own fields does not rebuild it.
    bx::obx(m_formArea, [self] {
        if (self)
            self->redrawForm();
    });
}

void DuePaymentCardBase::redrawForm()
{
    // These values are read before tracking is switched off below, so a change in one of them
    // brings a new redraw. A value needed as a trigger must be read up here.
    const QString id = key();
    const bool open = m_shared.isPaymentFormOpen && m_shared.isPaymentFormOpen(id);
    const QString method = m_shared.selectedPaymentMethod ? (*m_shared.selectedPaymentMethod)() : QString();
    const std::optional<QDateTime> date = m_shared.paymentDate ? (*m_shared.paymentDate)() : std::nullopt;
    const QString dateText = m_shared.paymentDateText ? (*m_shared.paymentDateText)() : QString();
    const bool submitting = m_shared.isSubmitting && (*m_shared.isSubmitting)();

    const bx::detail::RxTrackingScope untracked(nullptr);
    // The height at this moment, which may be halfway through a fold, so that the next animation
    // carries on from what is on screen.
    const int before = m_formArea->height();
    // Taken before the form is dropped and the animation stopped, since both would wipe the
    // answer. A running animation counts as shown: a redraw halfway through closing goes on
    // folding from the current height instead of jumping to 0.
    const bool wasShown = m_form || m_animation->state() == QAbstractAnimation::Running;
    // Deleted later, not at once, because a redraw can start from a signal of a control inside
    // this very form.
    if (m_form)
        m_form->deleteLater();
    m_form = nullptr;
    if (!open) {
        // A closed form keeps no marks, so the next opening does not begin with those of the last
        // one.
        for (auto* flag : {amountError.get(), amountSuccess.get(), paymentMethodError.get(), paymentMethodSuccess.get()})
            flag->set(false);
        m_animation->stop();
        // A card made closed has no form to fold away: an area shrinking from its unlaid size
        // would hand the card's rows new places while the list still shows the old ones.
        if (!wasShown) {
            m_formArea->setMaximumHeight(0);
            return;
        }
        m_animation->setStartValue(before);
        m_animation->setEndValue(0);
        m_animation->start();
        return;
    }
    // The marks start from what the fields hold now. Only emptiness counts here; whether the text
    // is an acceptable amount is decided in submit().
    const bool amountEmpty = !m_shared.paymentAmountController || m_shared.paymentAmountController->text().isEmpty();
    amountError->set(amountEmpty);
    amountSuccess->set(!amountEmpty);
    paymentMethodError->set(method.isEmpty());
    paymentMethodSuccess->set(!method.isEmpty());

    // The callbacks below are handed to the form and may be called after the card is gone, so each
    // one checks this pointer first.
    QPointer<DuePaymentCardBase> self(this);
    DuePaymentFormArgs args;
    args.id = id;
    args.isOpen = true;
    args.close = [self, id] {
        if (self && self->m_shared.togglePaymentForm)
            self->m_shared.togglePaymentForm(id);
    };
    args.submit = [self] {
        if (self)
            bx::startDetached(self->submit(), QStringLiteral("due payment submit"));
    };
    args.paymentAmountController = m_shared.paymentAmountController;
    args.paymentNoteController = m_shared.paymentNoteController;
    args.selectedPaymentMethod = method;
    args.onPaymentMethodChanged = [self](const QString& m) {
        if (self)
            self->onPaymentMethodChanged(m);
    };
    args.paymentDate = date;
    args.onPaymentDateChanged = [self](const QDateTime& at) {
        if (self)
            self->onPaymentDateChanged(at);
    };
    args.paymentDateText = dateText;
    args.isSubmitting = submitting;
    args.amountError = amountError;
    args.amountSuccess = amountSuccess;
    args.paymentMethodError = paymentMethodError;
    args.paymentMethodSuccess = paymentMethodSuccess;
    args.shakeKey = shakeKey;
    if (m_shared.buildForm)
        m_form = m_shared.buildForm(args);
    if (!m_form)
        return;
    m_formArea->layout()->addWidget(m_form);
    // The start is never above the target, so opening does not begin by shrinking. With a target
    // of 260, a current height of 30 grows from 30 to 260, while a current height of 400 starts at
    // 260 and stays there.
    const int target = std::max(m_form->sizeHint().height(), 1);
    m_animation->stop();
    m_animation->setStartValue(std::min(before, target));
    m_animation->setEndValue(target);
    m_animation->start();
}

// The button has no parent yet; whoever places it takes it over. It redraws itself when the open
// state changes: green with a crossed eye while open, slate with a plain eye while closed, under
// the same words.
QWidget* DuePaymentCardBase::buildPaymentFormButton()
{
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("receivedPaymentButton"));
    button->setCursor(Qt::PointingHandCursor);
    QPointer<DuePaymentCardBase> self(this);
    connect(button, &QPushButton::clicked, button, [self] {
        if (!self)
            return;
        OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
        if (self->m_shared.togglePaymentForm)
            self->m_shared.togglePaymentForm(self->key());
    });
    bx::obx(button, [self, button] {
        if (!self)
            return;
        const bool open = self->m_shared.isPaymentFormOpen && self->m_shared.isPaymentFormOpen(self->key());
        const QColor color = QColor::fromRgba(open ? kOpenGreen : kClosedSlate);
        const QString icon = open ? QStringLiteral("visibility_off") : QStringLiteral("visibility");
        // The eye is drawn from the icon font; the words keep the text font.
        QPixmap eye(32, 32);
        // A new pixmap holds undefined pixels, so it is cleared before the icon is drawn on it.
        eye.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is copied into the icon.
            QPainter painter(&eye);
            MaterialIcons::paint(painter, icon, QRectF(0, 0, 32, 32), color);
        }
        button->setIcon(QIcon(eye));
        // Drawn at 32 pixels and shown at 16, which keeps the eye sharp on a screen with a scale
        // of 2.
        button->setIconSize(QSize(16, 16));
        button->setText(QStringLiteral("Received Payment"));
        button->setProperty("formOpen", open);
        button->setProperty("buttonColor", color);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; border-radius: 8px;"
                                             " padding: 4px 10px; font-size: 12px; font-weight: 600; }"
                                             "QPushButton:focus { border: 2px solid %3; }")
                                  .arg(rgba(color, 0.08), rgba(color, 0.2), color.name()));
    });
    return button;
}

// Gives null when there is neither text, so the card gets no empty line. The billing text or,
// without it, a stretch takes the free width, which keeps the due days at the right edge.
QWidget* DuePaymentCardBase::buildBillingDateAndDueDays(const std::optional<QString>& billing, const std::optional<QString>& due)
{
    if (!billing && !due)
        return nullptr;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("billingDateLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 0);
    if (billing) {
        // The label reads its text as HTML, so record text is escaped; a "<" in it would otherwise
        // be taken for a tag.
        auto* text = new QLabel(QStringLiteral("<b>Billing Date: </b>") + billing->toHtmlEscaped());
        text->setObjectName(QStringLiteral("billingDate"));
        text->setStyleSheet(QStringLiteral("QLabel { color: black; font-size: 12px; }"));
        row->addWidget(text, 1);
    } else {
        row->addStretch(1);
    }
    if (due) {
        // Both values go in through one arg call, so a "%1" inside the due text is not filled in
        // again.
        auto* text = new QLabel(QStringLiteral("<b>Due Days: </b><b style=\"color:%1\">%2</b>")
                                    .arg(QColor::fromRgba(kDueOrange).name(), due->toHtmlEscaped()));
        text->setObjectName(QStringLiteral("dueDays"));
        text->setStyleSheet(QStringLiteral("QLabel { color: black; font-size: 12px; }"));
        row->addWidget(text);
    }
    return line;
}

QString DuePaymentCardBase::shownDateText(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("%1/%2/%3 %4:%5").arg(d.day()).arg(d.month()).arg(d.year()).arg(t.hour()).arg(t.minute());
}

QString DuePaymentCardBase::serverDateText(const std::optional<QDateTime>& at)
{
    if (!at)
        return QString();
    const QDate d = at->date();
    const int hour = at->time().hour();
    // Hours 0 and 12 both leave 0 and are written as 12, told apart by the suffix: 0:05 gives
    // "12:05 AM", 12:05 gives "12:05 PM", and 14 becomes 02 with PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1-%2-%3 %4:%5 %6")
        .arg(two(d.day()), two(d.month()))
        .arg(d.year())
        .arg(two(hour12), two(at->time().minute()), hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

bool DuePaymentCardBase::isPayableAmount(const QString& text)
{
    const std::optional<double> amount = bx::money::readTypedAmount(text).number();
    return amount && *amount > 0;
}

void DuePaymentCardBase::onPaymentDateChanged(const QDateTime& at)
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // The date and its display text are set together to stay in step. submit() formats the date
    // itself and does not read the text.
    if (m_shared.paymentDate)
        m_shared.paymentDate->set(at);
    if (m_shared.paymentDateText)
        m_shared.paymentDateText->set(shownDateText(at));
}

void DuePaymentCardBase::onPaymentMethodChanged(const QString& method)
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // Setting the shared choice is enough to refresh the form: redrawForm reads it and rebuilds
    // with the matching marks.
    if (m_shared.selectedPaymentMethod)
        m_shared.selectedPaymentMethod->set(method);
}

// Copies every value it sends before the first wait, so what is checked is also what goes out,
// even if the fields are edited or cleared in between.
QCoro::Task<bool> DuePaymentCardBase::submit()
{
    const QString id = key();
    const QString typed = m_shared.paymentAmountController ? m_shared.paymentAmountController->text().trimmed() : QString();
    // "1,000" goes as 1000; a plain number as typed.
    const QString sendable = bx::money::amountTextToSend(typed);
    // Falls back to the typed text when there is nothing to send, so the check below judges what
    // the user entered.
    const QString amount = sendable.isEmpty() ? typed : sendable;
    const QString note = m_shared.paymentNoteController ? m_shared.paymentNoteController->text().trimmed() : QString();
    const QString method = m_shared.selectedPaymentMethod ? m_shared.selectedPaymentMethod->peek() : QString();
    const QString date = serverDateText(m_shared.paymentDate ? m_shared.paymentDate->peek() : std::nullopt);
    amountError->set(false);
    paymentMethodError->set(false);

    QPointer<DuePaymentCardBase> self(this);
    const bool valid = co_await FormValidationUX::runValidation(this, *shakeKey, [self, amount, method, note]() -> bool {
        if (!self)
            return false;
        // Both checks run to the end without an early return, so a form lacking method and amount
        // gets both marks and both messages in one go.
        bool ok = true;
        if (!method.isEmpty()) {
            self->paymentMethodSuccess->set(true);
        } else {
            self->paymentMethodError->set(true);
            self->paymentMethodSuccess->set(false);
            ModernToast::showError(QStringLiteral("Please select a payment method"), self);
            ok = false;
        }
        // Text that is no amount above 0 ("abc", "0", "-5") is refused like an empty one.
        const bool payable = self->m_shared.acceptsAmount ? self->m_shared.acceptsAmount(amount, note) : isPayableAmount(amount);
        if (payable) {
            self->amountSuccess->set(true);
        } else {
            self->amountError->set(true);
            self->amountSuccess->set(false);
            ModernToast::showError(QStringLiteral("Please enter payment amount"), self);
            ok = false;
        }
        return ok;
    });
    // The card may have been deleted during the wait, so the pointer is tested before m_shared is
    // touched again.
    if (!valid || !self)
        co_return false;
    // An empty note is passed as no note at all, not as an empty text.
    if (m_shared.onSubmitPayment)
        co_await m_shared.onSubmitPayment(id, amount, method, date, note.isEmpty() ? std::nullopt : std::optional<QString>(note));
    // True tells that the checks passed, not that the payment went through: the owner's task
    // returns no result.
    co_return true;
}
