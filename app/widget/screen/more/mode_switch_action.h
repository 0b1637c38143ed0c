#pragma once
// What a flip of a More screen's mode switch does in every role: a spinner dialog that only
// the outcome closes, the switch itself, and on success the reload of the cached switch flag
// and of the role's login type. A refused or failed switch closes the spinner; the switch has
// told the user why.

#include <QCoro/QCoroFwd>
#include <QString>
#include <functional>

class QWidget;

namespace more_menu {

// `target` empty: the switch chooses the role. `reloadLoginType` runs after a switch made.
QCoro::Task<void> runModeSwitch(QWidget* context, QString target, std::function<QCoro::Task<void>()> reloadLoginType);

} // namespace more_menu
