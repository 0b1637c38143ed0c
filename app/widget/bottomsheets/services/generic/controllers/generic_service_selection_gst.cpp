// Per-item GST switch, rate and HSN code, and whether the picker works with GST at all.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/server_call.h"
#include "app/slots/feature_slots.h"
#include "app/controllers/jobsheet_picker_access.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/state/after_frame.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

#include <cmath>

using Json = nlohmann::ordered_json;

namespace {

// A saved line's switch: its own flag, else whether its stored total shows the tax inside the price.
template <class Line>
bool savedLineIsGstOn(const Line& line)
{
    // An explicit flag settles the matter: 1 is on, any other number is off. The amounts below are
    // consulted only for lines saved without a flag.
    if (line.isGst)
        return *line.isGst == 1;
    const double total = line.totalAmount.value_or(0);
    // A price below 1 is treated as missing and the taxable amount stands in for it.
    const double price = line.price.value_or(0) >= 1 ? *line.price : line.taxableAmount.value_or(0);
    if (total > 0 && price > 0)
        return std::abs(total - price) <= 0.05;
    // Reached only when the total or the price is not positive, so they could not be compared. If
    // no tax amount was stored either, the switch starts on.
    if (line.sgstAmount.value_or(0) + line.cgstAmount.value_or(0) + line.igstAmount.value_or(0) <= 0)
        return true;
    if (total > 0)
        return std::abs(total - price) <= 0.05;
    return false;
}

// The optional id is compared directly, so a row without an id matches no number, not even 0.
template <class Row>
std::shared_ptr<Row> rowWithId(const QList<std::shared_ptr<Row>>& rows, qint64 id)
{
    for (const auto& row : rows) {
        if (row && row->id == id)
            return row;
    }
    return nullptr;
}

// Writes the flag on the first catalogue row and the first picked line with that id.
template <class Row>
void writeGstFlag(bx::Rx<QList<std::shared_ptr<Row>>>& rows, bx::Rx<QList<Row>>& lines, qint64 id, bool on)
{
    for (int i = 0; i < rows.peek().size(); ++i) {
        if (rows.peek()[i] && rows.peek()[i]->id == id) {
            rows.update([&](QList<std::shared_ptr<Row>>& all) {
                // The row is shared through a pointer, so it is copied, changed and swapped in.
                // Whoever still holds the old pointer keeps an unchanged row.
                auto copy = std::make_shared<Row>(*all[i]);
                copy->isGst = on ? 1 : 0;
                all[i] = std::move(copy);
            });
            break;
        }
    }
    for (int i = 0; i < lines.peek().size(); ++i) {
        if (lines.peek()[i].id == id) {
            // Picked lines are held by value, so the flag can be set in place. An id that is not
            // found triggers no update, and so no notification, on either list.
            lines.update([&](QList<Row>& all) { all[i].isGst = on ? 1 : 0; });
            break;
        }
    }
}

} // namespace

// ---- start-up and status ----

void GenericServiceSelectionController::_initGst()
{
    // If a lookup throws, the error is logged and the picker starts without the watchers that
    // would have been set up after that point.
    try {
        m_settings = bx::screenController<AccountSettingController>();
        updateGstStatus();
        bx::ever(
            m_settings->isSubGst,
            [this](int subGst) {
                // The sub-switch counts only while the main GST setting is 1; otherwise a change
                // to it leaves the picker's state alone.
                if (m_settings->isGst.peek() != 1)
                    return;
                // This value comes from the account settings alone. The call after it can override
                // it, because a card being edited brings its own GST option.
                isWithGst.set(subGst == 1);
                updateGstStatus();
            },
            this);
        bx::ever(
            m_settings->isGst,
            [this](int gst) {
                isWithGst.set(gst != 0 && m_settings->isSubGst.peek() == 1);
                updateGstStatus();
            },
            this);
        // The job card engine may not be registered. When it is, a change of card, of edit mode or
        // of invoice type each leads to a fresh status.
        if (JobsheetPickerAccess* engine = FeatureSlot<JobsheetPickerAccess>::get()) {
            bx::ever(engine->jobListDetail(), [this] { updateGstStatus(); }, this);
            bx::ever(engine->isEditMode(), [this] { updateGstStatus(); }, this);
            bx::ever(engine->calculatedInvoiceType(), [this] { updateGstStatus(); }, this);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error initializing isWithGst: ") + QString::fromUtf8(e.what()));
    }
}

void GenericServiceSelectionController::updateGstStatus()
{
    try {
        AccountSettingController* settings = bx::screenController<AccountSettingController>();
        // Both settings must be exactly 1. This is the starting value; a card in edit mode can
        // replace it further down.
        isWithGst.set(settings->isGst.peek() == 1 && settings->isSubGst.peek() == 1);
        JobsheetPickerAccess* engine = FeatureSlot<JobsheetPickerAccess>::get();
        // Without a job card engine there is no saved card to read switches from, so the type
        // falls back to plain GST and the remembered switches are dropped.
        if (!engine) {
            gstType.set(QStringLiteral("GST"));
            serviceIsGstOn.clear();
            productIsGstOn.clear();
            return;
        }
        const QList<JobsheetPickerAccess::JobCard>& cards = engine->jobListDetail().peek();
        // Edit mode may be set before the card has arrived. Testing for an empty list as well
        // keeps the first() calls below from running on one.
        const bool editing = engine->isEditMode().peek() && !cards.isEmpty();
        // The card being edited decides over the account settings. An option text containing
        // "Without" turns GST off even when both settings are 1.
        if (editing)
            isWithGst.set(!engine->resolvedGstOption().contains(QLatin1String("Without")));
        gstType.set(engine->calculatedInvoiceType().peek());
        // For a new card the remembered switches stay as they are; they are cleared only when
        // there is no engine.
        if (!editing)
            return;
        for (const auto& line : cards.first().jobsheetService.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService>())) {
            // Each refresh in edit mode writes the saved line's switch again, replacing one
            // already remembered for that id. Lines without a service id have no key to store
            // under and are skipped.
            if (line.serviceId)
                serviceIsGstOn.insert(*line.serviceId, savedLineIsGstOn(line));
        }
        for (const auto& line : cards.first().jobsheetProduct.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct>())) {
            if (line.productId)
                productIsGstOn.insert(*line.productId, savedLineIsGstOn(line));
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error in updateGstStatus: ") + QString::fromUtf8(e.what()));
    }
}

// ---- switches ----

bool GenericServiceSelectionController::getServiceIsGstOn(qint64 serviceId) const
{
    // The remembered switch goes first, then the catalogue row, then the picked line. An item that
    // is found but has no flag counts as on, while an id found nowhere counts as off.
    if (serviceIsGstOn.contains(serviceId))
        return serviceIsGstOn.value(serviceId);
    if (const auto row = rowWithId(serviceList.peek(), serviceId))
        return row->isGst.value_or(1) == 1;
    // A line loaded from a saved card before any catalogue page came.
    for (const ServiceListVehicleService& line : selectedServices.peek()) {
        if (line.id == serviceId)
            return line.isGst.value_or(1) == 1;
    }
    return false;
}

bool GenericServiceSelectionController::getProductIsGstOn(qint64 partId) const
{
    // The same order as for services, over the part lists: remembered switch, catalogue row,
    // picked line, then off.
    if (productIsGstOn.contains(partId))
        return productIsGstOn.value(partId);
    if (const auto row = rowWithId(vehicleproductList.peek(), partId))
        return row->isGst.value_or(1) == 1;
    for (const VehicleProductListVehicleProducts& line : selectedVehicleProducts.peek()) {
        if (line.id == partId)
            return line.isGst.value_or(1) == 1;
    }
    return false;
}

void GenericServiceSelectionController::setServiceIsGstOn(qint64 serviceId, bool on, bool triggerApi)
{
    // The map is what getServiceIsGstOn reads first, so it has to change along with the rows;
    // otherwise the old switch would keep winning over the new flag.
    serviceIsGstOn.insert(serviceId, on);
    writeGstFlag(serviceList, selectedServices, serviceId, on);
    _announce();
    // The save runs detached, so the switch does not wait for the server. No price is given and
    // only the GST flag is filled in. Callers that just mirror a state pass false and send
    // nothing.
    if (triggerApi)
        bx::startDetached(servicePriceAdd(QString::number(serviceId), std::nullopt, {.isGst = on}), QStringLiteral("service GST switch"));
}

void GenericServiceSelectionController::setProductIsGstOn(qint64 partId, bool on, bool triggerApi)
{
    productIsGstOn.insert(partId, on);
    writeGstFlag(vehicleproductList, selectedVehicleProducts, partId, on);
    _announce();
    if (triggerApi)
        bx::startDetached(vehiclePriceAdd(QString::number(partId), std::nullopt, {.isGst = on}), QStringLiteral("part GST switch"));
}

// ---- rates ----

void GenericServiceSelectionController::updateServiceGstTax(qint64 serviceId, const QString& rate)
{
    // The rate goes to the map, then to the field if one exists, then to the listener. The save
    // starts last and detached, so the listener already sees the new rate.
    serviceGstTaxs.update([&](QMap<qint64, QString>& rates) { rates.insert(serviceId, rate); });
    if (TextEditingController* field = serviceGstTaxControllers.value(serviceId))
        field->setText(rate);
    if (onSelectionChanged)
        onSelectionChanged();
    bx::startDetached(servicePriceAdd(QString::number(serviceId), std::nullopt, {.gstTax = rate}), QStringLiteral("service GST rate"));
}

void GenericServiceSelectionController::updateProductGstTax(qint64 partId, const QString& rate)
{
    productGstTaxs.update([&](QMap<qint64, QString>& rates) { rates.insert(partId, rate); });
    if (TextEditingController* field = productGstTaxControllers.value(partId))
        field->setText(rate);
    if (onSelectionChanged)
        onSelectionChanged();
    bx::startDetached(vehiclePriceAdd(QString::number(partId), std::nullopt, {.gstTax = rate}), QStringLiteral("part GST rate"));
}

// ---- rate and code fields ----

TextEditingController* GenericServiceSelectionController::_accountingField(QMap<qint64, TextEditingController*>& fields, qint64 id,
                                                                           const QString& initialText, bool isService,
                                                                           std::optional<QString> description)
{
    TextEditingController* field = fields.value(id);
    // Text already in the field is not overwritten. A field showing "18" asked for with "5" stays
    // "18", while an empty one takes "5". With nothing to fill in, an existing field is returned
    // unchanged.
    if (field && (initialText.trimmed().isEmpty() || !field->text().trimmed().isEmpty()))
        return field;
    if (field) {
        field->setText(initialText.trimmed());
    } else {
        field = new TextEditingController(initialText, this);
        fields.insert(id, field);
    }
    // Reached only when a field was just created or just filled, so repeated calls for a settled
    // field do no further work.
    captureInitialAccountingValues(id, isService, std::move(description));
    return field;
}

TextEditingController* GenericServiceSelectionController::getServiceGstTaxController(qint64 serviceId, const QString& initialText)
{
    return _accountingField(serviceGstTaxControllers, serviceId, initialText, true, std::nullopt);
}

TextEditingController* GenericServiceSelectionController::getProductGstTaxController(qint64 partId, const QString& initialText)
{
    return _accountingField(productGstTaxControllers, partId, initialText, false, std::nullopt);
}

TextEditingController* GenericServiceSelectionController::getServiceHsnController(qint64 serviceId, const QString& initialText,
                                                                                  std::optional<QString> description)
{
    return _accountingField(serviceHsnControllers, serviceId, initialText, true, std::move(description));
}

TextEditingController* GenericServiceSelectionController::getProductHsnController(qint64 partId, const QString& initialText,
                                                                                  std::optional<QString>)
{
    return _accountingField(productHsnControllers, partId, initialText, false, std::nullopt);
}

void GenericServiceSelectionController::captureInitialAccountingValues(qint64 itemId, bool isService, std::optional<QString> description)
{
    if (!isWithGst.peek())
        return;
    bx::Rx<QMap<qint64, LockedFields>>& locked = isService ? serviceLockedFields : productLockedFields;
    bx::Rx<QMap<qint64, QString>>& descriptions = isService ? serviceHsnDescriptions : productHsnDescriptions;
    const QString text = description.value_or(QString()).trimmed();
    // Nothing is left to do when the item has its entry and there is no description to add, or one
    // is already stored.
    if (locked.peek().contains(itemId) && (text.isEmpty() || descriptions.peek().contains(itemId)))
        return;
    // The field getters lead here, so the writes wait until after the frame and a getter call does
    // not itself change the reactive maps. Only references to members are captured, and the
    // callback is bound to this controller.
    bx::afterFrame(this, [&locked, &descriptions, itemId, text] {
        // Tested again because several calls in one frame can each queue a callback for the same
        // id. A second insert would replace the set that the first one created.
        if (!locked.peek().contains(itemId))
            locked.update([&](QMap<qint64, LockedFields>& all) { all.insert(itemId, std::make_shared<bx::Rx<QSet<QString>>>()); });
        if (!text.isEmpty())
            descriptions.update([&](QMap<qint64, QString>& all) { all.insert(itemId, text); });
    });
}

// ---- HSN lookup ----

void GenericServiceSelectionController::onHsnCodeChanged(const QString& text, bool isService)
{
    hsnCodeDebounce.run([this, text, isService] {
        // The generation rises when the debounce fires, not on each keystroke, so a number stands
        // for one lookup that was really started.
        bx::startDetached(_searchHsn(text, isService, ++m_hsnGeneration), QStringLiteral("HSN lookup"));
    });
}

QCoro::Task<void> GenericServiceSelectionController::_searchHsn(QString text, bool isService, quint64 generation)
{
    isLoadingHsnCode.set(true);
    const Json body{{"search", text.trimmed().toStdString()}, {"type", isService ? "Service" : "Goods"}};
    const auto reply = co_await serverCall<HsnCodeEntity>(this, {.endpoint = QStringLiteral("hsn_code_search"), .body = body});
    // Only the newest lookup's reply is shown, whichever arrives last.
    if (generation == m_hsnGeneration) {
        if (reply.hasRecord())
            hsnCodeSuggestions.set(reply->data.value_or(QList<HsnCodeData>()));
        else if (reply.threw())
            AppLogger::e(QStringLiteral("Error searching HSN codes: ") + reply.errorText());
        isLoadingHsnCode.set(false);
    }
}

void GenericServiceSelectionController::onHsnCodeSuggestionTap(const HsnCodeData& suggestion, qint64 itemId, bool isService)
{
    const QString code = suggestion.hsnCode.value_or(QString());
    if (TextEditingController* field = (isService ? serviceHsnControllers : productHsnControllers).value(itemId))
        field->setText(code);
    const QString type = suggestion.type.value_or(QString());
    const QString description = suggestion.description.value_or(QString());
    (isService ? serviceHsnDescriptions : productHsnDescriptions).update([&](QMap<qint64, QString>& all) {
        // A type is put in front in brackets: type "Goods" with description "Brake pads" is stored
        // as "[Goods] Brake pads". Without a type the description stands alone.
        all.insert(itemId, type.isEmpty() ? description : QString(QLatin1Char('[') + type + QStringLiteral("] ") + description));
    });
    if (isService)
        bx::startDetached(servicePriceAdd(QString::number(itemId), std::nullopt, {.hsnCode = code}), QStringLiteral("service HSN code"));
    else
        bx::startDetached(vehiclePriceAdd(QString::number(itemId), std::nullopt, {.hsnCode = code}), QStringLiteral("part HSN code"));
    const QString rate = suggestion.gst.value_or(QString());
    // A suggestion without a rate leaves the item's present rate untouched. Otherwise the field
    // and the rate map are changed together so they do not disagree.
    if (!rate.isEmpty()) {
        if (TextEditingController* field = (isService ? serviceGstTaxControllers : productGstTaxControllers).value(itemId))
            field->setText(rate);
        (isService ? serviceGstTaxs : productGstTaxs).update([&](QMap<qint64, QString>& all) { all.insert(itemId, rate); });
    }
    if (onSelectionChanged)
        onSelectionChanged();
    // The suggestions are cleared last, after the code, description and rate have been taken over,
    // since the tapped suggestion is passed by reference and may belong to this list.
    hsnCodeSuggestions.set({});
}

QCoro::Task<void> GenericServiceSelectionController::syncHsnUpdates() { co_return; }
