#pragma once
// Painted icons of the kit, on its 24-unit grid (no icon font ships with the application): the
// notification, login-device and download screens and the helpers' dialogs draw them.

#include <QColor>
#include <QIcon>
#include <QWidget>

class QPainter;

enum class ScreenGlyph {
    Bell,
    Person,
    AdminShield,
    MarkEmailRead,
    Refresh,
    Devices,
    DeviceGear,
    DeviceLock,
    Logout,
    Laptop,
    WindowsLogo,
    AndroidLogo,
    Info,
    Download,
    Close,
};

// Paints `glyph` into the square centred in `rect`.
void paintScreenGlyph(QPainter& painter, ScreenGlyph glyph, const QRectF& rect, const QColor& color);
// The same as an icon that renders sharp at any requested size.
QIcon screenGlyphIcon(ScreenGlyph glyph, const QColor& color);

// One glyph, `size` square.
class ScreenGlyphView : public QWidget {
    Q_OBJECT
public:
    ScreenGlyphView(ScreenGlyph glyph, const QColor& color, qreal size, QWidget* parent = nullptr);

    ScreenGlyph glyph() const { return m_glyph; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenGlyph m_glyph;
    QColor m_color;
    qreal m_size;
};

// A glyph centred on a rounded square (or a disc when `round`) of `fill`.
class GlyphTile : public QWidget {
    Q_OBJECT
public:
    struct Props {
        ScreenGlyph glyph{};
        QColor glyphColor{};
        QColor fill{};
        qreal size = 48;
        qreal glyphSize = 24;
        bool round = false;
        qreal radius = 12;
    };
    explicit GlyphTile(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    void setProps(const Props& props);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
};
