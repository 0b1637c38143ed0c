#include "app/screens/register/login/email_otp.h"

#include "app/screens/register/login/controller/email_otp_controller.h"
#include "app/screens/register/otp_page_parts.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_page.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/otp/custom_otp_input.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

EmailOtp::EmailOtp(QString username, QString email, QWidget* parent) : QWidget(parent), m_username(std::move(username)), m_email(std::move(email))
{
    setObjectName(QStringLiteral("emailOtpPage"));
    m_controller = bx::findOrPut<EmailOtpController>([] { return new EmailOtpController; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new WebAuthLayout([this] { return SignInPage::desktopCard(buildForm(true), 600); },
                                [this] { return SignInPage::narrowPage(buildForm(false)); }, this);
    layout->addWidget(m_frame);
}

EmailOtp::~EmailOtp() = default;

QWidget* EmailOtp::buildForm(bool desktop)
{
    EmailOtpController* c = m_controller;
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("emailOtpForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(SignInPage::headerTile(SignInGlyph::MarkEmailRead, form), 0, Qt::AlignLeft);
    column->addSpacing(24);
    column->addWidget(SignInPage::title(QStringLiteral("OTP Verification"), form));
    column->addSpacing(8);
    column->addWidget(SignInPage::subtitle(QStringLiteral("Enter the OTP sent to\n") + m_email, form));
    column->addSpacing(28);
    column->addWidget(SignInPage::fieldLabel(QStringLiteral("Enter OTP"), form));
    column->addSpacing(10);
    QPointer<EmailOtp> self(this);
    auto* boxes = new CustomOtpInput({.controller = c->otpController,
                                      .isError = c->otpError.peek(),
                                      .length = 4,
                                      .onChanged =
                                          [self, c](const QString& text) {
                                              if (!self)
                                                  return;
                                              c->isTyping.set(true);
                                              self->m_codeRevision.set(self->m_codeRevision.peek() + 1);
                                              if (text.size() == 4)
                                                  bx::startDetached(c->verifyEmailOtp(self->m_username, self->m_email),
                                                                    QStringLiteral("verify e-mail OTP"));
                                          },
                                      .onSubmitted = [c](const QString&) { c->isTyping.set(true); }},
                                     form);
    bx::obx(boxes, [boxes, c] { boxes->setError(c->otpError.value()); });
    column->addWidget(boxes, 0, Qt::AlignLeft);
    column->addSpacing(12);
    column->addWidget(OtpPageParts::statusLine(c->otpError, c->isTyping, [c] { return int(c->otpController->text().size()); }, m_codeRevision, form));
    column->addSpacing(8);
    column->addWidget(OtpPageParts::resendLine(c->canResend, c->resendSeconds,
                                               [self, c] {
                                                   if (self)
                                                       bx::startDetached(c->resendOtpEmail(self->m_username, self->m_email),
                                                                         QStringLiteral("resend e-mail OTP"));
                                               },
                                               form));
    if (desktop)
        column->addStretch(1);
    else
        column->addWidget(SignInPage::flexibleGap(520, form));
    auto* button = new NormalButton(
        {.onPressed = [this] { verify(); }, .text = QStringLiteral("Verify OTP"), .height = 54, .borderRadius = 12, .isLoading = &c->isVerifying},
        form);
    button->setObjectName(QStringLiteral("verifyEmailOtpButton"));
    auto* shake = new ShakeWidget(button, form);
    m_shakeKey = shake;
    column->addWidget(shake);
    column->addSpacing(16);
    column->addWidget(SignInPage::linkLine(QStringLiteral("Wrong email? "), QStringLiteral("Change"), QStringLiteral("changeEmailLine"),
                                           [] {
                                               if (QWidget* focused = QApplication::focusWidget())
                                                   focused->clearFocus();
                                               SignInNavigation::instance().back();
                                           },
                                           form, false));
    return form;
}

void EmailOtp::verify() { bx::startDetached(submit(), QStringLiteral("verify e-mail OTP")); }

QCoro::Task<void> EmailOtp::submit()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QPointer<EmailOtp> self(this);
    QPointer<EmailOtpController> c(m_controller);
    // Named, not a temporary of the co_await: g++ 12 destroys a capturing lambda there twice.
    FormValidationUX::SyncValidator validator = [c] { return c && c->validateFields(); };
    QCoro::Task<bool> validation = FormValidationUX::runValidation(this, m_shakeKey, std::move(validator));
    const bool valid = co_await std::move(validation);
    if (!valid || !self || !c)
        co_return;
    bx::startDetached(c->verifyEmailOtp(m_username, m_email), QStringLiteral("verify e-mail OTP"));
}
