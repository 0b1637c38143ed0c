#pragma once
// The colours of the vehicle forms' choice chips: a vehicle or number-plate colour by its name,
// and the fuel and gear chips by their upper-case names.

#include <QColor>
#include <QHash>
#include <QString>

class VehicleFieldHelper {
public:
    // An exact name, then a compound name it contains (METALLIC BLUE before BLUE), then the first
    // plain colour word it contains; the primary colour when none matches. Not trimmed.
    static QColor getVehicleColor(const QString& colorName);
    // The first of WHITE, YELLOW, GREEN, BLACK, BLUE, RED, MILITARY the name contains; else
    // transparent.
    static QColor getPlateColor(const QString& plateColorName);
    static QHash<QString, QColor> getFuelColorMap();
    static QHash<QString, QColor> getGearColorMap();
};
