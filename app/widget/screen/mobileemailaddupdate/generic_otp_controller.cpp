/*
 * Runs a verification by one-time codes, first for a mobile number and then for a name and e-mail.
 * Each call checks its input, takes a press on the shared m_request so that one request runs at a
 * time, asks the server and then sets the flags that tell a view which section to show. The e-mail
 * step needs a user id, which comes from a server reply, from the constructor or from loaded data.
 * A verified value can be opened for editing again; the texts from before the edit are kept so
 * that a cancel can restore them.
 */
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/json/record_schema.h"
#include "app/models/json/success_flag.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QWidget>
#include <simdjson.h>

namespace {

using Json = nlohmann::ordered_json;

// The replies of the four calls: the status, the message, the ids the server may hand out and,
// for the mobile verification, whether the e-mail is verified already and the person on file.
struct OtpReply {
    bx::json::AnyValue status;
    std::optional<QString> message;
    bx::json::AnyValue userId;
    bx::json::AnyValue employeeId;
    bx::json::AnyValue verifyEmail;
    bx::json::AnyValue user;

    static OtpReply fromJson(const simdjson::dom::element& json);
    bool succeeded() const { return bx::json::isSuccess(status.json(), bx::json::SuccessRule::NumberOne); }
    // An empty message counts as missing, so a toast shows the fallback and not a blank.
    QString messageOr(const QString& fallback) const { return message && !message->isEmpty() ? *message : fallback; }
    // `user_id`, else `employee_id`, as text; none when both are absent.
    std::optional<QString> personId() const
    {
        if (!userId.isEmpty())
            return userId.text();
        if (!employeeId.isEmpty())
            return employeeId.text();
        return std::nullopt;
    }
    // A text of the `user` object, empty when absent.
    QString userText(const char* key) const
    {
        const Json& object = user.json();
        // A missing user, one that is not an object, and an unknown key all end here with an empty
        // text.
        if (!object.is_object() || !object.contains(key))
            return {};
        const Json& value = object.at(key);
        if (value.is_string())
            return QString::fromStdString(value.get<std::string>());
        // A value that is neither text nor null is written out as JSON: 12 gives "12" and true
        // gives "true".
        return value.is_null() ? QString() : QString::fromStdString(value.dump());
    }
};

} // namespace

// Ties the JSON keys to the members. Keys not listed here do not reach the record; the mobile
// callback gets the whole reply through replyMap instead.
BX_READ_ONLY_RECORD(OtpReply,
    field("status", &Self::status, any),
    field("message", &Self::message, text),
    field("user_id", &Self::userId, any),
    field("employee_id", &Self::employeeId, any),
    field("verify_email", &Self::verifyEmail, any),
    field("user", &Self::user, any))

namespace {

// The JSON library keeps its strings as UTF-8 in std::string, so Qt texts are converted before
// they go into a body.
std::string utf8(const QString& text) { return text.toStdString(); }

QString callingCode(const std::optional<Country>& country) { return country ? country->callingCode : QString(); }

// A field controller that has been destroyed reads as empty text, which the name, e-mail and code
// checks reject.
QString textOf(const QPointer<TextEditingController>& text) { return text ? text->text() : QString(); }

// The order of the tests picks the message. A reply that was parsed but refused shows the server's
// own words or `refused`, an HTTP error shows its reason phrase, and anything else shows the error
// text. The last case passes no context to the toast, unlike the other two.
void failureToast(const CallResult<OtpReply>& reply, const QString& refused, const QString& httpPrefix, const QString& thrownPrefix,
                  QWidget* context)
{
    if (reply.hasRecord())
        ModernToast::showError(reply->messageOr(refused), context);
    else if (reply.isHttpError())
        ModernToast::showError(httpPrefix + httpReasonPhrase(reply.statusCode()), context);
    else
        ModernToast::showError(thrownPrefix + reply.errorText(), nullptr);
}

Json replyMap(const QByteArray& body)
{
    // The false switches exceptions off, so a malformed body gives a discarded value. That is not
    // an object, and like a list or a bare text it becomes an empty object.
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

} // namespace

// These texts go to the server as `is_verify`. Without a default case a compiler can warn about a
// role that is added but not handled; the last return covers a value outside the enum.
QString otpRoleName(OtpRole role)
{
    switch (role) {
    case OtpRole::branch:
        return QStringLiteral("branch");
    case OtpRole::partner:
        return QStringLiteral("partner");
    case OtpRole::employee:
        return QStringLiteral("employee");
    case OtpRole::salesman:
        return QStringLiteral("salesman");
    }
    return {};
}

GenericOtpController::GenericOtpController(EmailVerified onEmail, MobileVerified onMobile, OtpRole otpRole,
                                           std::optional<QString> initialId, QObject* parent)
    : QObject(parent), role(otpRole), onEmailVerified(std::move(onEmail)), onMobileVerified(std::move(onMobile)),
      initialUserId(std::move(initialId))
{
    // Creates the text controllers at once, since several methods later call through these
    // pointers.
    ensureValidControllers();
}

GenericOtpController::~GenericOtpController() = default;

// ---- lifecycle ------------------------------------------------------------------------------

void GenericOtpController::onInit()
{
    FormValidationUX::reset();
    // With an id given, the e-mail step can start without a mobile reply. An empty id is ignored.
    if (initialUserId && !initialUserId->isEmpty())
        userId.set(*initialUserId);
    bx::startDetached(_fillDefaultCountry(), QStringLiteral("verification country"));
}

// The resend countdowns run independently of the requests, so they are stopped here when the
// controller closes.
void GenericOtpController::onClose()
{
    phoneTimer.stop();
    emailTimer.stop();
}

// The default arrives after a wait, so it is set only if no country has been chosen or loaded in
// the meantime. A failure is logged and leaves the selection as it is.
QCoro::Task<void> GenericOtpController::_fillDefaultCountry()
{
    const auto alive = bx::guard(this);
    try {
        const std::optional<Country> country = co_await CountryCodeHelper::getDefaultUserCountry();
        if (alive && country && !selectedCountry.peek())
            selectedCountry.set(country);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("GenericOtpController: Error initializing country: ") + QString::fromUtf8(e.what()));
    }
}

// A QPointer becomes null when its object is destroyed. Just those are replaced, with empty
// controllers owned by this object, so the others keep their text.
void GenericOtpController::ensureValidControllers()
{
    for (QPointer<TextEditingController>* text :
         {&mobileController, &emailController, &nameController, &phoneOtpController, &emailOtpController}) {
        if (!*text)
            *text = new TextEditingController(this);
    }
}

// Covers the error, success and typing marks but not emailEdited, which resetAll clears
// separately.
void GenericOtpController::_clearMarks()
{
    for (bx::Rx<bool>* flag : {&mobileError, &mobileSuccess, &emailError, &emailSuccess, &nameError, &nameSuccess, &phoneOtpError,
                               &emailOtpError, &isEmailTyping, &isPhoneOtpTyping, &isEmailOtpTyping})
        flag->set(false);
}

// Takes over only what is not empty, so a partial call leaves the other values alone. For the
// mobile and the e-mail alike, a verified flag closes the section, a value without the flag opens
// it with the code entry closed, and neither of the two leaves the section flags unchanged.
void GenericOtpController::loadExistingData(QString countryCode, QString email, bool emailVerified, QString existingUserId,
                                            QString mobile, bool mobileVerified, QString name)
{
    ensureValidControllers();
    if (!name.isEmpty()) {
        nameController->setText(name);
        verifiedName.set(name);
        originalName = name;
    }
    if (!email.isEmpty()) {
        emailController->setText(email);
        verifiedEmail.set(email);
        originalEmail = email;
    }
    if (!mobile.isEmpty()) {
        mobileController->setText(mobile);
        verifiedMobile.set(mobile);
        originalMobile = mobile;
    }
    if (!countryCode.isEmpty()) {
        verifiedCountryCode.set(countryCode);
        // A code that matches no country is still kept as the verified one but does not touch the
        // selected country.
        if (const auto country = CountryCodeHelper::getCountryFromCode(countryCode))
            selectedCountry.set(country);
    }
    if (!existingUserId.isEmpty())
        userId.set(existingUserId);

    if (mobileVerified) {
        isMobileVerified.set(true);
        showMobileSection.set(false);
        showMobileOtpSection.set(false);
        isEditingMobile.set(false);
    } else if (!mobile.isEmpty()) {
        isMobileVerified.set(false);
        showMobileSection.set(true);
        showMobileOtpSection.set(false);
        isEditingMobile.set(false);
    }
    if (emailVerified) {
        isEmailVerified.set(true);
        showNameEmailSection.set(false);
        showEmailOtpSection.set(false);
        isEditingEmail.set(false);
    } else if (!email.isEmpty()) {
        isEmailVerified.set(false);
        showNameEmailSection.set(true);
        showEmailOtpSection.set(false);
        isEditingEmail.set(false);
    }
    // Comes last so that the loaded values start without error or success marks.
    _clearMarks();
}

void GenericOtpController::resetAll()
{
    // Needed first, because the loop below calls through the pointers without testing them.
    ensureValidControllers();
    for (QPointer<TextEditingController>* text :
         {&mobileController, &emailController, &nameController, &phoneOtpController, &emailOtpController})
        (*text)->clear();
    _clearMarks();
    emailEdited.set(false);
    // The mobile section is the starting point of the whole course, so it is the one section flag
    // set to true.
    showMobileSection.set(true);
    for (bx::Rx<bool>* flag :
         {&showMobileOtpSection, &isMobileVerified, &showNameEmailSection, &showEmailOtpSection, &isEmailVerified, &isEditingMobile, &isEditingEmail})
        flag->set(false);
    originalMobile.clear();
    originalEmail.clear();
    originalName.clear();
    phoneTimer.stop();
    emailTimer.stop();
    for (bx::Rx<QString>* text : {&userId, &verifiedName, &verifiedEmail, &verifiedCountryCode, &verifiedMobile})
        text->set(QString());
    // selectedCountry is not cleared above, so this fills in a default only when no country was
    // selected.
    bx::startDetached(_fillDefaultCountry(), QStringLiteral("verification country"));
}

// ---- checks -----------------------------------------------------------------------------------

bool GenericOtpController::isEmailAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(text).hasMatch();
}

// The quiet form of validateMobile: it sets the same two marks but shows no toast, so it suits a
// check on every keystroke.
void GenericOtpController::validateMobileField()
{
    const bool valid = MobileValidator::validateMobile(textOf(mobileController).trimmed(), selectedCountry.peek()).isValid;
    mobileError.set(!valid);
    mobileSuccess.set(valid);
}

std::optional<int> GenericOtpController::getExpectedMobileLength() const { return MobileValidator::getExpectedLength(selectedCountry.peek()); }

bool GenericOtpController::validateMobile()
{
    const ValidationResult result = MobileValidator::validateMobile(textOf(mobileController).trimmed(), selectedCountry.peek());
    mobileError.set(!result.isValid);
    mobileSuccess.set(result.isValid);
    // The validator's own message is preferred; the fixed sentence stands in when it gives none.
    if (!result.isValid)
        ModernToast::showError(result.errorMessage.value_or(QStringLiteral("Please enter a valid mobile number")), nullptr);
    return result.isValid;
}

// Any id will do, whether a reply brought it or it was known from the start.
bool GenericOtpController::validateId()
{
    if (!userId.peek().isEmpty())
        return true;
    ModernToast::showError(QStringLiteral("Please verify mobile number first"), nullptr);
    return false;
}

bool GenericOtpController::validateName()
{
    const bool valid = !textOf(nameController).trimmed().isEmpty();
    nameError.set(!valid);
    nameSuccess.set(valid);
    if (!valid)
        ModernToast::showError(QStringLiteral("Please enter a valid name Full Name"), nullptr);
    return valid;
}

bool GenericOtpController::validateEmail()
{
    const QString email = textOf(emailController).trimmed();
    const bool valid = !email.isEmpty() && isEmailAddress(email);
    emailError.set(!valid);
    emailSuccess.set(valid);
    if (!valid)
        ModernToast::showError(QStringLiteral("Please enter a valid email"), nullptr);
    return valid;
}

// A missing id ends the check before a field is marked.
bool GenericOtpController::validateEmailForm()
{
    if (!validateId())
        return false;
    // Both checks run before their results are joined, so an empty name and a bad e-mail are
    // marked in one go. Joined directly with &&, the second check would be skipped after a failed
    // name.
    const bool name = validateName();
    const bool email = validateEmail();
    return name && email;
}

bool GenericOtpController::validateEmailOtp()
{
    // What counts here is the length of the trimmed text; whether the code is right is for the
    // server to say.
    const bool valid = textOf(emailOtpController).trimmed().size() == kOtpLength;
    emailOtpError.set(!valid);
    if (!valid)
        ModernToast::showError(QStringLiteral("Please enter a valid 4-digit OTP"), nullptr);
    return valid;
}

bool GenericOtpController::validateMobileOtp()
{
    const bool valid = textOf(phoneOtpController).trimmed().size() == kOtpLength;
    phoneOtpError.set(!valid);
    if (!valid)
        ModernToast::showError(QStringLiteral("Please enter a valid 4-digit OTP"), nullptr);
    return valid;
}

// Without a shake key the check runs directly. With one, the validation helper runs the same check
// and is given the view and the key. Callers await the answer in both cases.
QCoro::Task<bool> GenericOtpController::_check(QWidget* context, ShakeKey shakeKey, std::function<bool()> check)
{
    if (!shakeKey)
        co_return check();
    co_return co_await FormValidationUX::runValidation(context, shakeKey, FormValidationUX::SyncValidator(std::move(check)));
}

// ---- sends ------------------------------------------------------------------------------------

QCoro::Task<void> GenericOtpController::sendMobileOtp(QWidget* context, bool isResend, ShakeKey shakeKey)
{
    // The view can be closed during the waits. A null context means the caller has no view, so the
    // run is given up only when a context was passed and has since gone, which is what `context &&
    // !view` tests.
    const QPointer<QWidget> view(context);
    // A resend skips the field check and goes straight to the request.
    if (!isResend && !co_await _check(context, shakeKey, [this] { return validateMobile(); }))
        co_return;
    // An empty press means that another request of this controller is still running; the call then
    // ends without a message. Otherwise it is held until the coroutine finishes.
    auto press = m_request.tryStart();
    if (!press)
        co_return;
    Json body{{"countryCode", utf8(callingCode(selectedCountry.peek()))}, {"phoneno", utf8(textOf(mobileController))}};
    // A first send for a new person has no id yet, so the key is left out rather than sent empty.
    if (!userId.peek().isEmpty())
        body["user_id"] = utf8(userId.peek());
    const auto reply = co_await serverCall<OtpReply>(this, {.endpoint = QStringLiteral("send_resend_otp"), .body = std::move(body)});
    if (context && !view)
        co_return;
    if (reply.ok()) {
        // This id is what verifyMobileOtp asks for before it sends the code.
        if (const auto id = reply->personId())
            userId.set(*id);
        ModernToast::showSuccess(reply->messageOr(isResend ? QStringLiteral("OTP resent successfully") : QStringLiteral("Mobile OTP sent successfully")),
                                 view);
        if (!isResend)
            showMobileOtpSection.set(true);
        // Started after success, for a first send and a resend alike, so a failed send does not
        // begin a new countdown.
        startMobileResendTimer();
        co_return;
    }
    failureToast(reply, isResend ? QStringLiteral("Failed to resend OTP") : QStringLiteral("Failed to send OTP"), QStringLiteral("Error: "),
                 QStringLiteral("Error: "), view);
}

QCoro::Task<void> GenericOtpController::sendEmailOtp(QWidget* context, bool isResend, ShakeKey shakeKey)
{
    const QPointer<QWidget> view(context);
    // A resend skips the name and e-mail checks. It still needs the id, which validateEmailForm
    // would have tested, so that test is made here.
    if (isResend) {
        if (userId.peek().isEmpty()) {
            ModernToast::showError(QStringLiteral("Please verify mobile number first"), nullptr);
            co_return;
        }
    } else if (!co_await _check(context, shakeKey, [this] { return validateEmailForm(); })) {
        co_return;
    }
    auto press = m_request.tryStart();
    if (!press)
        co_return;
    Json body{{"user_id", utf8(userId.peek())}, {"username", utf8(textOf(nameController))}, {"email", utf8(textOf(emailController))}};
    const auto reply = co_await serverCall<OtpReply>(this, {.endpoint = QStringLiteral("send_resend_email_otp"), .body = std::move(body)});
    if (context && !view)
        co_return;
    // Unlike the mobile send, this one takes no id from the reply: the request could not start
    // without one.
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(isResend ? QStringLiteral("OTP resent successfully") : QStringLiteral("Email OTP sent successfully")),
                                 view);
        if (!isResend)
            showEmailOtpSection.set(true);
        startEmailResendTimer();
        co_return;
    }
    failureToast(reply, isResend ? QStringLiteral("Failed to resend OTP") : QStringLiteral("Failed to send OTP"), QStringLiteral("Error: "),
                 QStringLiteral("Exception: "), view);
}

void GenericOtpController::startMobileResendTimer() { phoneTimer.start(); }
void GenericOtpController::startEmailResendTimer() { emailTimer.start(); }

// ---- verifications ------------------------------------------------------------------------------

QCoro::Task<bool> GenericOtpController::verifyEmailOtp(QWidget* context, ShakeKey shakeKey)
{
    const QPointer<QWidget> view(context);
    // Clears the mark of the previous attempt, so a failure below shows as a new one.
    emailOtpError.set(false);
    // The check may itself wait, so the view is tested here as well as after the request.
    if (!co_await _check(context, shakeKey, [this] { return validateEmailOtp(); }) || (context && !view))
        co_return false;
    if (userId.peek().isEmpty()) {
        ModernToast::showError(QStringLiteral("Please verify mobile number first"), view);
        co_return false;
    }
    auto press = m_request.tryStart();
    if (!press)
        co_return false;
    Json body{{"user_id", utf8(userId.peek())},
              {"username", utf8(textOf(nameController))},
              {"email", utf8(textOf(emailController))},
              {"otp", utf8(textOf(emailOtpController))},
              {"is_verify", utf8(otpRoleName(role))}};
    const auto reply = co_await serverCall<OtpReply>(this, {.endpoint = QStringLiteral("verify_email"), .body = std::move(body)});
    if (context && !view)
        co_return false;
    // A refusal by the server and a failed request both mark the code field; the toast tells them
    // apart.
    if (!reply.ok()) {
        emailOtpError.set(true);
        failureToast(reply, QStringLiteral("OTP verification failed"), QStringLiteral("OTP verification failed: "), QStringLiteral("Error: "), view);
        co_return false;
    }
    if (const auto id = reply->personId())
        userId.set(*id);
    ModernToast::showSuccess(reply->messageOr(QStringLiteral("Email OTP verified successfully")), view);
    isEmailVerified.set(true);
    isEditingEmail.set(false);
    // The server's spelling wins, and the trimmed field text stands in when the reply has none.
    // Both values also become the originals.
    const QString name = reply->userText("username").isEmpty() ? textOf(nameController).trimmed() : reply->userText("username");
    const QString email = reply->userText("email").isEmpty() ? textOf(emailController).trimmed() : reply->userText("email");
    verifiedName.set(name);
    originalName = name;
    verifiedEmail.set(email);
    originalEmail = email;
    showEmailOtpSection.set(false);
    showNameEmailSection.set(false);
    // Given back before the callback runs, so the callback can start another request on this
    // controller. Held any longer, the press would make that request end silently.
    press.reset();
    if (onEmailVerified) {
        try {
            co_await onEmailVerified(userId.peek());
        } catch (const std::exception& e) {
            emailOtpError.set(true);
            ModernToast::showError(QStringLiteral("Error: ") + QString::fromUtf8(e.what()), nullptr);
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<bool> GenericOtpController::verifyMobileOtp(QWidget* context, ShakeKey shakeKey)
{
    // Takes the same course as verifyEmailOtp, but a success can complete both steps when the
    // server reports the e-mail as verified already.
    const QPointer<QWidget> view(context);
    phoneOtpError.set(false);
    if (!co_await _check(context, shakeKey, [this] { return validateMobileOtp(); }) || (context && !view))
        co_return false;
    // An id is normally there after sendMobileOtp has succeeded, hence the wording of the toast.
    if (userId.peek().isEmpty()) {
        ModernToast::showError(QStringLiteral("Please send OTP first"), view);
        co_return false;
    }
    // A fourth character typed again while the check runs asks nothing more.
    auto press = m_request.tryStart();
    if (!press)
        co_return false;
    Json body{{"countryCode", utf8(callingCode(selectedCountry.peek()))},
              {"phoneno", utf8(textOf(mobileController).trimmed())},
              {"user_id", utf8(userId.peek())},
              {"otp", utf8(textOf(phoneOtpController).trimmed())},
              {"is_verify", utf8(otpRoleName(role))}};
    const auto reply = co_await serverCall<OtpReply>(this, {.endpoint = QStringLiteral("verify_phone"), .body = std::move(body)});
    if (context && !view)
        co_return false;
    if (!reply.ok()) {
        phoneOtpError.set(true);
        failureToast(reply, QStringLiteral("OTP verification failed"), QStringLiteral("OTP verification failed: "), QStringLiteral("Error: "), view);
        co_return false;
    }
    if (const auto id = reply->personId())
        userId.set(*id);
    ModernToast::showSuccess(reply->messageOr(QStringLiteral("Mobile OTP verified successfully")), view);
    isMobileVerified.set(true);
    showMobileSection.set(false);
    isEditingMobile.set(false);
    showMobileOtpSection.set(false);
    const QString mobile = textOf(mobileController).trimmed();
    // The accepted number becomes both the verified value and the original, so the two agree until
    // the next edit.
    originalMobile = mobile;
    verifiedMobile.set(mobile);
    verifiedCountryCode.set(callingCode(selectedCountry.peek()));
    // The record and the whole body are copied out here, so the steps after the callback's wait
    // work on their own data.
    const OtpReply record = reply.record();
    const Json map = replyMap(reply.bodyBytes());
    // Given back early for the same reason as in verifyEmailOtp.
    press.reset();
    try {
        // Runs before the e-mail state is settled: the callback finds the mobile marked as
        // verified and the e-mail flags as they were.
        if (onMobileVerified)
            co_await onMobileVerified(userId.peek(), map);
        // A 1 means the e-mail was verified earlier, so that step can be skipped, provided both a
        // name and an e-mail are known from the reply or the fields. If the reply has an e-mail
        // but no username and the name field is empty, the section opens after all.
        if (record.verifyEmail.text() == QLatin1String("1")) {
            const QString name = record.userText("username").isEmpty() ? textOf(nameController).trimmed() : record.userText("username");
            const QString email = record.userText("email").isEmpty() ? textOf(emailController).trimmed() : record.userText("email");
            if (!name.isEmpty() && !email.isEmpty()) {
                isEmailVerified.set(true);
                showNameEmailSection.set(false);
                showEmailOtpSection.set(false);
                verifiedName.set(name);
                originalName = name;
                verifiedEmail.set(email);
                originalEmail = email;
                // The e-mail callback follows the mobile one within the same call, so a caller
                // must be ready for both.
                if (onEmailVerified)
                    co_await onEmailVerified(userId.peek());
            } else {
                isEmailVerified.set(false);
                showNameEmailSection.set(true);
            }
        } else {
            showNameEmailSection.set(true);
        }
    } catch (const std::exception& e) {
        // An exception from either callback ends up here and turns the result into false.
        phoneOtpError.set(true);
        ModernToast::showError(QStringLiteral("Error: ") + QString::fromUtf8(e.what()), nullptr);
        co_return false;
    }
    co_return true;
}

// ---- typing -------------------------------------------------------------------------------------

void GenericOtpController::onMobileTyped(const QString& text)
{
    // Just the ASCII digits are collected; QChar::isDigit would let digits of other scripts
    // through as well.
    QString digits;
    for (const QChar ch : text) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    }
    // The limit depends on the selected country. With a limit of 10, twelve digits are cut to the
    // first ten, and since the field receives the collected digits, spaces and signs disappear
    // with them.
    const int most = MobileValidator::getMaxLength(selectedCountry.peek());
    if (digits.size() > most && mobileController)
        mobileController->setText(digits.left(most));
    // Reads the field and not `text`, so it has to come after the cut.
    validateMobileField();
}

// Emptying the name while typing takes away the success mark but sets no error; that is left to
// validateName.
void GenericOtpController::onNameTyped(const QString& text)
{
    nameError.set(false);
    nameSuccess.set(!text.trimmed().isEmpty());
}

// An unfinished address just lacks the success mark. The error mark waits for validateEmail, so
// the user is not told off in the middle of typing.
void GenericOtpController::onEmailTyped(const QString& text)
{
    emailEdited.set(true);
    isEmailTyping.set(true);
    emailError.set(false);
    const QString trimmed = text.trimmed();
    emailSuccess.set(!trimmed.isEmpty() && isEmailAddress(trimmed));
}

// ---- changing a verified value -------------------------------------------------------------------

void GenericOtpController::_leaveMobileOtp()
{
    // Drops a half-entered code with its marks and stops the countdown. Whether the code section
    // is visible is left to the caller.
    ensureValidControllers();
    phoneOtpController->clear();
    phoneOtpError.set(false);
    isPhoneOtpTyping.set(false);
    phoneTimer.stop();
}

void GenericOtpController::_leaveEmailOtp()
{
    ensureValidControllers();
    emailOtpController->clear();
    emailOtpError.set(false);
    isEmailOtpTyping.set(false);
    emailTimer.stop();
}

void GenericOtpController::editMobileNumber()
{
    ensureValidControllers();
    // An empty field is refilled from the verified number first, so the edit starts from it and
    // the line below stores it as the original.
    if (mobileController->text().isEmpty() && !verifiedMobile.peek().isEmpty())
        mobileController->setText(verifiedMobile.peek());
    originalMobile = mobileController->text();
    isEditingMobile.set(true);
    showMobileSection.set(true);
    showMobileOtpSection.set(false);
    // The verification is withdrawn as soon as the edit begins, not when the text changes.
    // cancelEditMobile or a new successful verification sets it again.
    isMobileVerified.set(false);
    validateMobileField();
    _leaveMobileOtp();
}

// Expects editMobileNumber to have run before: it sets the verified flag without asking the
// server, on the ground that the restored number is the one from before the edit.
void GenericOtpController::cancelEditMobile()
{
    ensureValidControllers();
    mobileController->setText(originalMobile);
    isEditingMobile.set(false);
    showMobileSection.set(false);
    showMobileOtpSection.set(false);
    isMobileVerified.set(true);
    _leaveMobileOtp();
}

// Closes the code entry but keeps the number and the edit state, so the number can be corrected
// and a new code requested.
void GenericOtpController::resetMobileOtpState()
{
    showMobileOtpSection.set(false);
    _leaveMobileOtp();
}

// The name and the e-mail are verified together, so they are also refilled, remembered and
// reopened as a pair.
void GenericOtpController::editEmail()
{
    ensureValidControllers();
    if (emailController->text().isEmpty() && !verifiedEmail.peek().isEmpty())
        emailController->setText(verifiedEmail.peek());
    if (nameController->text().isEmpty() && !verifiedName.peek().isEmpty())
        nameController->setText(verifiedName.peek());
    originalEmail = emailController->text();
    originalName = nameController->text();
    isEditingEmail.set(true);
    showNameEmailSection.set(true);
    showEmailOtpSection.set(false);
    isEmailVerified.set(false);
    // The marks are worked out here directly, because validateName and validateEmail would show
    // toasts when the section opens.
    nameSuccess.set(!nameController->text().trimmed().isEmpty());
    const QString email = emailController->text().trimmed();
    emailSuccess.set(!email.isEmpty() && isEmailAddress(email));
    nameError.set(false);
    emailError.set(false);
    _leaveEmailOtp();
}

// The counterpart of cancelEditMobile, with the same precondition: editEmail must have stored both
// originals before.
void GenericOtpController::cancelEditEmail()
{
    ensureValidControllers();
    emailController->setText(originalEmail);
    nameController->setText(originalName);
    isEditingEmail.set(false);
    showNameEmailSection.set(false);
    showEmailOtpSection.set(false);
    isEmailVerified.set(true);
    _leaveEmailOtp();
}

// Keeps the name, the e-mail and the edit state, and closes just the code entry.
void GenericOtpController::resetEmailOtpState()
{
    showEmailOtpSection.set(false);
    _leaveEmailOtp();
}
