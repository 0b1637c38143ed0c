// Per-item commission: where a picked line's commission comes from for one or several
// employees. Commissions are money: "150.00" reads as 150 and 7.5 counts like any other.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/after_frame.h"

#include <algorithm>
#include <type_traits>

namespace {

// Walks the list in order, so with duplicate entries for an employee the first one counts, and an
// entry with no employee id never matches. The pointer leads into the caller's list: use it only
// while that list is alive and unchanged. Null means the employee has no entry.
template <class Entry>
const Entry* entryOf(const QList<Entry>& entries, qint64 employeeId)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.employeeId == employeeId; });
    return found == entries.end() ? nullptr : &*found;
}

// Accepts the null that entryOf may return, so the two calls can be nested without a check in
// between. A missing entry and an entry without a commission both come back as nullopt, which
// callers keep apart from a commission of 0.
template <class Entry>
std::optional<double> commissionOf(const Entry* entry)
{
    if (!entry || !entry->commission)
        return std::nullopt;
    return picker::typedNumber(*entry->commission);
}

// The catalogue row's commission list for `id`, when the row has one that is not empty.
template <class Row>
auto catalogueCommissions(const QList<std::shared_ptr<Row>>& rows, std::optional<qint64> id)
    -> std::optional<std::remove_cvref_t<decltype(*Row().employeeCommission)>>
{
    // A row with the right id but an empty list does not end the search; a later row with the same
    // id can still supply one.
    for (const auto& row : rows) {
        if (row && row->id == id && row->employeeCommission && !row->employeeCommission->isEmpty())
            return row->employeeCommission;
    }
    return std::nullopt;
}

// The largest of the employees' commissions; "" when none was found.
template <class Entry>
QString initialCommission(const QList<Entry>& entries, const QList<qint64>& employees, std::optional<qint64> employee)
{
    if (entries.isEmpty())
        return QString();
    std::optional<double> found;
    for (qint64 id : employees) {
        // The first value found seeds the maximum instead of 0, so a lone commission of 0 still
        // counts as found. With 5 and 7.5 the result goes from 5 to 7.5.
        if (const std::optional<double> value = commissionOf(entryOf(entries, id)))
            found = std::max(found.value_or(*value), *value);
    }
    // The single employee is consulted only when the list of employees is empty; a list without
    // any match goes straight on to the next fallback.
    if (!found && employees.isEmpty() && employee && *employee > 0)
        found = commissionOf(entryOf(entries, *employee));
    // Last resort: the first entry, whoever it belongs to. With employee 4 picked and a single
    // entry of "150.00" for employee 9, the field starts at 150. The early return for an empty
    // list is what makes first() valid here.
    if (!found)
        found = commissionOf(&entries.first());
    return found ? picker::shortestText(*found) : QString();
}

// The highest commission above 0 among `employees`, "0" when none.
template <class Entry>
QString highestCommission(const QList<Entry>& entries, const QList<qint64>& employees)
{
    // Starting at 0 with a strict comparison keeps zero and negative commissions from winning.
    // Unlike initialCommission, this never falls back to the entry of an employee who was not
    // asked for.
    double best = 0;
    for (qint64 id : employees) {
        if (id < 1)
            continue;
        const std::optional<double> value = commissionOf(entryOf(entries, id));
        if (value && *value > best)
            best = *value;
    }
    return best > 0 ? picker::shortestText(best) : QStringLiteral("0");
}

// One employee's commission copied as typed; "0" when missing or zero.
template <class Entry>
QString employeeCommission(const QList<Entry>& entries, qint64 employeeId)
{
    const Entry* entry = entryOf(entries, employeeId);
    const QString text = entry ? entry->commission.value_or(QString()).trimmed() : QString();
    // The number is parsed only to detect zero. Any other text goes back as it was typed, so
    // "7.50" stays "7.50" and is not shortened as in the two functions above.
    if (text.isEmpty() || picker::typedNumber(text) == 0.0)
        return QStringLiteral("0");
    return text;
}

// The catalogue's entries join the line's: a new employee is added; a known one is replaced
// only by a commission that is set and not "0".
template <class Entry>
void mergeCommissions(std::optional<QList<Entry>>& line, const QList<Entry>& catalogue)
{
    // A line without entries of its own takes the whole catalogue list, zero commissions included;
    // the filter below applies only when there is something to protect.
    if (!line || line->isEmpty()) {
        line = catalogue;
        return;
    }
    // Lookups run against the entries the line had before the merge, so those appended in the loop
    // do not count as known. Example: a line with 4:"5" and a catalogue with 4:"7.5" and 9:"2" end
    // as 4:"7.5" and 9:"2"; a catalogue "0" for 4 would have left the "5".
    const QList<Entry> before = *line;
    for (const Entry& fromCatalogue : catalogue) {
        if (!entryOf(before, fromCatalogue.employeeId.value_or(0))) {
            line->append(fromCatalogue);
            continue;
        }
        const QString value = fromCatalogue.commission.value_or(QString()).trimmed();
        if (value.isEmpty() || value == QLatin1String("0"))
            continue;
        // The employee was found in the earlier copy and the loop only appends or overwrites, so a
        // set id still has its match here. The whole entry is replaced, not just its commission.
        const auto same = std::find_if(line->begin(), line->end(), [&](const Entry& e) { return e.employeeId == fromCatalogue.employeeId; });
        *same = fromCatalogue;
    }
}

} // namespace

// Shared get-or-create behind both commission getters. The field and its initial text live in two
// maps under the same id, and both must be filled together for later change checks to have a
// baseline.
TextEditingController* GenericServiceSelectionController::_commissionField(QMap<qint64, TextEditingController*>& fields,
                                                                          QMap<qint64, QString>& initials, qint64 id, const QString& initialText)
{
    if (TextEditingController* field = fields.value(id)) {
        // An initial text already recorded is kept, so a later call with another value does not
        // move the baseline.
        if (!initials.contains(id))
            initials.insert(id, initialText.trimmed());
        // Only a blank field is filled, so typed text survives repeated calls. The blank check
        // happens now but the text arrives through afterFrame, so the caller may receive a field
        // that is still empty.
        if (field->text().trimmed().isEmpty() && !initialText.isEmpty())
            bx::afterFrame(field, [field, initialText] { field->setText(initialText); });
        return field;
    }
    auto* field = new TextEditingController(initialText, this);
    fields.insert(id, field);
    initials.insert(id, initialText.trimmed());
    return field;
}

// Services and parts use separate maps, so a service and a part with the same id do not share a
// field.
TextEditingController* GenericServiceSelectionController::getCommissionController(qint64 serviceId, const QString& initialText)
{
    return _commissionField(commissionControllers, initialServiceCommissionTexts, serviceId, initialText);
}

TextEditingController* GenericServiceSelectionController::getVehicleProductCommissionController(qint64 partId, const QString& initialText)
{
    return _commissionField(vehicleProductCommissionControllers, initialPartCommissionTexts, partId, initialText);
}

QString GenericServiceSelectionController::getInitialCommissionForService(const ServiceListVehicleService& line) const
{
    auto entries = line.employeeCommission.value_or(QList<ServiceListVehicleServiceEmployeeCommission>());
    // For a line marked as an AMC service the catalogue's list takes precedence even when the line
    // has its own; if the catalogue has none, the line's entries stay in use.
    if (entries.isEmpty() || line.isAmcService == QStringLiteral("1")) {
        if (auto fromCatalogue = catalogueCommissions(serviceList.peek(), line.id))
            entries = *fromCatalogue;
    }
    return initialCommission(entries, selectedEmployeeIds.peek(), selectedEmployeeId.peek());
}

// Unlike services, a part consults only its own list, so a part without entries starts with an
// empty text.
QString GenericServiceSelectionController::getInitialCommissionForPart(const VehicleProductListVehicleProducts& line) const
{
    return initialCommission(line.employeeCommission.value_or(QList<VehicleProductListVehicleProductsEmployeeCommission>()),
                             selectedEmployeeIds.peek(), selectedEmployeeId.peek());
}

namespace {

// Sets each picked line's commission field (lines with an id of 1 or more) to `rule` of its own
// list, or of the catalogue's when its own is empty; `field` gets or creates the field.
template <class Line, class Row, class Rule, class Field>
void fillCommissionFields(const QList<Line>& lines, const QList<std::shared_ptr<Row>>& catalogue, Rule rule, Field field)
{
    for (const Line& line : lines) {
        if (line.id.value_or(0) < 1)
            continue;
        auto entries = line.employeeCommission.value_or(std::remove_cvref_t<decltype(*line.employeeCommission)>());
        if (entries.isEmpty())
            entries = catalogueCommissions(catalogue, line.id).value_or(entries);
        const QString text = rule(entries);
        // The explicit setText overwrites whatever the field shows, typed text included, whereas
        // the getter alone would fill only a blank one. A field created here also records this
        // text as its initial value.
        field(*line.id, text)->setText(text);
    }
}

} // namespace

// Runs when one employee decides the commissions. The rule yields "0" for a line without an entry
// for that employee, so an earlier employee's value does not linger.
void GenericServiceSelectionController::_populateCommissionControllersForSelectedItems(qint64 employeeId)
{
    const auto rule = [employeeId](const auto& entries) { return employeeCommission(entries, employeeId); };
    fillCommissionFields(selectedServices.peek(), serviceList.peek(), rule,
                         [this](qint64 id, const QString& text) { return getCommissionController(id, text); });
    fillCommissionFields(selectedVehicleProducts.peek(), vehicleproductList.peek(), rule,
                         [this](qint64 id, const QString& text) { return getVehicleProductCommissionController(id, text); });
}

void GenericServiceSelectionController::_populateCommissionControllersForSelectedItemsWithMax(const QList<qint64>& employeeIds)
{
    // Without this return the rule would answer "0" for each line and wipe the fields; with no
    // employees they keep what they show.
    if (employeeIds.isEmpty())
        return;
    const auto rule = [&employeeIds](const auto& entries) { return highestCommission(entries, employeeIds); };
    fillCommissionFields(selectedServices.peek(), serviceList.peek(), rule,
                         [this](qint64 id, const QString& text) { return getCommissionController(id, text); });
    fillCommissionFields(selectedVehicleProducts.peek(), vehicleproductList.peek(), rule,
                         [this](qint64 id, const QString& text) { return getVehicleProductCommissionController(id, text); });
}

namespace {

template <class Line, class Row>
void refreshFromCatalogue(bx::Rx<QList<Line>>& selected, const QList<std::shared_ptr<Row>>& catalogue)
{
    // Works on a copy and publishes it once after the loop, so followers of the selection see one
    // change rather than one per line.
    QList<Line> lines = selected.peek();
    bool changed = false;
    for (Line& line : lines) {
        if (line.id.value_or(0) < 1)
            continue;
        if (const auto fromCatalogue = catalogueCommissions(catalogue, line.id)) {
            mergeCommissions(line.employeeCommission, *fromCatalogue);
            // Set whenever the catalogue has a list for the line, even if the merge left the
            // values as they were.
            changed = true;
        }
    }
    if (changed)
        selected.set(lines);
}

} // namespace

// Changes the entries inside the picked lines, not the text fields. The populate methods prefer a
// line's own list, so they show the merged values only when run after this.
void GenericServiceSelectionController::_updateEmployeeCommissionDataForSelectedItems()
{
    refreshFromCatalogue(selectedServices, serviceList.peek());
    refreshFromCatalogue(selectedVehicleProducts, vehicleproductList.peek());
}

// Empties the texts but keeps the fields and their recorded initial texts. The next getter call
// with a non-empty initial text therefore refills the same field.
void GenericServiceSelectionController::clearCommissionControllers()
{
    for (TextEditingController* field : std::as_const(commissionControllers))
        field->clear();
    for (TextEditingController* field : std::as_const(vehicleProductCommissionControllers))
        field->clear();
}
