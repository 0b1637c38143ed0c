#pragma once
// What a list row needs of the shared home that is open: its selected tab and, per tab, the
// keyboard-selected row. The home owns one for as long as it is shown; the latest one made
// and not yet gone is the active instance.

#include "platform/state/rx.h"

#include <QMap>
#include <QObject>

class GenericHomeState : public QObject {
    Q_OBJECT
public:
    explicit GenericHomeState(QObject* parent = nullptr);
    ~GenericHomeState() override;

    // Tab index to the selected row of that tab; a tab without an entry has no selection.
    bx::Rx<QMap<int, int>> selectedRows;
    bx::Rx<int> currentTab{0};

    int currentTabIndex() const { return currentTab.peek(); }
    // The selected row of the current tab, read so that a view observing it follows changes.
    std::optional<int> selectedRowOfCurrentTab() const;

    static GenericHomeState* activeInstance();
};
