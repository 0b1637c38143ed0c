#pragma once
// The desktop's light or dark preference, and applying it to a top-level window's frame.

#include <QObject>
#include <memory>
#include <optional>

class QWidget;

namespace bx {

class ColorSchemePreference : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // true for dark, false for light, nullopt when the desktop does not say.
    virtual std::optional<bool> prefersDark() const = 0;

signals:
    // The preference may have changed; read it again.
    void changed();
};

// Reads, without blocking: the desktop portal's "color-scheme" (asked asynchronously when a
// session bus is configured, and followed afterwards), else GTK_THEME ending in ":dark", else
// gtk-application-prefer-dark-theme in the GTK settings files.
std::unique_ptr<ColorSchemePreference> createDesktopColorScheme();

// Marks the window's frame dark or light: the _GTK_THEME_VARIANT hint that X11 window
// managers draw the title bar by, and the property "bxDarkFrame" that reads it back.
void applyColorScheme(QWidget* window, bool dark);

} // namespace bx
