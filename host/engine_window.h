#pragma once
// The host's window: a Win32Window that starts the engine and its view when it opens and
// ends them when it closes.

#include "host/win32_window.h"
#include "platform/host/engine_project.h"

#include <memory>

namespace bx {

class ViewController;

class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(EngineProject project, ColorSchemePreference* colorScheme = nullptr);
    ~EngineWindow() override;

    // The controller of the running engine; null before opening and after closing.
    ViewController* viewController() const { return m_controller.get(); }
    // True once the module's entry reported that it could not start.
    bool startFailed() const { return m_startFailed; }

protected:
    bool onOpened() override;
    void onClosing() override;
    bool handleMessage(QWidget* window, QEvent* event) override;

private:
    EngineProject m_project;
    std::unique_ptr<ViewController> m_controller;
    bool m_startFailed = false;
};

} // namespace bx
