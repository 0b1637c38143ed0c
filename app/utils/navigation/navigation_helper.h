#pragma once
// Back to the first tab of the signed-in role's home, whatever is open: with the role's shell
// alive it selects tab 0 and unwinds the navigators down to the shell; otherwise it replaces the
// whole stack with the role's home route opened at tab 0 ({initialTab: 0}).

#include <QCoro/QCoroFwd>

class NavigationHelper {
public:
    // Never fails; failures fall back to whichever role shell is registered, else one plain back.
    static QCoro::Task<void> navigateToFirstScreenWithIndex0();
};
