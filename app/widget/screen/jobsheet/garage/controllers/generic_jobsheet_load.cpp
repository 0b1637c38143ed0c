// Loading a saved job card into the engine: the entry guard, the reset, the request, and the
// card's totals, identity, customer, readings, vehicle, status, employees, payments, images
// and notes, in that order, ending with the recalculation. The item lines, the reminder and
// the shop's product have files of their own.
//
// Latest wins: every load that starts takes a generation; after each wait a load that is no
// longer the newest, or whose engine closed, stops there and applies nothing more. A card
// whose load did not complete stays marked, and the saves refuse it until a load of it does.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <stdexcept>

using Json = nlohmann::ordered_json;
using namespace jobsheet_load;

namespace {

// The pause counts from the end of the last load, because Release stamps the time there. With a
// load ended at 10000 ms, a repeat for the same card at 11400 is dropped and one at 11500 goes
// through.
constexpr qint64 kRepeatPauseMs = 1500;

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Tries the text as it stands, then with each space turned into T, so "2024-05-03 10:20:00" is
// also read as "2024-05-03T10:20:00". Each form is tried with milliseconds first. A bare date
// becomes midnight of that day, and text that fits no form gives none.
std::optional<QDateTime> isoDateTime(const QString& text)
{
    for (const QString& candidate : {text, QString(text).replace(QLatin1Char(' '), QLatin1Char('T'))}) {
        const QDateTime at = QDateTime::fromString(candidate, Qt::ISODateWithMs);
        if (at.isValid())
            return at;
        const QDateTime plain = QDateTime::fromString(candidate, Qt::ISODate);
        if (plain.isValid())
            return plain;
    }
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    return std::nullopt;
}

std::optional<QDateTime> patternDate(const QString& text, const char* pattern)
{
    const QDate date = QDate::fromString(text, QString::fromLatin1(pattern));
    return date.isValid() ? std::optional<QDateTime>(QDateTime(date, QTime(0, 0))) : std::nullopt;
}

// The first rule whose text is non-empty decides; none when its text does not parse.
enum class DateRule { Parsed, Unparsable };
// Tries jobcardDate, then createdDate, then createdAt. A non-blank text that cannot be read ends
// the search: jobcardDate "abc" gives Unparsable even when createdDate holds a good date. The
// caller then leaves its date alone.
std::pair<DateRule, std::optional<QDateTime>> cardDate(const JobCardRecord& card, qint64 nowMs)
{
    const QString jobcard = trimmed(card.jobcardDate);
    if (!jobcard.isEmpty()) {
        auto at = isoDateTime(jobcard);
        if (!at)
            at = patternDate(jobcard, "yyyy-MM-dd");
        // Day-first text reaches this try because the year-first forms refuse it: "03-05-2024"
        // becomes 3 May 2024 at midnight.
        if (!at)
            at = patternDate(jobcard, "dd-MM-yyyy");
        return {at ? DateRule::Parsed : DateRule::Unparsable, at};
    }
    const QString created = trimmed(card.createdDate);
    if (!created.isEmpty()) {
        auto at = isoDateTime(created);
        if (!at)
            at = patternDate(created, "dd-MM-yyyy");
        if (!at)
            at = patternDate(created, "yyyy-MM-dd");
        return {at ? DateRule::Parsed : DateRule::Unparsable, at};
    }
    const QString createdAt = trimmed(card.createdAt);
    // This field gets the ISO forms only, so a day-first text here is Unparsable.
    if (!createdAt.isEmpty()) {
        const auto at = isoDateTime(createdAt);
        return {at ? DateRule::Parsed : DateRule::Unparsable, at};
    }
    // Reached only when all three texts are blank; the card then takes the moment passed in by the
    // caller.
    return {DateRule::Parsed, QDateTime::fromMSecsSinceEpoch(nowMs)};
}

// Reads the ISO forms first and day-first text second, and drops any time of day. Blank and
// unreadable text both give none, so the caller clears the date rather than keeping an old one.
std::optional<QDate> customerDate(const bx::json::AnyValue& value)
{
    const QString text = trimmed(value);
    if (text.isEmpty())
        return std::nullopt;
    if (const auto at = isoDateTime(text))
        return at->date();
    const QDate date = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Keeps an absent value apart from a blank one: none stays none, while "  " becomes an empty
// string.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text) { return text ? std::optional<QString>(text->trimmed()) : std::nullopt; }

// Null and empty values come back as an empty AnyValue; whatever else is held goes on as a JSON
// string of its trimmed text.
bx::json::AnyValue trimmedAny(const bx::json::AnyValue& value)
{
    if (value.isEmpty() || value.json().is_null())
        return {};
    return bx::json::AnyValue(Json(trimmed(value).toStdString()));
}

// Looks at the last payment alone. For ids 11, 12 the result is "12"; for 11, 0 it is empty text,
// with no step back to 11.
template <class Payment>
QString lastPositiveId(const QList<Payment>& payments)
{
    if (payments.isEmpty())
        return {};
    const auto& id = payments.last().id;
    return id && *id > 0 ? QString::number(*id) : QString();
}

} // namespace

// ---- entry ----

bool GenericJobsheetController::isCardLoaded(const QString& jobsheetId) const { return !m_unloadedCardIds.contains(jobsheetId.trimmed()); }

// Runs an operation chosen by its name and checks each argument before anything starts. A bad call
// raises invalid_argument, which reaches whoever awaits the task. The parameters are taken by
// value so that they live in the coroutine across its waits.
QCoro::Task<void> GenericJobsheetController::invokeByName(QString member, QVariantList args, QVariantMap named)
{
    if (member != QLatin1String("fetchJobListDetail"))
        throw std::invalid_argument(("no operation named " + member).toStdString());
    // The type must match exactly: a number such as 42 is refused rather than converted to text.
    if (args.size() != 1 || args.first().typeId() != QMetaType::QString)
        throw std::invalid_argument("fetchJobListDetail: the job card id must be text");
    bool silent = false;
    // The one named argument accepted is "silent", as a bool. Left out, it stays false and the
    // load shows as loading.
    for (auto it = named.constBegin(); it != named.constEnd(); ++it) {
        if (it.key() != QLatin1String("silent") || it.value().typeId() != QMetaType::Bool)
            throw std::invalid_argument(("fetchJobListDetail: unexpected argument " + it.key()).toStdString());
        silent = it.value().toBool();
    }
    co_await fetchJobListDetail(args.first().toString(), silent);
}

// Throws instead of returning a flag, so a stop inside a nested step such as _restoreVehicle
// unwinds straight to the handler in fetchJobListDetail. If this load holds generation 3 and
// another has started, the counter reads 4 and the check throws.
void GenericJobsheetController::_checkLoad(quint64 generation) const
{
    if (_isDisposed || generation != m_detailGeneration)
        throw LoadStopped{};
}

// Control passes the two repeat guards, marks the card as unloaded, clears the form, waits for the
// reply and then applies it step by step. The id is a copy, since the caller's string may be gone
// when the coroutine resumes.
QCoro::Task<void> GenericJobsheetController::fetchJobListDetail(QString jobsheetId, bool silent)
{
    if (_isDisposed)
        co_return;
    const bool sameCard = _fetchingJobsheetId == jobsheetId;
    // Only a repeat for the same card is skipped. A request for another card goes on and overtakes
    // the one in flight.
    if (sameCard && _isFetchingDetail) {
        AppLogger::d(QStringLiteral("fetchJobListDetail: request currently in flight for %1, skipping duplicate call.").arg(jobsheetId));
        co_return;
    }
    const bx::Clock& clock = bx::Clock::instance();
    // Failed loads stamp the time too, so a retry straight after a failure is also held back. The
    // monotonic clock keeps the pause right when the system time is changed.
    if (sameCard && _lastFetchDetailTime && clock.monotonicMs() - *_lastFetchDetailTime < kRepeatPauseMs) {
        AppLogger::d(QStringLiteral("fetchJobListDetail: recently fetched for %1 within 1.5s, skipping duplicate call.").arg(jobsheetId));
        co_return;
    }
    _fetchingJobsheetId = jobsheetId;
    _isFetchingDetail = true;
    // From this line on, an older load still waiting holds a smaller number and stops at its next
    // _checkLoad.
    const quint64 generation = ++m_detailGeneration;
    AppLogger::d(QStringLiteral("fetchJobListDetail started for: %1, isDisposed: %2").arg(jobsheetId, flag(_isDisposed)));
    // Held by the coroutine itself, so it goes away on whichever path the load ends. A silent load
    // leaves it empty.
    std::optional<bx::LoadingCount::Hold> loading;
    if (!silent)
        loading.emplace(m_detailLoading.start());
    // Until this load has applied the card, its form must not be saved over it.
    m_unloadedCardIds.insert(jobsheetId.trimmed());

    // The release, however the load ends; a load that a newer one overtook leaves the flags to it.
    struct Release {
        // The engine may be destroyed while the load waits; QPointer then turns null, where a
        // plain pointer would dangle.
        QPointer<GenericJobsheetController> engine;
        quint64 generation;
        ~Release()
        {
            // Clearing the flags while a newer load is running would let repeats of that load past
            // the guard above.
            if (!engine || engine->m_detailGeneration != generation)
                return;
            engine->_isFetchingDetail = false;
            engine->_lastFetchDetailTime = bx::Clock::instance().monotonicMs();
            engine->isPopulatingFromDetail.set(false);
        }
    } release{this, generation};

    // A reset that fails is logged and the load goes on, since the steps after the reply write
    // most of the same fields again.
    try {
        _resetForDetail();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("fetchJobListDetail: Error during field reset: ") + QString::fromUtf8(e.what()));
    }

    try {
        const auto reply = co_await serverCall<GarageShopCustomerEmployeeReminderJobCardListEntity>(
            this, {.endpoint = QStringLiteral("garage_shop_jobcard_list"), .body = Json{{"jobsheet_id", jobsheetId.toStdString()}}});
        AppLogger::d(QStringLiteral("fetchJobListDetail: response received, isDisposed: ") + flag(_isDisposed));
        // Comes before the reply touches any field, because a newer load may have reset the form
        // for another card during the wait.
        _checkLoad(generation);
        // An HTTP error leaves the form as the reset made it, and the card stays marked as
        // unloaded.
        if (reply.isHttpError()) {
            AppLogger::e(QStringLiteral("API Response Status Code: %1").arg(reply.statusCode()));
            AppLogger::e(QStringLiteral("API Response Body: ") + QString::fromUtf8(reply.bodyBytes()));
            co_return;
        }
        // Turns a failed call into an exception so that it ends in the same handler as an error in
        // one of the steps below.
        if (reply.threw())
            throw std::runtime_error(reply.errorText().toStdString());
        AppLogger::d(QStringLiteral("fetchJobListDetail: response decoded, status: ") +
                     (reply->status ? QString::number(*reply->status) : QStringLiteral("null")));
        if (reply.ok()) {
            const auto& records = reply->data;
            AppLogger::d(QStringLiteral("fetchJobListDetail: entity parsed successfully, data length: ") +
                         (records ? QString::number(records->size()) : QStringLiteral("null")));
            m_jobListDetail.set(records.value_or(QList<JobCardRecord>()));
        }
        // Both tests are needed: if the reset failed partway, the list may still hold the former
        // card although this reply was not ok. The totals are worked out for the cleared form and
        // the card stays marked.
        if (!reply.ok() || m_jobListDetail.peek().isEmpty()) {
            _recalculateTotals();
            co_return;
        }
        // A copy, because m_jobListDetail can be replaced by another load while this one waits.
        // Only the first record is used.
        const JobCardRecord card = m_jobListDetail.peek().first();

        _applyStoredTotals(card);
        if (card.id)
            m_selectedJobsheetId.set(QString::number(*card.id));
        // _applyCardCustomer reads the customer without testing for it, so this check is its
        // precondition. The card's date is set in there too, so a card without a customer leaves
        // the form's date as it was.
        if (card.shopcustomer)
            _applyCardCustomer(card);
        // Stays on until Release turns it off, also when a later step throws.
        isPopulatingFromDetail.set(true);
        // Error and success marks left by the former form would otherwise sit beside the new
        // card's values.
        for (bx::Rx<bool>* mark : {&vehicleError, &vehicleSuccess, &meterReadingError, &meterReadingSuccess, &fuelKmError, &fuelKmSuccess,
                                   &followUpDateTimeError, &followUpDateTimeSuccess})
            mark->set(false);
        showValidation.set(false);
        _applyReadings(card);
        // Outside edit mode this step is skipped and selectedVehicle stays empty, as the reset
        // left it.
        if (isEditMode.peek())
            co_await _restoreVehicle(card, generation);

        jobStatus.set(trimmed(card.status));
        // These are choices waiting for the next save; kept, they would carry over from the former
        // card to this one.
        for (bx::Rx<bool>* pending : {&markDeliveredOnSave, &reopenDeliveredOnSave, &reworkClosedJobOnSave, &closeJobOnSave})
            pending->set(false);
        // Has to run before the service and part lines, which build their restore context from
        // selectedEmployees.
        _applyAssignedEmployees(card);
        // Has to run before the lines and the payment lists: it resets the employee maps,
        // complaint checks and payment ids that those steps fill in.
        _applyPaymentEntry(card);
        _restoreServiceLines(card);
        _applyPaymentLists(card);
        _restoreComplaintLines(card);
        _restorePartLines(card);
        _restoreGarmentLines(card);
        jobsheetImages.set(card.jobsheetImage.value_or(QList<JobCardImage>()));
        co_await _restoreTypeAndReminder(card, generation);
        if (card.internalNotes)
            internalNotesController->setText(card.internalNotes->trimmed());
        if (card.remark)
            remarkController->setText(card.remark->trimmed());
        if (isShopUserSync())
            co_await _restoreShopDetails(card, generation);

        _recalculateTotals();
        // Reached only when every step has finished, since an early return or an exception skips
        // it. Moving it up would let a half-filled form be saved over the card.
        m_unloadedCardIds.remove(jobsheetId.trimmed());
        // The requested text and the record's own id may be written differently, so a mark under
        // either one is taken away.
        if (card.id)
            m_unloadedCardIds.remove(QString::number(*card.id));
    } catch (const LoadStopped&) {
        // Being overtaken or closed is a normal end, so it is logged as debug and not as an error.
        AppLogger::d(QStringLiteral("fetchJobListDetail: load of %1 stopped (engine closed or a newer load started)").arg(jobsheetId));
    } catch (const std::exception& e) {
        // Nothing is thrown on, so an awaiting caller sees a normal finish even after a failure;
        // isCardLoaded tells the two apart.
        AppLogger::e(QStringLiteral("Error fetching Vehicle details: ") + QString::fromUtf8(e.what()));
    }
}

// ---- step 2: what an earlier card left ----

void GenericJobsheetController::_resetForDetail()
{
    // Runs before the request is sent, so a failed load shows an empty form and not the former
    // card under the new id.
    GenericServiceSelectionController& picker = *serviceSelectionController;
    picker.selectedServices.set({});
    picker.selectedComplaints.set({});
    picker.selectedVehicleProducts.set({});
    picker.clearPriceControllers();
    jobsheetImages.set({});
    m_jobListDetail.set({});
    // A card without garments must not show, or save, the garments of the card before it.
    _disposeGarments();

    for (bx::Rx<double>* total : {&m_totalTaxableAmount, &m_totalSgstAmount, &m_totalCgstAmount, &m_totalIgstAmount, &m_totalAmountWithTax,
                                  &roundOffAmount, &m_finalTotalAmount})
        total->set(0.0);
    m_calculatedInvoiceType.set(QStringLiteral("GST"));
    totalsUpdatedAt.set(_now().toMSecsSinceEpoch());

    // _applyStoredTotals writes the transport amount only when it is above zero, so without this a
    // former card's charge would stay in the field.
    for (bx::Rx<QString>* amount : {&advancePaymentAmountController, &receivedPaymentAmountController, &discountAmountController,
                                    &transportationAmountController})
        amount->set(QString());
    m_advancePayments.set({});
    m_receivedPayments.set({});
    m_discountPayments.set({});

    selectedVehicle().set(std::nullopt);
    // The chosen customer is held both here and in the selection controller. The two are cleared
    // together and later set together in _applyCardCustomer.
    selectedCustomer.set(std::nullopt);
    customerSelectionController->selectedCustomer.set(std::nullopt);
    vehicleNumberController->clear();
    meterReadingController->clear();
    // An absent name, phone or email is skipped when the customer is applied, so these clears keep
    // the former customer's details off this card.
    ownerName().clear();
    mobile().clear();
    email().clear();
    birthDate().set(std::nullopt);
    anniversaryDate().set(std::nullopt);
    locationController().clear();
    addressController().clear();
    city().set(QString());
    state().set(QString());
    country().set(QString());
}

// ---- step 4: the totals the server stored ----

void GenericJobsheetController::_applyStoredTotals(const JobCardRecord& card)
{
    // An absent amount counts as zero. These figures stand while later steps wait, until
    // _recalculateTotals runs at the end of the load.
    m_totalTaxableAmount.set(card.totalTaxableAmount.value_or(0.0));
    m_totalSgstAmount.set(card.totalSgstAmount.value_or(0.0));
    m_totalCgstAmount.set(card.totalCgstAmount.value_or(0.0));
    m_totalIgstAmount.set(card.totalIgstAmount.value_or(0.0));
    // Tests whether the total is present, not its size: a stored 0 stays 0, while an absent total
    // with a final total of 1180 gives 1180.
    m_totalAmountWithTax.set(card.totalAmount ? *card.totalAmount : card.finalTotalAmount.value_or(0.0));
    const double roundOff = card.roundOffAmount.value_or(0.0);
    // Either sign is enough: a round-off of -0.40 ticks the box even when the flag is absent.
    isCheckRoundOff.set(card.isCheckRoundOff == 1 || roundOff != 0.0);
    roundOffAmount.set(roundOff);
    const double transport = card.transportationAmount.value_or(0.0);
    // Zero, negative and absent charges leave the field blank instead of showing "0".
    if (transport > 0)
        transportationAmountController.set(decimalText(transport));
    m_finalTotalAmount.set(card.finalTotalAmount.value_or(0.0));
    // The kind follows from the IGST amount alone: 180 gives "IGST", while zero or absent gives
    // "GST".
    m_calculatedInvoiceType.set(card.totalIgstAmount.value_or(0.0) > 0 ? QStringLiteral("IGST") : QStringLiteral("GST"));
}

// ---- step 6: the card's customer and date ----

void GenericJobsheetController::_applyCardCustomer(const JobCardRecord& card)
{
    const auto& shop = *card.shopcustomer;
    const auto [rule, date] = cardDate(card, _now().toMSecsSinceEpoch());
    // An unreadable date leaves the form's date and both of its marks untouched.
    if (rule == DateRule::Parsed && date) {
        jobCardDate.set(*date);
        jobCardDateSuccess.set(true);
        jobCardDateError.set(false);
    }

    locationController().setText(trimmed(shop.location));
    addressController().setText(trimmed(shop.address));
    city().set(trimmed(shop.city));
    state().set(trimmed(shop.state));
    country().set(trimmed(shop.country));
    // The card's address replaces the old one, so coordinates picked for an earlier address must
    // not stay with it.
    latitude().set(QString());
    longitude().set(QString());
    birthDate().set(customerDate(shop.birthdayDate));
    anniversaryDate().set(customerDate(shop.anniversaryDate));

    CustomerListData customer;
    // The id comes from the card itself, while the other details come from its customer block.
    customer.id = card.customerId;
    customer.username = trimmedOrNone(shop.username);
    customer.phoneno = trimmedOrNone(shop.phoneno);
    customer.email = trimmedOrNone(shop.email);
    customer.countryCode = trimmedOrNone(shop.countryCode);
    customer.address = trimmedAny(shop.address);
    customer.location = trimmedAny(shop.location);
    customer.city = trimmedAny(shop.city);
    customer.state = trimmedAny(shop.state);
    customer.country = trimmedAny(shop.country);
    // Wraps an optional text as a JSON string; an absent one becomes an empty value, not an empty
    // string.
    const auto part = [](const std::optional<QString>& v) { return v ? bx::json::AnyValue(Json(v->trimmed().toStdString())) : bx::json::AnyValue(); };
    customer.flatHouseNumber = part(shop.flatHouseNumber);
    customer.buildingSocietyName = part(shop.buildingSocietyName);
    customer.wing = part(shop.wing);
    customer.area = part(shop.area);
    selectedCustomer.set(customer);
    customerSelectionController->selectedCustomer.set(customer);

    _applyAddressParts(card);

    isAddNewProduct.set(false);
    // Writes the field and its marks together, and leaves all three alone when the card has no
    // value.
    const auto fill = [](const std::optional<QString>& value, TextEditingController& field, bx::Rx<bool>& success, bx::Rx<bool>& error) {
        if (!value)
            return;
        field.setText(value->trimmed());
        success.set(true);
        error.set(false);
    };
    fill(shop.username, ownerName(), ownerNameSuccess(), ownerNameError());
    fill(shop.phoneno, mobile(), mobileSuccess(), mobileError());
    fill(shop.email, email(), emailSuccess(), emailError());

    if (const QString code = trimmed(shop.countryCode); !code.isEmpty()) {
        // A code the helper does not know leaves the country already chosen in place.
        if (const auto found = CountryCodeHelper::getCountryFromCode(code))
            mobileCountry.set(*found);
    }
}

// The address parts the card carries, into the customer form; an absent part leaves its field.
void GenericJobsheetController::_applyAddressParts(const JobCardRecord& card)
{
    const auto& shop = *card.shopcustomer;
    CustomerSelectionController& form = *customerSelectionController;
    // The success mark needs text left after trimming: "  " empties the field and shows neither
    // error nor success.
    const auto fillPart = [](const std::optional<QString>& value, TextEditingController& field, bx::Rx<bool>& error, bx::Rx<bool>& success) {
        if (!value)
            return;
        field.setText(value->trimmed());
        error.set(false);
        success.set(!value->trimmed().isEmpty());
    };
    fillPart(shop.flatHouseNumber, *form.flatHouseNumberController, form.flatHouseNumberError, form.flatHouseNumberSuccess);
    fillPart(shop.buildingSocietyName, *form.buildingSocietyNameController, form.buildingSocietyNameError, form.buildingSocietyNameSuccess);
    fillPart(shop.wing, *form.wingController, form.wingError, form.wingSuccess);
    fillPart(shop.area, *form.areaController, form.areaError, form.areaSuccess);
}

// ---- step 8: meter and fuel ----

void GenericJobsheetController::_applyReadings(const JobCardRecord& card)
{
    vehicleNumberController->setText(card.vehicleInfo ? trimmed(card.vehicleInfo->vehicleNumber) : QString());
    meterReadingController->setText(trimmed(card.meterReading));
    fuelLevel.set(int(card.fuelLevel.value_or(0)));
    fuelKmController->setText(card.fuelKm ? QString::number(*card.fuelKm) : QString());
    // Reads the level set just above, so the order matters. Level 3 ticks the box whatever the
    // stored check says; level 0 needs the check to read "true", in any letter case.
    isFuelLevelChecked.set(fuelLevel.peek() > 0 || trimmed(card.fuelLevelCheck).toLower() == QLatin1String("true"));
    // Here a stored 0 does tick the box, because the field then holds the text "0" and is not
    // empty.
    isFuelKmChecked.set(!fuelKmController->text().isEmpty() || trimmed(card.fuelKmCheck).toLower() == QLatin1String("true"));
}

// ---- step 9: the vehicle, in edit mode ----

QCoro::Task<void> GenericJobsheetController::_restoreVehicle(JobCardRecord card, quint64 generation)
{
    // The card is a parameter taken by value, so this reference and the lambda below stay valid
    // across the wait.
    const auto& info = card.vehicleInfo;
    // Put together from the card alone, for use when no vehicle list holds a match.
    GarageVehicleListData built;
    built.id = card.vehicleId;
    built.userId = card.customerId;
    if (info) {
        built.vehicleNumber = trimmedOrNone(info->vehicleNumber);
        built.vehicleName = trimmedOrNone(info->vehicleName);
        built.variantName = trimmedOrNone(info->vehicleVariant);
        built.companyBrand = trimmedOrNone(info->companyBrand);
    }
    if (card.shopcustomer) {
        built.username = trimmedOrNone(card.shopcustomer->username);
        built.phoneno = trimmedOrNone(card.shopcustomer->phoneno);
        built.countryCode = trimmedOrNone(card.shopcustomer->countryCode);
    }

    // Returns the first row that matches by id or, when a number is given, by number without
    // regard to case, so "ab12" finds "AB12".
    const auto findIn = [&card](const QList<GarageVehicleListData>& list, const QString& number) -> std::optional<GarageVehicleListData> {
        for (const GarageVehicleListData& v : list) {
            if (v.id == card.vehicleId)
                return v;
            if (!number.isEmpty() && v.vehicleNumber.value_or(QString()).compare(number, Qt::CaseInsensitive) == 0)
                return v;
        }
        return std::nullopt;
    };
    // The empty number limits this first look to the id. A vehicle already in the list saves the
    // request below.
    std::optional<GarageVehicleListData> found = findIn(customListController->vehicleList.peek(), QString());
    const QString number = built.vehicleNumber.value_or(QString());
    if (!found && !number.isEmpty()) {
        co_await bx::ownedBy(this, customListController->fetchVehicleList({.page = 1, .query = number, .reset = true}));
        // A newer load may have started during the fetch; the throw leaves through the caller, so
        // nothing of this vehicle is applied.
        _checkLoad(generation);
        found = findIn(customListController->vehicleList.peek(), number);
    }

    if (!found) {
        // Only a positive customer id gives the vehicle an owner; otherwise the vehicle built from
        // the card is selected as it is.
        if (card.customerId.value_or(0) > 0) {
            VehicleCustomerInfo owner;
            owner.id = card.customerId;
            if (card.shopcustomer) {
                owner.username = card.shopcustomer->username;
                owner.phoneno = card.shopcustomer->phoneno;
                owner.countryCode = card.shopcustomer->countryCode;
            }
            GarageVehicleListData withOwner = built;
            withOwner.applySelectedCustomer(owner);
            selectedVehicle().set(withOwner);
            applyCustomerInfoToController(owner);
        } else {
            selectedVehicle().set(built);
        }
    } else {
        // The load does not wait for this selection, so the steps below may run before it has
        // finished.
        bx::startDetached(handleVehicleSelection(*found, card.customerId), QStringLiteral("vehicle of the loaded card"));
    }
    const auto& chosen = selectedVehicle().peek();
    // The list then holds one vehicle: the selected one, or the one built from the card while
    // nothing is selected yet.
    vehicleList.set({chosen ? *chosen : built});
    if (card.customerId.value_or(0) > 0) {
        serviceSelectionController->customerId = card.customerId;
        serviceSelectionController->currentShopName =
            card.profileInfo && card.profileInfo->businessName ? std::optional<QString>(card.profileInfo->businessName->trimmed()) : std::nullopt;
    }
}

// ---- step 11: the assigned employees ----

void GenericJobsheetController::_applyAssignedEmployees(const JobCardRecord& card)
{
    QList<EmployeeListData> chosen;
    // The callback may be unset; names then cannot be looked up and nameOf gives none.
    const std::optional<QList<EmployeeListData>> business = getEmployeeList ? std::optional(getEmployeeList()) : std::nullopt;
    const auto nameOf = [&business](qint64 id) -> std::optional<QString> {
        if (!business)
            return std::nullopt;
        for (const EmployeeListData& e : *business) {
            if (e.id == id)
                return e.username;
        }
        return std::nullopt;
    };
    const auto assigned = card.assigneemployee.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee>());
    // The single garageEmployeeId counts only when the assigned list is empty. A list whose ids
    // are all below 1 gives no employees and does not fall back to it.
    if (!assigned.isEmpty()) {
        for (const auto& entry : assigned) {
            const qint64 id = entry.employeeId.value_or(0);
            if (id < 1)
                continue;
            const QString name = trimmed(entry.employeeName);
            // The name on the card wins; the employee list is asked only when that name is blank.
            chosen.append(EmployeeListData{.id = id, .username = name.isEmpty() ? nameOf(id) : std::optional<QString>(name)});
        }
    } else if (card.garageEmployeeId.value_or(0) > 0) {
        chosen.append(EmployeeListData{.id = card.garageEmployeeId, .username = nameOf(*card.garageEmployeeId)});
    }
    selectedEmployees.set(chosen);

    QList<qint64> ids;
    for (const EmployeeListData& e : std::as_const(chosen)) {
        if (e.id && *e.id >= 1)
            ids.append(*e.id);
    }
    if (!ids.isEmpty()) {
        serviceSelectionController->selectedEmployeeIds.set(ids);
        // The single selection is the first of the list: ids 7 and 9 give 7.
        serviceSelectionController->selectedEmployeeId.set(ids.first());
    }
}

// ---- step 12: insurance and the payment entry ----

void GenericJobsheetController::_applyPaymentEntry(const JobCardRecord& card)
{
    insurance.set(trimmed(card.insurance));
    advancePaymentAmountController.set(QString());
    followUpDateTime.set(std::nullopt);
    followUpDateTimeText.set(QString());
    for (bx::Rx<QString>* text : {&m_paymentReceiveOrPending, &receivedPaymentId, &advancePaymentId, &discountPaymentId})
        text->set(QString());
    // The restore of the lines only adds or overwrites commission entries, so it counts on the
    // maps being reset here first.
    _resetEmployeeMaps();
    complaintCheckStatuses.clear();
    selectedAmcSubscriptionId.set(std::nullopt);
    serviceSelectionController->purchasedAmcSubscriptionId.set(std::nullopt);
}

// ---- step 14: the payments already on the card ----

void GenericJobsheetController::_applyPaymentLists(const JobCardRecord& card)
{
    m_advancePayments.set(card.jobsheetAdvancePayments.value_or(QList<JobCardAdvancePayment>()));
    m_receivedPayments.set(card.jobsheetReceivedPayments.value_or(QList<JobCardReceivedPayment>()));
    m_discountPayments.set(card.jobsheetDiscountPayments.value_or(QList<JobCardDiscountPayment>()));
    // The ids are read back from the lists set just above, so those have to be stored first.
    discountPaymentId.set(lastPositiveId(m_discountPayments.peek()));
    receivedPaymentId.set(lastPositiveId(m_receivedPayments.peek()));
    receivedPaymentNote.set(QString());
    receivedPaymentAccountName.set(std::nullopt);
    receivedPaymentAccountId.set(std::nullopt);
    advancePaymentId.set(lastPositiveId(m_advancePayments.peek()));
    // The accounts are left blank and not taken from the stored payments.
    advancePaymentAccountName.set(std::nullopt);
    advancePaymentAccountId.set(std::nullopt);
}
