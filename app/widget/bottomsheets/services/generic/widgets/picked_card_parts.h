#pragma once
// Small pieces the picked-items card and the AMC subscription card share.

#include "app/widget/app_text_style.h"
#include "app/widget/focus/keyboard_focus_helper.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace picked_card {

// A widget that runs an action on a left click released inside it.
class TapArea : public QWidget {
public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressed = e->button() == Qt::LeftButton;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool tap = m_pressed && rect().contains(e->position().toPoint());
        m_pressed = false;
        e->accept();
        if (tap && m_onTap) {
            auto onTap = m_onTap;
            onTap();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// A label in `style`, named when `name` is given.
inline QLabel* label(const QString& text, const AppTextStyle& style, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    style.applyTo(l);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A control that Tab reaches and Enter or Space runs, with a ring while it has the focus.
// Only the keyboard gives it the focus: a click that focused it would also open it by itself.
inline QWidget* focusable(QWidget* child, std::function<void()> action, bool disabled, bool autoOpen, QWidget* parent)
{
    auto* helper = new KeyboardFocusHelper(child, {.onActivate = std::move(action), .disabled = disabled, .autoOpenOnFocus = autoOpen}, parent);
    if (helper->isFocusStop())
        helper->setFocusPolicy(Qt::TabFocus);
    return helper;
}

} // namespace picked_card
