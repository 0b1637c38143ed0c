/*
 * Turns a wrapped widget into a single keyboard stop and runs its action from a key press or from
 * arriving focus. Arriving focus passes through showFocus, which records the state and redraws,
 * and then _onFocusChange, which may start the guarded automatic opening and schedules the scroll
 * into view. An application-wide event filter supplies the touch state that decides whether focus
 * may open something by itself. The flag _isOpening holds off a second automatic opening until the
 * guard in _handleAutoOpen ends; key presses do not consult it.
 */
#include "app/widget/focus/keyboard_focus_helper.h"

#include "app/widget/app_colors.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/focus/scroll_reveal.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QApplication>
#include <QEasingCurve>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Remembers whether the latest input came from touch, as the focus highlight mode does.
class InputModeWatcher final : public QObject {
public:
    static InputModeWatcher& instance()
    {
        // Made on first use, so qApp must already exist. The helper's constructor asks for it
        // early, so that input is being watched before the first focus arrives.
        static auto* watcher = [] {
            auto* w = new InputModeWatcher;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }
    bool touch = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TouchBegin:
            touch = true;
            break;
        case QEvent::KeyPress:
            touch = false;
            break;
        case QEvent::MouseButtonPress: {
            const auto* device = static_cast<QInputEvent*>(event)->device();
            // A press with no known device counts as not touch.
            touch = device && device->type() == QInputDevice::DeviceType::TouchScreen;
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool dialogOrSheetOpen()
{
    const auto& overlays = bx::OverlayTracker::instance();
    return overlays.isDialogOpen() || overlays.isBottomSheetOpen();
}

} // namespace

KeyboardFocusHelper::KeyboardFocusHelper(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), m_child(child), m_options(std::move(options))
{
    setObjectName(QStringLiteral("keyboardFocusStop"));
    InputModeWatcher::instance();
    auto* layout = new QVBoxLayout(this);
    // The 2 pixels leave room for the ring of paintEvent; a builder draws its own highlight and
    // needs none.
    const int ring = m_options.builder ? 0 : 2;
    layout->setContentsMargins(ring, ring, ring, ring);
    if (child)
        layout->addWidget(child);
    // Runs after the child has joined the layout, which makes it a descendant that the sweep can
    // find. The wrapper's own policy is set separately on the next line.
    keepChildrenOutOfTabChain(this);
    setFocusPolicy(isFocusStop() ? Qt::StrongFocus : Qt::NoFocus);
    showFocus(false);
}

bool KeyboardFocusHelper::isFocusStop() const { return !m_options.disabled && bool(m_options.onActivate); }

bool KeyboardFocusHelper::lastInputWasTouch() { return InputModeWatcher::instance().touch; }

void KeyboardFocusHelper::keepChildrenOutOfTabChain(QWidget* root)
{
    // The wrapped element is exactly one stop: nothing inside takes focus itself.
    for (QWidget* w : root->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
}

void KeyboardFocusHelper::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // Catches widgets added later. ChildPolished is used because at ChildAdded the child may not
    // be fully constructed.
    if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType()) {
        auto* w = static_cast<QWidget*>(event->child());
        w->setFocusPolicy(Qt::NoFocus);
        keepChildrenOutOfTabChain(w);
    }
}

void KeyboardFocusHelper::showFocus(bool hasFocus)
{
    m_hasFocus = hasFocus;
    if (m_options.builder)
        m_options.builder(m_child, hasFocus);
    update();
}

void KeyboardFocusHelper::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!isFocusStop())
        return;
    showFocus(true);
    _onFocusChange();
}

void KeyboardFocusHelper::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_hasFocus)
        showFocus(false);
}

void KeyboardFocusHelper::_onFocusChange()
{
    if (m_options.autoOpenOnFocus && !lastInputWasTouch() && !dialogOrSheetOpen() && !_isOpening)
        bx::startDetached(_handleAutoOpen(), QStringLiteral("open a focus stop's picker"));

    QPointer<KeyboardFocusHelper> self(this);
    bx::Clock::instance().singleShot(0, [self] {
        // The call runs later, when the widget may be gone, hidden or no longer focused, so all
        // three are checked again.
        if (self && self->isVisible() && self->hasFocus())
            ScrollReveal::ensureVisible(self, 0.5, kRevealDurationMs, easeInOutCurve());
    }, this);
}

QCoro::Task<> KeyboardFocusHelper::_handleAutoOpen()
{
    if (_isOpening)
        co_return;
    _isOpening = true;
    // Taken before the action runs, because the action may destroy this widget; after it, members
    // are touched only if alive still holds.
    auto alive = bx::guard(this);
    bool failed = false;
    try {
        m_options.onActivate();
    } catch (...) {
        failed = true;
    }
    if (!failed) {
        // The first wait is unconditional, which gives a picker time to register as open. If it
        // closes at 250 ms, the checks at 100 and 200 ms still find it open and the one at 300 ms
        // ends the guard. A failed action skips the waits and clears the flag at once.
        co_await bx::delay(kGuardStepMs);
        for (int i = 0; i < kGuardExtraSteps && alive && dialogOrSheetOpen(); ++i)
            co_await bx::delay(kGuardStepMs);
    }
    if (alive)
        _isOpening = false;
}

void KeyboardFocusHelper::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isFocusStop() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        m_options.onActivate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KeyboardFocusHelper::paintEvent(QPaintEvent*)
{
    if (m_options.builder || !m_hasFocus)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
    // A 2 pixel pen is centred on its path, so an inset of 1 keeps the stroke within the margin: a
    // 100 by 40 widget gets a 98 by 38 path.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}
