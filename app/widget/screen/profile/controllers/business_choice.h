#pragma once
// What the business profile and branch controllers share of the nature of business, core
// business and service choice: pure steps over the lookup rows, the selection flags and the
// chosen ids, and the loop that loads the latest pick's rows. Each controller keeps its own
// members and passes them in.

#include "platform/state/rx.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QScopeGuard>

#include <optional>

namespace BusinessChoice {

inline void mark(bx::Rx<bool>& error, bx::Rx<bool>& valid, bool good)
{
    error.set(!good);
    valid.set(good);
}

// One false flag per entry, unless `flags` already has one per entry.
inline void fitFlags(bx::Rx<QList<bool>>& flags, qsizetype size)
{
    if (!flags.peek().isEmpty() && flags.peek().size() == size)
        return;
    flags.set(QList<bool>(size, false));
}

// Every flag false and the one at `index` true, when it lies within the flags.
inline void markOnly(bx::Rx<QList<bool>>& flags, qsizetype index)
{
    if (index < 0 || index >= flags.peek().size())
        return;
    QList<bool> marked(flags.peek().size(), false);
    marked[index] = true;
    flags.set(marked);
}

template <class Row>
qsizetype indexOfId(const QList<Row>& rows, qint64 id)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id)
            return i;
    }
    return -1;
}

// A single choice of row `index` of `size` rows: the flags true there only. False, and nothing
// set, when `index` lies outside the rows.
inline bool chooseOnly(bx::Rx<QList<bool>>& flags, qsizetype size, qsizetype index)
{
    if (index < 0 || index >= size)
        return false;
    QList<bool> chosen(size, false);
    chosen[index] = true;
    flags.set(chosen);
    return true;
}

// Adds `serviceId` to `chosen` and flags its row, or takes both away when it was chosen. The
// flags are fitted to the rows first. False, and nothing changed, when no row has that id.
template <class Row>
bool toggleService(const QList<Row>& services, QList<qint64>& chosen, QList<bool>& flags, qint64 serviceId)
{
    const qsizetype at = indexOfId(services, serviceId);
    if (at < 0)
        return false;
    if (flags.size() != services.size())
        flags.resize(services.size(), false);
    if (chosen.contains(serviceId)) {
        chosen.removeAll(serviceId);
        flags[at] = false;
    } else {
        chosen << serviceId;
        flags[at] = true;
    }
    return true;
}

// Runs `load(owner, args...)` with the owner's `busy` flag up; the flag comes down when it
// ends, a failure included, while the owner lives. The arguments are kept by value, so `load`
// needs no captures.
template <class Owner, class Load, class... Args>
QCoro::Task<void> whileBusy(Owner* owner, bx::Rx<bool> Owner::*busy, Load load, Args... args)
{
    (owner->*busy).set(true);
    const auto down = qScopeGuard([self = QPointer<Owner>(owner), busy] {
        if (self)
            (self.data()->*busy).set(false);
    });
    co_await load(owner, args...);
}

// The shared loads refuse a request while one runs, so one loop per list loads the latest
// pick: a pick made meanwhile is loaded when the running load ends, and the rows that load
// brought (an older pick's) are dropped first. `picks` names the owner's generation, wanted
// id and running mark; `load(owner, id)` loads, `dropStale(owner)` drops an overtaken load's rows.
template <class Owner, class Picks, class Load, class DropStale>
QCoro::Task<void> followPicks(Owner* owner, Picks Owner::*picks, Load load, DropStale dropStale)
{
    if ((owner->*picks).running)
        co_return;
    (owner->*picks).running = true;
    const auto down = qScopeGuard([self = QPointer<Owner>(owner), picks] {
        if (self)
            (self.data()->*picks).running = false;
    });
    while ((owner->*picks).wanted) {
        const quint64 generation = (owner->*picks).generation;
        const qint64 id = *(owner->*picks).wanted;
        co_await load(owner, id);
        if (generation == (owner->*picks).generation)
            break;
        dropStale(owner);
    }
}

} // namespace BusinessChoice
