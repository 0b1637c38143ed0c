/*
 * Draws the code boxes itself and keeps a transparent line edit on top of them that only takes the
 * keys. Typed text runs from the edit through the digit filter into the caller's controller, and
 * the controller's change signal then leads to onControllerText(), which brings the edit in line,
 * repaints and reports onChanged. A text set from outside joins that path at the controller, so
 * both ways end in the same report. The look of a box is worked out afresh at each paint from the
 * text, the focus and the error flag.
 */
#include "app/widget/otp/custom_otp_input.h"

#include "app/widget/app_text_style.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/autofill/autofill.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <algorithm>

CustomOtpInput::CustomOtpInput(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), m_controller(m_props.controller)
{
    setObjectName(QStringLiteral("otpInput"));
    setFocusPolicy(Qt::StrongFocus);
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("otpInputField"));
    m_input->setMaxLength(m_props.length);
    m_input->setInputMethodHints(Qt::ImhDigitsOnly);
    m_input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_input));
    // The line edit only collects keys; the boxes are what the user sees.
    m_input->setStyleSheet(QStringLiteral("background: transparent; border: none; color: transparent; selection-background-color: transparent;"));
    m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
    bx::Autofill::setHints(m_input, {QStringLiteral("oneTimeCode")});
    setFocusProxy(m_input);
    if (m_controller)
        m_input->setText(m_controller->text().left(m_props.length));

    // textEdited fires for the user's edits and not for setText(), so the corrections written into
    // the edit here and in onControllerText() do not run this handler again.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString digits;
        for (const QChar c : typed) {
            // isDigit() also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
            if (c.isDigit() && c.unicode() < 128)
                digits += c;
        }
        digits = digits.left(m_props.length);
        if (digits != typed)
            m_input->setText(digits);
        if (m_controller)
            m_controller->setText(digits);
    });
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_props.onSubmitted)
            m_props.onSubmitted(text());
    });
    connect(m_input, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
    // Connected after the first text was copied into the edit, so a text the controller already
    // holds is shown without an onChanged report.
    if (m_controller)
        connect(m_controller, &TextEditingController::textChanged, this, &CustomOtpInput::onControllerText);
    m_input->installEventFilter(this);
}

// The controller's text counts while the controller lives; once it is gone the edit's own text
// takes its place.
QString CustomOtpInput::text() const { return m_controller ? m_controller->text() : m_input->text(); }

void CustomOtpInput::onControllerText(const QString& incoming)
{
    // A longer text set from outside (a pasted or read code) keeps its first characters.
    const QString text = incoming.left(m_props.length);
    // The cut text goes back through the controller, whose signal calls this method again. With
    // length 4, "12345" is set to "1234" and returns here, so onChanged hears only the cut text.
    if (text != incoming && m_controller) {
        m_controller->setText(text);
        return;
    }
    if (m_input->text() != text)
        m_input->setText(text);
    update();
    if (m_props.onChanged)
        m_props.onChanged(text);
    if (text.size() >= m_props.length && m_input->hasFocus())
        m_input->clearFocus();
}

void CustomOtpInput::setError(bool isError)
{
    if (m_props.isError == isError)
        return;
    m_props.isError = isError;
    update();
}

CustomOtpInput::BoxLook CustomOtpInput::boxLook(int index) const
{
    const int filled = int(text().size());
    // The focused box is the one the next digit goes into. With four boxes, an empty text marks
    // box 0, two digits mark box 2, and a full text gives 4, which the clamp brings back to box 3.
    const bool focused = m_input->hasFocus() && index == std::clamp(filled, 0, m_props.length - 1);
    const QColor white = Qt::white;
    if (focused)
        return {white, QColor::fromRgba(kFocusColor), 2};
    if (index < filled)
        return {QColor::fromRgba(kFilledFill), QColor::fromRgba(m_props.isError ? kErrorColor : kValidColor), 1.5};
    const QRgb border = m_props.isError ? kErrorColor : filled >= m_props.length ? kValidColor : kIdleBorder;
    return {white, QColor::fromRgba(border), 1.5};
}

QSize CustomOtpInput::sizeHint() const
{
    // Four boxes need 4 * 52 + 3 * 12 + 4 = 248 by 56; the extra 4 leaves 2 pixels on each side.
    return {m_props.length * kBoxSize + (m_props.length - 1) * kGap + 4, kBoxSize + 4};
}

QRectF CustomOtpInput::boxRect(int index) const
{
    const qreal total = m_props.length * kBoxSize + (m_props.length - 1) * kGap;
    // Centres the row in whatever width it gets. At 248 wide the boxes take 244, so box 0 starts
    // at 2 and box 1 at 66.
    const qreal left = (width() - total) / 2.0;
    const qreal top = (height() - kBoxSize) / 2.0;
    return {left + index * (kBoxSize + kGap), top, qreal(kBoxSize), qreal(kBoxSize)};
}

void CustomOtpInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_input->setGeometry(rect());
}

void CustomOtpInput::mousePressEvent(QMouseEvent* event)
{
    m_input->setFocus(Qt::MouseFocusReason);
    m_input->setCursorPosition(int(m_input->text().size()));
    QWidget::mousePressEvent(event);
}

bool CustomOtpInput::eventFilter(QObject* watched, QEvent* event)
{
    // boxLook() depends on the edit's focus, so both focus changes repaint the boxes. The event
    // itself still goes on to the edit.
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void CustomOtpInput::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString code = text();
    const AppTextStyle style = textStyleW700(Qt::black, 18);
    p.setFont(style.font());
    for (int i = 0; i < m_props.length; ++i) {
        const BoxLook look = boxLook(i);
        // A pen draws half its width on each side of the line, so the box shrinks by that half and
        // the border stays inside its 52 pixels.
        const QRectF box = boxRect(i).adjusted(look.borderWidth / 2, look.borderWidth / 2, -look.borderWidth / 2, -look.borderWidth / 2);
        p.setPen(QPen(look.border, look.borderWidth));
        p.setBrush(look.fill);
        p.drawRoundedRect(box, 12, 12);
        if (i < code.size()) {
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter, code.mid(i, 1));
        }
    }
}
