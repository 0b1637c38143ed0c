/*
 * Filters the events of a widget and of its current window, and calls back only when the window's
 * width differs from the last one reported. Showing or reparenting the widget moves the filter to
 * its new window.
 */
#include "app/widget/common/window_width_watcher.h"

#include <QEvent>
#include <QWidget>

WindowWidthWatcher::WindowWidthWatcher(QWidget* widget, std::function<void()> onChange)
    : QObject(widget), m_widget(widget), m_onChange(std::move(onChange))
{
    widget->installEventFilter(this);
    follow();
}

void WindowWidthWatcher::follow()
{
    QWidget* window = m_widget->window();
    if (window == m_window)
        return;
    // The widget's own filter must stay, even when it was its own window.
    if (m_window && m_window != m_widget)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window != m_widget)
        window->installEventFilter(this);
}

bool WindowWidthWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_widget && (type == QEvent::ParentChange || type == QEvent::Show))
        follow();
    const bool windowEvent = watched == m_window.data() && (type == QEvent::Resize || type == QEvent::Show);
    const bool moved = watched == m_widget && (type == QEvent::ParentChange || type == QEvent::Show);
    if ((windowEvent || moved) && m_window) {
        const int width = m_window->width();
        // The stored width starts at -1, so the first of these events reports.
        if (width != m_lastWidth) {
            m_lastWidth = width;
            m_onChange();
        }
    }
    return false;
}
