/*
 * Loads the support contacts, prefills the feedback form from them, checks and sends that form,
 * and turns phone values into dial and chat links. onInit connects the live checks and starts the
 * fetch; its reply fills contactUsData and the name, mobile and e-mail fields, then the profile
 * supplies the business name. The checks write their outcome into observable flags, which
 * submission recomputes before it posts. A stored message clears the form. onClose raises
 * isDisposed, which the fetch path tests after each wait. The phone and link helpers depend only
 * on their arguments.
 */
#include "app/widget/screen/contactus/controller/contact_us_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QRegularExpression>

#include <exception>

// The build may point the fallback dial target elsewhere (-D).
#ifndef BRONTIVEX_SUPPORT_HELPLINE
#define BRONTIVEX_SUPPORT_HELPLINE "+912040001000"
#endif

namespace {

// QChar::isDigit also accepts digits of other scripts, so the bound of 128 keeps just 0 to 9. "+91
// 98765-43210" gives "919876543210".
QString digitsOf(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            out += c;
    }
    return out;
}

// The number goes into the path as it is, so callers strip the plus sign and blanks and add the
// country code first.
QUrl chatLink(const QString& number) { return QUrl(QStringLiteral("https://wa.me/") + number); }

// One field check's outcome into its two flags.
void setFlags(bx::Rx<bool>& error, bx::Rx<bool>& valid, bool passed)
{
    // After a check the two flags are opposites. Both are false only while a field counts as
    // unchecked: at the start and after clearForm.
    error.set(!passed);
    valid.set(passed);
}

} // namespace

// The five fields are children of the controller, so Qt deletes them with it and the pointers need
// no clean-up.
ContactUsController::ContactUsController(QObject* parent)
    : QObject(parent),
      nameController(new TextEditingController(this)),
      mobileController(new TextEditingController(this)),
      emailController(new TextEditingController(this)),
      messageController(new TextEditingController(this)),
      businessNameController(new TextEditingController(this))
{
    bx::screenController<CustomListController>();
}

ContactUsController::~ContactUsController() = default;

void ContactUsController::onInit()
{
    // Connected before the fetch starts, so that text written by the reply passes through the same
    // checks as typed text.
    setupTextFieldListeners();
    // The controller is passed as a parameter, not captured: a coroutine copies its parameters
    // into its frame, while captures would die with the temporary lambda at the first suspension.
    bx::startDetached([](ContactUsController* self) -> QCoro::Task<> { co_await self->fetchContactUsData(); }(this),
                      QStringLiteral("fetch contact us"));
}

void ContactUsController::onClose()
{
    // Raised first, so a fetch still waiting for its reply stops on resuming instead of writing
    // into the fields.
    isDisposed = true;
    for (TextEditingController* field : {nameController, mobileController, emailController, messageController, businessNameController})
        field->disconnect(this);
}

void ContactUsController::setupTextFieldListeners()
{
    connect(nameController, &TextEditingController::textChanged, this, [this] { validateName(); });
    connect(mobileController, &TextEditingController::textChanged, this, [this] { validateMobile(); });
    connect(emailController, &TextEditingController::textChanged, this, [this] { validateEmail(); });
    connect(messageController, &TextEditingController::textChanged, this, [this] { validateMessage(); });
    connect(businessNameController, &TextEditingController::textChanged, this, [this] { validateBusinessName(); });
}

QCoro::Task<bool> ContactUsController::fetchContactUsData()
{
    if (isDisposed)
        co_return false;
    // Held until the coroutine returns, so the loading span covers the business name lookup too.
    const auto loading = m_loads.start();
    const auto reply = co_await serverCall<ContactUsListEntity>(this, {.endpoint = QStringLiteral("contact_us"), .body = nullptr});
    // onClose may have run during the wait, so the earlier test no longer counts.
    if (isDisposed)
        co_return false;
    // A failed fetch is logged without a toast and leaves the previous contacts and field texts in
    // place.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Contact Us data: ") + reply.errorText());
        co_return false;
    }
    if (!reply.hasRecord())
        co_return false;
    const ContactUsListEntity data = reply.record();
    contactUsData.set(data);
    if (data.user) {
        nameController->setText(data.user->name.value_or(QString()));
        mobileController->setText(withoutCallingCode(data.user->phoneno.value_or(QString()), selectedCountry.peek()));
        emailController->setText(data.user->email.value_or(QString()));
    }
    // Called directly because a reply without a user sets no text, and mobileEditable below needs
    // a current result.
    validateMobile();
    // Decided once per fetch, not in validateMobile; otherwise the field would lock under the
    // user's hands as soon as the typed number became valid.
    mobileEditable.set(!mobileValid.peek());
    co_await _fillBusinessName();
    co_return !isDisposed;
}

// Catches its own exceptions, so a failed profile lookup leaves the contacts loaded and the fetch
// still reports success.
QCoro::Task<void> ContactUsController::_fillBusinessName()
{
    try {
        auto* holder = bx::screenController<ProfileDetailController>();
        if (!holder->profile.peek())
            co_await bx::ownedBy(this, holder->fetchUserProfile(false, true));
        // The profile controller can be removed during the wait as well, so both objects are
        // tested before either is read.
        if (isDisposed || bx::isGone(holder))
            co_return;
        // The first non-empty source wins: the text in the profile screen's field, then the stored
        // business profile, then the company name in the other profile data.
        QString name = holder->businessName->text().trimmed();
        const auto& profile = holder->profile.peek();
        if (name.isEmpty() && profile && profile->bussinessProfileData)
            name = profile->bussinessProfileData->businessName.value_or(QString());
        if (name.isEmpty() && profile && profile->otherProfileData)
            name = profile->otherProfileData->companyName.text();
        businessNameController->setText(name);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching business name for Contact Us: ") + QString::fromUtf8(e.what()));
    }
}

void ContactUsController::validateName()
{
    // Blanks alone would be sent as an empty name.
    setFlags(nameError, nameValid, nameController->text().trimmed().size() >= 2);
}

void ContactUsController::validateMobile()
{
    const ValidationResult result = MobileValidator::validateMobile(mobileController->text().trimmed(), selectedCountry.peek());
    mobileValid.set(result.isValid);
    mobileError.set(!result.isValid);
    mobileErrorText.set(result.errorMessage.value_or(QString()));
}

void ContactUsController::validateEmail() { setFlags(emailError, emailValid, isValidEmail(emailController->text())); }

void ContactUsController::validateMessage()
{
    // Blanks alone would be sent as an empty message.
    setFlags(messageError, messageValid, !messageController->text().trimmed().isEmpty());
}

void ContactUsController::validateBusinessName()
{
    setFlags(businessNameError, businessNameValid, !businessNameController->text().trimmed().isEmpty());
}

void ContactUsController::validateFeedbackType()
{
    const auto& type = selectedFeedbackType.peek();
    feedbackTypeError.set(!type || type->isEmpty());
}

// Runs all the checks before looking at any flag, so one press marks every wrong field and not
// just the first.
bool ContactUsController::validateAllFields()
{
    validateName();
    validateMobile();
    validateEmail();
    validateMessage();
    validateBusinessName();
    validateFeedbackType();
    if (mobileError.peek() && !mobileErrorText.peek().isEmpty()) {
        ModernToast::showError(mobileErrorText.peek(), nullptr);
        return false;
    }
    if (nameError.peek() || mobileError.peek() || emailError.peek() || messageError.peek() || businessNameError.peek()
        || feedbackTypeError.peek())
        return false;
    for (TextEditingController* field : {nameController, mobileController, emailController, messageController, businessNameController}) {
        if (field->text().isEmpty())
            return false;
    }
    const auto& type = selectedFeedbackType.peek();
    return type && !type->isEmpty();
}

void ContactUsController::setFeedbackType(const QString& type)
{
    // Set before the check, which reads the selection and not the argument.
    selectedFeedbackType.set(type);
    validateFeedbackType();
}

std::optional<int> ContactUsController::getExpectedMobileLength() const
{
    return MobileValidator::getExpectedLength(selectedCountry.peek());
}

QCoro::Task<bool> ContactUsController::submitContactForm()
{
    // Held until the coroutine returns. A second press meanwhile gets false at once, with no toast
    // and no second request.
    const auto press = m_sending.tryStart();
    if (!press)
        co_return false;
    // Checked before the loading count starts, so a refused form never shows as loading.
    if (!validateAllFields()) {
        ModernToast::showError(QStringLiteral("Please fill all fields correctly"), nullptr);
        co_return false;
    }
    const auto loading = m_loads.start();
    const auto& country = selectedCountry.peek();
    // The body copies all values before the wait; edits made while the request runs don't change
    // what is sent.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["feedback_type"] = selectedFeedbackType.peek().value_or(QString()).toStdString();
    body["name"] = nameController->text().trimmed().toStdString();
    body["countryCode"] = country ? country->callingCode.toStdString() : std::string();
    body["phone"] = mobileController->text().trimmed().toStdString();
    body["email"] = emailController->text().trimmed().toStdString();
    body["message"] = messageController->text().trimmed().toStdString();
    body["business_name"] = businessNameController->text().trimmed().toStdString();
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("contact_us_store"), .body = body});
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(QStringLiteral("Message sent successfully")), nullptr);
        clearForm();
        co_return true;
    }
    // A rejection shows the server's own message if it has one, an HTTP error shows its reason
    // phrase, and anything else is logged in detail while the user sees a general text.
    if (reply.isRejected())
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to send message")), nullptr);
    else if (reply.isHttpError())
        ModernToast::showError(QStringLiteral("Failed to send message: ") + httpReasonPhrase(reply.statusCode()), nullptr);
    else {
        AppLogger::e(QStringLiteral("Error submitting contact form: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong. Please try again."), nullptr);
    }
    co_return false;
}

void ContactUsController::clearForm()
{
    // The mobile number stays: its field may be locked, and the user could not type it again.
    for (TextEditingController* field : {nameController, businessNameController, emailController, messageController})
        field->clear();
    selectedFeedbackType.set(QStringLiteral("General"));
    // Must follow the clearing above, since emptying a field runs its live check and would leave
    // the fresh form marked with errors.
    for (bx::Rx<bool>* flag : {&nameError, &nameValid, &mobileError, &mobileValid, &emailError, &emailValid, &messageError,
                               &messageValid, &businessNameError, &businessNameValid, &feedbackTypeError})
        flag->set(false);
    mobileErrorText.set(QString());
}

void ContactUsController::markTyped(bx::Rx<bool>& error, bx::Rx<bool>& valid, const QString& text)
{
    // Blank text drops the valid mark but leaves the error flag as the live check set it.
    const bool filled = !text.trimmed().isEmpty();
    if (filled)
        error.set(false);
    valid.set(filled);
}

bool ContactUsController::isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return !text.isEmpty() && pattern.match(text).hasMatch();
}

// "020 1, ,020 2" gives two lines; an empty value gives an empty list.
QStringList ContactUsController::phoneLines(const QString& value)
{
    QStringList out;
    for (const QString& part : value.split(QLatin1Char(','))) {
        const QString line = part.trimmed();
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

QUrl ContactUsController::dialLink(const QString& line)
{
    QString number = line;
    number.remove(QLatin1Char(' '));
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    return link;
}

QUrl ContactUsController::helplineWhatsAppLink(const QString& line)
{
    QString number = line;
    number.remove(QLatin1Char('+'));
    number.remove(QLatin1Char(' '));
    // Counted after the removals: "98765 43210" has ten characters and becomes "919876543210",
    // while "+91 98765 43210" already has twelve and gets no second prefix.
    if (number.size() == 10)
        number.prepend(QStringLiteral("91"));
    return chatLink(number);
}

QUrl ContactUsController::managerWhatsAppLink(const std::optional<QString>& phone)
{
    QString number = digitsOf(phone.value_or(QString()));
    // Every ten-digit number is a local one, also one starting with 91.
    if (number.size() == 10)
        number.prepend(QStringLiteral("91"));
    return chatLink(number);
}

QString ContactUsController::supportHelplineNumber() { return QStringLiteral(BRONTIVEX_SUPPORT_HELPLINE); }

QString ContactUsController::withoutCallingCode(const QString& phone, const std::optional<Country>& country)
{
    // India stands in while no country is selected.
    const Country local = country.value_or(CountryList::byCode(QStringLiteral("IN")));
    const QString code = digitsOf(local.callingCode);
    const QString trimmed = phone.trimmed();
    // Every text starts with an empty code, so without this exit a number with a plus sign would
    // lose its sign.
    if (code.isEmpty())
        return trimmed;
    if (trimmed.startsWith(QLatin1Char('+'))) {
        const QString digits = digitsOf(trimmed);
        // With code 91, "+91 98765 43210" becomes "9876543210"; a number under another code keeps
        // its plus sign and spacing.
        return digits.startsWith(code) ? digits.mid(code.size()) : trimmed;
    }
    const QString digits = digitsOf(trimmed);
    const std::optional<int> length = MobileValidator::getExpectedLength(local);
    // Without a plus sign, the leading digits may belong to the local number, so the total length
    // decides. With code 91 and a local length of ten, "919876543210" loses its prefix, while the
    // ten digits "9198765432" stay whole. Text with separators is returned trimmed only.
    if (length && digits.size() == code.size() + *length && digits.startsWith(code) && digits == trimmed)
        return digits.mid(code.size());
    return trimmed;
}
