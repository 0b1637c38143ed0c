/*
 * Shows the code form for one mobile number and confirms the code through the controller. The code
 * can arrive by typing or from the SMS helper, which writes to the same text controller and is
 * asked once, after the page is first shown. The fourth character confirms directly with the text
 * it is given, whereas the button validates first and then reads the text from the controller.
 * User id, country code and number stay fixed for the page's life and go with each verify and
 * resend request.
 */
#include "app/screens/register/login/login_otp.h"

#include "app/screens/register/login/controller/login_otp_controller.h"
#include "app/widget/otp/sms_consent_helper.h"
#include "app/screens/register/otp_page_parts.h"
#include "app/screens/register/sign_in_page.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QCoroTask>
#include <QVBoxLayout>

// The three values are set before the frame is built, since the form shows the number and sends
// all three with its requests.
LoginOtp::LoginOtp(QString userId, QString countryCode, QString mobileNumber, QWidget* parent)
    : QWidget(parent), m_userId(std::move(userId)), m_countryCode(std::move(countryCode)), m_mobileNumber(std::move(mobileNumber))
{
    setObjectName(QStringLiteral("loginOtpPage"));
    m_controller = bx::screenController<LoginOtpController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new WebAuthLayout([this] { return SignInPage::desktopCard(buildForm(true), 600); },
                                [this] { return SignInPage::narrowPage(buildForm(false)); }, this);
    layout->addWidget(m_frame);
}

LoginOtp::~LoginOtp()
{
    // Ends the SMS listening begun by showEvent, so that it does not go on after the page that
    // asked for the code.
    SmsConsentHelper::cleanupSmsListeners();
    // The controller (and the code's text) goes with this page's registry scope.
}

// A widget can be shown many times, for example after being hidden, so the SMS request is tied to
// the first showing by m_smsAsked. Later showings do nothing beyond the base class's work.
void LoginOtp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_smsAsked)
        return;
    m_smsAsked = true;
    QPointer<LoginOtpController> c(m_controller);
    // Queued, so the request starts from the event loop after this show event has been handled.
    // With the page as context object, Qt drops the call if the page is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [c] {
            // The helper gets the controller's text object, so the controller must still exist
            // when the queued call runs.
            if (c)
                bx::startDetached(SmsConsentHelper::getSmsCode(c->otpController), QStringLiteral("read the SMS code"));
        },
        Qt::QueuedConnection);
    SignInPage::warmUpHomeFonts(this);
}

// Fills the shared code form with this page's texts, bindings and actions. State is bound from the
// controller and the page, not stored in the form, so both layouts show the same code and
// countdown.
QWidget* LoginOtp::buildForm(bool desktop)
{
    LoginOtpController* c = m_controller;
    QPointer<LoginOtp> self(this);
    return OtpPageParts::codeForm({.page = this,
                                   .objectName = QStringLiteral("loginOtpForm"),
                                   .glyph = SignInGlyph::Lock,
                                   .sentTo = m_countryCode + QStringLiteral(" ") + m_mobileNumber,
                                   .code = c->otpController,
                                   .error = {c, c->otpError},
                                   .typing = {c, c->isTyping},
                                   .codeRevision = {this, m_codeRevision},
                                   .canResend = {c, c->canResend},
                                   .seconds = {c, c->countdown},
                                   .busy = {c, c->isLoading},
                                   .onFourthCharacter =
                                       [self, c](const QString& text) {
                                           // Uses the text handed over by the input and skips
                                           // validateFields, which only the button's path runs.
                                           if (self)
                                               bx::startDetached(c->verifyPhoneOtp(self->m_mobileNumber, self->m_countryCode, text, self->m_userId),
                                                                 QStringLiteral("verify phone OTP"));
                                       },
                                   .onResend =
                                       [self, c] {
                                           // Sends the same number, country code and user id as
                                           // the verification.
                                           if (self)
                                               bx::startDetached(c->resendOtp(self->m_mobileNumber, self->m_countryCode, self->m_userId),
                                                                 QStringLiteral("resend phone OTP"));
                                       },
                                   .onVerify = [this] { verify(); },
                                   .verifyButtonName = QStringLiteral("verifyOtpButton"),
                                   .wrongLead = QStringLiteral("Wrong number? "),
                                   .changeLineName = QStringLiteral("changeNumberLine")},
                                  desktop, m_shakeKey);
}

void LoginOtp::verify() { bx::startDetached(submit(), QStringLiteral("verify OTP")); }

// The button's path. Focus is dropped first, then the code is validated, and only a valid one is
// sent.
QCoro::Task<void> LoginOtp::submit()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QPointer<LoginOtp> self(this);
    QPointer<LoginOtpController> c(m_controller);
    // The guarded copy in the check makes a controller that has gone count as invalid instead of
    // being called.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, [c] { return c && c->validateFields(); });
    if (!valid || !self || !c)
        co_return;
    // The code is read after the validation, so the request carries what the field holds at that
    // moment.
    bx::startDetached(c->verifyPhoneOtp(m_mobileNumber, m_countryCode, c->otpController->text(), m_userId), QStringLiteral("verify phone OTP"));
}
