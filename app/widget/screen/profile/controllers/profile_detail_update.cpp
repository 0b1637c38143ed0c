// The own-profile page's operations: the checks before a save, the multipart save, and the
// change of the mobile number and the e-mail address by one-time password.

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/utils/helper/gst_validator.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/web/web_menu_data.h"
#include "app/widget/common/responsive_helper.h"
#include "app/slots/feature_slots.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace {

using Json = nlohmann::ordered_json;
using Reply = CallResult<StatusReply>;

// Only a reply with a parsed record can carry the server's own message; an HTTP error or a thrown
// request gets the fallback.
QString messageOr(const Reply& reply, const QString& fallback) { return reply.hasRecord() ? reply->messageOr(fallback) : fallback; }

std::string utf8(const QString& text) { return text.toStdString(); }

QString callingCodeOf(const std::optional<Country>& country) { return country ? country->callingCode : QString(); }

// A missing date becomes an empty string, so the save still sends the key; 5 March 2024 goes out
// as 2024-03-05.
QString dateText(const std::optional<QDate>& date) { return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// The two marks are separate so that both can be off, which is how the checks below show an
// optional field left empty: neither wrong nor confirmed.
void setMarks(bx::Rx<bool>& error, bx::Rx<bool>& valid, bool errorOn, bool validOn)
{
    error.set(errorOn);
    valid.set(validOn);
}

// The one toast of a failed contact request: the server's refusal, an HTTP status, or what
// the request helper threw.
void toastFailure(const Reply& reply, const QString& refused, const QString& httpPrefix, const QString& thrownPrefix)
{
    // The order sorts the three outcomes: a record means the server answered and refused, then
    // comes a bare HTTP status, and what is left is an error text from the request itself. The
    // callers come here after ok() was false.
    if (reply.hasRecord())
        ModernToast::showError(messageOr(reply, refused), nullptr);
    else if (reply.isHttpError())
        ModernToast::showError(httpPrefix + httpReasonPhrase(reply.statusCode()), nullptr);
    else
        ModernToast::showError(thrownPrefix + reply.errorText(), nullptr);
}

} // namespace

// ---- checks ---------------------------------------------------------------------------------

bool ProfileDetailController::validateUsername()
{
    // A required field: text of nothing but spaces counts as empty, and exactly one of the two
    // marks ends up on.
    const bool ok = !username->text().trimmed().isEmpty();
    setMarks(usernameError, usernameValid, !ok, ok);
    return ok;
}

bool ProfileDetailController::validateLocation()
{
    const bool ok = !location->text().trimmed().isEmpty();
    setMarks(locationError, locationValid, !ok, ok);
    return ok;
}

// The address is optional, so this cannot fail; it just switches the valid mark on when there is
// text and clears the error mark.
bool ProfileDetailController::validateAddress()
{
    setMarks(addressError, addressValid, false, !address->text().trimmed().isEmpty());
    return true;
}

bool ProfileDetailController::validateAadhar()
{
    // Outside employee mode the field does not count: the check passes and leaves the marks as
    // they were.
    if (!isEmployeeMode.peek())
        return true;
    const QString text = aadharNumber->text().trimmed();
    // Empty is allowed and must clear both marks, or a mark from earlier text would stay on the
    // emptied field.
    if (text.isEmpty()) {
        setMarks(aadharError, aadharValid, false, false);
        return true;
    }
    // Exactly twelve digits. Trimming removes outer spaces only, so 123456789012 passes and 1234
    // 5678 9012 does not. The pattern is static, so it is built once and reused.
    static const QRegularExpression pattern(QStringLiteral("^\\d{12}$"));
    const bool ok = pattern.match(text).hasMatch();
    setMarks(aadharError, aadharValid, !ok, ok);
    return ok;
}

bool ProfileDetailController::validatePan()
{
    if (!isEmployeeMode.peek())
        return true;
    // The check runs on an upper-case copy, so lower-case letters pass too; the text in the field
    // is not changed.
    const QString text = panNumber->text().trimmed().toUpper();
    if (text.isEmpty()) {
        setMarks(panError, panValid, false, false);
        return true;
    }
    const bool ok = GstValidator::isWellFormedPan(text);
    setMarks(panError, panValid, !ok, ok);
    return ok;
}

// Optional and without a format rule: the method returns true in either mode and, for an employee,
// sets the valid mark when there is text.
bool ProfileDetailController::validateLightBill()
{
    if (isEmployeeMode.peek())
        setMarks(lightBillError, lightBillValid, false, !lightBillNumber->text().trimmed().isEmpty());
    return true;
}

bool ProfileDetailController::validateDrivingLicence()
{
    if (isEmployeeMode.peek())
        setMarks(drivingLicenceError, drivingLicenceValid, false, !drivingLicenceNumber->text().trimmed().isEmpty());
    return true;
}

// Runs the checks in order and stops at the first failure, so the user sees one toast at a time.
// The username is checked for everyone, the location in employee mode, the business phones and GST
// number for a customer login, and the identity numbers last, again in employee mode. True means
// the form may be saved; the save itself is a separate call.
QCoro::Task<bool> ProfileDetailController::validateProfileFields()
{
    showValidation.set(true);
    triggerInitialValidationForProfile();
    if (!validateUsername()) {
        ModernToast::showError(QStringLiteral("Please enter username"), nullptr);
        co_return false;
    }
    if (isEmployeeMode.peek()) {
        if (!validateLocation()) {
            ModernToast::showError(QStringLiteral("Please enter location"), nullptr);
            co_return false;
        }
        // Called for its marks alone; the result is ignored because validateAddress returns true
        // whatever the text.
        validateAddress();
    }

    // The stored login type is read after a turn of the event loop, as the store's reads
    // are asynchronous: the form kit keeps only the toasts before this point quiet.
    co_await pause(0);
    // ownedBy ties the wait to this controller: if the controller goes away meanwhile, the wait
    // ends with OwnerGone instead of resuming on a dead object. A login type that is not stored
    // becomes an empty string and so does not count as a customer.
    const QString type = (co_await bx::ownedBy(this, LoginTypeHelper::getLoginType())).value_or(QString());
    if (type == Role::kCustomer) {
        if (!customerBusinessPhone->text().trimmed().isEmpty() && !validateCustomerBusinessPhone()) {
            ModernToast::showError(QStringLiteral("Please enter a valid business phone number"), nullptr);
            co_return false;
        }
        // Pairs each extra phone with its own country and the prefix that tells the user which
        // number the toast is about. The first phone is handled apart because it has marks of its
        // own.
        const struct {
            TextEditingController* phone;
            const CountryRx* country;
            QString prefix;
        } extras[] = {{customerBusinessPhone2, &customerBusinessCountry2, QStringLiteral("Phone 2: ")},
                      {customerBusinessPhone3, &customerBusinessCountry3, QStringLiteral("Phone 3: ")}};
        for (const auto& extra : extras) {
            // Both extra numbers are optional, and an empty one is skipped without a toast.
            const QString text = extra.phone->text().trimmed();
            if (text.isEmpty())
                continue;
            const std::optional<Country> own = extra.country->peek();
            // An extra phone with no country chosen is judged by the rules of the first business
            // phone's country.
            const ValidationResult result = MobileValidator::validateMobile(text, own ? own : customerBusinessCountry.peek());
            if (!result.isValid) {
                ModernToast::showError(extra.prefix + result.errorMessage.value_or(QStringLiteral("Invalid number")), nullptr);
                co_return false;
            }
        }
        const QString gst = customerGstNumber->text().trimmed().toUpper();
        // Fifteen characters: two digits, five letters, four digits, a letter, a digit 1 to 9 or a
        // letter, a fixed Z, and a last digit or letter. 27ABCDE1234F1Z5 matches; with a 0 in
        // place of the 1 before the Z it does not. Lower-case input passes because the copy was
        // put in upper case first.
        static const QRegularExpression gstPattern(QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z]{1}[1-9A-Z]{1}Z[0-9A-Z]{1}$"));
        if (!gst.isEmpty() && !gstPattern.match(gst).hasMatch()) {
            ModernToast::showError(QStringLiteral("Please enter a valid GST number"), nullptr);
            co_return false;
        }
    }
    // The identity numbers below belong to employee mode, so for anyone else the form is complete
    // here.
    if (!isEmployeeMode.peek())
        co_return true;
    // validateAadhar and validatePan accept an empty field, so the save stops here just for text
    // of the wrong form.
    if (!validateAadhar()) {
        ModernToast::showError(QStringLiteral("Please enter Aadhar number"), nullptr);
        co_return false;
    }
    if (!validatePan()) {
        ModernToast::showError(QStringLiteral("Please enter PAN number"), nullptr);
        co_return false;
    }
    // These two set marks and return true in every case, so there is no result to act on.
    validateLightBill();
    validateDrivingLicence();
    co_return true;
}

// ---- save -----------------------------------------------------------------------------------

std::optional<bx::BusyFlag::Hold> ProfileDetailController::_startRequest()
{
    // isLoading also covers the profile load: one request of the holder at a time.
    if (isLoading.peek())
        return std::nullopt;
    // Yields a hold on the busy flag, or nothing when another request has it. The caller must keep
    // the hold alive for as long as its request runs, since letting go of it frees the flag for
    // the next one.
    return m_request.tryStart();
}

// Collects the picked files and the form's text, uploads them in one multipart request, then
// refreshes the home and leaves the page. The field checks are not run here; the caller has to
// await validateProfileFields first. The parameters are taken by value because the coroutine
// outlives the call that started it.
QCoro::Task<void> ProfileDetailController::updateUserProfile(QString statuses, std::vector<MultipartFile> files, QWidget* context)
{
    // Starting an edit of the number or the address clears its verified flag, and verifying or
    // cancelling sets it again, so an unfinished contact change blocks the save.
    if (!(isMobileVerified.peek() && isEmailVerified.peek())) {
        ModernToast::showError(QStringLiteral("Please complete mobile and email verification first"), nullptr);
        co_return;
    }
    // A second press while a request is running returns silently; the first one goes on.
    auto press = _startRequest();
    if (!press)
        co_return;
    // The page can be closed during the waits below; the QPointer then turns null where a raw
    // pointer would dangle.
    const QPointer<QWidget> page(context);

    // The two roles come from different sources, the stored login type and the page's mode flag,
    // and are tested separately, so each adds its own files and fields. The form is read after
    // this wait and without another one before the upload, so files and fields come from the same
    // state of the page.
    const bool customer = (co_await bx::ownedBy(this, LoginTypeHelper::getLoginType())).value_or(QString()) == Role::kCustomer;
    const bool employee = isEmployeeMode.peek();

    QStringList paths;
    QStringList labels;
    // Adds a path and its label together so that the two lists grow in step. An employee with a
    // new photo and a PAN PDF, and no files passed in, gets two paths and the labels profile,pan.
    const auto add = [&](const QString& path, const QString& label) {
        paths << path;
        labels << label;
    };
    if (const auto photo = profileImage.peek())
        add(*photo, QStringLiteral("profile"));
    // Files handed in by the caller bring their labels in statuses, a comma-separated list.
    // Without files the list is ignored, so no label is sent for a file that is not there. Empty
    // parts are dropped: "a, b," gives a and b.
    if (!files.empty()) {
        for (const QString& part : statuses.split(QLatin1Char(','), Qt::SkipEmptyParts))
            labels << part.trimmed();
    }
    if (employee) {
        for (const std::optional<DocumentImage>& document : otherDocuments.peek()) {
            // A slot may be empty or hold a document without a picked file; neither adds anything
            // to the upload.
            if (document && document->file && !document->file->isEmpty())
                add(*document->file, document->title.isEmpty() ? QStringLiteral("other document") : document->title);
        }
        // The identity documents picked on the page go with the save, each image else its PDF.
        const struct {
            // Pointers to the controller's own fields let one loop serve the four documents; the
            // status is the label sent with the file.
            const FileRx* image;
            const FileRx* pdf;
            const char* status;
        } identity[] = {{&aadharImage, &aadharPdf, "aadhar"},
                        {&panImage, &panPdf, "pan"},
                        {&lightBillImage, &lightBillPdf, "light_bill"},
                        {&drivingLicenceImage, &drivingLicencePdf, "driving_licence"}};
        for (const auto& slot : identity) {
            // The setters of these documents do not clear the other format, so both an image and a
            // PDF may be set. The image then wins, and one file per document is sent.
            if (const auto file = slot.image->peek() ? slot.image->peek() : slot.pdf->peek())
                add(*file, QString::fromLatin1(slot.status));
        }
    }
    if (customer) {
        // The GST setters keep just one of image and PDF, so this picks whichever is there.
        if (const auto gst = customerGstImage.peek() ? customerGstImage.peek() : customerGstPdf.peek())
            add(*gst, QStringLiteral("gst"));
    }

    // Values go out as strings, and one that is not set is sent as an empty string rather than
    // left out. The employee and customer keys are added for their role alone, so other saves do
    // not mention them.
    Json fields = Json::object();
    fields["username"] = utf8(username->text());
    fields["location"] = utf8(location->text());
    fields["address"] = utf8(address->text());
    fields["city"] = utf8(city.peek());
    fields["state"] = utf8(state.peek());
    fields["country"] = utf8(country.peek());
    fields["latitude"] = utf8(latitude.peek());
    fields["longitude"] = utf8(longitude.peek());
    fields["birthday_date"] = utf8(dateText(birthDate.peek()));
    fields["anniversary_date"] = utf8(dateText(anniversaryDate.peek()));
    if (employee) {
        fields["aadhar_number"] = utf8(aadharNumber->text());
        fields["pan_number"] = utf8(panNumber->text());
        fields["light_bill_number"] = utf8(lightBillNumber->text());
        fields["driving_licence_number"] = utf8(drivingLicenceNumber->text());
    }
    if (customer) {
        fields["company_name"] = utf8(companyName->text().trimmed());
        const auto workType = selectedWorkType.peek();
        // The id is sent as text, 7 as "7"; no work type chosen, or one without an id, gives an
        // empty string.
        fields["work_type_id"] = utf8(workType && workType->id ? QString::number(*workType->id) : QString());
        fields["business_countrycode"] = utf8(callingCodeOf(customerBusinessCountry.peek()));
        fields["business_phoneno"] = utf8(customerBusinessPhone->text().trimmed());
        fields["business_countrycode2"] = utf8(callingCodeOf(customerBusinessCountry2.peek()));
        fields["business_phoneno2"] = utf8(customerBusinessPhone2->text().trimmed());
        fields["business_countrycode3"] = utf8(callingCodeOf(customerBusinessCountry3.peek()));
        fields["business_phoneno3"] = utf8(customerBusinessPhone3->text().trimmed());
        fields["gst_number"] = utf8(customerGstNumber->text().trimmed());
    }
    // Built after all files are collected, since every block above may still add labels.
    fields["user_image_status"] = utf8(labels.join(QLatin1Char(',')));

    MultipartOptions parts;
    parts.fields = fields;
    parts.fileField = QStringLiteral("user_image[]");
    // With nothing picked on the page the entry is left out instead of being sent with an empty
    // list.
    if (!paths.isEmpty())
        parts.fileFields = {{QStringLiteral("user_image[]"), paths}};
    // The caller's files are moved into the request; the local vector must not be used after this.
    parts.multipartFiles = std::move(files);
    const auto reply = co_await serverUpload<StatusReply>(this, ServerUpload{.endpoint = QStringLiteral("update_user_profile"), .parts = std::move(parts)});

    // A record means the server answered, which may still be a refusal, so ok() is tested inside.
    // On any failure the page stays open with its input, and the hold is released when the
    // coroutine ends.
    if (reply.hasRecord()) {
        AppLogger::d(QStringLiteral("User profile update: ") + QString::fromUtf8(reply.bodyBytes()));
        if (!reply.ok()) {
            ModernToast::showError(messageOr(reply, QStringLiteral("Failed to update profile")), nullptr);
            co_return;
        }
        ModernToast::showSuccess(QStringLiteral("Profile updated successfully"), nullptr);
        // The refresh runs while the busy flag is still held, so no second save can start during
        // it.
        co_await _refreshHomeAfterSave();
        // Freed before leaving, as _leavePageAfterSave waits 300 ms in all and does no request of
        // its own.
        press.reset();
        co_await _leavePageAfterSave(page);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to update profile"), nullptr);
        AppLogger::e(QStringLiteral("Failed response: ") + QString::fromUtf8(reply.bodyBytes()));
    } else {
        AppLogger::e(QStringLiteral("Error updating profile: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Error updating profile: ") + reply.errorText(), nullptr);
    }
}

QCoro::Task<void> ProfileDetailController::_refreshHomeAfterSave()
{
    // The save may have completed the profile: the home reloads its registration step so that
    // it stops asking for one. Twice on the business home, then the salesman's; a step that
    // still does not load leaves the page all the same.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first load that succeeds ends the method; any failure is logged and leads to the
        // next attempt, and after the second to the salesman's home.
        try {
            BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get();
            // Thrown and caught right below, so that a missing home takes the same path as a
            // failed load.
            if (!home)
                throw std::runtime_error("no business home is registered");
            co_await bx::ownedBy(this, home->fetchStep());
            co_return;
        } catch (const bx::OwnerGone&) {
            // A home removed while it loads ends its own load, not this save.
            if (bx::isGone(this))
                throw;
            AppLogger::d(QStringLiteral("[updateProfile] registration step: the home went away"));
        } catch (const std::exception& e) {
            AppLogger::d(QStringLiteral("[updateProfile] registration step: ") + QString::fromUtf8(e.what()));
        }
    }
    try {
        SalesmanHomeAccess* salesman = FeatureSlot<SalesmanHomeAccess>::get();
        if (!salesman)
            throw std::runtime_error("no salesman home is registered");
        co_await bx::ownedBy(this, salesman->fetchStep());
    } catch (const bx::OwnerGone&) {
        // If this controller is gone the exception must travel on, or the save would continue on a
        // destroyed object. A salesman home that went away is simply ignored, as there is no
        // further fallback.
        if (bx::isGone(this))
            throw;
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("[updateProfile] salesman registration step: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ProfileDetailController::_leavePageAfterSave(QWidget* context)
{
    // Guards the page again, because the method pauses twice before it uses it.
    const QPointer<QWidget> page(context);
    co_await pause(100);
    // An open dialog has to go first, or the step back below could meet the dialog instead of the
    // page. If the helper cannot close it, the root navigator goes back one step.
    if (AppDialogHelper::openCount() > 0 && !AppDialogHelper::maybePop()) {
        if (bx::Navigator* root = bx::Navigation::root(); root && root->canPop())
            root->back();
    }
    // Closes one more dialog if another is still open; deeper stacks are not unwound.
    if (AppDialogHelper::openCount() > 0)
        AppDialogHelper::maybePop();
    co_await pause(200);

    // Looked up after the pauses, since the page may have closed in between; own is then null.
    bx::Navigator* own = page ? bx::Navigator::of(page) : nullptr;
    if (page && ResponsiveHelper::isWebDesktop(page)) {
        WebMenuData::activeNestedRoute.set(QString());
        // Inside the desktop shell that closes the page; a page on the root navigator (no
        // shell holds it) goes back as on a narrow window.
        if (own && own->id() == bx::Navigation::NestedId)
            co_return;
    }
    // The navigator that holds the page is preferred; the general back is used when there is none
    // or it has nothing to pop.
    if (own && own->canPop())
        own->back();
    else
        bx::Navigation::back();
}

// ---- contact change -------------------------------------------------------------------------

QCoro::Task<QString> ProfileDetailController::_contactUserId()
{
    // The loaded profile is the first choice and needs no wait; the key-value store is asked only
    // when it has no id.
    if (const auto p = profile.peek(); p && p->id)
        co_return QString::number(*p->id);
    try {
        const auto store = co_await bx::ownedBy(this, Constants::store());
        const QString key = QString::fromLatin1(StoreKeys::kUserId);
        // The kind is checked before reading, so a value stored as something other than an integer
        // is passed over and the result is empty.
        if (store->kindOf(key) == bx::ValueKind::Integer)
            co_return QString::number(store->getInt(key).value_or(0));
    } catch (const std::exception& e) {
        // A failed read does not stop the contact change: the request goes out with an empty
        // user_id and the server decides.
        AppLogger::e(QStringLiteral("Error reading user id: ") + QString::fromUtf8(e.what()));
    }
    co_return QString();
}

// Picks the address to be replaced: the profile's, else the one kept when the edit began, else the
// typed text. In the last case the requests carry the same text as email and new_email.
QString ProfileDetailController::_contactEmail() const
{
    if (!profileEmail.peek().isEmpty())
        return profileEmail.peek();
    if (!originalEmail.isEmpty())
        return originalEmail;
    return email->text();
}

// Shared by the four one-time-password calls. An empty optional means there is nothing to report,
// because another request was running or the page has closed, and the callers return without a
// toast. A reply that is present may still be a failure, so callers must test ok().
QCoro::Task<std::optional<CallResult<StatusReply>>> ProfileDetailController::_contactRequest(QString endpoint, nlohmann::ordered_json fields,
                                                                                           QWidget* context)
{
    // Held to the end of the coroutine, so the flag covers the read of the user id as well as the
    // call.
    const auto press = _startRequest();
    if (!press)
        co_return std::nullopt;
    const QPointer<QWidget> page(context);
    Json body{{"user_id", utf8(co_await _contactUserId())}};
    // The caller's fields are added after user_id; one with the same key would replace it.
    for (auto& [key, value] : fields.items())
        body[key] = value;
    CallResult<StatusReply> reply = co_await serverCall<StatusReply>(this, {.endpoint = endpoint, .body = std::move(body)});
    // A reply that comes after the page it was asked from closed is dropped.
    if (context && !page)
        co_return std::nullopt;
    co_return reply;
}

// Ten digits is the fallback when the validator knows no length for the country.
int ProfileDetailController::getExpectedMobileLength() const { return MobileValidator::getExpectedLength(mobileCountry()).value_or(10); }

// The quiet variant: it updates the error mark without a toast, whereas validateMobile also tells
// the user why.
void ProfileDetailController::validateMobileField()
{
    mobileError.set(!MobileValidator::validateMobile(mobile->text().trimmed(), mobileCountry.peek()).isValid);
}

bool ProfileDetailController::validateMobile()
{
    const ValidationResult result = MobileValidator::validateMobile(mobile->text().trimmed(), mobileCountry.peek());
    mobileError.set(!result.isValid);
    if (!result.isValid)
        ModernToast::showError(result.errorMessage.value_or(QStringLiteral("Please enter a valid mobile number")), nullptr);
    return result.isValid;
}

// Asks for a code for the typed number. A resend skips the check and leaves the page's step flags
// alone, since the code entry is already showing.
QCoro::Task<void> ProfileDetailController::sendToChangeMobileOtp(QWidget* context, bool isResend)
{
    if (!isResend && !validateMobile())
        co_return;
    const auto reply = co_await _contactRequest(QStringLiteral("change_mobile"),
                                                {{"phoneno", utf8(mobile->text())}, {"countryCode", utf8(callingCodeOf(mobileCountry.peek()))}}, context);
    if (!reply)
        co_return;
    if (!reply->ok()) {
        toastFailure(*reply, isResend ? QStringLiteral("Failed to resend OTP") : QStringLiteral("Failed to send OTP"),
                     isResend ? QStringLiteral("Error: ") : QStringLiteral("Failed to send OTP: "), QStringLiteral("Error: "));
        co_return;
    }
    ModernToast::showSuccess(messageOr(*reply, isResend ? QStringLiteral("OTP resent") : QStringLiteral("OTP sent")), nullptr);
    // The first send moves the page from offering the code to waiting for it. This happens after
    // success only, so a failed send can be tried again from the same step.
    if (!isResend) {
        showSendMobileOtp.set(false);
        isMobileOtpSent.set(true);
    }
    // Started for a first send and a resend alike, but not after a failure, which therefore costs
    // no waiting time.
    startMobileResendTimer();
}

void ProfileDetailController::startMobileResendTimer() { mobileResendTimer.start(); }
void ProfileDetailController::startEmailResendTimer() { emailResendTimer.start(); }

bool ProfileDetailController::validateMobileOtp()
{
    if (mobileOtp->text().trimmed().size() >= 4)
        return true;
    ModernToast::showError(QStringLiteral("Please enter a valid 4-digit OTP"), nullptr);
    return false;
}

// Sends the number, its calling code and the password together. A refused code changes no flag, so
// the user can correct it and try again.
QCoro::Task<void> ProfileDetailController::verifyToChangeMobileOtp(QWidget* context)
{
    if (!validateMobileOtp())
        co_return;
    const auto reply = co_await _contactRequest(QStringLiteral("verify_mobile_otp"),
                                                {{"phoneno", utf8(mobile->text())},
                                                 {"countryCode", utf8(callingCodeOf(mobileCountry.peek()))},
                                                 {"otp", utf8(mobileOtp->text())}},
                                                context);
    if (!reply)
        co_return;
    if (!reply->ok()) {
        toastFailure(*reply, QStringLiteral("Mobile OTP verification failed"), QStringLiteral("Mobile OTP verification failed: "),
                     QStringLiteral("Error: "));
        co_return;
    }
    ModernToast::showSuccess(messageOr(*reply, QStringLiteral("Mobile OTP verified")), nullptr);
    isMobileVerified.set(true);
    isEditingMobile.set(false);
    // The verified number becomes the one a later cancel returns to, and the country saved for the
    // old number is dropped with it.
    originalMobile = mobile->text();
    m_countryBeforeMobileEdit.reset();
    isMobileOtpSent.set(false);
    showSendMobileOtp.set(false);
}

// Must run while the field still holds the verified number: that text and its country are what
// cancelEditMobile restores. Clearing isMobileVerified blocks updateUserProfile until the change
// is verified or cancelled.
void ProfileDetailController::editMobileNumber()
{
    originalMobile = mobile->text();
    m_countryBeforeMobileEdit = mobileCountry.peek();
    isEditingMobile.set(true);
    showSendMobileOtp.set(true);
    isMobileOtpSent.set(false);
    isMobileVerified.set(false);
    mobileOtp->clear();
}

void ProfileDetailController::cancelEditMobile()
{
    mobile->setText(originalMobile);
    // The verified number comes back with its own country; a code sent for the abandoned
    // number is no longer waited for.
    if (m_countryBeforeMobileEdit)
        mobileCountry.set(m_countryBeforeMobileEdit);
    m_countryBeforeMobileEdit.reset();
    mobileError.set(false);
    isMobileOtpSent.set(false);
    mobileOtp->clear();
    // The next edit must not inherit the waiting time of the abandoned one.
    mobileResendTimer.stop();
    isEditingMobile.set(false);
    showSendMobileOtp.set(false);
    // Set without asking the server, because the number is back to what it was before the edit.
    isMobileVerified.set(true);
}

bool ProfileDetailController::isEmailAddress(const QString& text)
{
    // The part before the @ is either dot-separated pieces, none of them empty, or a quoted
    // string. The domain is either four numbers in square brackets or dotted labels ending in at
    // least two letters, so a bare host name such as localhost is refused. The anchors make the
    // whole text count, and outer spaces fail.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return pattern.match(text).hasMatch();
}

QCoro::Task<void> ProfileDetailController::sendToChangeEmailOtp(QWidget* context, bool isResend)
{
    // A first send needs a username and a well-formed address; a resend repeats a request that
    // already passed these checks.
    if (!isResend) {
        if (username->text().isEmpty()) {
            ModernToast::showError(QStringLiteral("Please enter username"), context);
            co_return;
        }
        if (email->text().isEmpty() || !isEmailAddress(email->text())) {
            ModernToast::showError(QStringLiteral("Please enter a valid email"), context);
            co_return;
        }
    }
    const auto reply = co_await _contactRequest(QStringLiteral("change_email"),
                                                {{"email", utf8(_contactEmail())}, {"new_email", utf8(email->text())}}, context);
    if (!reply)
        co_return;
    if (!reply->ok()) {
        // Just the thrown case is logged here; the toast covers all three kinds of failure.
        if (reply->threw())
            AppLogger::e(QStringLiteral("Error updating email: ") + reply->errorText());
        toastFailure(*reply, QStringLiteral("Failed to send email OTP"), QStringLiteral("Failed to update email: "),
                     QStringLiteral("Something went wrong. Please try again.: "));
        co_return;
    }
    ModernToast::showSuccess(messageOr(*reply, isResend ? QStringLiteral("Email OTP resent") : QStringLiteral("Email OTP sent")), nullptr);
    // The e-mail change has one step flag, where the mobile change also hides its send control.
    if (!isResend)
        isEmailOtpSent.set(true);
    startEmailResendTimer();
}

bool ProfileDetailController::validateEmailOtp()
{
    if (emailOtp->text().trimmed().size() == 4)
        return true;
    ModernToast::showError(QStringLiteral("Please enter a valid 4-digit email OTP"), nullptr);
    return false;
}

// Names the old and the new address along with the code. Success ends the edit and lets the save
// through again; failure leaves everything as it was for another try.
QCoro::Task<void> ProfileDetailController::verifyToChangeEmailOtp(QWidget* context)
{
    if (!validateEmailOtp())
        co_return;
    const auto reply = co_await _contactRequest(
        QStringLiteral("verify_email_otp"), {{"email", utf8(_contactEmail())}, {"new_email", utf8(email->text())}, {"otp", utf8(emailOtp->text())}},
        context);
    if (!reply)
        co_return;
    if (!reply->ok()) {
        toastFailure(*reply, QStringLiteral("Email verification failed"), QStringLiteral("Email verification failed: "), QStringLiteral("Error: "));
        co_return;
    }
    ModernToast::showSuccess(messageOr(*reply, QStringLiteral("Email verified")), nullptr);
    isEmailVerified.set(true);
    isEditingEmail.set(false);
    // From now on a cancelled edit returns to the new address.
    originalEmail = email->text();
    isEmailOtpSent.set(false);
}

// Keeps the current address for cancelEditEmail, so it must run before the text is changed. As
// with the mobile number, the save is blocked until the edit ends.
void ProfileDetailController::editEmail()
{
    originalEmail = email->text();
    isEditingEmail.set(true);
    isEmailOtpSent.set(false);
    isEmailVerified.set(false);
    emailOtp->clear();
}

// Puts back the kept address and drops the pending code and timer; the address counts as verified
// again because it is the one from before the edit.
void ProfileDetailController::cancelEditEmail()
{
    email->setText(originalEmail);
    isEmailOtpSent.set(false);
    emailOtp->clear();
    emailResendTimer.stop();
    isEditingEmail.set(false);
    isEmailVerified.set(true);
}

// ---- picks and the customer block ---------------------------------------------------------------

void ProfileDetailController::setProfileImage(std::optional<QString> file) { profileImage.set(std::move(file)); }
// The image and PDF setters of the identity documents do not touch each other; updateUserProfile
// chooses between the two when it saves. Passing nothing clears the pick.
void ProfileDetailController::setAadharImage(std::optional<QString> file) { aadharImage.set(std::move(file)); }
void ProfileDetailController::setAadharPdf(std::optional<QString> file) { aadharPdf.set(std::move(file)); }
void ProfileDetailController::setPanImage(std::optional<QString> file) { panImage.set(std::move(file)); }
void ProfileDetailController::setPanPdf(std::optional<QString> file) { panPdf.set(std::move(file)); }
void ProfileDetailController::setLightBillImage(std::optional<QString> file) { lightBillImage.set(std::move(file)); }
void ProfileDetailController::setLightBillPdf(std::optional<QString> file) { lightBillPdf.set(std::move(file)); }
void ProfileDetailController::setDrivingLicenceImage(std::optional<QString> file) { drivingLicenceImage.set(std::move(file)); }
void ProfileDetailController::setDrivingLicencePdf(std::optional<QString> file) { drivingLicencePdf.set(std::move(file)); }

// The GST certificate is held as an image or a PDF, not both: picking one drops the other.
// Clearing the image with an empty value leaves a picked PDF in place.
void ProfileDetailController::setCustomerGstImage(std::optional<QString> file)
{
    // Noted before the move, so that the decision below does not rest on a moved-from object.
    const bool given = file.has_value();
    customerGstImage.set(std::move(file));
    if (given)
        customerGstPdf.set(std::nullopt);
}

// The mirror of setCustomerGstImage: a picked PDF drops the image, an empty value leaves it.
void ProfileDetailController::setCustomerGstPdf(std::optional<QString> file)
{
    const bool given = file.has_value();
    customerGstPdf.set(std::move(file));
    if (given)
        customerGstImage.set(std::nullopt);
}

int ProfileDetailController::getExpectedCustomerBusinessPhoneLength() const
{
    return MobileValidator::getExpectedLength(customerBusinessCountry()).value_or(10);
}

// The number is optional: empty passes with both marks off, other text turns on exactly one mark
// by the rules of the chosen country. It shows no toast; validateProfileFields does that.
bool ProfileDetailController::validateCustomerBusinessPhone()
{
    const QString text = customerBusinessPhone->text().trimmed();
    if (text.isEmpty()) {
        setMarks(customerBusinessPhoneError, customerBusinessPhoneValid, false, false);
        return true;
    }
    const bool ok = MobileValidator::validateMobile(text, customerBusinessCountry.peek()).isValid;
    setMarks(customerBusinessPhoneError, customerBusinessPhoneValid, !ok, ok);
    return ok;
}
