/*
 * Derives one paused or resumed state from two sources: Qt's application state and the main
 * window's visibility. Both end in report(), which drops repeats. The object hooks itself up in
 * its constructor, so the QGuiApplication must exist before the first instance() call.
 */
#include "platform/lifecycle/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>

namespace bx {

AppLifecycle& AppLifecycle::instance()
{
    static AppLifecycle* lifecycle = new AppLifecycle;
    return *lifecycle;
}

AppLifecycle::AppLifecycle()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // An event filter must live in the same thread as the object it watches, whichever thread
        // asked first.
        moveToThread(app->thread());
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::onApplicationState);
        app->installEventFilter(this);
    }
}

void AppLifecycle::setMainWindow(QWindow* window)
{
    m_main = window;
    // A window not yet shown counts as away, so this reports Paused at once and Resumed when it
    // appears.
    reviewMainWindow();
}

void AppLifecycle::report(AppLifecycleState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void AppLifecycle::onApplicationState(Qt::ApplicationState state)
{
    // Inactive is a focus change: no pause.
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
        m_qtPaused = true;
        report(AppLifecycleState::Paused);
    } else if (state == Qt::ApplicationActive && m_qtPaused) {
        // Cleared before the review, which resumes nothing while the flag is set.
        m_qtPaused = false;
        reviewMainWindow();
    }
}

void AppLifecycle::reviewMainWindow()
{
    if (!m_main)
        return;
    const bool away = !m_main->isVisible() || (m_main->windowStates() & Qt::WindowMinimized);
    if (away)
        report(AppLifecycleState::Paused);
    else if (!m_qtPaused && m_state == AppLifecycleState::Paused)
        report(AppLifecycleState::Resumed);
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowStateChange && type != QEvent::Expose)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || window->parent() || window->transientParent() || window->type() != Qt::Window)
        return false;
    if (window == m_main)
        reviewMainWindow();
    return false;
}

} // namespace bx
