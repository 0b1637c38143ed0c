/*
 * Builds the message text and colours, then shows the toast as a child widget of the host window,
 * falling back to the native sink when there is no host or creating the toast throws. The public
 * calls differ in haptics and options and meet in _showFallbackSnackBar(), which closes earlier
 * toasts, registers the new one with the overlay tracker and sets a timer to close it. While it
 * lives, the toast places itself again on host resizes, on focus changes and at a steady interval,
 * so that it keeps clear of the focused control and main buttons.
 */
#include "app/widget/toast/modern_toast.h"

#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/kit_colors.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/haptic_feedback.h"
#include "app/widget/toast/status_icon.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/clock.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <utility>

namespace {

// Toast palette (Material red, green and blue tints); only toasts use these.
struct KindLook {
    // Ends up in the widget's "toastKind" property; it is not shown to the user.
    const char* name;
    QRgb background;
    QRgb border;
    StatusIcon icon;
    QRgb iconColor;
    QRgb textColor;
};

KindLook lookOf(ToastKind kind)
{
    switch (kind) {
    case ToastKind::Error: return {"error", KitColors::toastErrorBackground, KitColors::toastErrorAccent, StatusIcon::ErrorFilled, KitColors::toastErrorAccent, AppColors::blackText};
    case ToastKind::Success: return {"success", KitColors::toastSuccessBackground, AppColors::green, StatusIcon::CheckFilled, AppColors::green, AppColors::blackText};
    // Info leaves the switch for the return below, so the function returns a look on every path
    // without a default label.
    case ToastKind::Info: break;
    }
    return {"info", KitColors::toastInfoBackground, KitColors::toastInfoBorder, StatusIcon::InfoOutlined, KitColors::toastInfoIcon, KitColors::toastInfoText};
}

constexpr int kSideMargin = 16;
// The resting distance from the host's bottom edge, before any obstacle raises the toast.
constexpr int kBottomMargin = 80;
constexpr int kIconSize = 20;
// On a desktop window the toast is a card, not a bar across the window.
constexpr int kDesktopMaxWidth = 440;
constexpr int kObstacleGap = 8;
// How often a shown toast looks again for what it must not cover: a dialog opened under it
// lays its main button out after it opened, with no event the toast hears.
constexpr qint64 kRecheckMs = 100;

// What a toast must leave uncovered: the control with the keyboard focus and the page's main
// buttons, in `host`'s coordinates.
QList<QRect> obstaclesIn(QWidget* host, const QWidget* toast)
{
    QList<QRect> out;
    const auto add = [&](const QWidget* w) {
        // The window check also protects mapTo(), which needs the host to be an ancestor of the
        // widget. The toast and its own children are left out, or it would try to avoid itself.
        if (!w || w == toast || !w->isVisible() || w->window() != host->window() || toast->isAncestorOf(w))
            return;
        // Clipping to the host drops controls that lie wholly outside it.
        const QRect r = QRect(w->mapTo(host, QPoint(0, 0)), w->size()).intersected(host->rect());
        if (!r.isEmpty())
            out.append(r);
    };
    add(QApplication::focusWidget());
    for (const QWidget* w : host->findChildren<QWidget*>()) {
        // Matched by class name, which also accepts subclasses. A focused button is listed twice,
        // which doesn't change the placement.
        if (w->inherits("NormalButton"))
            add(w);
    }
    return out;
}

// The toast's place in a host of `area`: at the bottom, raised above whatever it would cover;
// at the top when nothing below is free.
QRect placeAvoiding(const QRect& area, QSize size, const QList<QRect>& obstacles)
{
    QRect r(QPoint(0, 0), size);
    r.moveLeft(area.left() + (area.width() - size.width()) / 2);
    r.moveBottom(area.bottom() - kBottomMargin);
    // A move puts the toast wholly above the obstacle it hit, so the same one can't be hit again;
    // one round per obstacle plus a last one that finds nothing is enough.
    for (int round = 0; round < obstacles.size() + 1; ++round) {
        const QRect* hit = nullptr;
        for (const QRect& o : obstacles) {
            // Of the obstacles hit, the topmost decides, which clears the others in the same move.
            if (o.intersects(r) && (!hit || o.top() < hit->top()))
                hit = &o;
        }
        if (!hit)
            break;
        // In a host 800 px high, a 48 px toast starts with its bottom at 719 and its top at 672. A
        // button whose top is at 680 overlaps it, so the bottom moves to 672 and the top to 625.
        r.moveBottom(hit->top() - kObstacleGap);
    }
    // The top margin wins over the obstacles: with no room left, the toast stays inside the host
    // even if it covers something.
    if (r.top() < area.top() + kSideMargin)
        r.moveTop(area.top() + kSideMargin);
    return r;
}

// A child of the host window rather than a window of its own, so it moves with the host and is
// deleted with it. Both the event filter and the focus connection end with the toast.
class ToastMessage final : public QWidget {
public:
    ToastMessage(const KindLook& look, const QString& text, std::function<void()> onTap, QWidget* host)
        : QWidget(host), m_look(look), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("modernToast"));
        setProperty("toastKind", QString::fromLatin1(look.name));
        setAttribute(Qt::WA_StyledBackground, false);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("toastIcon"));
        icon->setFixedSize(kIconSize, kIconSize);
        // Rendered for the screen's pixel ratio: at a ratio of 2 the 20 px icon gets a 40 px
        // pixmap and stays sharp.
        icon->setPixmap(statusIcon(look.icon, AppColors::color(look.iconColor)).pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("toastMessage"));
        label->setWordWrap(true);
        // Plain text, so markup in a message appears as typed instead of being interpreted.
        label->setTextFormat(Qt::PlainText);
        textStyleW500(AppColors::color(look.textColor), 14).applyTo(label);
        row->addWidget(label, 1);
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
        host->installEventFilter(this);
        // A control focused while the toast shows stays uncovered too. Placed once the event
        // that moved the focus is over: a focus change may come from a widget being deleted.
        connect(qApp, &QApplication::focusChanged, this, [this] {
            // Several focus changes in one burst share a single queued placement.
            if (!std::exchange(m_placeQueued, true))
                QTimer::singleShot(0, this, [this] {
                    // Cleared before placing, so a focus change from here on queues a new
                    // placement.
                    m_placeQueued = false;
                    place();
                });
        });
        // Comes after the contents are in the layout, because place() takes the height from it.
        place();
        recheck();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize)
                place();
            // Overlays opened later are stacked above; the toast stays on top of them.
            else if (event->type() == QEvent::ChildAdded)
                QMetaObject::invokeMethod(this, [this] { raise(); }, Qt::QueuedConnection);
        }
        // The host's events are only observed; the host still receives them.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(m_look.border), 1));
        p.setBrush(AppColors::color(m_look.background));
        // The half-pixel inset centres the 1 px pen on the pixels, which keeps the border sharp
        // and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

    // An ignored press would pass on to the host beneath; accepting it also brings the matching
    // release here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // A release outside the toast cancels the tap. A tap runs the callback but doesn't itself
        // close the toast.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    // A chain of single shots: each run places the toast and arms the next.
    void recheck()
    {
        bx::Clock::instance().singleShot(
            kRecheckMs,
            [this] {
                place();
                recheck();
            },
            this);
    }

    void place()
    {
        auto* host = parentWidget();
        // A host 390 px wide gives 358 px. The floor of 0 covers hosts narrower than the two
        // margins.
        int w = qMax(0, host->width() - 2 * kSideMargin);
        if (ResponsiveHelper::isWebDesktopForWidth(host->width()))
            w = qMin(w, kDesktopMaxWidth);
        // The wrapping label makes the height depend on the width, so the width has to be settled
        // first.
        const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : layout()->totalSizeHint().height();
        setGeometry(placeAvoiding(host->rect(), QSize(w, h), obstaclesIn(host, this)));
    }

    KindLook m_look;
    std::function<void()> m_onTap;
    bool m_placeQueued = false;
};

// A null result means no window can host the toast, and the caller turns to the native sink.
QWidget* hostFor(QWidget* context)
{
    if (context && context->window())
        return context->window();
    if (bx::Navigator* root = bx::Navigation::root())
        return root->window();
    return nullptr;
}

ModernToast::NativeSink& nativeSink()
{
    static ModernToast::NativeSink sink;
    return sink;
}

} // namespace

void ModernToast::showError(const QString& message, QWidget* context, const ErrorToastOptions& options)
{
    // The form validation code is told of every error, held back or not, so the note comes before
    // the early return. A held-back error gives no haptic feedback either.
    const bool heldBack = FormValidationUX::toastsSuppressed && !options.forceShow;
    FormValidationUX::noteErrorToast(message, heldBack);
    if (heldBack)
        return;
    HapticFeedback::play(HapticCue::MediumImpact);
    _showFallbackSnackBar(ToastKind::Error, message, context, options.title, options.duration, options.onTap);
}

void ModernToast::showSuccess(const QString& message, QWidget* context, const SuccessToastOptions& options)
{
    HapticFeedback::play(HapticCue::LightImpact);
    // The empty callback leaves the toast without a tap action or pointing-hand cursor.
    _showFallbackSnackBar(ToastKind::Success, message, context, options.title, options.duration, {});
}

void ModernToast::showInfo(const QString& message, QWidget* context, const InfoToastOptions& options)
{
    HapticFeedback::play(HapticCue::SelectionClick);
    _showFallbackSnackBar(ToastKind::Info, message, context, options.title, options.duration, options.onTap);
}

ModernToast::NativeSink ModernToast::setNativeToastSink(NativeSink sink)
{
    // The moved-from sink is in an unspecified state until the next line assigns it. A caller can
    // pass the returned sink back in to restore it.
    NativeSink previous = std::move(nativeSink());
    nativeSink() = std::move(sink);
    return previous;
}

void ModernToast::_showFallbackSnackBar(ToastKind kind, const QString& message, QWidget* context, const QString& title,
                                        std::optional<std::chrono::milliseconds> duration, const std::function<void()>& onTap)
{
    // An empty title is no title: the text never starts with ": ".
    const QString text = title.isEmpty() ? message : title + QStringLiteral(": ") + message;
    const KindLook look = lookOf(kind);
    if (QWidget* host = hostFor(context)) {
        try {
            auto& overlays = bx::OverlayTracker::instance();
            // Comes before the new toast is registered, or it would close that one as well.
            overlays.closeAll(bx::OverlayKind::Toast);
            auto* toast = new ToastMessage(look, text, onTap, host);
            toast->show();
            toast->raise();
            const auto id = overlays.open(bx::OverlayKind::Toast, toast);
            const qint64 ms = duration.value_or(kDefaultDuration).count();
            // Closes by id, so the timer refers to this toast and not to whichever one is showing
            // by then. An explicit duration of zero is kept, since only an absent one takes the
            // default.
            bx::Clock::instance().singleShot(ms, [id] { bx::OverlayTracker::instance().close(id); }, toast);
            return;
        } catch (const std::exception& e) {
            AppLogger::w(QStringLiteral("[ModernToast] in-window toast failed: ") + QString::fromUtf8(e.what()));
        }
    }
    try {
        // An empty std::function would throw when called. Exceptions from the sink are swallowed,
        // so a failed fallback doesn't reach the caller.
        if (nativeSink())
            nativeSink()({text, look.background, look.textColor, 14});
    } catch (...) {
    }
}

void showToasterrorborder(const QString& message, QWidget* context) { ModernToast::showError(message, context); }

void showToastverifedborder(const QString& message, QWidget* context) { ModernToast::showSuccess(message, context); }
