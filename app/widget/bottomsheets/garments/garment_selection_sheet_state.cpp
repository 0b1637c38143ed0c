// The sheet's steps: ticking, the editor's changes, the price check, save and close, the quick
// create and the edit of a garment. No widget is touched here.

#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"

#include "app/models/entity/laundry_garment_item.h"
#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/garments/controllers/garment_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/garment/controllers/garment_form_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

#include <cmath>

namespace {

// An absent id becomes an empty string, which the code below reads as "no id".
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); }

// Garment and fabric names are both compared in this form, so " Shirt " and "shirt" count as the
// same name.
QString normalised(const QString& name) { return name.trimmed().toLower(); }

// A count as the catalogue writes it: "2" and "2.0" read 2; absent or not a whole number, 1.
qint64 quantityOf(const std::optional<QString>& text)
{
    if (!text)
        return 1;
    const std::string s = text->trimmed().toStdString();
    if (const auto whole = bx::json::parseIntegerText(s))
        return *whole;
    const auto decimal = bx::json::parseDecimalNumber(s);
    // The bound lies just under 2^53, up to which a double holds whole numbers exactly, and it
    // keeps the cast inside qint64. "2.5" fails the trunc test, and an infinite value fails the
    // bound; both end as 1.
    if (decimal && std::trunc(*decimal) == *decimal && std::abs(*decimal) < 9.0e15)
        return qint64(*decimal);
    return 1;
}

// Absent or unreadable text gives 0.0, so a garment without a catalogue price can still be ticked.
double priceOf(const std::optional<QString>& text)
{
    return text ? bx::json::parseDecimalNumber(text->trimmed().toStdString()).value_or(0.0) : 0.0;
}

// The typed whole number of a quantity field; 1 when it is not one.
qint64 typedQuantity(const QString& text) { return bx::json::parseIntegerText(text.trimmed().toStdString()).value_or(1); }

} // namespace

_GarmentSelectionSheetState::_GarmentSelectionSheetState(GarmentSelectionController* controller, GenericJobsheetController* engine,
                                                         QObject* parent)
    : QObject(parent), m_controller(controller), m_engine(engine)
{
    _customListController = bx::screenController<CustomListController>();
    // The fetch runs detached, so the constructor does not wait for it; shownFabricType finds
    // nothing until the list is filled.
    if (_customListController && _customListController->fabricTypeList.peek().isEmpty())
        bx::startDetached(_customListController->fetchFabricTypes(), QStringLiteral("fabric types"));
}

GarmentSelectionController* _GarmentSelectionSheetState::controller() const
{
    // Null stands for both a cleared pointer and a controller that bx::isGone reports, so callers
    // need one test only. Ask again after a co_await, since the answer may have changed meanwhile.
    return bx::isGone(m_controller.data()) ? nullptr : m_controller.data();
}

GenericJobsheetController* _GarmentSelectionSheetState::engine() const
{
    return bx::isGone(m_engine.data()) ? nullptr : m_engine.data();
}

// Either the id or the name is enough. A line with id "7" named "Shirt" therefore also matches
// garment 9 named "shirt". A garment with an empty name can match by id only.
bool _GarmentSelectionSheetState::_isItemMatched(const LaundryGarmentItem& line, const GarmentListEntity& garment)
{
    if (garment.id && line.garmentId.peek() == QString::number(*garment.id))
        return true;
    const QString name = garment.name.value_or(QString());
    return !name.isEmpty() && normalised(line.garmentName.peek()) == normalised(name);
}

bool _GarmentSelectionSheetState::isSelected(const GarmentListEntity& garment) const { return firstMatchingLine(garment) != nullptr; }

// With several matching lines the earliest in the job sheet wins. The shared pointer keeps the
// line alive even if the engine's list is replaced while the caller uses it.
GarmentLine _GarmentSelectionSheetState::firstMatchingLine(const GarmentListEntity& garment) const
{
    GenericJobsheetController* e = engine();
    if (!e)
        return nullptr;
    for (const GarmentLine& line : e->garmentItems.peek()) {
        if (line && _isItemMatched(*line, garment))
            return line;
    }
    return nullptr;
}

QList<GarmentListEntity> _GarmentSelectionSheetState::shownGarments() const
{
    GarmentSelectionController* c = controller();
    if (!c)
        return {};
    QList<GarmentListEntity> selected;
    QList<GarmentListEntity> others;
    // Both groups keep the filtered order: A, B, C with only B ticked comes out as B, A, C.
    for (const GarmentListEntity& garment : c->filteredGarments.peek())
        (isSelected(garment) ? selected : others).append(garment);
    return selected + others;
}

// isSelected is the state before the tap: true takes the garment off the card, false puts it on.
void _GarmentSelectionSheetState::_onToggle(QString name, GarmentListEntity garment, bool isSelected)
{
    GenericJobsheetController* e = engine();
    if (!e)
        return;
    QMap<QString, bool> expanded = expandedGarments.peek();
    if (isSelected) {
        QList<GarmentLine> kept;
        for (const GarmentLine& line : e->garmentItems.peek()) {
            // Drops every matching line, not just the first; one left behind would keep the
            // garment ticked, as isSelected accepts any match.
            if (!line || !_isItemMatched(*line, garment))
                kept.append(line);
        }
        e->garmentItems.set(kept);
        expanded.remove(name);
    } else {
        // Garment 12 gets the line key "12"; a garment without an id gets the current time in
        // milliseconds instead.
        const QString lineKey = garment.id ? QString::number(*garment.id) : QString::number(bx::Clock::instance().nowMs());
        // The line is shared and may outlive the engine, so its callback holds a weak pointer and
        // does nothing once the engine is gone.
        const QPointer<GenericJobsheetController> owner(e);
        auto line = std::make_shared<LaundryGarmentItem>(lineKey, garment.fabricTypeName.value_or(QString()), idText(garment.fabricTypeId),
                                                         garment.name.value_or(QString()), quantityOf(garment.quantity), priceOf(garment.price),
                                                         [owner] {
                                                             if (owner && !bx::isGone(owner.data()))
                                                                 owner->_recalculateTotals();
                                                         });
        line->garmentId.set(idText(garment.id));
        line->isSelected.set(true);
        QList<GarmentLine> lines = e->garmentItems.peek();
        lines.append(line);
        e->garmentItems.set(lines);
        expanded.insert(name, true);
    }
    expandedGarments.set(expanded);
    // Runs after either branch has set garmentItems, so the totals are worked out from the final
    // lines.
    e->_recalculateTotals();
}

bool _GarmentSelectionSheetState::isExpanded(const QString& name) const { return expandedGarments.peek().value(name, true); }

void _GarmentSelectionSheetState::_toggleExpanded(const QString& name)
{
    QMap<QString, bool> expanded = expandedGarments.peek();
    // A missing entry counts as open, so the first toggle of an unknown name stores false and
    // folds the editor.
    expanded.insert(name, !expanded.value(name, true));
    expandedGarments.set(expanded);
}

// Fills gaps only: a line matched by name receives the garment's id, and an empty fabric takes the
// catalogue's. Values already on the line stay, and no pending edit is recorded because nothing
// differs from the catalogue.
void _GarmentSelectionSheetState::prepareEditorLine(const GarmentLine& line, const GarmentListEntity& garment)
{
    if (!line)
        return;
    if (line->garmentId.peek().isEmpty())
        line->garmentId.set(idText(garment.id));
    const QString fabric = garment.fabricTypeName.value_or(QString());
    if (line->fabricType.peek().isEmpty() && !fabric.isEmpty()) {
        line->fabricType.set(fabric);
        line->fabricTypeController.setText(fabric);
        if (garment.fabricTypeId)
            line->fabricTypeId.set(QString::number(*garment.fabricTypeId));
    }
}

void _GarmentSelectionSheetState::increaseQuantity(LaundryGarmentItem& line)
{
    // Text that is not a whole number counts as 1, so pressing plus turns "3" into "4" and "abc"
    // into "2".
    line.quantityController.setText(QString::number(typedQuantity(line.quantityController.text()) + 1));
}

void _GarmentSelectionSheetState::decreaseQuantity(LaundryGarmentItem& line)
{
    const qint64 current = typedQuantity(line.quantityController.text());
    // The button stops at 1. Unreadable text also counts as 1 here, so it is left as typed.
    if (current > 1)
        line.quantityController.setText(QString::number(current - 1));
}

void _GarmentSelectionSheetState::onPriceChanged(LaundryGarmentItem& line, const GarmentListEntity& garment)
{
    line.hasPriceError.set(false);
    // The error mark is cleared before this test, so it goes away for garments without an id too;
    // only the catalogue edit needs the id.
    if (!garment.id)
        return;
    const QString id = QString::number(*garment.id);
    const QString typed = line.priceController.text().trimmed();
    // Compares text, not numbers: with a catalogue price of "120", typing "120.0" is recorded as
    // an edit, while typing "120" again withdraws it.
    if (typed == garment.price.value_or(QString()))
        dropEdit(id, QStringLiteral("price"));
    else
        editsFor(id).insert(QStringLiteral("price"), typed);
}

std::optional<CommonDropdownEntity> _GarmentSelectionSheetState::shownFabricType(const LaundryGarmentItem& line) const
{
    if (!_customListController)
        return std::nullopt;
    const QList<CommonDropdownEntity>& fabrics = _customListController->fabricTypeList.peek();
    const QString id = line.fabricTypeId.peek();
    // The id is tried first. When no fabric in the list has it, the search falls through to the
    // name instead of giving up.
    if (!id.isEmpty()) {
        for (const CommonDropdownEntity& fabric : fabrics) {
            if (idText(fabric.id) == id)
                return fabric;
        }
    }
    const QString name = normalised(line.fabricType.peek());
    if (!name.isEmpty()) {
        for (const CommonDropdownEntity& fabric : fabrics) {
            if (normalised(fabric.name.value_or(QString())) == name)
                return fabric;
        }
    }
    return std::nullopt;
}

void _GarmentSelectionSheetState::onFabricTypeChosen(LaundryGarmentItem& line, const GarmentListEntity& garment, const CommonDropdownEntity& fabric)
{
    const QString name = fabric.name.value_or(QString());
    line.fabricType.set(name);
    line.fabricTypeController.setText(name);
    line.fabricTypeId.set(idText(fabric.id));
    // The line takes the fabric in any case; the catalogue edit needs both ids. Unlike a price, a
    // fabric is recorded even when it equals the catalogue's.
    if (garment.id && fabric.id)
        editsFor(QString::number(*garment.id)).insert(QStringLiteral("fabric_type_id"), QString::number(*fabric.id));
}

// The pointer leads into a vector, so it is valid only until another garment's edit is added or
// the edits are cleared. Use it at once and do not keep it.
const _GarmentSelectionSheetState::GarmentEdits* _GarmentSelectionSheetState::pendingEditsFor(const QString& garmentId) const
{
    for (const auto& [id, edits] : pendingGarmentEdits) {
        if (id == garmentId)
            return &edits;
    }
    return nullptr;
}

_GarmentSelectionSheetState::GarmentEdits& _GarmentSelectionSheetState::editsFor(const QString& garmentId)
{
    for (auto& [id, edits] : pendingGarmentEdits) {
        if (id == garmentId)
            return edits;
    }
    // New garments go to the end, which keeps the order of first editing. Adding one may move the
    // entries, so a reference returned earlier must not be used afterwards.
    pendingGarmentEdits.emplace_back(garmentId, GarmentEdits());
    return pendingGarmentEdits.back().second;
}

void _GarmentSelectionSheetState::dropEdit(const QString& garmentId, const QString& key)
{
    for (auto& [id, edits] : pendingGarmentEdits) {
        if (id == garmentId)
            edits.remove(key);
    }
}

bool _GarmentSelectionSheetState::_validatePrices()
{
    GenericJobsheetController* e = engine();
    if (!e)
        return true;
    bool valid = true;
    QMap<QString, bool> expanded = expandedGarments.peek();
    // The loop does not stop at the first bad price, so one check marks them all: with "50" and
    // "0", the first line passes and the second is marked.
    for (const GarmentLine& line : e->garmentItems.peek()) {
        if (!line)
            continue;
        if (laundry_garment_detail::typedDecimal(line->priceController.text()) > 0) {
            line->hasPriceError.set(false);
            continue;
        }
        line->hasPriceError.set(true);
        // Unfolds the editor of the refused line, so that its price mark can be seen.
        expanded.insert(line->garmentName.peek(), true);
        valid = false;
    }
    expandedGarments.set(expanded);
    if (!valid && shake)
        shake();
    return valid;
}

QCoro::Task<void> _GarmentSelectionSheetState::_saveAndClose()
{
    GarmentSelectionController* c = controller();
    // One press, one request: while a save runs, another close sends nothing.
    if (!c || c->isSaving.peek())
        co_return;
    if (!_validatePrices())
        co_return;
    // Held in a named local, so the result lives across the awaits below until the coroutine ends.
    // A false result stops here, before anything is sent.
    const auto saving = c->startSaving();
    if (!saving)
        co_return;
    try {
        QStringList failures;
        // The loop runs over a copy because a change in an editor can add to pendingGarmentEdits
        // while an update is awaited, which would invalidate the references held here.
        const PendingEdits edits = pendingGarmentEdits;
        for (const auto& [id, changed] : edits) {
            // An entry is left empty when its price was typed back to the catalogue value; there
            // is nothing to send for it.
            if (changed.isEmpty())
                continue;
            std::optional<GarmentListEntity> garment;
            for (const GarmentListEntity& g : c->allGarments.peek()) {
                if (idText(g.id) == id) {
                    garment = g;
                    break;
                }
            }
            // An unedited price is sent along with the catalogue's value: changing only the fabric
            // of a garment priced "80" still passes "80". The fabric, by contrast, is passed only
            // when it was changed.
            std::optional<QString> price;
            if (changed.contains(QStringLiteral("price")))
                price = changed.value(QStringLiteral("price"));
            else if (garment && garment->price && !garment->price->trimmed().isEmpty())
                price = garment->price;
            std::optional<QString> fabric;
            if (changed.contains(QStringLiteral("fabric_type_id")))
                fabric = changed.value(QStringLiteral("fabric_type_id"));
            const std::optional<QString> failure = co_await bx::ownedBy(
                this, c->updateGarmentField(id.toLongLong(), garment ? garment->name.value_or(QString()) : QString(), price, fabric));
            // Failures are gathered instead of ending the loop, so one refused garment does not
            // hold back the rest. The same message from three garments is shown once.
            if (failure && !failures.contains(*failure))
                failures.append(*failure);
        }
        pendingGarmentEdits.clear();
        if (GenericJobsheetController* e = engine()) {
            // These run detached, so the sheet closes without waiting for them.
            for (const GarmentLine& line : e->garmentItems.peek())
                bx::startDetached(e->_handlePriceUpdate(line), QStringLiteral("garment auto-save"));
        }
        if (!failures.isEmpty())
            ModernToast::showError(failures.join(QStringLiteral("\n")), nullptr);
        // Must be set before closeSheet: a close request arriving from then on passes straight
        // through requestClose instead of starting another save.
        canClose = true;
        if (closeSheet)
            closeSheet();
    } catch (const std::exception& error) {
        // The sheet stays open, and the next close request starts again at the price check. Edits
        // are cleared only after the update loop, so an exception from an update leaves them all
        // pending.
        canClose = false;
        AppLogger::e(QStringLiteral("Error during _saveAndClose: ") + QString::fromUtf8(error.what()));
    }
}

void _GarmentSelectionSheetState::requestClose()
{
    GarmentSelectionController* c = controller();
    if (c && c->isSaving.peek())
        return;
    // Without a controller nothing can be saved, so the sheet closes directly.
    if (canClose || !c) {
        if (closeSheet)
            closeSheet();
        return;
    }
    bx::startDetached(_saveAndClose(), QStringLiteral("garment sheet close"));
}

QCoro::Task<void> _GarmentSelectionSheetState::quickCreate()
{
    GarmentSelectionController* c = controller();
    if (!c || c->isSaving.peek())
        co_return;
    const QString text = c->searchQuery.peek().trimmed();
    if (text.isEmpty())
        co_return;
    c->nameController->setText(text);
    // saveGarment takes no arguments; the name and the create mode have to be on the controller
    // before the call.
    c->isEditMode.set(false);
    const bool saved = co_await bx::ownedBy(this, c->saveGarment());
    // The controller may have gone during the save, so it is asked for again before c is used
    // below.
    if (!saved || !controller())
        co_return;
    for (const GarmentListEntity& garment : c->allGarments.peek()) {
        // The save answers only with a bool, so the new garment is looked up by name: the text
        // "shirt" finds "Shirt", and the first hit ends the search.
        if (garment.name && garment.name->compare(text, Qt::CaseInsensitive) == 0) {
            // The test avoids a second line when the card already has a matching one; _onToggle
            // with false would add it regardless.
            if (!isSelected(garment))
                _onToggle(garment.name->isEmpty() ? text : *garment.name, garment, false);
            break;
        }
    }
    c->filterGarments(QString());
}

QCoro::Task<void> _GarmentSelectionSheetState::editGarment(GarmentListEntity garment)
{
    // The form controller is registered and filled before the page opens, and removed only after
    // the page has closed. The garment is taken by value, so it does not depend on the list it
    // came from during the wait.
    auto* form = bx::put(new GarmentFormController);
    form->populateFormForEdit(garment);
    if (openGarmentForm)
        co_await bx::ownedBy(this, openGarmentForm());
    bx::remove<GarmentFormController>();
    // The page reports no result, so the catalogue is loaded again after each edit, whether or not
    // something was changed.
    if (GarmentSelectionController* c = controller())
        co_await c->fetchGarments();
}
