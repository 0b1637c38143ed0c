#pragma once
// The toolkit-level dialog of the range picker: drawn over the window with a dimmed barrier,
// registered with bx::OverlayTracker (so back handling closes it first) but not through
// AppDialogHelper, so it can open over a filter sheet that the launcher holds open. A tap on
// the barrier or Escape closes it with no value.

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class PickerOverlay : public QWidget {
    Q_OBJECT
public:
    // Shows `content` centred over the window of `context`; completes with the value it is
    // closed with (none when the window is missing).
    static QCoro::Task<QVariant> open(QWidget* context, QWidget* content);
    // Closes the picker overlay that holds `inside`; false when none does.
    static bool close(QWidget* inside, const QVariant& result = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PickerOverlay(QWidget* window, QWidget* content);
    void place();

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousFocus;
};
