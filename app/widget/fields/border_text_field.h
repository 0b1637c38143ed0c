#pragma once
// The labelled input box of the forms: rounded outline, floating label, hint, optional error
// text, and a look that follows its state (error, valid after an edit, focused, at rest,
// disabled). One widget serves typed text, tap-to-choose (`readOnly` + `onTap`), multi-line
// (`maxLines`) and, given `items`, a dropdown with a floating option list.
//
//   auto* name = new BorderTextField({.controller = ctrl->name, .label = "Customer Name",
//                                     .hint = "Enter customer name",
//                                     .onChanged = [this](const QString&) { ctrl->validate(); }});
//   bx::obx(name, [=] { name->updateProps([&](auto& p) { p.isError = ctrl->nameError(); }); });
//
//   auto* kind = new BorderTextField({.label = "GST Type", .hint = "Select GST type",
//                                     .items = std::vector<DropdownItem>{{"gst", "GST"}, {"igst", "IGST"}},
//                                     .selectedValue = ctrl->gstType(),
//                                     .onItemSelected = [this](const QVariant& id) { ctrl->gstType.set(id.toString()); }});
//
// The field never validates: the caller gives `isError` / `isValid` and calls updateProps()
// (the field made again with new parameters) whenever they change. After a failed submit a
// field that was in error keeps its error look until its text changes (the submit-error latch).

#include "app/widget/fields/dropdown_item.h"
#include "app/widget/fields/text_input_action.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/validation/form_error_field.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class ClockAnimation;
class DropdownOptionList;
class FieldIconView;
class FloatingLayer;
class FocusNode;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TextEditingController;

class BorderTextField : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    struct SizeLimits {
        QSize minimum{32, 32};
        // Height: the box's height when not given.
        std::optional<QSize> maximum{};
    };

    struct Props {
        // Lent by the caller; the field makes and owns one when none is given.
        TextEditingController* controller = nullptr;
        // Absent or empty: the hint serves as the label.
        std::optional<QString> label{};
        QString hint{};
        bool isError = false;
        bool isValid = false;
        bool readOnly = false;
        std::vector<TextInputFormatter> formatters{};
        std::optional<TextInputType> keyboardType{};
        std::function<void(const QString&)> onChanged{};
        std::optional<int> height{};
        bool compact = false;
        std::optional<int> maxLength{};
        std::optional<int> maxLines{};
        // Taken over by the field; giving the same widget again keeps it.
        QWidget* prefix = nullptr;
        QWidget* suffix = nullptr;
        SizeLimits suffixConstraints{};
        QString prefixText{};
        QString suffixText{};
        std::function<void()> onTap{};
        std::optional<TextInputAction> inputAction{};
        bool ignoreSubmit = false;
        QStringList autofillHints{};
        bool enableSuggestions = false;
        // Present (even empty): dropdown mode.
        std::optional<std::vector<DropdownItem>> items{};
        QVariant selectedValue{};
        std::function<void(const QVariant&)> onItemSelected{};
        QString addNewLabel{};
        std::function<void()> onAddNew{};
        bool mutedArrow = true;
        QString errorText{};
        bool isDisabled = false;
        // Lent by the caller; taken once, when the field is made.
        FocusNode* focusNode = nullptr;
    };

    enum class Look { Plain, Error, Valid };

    static constexpr int kHeight = 56;
    static constexpr int kCompactHeight = 44;
    static constexpr qreal kRadius = 12;
    static constexpr qreal kOutlineWidth = 0.8;
    static constexpr int kExpandDurationMs = 200;
    static constexpr int kListGap = 4;

    explicit BorderTextField(Props props, QWidget* parent = nullptr);
    ~BorderTextField() override;

    const Props& props() const { return m_props; }
    // The field made again with new parameters: its state (focus, touched, latch) carries over.
    void setProps(Props props);
    void updateProps(const std::function<void(Props&)>& change);

    void requestFocus();
    TextEditingController* controller() const;
    FocusNode* focusNode() const { return _focusNode; }
    QWidget* input() const;
    // The outlined box itself (without the label's room above it and the error text below).
    QWidget* boxWidget() const { return m_boxAnchor; }
    QString text() const;

    // What is drawn now.
    Look look() const;
    bool isTouched() const { return _touched; }
    bool hasSubmitError() const { return _submitError; }
    QString labelText() const;
    bool isLabelFloating() const;
    QColor labelColor() const;
    QColor outlineColor() const;
    QColor fillColor() const;
    QColor hintColor() const;
    bool isErrorTextShown() const;
    int boxHeight() const;
    QRect boxRect() const;

    // Dropdown mode.
    bool isDropdownMode() const { return m_props.items.has_value(); }
    bool isDropdownOpen() const { return _isOpen; }
    int highlightIndex() const { return _highlightIndex; }
    DropdownOptionList* dropdownList() const;
    FloatingLayer* dropdownLayer() const;
    FieldIconView* dropdownArrow() const { return m_arrow; }

    // FormErrorField
    bool isValidationError() const override { return m_props.isError; }
    void requestValidationFocus() override { requestFocus(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adoptFocusNode(FocusNode* node);
    void buildInput();
    void adoptController(TextEditingController* controller);
    void adoptDecorations(QWidget* prefix, QWidget* suffix);
    void applyProps();
    void refreshLook();
    void layoutParts();
    bool handleKey(QKeyEvent* event);
    void handleSubmit();
    void handleBoxTap();
    void onUserEdit();
    void onControllerText(const QString& text);
    void onFocusChanged(bool hasFocus);

    // Dropdown mode.
    void _toggleDropdown();
    void _openDropdown();
    void _closeDropdown();
    void _createOverlayEntry();
    void _moveFocusInDropdown(int step);
    void _scrollToFocusedDropdownItem();
    void _updateControllerText();
    void _buildDropdownIcon();
    void chooseByTap(int index);
    void chooseByKey(int index);
    void afterChoice();
    void animateArrow(bool open);

    Props m_props;
    QPointer<TextEditingController> _effectiveController;
    bool _ownsController = false;
    FocusNode* _focusNode = nullptr;
    bool _ownsFocusNode = false;
    bool _hasFocus = false;
    bool _touched = false;
    bool _submitError = false;

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_prefixText = nullptr;
    QLabel* m_suffixText = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPointer<QWidget> m_prefix;
    QPointer<QWidget> m_suffix;
    QWidget* m_boxAnchor = nullptr;
    FieldIconView* m_arrow = nullptr;
    TextEditingValue m_lastValue;
    bool m_settingText = false;
    bool m_boxPressed = false;

    bool _isOpen = false;
    int _highlightIndex = -1;
    QPointer<FloatingLayer> m_layer;
    ClockAnimation* _animationController = nullptr;
    ClockAnimation* m_arrowAnimation = nullptr;
    qreal m_arrowFrom = 0;
    qreal m_arrowTo = 0;
};
