/*
 * Turns a filter tab's data into display text and works out how a tap changes the chosen options.
 * afterTap() computes the new list from a copy and touches nothing else; tap() feeds it the tab's
 * current list and stores the result. Tabs labelled "Status Type" follow their own rules, under
 * which choosing another option drops "All".
 */
#include "app/widget/filter/generic_filter_tab.h"

QString GenericFilterTab::optionText(const QString& option) const
{
    if (optionLabels) {
        if (auto it = optionLabels->constFind(option); it != optionLabels->constEnd())
            return *it;
    }
    return option;
}

QString GenericFilterTab::countText(const QString& option) const
{
    if (!optionCounts)
        return {};
    QVariant count;
    // A null or invalid exact entry counts as absent, so the lower-case key is tried next:
    // "Pending" with {"pending": 4} gives " (4)".
    if (auto it = optionCounts->constFind(option); it != optionCounts->constEnd() && it->isValid() && !it->isNull())
        count = *it;
    else if (auto lower = optionCounts->constFind(option.toLower()); lower != optionCounts->constEnd())
        count = *lower;
    if (!count.isValid() || count.isNull())
        return {};
    return QStringLiteral(" (") + count.toString() + QStringLiteral(")");
}

bool GenericFilterTab::isEmptySection() const
{
    const bool listType = selectionType == FilterSelectionType::chip || selectionType == FilterSelectionType::checkbox;
    return listType && !customWidget && currentOptions().isEmpty();
}

QStringList FilterSelection::afterTap(QStringList selected, const QString& option, const QString& label, FilterSelectionType type,
                                      bool isMultiSelect)
{
    const auto choose = [&](QStringList& list) {
        if (!isMultiSelect)
            list.clear();
        list.append(option);
    };
    const bool isSelected = selected.contains(option);
    if (label != statusTypeLabel) {
        if (isSelected)
            selected.removeAll(option);
        else
            choose(selected);
        return selected;
    }
    if (type == FilterSelectionType::chip) {
        if (option == all)
            return {all};
        // From {"All"}, a tap on "Pending" gives {"Pending"}; a second tap empties the list, so
        // "All" comes back.
        selected.removeAll(all);
        if (!isSelected) {
            choose(selected);
        } else {
            selected.removeAll(option);
            if (selected.isEmpty())
                selected.append(all);
        }
        return selected;
    }
    // Checkbox rows of "Status Type": unticking never adds "All" back.
    if (isSelected) {
        selected.removeAll(option);
        return selected;
    }
    if (option == all)
        return {all};
    selected.removeAll(all);
    choose(selected);
    return selected;
}

void FilterSelection::tap(const GenericFilterTab& tab, const QString& option)
{
    // Without a caller's list this is ownSelected, which copies of the tab share, so a tap through
    // a copy changes the same list.
    const bx::BoundField<QStringList> list = tab.selected();
    list.set(afterTap(list.peek(), option, tab.label, tab.selectionType, tab.isMultiSelect));
}
