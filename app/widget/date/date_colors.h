#pragma once
// Colours of the date, preset, picker, filter and option controls that the shared palette does
// not hold. Widgets take them from here by name, like AppColors.

#include <QColor>

struct DateColors {
    // Preset dropdown.
    static constexpr QRgb presetAccent = 0xFF30328F;
    static constexpr QRgb presetAccentFill = 0xFFF1F0FF;
    static constexpr QRgb presetRestOutline = 0xFFE8ECF0;
    static constexpr QRgb presetRestText = 0xFF6B7280;
    static constexpr QRgb presetHeading = 0xFF9CA3AF;
    static constexpr QRgb clearRed = 0xFFEF4444;
    static constexpr QRgb clearRedFill = 0xFFFEF2F2;
    static constexpr QRgb menuShadow = 0x1F000000;

    // Calendars, range and number pickers.
    static constexpr QRgb tileOutline = 0xFFE5E7EB;
    static constexpr QRgb rangeFill = 0xFFE5E3F7;
    static constexpr QRgb mutedText = 0xFF6B7280;
    static constexpr QRgb disabledText = 0xFFC4C4C4;
    static constexpr QRgb divider = 0xFFE5E7EB;

    // Filter sheet, its sections and the search and filter row.
    static constexpr QRgb chipSelected = 0xFF1E293B;
    static constexpr QRgb chipOutline = 0xFFE2E8F0;
    static constexpr QRgb chipCount = 0xFF64748B;
    static constexpr QRgb sectionHeading = 0xFF64748B;
    static constexpr QRgb handle = 0xFFD1D5DB;
    static constexpr QRgb closeCircle = 0xFFF1F5F9;
    static constexpr QRgb inputOutline = 0xFFE2E8F0;
    static constexpr QRgb darkButton = 0xFF1E293B;
    static constexpr QRgb filterShadow = 0x14000000;
    static constexpr QRgb checkboxOff = 0xFF94A3B8;
    static constexpr QRgb greyText = 0xFF64748B;

    // Option sheet.
    static constexpr QRgb markerOff = 0xFFD1D5DB;
    static constexpr QRgb pillFill = 0xFFF3F4F6;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
};
