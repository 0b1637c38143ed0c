#pragma once
// Colours of single kit controls that the shared palette does not hold. Widgets take them
// from here by name, like AppColors, so no control carries a bare colour value.

#include <QColor>

struct KitColors {
    // Spinner of paged lists.
    static constexpr QRgb spinnerArc = 0xFF1A1A18;
    static constexpr QRgb spinnerTrack = 0xFFE8E7E3;
    static constexpr QRgb spinnerText = 0xFF9A9A96;

    // Employee avatar: no name, and the "all employees" entry.
    static constexpr QRgb avatarEmptyBackground = 0xFFF1F5F9;
    static constexpr QRgb avatarEmptyIcon = 0xFF64748B;
    static constexpr QRgb avatarAllBackground = 0xFF0F172A;

    // Segmented tab bar track.
    static constexpr QRgb segmentTrack = 0xFFF3F4F6;

    // Avatar colour pairs (background, initials), picked by the name's hash.
    struct AvatarPair {
        QRgb background{};
        QRgb initials{};
    };
    static constexpr AvatarPair avatarPairs[7] = {
        {0xFFEEF2FF, 0xFF4F46E5}, // indigo
        {0xFFECFDF5, 0xFF059669}, // emerald
        {0xFFFFF7ED, 0xFFEA580C}, // orange
        {0xFFF5F3FF, 0xFF7C3AED}, // violet
        {0xFFFFF1F2, 0xFFE11D48}, // rose
        {0xFFF0FDFA, 0xFF0D9488}, // teal
        {0xFFEFF6FF, 0xFF2563EB}, // blue
    };

    // Toasts: background, accent and text of each kind.
    static constexpr QRgb toastErrorBackground = 0xFFFFEBEE;
    static constexpr QRgb toastErrorAccent = 0xFFF44336;
    static constexpr QRgb toastSuccessBackground = 0xFFE8F5E9;
    static constexpr QRgb toastInfoBackground = 0xFFE3F2FD;
    static constexpr QRgb toastInfoBorder = 0xFF64B5F6;
    static constexpr QRgb toastInfoIcon = 0xFF1976D2;
    static constexpr QRgb toastInfoText = 0xFF0D47A1;

    // Dialog texts and the cancel button.
    static constexpr QRgb dialogMessage = 0xFF6B7280;
    static constexpr QRgb dialogCancelText = 0xFF4B5563;
    static constexpr QRgb dialogCancelFill = 0xFFF3F4F6;
    static constexpr QRgb infoCardText = 0xFF1E293B;
};
