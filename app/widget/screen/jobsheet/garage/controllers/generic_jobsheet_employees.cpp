// The card's employees per line: the commission each earns on a service or spare part, the
// work check, the change of one line's employees and the check switch on a saved card.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

using Json = nlohmann::ordered_json;
using jobsheet_reply::JsonReply;

namespace {

// A commission as typed or stored: blank is no value, an amount its value (commissions are
// money: decimals kept), anything else 0.
std::optional<double> commissionValue(const QString& text)
{
    const bx::money::TypedAmount read = bx::money::readTypedAmount(text);
    return read.blank ? std::nullopt : std::optional(read.value);
}

// The text when it is an amount, else nothing.
std::optional<double> numberIn(const QString& text) { return bx::money::readTypedAmount(text).number(); }

// Text that does not parse as an integer gives nothing, and callers skip the entry instead of
// working with id 0.
std::optional<qint64> wholeIn(const QString& text) { return bx::json::parseIntegerText(text.toStdString()); }

// Employee ids are at least 1, so an entry without one never matches.
const PickedCommission* entryFor(const QList<PickedCommission>& entries, qint64 employeeId)
{
    // The first match wins. The pointer leads into the caller's list and holds only while that
    // list lives unchanged.
    for (const PickedCommission& entry : entries) {
        if (entry.employeeId == employeeId)
            return &entry;
    }
    return nullptr;
}

// The kind is compared along with the id because a service and a spare part may carry the same
// number. The result points into the given list, so the list must outlive it.
const PickedLine* pickedLine(const QList<PickedLine>& lines, bool service, qint64 id)
{
    for (const PickedLine& line : lines) {
        if (line.isService == service && line.id == id)
            return &line;
    }
    return nullptr;
}

std::string numberText(double value)
{
    // Whole amounts are written without decimals: 150.0 becomes "150", while 12.5 goes through
    // doubleText. The limit stays below 2^53, up to which a double holds each integer exactly, and
    // the finite test keeps NaN and infinity away from the integer cast.
    const bool whole = std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15;
    return (whole ? QString::number(qint64(value)) : bx::json::doubleText(value)).toStdString();
}

Json element(qint64 employeeId, const char* lineKey, qint64 lineId, double commission, bool checked)
{
    // Every value is sent as text, numbers and the check included. lineKey decides whether the
    // element describes a service or a part.
    return Json{{"employee_id", std::to_string(employeeId)},
                {lineKey, std::to_string(lineId)},
                {"commission", numberText(commission)},
                {"is_check", checked ? "1" : "0"}};
}

template <class Value>
Value valueIn(const QMap<qint64, QMap<qint64, Value>>& map, qint64 employeeId, qint64 lineId, Value fallback)
{
    // Looks up both levels without inserting, so asking about an unknown employee or line leaves
    // the map as it was.
    const auto inner = map.constFind(employeeId);
    return inner == map.constEnd() ? fallback : inner->value(lineId, fallback);
}

QString textOf(const Json& value) { return jobsheet_reply::plainText(value); }

} // namespace

// ---- maps ----

double GenericJobsheetController::getEmployeeServiceCommission(qint64 employeeId, qint64 serviceId) const
{
    const double value = valueIn(employeeServiceCommissions, employeeId, serviceId, 0.0);
    // A negative stored amount is reported as 0.
    return value > 0 ? value : 0.0;
}

double GenericJobsheetController::getEmployeeProductCommission(qint64 employeeId, qint64 partId) const
{
    return valueIn(employeeProductCommissions, employeeId, partId, 0.0);
}

int GenericJobsheetController::getEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId) const
{
    // Only a stored 1 counts as checked; an absent entry or any other number reads as 0.
    return valueIn(employeeServiceCheckStatuses, employeeId, serviceId, 0) == 1 ? 1 : 0;
}

int GenericJobsheetController::getEmployeeProductCheckStatus(qint64 employeeId, qint64 partId) const
{
    return valueIn(employeeProductCheckStatuses, employeeId, partId, 0) == 1 ? 1 : 0;
}

void GenericJobsheetController::updateEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId, int status)
{
    // Creates the employee's inner map when it is missing and stores the status as given; the
    // getter narrows it to 0 or 1.
    employeeServiceCheckStatuses[employeeId][serviceId] = status;
}

void GenericJobsheetController::updateEmployeeProductCheckStatus(qint64 employeeId, qint64 partId, int status)
{
    employeeProductCheckStatuses[employeeId][partId] = status;
}

bool GenericJobsheetController::getEmployeeServiceCheckDisabled(qint64 employeeId, qint64 serviceId) const
{
    return valueIn(employeeServiceCheckDisabled, employeeId, serviceId, false);
}

bool GenericJobsheetController::getEmployeeProductCheckDisabled(qint64 employeeId, qint64 partId) const
{
    return valueIn(employeeProductCheckDisabled, employeeId, partId, false);
}

// ---- commission arrays ----

Json GenericJobsheetController::employeeServiceCommissionJson() const
{
    // Builds one element for each pair of employee and service line, so two employees and three
    // services give six. The amount comes from the first source that applies: the hand-edited
    // text, the stored map, the employee's entry on the line, the catalogue entry, then the line's
    // text.
    const QList<PickedLine> lines = serviceSelectionController->pickedLines();
    QList<qint64> employees;
    for (const EmployeeListData& employee : selectedEmployees.peek()) {
        const qint64 id = employee.id.value_or(0);
        // Employees without a valid id are dropped and repeats are merged, or the same commission
        // would be listed twice.
        if (id >= 1 && !employees.contains(id))
            employees.append(id);
    }
    Json elements = Json::array();
    for (const qint64 employee : employees) {
        for (const PickedLine& line : lines) {
            const qint64 lineId = line.id;
            if (!line.isService || lineId <= 0)
                continue;
            const QString& typed = line.commissionText;
            double commission = 0;
            if (line.commissionEdited) {
                // Changed by hand: the same for every employee on the line.
                commission = commissionValue(typed).value_or(0.0);
            } else if (employeeServiceCommissions.contains(employee) && employeeServiceCommissions[employee].contains(lineId)) {
                // Presence decides here, not the amount: a stored 0 is used as it is and ends the
                // search.
                commission = employeeServiceCommissions[employee][lineId];
            } else {
                std::optional<double> found;
                if (const PickedCommission* entry = entryFor(line.commissions, employee))
                    found = commissionValue(entry->commission);
                // For services a 0 on the line means "look further". With "0" on the line and "25"
                // in the catalogue the result is 25; a blank catalogue entry leaves the 0, and the
                // line's own text is tried next.
                if (!found || *found == 0) {
                    const PickedCommission* entry = entryFor(line.catalogueCommissions, employee);
                    if (const auto value = entry ? commissionValue(entry->commission) : std::nullopt)
                        found = value;
                }
                if (found && *found != 0)
                    commission = *found;
                else
                    commission = numberIn(typed).value_or(0.0);
            }
            elements.push_back(element(employee, "service_id", lineId, commission, getEmployeeServiceCheckStatus(employee, lineId) == 1));
        }
    }
    return elements;
}

Json GenericJobsheetController::employeeProductCommissionJson() const
{
    // Same pairing as for services, but with a shorter search: there is no catalogue step for
    // spare parts.
    const QList<PickedLine> lines = serviceSelectionController->pickedLines();
    // An employee listed twice still earns one commission per part, as on the service lines.
    QList<qint64> employees;
    for (const EmployeeListData& assigned : selectedEmployees.peek()) {
        const qint64 id = assigned.id.value_or(0);
        if (id >= 1 && !employees.contains(id))
            employees.append(id);
    }
    Json elements = Json::array();
    for (const qint64 employee : employees) {
        for (const PickedLine& line : lines) {
            const qint64 lineId = line.id;
            if (line.isService || lineId <= 0)
                continue;
            const QString& typed = line.commissionText;
            double commission = 0;
            if (line.commissionEdited) {
                commission = commissionValue(typed).value_or(0.0);
            } else if (employeeProductCommissions.contains(employee) && employeeProductCommissions[employee].contains(lineId)) {
                commission = employeeProductCommissions[employee][lineId];
            } else {
                const PickedCommission* entry = entryFor(line.commissions, employee);
                const std::optional<double> found = entry ? commissionValue(entry->commission) : std::nullopt;
                // Only a missing or blank entry falls back to the line's text. With "40" as that
                // text, an entry of "0" gives 0 and a blank one gives 40.
                commission = found ? *found : numberIn(typed).value_or(0.0);
            }
            elements.push_back(element(employee, "product_id", lineId, commission, getEmployeeProductCheckStatus(employee, lineId) == 1));
        }
    }
    return elements;
}

// ---- one line's employees ----

QMap<qint64, int> GenericJobsheetController::setLineEmployeeChecks(const EmployeeChangeLine& line, const QList<qint64>& chosen)
{
    // Marks the chosen employees as checked on one line and clears the card's other selected ones.
    // It returns the earlier statuses, in the form changeJobsheetEmployees takes as checksBefore
    // to undo the change.
    const std::optional<qint64> serviceId = line.serviceId ? wholeIn(*line.serviceId) : std::nullopt;
    const std::optional<qint64> partId = line.productId ? wholeIn(*line.productId) : std::nullopt;
    QMap<qint64, int> before;
    // With no readable line id nothing is changed, and the empty map leaves nothing to undo.
    if (!serviceId && !partId)
        return before;
    const auto set = [&](qint64 employee, int check) {
        if (serviceId) {
            // An employee who is both selected and chosen is set twice, and only the first old
            // value may be kept. For a status of 1, the first call records 1 and writes 0;
            // recording again on the second call would replace the 1 with that 0.
            if (!before.contains(employee))
                before.insert(employee, getEmployeeServiceCheckStatus(employee, *serviceId));
            updateEmployeeServiceCheckStatus(employee, *serviceId, check);
        } else {
            if (!before.contains(employee))
                before.insert(employee, getEmployeeProductCheckStatus(employee, *partId));
            updateEmployeeProductCheckStatus(employee, *partId, check);
        }
    };
    for (const EmployeeListData& employee : selectedEmployees.peek()) {
        if (employee.id.value_or(0) >= 1)
            set(*employee.id, 0);
    }
    // Runs after the clearing loop, so the chosen employees end up at 1; in the reverse order they
    // would be cleared again.
    for (const qint64 employee : chosen)
        set(employee, 1);
    return before;
}

// Sends the new employees of one line, together with their commissions, and afterwards either
// reloads the card or takes the local checks back. The parameters are taken by value because the
// coroutine still uses them after it has been suspended, when the caller's own strings may be
// gone.
QCoro::Task<bool> GenericJobsheetController::changeJobsheetEmployees(QString employeeIds, QString jobsheetId, EmployeeChangeLine line)
{
    // Held in a local because the entry pointers used below lead into this list.
    const QList<PickedLine> lines = serviceSelectionController->pickedLines();
    QList<qint64> kept;
    for (const QString& piece : employeeIds.split(QLatin1Char(','))) {
        // Pieces that are not ids of at least 1 are passed over: "3, x,0,7" keeps 3 and 7. The
        // request still carries the text as it came in.
        if (const auto id = wholeIn(piece.trimmed()); id && *id >= 1)
            kept.append(*id);
    }
    const QString serviceText = line.serviceId.value_or(QString());
    const QString partText = line.productId.value_or(QString());

    Json services = Json::array();
    if (const auto lineId = wholeIn(serviceText); !serviceText.isEmpty() && !kept.isEmpty() && lineId && *lineId >= 1) {
        const PickedLine* selected = pickedLine(lines, true, *lineId);
        QList<qint64> present;
        // First pass: employees already selected on the card take over the element built for them,
        // if they are among the chosen ones and the element is for this line.
        for (const Json& x : employeeServiceCommissionJson()) {
            const auto employee = wholeIn(textOf(x.value("employee_id", Json())));
            const auto service = wholeIn(textOf(x.value("service_id", Json())));
            if (!employee || !service || !kept.contains(*employee) || *service != *lineId)
                continue;
            double commission = numberIn(textOf(x.value("commission", Json()))).value_or(0.0);
            // The employee's own entry on the line outranks the amount just built: 40 built and
            // "25" in the entry sends "25". An entry that is not an amount leaves the 40.
            if (const PickedCommission* entry = selected ? entryFor(selected->commissions, *employee) : nullptr) {
                if (const auto typed = numberIn(entry->commission))
                    commission = *typed;
            }
            Json copy = x;
            // Being chosen for the line sets the check, whatever the status was before.
            copy["is_check"] = "1";
            copy["commission"] = numberText(commission);
            services.push_back(std::move(copy));
            present.append(*employee);
        }
        // Second pass: chosen employees the card did not have yet. They have no ready element, so
        // their amount is looked up here.
        for (const qint64 employee : std::as_const(kept)) {
            if (present.contains(employee))
                continue;
            const PickedCommission* entry = selected ? entryFor(selected->commissions, employee) : nullptr;
            double commission = entry ? commissionValue(entry->commission).value_or(0.0) : 0.0;
            // Each source is asked only while the amount is still 0. A blank entry, a catalogue
            // "0" and a stored 30 give 30.
            if (commission == 0) {
                const PickedCommission* listed = selected ? entryFor(selected->catalogueCommissions, employee) : nullptr;
                commission = listed ? commissionValue(listed->commission).value_or(0.0) : 0.0;
            }
            if (commission == 0)
                commission = getEmployeeServiceCommission(employee, *lineId);
            services.push_back(element(employee, "service_id", *lineId, commission, true));
        }
    }

    Json parts = Json::array();
    if (const auto lineId = wholeIn(partText); !partText.isEmpty() && !kept.isEmpty() && lineId && *lineId >= 1) {
        // Parts go through the same two passes, with the line entry and the stored map as the only
        // sources for a new employee.
        const PickedLine* selected = pickedLine(lines, false, *lineId);
        const auto partEntry = [selected](qint64 employee) { return selected ? entryFor(selected->commissions, employee) : nullptr; };
        QList<qint64> present;
        for (const Json& x : employeeProductCommissionJson()) {
            const auto employee = wholeIn(textOf(x.value("employee_id", Json())));
            const auto part = wholeIn(textOf(x.value("product_id", Json())));
            if (!employee || !part || !kept.contains(*employee) || *part != *lineId)
                continue;
            double commission = numberIn(textOf(x.value("commission", Json()))).value_or(0.0);
            if (const PickedCommission* entry = partEntry(*employee)) {
                if (const auto typed = numberIn(entry->commission))
                    commission = *typed;
            }
            Json copy = x;
            copy["is_check"] = "1";
            copy["commission"] = numberText(commission);
            parts.push_back(std::move(copy));
            present.append(*employee);
        }
        for (const qint64 employee : std::as_const(kept)) {
            if (present.contains(employee))
                continue;
            const PickedCommission* entry = partEntry(employee);
            double commission = entry ? commissionValue(entry->commission).value_or(0.0) : 0.0;
            if (commission == 0)
                commission = getEmployeeProductCommission(employee, *lineId);
            parts.push_back(element(employee, "product_id", *lineId, commission, true));
        }
    }

    // The line's id and the commission arrays are added only when they have content, so with no
    // valid employee chosen the request goes out without commissions.
    Json body{{"jobsheet_id", jobsheetId.toStdString()}, {"employee_id", employeeIds.toStdString()}};
    if (!serviceText.isEmpty())
        body["service_id"] = serviceText.toStdString();
    if (!partText.isEmpty())
        body["product_id"] = partText.toStdString();
    // The array travels as JSON text inside a string field, not as a nested array.
    if (!services.empty())
        body["employee_service_commisson"] = services.dump();
    if (!parts.empty())
        body["employee_product_commisson"] = parts.dump();

    const auto reply = co_await serverCall<JsonReply>(
        this, {.endpoint = QStringLiteral("garage_shop_jobsheet_service_part_assign_employee_change"), .body = std::move(body)});
    // An HTTP success is not enough: the reply must also report success in its own status field.
    if (reply.hasRecord() && bx::json::statusOrSuccessHolds(reply->json(), bx::json::SuccessRule::NumberOne)) {
        // The server's view of the card's employees, commissions and checks.
        co_await fetchJobListDetail(jobsheetId, true);
        // The change counts as done once the server has accepted it, whatever the reload brings.
        co_return true;
    }

    // The chip showed the new choice at once; a change the server did not take goes back.
    if (line.checksBefore) {
        const std::optional<qint64> serviceId = wholeIn(serviceText);
        const std::optional<qint64> partId = wholeIn(partText);
        for (auto it = line.checksBefore->constBegin(); it != line.checksBefore->constEnd(); ++it) {
            // The service is tried before the part, the same order setLineEmployeeChecks uses, so
            // the statuses return to the map they came from.
            if (serviceId)
                updateEmployeeServiceCheckStatus(it.key(), *serviceId, it.value());
            else if (partId)
                updateEmployeeProductCheckStatus(it.key(), *partId, it.value());
        }
    }
    if (reply.hasRecord()) {
        const QString message = jobsheet_reply::messageOf(reply->json());
        // A null message means the reply had none and gets the default text; one that is present
        // but empty shows no toast.
        const QString shown = message.isNull() ? QStringLiteral("Update failed") : message;
        if (!shown.isEmpty())
            ModernToast::showError(shown, nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Change employees failed: ") + httpReasonPhrase(reply.statusCode()), nullptr);
    } else {
        // The technical text goes to the log only, and the user sees a general message.
        AppLogger::e(QStringLiteral("Error changing jobsheet employees: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong. Please try again."), nullptr);
    }
    co_return false;
}

// ---- work check ----

QCoro::Task<bool> GenericJobsheetController::updateCheckWorkStatus(qint64 employeeId, int check, QString jobsheetId,
                                                                   std::optional<qint64> productId, std::optional<qint64> serviceId)
{
    // Shows the new check at once and remembers the old one. It stays empty when neither a service
    // nor a part is given, which turns rollBack into a no-op while the request is still sent.
    std::optional<int> previous;
    if (serviceId) {
        previous = getEmployeeServiceCheckStatus(employeeId, *serviceId);
        updateEmployeeServiceCheckStatus(employeeId, *serviceId, check);
    } else if (productId) {
        previous = getEmployeeProductCheckStatus(employeeId, *productId);
        updateEmployeeProductCheckStatus(employeeId, *productId, check);
    }
    // Captures by reference, which holds across the co_await because the locals and parameters
    // live in the coroutine's frame. The else branch may read productId because previous is set
    // only when one of the two ids is present.
    const auto rollBack = [&] {
        if (!previous)
            return;
        if (serviceId)
            updateEmployeeServiceCheckStatus(employeeId, *serviceId, *previous);
        else
            updateEmployeeProductCheckStatus(employeeId, *productId, *previous);
    };

    Json body{{"jobsheet_id", jobsheetId.toStdString()}, {"employee_id", std::to_string(employeeId)}};
    if (serviceId)
        body["service_id"] = std::to_string(*serviceId);
    if (productId)
        body["product_id"] = std::to_string(*productId);
    body["is_check"] = std::to_string(check);

    const auto reply = co_await serverCall<JsonReply>(this, {.endpoint = QStringLiteral("garage_shop_jobsheet_check_work"), .body = std::move(body)});
    if (reply.hasRecord()) {
        if (bx::json::statusOrSuccessHolds(reply->json(), bx::json::SuccessRule::NumberOne))
            co_return true;
        QString message = jobsheet_reply::messageOf(reply->json());
        if (message.isNull())
            message = QStringLiteral("Update failed");
        // The reply is recognised by its wording, in any letter case. If the server phrased it
        // differently, the check would be rolled back and the message shown.
        if (message.toLower().contains(QLatin1String("work not found"))) {
            // A line added since the last save: the server learns of it with the next save.
            AppLogger::d(QStringLiteral("CheckWork: Employee work not found (newly selected item), keeping local state updated"));
            co_return true;
        }
        // The old check returns before the message appears, also when an empty message means that
        // no toast is shown.
        rollBack();
        if (!message.isEmpty())
            ModernToast::showError(message, nullptr);
        co_return false;
    }
    // From here on there was no usable reply, so the server has confirmed nothing and the old
    // check is restored.
    rollBack();
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Check work update failed: ") + httpReasonPhrase(reply.statusCode()), nullptr);
    } else {
        AppLogger::e(QStringLiteral("Error updating check work status: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong. Please try again."), nullptr);
    }
    co_return false;
}
