#pragma once
// Back to the first tab of the signed-in role's home, whatever is open: with the role's shell
// alive it selects tab 0 and unwinds the navigators down to the shell; otherwise it replaces the
// whole stack with the role's home route opened at tab 0 ({initialTab: 0}).

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QString>

class NavigationHelper {
public:
    // The route on top of the shell's nested navigator; empty while a first-screen tab shows.
    // The desktop shell's menus mark their active row by it.
    static bx::Rx<QString> activeNestedRoute;

    // Never fails; failures fall back to whichever role shell is registered, else one plain back.
    static QCoro::Task<void> navigateToFirstScreenWithIndex0();
};
