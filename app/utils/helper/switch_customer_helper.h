#pragma once
// Switching the signed-in account between a business role and the customer role without a
// new sign-in: the server is told the wanted login type, the resulting type is stored, the
// previous role's home and lookup controllers are forgotten and the new role's home opens
// alone on the navigation stack.

#include <QCoro/QCoroFwd>
#include <QString>


class SwitchCustomerHelper {
public:
    // True when the switch was made and the new home opened. `targetBusinessType` (any case)
    // is the role asked for; empty asks for the customer role, or from the customer role the
    // way back. A target the application has no home for fails the switch and stores nothing.
    static QCoro::Task<bool> switchToCustomer(QString targetBusinessType = QString());

    // The home route of a login type (lower case); empty for a type with no home.
    static QString homeRouteOf(const QString& loginType);
};
