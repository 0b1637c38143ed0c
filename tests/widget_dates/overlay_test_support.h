#pragma once
// Input for the tests of sheets and dialogs over the feedback kit's sample window: taps that
// the window delivers to whatever lies under the point, and a settle of layouts and events.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace overlay_test {

inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

inline void tap(QWidget* target, QPoint local = QPoint(-1, -1))
{
    if (local == QPoint(-1, -1))
        local = target->rect().center();
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(window, local));
    settle();
}

} // namespace overlay_test
