/*
 * Builds a preset dropdown wired to bound values and callbacks. Choices go out through the
 * callbacks, while an observer copies the label and dates back into the dropdown's props.
 */
#include "app/widget/filter/bound_preset_dropdown.h"

#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

WebPresetDropdown* makeBoundPresetDropdown(PresetBinding binding, QWidget* parent)
{
    // The lambdas below share this binding and run after the function has returned, so each holds
    // a reference to it.
    auto b = std::make_shared<const PresetBinding>(std::move(binding));
    auto* dropdown = new WebPresetDropdown({.onClear = [b] {
                                                if (b->onClearDateFilter)
                                                    b->onClearDateFilter();
                                            },
                                            .menuKey = b->menuKey},
                                           parent);
    WebPresetDropdown::Props props = dropdown->props();
    props.onPresetSelected = [b, dropdown](const QString& chosen) {
        // Read at the moment of the choice, so the range picker gets the dates as they are then.
        const OptionalDate start = b->filterStartDate.peek();
        const OptionalDate end = b->filterEndDate.peek();
        bx::startDetached(choosePresetOrRange(dropdown, chosen, start, end, b->onPresetSelected, b->onCustomRangeSelected),
                          QStringLiteral("date preset"));
    };
    dropdown->setProps(std::move(props));
    // Without any observable this runs once, which is all a fixed dropdown needs.
    bx::obx(dropdown, [b, dropdown] {
        // Starting from the current props keeps the callbacks set above; only the label and dates
        // are replaced.
        WebPresetDropdown::Props p = dropdown->props();
        p.selectedPresetLabel = b->selectedPresetLabel.value();
        p.startDate = b->filterStartDate.value();
        p.endDate = b->filterEndDate.value();
        dropdown->setProps(std::move(p));
    });
    return dropdown;
}
