#pragma once
// Owns the engine and the view it draws into; destroying the controller destroys the view
// (with the module's root inside it) and then the engine.

#include <QPointer>
#include <QSize>
#include <memory>

class QEvent;
class QWidget;

namespace bx {

class Engine;

class ViewController {
public:
    // A controller whose view has `clientSize` (device-independent pixels), running `engine`.
    // Without an engine there is no controller, and "Failed to create view controller." goes to
    // standard error.
    static std::unique_ptr<ViewController> create(const QSize& clientSize, std::unique_ptr<Engine> engine);
    ~ViewController();

    Engine* engine() const { return m_engine.get(); }
    // The view's widget: it carries a zero-margin layout that holds the module's root.
    QWidget* view() const { return m_view; }

    // Schedules a frame even before any input.
    void forceRedraw();
    // Offers a top-level window event to the engine first; true when it was handled.
    bool handleTopLevelEvent(QEvent* event);

private:
    ViewController(std::unique_ptr<Engine> engine, QWidget* view);
    std::unique_ptr<Engine> m_engine;
    QPointer<QWidget> m_view;
};

} // namespace bx
