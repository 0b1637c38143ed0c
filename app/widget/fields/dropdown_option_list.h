#pragma once
// The floating option list of the bordered field's dropdown mode: a header with the field's
// name and the number of options, one row per option with its selection marker, "No Data Found"
// for an empty list, and an optional add-new strip. The field owns the choice logic; the list
// draws the rows, the highlight and keeps the highlighted row in view.

#include "app/widget/fields/dropdown_item.h"
#include "app/widget/fields/floating_layer.h"

#include <functional>
#include <vector>

class ClockAnimation;
class QScrollArea;
class KeyboardFocusHelper;

class DropdownOptionList : public FloatingCard {
    Q_OBJECT
public:
    struct Props {
        QString header{};
        std::vector<DropdownItem> items{};
        QVariant selectedValue{};
        QString addNewLabel{};
        // A tap on row i, or Enter or Space on a row that holds the keyboard focus.
        std::function<void(int)> onChoose{};
        std::function<void()> onAddNew{};
    };
    static constexpr int kHeaderHeight = 44;
    static constexpr int kRowHeight = 48;
    static constexpr int kMaxHeight = 250;
    static constexpr int kScrollDurationMs = 150;

    explicit DropdownOptionList(Props props, QWidget* parent = nullptr);

    int rowCount() const { return int(m_rows.size()); }
    KeyboardFocusHelper* row(int index) const;
    void setHighlight(int index);
    int highlight() const { return m_highlight; }
    // Whether row i is drawn highlighted (the arrow-key row or the row holding the focus).
    bool isRowHighlighted(int index) const;
    // The card's height when fully open.
    int fullHeight() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    // Brings row `index` into view, animated; nothing when it shows or the list cannot scroll.
    void scrollToRow(int index);

private:
    Props m_props;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_addStrip = nullptr;
    std::vector<KeyboardFocusHelper*> m_rows;
    int m_highlight = -1;
    ClockAnimation* m_scrollAnimation = nullptr;
    int m_scrollFrom = 0;
    int m_scrollTo = 0;
};
