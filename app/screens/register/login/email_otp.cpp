/*
 * Puts the shared code form on a page for one name and address and connects it to the e-mail code
 * controller. The code can be confirmed in two ways: the fourth character calls the controller
 * directly, while the button goes through verify and submit, which validate first. Both end in
 * verifyEmailOtp with the name and address the page was created with. The controller's flags drive
 * the form's error, typing, resend and busy states.
 */
#include "app/screens/register/login/email_otp.h"

#include "app/screens/register/login/controller/email_otp_controller.h"
#include "app/screens/register/otp_page_parts.h"
#include "app/screens/register/sign_in_page.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QCoroTask>
#include <QVBoxLayout>

// Name and address are stored before the frame is created, because the form builders read them.
EmailOtp::EmailOtp(QString username, QString email, QWidget* parent) : QWidget(parent), m_username(std::move(username)), m_email(std::move(email))
{
    setObjectName(QStringLiteral("emailOtpPage"));
    m_controller = bx::screenController<EmailOtpController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new WebAuthLayout([this] { return SignInPage::desktopCard(buildForm(true), 600); },
                                [this] { return SignInPage::narrowPage(buildForm(false)); }, this);
    layout->addWidget(m_frame);
}

EmailOtp::~EmailOtp() = default;

// Supplies only what differs from other code pages: texts, object names, bindings and actions. The
// code, the flags and the revision counter live in the controller or the page, so the desktop and
// the narrow form share them.
QWidget* EmailOtp::buildForm(bool desktop)
{
    EmailOtpController* c = m_controller;
    QPointer<EmailOtp> self(this);
    // Skips validateFields, unlike the button, since it runs only once four characters are there.
    // The typed text is not passed along: the controller is given just the name and the address.
    auto verifyNow = [self, c] {
        if (self)
            bx::startDetached(c->verifyEmailOtp(self->m_username, self->m_email), QStringLiteral("verify e-mail OTP"));
    };
    return OtpPageParts::codeForm({.page = this,
                                   .objectName = QStringLiteral("emailOtpForm"),
                                   .glyph = SignInGlyph::MarkEmailRead,
                                   .sentTo = m_email,
                                   .code = c->otpController,
                                   .error = {c, c->otpError},
                                   .typing = {c, c->isTyping},
                                   .codeRevision = {this, m_codeRevision},
                                   .canResend = {c, c->canResend},
                                   .seconds = {c, c->resendSeconds},
                                   .busy = {c, c->isVerifying},
                                   .onFourthCharacter = [verifyNow](const QString&) { verifyNow(); },
                                   .onResend =
                                       [self, c] {
                                           // The page owns the name and address, so they are read
                                           // through the guarded pointer at the moment of the
                                           // press.
                                           if (self)
                                               bx::startDetached(c->resendOtpEmail(self->m_username, self->m_email),
                                                                 QStringLiteral("resend e-mail OTP"));
                                       },
                                   .onVerify = [this] { verify(); },
                                   .verifyButtonName = QStringLiteral("verifyEmailOtpButton"),
                                   .wrongLead = QStringLiteral("Wrong email? "),
                                   .changeLineName = QStringLiteral("changeEmailLine")},
                                  desktop, m_shakeKey);
}

void EmailOtp::verify() { bx::startDetached(submit(), QStringLiteral("verify e-mail OTP")); }

// The button's path: drops the focus, validates, then starts the request.
QCoro::Task<void> EmailOtp::submit()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QPointer<EmailOtp> self(this);
    QPointer<EmailOtpController> c(m_controller);
    // The check can run after a wait, so it tests the controller again and counts a vanished one
    // as invalid.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, [c] { return c && c->validateFields(); });
    if (!valid || !self || !c)
        co_return;
    // Started detached, so submit ends here and does not wait for the server's answer.
    bx::startDetached(c->verifyEmailOtp(m_username, m_email), QStringLiteral("verify e-mail OTP"));
}
