/*
 * Takes a mobile number with its country, validates it and has the controller start the sign-in.
 * Building the page also starts two side tasks: choosing a default country, and storing push
 * tokens whenever they are refreshed. The chosen country feeds back into the number field, whose
 * hint and maximum length follow the expected number of digits. The button and Enter both lead
 * through sendOtp to submit, which validates, closes the autofill context and then starts the push
 * token check and the sign-in as separate detached tasks. Neither of these waits for the other.
 */
#include "app/screens/register/login/login.h"

#include "app/screens/register/login/controller/login_controller.h"
#include "app/screens/register/sign_in_page.h"
#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/autofill/autofill.h"
#include "platform/navigation/navigation.h"
#include "platform/push/push_client.h"
#include "platform/push_events/push_token_events.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Words the hint for the chosen country. Without a country it stays general; with one it names the
// expected length, so 9 gives "Enter 9 digit number", and a country with no known length falls
// back to 10.
QString hintFor(const std::optional<Country>& country, std::optional<int> expected)
{
    if (!country)
        return QStringLiteral("Enter mobile number");
    return QStringLiteral("Enter ") + QString::number(expected.value_or(10)) + QStringLiteral(" digit number");
}

// The initializer is held by this coroutine's frame for the whole run: its own coroutine
// refers to it, so it must not be a temporary of the caller.
QCoro::Task<void> initDefaultCountry(CountryInitializer initializer, QPointer<LoginController> controller)
{
    // The controller is guarded because this task is started detached and may outlive the page; if
    // it is gone already, nothing is done.
    if (controller)
        co_await initializer.initCountry(controller, controller->selectedCountry);
}

} // namespace

Login::Login(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/login"));
    m_controller = bx::screenController<LoginController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both builders capture the page and are kept by the frame, its child. Each run makes a new
    // form around the same controller.
    m_frame = new WebAuthLayout([this] { return SignInPage::desktopCard(buildForm(true), std::nullopt); },
                                [this] { return SignInPage::narrowPage(buildForm(false)); }, this);
    layout->addWidget(m_frame);

    // Started after the frame exists and not awaited, so the page appears at once and the country
    // arrives later through selectedCountry.
    bx::startDetached(initDefaultCountry(CountryInitializer({.changesAppCurrency = true, .picker = {}}), m_controller),
                      QStringLiteral("default country"));
    _setupFcmTokenRefreshListener();
}

Login::~Login() = default;

void Login::_setupFcmTokenRefreshListener()
{
    // Owned by the page: each sign-in page built after a sign-out would add one more save.
    bx::PushTokenEvents::onTokenRefresh(this, [](const QString& token) {
        bx::startDetached(Constants::saveFcmToken(token), QStringLiteral("store the refreshed push token"));
    });
}

// Fetches and stores a push token only when none is stored yet. It uses no member of the page, so
// it can go on after the page has closed.
QCoro::Task<void> Login::_saveFcmTokenIfNeeded()
{
    try {
        // Loading has to come first: the test below reads the static token that this call is there
        // to fill.
        co_await Constants::loadFcmToken();
        if (!Constants::fcmToken.isEmpty())
            co_return;
        const QString token = co_await bx::PushClient::instance().token();
        // An empty answer is not saved, so the next sign-in attempt finds no token and asks again.
        // Exceptions from these steps are swallowed below, because a missing push token must not
        // disturb the sign-in.
        if (!token.isEmpty())
            co_await Constants::saveFcmToken(token);
    } catch (...) {
    }
}

// Creates the number field with its Enter handling and its country picker, and binds it to the
// controller. The node and the field are both children of the given form and go with it.
QWidget* Login::buildMobileField(QWidget* parent)
{
    LoginController* c = m_controller;
    // Enter in the number sends the code, as "Send OTP" does.
    auto* node = new FocusNode(parent);
    const QPointer<Login> self(this);
    // Takes Return and the keypad's Enter, and gives back false for other keys.
    node->setOnKeyEvent([self](QKeyEvent* event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        if (self)
            self->sendOtp();
        return true;
    });
    auto* field = new BorderMobileTextField(
        {.controller = c->mobileController,
         .hint = QStringLiteral("Enter mobile number"),
         .selectedCountry = &c->selectedCountry,
         .onChanged = [c](const QString&) { c->onMobileChanged(); },
         .onCountryTap = BorderMobileTextField::pickCountryWith(CountryInitializer({.changesAppCurrency = true, .picker = {}})),
         .maxLength = 15,
         .autofillHints = {QStringLiteral("telephoneNumber")},
         .inputAction = TextInputAction::Done,
         .onTap = [] { bx::startDetached(_requestPhoneNumberHint(), QStringLiteral("phone number hint")); },
         .focusNode = node},
        parent);
    field->setObjectName(QStringLiteral("mobileField"));
    // Keeps the field in step with the controller: a newly chosen country changes hint and length,
    // a failed or passed check changes the flags.
    bx::obx(field, [field, c] {
        const std::optional<Country> selected = c->selectedCountry.value();
        const std::optional<int> expected = c->getExpectedMobileLength();
        const bool error = c->mobileError.value();
        const bool valid = c->mobileValid.value();
        field->updateProps([&](BorderMobileTextField::Props& p) {
            p.hint = hintFor(selected, expected);
            // With no expected length the limit is 15, the same as at creation; a country that
            // expects 10 digits lowers it to 10.
            p.maxLength = expected.value_or(15);
            p.isError = error;
            p.isValid = valid;
        });
    });
    return field;
}

QCoro::Task<void> Login::_requestPhoneNumberHint()
{
    // No phone-number hint service on this platform.
    co_return;
}

// Assembles the page from top to bottom and returns a form without a parent for the wrapper to
// take on. The two layouts differ here only in the gap above the button.
QWidget* Login::buildForm(bool desktop)
{
    LoginController* c = m_controller;
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("loginForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(SignInPage::headerTile(SignInGlyph::Smartphone, form), 0, Qt::AlignLeft);
    column->addSpacing(24);
    column->addWidget(SignInPage::title(QStringLiteral("Welcome back!"), form));
    column->addSpacing(8);
    column->addWidget(SignInPage::subtitle(QStringLiteral("Enter your mobile number to continue"), form));
    column->addSpacing(28);
    column->addWidget(buildMobileField(form));

    QLabel* error = SignInPage::label(QString(), QStringLiteral("mobileErrorText"), form);
    textStyleW400(AppColors::color(AppColors::red700), 12).applyTo(error);
    column->addSpacing(4);
    column->addWidget(error);
    bx::obx(error, [error, c] {
        // Both conditions are needed: an error without a message would show an empty line, and a
        // message left over after the error has cleared must stay hidden.
        const bool show = c->mobileError.value() && !c->errorMessage.value().isEmpty();
        error->setText(c->errorMessage.value());
        error->setVisible(show);
    });

    if (desktop)
        column->addSpacing(16);
    else
        column->addWidget(SignInPage::flexibleGap(520, form));

    auto* button = new NormalButton({.onPressed = [this] { sendOtp(); },
                                     .text = QStringLiteral("Send OTP"),
                                     .height = 54,
                                     .borderRadius = 12,
                                     .isLoading = {c, c->isLoading}},
                                    form);
    button->setObjectName(QStringLiteral("sendOtpButton"));
    auto* shake = new ShakeWidget(button, form);
    // Refers to the button of the form built last, which is the one the validation in submit has
    // to address.
    m_shakeKey = shake;
    column->addWidget(shake);
    column->addSpacing(16);
    column->addWidget(SignInPage::linkLine(QStringLiteral("By continuing, you agree to our "), QStringLiteral("Terms & Conditions"),
                                           QStringLiteral("termsLine"),
                                           [] {
                                               if (QWidget* focused = QApplication::focusWidget())
                                                   focused->clearFocus();
                                               bx::startDetached(AppNavigation::toNamed(QStringLiteral("/terms")), QStringLiteral("open /terms"));
                                           },
                                           form));
    m_form = form;
    return form;
}

void Login::sendOtp() { bx::startDetached(submit(), QStringLiteral("send OTP")); }

// Checks the input and then starts the sign-in. The page may close during the validation, so
// everything after it depends on the guarded pointers.
QCoro::Task<void> Login::submit()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QPointer<Login> self(this);
    QPointer<LoginController> c(m_controller);
    // The controller is tested again inside the check, as it may be gone by the time the check
    // runs; that counts as invalid.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, [c] { return c && c->validateFields(); });
    if (!valid || !self || !c)
        co_return;
    // Comes after the validation, so only an accepted number completes the autofill context.
    bx::Autofill::finishAutofillContext(m_form);
    // Kept apart from the sign-in so that a slow or failing token service cannot hold it up.
    bx::startDetached(_saveFcmTokenIfNeeded(), QStringLiteral("store the push token"));
    bx::startDetached(c->login(), QStringLiteral("sign in"));
}
