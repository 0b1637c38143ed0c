#pragma once
// The application's one key handler for the desktop shortcuts: it watches every key press of
// the application and runs the matching action of the active configuration.
//
//   Ctrl+Insert  onAdd              F2  onOpenDateFilter     F3  onOpenFilterPanel
//   S            focus the page's search field (else the search box shown last)
//   F5           onRefresh          Escape  onBack           Ctrl+Return  onSubmit
//   Up / Down    onPreviousRow / onNextRow                   Return  onOpenSelectedRow
//   Page Up / Page Down  onPageUp / onPageDown
//
// A key whose action is absent is left to the focused widget. A single letter, Return and the
// arrows never act while a text input has the focus (nor arrows and Return while a list, a
// drop-down or a button that uses them has it). While a dialog or sheet is open only a
// dialog's configuration (isDialog) is served, and Escape is left to the overlay.

#include <QObject>

class QKeyEvent;
class QWidget;

class WebShortcutKeys : public QObject {
    Q_OBJECT
public:
    // Installs the handler on the application once.
    static void install();
    // Runs the action `event` stands for; true when one ran. `focus` is the focused widget.
    static bool handle(const QKeyEvent* event, QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WebShortcutKeys(QObject* parent) : QObject(parent) {}
};
