#include "app/widget/filter/bound_preset_dropdown.h"

#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

WebPresetDropdown* makeBoundPresetDropdown(PresetBinding binding, QWidget* parent)
{
    auto b = std::make_shared<const PresetBinding>(std::move(binding));
    auto* dropdown = new WebPresetDropdown({.onClear = [b] {
                                                if (b->onClearDateFilter)
                                                    b->onClearDateFilter();
                                            },
                                            .menuKey = b->menuKey},
                                           parent);
    WebPresetDropdown::Props props = dropdown->props();
    props.onPresetSelected = [b, dropdown](const QString& chosen) {
        const OptionalDate start = b->filterStartDate ? b->filterStartDate->peek() : OptionalDate();
        const OptionalDate end = b->filterEndDate ? b->filterEndDate->peek() : OptionalDate();
        bx::startDetached(choosePresetOrRange(dropdown, chosen, start, end, b->onPresetSelected, b->onCustomRangeSelected),
                          QStringLiteral("date preset"));
    };
    dropdown->setProps(std::move(props));
    // Without any observable this runs once, which is all a fixed dropdown needs.
    bx::obx(dropdown, [b, dropdown] {
        WebPresetDropdown::Props p = dropdown->props();
        p.selectedPresetLabel = b->selectedPresetLabel ? b->selectedPresetLabel->value() : QString();
        p.startDate = b->filterStartDate ? b->filterStartDate->value() : OptionalDate();
        p.endDate = b->filterEndDate ? b->filterEndDate->value() : OptionalDate();
        dropdown->setProps(std::move(p));
    });
    return dropdown;
}
