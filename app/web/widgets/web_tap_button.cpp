/*
 * Adds Return and Enter to the Space key that QAbstractButton handles itself, through click(), so
 * listeners get the same clicked signal.
 */
#include "app/web/widgets/web_tap_button.h"

#include <QKeyEvent>

WebTapButton::WebTapButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void WebTapButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
