#pragma once
// Calls back when the window a widget is shown in changes its width, so a control can switch
// between its desktop and narrow looks without its screen rebuilding it. Follows the widget
// into another window when it is reparented or shown elsewhere.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class WindowWidthWatcher : public QObject {
public:
    // Owned by `widget`; `onChange` runs after each width change of its window.
    WindowWidthWatcher(QWidget* widget, std::function<void()> onChange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* m_widget;
    QPointer<QWidget> m_window;
    int m_lastWidth = -1;
    std::function<void()> m_onChange;
};
