/*
 * Shows dialogs and bottom sheets on a dimmed layer over a window and lets a coroutine wait for
 * their result. The openers fill a Request and hand it to present, which builds the layer,
 * registers it with the OverlayTracker and suspends until the tracker delivers the result. Outside
 * taps, Escape and close() all go through the tracker, whose callback hides the layer and deletes
 * it later. A shared lock refuses a second opening while one is up, unless it comes from inside a
 * top overlay whose content allows nesting.
 */
#include "app/widget/dialog/app_dialog_helper.h"

#include "app/widget/app_colors.h"
#include "app/widget/dialog/iframe_pointer_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <stdexcept>
#include <vector>

namespace {

// Both flags are stored as dynamic properties on the content widget, so a screen can set them
// before the overlay exists and change them while it is open.
constexpr const char* kBackBlockedProperty = "bxBackBlocked";
constexpr const char* kAllowsNestedProperty = "bxAllowsNested";
// Room a dialog keeps from the window's edges.
constexpr int kDialogInsetX = 40;
constexpr int kDialogInsetY = 24;

enum class OverlayShape { Dialog, Sheet };

// Covers the window and takes one content widget as its child, so deleting the layer deletes the
// content too. The class has no Q_OBJECT, which is why overlayOf finds it with dynamic_cast.
class LauncherOverlay final : public QWidget {
public:
    LauncherOverlay(QWidget* window, QWidget* content, OverlayShape shape, bool dismissible, BottomSheetOptions sheet)
        : QWidget(window), m_content(content), m_shape(shape), m_dismissible(dismissible), m_sheet(std::move(sheet)),
          m_previousFocus(QApplication::focusWidget())
    {
        setObjectName(shape == OverlayShape::Dialog ? QStringLiteral("dialogBarrier") : QStringLiteral("bottomSheetBarrier"));
        // setParent hides a widget, so showOverlay has to show the content explicitly.
        content->setParent(this);
        window->installEventFilter(this);
        setGeometry(window->rect());
    }

    void showOverlay()
    {
        show();
        raise();
        // The content must be visible before focusFirst runs, because tabStops skips hidden
        // widgets.
        m_content->show();
        placeContent();
        if (!focusFirst(true))
            setFocus(Qt::OtherFocusReason); // Escape still reaches the overlay
    }

    // Gives the focus back to the widget that had it when the layer was built, if that still
    // exists and is visible. Deletion is deferred because closing can start in the layer's own
    // mouse or key handler.
    void closeOverlay()
    {
        hide();
        if (m_previousFocus && m_previousFocus->isVisible())
            m_previousFocus->setFocus(Qt::OtherFocusReason);
        deleteLater();
    }

    QWidget* content() const { return m_content; }
    bool backBlocked() const { return m_content && m_content->property(kBackBlockedProperty).toBool(); }
    bool allowsNested() const { return m_content && m_content->property(kAllowsNestedProperty).toBool(); }

    // The overlays the launcher has open, the top one last: one, or a chain of nested ones.
    static inline std::vector<QPointer<LauncherOverlay>> open;
    // Entries turn null when a window deletes its overlays. Dead ones are dropped from the end
    // first, so the result is the topmost overlay still alive, or null.
    static LauncherOverlay* top()
    {
        while (!open.empty() && !open.back())
            open.pop_back();
        return open.empty() ? nullptr : open.back().data();
    }
    bx::OverlayTracker::Id id = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            placeContent();
        }
        return QWidget::eventFilter(watched, event);
    }

    bool event(QEvent* event) override
    {
        // The content asks for a new size when what it shows changes.
        if (event->type() == QEvent::LayoutRequest)
            placeContent();
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent*) override { placeContent(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(AppDialogHelper::kBarrierColor));
        if (m_shape != OverlayShape::Sheet || !m_content)
            return;
        const QColor fill = m_sheet.backgroundColor.value_or(AppColors::color(AppColors::white));
        const qreal r = m_sheet.topCornerRadius.value_or(0);
        // The fill follows the content's geometry, so placeContent ends with update() to repaint
        // it after a move.
        const QRectF box = m_content->geometry();
        QPainterPath path;
        // The box is made taller by the radius and then clipped back, which pushes the round lower
        // corners out of sight. A radius of 0 gives a plain rectangle.
        path.addRoundedRect(box.adjusted(0, 0, 0, r), r, r); // only the top corners show
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(box);
        p.fillPath(path, fill);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Presses are taken even when the overlay cannot be dismissed, so the page beneath does
        // not react to them.
        event->accept();
        if (m_content && m_content->geometry().contains(event->position().toPoint()))
            return;
        if (m_dismissible)
            bx::OverlayTracker::instance().close(this);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            // m_dismissible is not consulted: Escape also closes a dialog that ignores outside
            // taps, unless its content has blocked going back.
            AppDialogHelper::maybePop();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    // Tab and Backtab cycle through the overlay's own stops, never the page beneath.
    bool focusNextPrevChild(bool next) override { return focusFirst(next, QApplication::focusWidget()); }

private:
    std::vector<QWidget*> tabStops() const
    {
        std::vector<QWidget*> stops;
        // The focus chain is a ring through the whole window, so the walk ends when it comes back
        // to this layer and keeps only widgets inside it. Those with a focus proxy are left out,
        // since their focus would land on the proxy.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                stops.push_back(w);
        }
        return stops;
    }

    bool focusFirst(bool next, QWidget* from = nullptr)
    {
        const std::vector<QWidget*> stops = tabStops();
        if (stops.empty())
            return false;
        const auto n = qsizetype(stops.size());
        qsizetype at = -1;
        for (qsizetype i = 0; i < n; ++i) {
            if (stops[std::size_t(i)] == from)
                at = i;
        }
        // `at` stays -1 when `from` is null or not a stop, which leads to the first stop going
        // forward and the last going back. With three stops, forward from 2 wraps to 0 and back
        // from 0 wraps to 2.
        qsizetype target = next ? (at + 1) % n : (at <= 0 ? n - 1 : at - 1);
        stops[std::size_t(target)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    void placeContent()
    {
        if (!m_content)
            return;
        const int W = width();
        const int H = height();
        const QSize least = m_content->minimumSize();
        const QSize most = m_content->maximumSize();
        const QSize hint = m_content->sizeHint().expandedTo(least).boundedTo(most);
        auto heightFor = [&](int w) {
            // Content whose height depends on its width, such as wrapped text, is asked for the
            // height at the final width; otherwise its size hint is used. Both are held within the
            // content's own minimum and maximum.
            const int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : -1;
            return qBound(least.height(), h >= 0 ? h : hint.height(), most.height());
        };
        if (m_shape == OverlayShape::Dialog) {
            // A 400 by 300 dialog in a 1000 by 700 window lands at (300, 200). In a 400 pixel wide
            // window it shrinks to 400 - 80 = 320. Content without a width hint takes all the
            // width allowed.
            const int w = qBound(0, hint.width() > 0 ? hint.width() : W, qMax(0, W - 2 * kDialogInsetX));
            const int h = qBound(0, heightFor(w), qMax(0, H - 2 * kDialogInsetY));
            m_content->setGeometry((W - w) / 2, (H - h) / 2, w, h);
        } else {
            // A sheet spans the full width and may use 9/16 of the height unless it is scroll
            // controlled: 450 of 800 pixels.
            const int maxH = m_sheet.isScrollControlled ? H : H * 9 / 16;
            const int h = qBound(0, heightFor(W), maxH);
            m_content->setGeometry(0, H - h, W, h);
        }
        update();
    }

    QPointer<QWidget> m_content;
    OverlayShape m_shape;
    bool m_dismissible;
    BottomSheetOptions m_sheet;
    QPointer<QWidget> m_previousFocus;
};

// Climbs the parents and stops at the first overlay, so in a nested chain this is the innermost
// one around the widget.
LauncherOverlay* overlayOf(QWidget* inside)
{
    for (QWidget* w = inside; w; w = w->parentWidget()) {
        if (auto* overlay = dynamic_cast<LauncherOverlay*>(w))
            return overlay;
    }
    return nullptr;
}

// Null without a root navigator; present then has no host and throws, unless the lock refuses the
// request first.
QWidget* rootWindow()
{
    bx::Navigator* root = bx::Navigation::root();
    return root ? root->window() : nullptr;
}

// Deletes content that was never taken over. Once it has a parent, that parent owns it and it is
// left alone.
void discard(const QPointer<QWidget>& content)
{
    if (content && !content->parent())
        content->deleteLater();
}

} // namespace

// Content comes either ready-made or from the builder, and `ready` is preferred when both are set.
// It is a QPointer, so a widget deleted in the meantime counts as missing.
struct AppDialogHelper::Request {
    OverlayShape shape = OverlayShape::Dialog;
    bx::OverlayKind kind = bx::OverlayKind::Dialog;
    QPointer<QWidget> host;
    Builder builder;
    QPointer<QWidget> ready; // content handed over ready-made
    bool dismissible = true;
    bool interceptPointer = true;
    BottomSheetOptions sheet;
};

void AppDialogHelper::_acquireLock() { _isLocked = true; }

void AppDialogHelper::_releaseLock()
{
    // The lock outlasts the overlay by kLockReleaseMs, so an opening that follows a close straight
    // away is still refused.
    bx::Clock::instance().singleShot(kLockReleaseMs, [] { _isLocked = false; });
}

QCoro::Task<QVariant> AppDialogHelper::present(Request request)
{
    // An opening from inside the top overlay, when that overlay's content allows it, stacks
    // above it; any other request while one is open is refused.
    LauncherOverlay* top = LauncherOverlay::top();
    const bool nested = top && top->allowsNested() && request.host && top->isAncestorOf(request.host);
    // A refused request returns an empty QVariant, and its ready-made content is deleted if it has
    // no parent. The builder has not run at this point.
    if (_isLocked && !nested) {
        discard(request.ready);
        co_return QVariant();
    }
    // A nested overlay neither takes nor releases the lock; otherwise closing it would unlock
    // while the outer one is still open.
    if (!nested)
        _acquireLock();
    if (request.interceptPointer)
        IframePointerHelper::disablePointerEvents();
    ++s_openCount;

    QVariant result;
    // The exception is held back so that the count, the pointer handling and the lock below are
    // restored on failure as well, and rethrown after that.
    std::exception_ptr failure;
    try {
        QWidget* window = request.host ? request.host->window() : nullptr;
        if (!window)
            throw std::runtime_error("no window to show the overlay in");
        QWidget* content = request.ready ? request.ready.data() : (request.builder ? request.builder() : nullptr);
        if (!content)
            throw std::runtime_error("the overlay has no content");
        auto* overlay = new LauncherOverlay(window, content, request.shape, request.dismissible, request.sheet);
        auto& overlays = bx::OverlayTracker::instance();
        const auto id = overlays.open(request.kind, overlay, [](QWidget* w, const QVariant&) {
            static_cast<LauncherOverlay*>(w)->closeOverlay();
        });
        overlay->id = id;
        // maybePop and the nesting test find the overlay through this list, so nested overlays
        // must be added in the order they open.
        LauncherOverlay::open.push_back(overlay);
        overlay->showOverlay();
        QCoro::Task<QVariant> closed = overlays.result(id);
        result = co_await closed;
        std::erase(LauncherOverlay::open, QPointer<LauncherOverlay>(overlay));
    } catch (...) {
        failure = std::current_exception();
        discard(request.ready);
    }

    if (s_openCount > 0)
        --s_openCount;
    if (request.interceptPointer)
        IframePointerHelper::enablePointerEvents();
    if (!nested)
        _releaseLock();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<QVariant> AppDialogHelper::showDialog(Builder builder, QWidget* context, bool barrierDismissible)
{
    Request r;
    r.host = context;
    r.builder = std::move(builder);
    r.dismissible = barrierDismissible;
    return present(std::move(r));
}

// The dialog ignores taps outside it; it is closed by its content or by Escape.
QCoro::Task<QVariant> AppDialogHelper::getDialogWithContext(QWidget* context, Builder builder)
{
    return showDialog(std::move(builder), context, false);
}

QCoro::Task<QVariant> AppDialogHelper::showModalBottomSheet(Builder builder, QWidget* context, BottomSheetOptions options)
{
    Request r;
    r.shape = OverlayShape::Sheet;
    r.kind = bx::OverlayKind::BottomSheet;
    r.host = context;
    r.builder = std::move(builder);
    r.sheet = std::move(options);
    return present(std::move(r));
}

// Takes a finished widget instead of a builder and shows it over the root window. The widget is
// given up with the call: it may be deleted even when the opening is refused.
QCoro::Task<QVariant> AppDialogHelper::getDialog(QWidget* content, bool barrierDismissible)
{
    Request r;
    r.host = rootWindow();
    r.ready = content;
    r.dismissible = barrierDismissible;
    return present(std::move(r));
}

QCoro::Task<QVariant> AppDialogHelper::getBottomSheet(QWidget* content, std::optional<QColor> backgroundColor, bool isScrollControlled)
{
    Request r;
    r.shape = OverlayShape::Sheet;
    r.kind = bx::OverlayKind::BottomSheet;
    r.host = rootWindow();
    r.ready = content;
    // The iframe pointer handling is left as it is for this sheet; present skips both the disable
    // and the matching enable.
    r.interceptPointer = false;
    r.sheet.backgroundColor = std::move(backgroundColor);
    r.sheet.isScrollControlled = isScrollControlled;
    return present(std::move(r));
}

// Any widget inside the overlay will do as `inside`. Returns false when it is not in an overlay,
// null included.
bool AppDialogHelper::close(QWidget* inside, const QVariant& result)
{
    LauncherOverlay* overlay = overlayOf(inside);
    return overlay && bx::OverlayTracker::instance().close(overlay, result);
}

bool AppDialogHelper::maybePop()
{
    LauncherOverlay* overlay = LauncherOverlay::top();
    auto& overlays = bx::OverlayTracker::instance();
    if (!overlay || !overlays.isOpen(overlay->id))
        return false;
    if (!overlay->backBlocked())
        overlays.close(overlay->id);
    // True also when the content blocks going back: the request counts as handled, though the
    // overlay stays open. False means there was nothing to close.
    return true;
}

// The flag is read when a nested opening is requested, so a change takes effect from the next
// request on.
void AppDialogHelper::allowNested(QWidget* content, bool allowed)
{
    if (content)
        content->setProperty(kAllowsNestedProperty, allowed);
}

// Affects maybePop, and so Escape; close() and outside taps do not look at this flag.
void AppDialogHelper::setBackBlocked(QWidget* content, bool blocked)
{
    if (content)
        content->setProperty(kBackBlockedProperty, blocked);
}
