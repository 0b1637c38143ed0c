/*
 * Builds the form of a one-time-password page from a CodeForm and wires it to state the page owns.
 * An edit in the code boxes sets `typing`, bumps the revision and, at four characters, calls the
 * page back; the status line watches those values and the error flag to choose its text. The
 * resend line switches between a link and a countdown in the same way. The widgets can outlive the
 * page, so the edit and resend callbacks check a guarded pointer to it first.
 */
#include "app/screens/register/otp_page_parts.h"

#include "app/screens/register/sign_in_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/otp/custom_otp_input.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// QLabel has no plain click signal, so a left button release and the accepted keys are routed to
// one callback here.
class LinkLabel final : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> onTap, QWidget* parent) : QLabel(text, parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Reachable with Tab, pressed with Enter or Space.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_onTap) {
            m_onTap();
            // A handled key ends here; other keys, Tab among them, keep the handling of the base
            // class.
            return;
        }
        QLabel::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

namespace OtpPageParts {

QWidget* statusLine(bx::Bound<bool> error, bx::Bound<bool> typing, std::function<int()> codeLength, bx::Bound<int> codeRevision,
                    QWidget* parent)
{
    QLabel* line = SignInPage::label(QString(), QStringLiteral("otpStatusLine"), parent);
    line->setMinimumHeight(20);
    bx::obx(line, [line, error, typing, codeLength, codeRevision] {
        // The value itself is not used. `codeLength` is a plain function that cannot announce a
        // change, so reading the revision is what makes this block run again after an edit.
        codeRevision.value();
        // With the owner gone, `codeLength` could reach a destroyed text controller, so the line
        // keeps its last text.
        if (!error.isLive())
            return;
        // The error is tested first and wins over a complete code: four characters with `error`
        // set still show the red text.
        if (error.value()) {
            line->setText(QStringLiteral("Please enter a valid OTP"));
            textStyleW500(AppColors::color(AppColors::red700), 13).applyTo(line);
        } else if (typing.value() && codeLength() == 4) {
            line->setText(QStringLiteral("OTP looks good!"));
            textStyleW500(AppColors::color(AppColors::green700), 13).applyTo(line);
        } else {
            line->setText(QString());
        }
    });
    return line;
}

// Both faces live in one stack of fixed height, so the switch between link and countdown does not
// move the widgets below it.
QWidget* resendLine(bx::Bound<bool> canResend, bx::Bound<int> seconds, std::function<void()> onResend, QWidget* parent)
{
    auto* stack = new QStackedWidget(parent);
    stack->setObjectName(QStringLiteral("resendLine"));
    auto* link = new LinkLabel(QStringLiteral("Resend OTP"),
                               [onResend] {
                                   // Focus is taken away before the callback runs, so the code
                                   // boxes do not keep it while a new code is requested.
                                   if (QWidget* focused = QApplication::focusWidget())
                                       focused->clearFocus();
                                   onResend();
                               },
                               stack);
    link->setObjectName(QStringLiteral("resendOtpLink"));
    textStyleW700(AppColors::color(AppColors::red700), 14).applyTo(link);
    QLabel* wait = SignInPage::label(QString(), QStringLiteral("resendCountdown"), stack);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(wait);
    stack->addWidget(link);
    stack->addWidget(wait);
    stack->setFixedHeight(24);
    bx::obx(stack, [stack, link, wait, canResend, seconds] {
        if (canResend.value()) {
            stack->setCurrentWidget(link);
        } else {
            // With 30 seconds left this reads "Resend OTP in 30s".
            wait->setText(QStringLiteral("Resend OTP in ") + QString::number(seconds.value()) + QStringLiteral("s"));
            stack->setCurrentWidget(wait);
        }
    });
    return stack;
}

// The form is created without a parent, so the caller has to place it in a layout or own it.
// `shakeKey` is overwritten on each call and then refers to the button of the newest form.
QWidget* codeForm(const CodeForm& spec, bool desktop, ShakeKey& shakeKey)
{
    auto* form = new QWidget;
    form->setObjectName(spec.objectName);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(SignInPage::headerTile(spec.glyph, form), 0, Qt::AlignLeft);
    column->addSpacing(24);
    column->addWidget(SignInPage::title(QStringLiteral("OTP Verification"), form));
    column->addSpacing(8);
    column->addWidget(SignInPage::subtitle(QStringLiteral("Enter the OTP sent to\n") + spec.sentTo, form));
    column->addSpacing(28);
    column->addWidget(SignInPage::fieldLabel(QStringLiteral("Enter OTP"), form));
    column->addSpacing(10);

    // The callbacks below run long after this call returns, when `spec` may no longer exist. They
    // therefore capture copies of its fields, and a guarded pointer to the page to notice its end.
    QPointer<QObject> page(spec.page);
    const bx::Bound<bool> error = spec.error;
    const bx::BoundField<bool> typing = spec.typing;
    const bx::BoundField<int> revision = spec.codeRevision;
    TextEditingController* code = spec.code;
    auto* boxes = new CustomOtpInput({.controller = code,
                                      .isError = error.peek(false),
                                      .length = 4,
                                      .onChanged =
                                          [page, typing, revision, onFourth = spec.onFourthCharacter](const QString& text) {
                                              if (!page)
                                                  return;
                                              typing.set(true);
                                              // From the second character on `typing` is already
                                              // true, so it alone would not show that the text
                                              // changed. The revision differs after each edit and
                                              // makes the status line measure the code again.
                                              revision.set(revision.peek() + 1);
                                              // Runs after the two flags are updated, so the
                                              // status line's inputs are current before the page
                                              // reacts. Three characters do nothing here; the
                                              // fourth hands over the text.
                                              if (text.size() == 4)
                                                  onFourth(text);
                                          },
                                      .onSubmitted = [typing](const QString&) { typing.set(true); }},
                                     form);
    // The boxes received the current error once at construction; this keeps them in step with
    // later changes.
    error.follow(boxes, [boxes](bool e) { boxes->setError(e); });
    column->addWidget(boxes, 0, Qt::AlignLeft);
    column->addSpacing(12);
    // The raw `code` pointer is acceptable in this callback because statusLine checks that the
    // owner of `error` lives before calling it.
    column->addWidget(statusLine(error, typing, [code] { return int(code->text().size()); }, revision, form));
    column->addSpacing(8);
    column->addWidget(resendLine(spec.canResend, spec.seconds,
                                 [page, onResend = spec.onResend] {
                                     if (page)
                                         onResend();
                                 },
                                 form));
    // The desktop form takes up spare height with a stretch, the narrow one with a flexible gap,
    // so the button sits towards the bottom.
    if (desktop)
        column->addStretch(1);
    else
        column->addWidget(SignInPage::flexibleGap(520, form));
    auto* button = new NormalButton(
        {.onPressed = spec.onVerify, .text = QStringLiteral("Verify OTP"), .height = 54, .borderRadius = 12, .isLoading = spec.busy}, form);
    button->setObjectName(spec.verifyButtonName);
    auto* shake = new ShakeWidget(button, form);
    shakeKey = shake;
    column->addWidget(shake);
    column->addSpacing(16);
    column->addWidget(SignInPage::linkLine(spec.wrongLead, QStringLiteral("Change"), spec.changeLineName,
                                           [] {
                                               if (QWidget* focused = QApplication::focusWidget())
                                                   focused->clearFocus();
                                               SignInNavigation::instance().back();
                                           },
                                           form, false));
    return form;
}

} // namespace OtpPageParts
