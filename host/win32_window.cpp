#include "host/win32_window.h"

#include "platform/host/color_scheme.h"
#include "platform/host/monitor_dpi.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace bx {

// The native window: hands every event to its Win32Window, whose handleMessage() falls back
// to defaultEvent() for what it does not handle itself.
class TopLevelWidget final : public QWidget {
public:
    explicit TopLevelWidget(Win32Window* owner) : m_owner(owner) {}
    void release() { m_owner = nullptr; }
    bool defaultEvent(QEvent* event) { return QWidget::event(event); }

protected:
    bool event(QEvent* event) override
    {
        return m_owner ? m_owner->handleMessage(this, event) : QWidget::event(event);
    }

private:
    Win32Window* m_owner;
};

Win32Window::Win32Window(ColorSchemePreference* colorScheme)
    : m_colorScheme(colorScheme)
{
    if (!m_colorScheme) {
        m_ownColorScheme = createDesktopColorScheme();
        m_colorScheme = m_ownColorScheme.get();
    }
    m_themeConnection = QObject::connect(m_colorScheme, &ColorSchemePreference::changed,
                                         m_colorScheme, [this] { applySystemTheme(); });
}

Win32Window::~Win32Window()
{
    // The derived part is gone by now, so only the base's (empty) closing hook runs here.
    close();
    QObject::disconnect(m_themeConnection);
}

bool Win32Window::open(const QString& title, const QPoint& origin, const QSize& size)
{
    close();

    QScreen* screen = screenNearest(origin);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QRect physical = scaleForDpi(QRect(origin, size), monitorDpi(screen));
    const QRect outer = toDeviceIndependent(physical, ratio);

    m_window = new TopLevelWidget(this);
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    m_window->setWindowTitle(title);
    m_window->setGeometry(outer);
    // The native window, still hidden; its frame margins are known from here on (where the
    // window system tells them before the window is mapped).
    m_window->winId();
    if (!m_window->windowHandle()) {
        delete m_window.data();
        return false;
    }
    m_window->setGeometry(outer.marginsRemoved(m_window->windowHandle()->frameMargins()));

    applySystemTheme();
    return onOpened();
}

void Win32Window::close()
{
    onClosing();
    if (TopLevelWidget* window = m_window.data()) {
        m_window = nullptr;
        window->release();
        delete window;
    }
}

bool Win32Window::showMaximized()
{
    if (!m_window)
        return false;
    const bool wasVisible = m_window->isVisible();
    m_window->showMaximized();
    return wasVisible;
}

void Win32Window::embedChild(QWidget* child)
{
    m_child = child;
    if (!m_window || !child)
        return;
    child->setParent(m_window);
    child->setGeometry(m_window->rect());
    child->show();
    child->setFocus(Qt::OtherFocusReason);
}

QRect Win32Window::clientRect() const
{
    return m_window ? m_window->rect() : QRect();
}

QWidget* Win32Window::window() const
{
    return m_window.data();
}

void Win32Window::applySystemTheme()
{
    if (!m_window)
        return;
    if (const std::optional<bool> dark = m_colorScheme->prefersDark())
        applyColorScheme(m_window, *dark);
}

bool Win32Window::handleMessage(QWidget* window, QEvent* event)
{
    auto* widget = static_cast<TopLevelWidget*>(window);
    switch (event->type()) {
    case QEvent::Close: {
        const bool result = widget->defaultEvent(event);
        if (event->isAccepted())
            windowClosed();
        return result;
    }
    case QEvent::Resize: {
        const bool result = widget->defaultEvent(event);
        if (m_child)
            m_child->setGeometry(widget->rect());
        return result;
    }
    case QEvent::WindowActivate: {
        const bool result = widget->defaultEvent(event);
        if (m_child)
            m_child->setFocus(Qt::ActiveWindowFocusReason);
        return result;
    }
    case QEvent::ThemeChange: {
        const bool result = widget->defaultEvent(event);
        applySystemTheme();
        return result;
    }
    default:
        return widget->defaultEvent(event);
    }
}

// The window is going away: it is no longer ours to destroy (Qt hides it and it is deleted
// once the event that closed it is over), the closing hook runs and, when asked, the event
// loop ends once control returns to it.
void Win32Window::windowClosed()
{
    if (TopLevelWidget* window = m_window.data()) {
        m_window = nullptr;
        window->release();
        window->deleteLater();
    }
    close();
    if (m_quitWhenClosed)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace bx
