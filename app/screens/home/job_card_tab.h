#pragma once
// The job card tab of the four business role pages: one job card page over the session's
// engine. Saved cards open from the home lists.

#include "app/slots/role_shells.h"

#include <QString>

#include <optional>

class JobSheetForm;
class QWidget;

namespace job_card_tab {

// The tab's title in the role configurations.
inline const QString kTitle = QStringLiteral("New Job Card");
// The shell's number of the tab.
constexpr int kIndex = 2;

// The tab for `title`, or nullptr when it is not the job card tab or `role` is no business role.
QWidget* makeTab(const QString& title, RoleShell role, QWidget* parent);

// The garage shells' Job Card tab: the form for `vehicleId` (none: no vehicle); `form` gets the
// job card form inside it.
QWidget* makeShellTab(RoleShell role, std::optional<QString> vehicleId, JobSheetForm** form, QWidget* parent = nullptr);

} // namespace job_card_tab
