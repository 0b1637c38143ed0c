#pragma once
// The colours the vehicle fields of forms draw with: a swatch per vehicle or number-plate
// colour name, and chip colours for fuel and gear types by their upper-cased names.

#include <QColor>
#include <QHash>
#include <QString>

class VehicleFieldHelper {
public:
    // Exact names first (WHITE, BLACK, SILVER, GREY, BLUE, RED, BROWN, GREEN, YELLOW), then a
    // name containing one of them, else the primary colour.
    static QColor getVehicleColor(const QString& colorName);
    static QColor getPlateColor(const QString& plateColorName);
    static const QHash<QString, QColor>& getFuelColorMap();
    static const QHash<QString, QColor>& getGearColorMap();
};
