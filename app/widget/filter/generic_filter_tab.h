#pragma once
// One section of the filter sheet. The tab owns no filter state: its lists and its text
// controller are the calling screen's, and taps change them at once.
//
//   GenericFilterTab status{.label = "Status Type", .options = {"All", "Pending", "Delivered"},
//                           .selectedOptions = {ctrl, ctrl->statusFilter},
//                           .optionCounts = QMap<QString, QVariant>{{"pending", 4}}};
//   GenericFilterTab city{.label = "City", .selectionType = FilterSelectionType::textField,
//                         .controller = ctrl->cityText};

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "platform/state/bound.h"
#include "platform/state/rx.h"

class QWidget;
class TextEditingController;

enum class FilterSelectionType { chip, checkbox, textField, suggestion };

struct GenericFilterTab {
    QString label;
    // The choices, in display order; `optionsRx` (when given) instead, followed as it changes.
    QStringList options{};
    bx::Bound<QStringList> optionsRx{};
    // The caller's chosen options; a list of the tab's own when none is given.
    bx::BoundField<QStringList> selectedOptions{};
    // Shown instead of the built-in control; the section takes it over.
    QWidget* customWidget = nullptr;
    FilterSelectionType selectionType = FilterSelectionType::chip;
    // Count after an option, " (4)": looked up by the option, then by its lower-case form.
    std::optional<QMap<QString, QVariant>> optionCounts{};
    // Text shown for an option; the option stays the stored value.
    std::optional<QMap<QString, QString>> optionLabels{};
    // The text of a textField or suggestion tab (required for those two).
    TextEditingController* controller = nullptr;
    bx::Bound<bool> isLoading{};
    // Items of a suggestion tab, read whenever the section redraws them (reads of observables
    // inside are followed).
    std::function<QVariantList()> suggestions{};
    std::function<QString(const QVariant&)> getDisplayText{};
    std::function<void(const QVariant&)> onSuggestionTap{};
    std::optional<QString> hint{};
    bool isMultiSelect = true;

    std::shared_ptr<bx::Rx<QStringList>> ownSelected = std::make_shared<bx::Rx<QStringList>>();

    bx::BoundField<QStringList> selected() const { return selectedOptions.isBound() ? selectedOptions : bx::BoundField<QStringList>(ownSelected); }
    // Reads (and, inside obx, follows) the options.
    QStringList currentOptions() const { return optionsRx.isBound() ? optionsRx.value() : options; }
    QString optionText(const QString& option) const;
    // " (4)" or empty.
    QString countText(const QString& option) const;
    QString effectiveHint() const { return hint.value_or(QStringLiteral("Search ") + label); }
    // A chip or checkbox tab without options and without a control of its own shows nothing.
    bool isEmptySection() const;
};

namespace FilterSelection {

inline const QString statusTypeLabel = QStringLiteral("Status Type");
inline const QString all = QStringLiteral("All");

// The chosen list after a tap on `option` of a chip or checkbox tab.
QStringList afterTap(QStringList selected, const QString& option, const QString& label, FilterSelectionType type, bool isMultiSelect);
// Applies a tap to the tab's list.
void tap(const GenericFilterTab& tab, const QString& option);

} // namespace FilterSelection
