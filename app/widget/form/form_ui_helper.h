#pragma once
// Builders that give every redesigned form the same look: a white scrollable body capped in
// width on wide windows, cards of fields, rows of fields, small bold section titles,
// collapsible sections the validation feedback can open, add and edit links, colour circles,
// pill and segment choices and a debit / credit switch. The builders keep no state: what they
// show is read from the form's observables (through the readers they take) and re-drawn when
// those change.
//
//   auto* body = FormUIHelper::buildRedesignCard({nameField, FormUIHelper::buildRedesignRow({mobile, email}, {3, 2})});
//   auto* more = FormUIHelper::buildRedesignExpandableSection({gstField, panField}, {ctrl, ctrl->isTaxOpen}, "Identity & Tax");
//   auto* paid = FormUIHelper::buildRedesignSelectionPalette<QString>(
//       [](const QString& s) { return s; }, {"Received", "Pending"}, "Payment Status",
//       [this](std::optional<QString> s) { ctrl->status.set(s.value_or("")); },
//       [this]() -> std::optional<QString> { return ctrl->status().isEmpty() ? std::nullopt : std::optional(ctrl->status()); },
//       "Please select payment status", {}, [this] { return ctrl->statusError(); },
//       {{"RECEIVED", Qt::darkGreen}, {"PENDING", Qt::red}});

#include "platform/state/bound.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ExpandableSectionMeta;
class QWidget;

class FormUIHelper {
public:
    // Layout.
    static QWidget* buildRedesignFormWrapper(QWidget* child, QWidget* context, bool fullWidth = false, bool isExpanded = true,
                                             std::optional<QMargins> padding = std::nullopt);
    static QWidget* buildRedesignCard(const QList<QWidget*>& children);
    static QWidget* buildRedesignRow(const QList<QWidget*>& children, const std::vector<int>& flexes = {});
    // A column of the children on a desktop window, a row of equal shares on a narrow one.
    static QWidget* buildResponsiveRow(QWidget* context, const QList<QWidget*>& children);
    static QWidget* buildRedesignSectionHeader(const QString& title, qreal topPadding = 6);

    // Controls and sections. `isExpanded` and `isError` are usually the form controller's.
    static ExpandableSectionMeta* buildRedesignExpandableSection(const QList<QWidget*>& children, bx::BoundField<bool> isExpanded,
                                                                 const QString& title, bx::Bound<bool> isError = {});
    static QWidget* buildRedesignAddButton(std::function<void()> onTap, const QString& text);
    static QWidget* buildRedesignEditButton(std::function<void()> onTap, const QString& text);

    template<typename T>
    static QWidget* buildRedesignColorPalette(const std::vector<T>& items, std::function<QColor(const T&)> colorOf,
                                              std::function<QString(const T&)> nameOf, const QString& label,
                                              std::function<void(const T&)> onSelect, std::function<std::optional<T>()> selected)
    {
        std::vector<QColor> colors;
        QStringList names;
        for (const T& item : items) {
            colors.push_back(colorOf(item));
            names << nameOf(item);
        }
        return colorPalette(colors, names, label, [items, onSelect](int i) { if (onSelect) onSelect(items[std::size_t(i)]); },
                            indexReader(items, std::move(selected)));
    }

    template<typename T>
    static QWidget* buildRedesignSelectionField(std::function<QString(const T&)> labelOf, const std::vector<T>& items,
                                                const QString& label, std::function<void(std::optional<T>)> onSelect,
                                                std::function<std::optional<T>()> selected, const QString& hint = {},
                                                std::function<bool()> isError = {}, const QHash<QString, QColor>& itemColors = {})
    {
        return choices(ChoiceKind::Pills, labels(items, labelOf), label, chooser(items, std::move(onSelect)),
                       indexReader(items, std::move(selected)), QString(), hint, std::move(isError), itemColors);
    }

    template<typename T>
    static QWidget* buildRedesignSelectionPalette(std::function<QString(const T&)> labelOf, const std::vector<T>& items,
                                                  const QString& label, std::function<void(std::optional<T>)> onSelect,
                                                  std::function<std::optional<T>()> selected, const QString& errorText = {},
                                                  const QString& hint = {}, std::function<bool()> isError = {},
                                                  const QHash<QString, QColor>& itemColors = {})
    {
        return choices(ChoiceKind::Segments, labels(items, labelOf), label, chooser(items, std::move(onSelect)),
                       indexReader(items, std::move(selected)), errorText, hint, std::move(isError), itemColors);
    }

    // "Dr" or "Cr" to `onChanged`; `current` reads the side ("cr" or "credit" in any case and
    // blanks around is Credit, anything else Debit).
    static QWidget* buildDebitCreditSelection(std::function<void(const QString&)> onChanged, std::function<QString()> current);
    static bool isCreditSide(const QString& current);

    // The colour of a choice: the upper-cased label, then (pills only) the label as it is, else
    // the primary colour.
    static QColor choiceColor(const QString& label, const QHash<QString, QColor>& itemColors, bool secondLookup);

    enum class ChoiceKind { Pills, Segments };

private:
    using IndexReader = std::function<int()>;

    template<typename T>
    static QStringList labels(const std::vector<T>& items, const std::function<QString(const T&)>& labelOf)
    {
        QStringList out;
        for (const T& item : items)
            out << (labelOf ? labelOf(item) : QString());
        return out;
    }
    template<typename T>
    static IndexReader indexReader(const std::vector<T>& items, std::function<std::optional<T>()> selected)
    {
        return [items, selected = std::move(selected)]() -> int {
            const std::optional<T> current = selected ? selected() : std::nullopt;
            if (!current)
                return -1;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i] == *current)
                    return int(i);
            }
            return -1;
        };
    }
    template<typename T>
    static std::function<void(int)> chooser(const std::vector<T>& items, std::function<void(std::optional<T>)> onSelect)
    {
        return [items, onSelect = std::move(onSelect)](int i) {
            if (onSelect)
                onSelect(i < 0 ? std::nullopt : std::optional<T>(items[std::size_t(i)]));
        };
    }

    static QWidget* colorPalette(const std::vector<QColor>& colors, const QStringList& names, const QString& label,
                                 std::function<void(int)> onSelect, IndexReader selected);
    // `onSelect` gets -1 when the chosen item is tapped again (the choice is cleared).
    static QWidget* choices(ChoiceKind kind, const QStringList& labels, const QString& label, std::function<void(int)> onSelect,
                            IndexReader selected, const QString& errorText, const QString& hint, std::function<bool()> isError,
                            const QHash<QString, QColor>& itemColors);
};
