// Per-item prices and quantities, and their write-back to the catalogue.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/json/number_text.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/after_frame.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;

namespace {

// The write waits because setText can emit the field's change signal, which _priceField connects
// to _announce. Written directly, it would announce in the middle of whatever the caller was doing
// when it asked for the field.
void setLater(TextEditingController* field, const QString& text)
{
    bx::afterFrame(field, [field, text] { field->setText(text); });
}

// An empty price or "0" is no price.
std::optional<QString> givenPrice(const std::optional<QString>& price)
{
    if (!price)
        return std::nullopt;
    // Trimming serves the test alone; the price is handed on as it was given. The comparison is on
    // the text, so "0.00" still counts as a price here.
    const QString t = price->trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return std::nullopt;
    return price;
}

// Null rows are passed over, and a row without an id matches no number. The result is -1 when the
// catalogue does not hold the item.
template <class Row>
int indexOfId(const QList<std::shared_ptr<Row>>& rows, qint64 id)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i] && rows[i]->id == id)
            return i;
    }
    return -1;
}

// Replaces the row with `id` by a changed copy; views holding the old row keep theirs.
template <class Row, class Change>
bool changeRow(bx::Rx<QList<std::shared_ptr<Row>>>& list, qint64 id, Change change)
{
    const int i = indexOfId(list.peek(), id);
    if (i < 0)
        return false;
    list.update([&](QList<std::shared_ptr<Row>>& rows) {
        auto copy = std::make_shared<Row>(*rows[i]);
        change(*copy);
        rows[i] = std::move(copy);
    });
    return true;
}

// Changes a picked line in place, as the selection holds its lines by value. Nothing happens when
// the id is not picked, for example when the item was unticked while a reply was on its way.
template <class Line, class Change>
void changeLine(bx::Rx<QList<Line>>& lines, qint64 id, Change change)
{
    for (int i = 0; i < lines.peek().size(); ++i) {
        if (lines.peek()[i].id == id) {
            lines.update([&](QList<Line>& all) { change(all[i]); });
            return;
        }
    }
}

// Sends just what the update carries, with each value as text. Part 7 with a quantity of 2.5 and
// no price gives product_id "7" and quantity "2.50", and no price key at all. The purchase flag
// decides which of the two price keys is used.
Json catalogueBody(const char* idKey, const QString& id, const std::optional<QString>& price, bool purchase, const CatalogueUpdate& update)
{
    Json body = Json::object();
    body[idKey] = id.toStdString();
    if (price)
        body[purchase ? "purchase_price" : "selling_price"] = price->toStdString();
    if (update.quantity)
        body["quantity"] = QString::number(bx::round2(*update.quantity), 'f', 2).toStdString();
    if (update.isGst)
        body["is_gst"] = *update.isGst ? "1" : "0";
    if (update.hsnCode)
        body["hsn_code"] = update.hsnCode->toStdString();
    if (update.gstTax)
        body["gst_tax"] = update.gstTax->toStdString();
    return body;
}

// The quantity is left out on purpose of this test: updateCatalogue adds it for parts, where it is
// worth a request by itself.
bool hasExtras(const CatalogueUpdate& update) { return update.isGst || update.hsnCode || update.gstTax; }

// An absent price and a price of 0 both show as an empty field, which agrees with givenPrice
// taking "0" as no price. A null field is accepted, since the item may have none.
void showPrice(TextEditingController* field, std::optional<double> price)
{
    if (!field)
        return;
    if (price && *price != 0)
        field->setText(bx::json::doubleText(*price));
    else
        field->clear();
}

} // namespace

// ---- fields ----

TextEditingController* GenericServiceSelectionController::_priceField(QMap<qint64, TextEditingController*>& fields, QMap<qint64, QString>& initials,
                                                                      qint64 id, const QString& initialText)
{
    // Gives one field per id and remembers the text it started from. That remembered text tells an
    // untouched field from one the user has typed in, so a new starting price can replace the
    // former without overwriting the latter.
    const QString wanted = initialText.trimmed();
    if (TextEditingController* field = fields.value(id)) {
        const QString previous = initials.value(id).trimmed();
        const QString shown = field->text().trimmed();
        if (wanted == previous) {
            // The starting price has not changed, so text in the field is left alone and just an
            // empty field is filled again.
            if (shown.isEmpty() && !initialText.isEmpty())
                setLater(field, initialText);
        } else {
            // Say the field started at 100 and the price is now 110. A field still showing 100, or
            // nothing, gets 110; one where 120 was typed keeps 120.
            if (shown == previous || shown.isEmpty())
                setLater(field, initialText);
            // The new starting text is remembered even when the typed text stays, so later
            // comparisons are made against 110 and not 100.
            initials.insert(id, wanted);
        }
        return field;
    }
    auto* field = new TextEditingController(initialText, this);
    // Connected once, when the field is made. Later calls return the same field, so a change is
    // not announced several times over.
    connect(field, &TextEditingController::textChanged, this, [this] { _announce(); });
    fields.insert(id, field);
    // Stored trimmed, because the focus handlers compare it directly with trimmed input.
    initials.insert(id, wanted);
    return field;
}

TextEditingController* GenericServiceSelectionController::getPriceController(qint64 serviceId, const QString& initialText)
{
    return _priceField(priceControllers, initialServicePrices, serviceId, initialText);
}

TextEditingController* GenericServiceSelectionController::getvehicleproductsPriceController(qint64 partId, const QString& initialText)
{
    return _priceField(vehicleProductPriceControllers, initialProductPrices, partId, initialText);
}

// Gives the part's shared quantity and creates it on first use. The starting value counts at
// creation alone; an existing quantity is returned unchanged.
GenericServiceSelectionController::QuantityRx GenericServiceSelectionController::getVehicleProductQuantityController(qint64 partId,
                                                                                                                    double initialQuantity)
{
    if (QuantityRx found = vehicleProductQuantityControllers.value(partId))
        return found;
    auto quantity = std::make_shared<bx::Rx<double>>(initialQuantity);
    bx::ever(*quantity, [this] { _announce(); }, this);
    // The entry has to be in the map before the text field is asked for, since that getter looks
    // the quantity up there to build its text.
    vehicleProductQuantityControllers.insert(partId, quantity);
    getVehicleProductQuantityTextController(partId, initialQuantity);
    return quantity;
}

TextEditingController* GenericServiceSelectionController::getVehicleProductQuantityTextController(qint64 partId, double initialQuantity)
{
    if (TextEditingController* found = vehicleProductQuantityTextControllers.value(partId))
        return found;
    // A stored quantity wins over the argument: with 3 stored and 1 passed in, the new field shows
    // "3". The argument matters just when no quantity has been made.
    const QuantityRx quantity = vehicleProductQuantityControllers.value(partId);
    auto* field = new TextEditingController(formatQuantity(quantity ? quantity->peek() : initialQuantity), this);
    vehicleProductQuantityTextControllers.insert(partId, field);
    return field;
}

QString GenericServiceSelectionController::formatQuantity(double quantity)
{
    // A whole number is printed without decimals, so 2.0 gives "2".
    if (quantity == double(qint64(quantity)))
        return QString::number(qint64(quantity));
    QString text = QString::number(bx::round2(quantity), 'f', 2);
    // Trailing zeros go first, then a bare point: 2.5 becomes "2.50" and then "2.5", while 10.001
    // becomes "10.00", "10." and "10". The point stops the loop, which is why the zero of 10
    // survives.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative such as -0.004 rounds to "-0.00" and would be left as "-0" after the
    // trimming.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void GenericServiceSelectionController::updateQuantityTextController(qint64 partId)
{
    // Makes the quantity with 1 if there is none, then writes its present value over the field's
    // text. The quantity is the source here and the text follows it.
    const QuantityRx quantity = getVehicleProductQuantityController(partId, 1.0);
    getVehicleProductQuantityTextController(partId, 1.0)->setText(formatQuantity(quantity->peek()));
}

// Gives the picked parts that have an id a quantity and a field with matching text. Quantities
// that exist are kept, and missing ones start at 1.
void GenericServiceSelectionController::_ensurePartQuantities()
{
    for (const VehicleProductListVehicleProducts& part : selectedVehicleProducts.peek()) {
        if (part.id)
            updateQuantityTextController(*part.id);
    }
}

// ---- leaving a field ----

void GenericServiceSelectionController::handlePriceFocusLost(qint64 serviceId)
{
    const TextEditingController* field = priceControllers.value(serviceId);
    // While the selection is being saved, leaving a field starts no update of its own. The same
    // check guards the other two focus handlers.
    if (isSavingSelection || !field)
        return;
    const QString typed = field->text().trimmed();
    // An unchanged text sends nothing. The comparison is by text, so "100.0" against "100" gets
    // past it; updateCatalogue then compares the numbers and stops there if the catalogue already
    // has 100.
    if (typed.isEmpty() || typed == initialServicePrices.value(serviceId) || typed == QLatin1String("0"))
        return;
    // The handler returns at once and the update runs on by itself; its outcome is reported inside
    // updateCatalogue.
    bx::startDetached(servicePriceAdd(QString::number(serviceId), typed), QStringLiteral("service price"));
}

void GenericServiceSelectionController::handlevehicleproductsPriceFocusLost(qint64 partId)
{
    const TextEditingController* field = vehicleProductPriceControllers.value(partId);
    if (isSavingSelection || !field)
        return;
    const QString typed = field->text().trimmed();
    if (typed.isEmpty() || typed == initialProductPrices.value(partId) || typed == QLatin1String("0"))
        return;
    // A part's price travels with its quantity, and the getter supplies 1 when none was set.
    // Because a quantity is present, the shortcut for an unchanged price in updateCatalogue does
    // not apply to this call.
    const double quantity = getVehicleProductQuantityController(partId, 1.0)->peek();
    bx::startDetached(vehiclePriceAdd(QString::number(partId), typed, {.quantity = quantity}), QStringLiteral("part price"));
}

void GenericServiceSelectionController::handleVehicleProductQuantityFocusLost(qint64 partId)
{
    const QuantityRx quantity = vehicleProductQuantityControllers.value(partId);
    if (isSavingSelection || !quantity)
        return;
    const TextEditingController* field = vehicleProductPriceControllers.value(partId);
    // The price may be empty or "0" here. givenPrice then drops it and the request carries the
    // quantity alone.
    const QString price = field ? field->text().trimmed() : QString();
    bx::startDetached(vehiclePriceAdd(QString::number(partId), price, {.quantity = quantity->peek()}), QStringLiteral("part quantity"));
}

// ---- what lacks a price or a quantity ----

bool GenericServiceSelectionController::hasValidPrice(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    // Text that cannot be read as a number, zero and negative numbers are all refused.
    const std::optional<double> value = picker::typedNumber(text);
    return value && *value > 0;
}

namespace {

// The lines whose price (the field's text, else the line's own price above 0) is not valid.
template <class Line>
QList<Line> linesWithoutPrice(const QList<Line>& lines, const QMap<qint64, TextEditingController*>& fields)
{
    QList<Line> missing;
    for (const Line& line : lines) {
        // A field that exists decides alone, even when empty: a line priced 500 whose field was
        // cleared counts as missing. The line's own price is consulted just when no field was made
        // for it.
        const TextEditingController* field = fields.value(line.id.value_or(0));
        const QString text = field                       ? field->text().trimmed()
                             : line.price.value_or(0) > 0 ? bx::json::doubleText(*line.price)
                                                          : QString();
        if (!GenericServiceSelectionController::hasValidPrice(text))
            missing.append(line);
    }
    return missing;
}

} // namespace

QList<ServiceListVehicleService> GenericServiceSelectionController::getServicesWithoutPrice() const
{
    return linesWithoutPrice(selectedServices.peek(), priceControllers);
}

QList<VehicleProductListVehicleProducts> GenericServiceSelectionController::getVehicleProductsWithoutPrice() const
{
    return linesWithoutPrice(selectedVehicleProducts.peek(), vehicleProductPriceControllers);
}

QList<VehicleProductListVehicleProducts> GenericServiceSelectionController::getVehicleProductsWithoutQuantity() const
{
    QList<VehicleProductListVehicleProducts> missing;
    for (const VehicleProductListVehicleProducts& part : selectedVehicleProducts.peek()) {
        const QuantityRx quantity = vehicleProductQuantityControllers.value(part.id.value_or(0));
        // A part without a quantity entry counts as lacking one, the same as a quantity of 0 or
        // below.
        if (!quantity || quantity->peek() <= 0)
            missing.append(part);
    }
    return missing;
}

// ---- clearing ----

void GenericServiceSelectionController::clearPriceControllers()
{
    for (auto* map : {&priceControllers, &vehicleProductPriceControllers, &vehicleProductQuantityTextControllers}) {
        const QList<TextEditingController*> fields = map->values();
        // The map is emptied before the fields are touched. Clearing a field can trigger
        // _announce, and code that runs from it must not find a field that is about to go.
        map->clear();
        for (TextEditingController* field : fields) {
            field->clear();
            // Deletion is left to the event loop, since a field may still be in use by the code
            // that led here.
            field->deleteLater();
        }
    }
    // The quantities are shared pointers, so one that a view still holds stays alive after its
    // entry is dropped.
    vehicleProductQuantityControllers.clear();
}

void GenericServiceSelectionController::disposePriceControllers()
{
    // Forgets the fields without deleting them. The price and quantity fields were created as
    // children of this controller, and Qt deletes them along with it.
    priceControllers.clear();
    vehicleProductPriceControllers.clear();
    vehicleProductQuantityControllers.clear();
    vehicleProductQuantityTextControllers.clear();
    commissionControllers.clear();
    vehicleProductCommissionControllers.clear();
}

// ---- catalogue updates ----

namespace {

// One kind of catalogue item as an update sees it.
template <class Row>
struct CatalogueSide {
    // Catalogue rows are shared and get replaced by copies, while the picked lines are separate
    // records changed in place. A price therefore has to be written to both.
    bx::Rx<QList<std::shared_ptr<Row>>>& list;
    bx::Rx<QList<Row>>& picked;
    QMap<qint64, TextEditingController*>& fields;
    QMap<qint64, bool>& switches;
    // The texts that the focus handlers compare with to see whether a price was changed.
    QMap<qint64, QString>& baselines;
    QString endpoint;
    const char* idKey;
    QString refusalWords;
    // Parts need an id above 0, and a quantity alone is worth sending.
    bool isPart;
    std::function<std::optional<double>(const Row&)> oldPrice;
    std::function<void(Row&, const QString&)> writePrice;
    std::function<void(Row&, std::optional<double>)> restorePrice;
};

// Writes the price locally, sends the update, then confirms or undoes it by the reply. The texts
// and the update are taken by value because they are needed after the wait.
template <class Row>
QCoro::Task<void> updateCatalogue(GenericServiceSelectionController* self, CatalogueSide<Row> side, QString idText,
                                  std::optional<QString> price, CatalogueUpdate update)
{
    price = givenPrice(price);
    // Read once before the wait, so the request's price key belongs to the mode in which the
    // update was started.
    const bool purchase = self->isPurchaseEntry();
    const qint64 id = bx::json::parseWholeNumber(idText.trimmed().toStdString()).value_or(0);
    const QString typed = price ? price->trimmed() : QString();

    // The catalogue copy and the field take the price at once.
    std::optional<double> oldPrice;
    const int listed = indexOfId(side.list.peek(), id);
    if (price && listed >= 0) {
        // The old price has to be read before the row is changed, as it serves both the comparison
        // below and the undo.
        oldPrice = side.oldPrice(*side.list.peek()[listed]);
        changeRow(side.list, id, [&](Row& row) { side.writePrice(row, *price); });
        if (TextEditingController* field = side.fields.value(id))
            field->setText(*price);
    }
    const bool wroteOverOld = oldPrice.has_value();
    // For a service a quantity by itself is no reason to send; for a part it is.
    const bool more = hasExtras(update) || (side.isPart && update.quantity);
    if ((side.isPart && id <= 0) || (!price && !more))
        co_return;
    // The prices are compared as numbers, so "100.0" typed over 100 sends nothing. With a GST, HSN
    // or part quantity change alongside, the request goes out even if the price is the same.
    if (price && oldPrice && picker::typedNumberOrZero(typed) == *oldPrice && !more)
        co_return;

    // Price updates of one item share an entry keyed by endpoint and id, so a newer one supersedes
    // the older while other items are unaffected. An update without a price takes no part in this
    // and cannot push a price aside.
    bx::Latest* latest = price ? &self->catalogueUpdates[side.endpoint + QLatin1Char(':') + QString::number(id)] : nullptr;
    const auto reply = co_await serverCall<StatusReply>(
        self, {.endpoint = side.endpoint, .body = catalogueBody(side.idKey, idText, price, purchase, update), .latest = latest});
    if (reply.isSuperseded())
        co_return; // a newer price of this item is on its way; its reply decides
    if (reply.ok()) {
        if (price) {
            if (TextEditingController* field = side.fields.value(id); field && field->text() != *price)
                field->setText(*price);
            // The picked line changes after the server's consent, unlike the catalogue row, so a
            // refusal leaves nothing to undo in the selection.
            changeLine(side.picked, id, [&](Row& row) { side.writePrice(row, *price); });
            // The accepted text becomes the new starting text. Leaving the field again with the
            // same price then sends nothing.
            side.baselines.insert(id, typed);
        }
        // The switch, the catalogue row and the picked line change together and just after
        // success. No GST value was written early, so the failure branch has none to restore.
        if (update.isGst) {
            side.switches.insert(id, *update.isGst);
            changeRow(side.list, id, [&](Row& row) { row.isGst = *update.isGst ? 1 : 0; });
            changeLine(side.picked, id, [&](Row& row) { row.isGst = *update.isGst ? 1 : 0; });
        }
    } else if (reply.hasRecord() || reply.isHttpError()) {
        if (wroteOverOld) {
            // The row is looked up again by id because the list may have changed during the wait
            // and the earlier position may no longer fit. If 550 was typed over 500 and refused,
            // the row returns to 500, and the field too unless keepTypedPrice is set.
            changeRow(side.list, id, [&](Row& row) { side.restorePrice(row, oldPrice); });
            if (!update.keepTypedPrice)
                showPrice(side.fields.value(id), oldPrice);
        }
        picker::showRefusal(reply, side.refusalWords);
    } else if (reply.threw()) {
        picker::reportException(reply.errorText());
    }
}

} // namespace

QCoro::Task<void> GenericServiceSelectionController::servicePriceAdd(QString serviceId, std::optional<QString> price, CatalogueUpdate update)
{
    // Captured by value in the callbacks below, so a later undo reaches the same price member as
    // the first write, whatever the mode is by then.
    const bool purchase = isPurchaseEntry();
    CatalogueSide<ServiceListVehicleService> side{
        .list = serviceList,
        .picked = selectedServices,
        .fields = priceControllers,
        .switches = serviceIsGstOn,
        .baselines = initialServicePrices,
        .endpoint = QStringLiteral("service_price_add_update"),
        .idKey = "service_id",
        .refusalWords = QStringLiteral("Failed to update service price: "),
        .isPart = false,
        // A service's purchase price is a text; a missing one counts as 0.
        .oldPrice = [purchase](const ServiceListVehicleService& s) -> std::optional<double> {
            return purchase ? std::optional(picker::typedNumberOrZero(s.purchasePrice.value_or(QStringLiteral("0")))) : s.price;
        },
        .writePrice =
            [purchase](ServiceListVehicleService& s, const QString& text) {
                // The purchase price is stored as the text that was given, the selling price as a
                // number.
                if (purchase)
                    s.purchasePrice = text;
                else
                    s.price = picker::typedNumberOrZero(text);
            },
        .restorePrice =
            [purchase](ServiceListVehicleService& s, std::optional<double> old) {
                // The old price was read as a number, so the purchase price is turned back into
                // text here. An absent selling price is restored as absent.
                if (purchase)
                    s.purchasePrice = bx::json::doubleText(old.value_or(0));
                else
                    s.price = old;
            },
    };
    // Awaiting here keeps this coroutine, and the arguments moved through it, going until the
    // reply has been dealt with.
    co_await updateCatalogue(this, std::move(side), std::move(serviceId), std::move(price), std::move(update));
}

QCoro::Task<void> GenericServiceSelectionController::vehiclePriceAdd(QString partId, std::optional<QString> price, CatalogueUpdate update)
{
    const bool purchase = isPurchaseEntry();
    // Returns a reference to the price member for the current mode, so that assigning to it
    // changes the row itself; returned by value, the write would be lost. Reading the old price
    // works on a const row and so makes the choice separately.
    const auto priceOf = [purchase](VehicleProductListVehicleProducts& p) -> std::optional<double>& { return purchase ? p.purchasePrice : p.price; };
    CatalogueSide<VehicleProductListVehicleProducts> side{
        .list = vehicleproductList,
        .picked = selectedVehicleProducts,
        .fields = vehicleProductPriceControllers,
        .switches = productIsGstOn,
        .baselines = initialProductPrices,
        .endpoint = QStringLiteral("part_price_add_update"),
        .idKey = "product_id",
        .refusalWords = QStringLiteral("Failed to update vehicle part price: "),
        .isPart = true,
        .oldPrice = [purchase](const VehicleProductListVehicleProducts& p) { return purchase ? p.purchasePrice : p.price; },
        .writePrice = [priceOf](VehicleProductListVehicleProducts& p, const QString& text) { priceOf(p) = picker::typedNumberOrZero(text); },
        .restorePrice = [priceOf](VehicleProductListVehicleProducts& p, std::optional<double> old) { priceOf(p) = old; },
    };
    // Both prices of a part are numbers, so writing and restoring need no text conversion by mode
    // as they do for a service.
    co_await updateCatalogue(this, std::move(side), std::move(partId), std::move(price), std::move(update));
}
