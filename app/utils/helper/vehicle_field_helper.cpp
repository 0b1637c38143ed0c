#include "app/utils/helper/vehicle_field_helper.h"

#include "app/widget/app_colors.h"

#include <array>
#include <utility>

namespace {

using Named = std::pair<const char*, QRgb>;

constexpr std::array<Named, 9> kVehicleColors{{{"WHITE", 0xFFFFFFFF},
                                               {"BLACK", 0xFF212121},
                                               {"SILVER", 0xFFC0C0C0},
                                               {"GREY", 0xFF9E9E9E},
                                               {"BLUE", 0xFF1E88E5},
                                               {"RED", 0xFFE53935},
                                               {"BROWN", 0xFF795548},
                                               {"GREEN", 0xFF43A047},
                                               {"YELLOW", 0xFFFDD835}}};

QColor byName(const QString& name, const Named* table, std::size_t size)
{
    const QString key = name.trimmed().toUpper();
    for (std::size_t i = 0; i < size; ++i) {
        if (key == QLatin1String(table[i].first))
            return QColor::fromRgba(table[i].second);
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (!key.isEmpty() && key.contains(QLatin1String(table[i].first)))
            return QColor::fromRgba(table[i].second);
    }
    return AppColors::color(AppColors::primaryColor);
}

} // namespace

QColor VehicleFieldHelper::getVehicleColor(const QString& colorName)
{
    // "GRAY" is the same swatch as "GREY".
    QString name = colorName;
    name.replace(QLatin1String("GRAY"), QLatin1String("GREY"), Qt::CaseInsensitive);
    return byName(name, kVehicleColors.data(), kVehicleColors.size());
}

QColor VehicleFieldHelper::getPlateColor(const QString& plateColorName)
{
    static constexpr std::array<Named, 6> kPlates{{{"WHITE", 0xFFFFFFFF},
                                                   {"YELLOW", 0xFFFDD835},
                                                   {"GREEN", 0xFF43A047},
                                                   {"BLACK", 0xFF212121},
                                                   {"RED", 0xFFE53935},
                                                   {"BLUE", 0xFF1E88E5}}};
    return byName(plateColorName, kPlates.data(), kPlates.size());
}

const QHash<QString, QColor>& VehicleFieldHelper::getFuelColorMap()
{
    static const QHash<QString, QColor> map{{QStringLiteral("PETROL"), QColor(0xFF, 0x98, 0x00)},
                                            {QStringLiteral("DIESEL"), QColor(0x21, 0x96, 0xF3)},
                                            {QStringLiteral("CNG"), QColor(0x4C, 0xAF, 0x50)},
                                            {QStringLiteral("HYBRID"), QColor(0x00, 0x96, 0x88)},
                                            {QStringLiteral("ELECTRIC"), QColor(0x00, 0xBC, 0xD4)},
                                            {QStringLiteral("LPG"), QColor(0xFF, 0x57, 0x22)},
                                            {QStringLiteral("HYDROGEN"), QColor(0x3F, 0x51, 0xB5)}};
    return map;
}

const QHash<QString, QColor>& VehicleFieldHelper::getGearColorMap()
{
    static const QHash<QString, QColor> map{{QStringLiteral("MANUAL"), QColor(0x60, 0x7D, 0x8B)},
                                            {QStringLiteral("AUTOMATIC"), QColor(0x67, 0x3A, 0xB7)},
                                            {QStringLiteral("SEMI-AUTOMATIC"), QColor(0x00, 0x96, 0x88)},
                                            {QStringLiteral("AMT"), QColor(0x79, 0x55, 0x48)},
                                            {QStringLiteral("CVT"), QColor(0x3F, 0x51, 0xB5)},
                                            {QStringLiteral("DCT"), QColor(0xE9, 0x1E, 0x63)}};
    return map;
}
