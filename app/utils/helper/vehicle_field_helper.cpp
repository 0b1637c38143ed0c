/*
 * Turns the names of paint colours, number plates, fuels and gearboxes into display colours. Paint
 * and plate names are put in upper case and searched for known words, and the order of a table
 * decides when several words fit. Fuels and gearboxes are handed out as maps for the caller to
 * look up.
 */
#include "app/utils/helper/vehicle_field_helper.h"

#include <array>
#include <utility>

namespace {

using Named = std::pair<const char*, QRgb>;

// Written as 0xAARRGGBB, where the leading FF means opaque: kBlue is red 33, green 150, blue 243.
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kGrey = 0xFF9E9E9E, kBlue = 0xFF2196F3,
               kRed = 0xFFF44336, kBrown = 0xFF795548, kGreen = 0xFF4CAF50, kYellow = 0xFFFFEB3B,
               kOrange = 0xFFFF9800, kBlueGrey = 0xFF607D8B, kDeepPurple = 0xFF673AB7, kRedAccent = 0xFFFF5252,
               kTeal = 0xFF009688, kCyan = 0xFF00BCD4, kDeepOrange = 0xFFFF5722, kIndigo = 0xFF3F51B5,
               kPrimary = 0xFF3E3C98, kOliveGreen = 0xFF3F6212;

// Gives the first entry, in table order, whose name occurs anywhere in the text, even inside a
// longer word, or nullptr. The comparison is case-sensitive, so the text must be in upper case.
// The result points into the table, which therefore has to outlive it.
template <std::size_t N>
const Named* firstContained(const QString& upper, const std::array<Named, N>& table)
{
    for (const Named& entry : table)
        if (upper.contains(QLatin1String(entry.first)))
            return &entry;
    return nullptr;
}

} // namespace

// Goes from the narrowest match to the widest: the whole name, a two-word shade, a single word,
// and last kPrimary, which an empty name also gets. "Silver" matches whole and gives 0xFFE5E7EB,
// while "Dark Silver" is found only by its word and gives 0xFFD1D5DB.
QColor VehicleFieldHelper::getVehicleColor(const QString& colorName)
{
    static constexpr std::array<Named, 9> kExact{{{"WHITE", kWhite}, {"BLACK", kBlack}, {"SILVER", 0xFFE5E7EB},
                                                  {"GREY", kGrey}, {"BLUE", kBlue}, {"RED", kRed},
                                                  {"BROWN", kBrown}, {"GREEN", kGreen}, {"YELLOW", kYellow}}};
    // Searched before the single words because each of these names contains one: "Dark Olive
    // Green" would otherwise come out as plain green.
    static constexpr std::array<Named, 4> kCompound{{{"METALLIC BLUE", 0xFF1E3A8A}, {"OLIVE GREEN", kOliveGreen},
                                                     {"STEEL GREY", 0xFF4B5563}, {"SILVER BLUE", 0xFF94A3B8}}};
    // BLACK before WHITE: "Black and White" is black.
    static constexpr std::array<Named, 11> kWords{{{"BLACK", kBlack}, {"WHITE", kWhite}, {"BLUE", kBlue},
                                                   {"GREEN", kGreen}, {"GREY", kGrey}, {"GRAY", kGrey},
                                                   {"SILVER", 0xFFD1D5DB}, {"RED", kRed}, {"YELLOW", kYellow},
                                                   {"BROWN", kBrown}, {"ORANGE", kOrange}}};
    const QString upper = colorName.toUpper();
    for (const Named& entry : kExact)
        if (upper == QLatin1String(entry.first))
            return QColor::fromRgba(entry.second);
    if (const Named* hit = firstContained(upper, kCompound))
        return QColor::fromRgba(hit->second);
    if (const Named* hit = firstContained(upper, kWords))
        return QColor::fromRgba(hit->second);
    return QColor::fromRgba(kPrimary);
}

// One contained word is enough, and the earlier table entry wins: "Black on Yellow" gives yellow.
QColor VehicleFieldHelper::getPlateColor(const QString& plateColorName)
{
    static constexpr std::array<Named, 7> kPlates{{{"WHITE", kWhite}, {"YELLOW", kYellow}, {"GREEN", kGreen},
                                                   {"BLACK", kBlack}, {"BLUE", kBlue}, {"RED", kRed},
                                                   {"MILITARY", kOliveGreen}}};
    if (const Named* hit = firstContained(plateColorName.toUpper(), kPlates))
        return QColor::fromRgba(hit->second);
    // Alpha 0 makes an unknown plate fully transparent, which keeps it distinct from the opaque
    // black.
    return QColor::fromRgba(0x00000000);
}

// Keys are matched exactly, so a fuel name has to be in upper case for the lookup. QHash::value()
// gives an invalid QColor for a name that is not listed.
QHash<QString, QColor> VehicleFieldHelper::getFuelColorMap()
{
    return {{QStringLiteral("PETROL"), QColor::fromRgba(kOrange)},   {QStringLiteral("DIESEL"), QColor::fromRgba(kBlue)},
            {QStringLiteral("CNG"), QColor::fromRgba(kGreen)},       {QStringLiteral("HYBRID"), QColor::fromRgba(kTeal)},
            {QStringLiteral("ELECTRIC"), QColor::fromRgba(kCyan)},   {QStringLiteral("LPG"), QColor::fromRgba(kDeepOrange)},
            {QStringLiteral("HYDROGEN"), QColor::fromRgba(kIndigo)}};
}

// The keys are whole labels: "DCT" or "AMT" alone finds nothing.
QHash<QString, QColor> VehicleFieldHelper::getGearColorMap()
{
    return {{QStringLiteral("MANUAL"), QColor::fromRgba(kBlueGrey)},
            {QStringLiteral("AUTOMATIC"), QColor::fromRgba(kPrimary)},
            {QStringLiteral("SEMI-AUTOMATIC/AMT"), QColor::fromRgba(kDeepPurple)},
            {QStringLiteral("DCT (DUAL CLUTCH TRANSMISSION)"), QColor::fromRgba(kRedAccent)}};
}
