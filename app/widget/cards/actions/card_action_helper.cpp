/*
 * Sends the employee assignments of one job card one at a time, while other job cards proceed
 * independently. A call to runAssignment puts its own handle into a shared table and waits for the
 * handle it replaced, so calls form a chain. When a call ends, it completes its handle and starts
 * a timer that clears the entry.
 */
#include "app/widget/cards/actions/card_action_helper.h"

#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "app/utils/ids/job_status.h"

std::map<QString, std::shared_ptr<bx::Completer<bool>>>& CardActionHelper::_ongoingAssignments()
{
    static std::map<QString, std::shared_ptr<bx::Completer<bool>>> table;
    return table;
}

bool CardActionHelper::isLockedStatus(const std::optional<QString>& cardStatus)
{
    if (!cardStatus)
        return false;
    return JobStatus::isInvoiced(*cardStatus);
}

// Stays true for kEntryLingerMs after the last assignment has ended, because the entry is still in
// the table.
bool CardActionHelper::hasOngoingAssignment(const QString& jobCardId) { return _ongoingAssignments().count(jobCardId) > 0; }

QCoro::Task<> CardActionHelper::runAssignment(QString jobCardId, std::function<QCoro::Task<>()> send)
{
    // This assignment's own handle goes in before it waits, so the next one waits for it.
    auto& table = _ongoingAssignments();
    // Read before the entry is overwritten; afterwards the call would find its own handle and wait
    // for itself.
    std::shared_ptr<bx::Completer<bool>> previous;
    if (const auto it = table.find(jobCardId); it != table.end())
        previous = it->second;
    const auto mine = std::make_shared<bx::Completer<bool>>();
    table[jobCardId] = mine;
    const auto leave = [jobCardId, mine] {
        bx::Clock::instance().singleShot(kEntryLingerMs, [jobCardId, mine] {
            auto& entries = _ongoingAssignments();
            // If B follows A on one job card, A's timer finds B's handle and leaves it, so a later
            // C still waits for B.
            if (const auto it = entries.find(jobCardId); it != entries.end() && it->second == mine)
                entries.erase(it);
        });
    };
    if (previous)
        co_await previous->future(); // its outcome does not matter here
    try {
        co_await send();
    } catch (...) {
        // Completed on failure too, or the next assignment in the chain would wait forever.
        mine->complete(false);
        leave();
        throw;
    }
    mine->complete(true);
    leave();
}

std::optional<EmployeeListData> CardActionHelper::getSelectedEmployee(std::optional<qint64> id, const std::optional<QString>& name)
{
    if (!id || *id < 1)
        return std::nullopt;
    EmployeeListData employee;
    employee.id = *id;
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        employee.username = trimmed;
    return employee;
}
