#pragma once
// The preset dropdown as the filter sheet and the search row show it: it shows the screen's
// label and dates and follows them as they change; "Custom Range" opens the range picker
// (2000-01-01 to 2100-01-01, on the current range when both ends are set) and a confirmed
// range goes to `onCustomRangeSelected`; any other label to `onPresetSelected`; the clear
// control runs `onClearDateFilter`.

#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class PresetMenuKey;
class QWidget;
class WebPresetDropdown;

using OptionalDate = std::optional<QDate>;

struct PresetBinding {
    bx::Bound<QString> selectedPresetLabel{};
    bx::Bound<OptionalDate> filterStartDate{};
    bx::Bound<OptionalDate> filterEndDate{};
    std::function<void(const QString&)> onPresetSelected{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<void()> onClearDateFilter{};
    PresetMenuKey* menuKey = nullptr;
};

WebPresetDropdown* makeBoundPresetDropdown(PresetBinding binding, QWidget* parent);
