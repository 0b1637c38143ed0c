#pragma once
// The Material icon font that Debian ships (fonts-material-design-icons-iconfont), drawn by the
// icon names the menus use ("home_outlined"). The names map to the font's code points through
// the table in the program's resources; a name it lacks, or a missing font, draws a small
// circle instead.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

class MaterialIcons {
public:
    static constexpr const char* kFamily = "Material Icons";

    // The glyph of `name`, or none when the table does not hold it.
    static std::optional<QChar> codepoint(const QString& name);
    // Whether the font could be found (the system's, else the package's file).
    static bool fontAvailable();
    static QFont font(qreal pixelSize);
    // Draws `name` centred in `rect`; without a glyph, a circle of a third of its size.
    static void paint(QPainter& painter, const std::optional<QString>& name, const QRectF& rect, const QColor& color);
};

// One icon, `size` square; an image resource when `assetIcon` is given.
class MaterialIconView : public QWidget {
    Q_OBJECT
public:
    MaterialIconView(std::optional<QString> name, const QColor& color, qreal size, QWidget* parent = nullptr);

    void setName(std::optional<QString> name);
    void setAssetIcon(std::optional<QString> path);
    void setColor(const QColor& color);
    std::optional<QString> name() const { return m_name; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_name;
    std::optional<QString> m_asset;
    QColor m_color;
    qreal m_size;
};
