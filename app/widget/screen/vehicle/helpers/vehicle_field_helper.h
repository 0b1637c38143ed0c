#pragma once
// The chip and swatch colours of the vehicle form: fuel and gear chips by their upper-case
// names, a colour swatch by its colour's name, a number plate by the colour word it holds.

#include <QColor>
#include <QHash>
#include <QString>

class VehicleFieldHelper {
public:
    static QHash<QString, QColor> getFuelColorMap();
    static QHash<QString, QColor> getGearColorMap();
    // The exact upper-cased name, then the first known colour word it contains; the primary
    // colour when none matches.
    static QColor getVehicleColor(const QString& name);
    // White, yellow, green, black, blue or red when the name contains the word (in this
    // order), olive green for "MILITARY", else transparent.
    static QColor getPlateColor(const QString& name);
};
