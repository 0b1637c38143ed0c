/*
 * Turns fuel, gear, paint and plate names into display colors. Fuel and gear come back as whole
 * maps for the caller to look up, while paint and plate names are matched here, ignoring case,
 * against ordered word lists. No state changes between calls, so the methods can be called in any
 * order.
 */
#include "app/widget/screen/vehicle/helpers/vehicle_field_helper.h"

#include "app/widget/app_colors.h"

#include <QList>
#include <utility>

QHash<QString, QColor> VehicleFieldHelper::getFuelColorMap()
{
    // Keys are upper case and QHash compares exactly, so "Petrol" finds nothing unless the caller
    // upper-cases it first. Each call builds a new map.
    return {{QStringLiteral("PETROL"), QColor(0xE5, 0x39, 0x35)},   {QStringLiteral("DIESEL"), QColor(0x37, 0x47, 0x4F)},
            {QStringLiteral("CNG"), QColor(0x43, 0xA0, 0x47)},      {QStringLiteral("HYBRID"), QColor(0x00, 0x89, 0x7B)},
            {QStringLiteral("ELECTRIC"), QColor(0x1E, 0x88, 0xE5)}, {QStringLiteral("LPG"), QColor(0xFB, 0x8C, 0x00)},
            {QStringLiteral("HYDROGEN"), QColor(0x5E, 0x35, 0xB1)}};
}

QHash<QString, QColor> VehicleFieldHelper::getGearColorMap()
{
    // Keys are the full labels, punctuation included: "DCT" alone does not match.
    return {{QStringLiteral("MANUAL"), QColor(0x6D, 0x4C, 0x41)},
            {QStringLiteral("AUTOMATIC"), QColor(0x1E, 0x88, 0xE5)},
            {QStringLiteral("SEMI-AUTOMATIC/AMT"), QColor(0x00, 0x89, 0x7B)},
            {QStringLiteral("DCT (DUAL CLUTCH TRANSMISSION)"), QColor(0x8E, 0x24, 0xAA)}};
}

QColor VehicleFieldHelper::getVehicleColor(const QString& name)
{
    static const QList<std::pair<QString, QColor>> known{
        {QStringLiteral("WHITE"), QColor(0xFF, 0xFF, 0xFF)},  {QStringLiteral("BLACK"), QColor(0x21, 0x21, 0x21)},
        {QStringLiteral("SILVER"), QColor(0xC0, 0xC0, 0xC0)}, {QStringLiteral("GREY"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("GRAY"), QColor(0x80, 0x80, 0x80)},   {QStringLiteral("RED"), QColor(0xD3, 0x2F, 0x2F)},
        {QStringLiteral("BLUE"), QColor(0x19, 0x76, 0xD2)},   {QStringLiteral("GREEN"), QColor(0x38, 0x8E, 0x3C)},
        {QStringLiteral("YELLOW"), QColor(0xFB, 0xC0, 0x2D)}, {QStringLiteral("ORANGE"), QColor(0xF5, 0x7C, 0x00)},
        {QStringLiteral("BROWN"), QColor(0x6D, 0x4C, 0x41)},  {QStringLiteral("MAROON"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("BEIGE"), QColor(0xF5, 0xF5, 0xDC)},  {QStringLiteral("GOLD"), QColor(0xD4, 0xAF, 0x37)},
        {QStringLiteral("PURPLE"), QColor(0x7B, 0x1F, 0xA2)}, {QStringLiteral("PINK"), QColor(0xE9, 0x1E, 0x63)},
    };
    const QString upper = name.trimmed().toUpper();
    // A whole-name match is tried first, so a listed word that contains another one still gets its
    // own color.
    for (const auto& [word, color] : known)
        if (upper == word)
            return color;
    // List order decides between several words: "Blue Black" gives black, because BLACK is listed
    // before BLUE.
    for (const auto& [word, color] : known)
        if (upper.contains(word))
            return color;
    // An empty or unknown name ends here, with the theme's primary color.
    return AppColors::color(AppColors::primaryColor);
}

QColor VehicleFieldHelper::getPlateColor(const QString& name)
{
    const QString upper = name.toUpper();
    static const QList<std::pair<QString, QColor>> words{
        {QStringLiteral("WHITE"), QColor(0xFF, 0xFF, 0xFF)}, {QStringLiteral("YELLOW"), QColor(0xFB, 0xC0, 0x2D)},
        {QStringLiteral("GREEN"), QColor(0x38, 0x8E, 0x3C)}, {QStringLiteral("BLACK"), QColor(0x21, 0x21, 0x21)},
        {QStringLiteral("BLUE"), QColor(0x19, 0x76, 0xD2)},  {QStringLiteral("RED"), QColor(0xD3, 0x2F, 0x2F)},
    };
    // The first listed word wins, not the first in the name: "Black with yellow" gives yellow.
    for (const auto& [word, color] : words)
        if (upper.contains(word))
            return color;
    // Checked after the colors, so "Military Green" gives the plain green and not this olive.
    if (upper.contains(QLatin1String("MILITARY")))
        return QColor(0x55, 0x6B, 0x2F);
    // Unlike the paint lookup, no match gives a color with alpha 0, which paints nothing.
    return QColor(Qt::transparent);
}
