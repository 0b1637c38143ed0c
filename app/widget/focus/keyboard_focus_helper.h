#pragma once
// Makes a tappable element (card, chip, row) one keyboard stop: Tab reaches it, Enter,
// keypad Enter and Space run `onActivate`, it scrolls itself into view (centred) when focus
// arrives, and with `autoOpenOnFocus` it runs `onActivate` by itself when focus arrives and
// the last input was not touch and no dialog or sheet is open.
//
//   auto* stop = new KeyboardFocusHelper(card, {.onActivate = [this] { pickService(); },
//                                               .autoOpenOnFocus = true,
//                                               .builder = [](QWidget* card, bool focused) { ... }});
//
// After an automatic opening, a guard keeps focus that comes back (the picker closing) from
// opening it again: 100 ms, then while a dialog or sheet is open up to 20 more steps of 100 ms.

#include <QCoroTask>
#include <QWidget>
#include <functional>

class KeyboardFocusHelper : public QWidget {
    Q_OBJECT
public:
    // Draws `child` with or without a focus highlight; called at start and on every change.
    using Builder = std::function<void(QWidget* child, bool hasFocus)>;
    struct Options {
        std::function<void()> onActivate{};
        bool disabled = false;
        bool autoOpenOnFocus = false;
        // Without one the wrapper draws a ring in the primary colour around the child.
        Builder builder{};
    };

    KeyboardFocusHelper(QWidget* child, Options options, QWidget* parent = nullptr);

    // Whether this wrapper is a stop at all (not disabled and with an action).
    bool isFocusStop() const;
    bool isOpening() const { return _isOpening; }

    static constexpr int kGuardStepMs = 100;
    static constexpr int kGuardExtraSteps = 20;
    static constexpr int kRevealDurationMs = 300;

    // Whether the latest pointer or key input came from a touch screen (false until any input).
    static bool lastInputWasTouch();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void _onFocusChange();
    QCoro::Task<> _handleAutoOpen();
    void showFocus(bool hasFocus);
    void keepChildrenOutOfTabChain(QWidget* root);

    QWidget* m_child;
    Options m_options;
    bool _isOpening = false;
    bool m_hasFocus = false;
};
