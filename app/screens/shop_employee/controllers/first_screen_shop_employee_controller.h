#pragma once
// The shop employee's first screen: which bottom tab is shown. Index 1 is the attendance tab.

#include "platform/state/rx.h"

#include <QObject>

// No signals of its own: the shell and the attendance tab read the observable.
class FirstScreenShopEmployeeController : public QObject {
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kAttendanceTab = 1;

    bx::Rx<int> currentIndex{0};
};
