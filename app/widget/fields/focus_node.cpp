/*
 * Ties focus requests and focus reports to one attached widget, through an event filter that moves
 * along when another widget is attached.
 */
#include "app/widget/fields/focus_node.h"

#include <QEvent>
#include <QWidget>

FocusNode::FocusNode(QObject* parent) : QObject(parent) {}

QWidget* FocusNode::widget() const { return m_widget; }

void FocusNode::attach(QWidget* widget)
{
    if (m_widget == widget)
        return;
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    // A null widget just detaches the node, after which focus requests do nothing.
    if (m_widget)
        m_widget->installEventFilter(this);
}

bool FocusNode::hasFocus() const { return m_widget && m_widget->hasFocus(); }

bool FocusNode::canRequestFocus() const { return m_widget && m_widget->isVisible() && m_widget->isEnabled(); }

void FocusNode::requestFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void FocusNode::unfocus()
{
    if (hasFocus())
        m_widget->clearFocus();
}

bool FocusNode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        emit focusChanged(event->type() == QEvent::FocusIn);
    // The event is only observed, so the widget still handles its own focus change.
    return QObject::eventFilter(watched, event);
}
