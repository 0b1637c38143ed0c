/*
 * Turns key presses into actions of the active page configuration. The event filter on the
 * application sees a press before its widget does, picks the delivery where the press starts and
 * passes it to handle. That fetches the served configuration, applies the overlay and focus rules
 * and runs at most one action. A press that ran an action is consumed; otherwise it goes on to its
 * widget.
 */
#include "app/web/shortcut/web_shortcut_keys.h"

#include "app/web/web_shortcut_helper.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/global_search_focus.h"
#include "platform/navigation/overlay_tracker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

// Line edits and spin boxes count even when read-only, while the multi-line editors and combo
// boxes count when they can be edited.
bool isTextInput(const QWidget* w)
{
    if (!w)
        return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (auto* edit = qobject_cast<const QTextEdit*>(w))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return !edit->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    return false;
}

// Widgets that move or activate with the arrows and Return themselves.
bool usesArrowsAndReturn(const QWidget* w)
{
    return w && (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w)
                 || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractButton*>(w));
}

bool usesPageKeys(const QWidget* w)
{
    return w && (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w));
}

bool run(const WebShortcutConfig::Action& action)
{
    if (!action)
        return false;
    // A copy: the action may register a new configuration and drop this one.
    const WebShortcutConfig::Action keep = action;
    keep();
    return true;
}

bool focusSearch(const WebShortcutConfig& config)
{
    // The QPointer reads as null once its node is destroyed, and then the search boxes registered
    // globally are tried.
    if (FocusNode* node = config.searchFocusNode; node && node->canRequestFocus()) {
        node->requestFocus();
        return true;
    }
    const auto& nodes = GlobalSearchFocus::nodes();
    // Walks from the end, so later entries are tried first and those that cannot take the focus
    // are passed over.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if ((*it)->canRequestFocus()) {
            (*it)->requestFocus();
            return true;
        }
    }
    return false;
}

} // namespace

void WebShortcutKeys::install()
{
    static bool installed = false;
    // Without an application object the flag stays unset, so a later call can still install the
    // filter.
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new WebShortcutKeys(qApp));
}

bool WebShortcutKeys::handle(const QKeyEvent* event, QWidget* focus)
{
    const std::optional<WebShortcutConfig> active = WebShortcutHelper::instance().servedConfig();
    if (!active)
        return false;
    const WebShortcutConfig& config = *active;
    // Under an open dialog or sheet only a dialog's own configuration is served, and Escape
    // is left to the overlay, which closes itself.
    const auto& overlays = bx::OverlayTracker::instance();
    // Joins Qt's own popups and modal windows with the overlays the tracker knows, so an open
    // combo box list counts too.
    const bool overlayOpen = QApplication::activePopupWidget() || QApplication::activeModalWidget() || overlays.isDialogOpen()
                             || overlays.isBottomSheetOpen();
    if (overlayOpen && (!config.isDialog || event->key() == Qt::Key_Escape))
        return false;
    // Keypad keys carry KeypadModifier; left in, it would make keypad Enter fail the test for no
    // modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool typing = isTextInput(focus);
    switch (event->key()) {
    case Qt::Key_Insert:
        // run returns false for an empty action, so the key then passes on to the focused widget.
        return ctrl && run(config.onAdd);
    case Qt::Key_F2:
        return plain && run(config.onOpenDateFilter);
    case Qt::Key_F3:
        return plain && run(config.onOpenFilterPanel);
    case Qt::Key_F5:
        return plain && run(config.onRefresh);
    case Qt::Key_S:
        return plain && !typing && focusSearch(config);
    case Qt::Key_Escape:
        return plain && run(config.onBack);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Return submits even while the user types; the focus tests apply to plain Return
        // below.
        if (ctrl)
            return run(config.onSubmit);
        return plain && !typing && !usesArrowsAndReturn(focus) && run(config.onOpenSelectedRow);
    case Qt::Key_Up:
        return plain && !typing && !usesArrowsAndReturn(focus) && run(config.onPreviousRow);
    case Qt::Key_Down:
        return plain && !typing && !usesArrowsAndReturn(focus) && run(config.onNextRow);
    // Typing is not tested here: a single-line field has no use for the page keys, so they still
    // page the list behind it.
    case Qt::Key_PageUp:
        return plain && !usesPageKeys(focus) && run(config.onPageUp);
    case Qt::Key_PageDown:
        return plain && !usesPageKeys(focus) && run(config.onPageDown);
    default:
        return false;
    }
}

bool WebShortcutKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key press travels from the focused widget up through its parents; act on it once,
    // where it starts.
    QWidget* focus = QApplication::focusWidget();
    auto* target = static_cast<QWidget*>(watched);
    // With no focused widget the press is delivered to the window, so the top-level widget is
    // accepted as its start instead.
    if (focus ? target != focus : !target->isWindow())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!handle(key, focus))
        return false;
    key->accept();
    // Returning true from an event filter stops the event, so the widget does not act on the same
    // key as well.
    return true;
}
