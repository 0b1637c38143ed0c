#pragma once
// A one-line field for picking one item from a list that the caller reloads while the user
// types. The field asks for suggestions through `onSearch` (after a typing pause, at once on
// focus, and on clearing); the caller fetches them and gives the field the new list and
// loading flag (setProps/updateProps). The list floats in a panel under the field; arrow keys
// move through it, Enter or Space or a tap chooses, and the chosen item's text goes into the
// field before `onSelected` runs.
//
//   auto* vehicle = new ModernSuggestionField<VehicleName>({.controller = ctrl->vehicleName,
//       .label = "Vehicle Name", .hint = "Search Vehicle Name",
//       .suggestions = ctrl->vehicleNames(), .itemText = [](const VehicleName& v) { return v.vName; },
//       .onSearch = [this](const QString& q) { bx::startDetached(ctrl->searchVehicles(q), "vehicle search"); },
//       .onSelected = [this](const VehicleName& v) { ctrl->pickVehicle(v); }});
//   bx::obx(vehicle, [=] { vehicle->updateProps([&](auto& p) {
//       p.suggestions = ctrl->vehicleNames(); p.isLoading = ctrl->loadingVehicles(); }); });

#include "app/widget/fields/field_timer.h"
#include "app/widget/fields/suggestion_panel.h"
#include "app/widget/fields/text_input_action.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/validation/form_error_field.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class BorderTextField;
class ClockAnimation;
class FloatingLayer;
class FocusNode;
class QLineEdit;
class TextEditingController;

// The untyped half: box, panel, timers, keys.
class ModernSuggestionFieldBase : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr;
        QString label{};
        bool useHintAsLabel = false;
        QString hint{};
        bool isError = false;
        bool isValid = false;
        bool isLoading = false;
        std::function<void(const QString&)> onSearch{};
        std::function<void()> onTap{};
        std::vector<TextInputFormatter> formatters{};
        TextInputType keyboardType = TextInputType::Text;
        QWidget* suffix = nullptr;
        bool readOnly = false;
        int debounce = 500;
        bool enableSuggestions = false;
        std::optional<TextInputAction> inputAction{};
        bool requireMatch = false;
        FocusNode* focusNode = nullptr;
        bool greyAccent = true;
        bool compact = false;
    };

    static constexpr int kNoDataCloseMs = 1500;
    static constexpr int kSelectionPauseMs = 1000;
    static constexpr int kAnimationMs = 200;
    static constexpr int kKeyboardHideMs = 150;
    static constexpr int kScrollEndMs = 200;

    ~ModernSuggestionFieldBase() override;

    TextEditingController* controller() const;
    FocusNode* focusNode() const { return _focusNode; }
    QWidget* input() const;
    // The bordered box (regular form), else null.
    BorderTextField* box() const { return m_box; }
    QWidget* clearButton() const { return m_clear; }

    bool isPanelShown() const;
    SuggestionPanel* panel() const;
    FloatingLayer* panelLayer() const;
    int focusedIndex() const { return _focusedIndex; }
    bool isTouched() const { return _touched; }

    bool isValidationError() const override { return m_options.isError; }

protected:
    ModernSuggestionFieldBase(Options options, QWidget* parent);
    // Called by the typed field once its own members are ready.
    void start();
    // The typed field was given new parameters.
    void rebuilt(Options options, bool listChanged);

    virtual int suggestionCount() const = 0;
    virtual QString suggestionText(int index) const = 0;
    virtual QWidget* buildRowContent(int index) const = 0;
    virtual void reportSelected(int index) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBox();
    void connectFocusNode();
    void applyOptions();
    void syncClearButton();
    bool handleKey(QKeyEvent* event);
    void onTyped(const QString& text);
    void _onControllerChanged();
    void _onFocusChange(bool hasFocus);
    void _showOverlay();
    void _hideOverlay();
    void _removeOverlayImmediately();
    void rebuildPanel();
    void rebuildPanelAfterFrame();
    void _checkNoDataTimer();
    void _cancelNoDataTimer();
    void _onScroll();
    void select(int index, bool byKey);
    void afterRebuild();
    bool suppressed() const;
    bool isCustomerNameWithBlankText() const;
    QString effectiveLabel() const;

    Options m_options;
    QPointer<TextEditingController> m_controller;
    FocusNode* _focusNode = nullptr;
    bool m_ownsFocusNode = false;
    std::function<bool(QKeyEvent*)> m_earlierKeyHandler;

    BorderTextField* m_box = nullptr;
    QWidget* m_compactBox = nullptr;
    QLineEdit* m_compactInput = nullptr;
    QWidget* m_clear = nullptr;

    QPointer<FloatingLayer> m_layer;
    bool _isShowingOverlay = false;
    bool m_hiding = false;
    ClockAnimation* _animationController = nullptr;
    int _focusedIndex = -1;
    qint64 _suppressUntil = 0;
    bool _touched = false;
    bool _selectionMade = false;
    FieldTimer _debounceTimer;
    FieldTimer _noDataTimer;
    FieldTimer _scrollEndTimer;
    FieldTimer m_keyboardTimer;
    bool _isScrolling = false;
    bool _isHidingKeyboard = false;
    bool m_started = false;
};

template<typename T>
class ModernSuggestionField : public ModernSuggestionFieldBase {
public:
    struct Props {
        TextEditingController* controller = nullptr;
        QString label{};
        bool useHintAsLabel = false;
        QString hint{};
        bool isError = false;
        bool isValid = false;
        bool isLoading = false;
        std::vector<T> suggestions{};
        std::function<QString(const T&)> itemText{};
        std::function<void(const QString&)> onSearch{};
        std::function<void(const T&)> onSelected{};
        std::function<void()> onTap{};
        std::vector<TextInputFormatter> formatters{};
        TextInputType keyboardType = TextInputType::Text;
        // Replaces the clear button; taken over.
        QWidget* suffix = nullptr;
        bool readOnly = false;
        int debounce = 500;
        bool enableSuggestions = false;
        std::optional<TextInputAction> inputAction{};
        std::function<QWidget*(const T&)> itemBuilder{};
        bool requireMatch = false;
        FocusNode* focusNode = nullptr;
        bool greyAccent = true;
        bool compact = false;
    };

    explicit ModernSuggestionField(Props props, QWidget* parent = nullptr)
        : ModernSuggestionFieldBase(options(props), parent), m_props(std::move(props))
    {
        start();
    }

    const Props& props() const { return m_props; }
    // The caller's rebuild with new parameters (typically a new list and loading flag).
    void setProps(Props props)
    {
        m_props = std::move(props);
        rebuilt(options(m_props), true);
    }
    void updateProps(const std::function<void(Props&)>& change)
    {
        Props next = m_props;
        change(next);
        setProps(std::move(next));
    }

protected:
    int suggestionCount() const override { return int(m_props.suggestions.size()); }
    // The panel's rows can outlast a shorter list given while the user types, until it rebuilds.
    bool inList(int index) const { return index >= 0 && std::size_t(index) < m_props.suggestions.size(); }
    QString suggestionText(int index) const override
    {
        return m_props.itemText && inList(index) ? m_props.itemText(m_props.suggestions[std::size_t(index)]) : QString();
    }
    QWidget* buildRowContent(int index) const override
    {
        const T& item = m_props.suggestions[std::size_t(index)];
        if (m_props.itemBuilder)
            return m_props.itemBuilder(item);
        return SuggestionRowContent<T>::build(item);
    }
    void reportSelected(int index) override
    {
        if (!m_props.onSelected || !inList(index))
            return;
        const T item = m_props.suggestions[std::size_t(index)];
        auto onSelected = m_props.onSelected;
        onSelected(item);
    }

private:
    static Options options(const Props& p)
    {
        return {.controller = p.controller,
                .label = p.label,
                .useHintAsLabel = p.useHintAsLabel,
                .hint = p.hint,
                .isError = p.isError,
                .isValid = p.isValid,
                .isLoading = p.isLoading,
                .onSearch = p.onSearch,
                .onTap = p.onTap,
                .formatters = p.formatters,
                .keyboardType = p.keyboardType,
                .suffix = p.suffix,
                .readOnly = p.readOnly,
                .debounce = p.debounce,
                .enableSuggestions = p.enableSuggestions,
                .inputAction = p.inputAction,
                .requireMatch = p.requireMatch,
                .focusNode = p.focusNode,
                .greyAccent = p.greyAccent,
                .compact = p.compact};
    }

    Props m_props;
};
