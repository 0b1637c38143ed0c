#pragma once
// Input-field state held apart from any toolkit, so that models and controllers own it and a
// widget only binds to it: the text of a field and whether the field has the keyboard focus.
// Both are observable (a reaction that reads them re-runs when they change) and tell their
// listeners of every change, in registration order, until they are disposed.
//
//   bx::TextFieldModel price(QStringLiteral("150.0"));
//   price.addListener([&] { recalculate(); });
//   price.setText(QStringLiteral("120"));    // the bound field follows; listeners run
//   bx::FocusModel priceFocus;
//   priceFocus.addListener([&] { if (!priceFocus.hasFocus()) saveIfChanged(); });

#include "platform/state/rx.h"

#include <QString>

#include <functional>
#include <vector>

namespace bx {

namespace detail {
// Listeners that one owner attached to one observable, all stopped at once.
class AttachedListeners {
public:
    void attach(const RxBase& rx, std::function<void()> listener);
    void stopAll();

private:
    std::vector<RxListenerPtr> m_listeners;
};
} // namespace detail

class TextFieldModel {
public:
    explicit TextFieldModel(QString text = {}) : m_text(std::move(text)) {}
    TextFieldModel(const TextFieldModel&) = delete;
    TextFieldModel& operator=(const TextFieldModel&) = delete;

    const QString& text() const { return m_text.value(); }
    // Listeners run only when the text differs. Ignored once disposed.
    void setText(QString text);
    void clear() { setText(QString()); }

    void addListener(std::function<void()> listener);
    // Stops every listener; the model is not used afterwards.
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    Rx<QString> m_text;
    detail::AttachedListeners m_listeners;
    bool m_disposed = false;
};

class FocusModel {
public:
    FocusModel() = default;
    FocusModel(const FocusModel&) = delete;
    FocusModel& operator=(const FocusModel&) = delete;

    bool hasFocus() const { return m_focused.value(); }
    // What the bound widget reports (or a test): listeners run when the focus changes.
    void setFocused(bool focused);
    void requestFocus() { setFocused(true); }
    void unfocus() { setFocused(false); }

    void addListener(std::function<void()> listener);
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    Rx<bool> m_focused{false};
    detail::AttachedListeners m_listeners;
    bool m_disposed = false;
};

} // namespace bx
