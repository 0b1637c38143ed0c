/*
 * Draws icons as characters of an icon font, looked up by name. MaterialIcons::paint() asks
 * fontAvailable() for the font and codepoint() for the character, and draws a dot when there is no
 * name or either lookup fails. The name table and the font check each run once, at first use, and
 * their outcome holds for the rest of the run, failure included. MaterialIconView wraps this in a
 * widget and prefers its image resource to the glyph when that image loads.
 */
#include "app/widget/common/material_icons.h"

#include "app/core/logger_helper.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

const QString kTable = QStringLiteral(":/assets/fonts/material_icons.txt");
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

const QHash<QString, QChar>& table()
{
    // A table that can't be opened stays empty, so the error is logged once and later lookups find
    // nothing.
    static const QHash<QString, QChar> codes = [] {
        QHash<QString, QChar> out;
        QFile file(kTable);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            AppLogger::e(QStringLiteral("Material icon table missing: ") + kTable);
            return out;
        }
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = false;
            // A line counts only as a name and a hex number: "name e001" gives 0xE001. Other
            // shapes are skipped without a message.
            const uint code = parts.size() == 2 ? parts[1].toUInt(&ok, 16) : 0;
            // A single QChar holds 16 bits, so a larger code would be cut to a different
            // character.
            if (ok && code <= 0xFFFF)
                out.insert(parts[0], QChar(char16_t(code)));
        }
        return out;
    }();
    return codes;
}

} // namespace

std::optional<QChar> MaterialIcons::codepoint(const QString& name)
{
    auto it = table().constFind(name);
    // The font has few outlined glyphs: an outlined name it lacks draws the filled one.
    static const QString kOutlined = QStringLiteral("_outlined");
    // The exact name goes first; only when it is missing is "home_outlined" tried again as "home".
    if (it == table().constEnd() && name.endsWith(kOutlined))
        it = table().constFind(name.chopped(kOutlined.size()));
    if (it == table().constEnd())
        return std::nullopt;
    return *it;
}

bool MaterialIcons::fontAvailable()
{
    static const bool available = [] {
        if (QFontDatabase::families().contains(QString::fromLatin1(kFamily)))
            return true;
        // fontconfig may not have indexed the package's file yet.
        if (QFile::exists(kFontFile) && QFontDatabase::addApplicationFont(kFontFile) >= 0)
            return true;
        AppLogger::e(QStringLiteral("Material Icons font not found; icons show as circles"));
        return false;
    }();
    return available;
}

QFont MaterialIcons::font(qreal pixelSize)
{
    QFont f(QString::fromLatin1(kFamily));
    // QFont does not accept a pixel size of 0, which a very small rect would round to.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    // Keeps Qt from taking a glyph this font lacks from some other font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void MaterialIcons::paint(QPainter& painter, const std::optional<QString>& name, const QRectF& rect, const QColor& color)
{
    const qreal side = qMin(rect.width(), rect.height());
    const std::optional<QChar> glyph = name && fontAvailable() ? codepoint(*name) : std::nullopt;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (glyph) {
        painter.setFont(font(side));
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, QString(*glyph));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // A radius of a sixth makes the circle a third of the side: 24 gives a radius of 4, 8
        // across.
        const qreal r = side / 6;
        painter.drawEllipse(rect.center(), r, r);
    }
    painter.restore();
}

MaterialIconView::MaterialIconView(std::optional<QString> name, const QColor& color, qreal size, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_color(color), m_size(size)
{
    // Clicks reach the widget underneath, so an icon inside a button does not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

void MaterialIconView::setName(std::optional<QString> name)
{
    if (name == m_name)
        return;
    m_name = std::move(name);
    update();
}

void MaterialIconView::setAssetIcon(std::optional<QString> path)
{
    m_asset = std::move(path);
    update();
}

void MaterialIconView::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize MaterialIconView::sizeHint() const { return QSize(qCeil(m_size), qCeil(m_size)); }

void MaterialIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_asset) {
        const QPixmap image(*m_asset);
        if (!image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The image is drawn 18 pixels wide and high whatever the view's size; in a view of 24
            // it starts at 3. An image that fails to load falls through to the glyph.
            const qreal side = 18;
            const QRectF target(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
            painter.drawPixmap(target, image, QRectF(image.rect()));
            return;
        }
    }
    MaterialIcons::paint(painter, m_name, QRectF(rect()), m_color);
}
