#pragma once
// The desktop shortcut registry. The entry marks it initialised before anything registers.

class WebShortcutHelper {
public:
    static WebShortcutHelper& instance();
    // Sets the initialised flag the first time; later calls do nothing.
    void init() { m_initialized = true; }
    bool isInitialized() const { return m_initialized; }

private:
    WebShortcutHelper() = default;
    bool m_initialized = false;
};
