#include "app/web/web_theme.h"

#include "app/widget/app_colors.h"

#include <QMarginsF>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>
#include <QHash>
#include <QImage>
#include <QTransform>
#include <QRectF>
#include <algorithm>
#include <cmath>

QList<BoxShadow> WebTheme::cardShadow()
{
    return {BoxShadow{AppColors::color(AppColors::webCardShadow), QPointF(0, 6), 14}};
}

QList<BoxShadow> WebTheme::sidebarShadow()
{
    return {BoxShadow{AppColors::color(AppColors::webSidebarShadow), QPointF(2, 0), 16}};
}

namespace {

// Rings one pixel apart from the blur's outer edge inwards; their alphas add up to the
// shadow's colour at the box edge and fade to nothing at the blur's reach.
void paintRings(QPainter& painter, const QRectF& box, qreal radius, const QList<BoxShadow>& shadows)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const BoxShadow& shadow : shadows) {
        const int steps = std::max(1, int(std::ceil(shadow.blurRadius)));
        const QRectF base = box.translated(shadow.offset).adjusted(-shadow.spreadRadius, -shadow.spreadRadius,
                                                                   shadow.spreadRadius, shadow.spreadRadius);
        QColor layer = shadow.color;
        layer.setAlphaF(shadow.color.alphaF() / steps);
        painter.setBrush(layer);
        for (int i = steps; i >= 1; --i) {
            const qreal grow = shadow.blurRadius * qreal(i) / steps - shadow.blurRadius / 2;
            const QRectF r = base.adjusted(-grow, -grow, grow, grow);
            painter.drawRoundedRect(r, std::max<qreal>(0, radius + grow), std::max<qreal>(0, radius + grow));
        }
    }
    painter.restore();
}

// The shadow of a box whose sides are longer than twice `corner`: a small box with the same
// pixel fractions, painted once into an image. Past `corner` from each side every ring is
// straight, so one pixel row and column of that image stand for the whole middle.
struct ShadowPatch {
    QImage image;
    int pad = 0;
};

const ShadowPatch& shadowPatch(const QRectF& box, qreal radius, const QList<BoxShadow>& shadows, int corner, int pad, const QSizeF& small)
{
    static QHash<QString, ShadowPatch> cache;
    const QPointF frac(box.left() - std::floor(box.left()), box.top() - std::floor(box.top()));
    QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(radius).arg(frac.x()).arg(frac.y()).arg(small.width()).arg(small.height()).arg(corner).arg(pad);
    for (const BoxShadow& s : shadows)
        key += QStringLiteral("|%1 %2 %3 %4 %5").arg(s.color.rgba()).arg(s.offset.x()).arg(s.offset.y()).arg(s.blurRadius).arg(s.spreadRadius);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // Sizes and fractions seen in one session are few; a cache that grows past that starts over.
    if (cache.size() > 64)
        cache.clear();
    const QRectF smallBox(QPointF(pad + frac.x(), pad + frac.y()), small);
    ShadowPatch patch;
    patch.pad = pad;
    patch.image = QImage(int(std::ceil(smallBox.right())) + pad, int(std::ceil(smallBox.bottom())) + pad, QImage::Format_ARGB32_Premultiplied);
    patch.image.fill(Qt::transparent);
    QPainter p(&patch.image);
    p.setRenderHint(QPainter::Antialiasing);
    paintRings(p, smallBox, radius, shadows);
    p.end();
    return *cache.insert(key, std::move(patch));
}

} // namespace

void WebTheme::paintShadows(QPainter& painter, const QRectF& box, qreal radius, const QList<BoxShadow>& shadows)
{
    // Each ring filled across a large panel blends every pixel of it once per ring: on a full
    // window that is the bulk of a paint. The fast path draws a cached patch instead, for an
    // untransformed painter on a device of one pixel per unit (else the rings are painted).
    qreal corner = radius;
    QMarginsF reach = extent(shadows);
    for (const BoxShadow& s : shadows)
        corner = std::max(corner, std::max(std::abs(s.offset.x()), std::abs(s.offset.y())) + std::abs(s.spreadRadius) + std::max(s.blurRadius / 2, radius));
    const int k = int(std::ceil(corner)) + 2;
    const int pad = int(std::ceil(std::max({reach.left(), reach.top(), reach.right(), reach.bottom(), qreal(0)}))) + 2;
    const QPaintDevice* device = painter.device();
    const bool plain = painter.worldTransform().type() <= QTransform::TxTranslate && painter.worldTransform().dx() == std::floor(painter.worldTransform().dx())
                       && painter.worldTransform().dy() == std::floor(painter.worldTransform().dy()) && device && device->devicePixelRatio() == 1.0;
    const int midX = int(std::floor(box.width())) - (2 * k + 1);
    const int midY = int(std::floor(box.height())) - (2 * k + 1);
    if (!plain || midX <= 0 || midY <= 0 || shadows.isEmpty()) {
        paintRings(painter, box, radius, shadows);
        return;
    }
    const QSizeF small(box.width() - midX, box.height() - midY);
    const ShadowPatch& patch = shadowPatch(box, radius, shadows, k, pad, small);
    const QImage& image = patch.image;
    // The image's origin falls here; its column and row `pad + k` are the straight middle.
    const int ox = int(std::floor(box.left())) - pad;
    const int oy = int(std::floor(box.top())) - pad;
    const int cut = pad + k;
    const int srcX[4] = {0, cut, cut + 1, image.width()};
    const int srcY[4] = {0, cut, cut + 1, image.height()};
    const int dstX[4] = {ox, ox + cut, ox + cut + midX + 1, ox + image.width() + midX};
    const int dstY[4] = {oy, oy + cut, oy + cut + midY + 1, oy + image.height() + midY};
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect source(QPoint(srcX[col], srcY[row]), QPoint(srcX[col + 1] - 1, srcY[row + 1] - 1));
            const QRect target(QPoint(dstX[col], dstY[row]), QPoint(dstX[col + 1] - 1, dstY[row + 1] - 1));
            if (row == 1 && col == 1) {
                // One colour across the middle: a plain fill, the cheapest there is.
                const QRgb middle = image.pixel(cut, cut);
                if (qAlpha(middle) > 0)
                    painter.fillRect(target, QColor::fromRgba(qUnpremultiply(middle)));
                continue;
            }
            painter.drawImage(target, image, source);
        }
    }
    painter.restore();
}

QMarginsF WebTheme::extent(const QList<BoxShadow>& shadows)
{
    QMarginsF out;
    for (const BoxShadow& s : shadows) {
        const qreal reach = s.blurRadius / 2 + s.spreadRadius;
        out.setLeft(std::max(out.left(), reach - s.offset.x()));
        out.setRight(std::max(out.right(), reach + s.offset.x()));
        out.setTop(std::max(out.top(), reach - s.offset.y()));
        out.setBottom(std::max(out.bottom(), reach + s.offset.y()));
    }
    return out;
}

void WebTheme::styleScrollBars(QAbstractScrollArea* area)
{
    const QString handle = AppColors::color(AppColors::webScrollHandle).name();
    const QString hover = AppColors::color(AppColors::webScrollHandleHover).name();
    const QString sheet = QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
        "QScrollBar::handle { background: %1; border-radius: 3px; }"
        "QScrollBar::handle:vertical { min-height: 32px; }"
        "QScrollBar::handle:horizontal { min-width: 32px; }"
        "QScrollBar::handle:hover { background: %2; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                              .arg(handle, hover);
    area->verticalScrollBar()->setStyleSheet(sheet);
    area->horizontalScrollBar()->setStyleSheet(sheet);
}
