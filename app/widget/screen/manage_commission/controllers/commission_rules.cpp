/*
 * Gathers the helpers commission forms share: reading the server's commission reply, checking
 * typed amounts, finding the price a commission is measured against, and clearing or closing a
 * form. The reply is scanned first and rewritten only when a row's commissions are not a list.
 * Amount checks treat an empty text or "0" as no commission. Prices and commission texts are
 * looked up by item id in the picker's field maps, with services and vehicle products kept apart
 * throughout.
 */
#include "app/widget/screen/manage_commission/controllers/commission_rules.h"

#include "app/models/json/number_text.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace commission {

namespace {

constexpr std::string_view kListKeys[] = {"service_commission", "product_commission"};

// Whether a row holds a commission value that is neither a list nor null.
bool needsReshape(const simdjson::dom::element& root)
{
    simdjson::dom::array rows;
    // A reply without a data array has no rows to rewrite, so it goes to the entity as it came.
    if (root["data"].get_array().get(rows) != simdjson::SUCCESS)
        return false;
    for (const simdjson::dom::element row : rows) {
        if (!row.is_object())
            continue;
        for (const std::string_view key : kListKeys) {
            simdjson::dom::element value;
            if (row[key].get(value) != simdjson::SUCCESS)
                continue;
            // One such value is enough to send the whole reply through the rewrite.
            if (!value.is_array() && !value.is_null())
                return true;
        }
    }
    return false;
}

void reshapeRows(nlohmann::ordered_json& root)
{
    auto data = root.find("data");
    if (data == root.end() || !data->is_array())
        return;
    for (auto& row : *data) {
        if (!row.is_object())
            continue;
        for (const std::string_view key : kListKeys) {
            auto value = row.find(std::string(key));
            if (value == row.end() || value->is_null() || value->is_array())
                continue;
            // Keeps the entries in order and drops their keys: {"7": {"id": 7}, "9": {"id": 9}}
            // becomes [{"id": 7}, {"id": 9}]. A value that is neither object, list nor null, such
            // as a text, becomes an empty list.
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            if (value->is_object())
                for (auto& entry : value->items())
                    list.push_back(entry.value());
            *value = std::move(list);
        }
    }
}

} // namespace

EmployeeCommissionListEntity readEmployeeCommissions(const simdjson::dom::element& root)
{
    if (!needsReshape(root))
        return EmployeeCommissionListEntity::fromJson(root);
    // Rare: a row whose commissions came keyed. Its own parser, since `root` lives in the reply's.
    nlohmann::ordered_json copy = nlohmann::ordered_json::parse(simdjson::minify(root));
    reshapeRows(copy);
    // The parsed element points into this parser, so the parser has to stay alive until fromJson
    // has finished.
    simdjson::dom::parser parser;
    const simdjson::padded_string text(copy.dump());
    simdjson::dom::element reshaped;
    if (parser.parse(text).get(reshaped) != simdjson::SUCCESS)
        throw std::runtime_error("commission reply could not be read again");
    return EmployeeCommissionListEntity::fromJson(reshaped);
}

// Returns the message to show, or no value when the amount is acceptable. With a price of "500",
// "500" passes and "600" is refused.
std::optional<QString> amountError(const QString& value, const QString& referencePrice)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return std::nullopt;
    // Negative input is let through the reader so that "-5" gets its own message below instead of
    // the general invalid one.
    const bx::money::TypedAmount amount = bx::money::readTypedAmount(text, {.allowNegative = true});
    if (!amount.ok() || amount.blank)
        return QStringLiteral("Invalid commission amount");
    if (amount.value < 0)
        return QStringLiteral("Commission cannot be negative");
    const double price = typedValue(referencePrice);
    // A price that is zero or cannot be read sets no upper limit, since typedValue turns
    // unreadable text into 0. The comparison uses the unrounded price; rounding affects only the
    // message.
    if (price > 0 && amount.value > price) {
        const QString shown = CurrencyHelper::formatAmountWithCurrency(QString::number(bx::round2(price), 'f', 2));
        return QStringLiteral("Commission cannot exceed original price (") + shown + QLatin1Char(')');
    }
    return std::nullopt;
}

// Unreadable text counts as 0, so a caller cannot tell it from a typed zero. Where that matters,
// the text needs checking first, as amountError does.
double typedValue(const QString& text)
{
    const bx::money::TypedAmount amount = bx::money::readTypedAmount(text.trimmed(), {.allowNegative = true});
    return amount.ok() ? amount.value : 0.0;
}

// A missing value is printed as zero.
QString decimalText(std::optional<double> value) { return bx::json::doubleText(value.value_or(0.0)); }

// Drops a bare ".0" ending, so 250 shows as "250" while 250.5 keeps its decimal.
QString numberText(double value)
{
    QString text = bx::json::doubleText(value);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

// Stops at the first picked item whose commission gets a message from the callback. Items without
// an id, without a field, or with an empty text or "0" pass without the callback being asked;
// "0.0" does reach it. The callback's last argument is true for services and false for vehicle
// products.
bool allCommissionsValid(GenericServiceSelectionController& picker,
                         const std::function<std::optional<QString>(qint64, const QString&, bool)>& error)
{
    const auto check = [&error](const QMap<qint64, TextEditingController*>& fields, std::optional<qint64> id, bool isService) {
        if (!id)
            return true;
        const TextEditingController* field = fields.value(*id);
        if (!field)
            return true;
        const QString text = field->text().trimmed();
        if (text.isEmpty() || text == QLatin1String("0"))
            return true;
        return !error(*id, text, isService).has_value();
    };
    for (const ServiceListVehicleService& service : picker.selectedServices.peek())
        if (!check(picker.commissionControllers, service.id, true))
            return false;
    for (const VehicleProductListVehicleProducts& part : picker.selectedVehicleProducts.peek())
        if (!check(picker.vehicleProductCommissionControllers, part.id, false))
            return false;
    return true;
}

namespace {

// Takes the first price available: the typed text, then the stored price, then the item's own
// price if above zero, then "0". With an empty field, a stored "450" wins over an item price of
// 500. Typed text is returned unchecked, so a typed "0" also wins.
template <class Item>
QString pickedPrice(const QMap<qint64, TextEditingController*>& fields, const QList<Item>& picked, const QMap<qint64, QString>& prices, qint64 id)
{
    if (const TextEditingController* field = fields.value(id)) {
        const QString typed = field->text().trimmed();
        if (!typed.isEmpty())
            return typed;
    }
    if (const QString stored = prices.value(id); !stored.isEmpty())
        return stored;
    for (const Item& item : picked)
        if (item.id == id && item.price.value_or(0.0) > 0)
            return bx::json::doubleText(*item.price);
    return QStringLiteral("0");
}

} // namespace

QString pickedServicePrice(GenericServiceSelectionController& picker, const QMap<qint64, QString>& prices, qint64 id)
{
    return pickedPrice(picker.priceControllers, picker.selectedServices.peek(), prices, id);
}

QString pickedPartPrice(GenericServiceSelectionController& picker, const QMap<qint64, QString>& prices, qint64 id)
{
    return pickedPrice(picker.vehicleProductPriceControllers, picker.selectedVehicleProducts.peek(), prices, id);
}

// No value means the service has no commission field; an empty text means the field is there but
// blank.
std::optional<QString> serviceCommissionText(GenericServiceSelectionController& picker, qint64 id)
{
    const TextEditingController* field = picker.commissionControllers.value(id);
    return field ? std::optional<QString>(field->text()) : std::nullopt;
}

// Draws the same distinction for vehicle products, whose fields sit in a separate map because
// their ids may coincide with service ids.
std::optional<QString> partCommissionText(GenericServiceSelectionController& picker, qint64 id)
{
    const TextEditingController* field = picker.vehicleProductCommissionControllers.value(id);
    return field ? std::optional<QString>(field->text()) : std::nullopt;
}

// The stored prices go along with the selections because pickedPrice falls back on them: a price
// left behind would return when the same id is picked again.
void clearPicked(GenericServiceSelectionController& picker, QMap<qint64, QString>& servicePrices, QMap<qint64, QString>& productPrices)
{
    picker.selectedServices.set({});
    picker.selectedVehicleProducts.set({});
    picker.selectedComplaints.set({});
    servicePrices.clear();
    productPrices.clear();
    picker.clearCommissionControllers();
}

// On a desktop-wide window the form stays open. Without a context the active window decides the
// width, and with no window either nothing is closed.
void closeFormUnlessWide(QWidget* context)
{
    QWidget* shown = context ? context : QApplication::activeWindow();
    if (!shown || ResponsiveHelper::isWebDesktop(shown))
        return;
    // The form's own page goes: a toast just shown is an overlay a plain back would close.
    bx::Navigator* navigator = context ? bx::Navigator::of(context) : nullptr;
    // Pops directly only when the form's page is on top and can be popped; otherwise the app-wide
    // back takes over.
    if (navigator && navigator->canPop() && navigator->isCurrent(context))
        navigator->back(true);
    else
        AppNavigation::back(true);
}

ServiceSelectionControllerInterface* registeredPicker()
{
    if (auto* found = bx::findOrNull<ServiceSelectionControllerInterface>())
        return found;
    // Makes a builder for a one-field request body: body("service_id") called with "12" yields
    // {"service_id": "12"}, the id staying text.
    const auto body = [](const char* key) {
        return [key](const QString& id) { return nlohmann::ordered_json{{key, id.toStdString()}}; };
    };
    ServiceSelectionControllerInterface* picker = new GenericServiceSelectionController(body("complaint_id"), body("service_id"), body("product_id"));
    // Registered under the interface type, the same type looked up above, so the next call finds
    // this instance instead of making another.
    return bx::put<ServiceSelectionControllerInterface>(picker, {}, true);
}

} // namespace commission
