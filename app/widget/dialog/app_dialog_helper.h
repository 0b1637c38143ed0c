#pragma once
// The one door for modal dialogs and bottom sheets: one launcher overlay at a time. While one
// is open, and for 100 ms after it closed, every further request completes at once with no
// value and shows nothing (a double tap never stacks a second dialog).
//
//   QVariant yes = co_await AppDialogHelper::getDialog(new YesNoDialog("Delete Vehicle", "Are you sure ...?"));
//   if (yes.toBool()) ...
//   QVariant country = co_await AppDialogHelper::showModalBottomSheet([] { return new CountrySheet; }, this,
//                                                                     {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true});
//   ... inside the content: AppDialogHelper::close(this, value);   // or bx::Navigation::back(value)
//
// Overlays are drawn inside the window over a black 54 % barrier and registered with
// bx::OverlayTracker, so back handling finds the top one first. Escape closes a dialog or
// sheet unless its content is marked with setBackBlocked (maybePop); a tap on the barrier
// closes it when `barrierDismissible`. Tab stays inside the overlay. A failure while showing (no window, a
// builder that throws) reaches the caller, and the launcher is left as after a normal close.

#include <QColor>
#include <QCoroTask>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

struct BottomSheetOptions {
    // The sheet's fill; white when not given. Transparent lets the content draw its own.
    std::optional<QColor> backgroundColor{};
    // Without scroll control a sheet takes at most 9/16 of the window's height.
    bool isScrollControlled = false;
    // The shape: the radius of the two top corners (square when not given).
    std::optional<qreal> topCornerRadius{};
};

class AppDialogHelper {
public:
    using Builder = std::function<QWidget*()>;

    // Over the window of `context`.
    static QCoro::Task<QVariant> showDialog(Builder builder, QWidget* context, bool barrierDismissible = true);
    static QCoro::Task<QVariant> getDialogWithContext(QWidget* context, Builder builder);
    static QCoro::Task<QVariant> showModalBottomSheet(Builder builder, QWidget* context, BottomSheetOptions options = {});
    // Over the root navigator's window; the launcher takes `content` (deleted when refused).
    static QCoro::Task<QVariant> getDialog(QWidget* content, bool barrierDismissible = true);
    static QCoro::Task<QVariant> getBottomSheet(QWidget* content, std::optional<QColor> backgroundColor = {}, bool isScrollControlled = false);

    // Closes the launcher overlay that holds `inside` with `result`; false when none does.
    static bool close(QWidget* inside, const QVariant& result = {});
    // Content whose own controls open further dialogs, sheets or calendars above it (a form
    // inside a dialog): a request whose context lies inside it, while it is the top overlay,
    // passes the one-at-a-time lock and stacks above it. Any other request is still refused.
    static void allowNested(QWidget* content, bool allowed = true);
    // Content that the back action must not close; only its own controls lead out.
    static void setBackBlocked(QWidget* content, bool blocked = true);
    // The back action for launcher overlays (Escape inside one runs it too): closes the open
    // overlay with no value unless its content is back-blocked. True when an overlay was open,
    // so the back action is used up either way.
    static bool maybePop();

    // Overlays opened through the launcher and not yet closed (read by the back handling).
    static int openCount() { return s_openCount; }
    static bool isLocked() { return _isLocked; }

    static constexpr int kLockReleaseMs = 100;
    static constexpr QRgb kBarrierColor = 0x8A000000;

private:
    struct Request;
    static QCoro::Task<QVariant> present(Request request);
    static void _acquireLock();
    static void _releaseLock();

    static inline bool _isLocked = false;
    static inline int s_openCount = 0;
};
