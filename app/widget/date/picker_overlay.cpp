/*
 * Covers a window with a dimmed layer, centres a picker on it and completes a coroutine with the
 * value it is closed with. Buttons, a barrier tap and Escape all close through bx::OverlayTracker;
 * the callback given to it in open hides the overlay, returns the focus and schedules deletion.
 */
#include "app/widget/date/picker_overlay.h"

#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/navigation/overlay_tracker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PickerOverlay::PickerOverlay(QWidget* window, QWidget* content)
    : QWidget(window), m_content(content), m_previousFocus(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("pickerBarrier"));
    content->setParent(this);
    window->installEventFilter(this);
    setGeometry(window->rect());
    setFocusPolicy(Qt::StrongFocus);
}

QCoro::Task<QVariant> PickerOverlay::open(QWidget* context, QWidget* content)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window) {
        // open takes over the content, so it is freed here when no overlay can adopt it.
        delete content;
        co_return QVariant();
    }
    auto* overlay = new PickerOverlay(window, content);
    auto& overlays = bx::OverlayTracker::instance();
    const auto id = overlays.open(bx::OverlayKind::Dialog, overlay, [](QWidget* w, const QVariant&) {
        auto* o = static_cast<PickerOverlay*>(w);
        o->hide();
        if (o->m_previousFocus && o->m_previousFocus->isVisible())
            o->m_previousFocus->setFocus(Qt::OtherFocusReason);
        // Deletion is deferred because a close can start inside an event handler of the overlay or
        // of one of its children.
        o->deleteLater();
    });
    overlay->show();
    overlay->raise();
    content->show();
    overlay->place();
    overlay->setFocus(Qt::OtherFocusReason);
    co_return co_await overlays.result(id);
}

bool PickerOverlay::close(QWidget* inside, const QVariant& result)
{
    for (QWidget* w = inside; w; w = w->parentWidget()) {
        if (auto* overlay = qobject_cast<PickerOverlay*>(w))
            return bx::OverlayTracker::instance().close(overlay, result);
    }
    return false;
}

void PickerOverlay::place()
{
    if (!m_content)
        return;
    // Limits the size to leave 16 px on each side. A hint of 340 by 400 in an 800 by 600 window is
    // placed at 230, 100.
    const QSize hint = m_content->sizeHint().boundedTo(size() - QSize(32, 32));
    m_content->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
}

void PickerOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(AppDialogHelper::kBarrierColor));
}

void PickerOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Presses that the content ignores, such as one on a plain label, propagate up to here and
    // must not count as a barrier tap.
    if (m_content && m_content->geometry().contains(event->position().toPoint()))
        return;
    bx::OverlayTracker::instance().close(this);
}

void PickerOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        bx::OverlayTracker::instance().close(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PickerOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The overlay is not in a layout, so it has to follow the window's size itself; the event
    // still goes on to the window.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}
