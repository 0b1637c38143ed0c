#pragma once
// A one-line search or note box with a microphone: the user types, or taps the microphone and
// speaks, and the recognised words (rewritten to service names by SpeechToTextHelper) replace
// the text. A clear button, an optional "Your" / "All" scope chip and the form's error and
// valid looks. Where the platform has no recogniser the microphone is not shown and the box
// is a plain text field.
//
//   new SpeechTextField({.controller = ctrl->serviceSearch, .hint = "Enter Service name",
//                        .onChanged = [this](const QString& q) { ctrl->searchServices(q); },
//                        .formatters = {UpperCaseTextFormatter{}}, .showScopeToggle = true,
//                        .scope = ctrl->scope(), .onScopeChanged = [this](const QString& s) { ctrl->setScope(s); }});

#include "app/widget/fields/text_input_action.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/validation/form_error_field.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockAnimation;
class FieldIconView;
class FocusNode;
class QLabel;
class QLineEdit;
class SpeechToTextHelper;
class TextEditingController;

enum class TextCapitalization { None, Words, Sentences, Characters };

class SpeechTextField : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    struct Props {
        // The caller's; the field makes one only when none is given.
        TextEditingController* controller = nullptr;
        QString label{};
        QString hint{};
        std::function<void(const QString&)> onChanged{};
        std::vector<TextInputFormatter> formatters{};
        std::optional<int> maxLines{};
        std::optional<TextInputAction> inputAction{};
        std::optional<TextInputType> keyboardType{};
        bool enableSuggestions = false;
        QStringList autofillHints{};
        bool isError = false;
        bool isValid = false;
        bool showLabel = false;
        std::function<void(const QString&)> onSubmitted{};
        bool showScopeToggle = false;
        QString scope = QStringLiteral("all");
        std::function<void(const QString&)> onScopeChanged{};
        TextCapitalization textCapitalization = TextCapitalization::None;
        FocusNode* focusNode = nullptr;
    };

    enum class Look { Plain, Error, Valid };
    static constexpr int kHeight = 56;
    static inline const QString kListeningHint = QStringLiteral("Listening...");

    explicit SpeechTextField(Props props, QWidget* parent = nullptr);
    ~SpeechTextField() override;

    const Props& props() const { return m_props; }
    void setProps(Props props);
    void updateProps(const std::function<void(Props&)>& change);

    void requestFocus();
    TextEditingController* controller() const;
    FocusNode* focusNode() const { return _focusNode; }
    QLineEdit* input() const { return m_input; }
    FieldIconView* clearButton() const { return m_clear; }
    FieldIconView* micButton() const { return m_mic; }
    QLabel* scopeChip() const { return m_scope; }

    bool isListening() const { return _isListening; }
    QString partialText() const { return _partialText; }
    // The hint as drawn: the caller's, "Listening..." or the partial words.
    QString shownHint() const;
    Look look() const;
    QColor outlineColor() const;
    QColor fillColor() const;

    bool isValidationError() const override { return m_props.isError; }
    void requestValidationFocus() override { requestFocus(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adoptController(TextEditingController* controller);
    void applyProps();
    void refresh();
    void layoutParts();
    void _onTextChanged(const QString& text);
    void _onFocusChange(bool hasFocus);
    void onUserEdit();
    void _startListening();
    void _stopListening();
    QString formatted(const QString& words) const;

    Props m_props;
    QPointer<TextEditingController> m_controller;
    bool m_ownsController = false;
    FocusNode* _focusNode = nullptr;
    std::unique_ptr<SpeechToTextHelper> _speechHelper;
    bool _isListening = false;
    QString _partialText;
    bool _touched = false;
    bool _hasFocus = false;

    FieldIconView* m_search = nullptr;
    QLineEdit* m_input = nullptr;
    FieldIconView* m_clear = nullptr;
    QLabel* m_scope = nullptr;
    FieldIconView* m_mic = nullptr;
    TextEditingValue m_lastValue;
    ClockAnimation* m_pulse = nullptr;
    qreal m_pulsePhase = 0;
};
