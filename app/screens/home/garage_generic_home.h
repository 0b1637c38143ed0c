#pragma once
// The garage owner's Home until the garage homes come: one GenericHome titled "Bronti Vex"
// with a "Job Card" and a "Reminder" tab over the business home controller's lists, drawn as
// plain rows. The role home page asks for it once per tab body it builds.

#include "app/utils/navigation/role_shells.h"

class QWidget;

// The body of home tab `tab` (100 + n on wide windows, 0 or 100 + n for the narrow page) of
// `role`, or null where the role's placeholder stays. The bodies of one parent share one home.
QWidget* garageGenericHome(RoleShell role, int tab, QWidget* parent);
