/*
 * Holds the signed-in user's personal and business profile as observable values and text fields,
 * and fills them from one server call. A load passes a re-entry check, fetches the record, writes
 * a few keys to local storage, copies the personal and then the business block into the fields,
 * and ends by deciding whether the forms show their validation marks. Work that waits runs as
 * coroutines, so the waits are tied to this object and parameters are taken by value. The shared
 * lookup lists can be removed at the end of a session, so they are reached through two accessors
 * instead of the stored pointer. Clearing puts the fields and flags back to their starting state
 * before the object is removed from the registry.
 */
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"

#include "app/api/server_call.h"
#include "app/controllers/referral_controller.h"
#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/country/country_currency_info.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/package_info/package_info.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>

#include <exception>

namespace {

// Folds an absent value and an empty text into one case, so callers need a single isEmpty check on
// the result.
QString textOf(const bx::json::AnyValue& value) { return value.isEmpty() ? QString() : value.text(); }

// Separates a map that carries entries from an empty one; getEffectiveArguments uses this to
// decide whether to look further for arguments.
bool isNonEmptyMap(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap)
        return !value.toMap().isEmpty();
    if (value.typeId() == QMetaType::QVariantHash)
        return !value.toHash().isEmpty();
    return false;
}

bool isMap(const QVariant& value) { return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash; }

// Brings both Qt map kinds to one type so that callers can look up keys the same way. A value that
// does not convert gives an empty map, and a lookup in it yields an invalid variant, which isTrue
// and asksRequiredOnly both read as no.
QVariantMap mapOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantHash) {
        QVariantMap out;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.begin(); it != hash.end(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
    return value.toMap();
}

// Accepts a real boolean and nothing else: the text "true" or the number 1 counts as false,
// because QVariant would otherwise convert them silently.
bool isTrue(const QVariant& value) { return value.typeId() == QMetaType::Bool && value.toBool(); }

// The mode may arrive as the text "requiredOnly" or as the enum value itself, depending on who
// opened the route. Other types, including an invalid variant, mean no.
bool asksRequiredOnly(const QVariant& mode)
{
    if (mode.typeId() == QMetaType::QString)
        return mode.toString() == QLatin1String("requiredOnly");
    if (mode.metaType() == QMetaType::fromType<BusinessProfileFormMode>())
        return mode.value<BusinessProfileFormMode>() == BusinessProfileFormMode::requiredOnly;
    return false;
}

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Reads an id that the server may send as text or as a number. The text is tried first, so " 12 "
// gives 12; a number whose text is not a plain integer, such as 12.7, falls through to the cast
// and gives 12. Text such as "abc" gives none instead of 0, so it cannot match a row by accident.
std::optional<qint64> idOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 id = value.text().trimmed().toLongLong(&ok);
    if (ok)
        return id;
    if (value.isNumber())
        return qint64(value.number());
    return std::nullopt;
}

} // namespace

std::optional<QDate> parseProfileDate(const QString& text)
{
    // Outer spaces are removed first because the exact patterns below would reject them.
    const QString t = text.trimmed();
    QDate date = QDate::fromString(t, Qt::ISODate);
    // A full ISO timestamp is accepted too; the time part is dropped.
    if (!date.isValid())
        date = QDateTime::fromString(t, Qt::ISODate).date();
    // The patterns are tried in turn until one gives a valid date. "05-03-1990" fails as ISO and
    // matches the first pattern, day before month, giving 5 March 1990. An impossible day such as
    // "31-02-1990" stays invalid throughout and the function returns none.
    for (const char* pattern : {"dd-MM-yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        if (date.isValid())
            break;
        date = QDate::fromString(t, QString::fromLatin1(pattern));
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A stored date in its text form; a blank value leaves the field, one that fails to parse is logged.
static void readProfileDate(const bx::json::AnyValue& source, bx::Rx<std::optional<QDate>>& date, bx::Rx<bool>& valid, const QString& failure)
{
    const QString text = textOf(source);
    if (text.isEmpty())
        return;
    try {
        // A text in no known format gives none without throwing, and that none replaces the date
        // held so far. The valid mark is raised for a real date and otherwise left as it was.
        date.set(parseProfileDate(text));
        if (date.peek())
            valid.set(true);
    } catch (const std::exception& e) {
        AppLogger::e(failure + failureText(e));
    }
}

// ---- construction and lifecycle -------------------------------------------------------------

TextEditingController* ProfileDetailController::makeText() { return new TextEditingController(this); }

// The QObject base is built before the members, so makeText can already hand this object to the
// text controllers created in the initialiser list. Their pointers are const: the controllers are
// cleared and refilled, not replaced, so a form may keep using the same one.
ProfileDetailController::ProfileDetailController(QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      mobile(makeText()), mobileOtp(makeText()), email(makeText()), emailOtp(makeText()), username(makeText()),
      address(makeText()), location(makeText()), aadharNumber(makeText()), panNumber(makeText()), lightBillNumber(makeText()),
      drivingLicenceNumber(makeText()), companyName(makeText()), customerGstNumber(makeText()), customerBusinessPhone(makeText()),
      customerBusinessPhone2(makeText()), customerBusinessPhone3(makeText()), businessName(makeText()),
      businessGstNumber(makeText()), businessPanNumber(makeText()), businessLightBillNumber(makeText()),
      businessAddress(makeText()), businessLocation(makeText()), businessEmail(makeText()), website(makeText()),
      aboutBusiness(makeText()), businessPhone(makeText()), businessPhone2(makeText()), businessPhone3(makeText()),
      natureOfBusinessController(makeText()), coreBusinessController(makeText()), serviceNameController(makeText())
{
}

ProfileDetailController::~ProfileDetailController() = default;

// May register a new set of lists and replace the stored pointer. Code that waits should call this
// again afterwards instead of keeping the earlier result, since the lists can be swapped during
// the wait.
CustomListController* ProfileDetailController::lists()
{
    // The session clean-up may have removed the shared lists; the next use registers new ones.
    if (!customListController || bx::isGone(customListController))
        customListController = bx::screenController<CustomListController>();
    return customListController;
}

// The reading counterpart of lists(): it registers nothing and gives null when the lists are gone,
// so asking whether a field shows has no side effect.
const CustomListController* ProfileDetailController::peekLists() const
{
    return customListController && !bx::isGone(customListController) ? customListController.data() : nullptr;
}

void ProfileDetailController::onInit()
{
    // Started without waiting, so a profile load can overlap it. That is why the defaults fill
    // empty countries and leave chosen ones alone.
    bx::startDetached(_initializeDefaultCountries(), QStringLiteral("default countries"));
    _initializeAppVersion();
    const QVariant args = bx::Navigation::arguments();
    // Route arguments and the stored login type can each switch employee mode on, and neither
    // switches it off. The result therefore does not depend on which of the two finishes first.
    if (isMap(args) && isTrue(mapOf(args).value(QStringLiteral("isEmployee"))))
        isEmployeeMode.set(true);
    bx::startDetached(_checkLoginType(), QStringLiteral("login type"));
}

void ProfileDetailController::onClose()
{
    // The resend countdowns would otherwise keep ticking after the controller has been closed.
    mobileResendTimer.stop();
    emailResendTimer.stop();
}

// Reads the stored login type and turns employee mode on for the three staff roles. With nothing
// stored, both loginType and the mode keep their values; a storage failure is logged and goes no
// further, as this runs detached.
QCoro::Task<void> ProfileDetailController::_checkLoginType()
{
    try {
        const auto store = co_await bx::ownedBy(this, Constants::store());
        const auto type = store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType));
        if (type) {
            // Lower case makes the comparison with the role constants independent of how the value
            // was stored, and loginType publishes that same lower-case form.
            const QString lower = type->toLower();
            loginType.set(lower);
            if (lower == Role::kGarageEmployee || lower == Role::kShopEmployee || lower == Role::kSalesman)
                isEmployeeMode.set(true);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error checking login type for employee mode: ") + failureText(e));
    }
}

QCoro::Task<void> ProfileDetailController::_initializeDefaultCountries()
{
    try {
        const std::optional<Country> found = co_await bx::ownedBy(this, CountryCodeHelper::getDefaultUserCountry());
        if (!found)
            co_return;
        for (CountryRx* target : {&mobileCountry, &businessPhoneCountry, &businessPhoneCountry2, &businessPhoneCountry3,
                                  &customerBusinessCountry, &customerBusinessCountry2, &customerBusinessCountry3}) {
            // A profile load may have set this country while the default was being looked up, and
            // the user's own country must win.
            if (!target->peek())
                target->set(found);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error initializing default countries: ") + failureText(e));
    }
}

void ProfileDetailController::_initializeAppVersion()
{
    try {
        appVersion.set(bx::PackageInfo::current().version);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting app version: ") + failureText(e));
        // An empty version stands for unknown, so readers get a defined value after a failure.
        appVersion.set(QString());
    }
}

// Sets the target when the code is known and leaves its present country otherwise. The code is
// taken by value so the coroutine owns its text, while the target is a pointer to a member and
// needs the controller to be alive.
QCoro::Task<void> ProfileDetailController::_setCountryFromCode(QString code, CountryRx* target)
{
    try {
        if (const std::optional<Country> found = CountryCodeHelper::getCountryFromCode(code))
            target->set(found);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error setting country from code: ") + failureText(e));
    }
    // Nothing in the body waits; this statement is what makes the function a coroutine, so it can
    // be both awaited and started detached.
    co_return;
}

// ---- loading --------------------------------------------------------------------------------

QCoro::Task<void> ProfileDetailController::fetchUserProfile(bool force, bool skipCategoryData)
{
    // The check and the raising of the flag happen with no wait between them, so two calls on the
    // same thread cannot both get through. A forced call that arrives during a running load is
    // dropped too, not queued.
    if (isFetchingProfile)
        co_return;
    // A profile already held satisfies an ordinary call, so pages can ask for it freely without
    // causing another request.
    if (!force && profile.peek())
        co_return;
    if (force) {
        // The remembered category and sub-category ids belong to the earlier load. They are
        // dropped before the request goes out, so they stay dropped even if it fails.
        lastSubCategoryFetchCategoryId.reset();
        lastServiceFetchSubCategoryId.reset();
    }
    isFetchingProfile = true;
    isLoading.set(true);
    // Lowers the flags on each way out, including the early returns and an exception that unwinds
    // a wait. The guarded pointer is needed because the controller may be destroyed while the
    // coroutine is suspended, and the guard would then write to freed memory. It runs last, so the
    // forms get their closing marks while isLoading is still up.
    const auto done = qScopeGuard([self = QPointer(this)] {
        if (!self)
            return;
        self->isLoading.set(false);
        self->isPopulatingProfile.set(false);
        self->isFetchingProfile = false;
    });

    const auto reply = co_await serverCall<GetAllProfileEntity>(this, {.endpoint = QStringLiteral("getprofile")});
    if (reply.isHttpError()) {
        AppLogger::e(QStringLiteral("Failed to fetch profile: HTTP %1").arg(reply.statusCode()));
        // A failed load still settles the marks of the form, with the card photo counted as
        // missing because nothing was loaded to prove it.
        _runClosingValidation(false);
        co_return;
    }
    if (!reply.hasRecord()) {
        AppLogger::e(QStringLiteral("Error fetching profile: ") + reply.errorText());
        _runClosingValidation(false);
        co_return;
    }
    // The reply lives in the coroutine frame, so this reference stays valid across the wait below.
    const GetAllProfileEntity& entity = reply.record();
    // An explicit 0 is a refusal by the server, while a missing status passes. This exit and the
    // one for a null profile leave the marks of the form as they are.
    if (entity.status && *entity.status == 0) {
        AppLogger::w(QStringLiteral("Profile fetch failed: ") + entity.message.value_or(QString()));
        co_return;
    }
    if (!entity.profile) {
        AppLogger::w(QStringLiteral("Profile is null"));
        co_return;
    }
    try {
        // A throw halfway leaves the values copied so far in place; the handler then settles the
        // marks as for a failed load.
        co_await _applyProfile(*entity.profile, skipCategoryData);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching profile: ") + failureText(e));
        _runClosingValidation(false);
        co_return;
    }
    _runClosingValidation(true);
}

QCoro::Task<void> ProfileDetailController::_applyProfile(GetAllProfileProfile p, bool skipCategoryData)
{
    // Stored keys.
    const QString referral = p.referralLink.value_or(QString());
    // Storage is opened when there is something to write: a referral link, or a business id above
    // 0. An id of 0 or a missing one leaves the stored id untouched.
    if (!referral.isEmpty() || (p.bussinessProfileId && *p.bussinessProfileId > 0)) {
        const auto store = co_await bx::ownedBy(this, Constants::store());
        if (!referral.isEmpty()) {
            co_await bx::ownedBy(this, store->setString(QString::fromLatin1(StoreKeys::kReferralLink), referral));
            auto* referralController = bx::screenController<ReferralController>();
            // The link is saved before the referral controller hears of it, so storage already
            // holds the new value by then.
            co_await bx::ownedBy(this, referralController->updateReferralFromBackend(referral));
        }
        if (p.bussinessProfileId && *p.bussinessProfileId > 0)
            co_await bx::ownedBy(this, store->setInt(QString::fromLatin1(StoreKeys::kBussinessProfileId), *p.bussinessProfileId));
    }

    // Raised after the storage waits and just before the first field changes. The function does
    // not lower it; the guard in fetchUserProfile does, which also covers a throw.
    isPopulatingProfile.set(true);
    profile.set(p);
    // In the personal part a blank value from the server leaves the field as it is, so a partial
    // reply does not wipe what is already shown.
    if (const QString name = p.username.value_or(QString()); !name.isEmpty()) {
        username->setText(name);
        profileName.set(name);
    }
    // The edit field, the shown number and originalMobile receive the same text, so they agree
    // right after a load.
    if (const QString phone = p.phoneno.value_or(QString()); !phone.isEmpty()) {
        mobile->setText(phone);
        profilePhone.set(phone);
        originalMobile = phone;
    }
    if (const QString code = p.countryCode.value_or(QString()); !code.isEmpty()) {
        profileCountryCode.set(code);
        // Awaited so that the country is settled before the log line below reads it. An unknown
        // code keeps the earlier country, which is then what gets logged.
        co_await _setCountryFromCode(code, &mobileCountry);
        const std::optional<Country> c = mobileCountry.peek();
        AppLogger::d(QStringLiteral("Profile phone country set: ") + code + QStringLiteral(" -> ") + (c ? c->name : QString()) +
                     QStringLiteral(" (") + (c ? c->callingCode : QString()) + QStringLiteral(")"));
    }
    co_await _applyCurrency(p);
    // Needs both the server's confirmation and a number to show. The test reads profilePhone, not
    // the reply, so a number from an earlier load also counts. When it fails, none of the four
    // flags changes.
    if (p.verifySms == 1 && !profilePhone.peek().isEmpty()) {
        isMobileVerified.set(true);
        showSendMobileOtp.set(false);
        isMobileOtpSent.set(false);
        isEditingMobile.set(false);
    }
    // Unlike the phone, the e-mail is copied only when it is verified: with verifyEmail at 0 the
    // field, the shown value and originalEmail all keep what they had.
    if (const QString mail = p.email.value_or(QString()); p.verifyEmail == 1 && !mail.isEmpty()) {
        email->setText(mail);
        profileEmail.set(mail);
        originalEmail = mail;
        isEmailVerified.set(true);
        isEmailOtpSent.set(false);
        isEditingEmail.set(false);
    }

    // Personal data. A value of another JSON type than the server's usual text is taken in its
    // text form, so one odd field never stops the rest of the copy.
    if (p.otherProfileData) {
        // Refers to the by-value parameter, which the coroutine frame owns, so it survives the
        // waits further down.
        const GetAllProfileProfileOtherProfileData& o = *p.otherProfileData;
        readProfileDate(o.birthdayDate, birthDate, birthDateValid, QStringLiteral("Error parsing birth date: "));
        readProfileDate(o.anniversaryDate, anniversaryDate, anniversaryDateValid, QStringLiteral("Error parsing anniversary date: "));
        if (const QString t = textOf(o.address); !t.isEmpty())
            address->setText(t);
        if (const QString t = textOf(o.location); !t.isEmpty())
            location->setText(t);
        const std::pair<const bx::json::AnyValue*, bx::Rx<QString>*> places[] = {
            {&o.city, &city}, {&o.state, &state}, {&o.country, &country}, {&o.latitude, &latitude}, {&o.longitude, &longitude}};
        for (const auto& [source, target] : places) {
            if (!source->isEmpty())
                target->set(source->text());
        }
        // Documents already held are replaced when the reply brings images; a missing or empty
        // list leaves them alone.
        if (o.userImages && !o.userImages->isEmpty())
            _applyUserImages(*o.userImages);
        const std::pair<const bx::json::AnyValue*, TextEditingController*> texts[] = {
            {&o.aadharNumber, aadharNumber},        {&o.panNumber, panNumber},
            {&o.lightBillNumber, lightBillNumber},  {&o.drivingLicenceNumber, drivingLicenceNumber},
            {&o.companyName, companyName},          {&o.gstNumber, customerGstNumber},
            {&o.businessPhoneno, customerBusinessPhone}, {&o.businessPhoneno2, customerBusinessPhone2},
            {&o.businessPhoneno3, customerBusinessPhone3}};
        for (const auto& [source, target] : texts) {
            if (!source->isEmpty())
                target->setText(source->text());
        }
        const std::pair<const bx::json::AnyValue*, CountryRx*> countries[] = {{&o.businessCountrycode, &customerBusinessCountry},
                                                                               {&o.businessCountrycode2, &customerBusinessCountry2},
                                                                               {&o.businessCountrycode3, &customerBusinessCountry3}};
        for (const auto& [source, target] : countries) {
            if (const QString code = textOf(*source); !code.isEmpty())
                co_await _setCountryFromCode(code, target);
        }
        // Turns the stored id into a full row, since the form needs the row itself. An id sent as
        // the text "3" becomes 3 and selects the first row whose id is 3; with no match the
        // earlier selection stays.
        if (const std::optional<qint64> workType = idOf(o.workTypeId)) {
            CustomListController* shared = lists();
            // The rows are shared with other users of the lists, so they are loaded here only when
            // none are present.
            if (shared->workTypeList.peek().isEmpty())
                co_await bx::ownedBy(this, shared->fetchWorkTypes(true));
            // The lists are looked up afresh because the wait above may have seen them removed and
            // registered again.
            for (const WorkTypeListData& row : lists()->workTypeList.peek()) {
                if (row.id == workType) {
                    selectedWorkType.set(row);
                    break;
                }
            }
        }
    }

    // Business data.
    if (p.bussinessProfileData) {
        const GetAllProfileProfileBussinessProfileData& b = *p.bussinessProfileData;
        // The reply carries a single business profile; it is published as a list of one because
        // the readers of businessProfileData expect a list.
        businessProfiles.set({b});
        // Plain optional texts and loosely typed JSON values are brought to one form so that a
        // single loop can copy them. None means leave the field alone.
        const std::pair<std::optional<QString>, TextEditingController*> texts[] = {
            {b.businessName, businessName},
            {b.businessLocation, businessLocation},
            {b.businessAddress.isEmpty() ? std::nullopt : std::optional(b.businessAddress.text()), businessAddress},
            {b.businessPhoneno, businessPhone},
            {b.businessPhoneno2, businessPhone2},
            {b.businessPhoneno3, businessPhone3},
            {b.businessEmail.isEmpty() ? std::nullopt : std::optional(b.businessEmail.text()), businessEmail},
            {b.website.isEmpty() ? std::nullopt : std::optional(b.website.text()), website},
            {b.aboutBusiness.isEmpty() ? std::nullopt : std::optional(b.aboutBusiness.text()), aboutBusiness},
            {b.gstNumber.isEmpty() ? std::nullopt : std::optional(b.gstNumber.text()), businessGstNumber},
            {b.panNumber.isEmpty() ? std::nullopt : std::optional(b.panNumber.text()), businessPanNumber},
            {b.lightBillNumber.isEmpty() ? std::nullopt : std::optional(b.lightBillNumber.text()), businessLightBillNumber},
        };
        for (const auto& [source, target] : texts) {
            // The test is for presence, not for content: a business name sent as an empty text
            // does clear its field, whereas a blank username leaves the personal one untouched.
            if (source)
                target->setText(*source);
        }
        const std::pair<std::optional<QString>, bx::Rx<QString>*> places[] = {
            {b.businessCity, &businessCity},
            {b.businessState, &businessState},
            {b.businessCountry, &businessCountry},
            {b.businessLatitude, &businessLatitude},
            {b.businessLongitude, &businessLongitude},
            {b.businessArea.isEmpty() ? std::nullopt : std::optional(b.businessArea.text()), &businessArea}};
        for (const auto& [source, target] : places) {
            if (source)
                target->set(*source);
        }
        // Both ids are taken even when the category data is skipped, so the selection matches the
        // profile without the lookup lists being loaded.
        if (b.categoryId)
            selectedCategoryId = b.categoryId;
        if (b.subCategoryId)
            selectedSubCategoryId = b.subCategoryId;
        if (!skipCategoryData) {
            // None and an empty list are kept apart: none says the reply had no service list,
            // while an empty list says it had one without a usable id.
            std::optional<QList<qint64>> serviceIds;
            if (b.businessServices) {
                serviceIds.emplace();
                for (const auto& service : *b.businessServices) {
                    // A text that is not a number converts to 0 and falls to the check below, so "
                    // 12 " is kept as 12 while "abc", "0" and a missing id are left out.
                    const qint64 id = service.serviceId.value_or(QString()).trimmed().toLongLong();
                    if (id > 0)
                        serviceIds->append(id);
                }
            }
            co_await _loadBusinessCategoryData(b.categoryId, b.categoryName, serviceIds, b.subCategoryId, b.subCategoryName);
        }
        const std::pair<std::optional<QString>, CountryRx*> countries[] = {{b.businessCountrycode, &businessPhoneCountry},
                                                                            {b.businessCountrycode2, &businessPhoneCountry2},
                                                                            {b.businessCountrycode3, &businessPhoneCountry3}};
        for (const auto& [source, target] : countries) {
            // Countries without a code keep their present value, which may be the default set at
            // start. The code is copied into the detached task, so the table may go out of scope.
            if (source && !source->isEmpty())
                bx::startDetached(_setCountryFromCode(*source, target), QStringLiteral("business phone country"));
        }
    }
}

QCoro::Task<void> ProfileDetailController::_applyCurrency(GetAllProfileProfile p)
{
    // Sources are tried from the most to the least specific: the business phone's code, then the
    // user's own code, then the business country by name. A later one is used only when the
    // earlier ones are blank or do not resolve.
    const std::optional<GetAllProfileProfileBussinessProfileData>& b = p.bussinessProfileData;
    const auto present = [](const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); };
    std::optional<CountryCurrencyInfo> info;
    // The field may hold a country code or a dialling code, so the same text is offered as both
    // and the resolver decides which fits.
    if (b && present(b->businessCountrycode))
        info = CountryCurrencyResolver::resolveCountryInfo({.countryCode = b->businessCountrycode, .phoneCode = b->businessCountrycode});
    if (!info && present(p.countryCode))
        info = CountryCurrencyResolver::resolveCountryInfo({.countryCode = p.countryCode, .phoneCode = p.countryCode});
    if (!info && b && present(b->businessCountry))
        info = CountryCurrencyResolver::resolveCountryInfo({.countryName = b->businessCountry});
    // With no country found, the stored code and the currency in use stay as they were.
    if (!info)
        co_return;
    const auto store = co_await bx::ownedBy(this, Constants::store());
    // Storage is written first, so if that write throws, the running currency is not switched
    // either.
    co_await bx::ownedBy(this, store->setString(QString::fromLatin1(StoreKeys::kCountryCode), info->countryCode));
    CountryCurrencyResolver::setCurrencyCountry(info->countryCode);
    AppLogger::d(QStringLiteral("🟢 [Profile] Currency resolved: ") + info->countryName + QStringLiteral(" (") + info->countryCode +
                 QStringLiteral(") -> Code: ") + info->currencyCode + QStringLiteral(", Symbol: ") + info->currencySymbol);
}

void ProfileDetailController::_applyUserImages(const QList<GetAllProfileProfileOtherProfileDataUserImages>& images)
{
    // Emptied first because the loop appends; without this a second load would list each document
    // twice.
    otherDocuments.set({});
    for (const auto& image : images) {
        const QString url = image.imageUrl.value_or(QString()).trimmed();
        if (url.isEmpty())
            continue;
        // Compared without case or outer spaces, so " GST " and "gst" take the same branch. If
        // several images share the profile or GST type, the last one wins.
        const QString type = image.status.value_or(QString()).trimmed().toLower();
        if (type == QLatin1String("profile")) {
            profileImageUrl.set(url);
        } else if (type == QLatin1String("gst") || type == QLatin1String("customer_gst")) {
            customerGstDocumentUrl.set(url);
            // Keeps the type as the server wrote it, not the lower-case form used for the
            // comparison.
            customerGstDocumentType.set(image.status.value_or(QStringLiteral("gst")));
        } else {
            DocumentImage document;
            document.url = url;
            // A document without a type is named after the last part of its path: "files/bill.pdf"
            // gives "bill.pdf". A URL ending in a slash gives an empty title.
            document.title = type.isEmpty() ? url.section(QLatin1Char('/'), -1) : type;
            // This is the moment of loading on the application clock, not a time reported by the
            // server, so a reload renews it.
            document.createdAt = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
            // The server's own record is kept beside the derived values, so its other fields are
            // not lost.
            document.serverImage = image;
            otherDocuments.update([&](auto& list) { list.append(document); });
        }
    }
}

// Decides after a load whether the open form shows its marks. Old marks go first, so those shown
// come from the present values alone.
void ProfileDetailController::_runClosingValidation(bool loaded)
{
    resetErrorStates();
    resetSuccessStates();
    const QVariant args = getEffectiveArguments();
    const QVariantMap map = mapOf(args);
    const bool requiredOnly = formMode.peek() == BusinessProfileFormMode::requiredOnly;
    // Marks need arguments that are a map, plus one of three requests: showInitialValidation, a
    // required-only mode in the arguments, or formMode itself. An empty map is still a map, so
    // with formMode at requiredOnly it is enough; with no arguments at all, even that mode shows
    // no marks.
    if (isMap(args) && (isTrue(map.value(QStringLiteral("showInitialValidation"))) || asksRequiredOnly(map.value(QStringLiteral("mode"))) || requiredOnly)) {
        showValidation.set(true);
        const QString route = currentRouteName();
        // "businessprofile" also contains "profile", hence the second test. Required-only mode
        // concerns the business form, so it goes to the other branch whatever the route is called.
        // The comparison is case-sensitive.
        if (route.contains(QLatin1String("profile")) && !route.contains(QLatin1String("businessprofile")) && !requiredOnly) {
            triggerInitialValidationForProfile();
        } else {
            triggerInitialValidation();
            bool photo = false;
            if (loaded && profile.peek() && profile.peek()->bussinessProfileData) {
                const auto& images = profile.peek()->bussinessProfileData->businessImages;
                // Looks at the first business image alone, and an image without a URL does not
                // count. A list whose second image is complete but whose first has no URL still
                // leaves the photo missing.
                photo = images && !images->isEmpty() && !images->first().imageUrl.value_or(QString()).isEmpty();
            }
            cardBoardImageMissing.set(!photo);
        }
    } else {
        showValidation.set(false);
    }
}

QString ProfileDetailController::currentRouteName() const
{
    // On a wide window the profile pages open in the desktop shell's navigator.
    if (const bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId)) {
        const QString route = nested->currentRoute();
        // An empty nested route means the shell shows no page of its own, so the main navigator is
        // asked instead.
        if (!route.isEmpty())
            return route;
    }
    return bx::Navigation::currentRoute();
}

// Finds the first non-empty argument map, trying the navigation's own arguments and then those of
// the current page. If neither has entries, the original value comes back, possibly an empty map
// or no map at all, so callers must check its type.
QVariant ProfileDetailController::getEffectiveArguments() const
{
    const QVariant args = bx::Navigation::arguments();
    if (isNonEmptyMap(args))
        return args;
    // The shell's navigator comes before the root one because on a wide window it holds the
    // profile page.
    const bx::Navigator* context = bx::Navigation::navigator(bx::Navigation::NestedId);
    if (!context)
        context = bx::Navigation::root();
    if (!context)
        return args;
    try {
        const QVariant routeArgs = context->currentSettings().arguments;
        if (isNonEmptyMap(routeArgs))
            return routeArgs;
    } catch (const std::exception&) {
        // A route that cannot be looked up asks for nothing.
    }
    return args;
}

// ---- clean-up -------------------------------------------------------------------------------

void ProfileDetailController::clearProfileData()
{
    // Returns the holder to the state of a fresh session without destroying it, so widgets still
    // bound to the fields see them empty instead of losing them. A new field that holds user data
    // must be added to one of the groups below.
    isEmployeeMode.set(false);
    loginType.set(QString());
    // Set on its own because its resting value is true, while the flags in the loop below rest at
    // false.
    showSendMobileOtp.set(true);
    for (bx::Rx<bool>* flag : {&isMobileOtpSent, &isMobileVerified, &isEmailOtpSent, &isEmailVerified, &isEditingMobile, &isEditingEmail})
        flag->set(false);
    originalMobile.clear();
    originalEmail.clear();
    for (TextEditingController* text :
         {mobile, email, mobileOtp, emailOtp, username, address, location, aadharNumber, panNumber, lightBillNumber, drivingLicenceNumber,
          companyName, customerGstNumber, customerBusinessPhone, customerBusinessPhone2, customerBusinessPhone3, businessName,
          businessGstNumber, businessPanNumber, businessLightBillNumber, businessAddress, businessLocation, businessPhone, businessPhone2,
          businessPhone3, businessEmail, website, aboutBusiness, natureOfBusinessController, coreBusinessController, serviceNameController})
        text->clear();
    for (bx::Rx<bool>* flag :
         {&mobileError, &emailError, &mobileOtpError, &emailOtpError, &emailValid, &usernameError, &addressError, &locationError,
          &aadharError, &panError, &lightBillError, &drivingLicenceError, &usernameValid, &addressValid, &locationValid, &aadharValid,
          &panValid, &lightBillValid, &drivingLicenceValid, &companyNameError, &customerGstError, &customerBusinessPhoneError,
          &companyNameValid, &customerGstValid, &customerBusinessPhoneValid, &businessNameError, &businessGstError, &businessPanError,
          &businessLightBillError, &businessAddressError, &businessLocationError, &businessPhoneError, &natureOfBusinessError,
          &coreBusinessError, &serviceNameError})
        flag->set(false);
    for (bx::Rx<QString>* text : {&city, &state, &country, &latitude, &longitude, &businessCity, &businessState, &businessCountry,
                                  &businessArea, &businessLatitude, &businessLongitude})
        text->set(QString());
    // Besides hiding the old data, this lets the next unforced fetchUserProfile go to the server;
    // a profile still held would make it return at once.
    profile.set(std::nullopt);
    businessProfiles.set({});
    otherDocuments.set({});
    selectedServiceIds.set({});
    selectedCategoryId.reset();
    selectedSubCategoryId.reset();
    selectedWorkType.set(std::nullopt);
    birthDate.set(std::nullopt);
    anniversaryDate.set(std::nullopt);
    for (bx::Rx<QString>* text : {&profileImageUrl, &businessGstUrl, &businessPanUrl, &businessLightBillUrl, &aadharUrl, &panUrl,
                                  &lightBillUrl, &drivingLicenceUrl, &customerGstDocumentUrl})
        text->set(QString());
    for (FileRx* file : {&profileImage, &businessGstImage, &businessGstPdf, &businessPanImage, &businessPanPdf, &businessLightBillImage,
                         &businessLightBillPdf, &aadharImage, &aadharPdf, &panImage, &panPdf, &lightBillImage, &lightBillPdf,
                         &drivingLicenceImage, &drivingLicencePdf, &customerGstImage, &customerGstPdf})
        file->set(std::nullopt);
    for (bx::Rx<QString>* text : {&profileName, &profileEmail, &profileCountryCode, &profilePhone})
        text->set(QString());
    isLoading.set(false);
    isPopulatingProfile.set(false);
    // Left raised, this flag would turn the next fetchUserProfile away before it sent anything.
    isFetchingProfile = false;
    isFetchingServices = false;
    isLoadingCategoryData = false;
    AppLogger::i(QStringLiteral("ProfileDetailController data cleared"));
}

void ProfileDetailController::onSessionEnd(bx::SessionEndReason)
{
    // The order matters: clearing uses the members, so it must come before the removal, and
    // nothing here touches the object afterwards.
    clearProfileData();
    bx::remove<ProfileDetailController>({}, true);
}

// ---- which business fields show ---------------------------------------------------------------

bool ProfileDetailController::isRequiredOnlyMode() const { return formMode() == BusinessProfileFormMode::requiredOnly; }

// The field stays hidden until the shared lists exist and hold at least one category, so the user
// is not offered an empty choice.
bool ProfileDetailController::shouldShowNatureOfBusiness() const
{
    const CustomListController* shared = peekLists();
    return shared && !shared->businessCategoryList().isEmpty();
}

// Depends on the sub-category rows in the same way, so it appears once a category has brought
// some.
bool ProfileDetailController::shouldShowCoreBusinessField() const
{
    const CustomListController* shared = peekLists();
    return shared && !shared->businessSubCategoryList().isEmpty();
}

// The last step of the chain: it needs service rows, and removed lists count as no rows.
bool ProfileDetailController::shouldShowServiceNameField() const
{
    const CustomListController* shared = peekLists();
    return shared && !shared->businessServiceList().isEmpty();
}

// In the full form every key passes, even an unknown one. In required-only mode "location" shows
// while "website" does not.
bool ProfileDetailController::shouldShowBusinessProfileField(const QString& key) const
{
    return !isRequiredOnlyMode() || isRequiredBusinessProfileField(key);
}

bool ProfileDetailController::isRequiredBusinessProfileField(const QString& key)
{
    // Built once and shared by later calls. Keys must match exactly, including case, so a renamed
    // key in a form has to be renamed here as well or its field disappears in required-only mode.
    static const QStringList required{"photos", "cardBoardPhoto", "businessName", "natureOfBusiness", "coreBusiness", "services", "location"};
    return required.contains(key);
}

int ProfileDetailController::getExpectedBusinessPhoneLength() const
{
    // Falls back to 10 digits when the validator has no length for the country, for example before
    // one has been set. This covers the first business phone; the other two have countries of
    // their own.
    return MobileValidator::getExpectedLength(businessPhoneCountry()).value_or(10);
}

// ---- ProfileHolderAccess ----------------------------------------------------------------------

QList<GetAllProfileProfileBussinessProfileData> ProfileDetailController::businessProfileData() const { return businessProfiles(); }
// The request hold m_request is built on this same isLoading flag, so it is not reserved for
// profile loads.
bool ProfileDetailController::isProfileLoading() const { return isLoading(); }
// Reads the live text of the field, so an edit that has not been saved is already included.
QString ProfileDetailController::coreBusinessText() const { return coreBusinessController->text(); }
// Gives the current selection, which a load overwrites when the reply names a sub-category and
// clearing resets to none. It is a plain optional, not an observable value, so a change to it
// notifies nobody.
std::optional<qint64> ProfileDetailController::businessSubCategoryId() const { return selectedSubCategoryId; }
