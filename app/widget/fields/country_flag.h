#pragma once
// The flag shown beside a calling code. No flag images ship on this platform, so a country is
// drawn as a small badge with its two-letter code, its colours picked by the code so that
// neighbouring rows differ; and the globe of a field with no country chosen.

#include <QRectF>

class QColor;
class QPainter;
struct Country;

struct CountryFlag {
    // The badge filling `rect` (cropped to it) with corners of `radius`.
    static void paint(QPainter& painter, const Country& country, const QRectF& rect, qreal radius);
    // A line globe in the square centred in `rect`.
    static void paintGlobe(QPainter& painter, const QRectF& rect, const QColor& color);
};
