#pragma once
// The search box of lists and pickers: search icon, one-line input, a clear button while there
// is text. The text lives in the caller's observable and follows it both ways; every edit also
// goes to `onChanged` (where the caller filters or debounces a server search). A flat desktop
// look (icon tooltip "Shortcut: S") and a taller pill look in narrow windows, switched with
// the window's width. The box's focus node is in GlobalSearchFocus while the box exists.
//
//   auto* search = new CustomSearchField({.onChanged = [this](const QString& q) { ctrl->search(q); },
//                                         .searchText = {ctrl, ctrl->searchText}, .hint = "Search Customer (Mobile, Name)"});

#include "app/widget/fields/text_input_action.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/validation/form_error_field.h"
#include "platform/state/bound.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class FieldIconView;
class FocusNode;
class QLineEdit;

class CustomSearchField : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    struct Props {
        std::function<void(const QString&)> onChanged{};
        std::function<void()> onClear{};
        // Two-way: typing sets it, a change of it shows in the box.
        bx::BoundField<QString> searchText{};
        QString hint{};
        // None: one CapitalizingTextInputFormatter.
        std::optional<std::vector<TextInputFormatter>> formatters{};
        TextInputType keyboardType = TextInputType::Text;
        bool isError = false;
        FocusNode* focusNode = nullptr;
        // Desktop look only.
        std::function<void()> onTap{};
    };

    static constexpr int kDesktopHeight = 38;
    static constexpr int kNarrowHeight = 44;
    static constexpr qreal kDesktopRadius = 8;
    static constexpr qreal kNarrowRadius = 30;

    explicit CustomSearchField(Props props, QWidget* parent = nullptr);
    ~CustomSearchField() override;

    const Props& props() const { return m_props; }
    void setError(bool isError);

    bool isDesktopLook() const { return m_desktop; }
    FocusNode* focusNode() const { return _internalFocusNode; }
    QLineEdit* input() const { return m_input; }
    FieldIconView* searchIcon() const { return m_icon; }
    FieldIconView* clearButton() const { return m_clear; }
    QColor outlineColor() const;
    qreal outlineWidth() const;
    QColor fillColor() const;

    bool isValidationError() const override { return m_props.isError; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    void onEdited();
    void _clearSearch();
    void syncClearButton();

    Props m_props;
    FocusNode* _internalFocusNode = nullptr;
    QLineEdit* m_input = nullptr;
    FieldIconView* m_icon = nullptr;
    FieldIconView* m_clear = nullptr;
    bool m_desktop = true;
    TextEditingValue m_lastValue;
};
