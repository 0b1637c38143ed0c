#pragma once
// The host's top-level window: opens hidden at a DPI-scaled geometry, follows the desktop's
// light or dark preference, keeps one child (the engine's view) filling its client area and
// turns its own closing into the end of the event loop. Derived classes fill the opening and
// closing hooks; nothing here knows the engine.

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

class QEvent;
class QWidget;

namespace bx {

class ColorSchemePreference;
class TopLevelWidget;

class Win32Window {
public:
    // `colorScheme` (not owned) is where the light or dark preference comes from; the
    // desktop's when null.
    explicit Win32Window(ColorSchemePreference* colorScheme = nullptr);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden with `title`, its frame at `origin` and its outer size (frame
    // included) `size`, both logical pixels scaled for the nearest monitor; true when the window
    // exists and onOpened() succeeded. An open window is closed first.
    bool open(const QString& title, const QPoint& origin, const QSize& size);
    // Runs onClosing() and destroys the window.
    void close();
    // Shows the window maximised; answers whether it was visible before.
    bool showMaximized();
    // When set, the window's closing ends the application's event loop.
    void setQuitWhenClosed(bool quitWhenClosed) { m_quitWhenClosed = quitWhenClosed; }
    // Makes `child` the content filling the client area and gives it the keyboard focus.
    void embedChild(QWidget* child);
    // The client area in device-independent pixels; empty when there is no window.
    QRect clientRect() const;
    // The top-level widget; null before open() and after the window is gone.
    QWidget* window() const;

    // Reads the light or dark preference and marks the window's frame with it; an unknown
    // preference changes nothing.
    void applySystemTheme();

protected:
    // Every event of the top-level widget comes here first; returns the event's result.
    // Derived classes may handle an event themselves and call the base for the rest.
    virtual bool handleMessage(QWidget* window, QEvent* event);
    // Runs at the end of open(), after the theme is applied; false makes open() fail.
    virtual bool onOpened() { return true; }
    // Runs when the window goes away (closed by the user or by close()).
    virtual void onClosing() {}

private:
    friend class TopLevelWidget;
    void windowClosed();

    QPointer<TopLevelWidget> m_window;
    QPointer<QWidget> m_child;
    bool m_quitWhenClosed = false;
    std::unique_ptr<ColorSchemePreference> m_ownColorScheme;
    ColorSchemePreference* m_colorScheme;
    QMetaObject::Connection m_themeConnection;
};

} // namespace bx
