/*
 * Holds the colours as compile-time 0xAARRGGBB numbers, grouped by the control that uses them, and
 * turns one into a QColor through color(). Several names share a value, for instance searchError,
 * choiceError and bellDot, but each is a separate constant, so changing one leaves the others as
 * they are. Tags bundle the three colours of a small label so that they are passed around
 * together.
 */
#pragma once
// Colours of the kit's input fields, dropdowns, search boxes and pickers. Widgets take them
// from here by name, like AppColors, so no control carries a bare colour value.

#include <QColor>

struct FieldColors {
    // The shared looks of the flagged fields.
    static constexpr QRgb error = 0xFFE57373;
    static constexpr QRgb errorFill = 0xFFFFF7F7;
    static constexpr QRgb valid = 0xFF48BB78;
    static constexpr QRgb validLabel = 0xFF38A169;
    static constexpr QRgb validFill = 0xFFF7FDF9;
    static constexpr QRgb restOutline = 0xFF94A3B8;
    static constexpr QRgb restLabel = 0xFF475569;
    static constexpr QRgb restHint = 0xFF94A3B8;
    static constexpr QRgb disabledFill = 0xFFF3F4F6;
    static constexpr QRgb disabledOutline = 0xFFE5E7EB;

    // Floating option list of the bordered field.
    static constexpr QRgb listFill = 0xFFF9FAFB;
    static constexpr QRgb listLine = 0xFFE5E7EB;
    static constexpr QRgb listHeader = 0xFF6B7280;
    static constexpr QRgb markerOff = 0xFFD1D5DB;
    static constexpr QRgb rowHighlight = 0xFFEEF2FF;
    static constexpr QRgb rowHighlightBar = 0xFF30328F;
    static constexpr QRgb arrowMuted = 0xFF4B5563;
    static constexpr QRgb emptyGrey = 0xFF9CA3AF;
    // The leading byte is the opacity: 0x1A is 26 of 255, about 10 percent black.
    static constexpr QRgb shadow = 0x1A000000;

    // Search box.
    static constexpr QRgb searchDesktopOutline = 0xFFE8ECF0;
    static constexpr QRgb searchError = 0xFFEF4444;
    static constexpr QRgb searchErrorFill = 0xFFFEF2F2;
    static constexpr QRgb searchDesktopIcon = 0xFF9CA3AF;
    static constexpr QRgb searchDesktopText = 0xFF1A1D23;
    static constexpr QRgb searchNarrowIcon = 0xFF4B5563;
    static constexpr QRgb searchNarrowText = 0xFF64748B;
    // Fainter than the list's shadow: 0x0F is 15 of 255, about 6 percent.
    static constexpr QRgb searchNarrowShadow = 0x0F000000;

    // Compact dropdown.
    static constexpr QRgb compactOutline = 0xFFE2E8F0;
    static constexpr QRgb compactText = 0xFF1E293B;
    static constexpr QRgb compactHint = 0xFFB0B0B0;
    static constexpr QRgb compactLabel = 0xFF64748B;
    static constexpr QRgb compactClear = 0xFF94A3B8;

    // Suggestion rows and tags.
    static constexpr QRgb slate = 0xFF4B5563;
    static constexpr QRgb darkSlate = 0xFF1E293B;
    static constexpr QRgb panelBorder = 0xFFE5E7EB;
    // Not quite opaque: 0xFA is 250 of 255, about 98 percent, so a little of what lies behind
    // shows through.
    static constexpr QRgb panelFill = 0xFAFFFFFF;
    // The members are filled by position in the constants below, so their order here must stay
    // border, fill, text.
    struct Tag {
        QRgb border;
        QRgb fill;
        QRgb text;
    };
    // Border and fill are equal in this tag and the next two, so they show no visible outline; the
    // tags after them have a darker border.
    static constexpr Tag fuelTag{0xFFFFF7ED, 0xFFFFF7ED, 0xFFC2410C};
    static constexpr Tag automaticTag{0xFFF0FDF4, 0xFFF0FDF4, 0xFF15803D};
    static constexpr Tag gearTag{0xFFF1F5F9, 0xFFF1F5F9, 0xFF475569};
    static constexpr Tag tradingTag{0xFFBFDBFE, 0xFFEFF6FF, 0xFF1E40AF};
    static constexpr Tag profitLossTag{0xFFBBF7D0, 0xFFF0FDF4, 0xFF15803D};
    static constexpr Tag balanceSheetTag{0xFFFED7AA, 0xFFFFF7ED, 0xFFC2410C};
    static constexpr Tag otherTag{0xFFE2E8F0, 0xFFF1F5F9, 0xFF475569};

    // Scope chip of the speech field.
    static constexpr Tag yourScopeChip{0xFFBFDBFE, 0xFFEFF6FF, 0xFF1D4ED8};
    static constexpr Tag allScopeChip{0xFFE2E8F0, 0xFFF1F5F9, 0xFF475569};

    // Form sections and choice pickers.
    static constexpr QRgb sectionTitle = 0xFF334155;
    static constexpr QRgb sectionArrow = 0xFF64748B;
    static constexpr QRgb choiceOutline = 0xFFE2E8F0;
    static constexpr QRgb choiceText = 0xFF64748B;
    static constexpr QRgb choiceHint = 0xFF94A3B8;
    static constexpr QRgb choiceError = 0xFFEF4444;
    static constexpr QRgb choiceErrorFill = 0xFFFEF2F2;
    static constexpr QRgb switchTrack = 0xFFF1F5F9;
    static constexpr QRgb debit = 0xFFDC2626;
    static constexpr QRgb credit = 0xFF16A34A;
    static constexpr QRgb paletteName = 0xFF64748B;

    // Location line and bell of the customer home.
    static constexpr QRgb locationTitle = 0xFF1E293B;
    static constexpr QRgb locationCaption = 0xFF64748B;
    static constexpr QRgb bellCircle = 0xFFF1F5F9;
    static constexpr QRgb bellDot = 0xFFEF4444;

    // fromRgba keeps the alpha byte. The QColor constructor that takes a QRgb ignores it, which
    // would turn shadow into solid black and panelFill into opaque white.
    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
};
