/*
 * Keeps the living homes in order of construction, so the newest one still alive answers as the
 * active instance, or nullptr when none is left. The selected row is looked up per tab and may be
 * absent.
 */
#include "app/widget/screen/generic_home_state.h"

#include <QList>

namespace {
QList<GenericHomeState*>& liveHomes()
{
    static QList<GenericHomeState*> homes;
    return homes;
}
} // namespace

GenericHomeState::GenericHomeState(QObject* parent) : QObject(parent) { liveHomes().append(this); }

GenericHomeState::~GenericHomeState() { liveHomes().removeAll(this); }

GenericHomeState* GenericHomeState::activeInstance() { return liveHomes().isEmpty() ? nullptr : liveHomes().last(); }

std::optional<int> GenericHomeState::selectedRowOfCurrentTab() const
{
    const QMap<int, int>& rows = selectedRows();
    const auto it = rows.constFind(currentTab());
    if (it == rows.constEnd())
        return std::nullopt;
    return *it;
}
