/*
 * Passes writes and new listeners on to an Rx value until dispose(), which silences the attached
 * listeners and turns later writes and attachments into no-ops.
 */
#include "platform/state/text_field_model.h"

namespace bx {

namespace detail {

void AttachedListeners::attach(const RxBase& rx, std::function<void()> listener)
{
    m_listeners.push_back(rx.listen(std::move(listener)));
}

void AttachedListeners::stopAll()
{
    // A notify() already under way skips listeners switched off here; the Rx itself drops them in
    // a later listen().
    for (const RxListenerPtr& listener : m_listeners)
        listener->active = false;
    m_listeners.clear();
}

} // namespace detail

void TextFieldModel::setText(QString text)
{
    if (!m_disposed)
        m_text.set(std::move(text));
}

void TextFieldModel::addListener(std::function<void()> listener)
{
    if (!m_disposed)
        m_listeners.attach(m_text, std::move(listener));
}

void TextFieldModel::dispose()
{
    m_listeners.stopAll();
    m_disposed = true;
}

void FocusModel::setFocused(bool focused)
{
    // With focus already true, requestFocus() ends at the comparison in Rx::set() and no listener
    // runs.
    if (!m_disposed)
        m_focused.set(focused);
}

void FocusModel::addListener(std::function<void()> listener)
{
    if (!m_disposed)
        m_listeners.attach(m_focused, std::move(listener));
}

void FocusModel::dispose()
{
    m_listeners.stopAll();
    m_disposed = true;
}

} // namespace bx
