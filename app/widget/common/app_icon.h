#pragma once
// The kit's icons, painted with QPainter on a 24-unit grid (no icon font ships with the
// application). An AppIcon names a glyph and, optionally, its own colour and size; controls
// that show one fill in the missing parts with their own defaults.

#include <QColor>
#include <QWidget>
#include <optional>

class QPainter;

enum class IconGlyph {
    ChevronBack,          // back arrow of page bars
    ArrowBackRounded,     // "Back to List"
    DocumentOutline,      // empty lists
    Person,               // avatar without a name
    Group,                // "all employees" avatar
    HomeOutlined,
    StorefrontOutlined,
    Add,
    ShareOutlined,
    Menu,
    Clock,
    FollowTheSigns,
    BarChartOutlined,
    ShoppingCartOutlined,
    CarOutlined,          // vehicles
    DeleteForever,        // bin with a cross
};

struct AppIcon {
    IconGlyph glyph{};
    std::optional<QColor> color{};
    std::optional<qreal> size{};

    // Paints `glyph` scaled into the square centred in `rect`.
    static void paint(QPainter& painter, IconGlyph glyph, const QRectF& rect, const QColor& color);
    // A pixmap of `size` logical pixels at the given device pixel ratio.
    static QPixmap pixmap(IconGlyph glyph, const QColor& color, qreal size, qreal devicePixelRatio = 1.0);
};

// Shows one glyph, `size` square.
class AppIconView : public QWidget {
    Q_OBJECT
public:
    AppIconView(IconGlyph glyph, const QColor& color, qreal size, QWidget* parent = nullptr);

    IconGlyph glyph() const { return m_glyph; }
    QColor color() const { return m_color; }
    qreal iconSize() const { return m_size; }
    void setGlyph(IconGlyph glyph);
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconGlyph m_glyph;
    QColor m_color;
    qreal m_size;
};
