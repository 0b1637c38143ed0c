/*
 * Shows the form for a name and an e-mail address and hands a checked submission to its
 * controller. The controller holds the texts and the error, valid and sending flags, so the
 * desktop and the narrow form are two views of one state. The button and Enter in the address
 * field both go through sendOtp, which starts submit as a detached coroutine. There the validation
 * comes first, then the autofill context is closed, and last the controller's request is awaited;
 * page and controller are checked again once the validation has returned.
 */
#include "app/screens/register/login/email.h"

#include "app/screens/register/login/controller/email_controller.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_page.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/autofill/autofill.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Formatter for the address field: it takes out line feeds and carriage returns, so text pasted
// from several lines ends up on one. The previous value plays no part in the result.
TextEditingValue singleLine(const TextEditingValue&, const TextEditingValue& value)
{
    QString text = value.text;
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    const int dropped = int(value.text.size() - text.size());
    // A negative cursor is passed on as -1. Any other moves left by the number of characters
    // removed and is held within the new text: "ab\ncd" with the cursor at 5 becomes "abcd" with
    // the cursor at 4, and a cursor at 0 would land on -1 but is clamped to 0.
    const int cursor = value.cursor < 0 ? -1 : std::clamp(value.cursor - dropped, 0, int(text.size()));
    return {text, cursor};
}

} // namespace

Email::Email(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/garageemail"));
    m_controller = bx::screenController<EmailController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame receives two builders instead of finished widgets. Both capture the page, which is
    // also the frame's parent, so they must not be run after the page has gone.
    m_frame = new WebAuthLayout([this] { return SignInPage::desktopCard(buildForm(true), 600); },
                                [this] { return SignInPage::narrowPage(buildForm(false)); }, this);
    layout->addWidget(m_frame);
}

Email::~Email() = default;

// Returns a form without a parent, which the wrapper around the call takes on. Typed text is not
// lost with a form, since the fields work on text controllers that belong to the controller. Each
// run also points m_shakeKey and m_form at the widgets it has just made.
QWidget* Email::buildForm(bool desktop)
{
    EmailController* c = m_controller;
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("emailForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(SignInPage::headerTile(SignInGlyph::Email, form), 0, Qt::AlignLeft);
    column->addSpacing(24);
    column->addWidget(SignInPage::title(QStringLiteral("Welcome Back!"), form));
    column->addSpacing(8);
    column->addWidget(SignInPage::subtitle(QStringLiteral("Login with your email to continue"), form));
    column->addSpacing(28);
    column->addWidget(SignInPage::fieldLabel(QStringLiteral("User name"), form));
    column->addSpacing(8);
    auto* name = new BorderTextField({.controller = c->usernameController,
                                      .hint = QStringLiteral("Enter your name"),
                                      .formatters = {CapitalizingTextInputFormatter{}},
                                      .keyboardType = TextInputType::Name,
                                      .onChanged = [c](const QString&) { c->onUsernameChanged(); },
                                      .maxLength = 100,
                                      .inputAction = TextInputAction::Next,
                                      .autofillHints = {QStringLiteral("name")},
                                      .enableSuggestions = true},
                                     form);
    name->setObjectName(QStringLiteral("usernameField"));
    // Carries the controller's verdict on the name to the field; the field does not judge the
    // input itself.
    bx::obx(name, [name, c] {
        const bool error = c->usernameError.value();
        const bool valid = c->usernameValid.value();
        name->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid;
        });
    });
    column->addWidget(name);
    column->addSpacing(16);
    column->addWidget(SignInPage::fieldLabel(QStringLiteral("Email address"), form));
    column->addSpacing(8);
    // Enter in the last field sends the code, as "Send OTP" does.
    auto* emailNode = new FocusNode(form);
    // The key handler is kept by the focus node, so it holds a guarded pointer to the page instead
    // of a plain one.
    const QPointer<Email> self(this);
    emailNode->setOnKeyEvent([self](QKeyEvent* event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        if (self)
            self->sendOtp();
        return true;
    });
    auto* email = new BorderTextField({.controller = c->emailAddressController,
                                       .hint = QStringLiteral("Enter Email"),
                                       .formatters = {singleLine},
                                       .keyboardType = TextInputType::Email,
                                       .onChanged = [c](const QString&) { c->onEmailChanged(); },
                                       .maxLength = 100,
                                       .inputAction = TextInputAction::Done,
                                       .autofillHints = {QStringLiteral("email")},
                                       .enableSuggestions = true,
                                       .focusNode = emailNode},
                                      form);
    email->setObjectName(QStringLiteral("emailField"));
    // Same binding as for the name, fed by the address flags.
    bx::obx(email, [email, c] {
        const bool error = c->emailError.value();
        const bool valid = c->emailValid.value();
        email->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid;
        });
    });
    column->addWidget(email);
    if (desktop)
        column->addStretch(1);
    else
        column->addWidget(SignInPage::flexibleGap(555, form));
    auto* button = new NormalButton(
        {.onPressed = [this] { sendOtp(); }, .text = QStringLiteral("Send OTP"), .height = 54, .borderRadius = 12, .isLoading = {c, c->isSending}}, form);
    button->setObjectName(QStringLiteral("sendEmailOtpButton"));
    auto* shake = new ShakeWidget(button, form);
    // submit hands this key to the validation, so it has to refer to the button of the form built
    // last.
    m_shakeKey = shake;
    column->addWidget(shake);
    column->addSpacing(16);
    column->addWidget(SignInPage::linkLine(QStringLiteral("Prefer phone? "), QStringLiteral("Back to login"), QStringLiteral("backToLoginLine"),
                                           [] {
                                               if (QWidget* focused = QApplication::focusWidget())
                                                   focused->clearFocus();
                                               SignInNavigation::instance().backOrLogin();
                                           },
                                           form, false));
    m_form = form;
    return form;
}

void Email::sendOtp() { bx::startDetached(submit(), QStringLiteral("send e-mail OTP")); }

// Runs detached, so page and controller can both disappear while it is suspended; the guarded
// pointers are taken before the first wait for that reason.
QCoro::Task<void> Email::submit()
{
    QPointer<Email> self(this);
    QPointer<EmailController> c(m_controller);
    // A second press or Enter while a request is running ends here, before any validation.
    if (!c || c->isSending.peek())
        co_return;
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, [c] { return c && c->validateFields(); });
    // Members may be touched below only because self is checked here, after the wait.
    if (!valid || !self || !c)
        co_return;
    // Reached only with valid input, so a rejected attempt leaves the autofill context open for
    // the next one.
    bx::Autofill::finishAutofillContext(m_form);
    co_await c->sendOtpEmail();
}
