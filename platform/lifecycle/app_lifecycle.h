#pragma once
// The application lifecycle as a desktop has it. Qt on Linux reports no pause, so this source
// derives one: paused when the main window is minimised or hidden (or Qt itself reports the
// application hidden or suspended), resumed when it is shown again after a pause. A focus
// change alone is no pause and reports nothing. Each change is reported once.
//
//   connect(&bx::AppLifecycle::instance(), &bx::AppLifecycle::stateChanged, this, [](bx::AppLifecycleState s) { ... });
//
// Tests drive it with report().

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace bx {

enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused, Detached };

class AppLifecycle : public QObject {
    Q_OBJECT
public:
    static AppLifecycle& instance();

    AppLifecycleState state() const { return m_state; }
    bool isPaused() const { return m_state == AppLifecycleState::Paused; }

    // The window whose minimising or hiding pauses the application; the entry sets it. Without
    // one only Qt's own hidden and suspended states pause.
    void setMainWindow(QWindow* window);
    QWindow* mainWindow() const { return m_main; }

    // Reports `state` when it differs from the current one (the fake of the tests, and the
    // one way the sources below change it).
    void report(AppLifecycleState state);

signals:
    void stateChanged(bx::AppLifecycleState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppLifecycle();
    void onApplicationState(Qt::ApplicationState state);
    void reviewMainWindow();

    AppLifecycleState m_state = AppLifecycleState::Resumed;
    QPointer<QWindow> m_main;
    bool m_qtPaused = false;
};

} // namespace bx
