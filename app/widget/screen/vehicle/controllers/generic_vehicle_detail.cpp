// The vehicle list of the signed-in role and one vehicle loaded into the form for editing.

#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/readers.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/module_config_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScopeGuard>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// Rows under `vehicle` when the server lists them there, else under `data`.
QList<GarageVehicleListData> vehicleRowsOf(const simdjson::dom::element& json)
{
    // The list reader looks under `data`, so a reply that carries its rows under `vehicle` is
    // copied into an editable tree, the array is placed under `data`, replacing what was there,
    // and the copy is decoded again. Any other kind of `vehicle` value, or none, takes the direct
    // path. A missing list gives no rows.
    if (bx::json::valueAt(json, "vehicle").type() == bx::json::ElementType::ARRAY) {
        Json root = bx::json::copyValue(json).json();
        root["data"] = root["vehicle"];
        return bx::json::decodeReply<GarageVehicleListEntity>(QByteArray::fromStdString(root.dump())).data.value_or(QList<GarageVehicleListData>());
    }
    return GarageVehicleListEntity::fromJson(json).data.value_or(QList<GarageVehicleListData>());
}

// What a detail request is decoded into: the reply's rows, found by the same rule as the list
// itself, so both accept the same two layouts.
struct VehicleDetailReply {
    QList<GarageVehicleListData> rows;
    static VehicleDetailReply fromJson(const simdjson::dom::element& json) { return {vehicleRowsOf(json)}; }
    // The row asked for decides, whatever `status` says.
    bool succeeded() const { return true; }
};

// Turns a loosely typed value into text, with an empty value becoming an empty string, so callers
// can test isEmpty() alone.
QString textOfValue(const bx::json::AnyValue& value) { return value.isEmpty() ? QString() : value.text(); }

// A date written as ISO 8601, or as day, month and year split at "-" (else "/"); a day that
// does not exist is none.
std::optional<QDateTime> isoOrDayMonthYear(const QString& trimmed)
{
    if (trimmed.isEmpty())
        return std::nullopt;
    // The ISO forms must be tried before the split below: "2024-03-05" cut at "-" would put 2024
    // in the day's place and be refused.
    if (const QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs); moment.isValid())
        return moment;
    if (const QDate day = QDate::fromString(trimmed, Qt::ISODate); day.isValid())
        return QDateTime(day, QTime(0, 0));
    // A dash anywhere in the text decides the separator. "05/03/2024" has none, so it is cut at
    // "/" into 5, 3 and 2024.
    const QStringList parts = trimmed.split(trimmed.contains(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The parts are in day, month, year order while QDate takes year, month, day, hence the
    // reversed indexes: 5, 3, 2024 becomes 5 March 2024.
    const QDate day(numbers[2], numbers[1], numbers[0]);
    return day.isValid() ? std::optional<QDateTime>(QDateTime(day, QTime(0, 0))) : std::nullopt;
}

// Accepts all that isoOrDayMonthYear does and also a bare year, because the fill passes the model
// year when the purchase date is blank. "2019" becomes 1 January 2019 at midnight; "0" gives none,
// since QDate has no year zero.
std::optional<QDateTime> purchaseDateOf(const QString& trimmed)
{
    if (const std::optional<QDateTime> date = isoOrDayMonthYear(trimmed))
        return date;
    bool ok = false;
    const int year = trimmed.toInt(&ok);
    if (ok && QDate(year, 1, 1).isValid())
        return QDateTime(QDate(year, 1, 1), QTime(0, 0));
    return std::nullopt;
}

// Drops all but the digits, so an option named "10,000 KM" compares equal to the number 10000.
// Text without digits, or with more than a qint64 can hold, gives 0.
qint64 digitsNumber(const QString& text)
{
    QString digits;
    for (const QChar ch : text)
        if (ch.isDigit())
            digits.append(ch);
    return digits.toLongLong();
}

// Finds the first entry with the given id. An absent id returns early, as comparing it directly
// would match an entry whose own id is absent too.
template <class T>
std::optional<T> entryWithId(const QList<T>& list, std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    for (const T& entry : list)
        if (entry.id == id)
            return entry;
    return std::nullopt;
}

// Reads an id that may arrive as a number or as text. A number loses its fraction, 7.9 giving 7,
// while the text "7.9" is no whole number and gives none.
std::optional<qint64> wholeNumberOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (value.isNumber())
        return qint64(value.number());
    bool ok = false;
    const qint64 parsed = value.text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// Takes the first of the three keys that holds a non-empty value, so {"image": "", "url": "a.jpg"}
// gives "a.jpg". A value that isn't a string is returned as its JSON text. The caller must pass an
// object.
QString imageOfEntry(const Json& entry)
{
    for (const char* key : {"image", "url", "path"})
        if (entry.contains(key) && !entry[key].is_null()) {
            const QString text = entry[key].is_string() ? QString::fromStdString(entry[key].get<std::string>()) : QString::fromStdString(entry[key].dump());
            if (!text.isEmpty())
                return text;
        }
    return QString();
}

// The dump covers entries that aren't strings: the number 42 becomes "42". Strings go through get,
// since a dump would leave quotes around them.
QString plainText(const Json& entry)
{
    return entry.is_string() ? QString::fromStdString(entry.get<std::string>()).trimmed() : QString::fromStdString(entry.dump()).trimmed();
}

// A list, a JSON list written as text, or a bare text; each entry through `add`.
void forEachImageEntry(const bx::json::AnyValue& value, const std::function<void(const Json&)>& addEntry,
                       const std::function<void(const QString&)>& addText)
{
    if (value.isEmpty())
        return;
    const Json& json = value.json();
    // Null entries are dropped here, so neither caller's callback has to expect one.
    const auto addList = [&addEntry](const Json& list) {
        for (const Json& entry : list)
            if (!entry.is_null())
                addEntry(entry);
    };
    if (json.is_array()) {
        addList(json);
        return;
    }
    const QString text = value.text().trimmed();
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1Char('['))) {
        // Parsing with exceptions off yields a discarded value on bad input, which fails the
        // is_array test. Text that starts with "[" but can't be read as a list therefore adds
        // nothing, and isn't passed on as a bare text either.
        const Json parsed = Json::parse(text.toStdString(), nullptr, false);
        if (parsed.is_array())
            addList(parsed);
        return;
    }
    addText(text);
}

} // namespace

// Picks the list endpoint by role. An empty role counts as a business one; any role outside the
// list below gets the customer endpoint. The list query and the detail request both use it, so
// they ask the same place.
QString GenericVehicleController::vehicleListEndpoint()
{
    static const QStringList businessRoles = {QStringLiteral("garage"), QStringLiteral("shop"), QStringLiteral("garage_employee"),
                                              QStringLiteral("shop_employee"), QStringLiteral("used_vehicle_dealer")};
    // Lower-cased because the names above are in lower case and contains() compares exactly.
    const QString role = ReminderModuleConfigHelper::getEffectiveLoginType().toLower();
    return role.isEmpty() || businessRoles.contains(role) ? QStringLiteral("garage_shop_vehicle_list") : QStringLiteral("customer_vehicle_list");
}

ListQuery<GarageVehicleListData>::Config GenericVehicleController::vehicleListConfig()
{
    // The endpoint is a function and not a fixed text, so the role is read when the query asks for
    // it and not when this configuration is built.
    return {.endpoint = [] { return vehicleListEndpoint(); },
            .body =
                [](const ListQuery<GarageVehicleListData>& q, int page) {
                    Json body = Json::object();
                    // A search or date that isn't set is sent as empty text, so the request has
                    // the same keys with and without filters.
                    body["search"] = q.searchOrNone().value_or(QString()).toStdString();
                    body["start_date"] = q.startDateText().value_or(QString()).toStdString();
                    body["end_date"] = q.endDateText().value_or(QString()).toStdString();
                    body["page"] = page;
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return vehicleRowsOf(reply); },
            .hasMore = ListQuery<GarageVehicleListData>::byTotalPage(),
            .id = [](const GarageVehicleListData& row) { return row.id; },
            .debounceMs = 500,
            .errorText = QStringLiteral("Error fetching vehicle list: ")};
}

// Loads one vehicle into the form in two passes: a row already in the shared list is filled in at
// once, then the server's row replaces it. `m_detailLoads` tells whether a newer load has begun,
// and `m_fills` hands out the tickets by which an older fill knows to stop. Both must be checked
// again after a wait.
QCoro::Task<void> GenericVehicleController::fetchVehicleListDetail(QString vehicleId)
{
    CustomerSelectionController* s = customerSelectionController;
    const quint64 load = m_detailLoads.next();
    // An older load's fill stops at its next wait.
    m_fills.next();
    isFetchingDetail.set(true);
    s->isAutoFilling.set(true);
    // The newest load alone takes the flags down, after its fills.
    const QPointer<GenericVehicleController> self(this);
    // The guard runs on each way out of the coroutine, early returns included. It holds a QPointer
    // and not `this`, because the controller may be gone by then.
    const auto flagsDown = qScopeGuard([self, load] {
        if (!self || !self->m_detailLoads.isCurrent(load))
            return;
        self->isFetchingDetail.set(false);
        self->customerSelectionController->isAutoFilling.set(false);
    });

    std::optional<QCoro::Task<void>> cachedFill;
    for (const GarageVehicleListData& row : customListController->vehicleList.peek())
        if (row.id && QString::number(*row.id) == vehicleId) {
            // QCoro tasks start when called, so the cached row begins to show before the request
            // below is sent. The task is kept so that each path can wait for it to end.
            cachedFill.emplace(_fill(row, m_fills.next()));
            break;
        }

    // Clears the marks that filling leaves behind, so a freshly loaded vehicle doesn't look
    // already validated. A GST number in the field is then checked again, giving it a mark that
    // fits the text now there.
    const auto resetMarks = [this] {
        resetErrorStates();
        resetSuccessStates();
        showValidationErrors.set(false);
        if (const QString gst = customerSelectionController->gstController->text().trimmed(); !gst.isEmpty()) {
            customerSelectionController->gstTouched.set(true);
            customerSelectionController->validateGst(gst);
        }
    };

    Json body = Json::object();
    body["vehicle_id"] = vehicleId.toStdString();
    body["id"] = vehicleId.toStdString();
    body["page"] = 1;
    const auto reply = co_await serverCall<VehicleDetailReply>(this, {.endpoint = vehicleListEndpoint(), .body = std::move(body)});
    // A newer load owns the form now. This one discards its reply and just waits for its own
    // cached fill to end.
    if (!m_detailLoads.isCurrent(load)) {
        if (cachedFill)
            co_await std::move(*cachedFill);
        co_return;
    }
    // On a failed request the cached row stays in the form. Its fill still holds the current
    // ticket, so waiting for it lets it finish.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Vehicle details: ") + reply.errorText());
        resetMarks();
        if (cachedFill)
            co_await std::move(*cachedFill);
        co_return;
    }
    std::optional<GarageVehicleListData> found;
    // The reply is a list, so the wanted row is searched for by id. If it isn't there, the reply
    // is dropped and the lists stay as they were.
    if (reply.hasRecord())
        for (const GarageVehicleListData& row : reply->rows)
            if (row.id && QString::number(*row.id) == vehicleId) {
                found = row;
                break;
            }
    std::optional<QCoro::Task<void>> serverFill;
    if (found) {
        ownerVehicles.set(reply->rows);
        // Asked for before the cached fill is awaited, so that fill stops at its next wait.
        const quint64 ticket = m_fills.next();
        if (cachedFill)
            co_await std::move(*cachedFill);
        // Emptied because its task has been awaited and moved from; the check near the end would
        // otherwise await it a second time.
        cachedFill.reset();
        // A newer load may have begun during that wait, and this older row must not be written
        // over it.
        if (!m_detailLoads.isCurrent(load))
            co_return;
        // The fill runs up to its first wait before this line returns, so the form takes the
        // server's row before the shared list is replaced.
        serverFill.emplace(_fill(*found, ticket));
        customListController->vehicleList.set(reply->rows);
    }
    resetMarks();
    // Still held just when the reply lacked the vehicle, in which case the cached row is what the
    // form keeps.
    if (cachedFill)
        co_await std::move(*cachedFill);
    if (serverFill)
        co_await std::move(*serverFill);
}

// Fills the form from a record already at hand. The fresh ticket makes any fill still under way
// stop at its next check.
QCoro::Task<void> GenericVehicleController::_populateFromVehicleData(GarageVehicleListData record)
{
    co_await _fill(std::move(record), m_fills.next());
}

// Writes one vehicle record into the form, its owner and the shared selections. Fills run one
// after another, and `ticket` says whether this one is still wanted. It is checked again after
// each wait, so a replaced fill stops there, leaving what it has written for the next one to
// overwrite.
QCoro::Task<void> GenericVehicleController::_fill(GarageVehicleListData r, quint64 ticket)
{
    // A loop and not a single test, since another waiting fill may have started its own run before
    // this one resumes.
    while (m_fillRun)
        co_await m_fillRun.join(this);
    if (!_fillIsCurrent(ticket))
        co_return;
    // Held to the end of the coroutine, so that later fills wait at the loop above.
    const auto run = m_fillRun.start();
    CustomerSelectionController* s = customerSelectionController;
    CustomListController* lists = customListController;
    const auto textOrEmpty = [](const std::optional<QString>& value) { return value.value_or(QString()); };

    // 1
    const QString addCheck = textOrEmpty(r.garageVehicleAddCheck).trimmed().toLower();
    // The server's text counts as yes for "true" in any case or "1"; anything else, absent
    // included, leaves the owner locked.
    canEditOwner.set(addCheck == QLatin1String("true") || addCheck == QLatin1String("1"));
    vehicleNumberController->setText(textOrEmpty(r.vehicleNumber));
    vehicleNameController->setText(textOrEmpty(r.vehicleName));
    companyBrandController->setText(textOrEmpty(r.companyBrand));
    vehicleVariantController->setText(textOrEmpty(r.vehicleModel));

    // 2
    const QString purchaseText = (r.purchaseDate.isEmpty() || r.purchaseDate.text().trimmed().isEmpty() ? textOfValue(r.modelYear) : r.purchaseDate.text()).trimmed();
    if (!purchaseText.isEmpty()) {
        AppLogger::d(QStringLiteral("Parsing purchase date from: ") + purchaseText);
        // An unreadable text is logged, and the date already in the form stays.
        if (const std::optional<QDateTime> date = purchaseDateOf(purchaseText)) {
            purchaseDate.set(date);
            purchaseDateValid.set(true);
        } else {
            AppLogger::w(QStringLiteral("Error parsing purchase date: ") + purchaseText);
        }
    }

    // 3
    chassisNoController->setText(textOfValue(r.chassisNo));
    engineNoController->setText(textOfValue(r.engineNo));
    policyNoController->setText(textOfValue(r.policyNo));

    // 4
    if (const QString phone = textOrEmpty(r.phoneno); !phone.isEmpty()) {
        s->mobile->setText(phone);
        mobileQuery.set(phone.trimmed());
        lastMobileText = phone.trimmed();
    }
    if (const QString name = textOrEmpty(r.username); !name.isEmpty())
        s->ownerName->setText(name);
    // Set even when the name is empty, while the field above keeps its text in that case.
    s->originalOwnerName.set(textOrEmpty(r.username));
    if (const QString mail = textOrEmpty(r.email); !mail.isEmpty()) {
        s->email->setText(mail);
        s->maskedEmailController->setText(CustomerSelectionController::maskEmail(mail));
    } else {
        s->maskedEmailController->clear();
    }
    s->originalEmail.set(textOrEmpty(r.email));
    if (const QString company = textOrEmpty(r.companyName); !company.isEmpty()) {
        s->companyNameController->setText(company);
        s->companyNameSuccess.set(true);
    }
    s->locationController->setText(textOfValue(r.location).trimmed());
    s->addressController->setText(textOfValue(r.address).trimmed());
    const QString city = textOfValue(r.city).trimmed(), state = textOfValue(r.state).trimmed(), country = textOfValue(r.country).trimmed();
    // The trimmed text goes to the reactive value and to the text field, so the two agree.
    s->city.set(city);
    s->state.set(state);
    s->country.set(country);
    s->cityController->setText(city);
    s->stateController->setText(state);
    s->countryController->setText(country);
    if (const QString pin = textOfValue(r.pinCode); !pin.isEmpty()) {
        s->pincodeController->setText(pin);
        s->pincodeSuccess.set(true);
    }

    // 5
    const auto dayOf = [](const bx::json::AnyValue& value) -> std::optional<QDate> {
        const std::optional<QDateTime> moment = _parseRobustDate(textOfValue(value));
        return moment ? std::optional<QDate>(moment->date()) : std::nullopt;
    };
    s->birthDate.set(dayOf(r.birthdayDate));
    // The mark follows the parsed date, so a text that can't be read leaves neither a date nor a
    // success mark.
    s->birthDateSuccess.set(s->birthDate.peek().has_value());
    s->anniversaryDate.set(dayOf(r.anniversaryDate));
    s->anniversaryDateSuccess.set(s->anniversaryDate.peek().has_value());

    // 6: the lookups are in memory; a code that matches nothing keeps the country.
    const auto lookUp = [s](const std::optional<QString>& code, SelectedCountry& target) {
        if (!s->hasScreenContext() || code.value_or(QString()).trimmed().isEmpty())
            return;
        if (const std::optional<Country> found = CountryCodeHelper::getCountryFromCode(code->trimmed()))
            target.set(found);
    };
    lookUp(r.countryCode, s->selectedCountry);
    if (const QString phone2 = textOrEmpty(r.businessPhoneno2); !phone2.isEmpty()) {
        s->mobilephone2->setText(phone2);
        lookUp(r.businessCountrycode2, s->selectedCountry2);
        s->showMobilephone2.set(true);
    }
    if (const QString phone3 = textOrEmpty(r.businessPhoneno3); !phone3.isEmpty()) {
        s->mobilephone3->setText(phone3);
        lookUp(r.businessCountrycode3, s->selectedCountry3);
        s->showMobilephone3.set(true);
    }

    // 7
    const std::optional<VehicleCategoryVehicleCategory> categoryBefore = lists->selectedVehicleCategory.peek();
    lists->selectedVehicleCategory.set(entryWithId(lists->vehicleCategoryList.peek(), r.vehicleCategory));
    // The type list belongs to a category, so it is fetched again when it is empty or was loaded
    // for another one. With category 2 chosen and its types loaded, a record of category 2 needs
    // no request, while one of category 3 does.
    if (r.vehicleCategory && (lists->vehicleTypeList.peek().isEmpty() || !categoryBefore || categoryBefore->id != r.vehicleCategory)) {
        co_await bx::ownedBy(this, lists->fetchVehicleTypes(*r.vehicleCategory));
        if (!_fillIsCurrent(ticket))
            co_return;
    }
    const std::optional<VehicleTypeVehicleType> typeBefore = lists->selectedVehicleType.peek();
    // Looked up after the fetch above, because the record's type is found just in the list of its
    // own category.
    lists->selectedVehicleType.set(entryWithId(lists->vehicleTypeList.peek(), r.vehicleType));
    if (r.vehicleType && (lists->vehicleVariantList.peek().isEmpty() || !typeBefore || typeBefore->id != r.vehicleType)) {
        co_await bx::ownedBy(this, lists->fetchVehicleVariants(std::nullopt, *r.vehicleType));
        if (!_fillIsCurrent(ticket))
            co_return;
        variantSuggestions.set(lists->vehicleVariantList.peek());
    }

    // 8
    lists->selectedFuelType.set(entryWithId(lists->fuelTypeList.peek(), r.fuelType));
    lists->selectedGearType.set(entryWithId(lists->gearTypeList.peek(), r.gearType));
    lists->selectedVehicleColor.set(entryWithId(lists->vehicleColorList.peek(), wholeNumberOf(r.vehicleColor)));
    lists->selectedNumberPlateColor.set(entryWithId(lists->numberPlateColorList.peek(), wholeNumberOf(r.numberPlateColorId)));
    // Unlike the purchase date, a bare year isn't accepted here. An unreadable expiry keeps the
    // date the form had.
    if (const std::optional<QDateTime> expiry = isoOrDayMonthYear(textOfValue(r.insuranceExpiryDate).trimmed())) {
        insuranceExpiryDate.set(expiry);
        insuranceExpiryValid.set(true);
    }
    if (const std::optional<QDateTime> expiry = isoOrDayMonthYear(textOfValue(r.pucExpiryDate).trimmed())) {
        pucExpiryDate.set(expiry);
        pucExpiryValid.set(true);
    }
    std::optional<qint64> monthId = r.reminderMonthId;
    // Without an id, the month name may itself hold one: "6" is used as id 6, while "6 months"
    // isn't a number and selects no month.
    if (!monthId && r.reminderMonthName) {
        bool ok = false;
        const qint64 parsed = r.reminderMonthName->trimmed().toLongLong(&ok);
        if (ok)
            monthId = parsed;
    }
    lists->selectedReminderMonth.set(entryWithId(lists->reminderMonthList.peek(), monthId));
    // Options are matched by the digits in their name, so 10000 finds "10,000 KM". An absent or
    // zero distance, or one without an option, leaves the current choice alone.
    if (const qint64 km = r.reminderKm.value_or(0); km > 0)
        for (const ReminderKmListReminderKm& option : lists->reminderKmList.peek())
            if (digitsNumber(option.name.value_or(QString())) == km) {
                lists->selectedReminderKm.set(option);
                break;
            }
    // Replaces the vehicle model that step 1 put in this field.
    if (const QString variant = textOrEmpty(r.variantName); !variant.isEmpty()) {
        vehicleVariantController->setText(variant);
        vehicleVariantValid.set(true);
    }

    // 9
    if (!textOrEmpty(r.phoneno).isEmpty()) {
        // The vehicle row carries its owner's details, so a customer record is built from them and
        // goes through the same path as a customer picked by hand.
        CustomerListData owner;
        owner.id = r.userId;
        owner.phoneno = r.phoneno;
        owner.username = r.username;
        owner.companyName = r.companyName;
        owner.countryCode = r.countryCode;
        owner.email = r.email;
        owner.address = r.address;
        owner.location = r.location;
        owner.city = r.city;
        owner.state = r.state;
        owner.country = r.country;
        owner.pinCode = r.pinCode;
        owner.birthdayDate = r.birthdayDate;
        owner.anniversaryDate = r.anniversaryDate;
        const auto any = [](const std::optional<QString>& text) {
            // An absent text must stay an empty value, so that isEmpty() still holds for it later.
            return text ? bx::json::AnyValue(Json(text->toStdString())) : bx::json::AnyValue();
        };
        owner.businessCountrycode = any(r.businessCountrycode);
        owner.businessPhoneno = any(r.businessPhoneno);
        owner.businessCountrycode2 = any(r.businessCountrycode2);
        owner.businessPhoneno2 = any(r.businessPhoneno2);
        owner.businessCountrycode3 = any(r.businessCountrycode3);
        owner.businessPhoneno3 = any(r.businessPhoneno3);
        owner.customerGradeId = r.customerGradeId;
        owner.customerGradeName = any(r.customerGradeName);
        owner.groupNameId = r.groupNameId;
        owner.groupName = r.groupName;
        owner.registrationTypeId = r.registrationTypeId;
        owner.taxType = r.taxType;
        owner.panNumber = r.panNumber;
        owner.aadharNumber = r.aadharNumber;
        owner.gstNumber = r.gstNumber;
        owner.addBy = r.addBy;
        customerSearchResults.set({owner});
        // Overwrites the owner fields from the steps above, now with blanks too, and sets the
        // owner's group and registration type.
        onCustomerSelected(owner);
    }

    // 10
    kmDrivenController->setText(textOrEmpty(r.kmDriven));
    // These are set even when absent, so nothing of the vehicle shown before remains.
    ownership.set(r.ownership);
    rcStatus.set(r.rcStatus);
    nocRequired.set(r.nocRequired);
    insuranceType.set(r.insuranceType);
    exteriorCondition.set(r.exteriorCondition);
    interiorCondition.set(r.interiorCondition);
    engineCondition.set(r.engineCondition);
    batteryCondition.set(r.batteryCondition);
    acCondition.set(r.acCondition);
    accidentHistory.set(r.accidentHistory);
    serviceRequired.set(r.serviceRequired);
    tyreCondition.set(r.tyreCondition.isEmpty() ? std::nullopt : std::optional<QString>(r.tyreCondition.text()));
    remarkController->setText(textOrEmpty(r.remark));

    // 11
    QStringList photos;
    forEachImageEntry(
        r.vehiclePhotos,
        [&photos](const Json& entry) {
            const QString photo = entry.is_object() ? imageOfEntry(entry) : plainText(entry);
            if (!photo.isEmpty())
                photos.append(photo);
        },
        [&photos](const QString& text) {
            if (!text.contains(QLatin1Char(','))) {
                photos.append(text);
                return;
            }
            // "a.jpg, b.jpg" becomes two photos; blank pieces, such as one after a trailing comma,
            // are dropped.
            for (const QString& part : text.split(QLatin1Char(',')))
                if (!part.trimmed().isEmpty())
                    photos.append(part.trimmed());
        });
    vehiclePhotos.set(photos);

    // 12
    QList<QMap<QString, QString>> documents;
    const auto document = [](const QString& name, const QString& image) {
        return QMap<QString, QString>{{QStringLiteral("name"), name}, {QStringLiteral("image"), image}};
    };
    forEachImageEntry(
        r.documentImages,
        [&](const Json& entry) {
            if (entry.is_object()) {
                const QString name = entry.contains("name") && entry["name"].is_string() ? QString::fromStdString(entry["name"].get<std::string>())
                                                                                          : QStringLiteral("Document");
                // An object is kept even if it has no image, unlike a photo, which is dropped
                // then.
                documents.append(document(name, imageOfEntry(entry)));
            } else if (const QString text = plainText(entry); !text.isEmpty()) {
                documents.append(document(QStringLiteral("Document"), text));
            }
        },
        [&](const QString& text) { documents.append(document(QStringLiteral("Document"), text)); });
    // A bare text above is one document and isn't split at commas as photos are. The result is set
    // even when empty, which removes the former vehicle's documents.
    documentImages.set(documents);

    // 13
    isEditMode.set(true);
}
