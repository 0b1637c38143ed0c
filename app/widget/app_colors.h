#pragma once
// The application's one palette; screens take every colour from here.

#include <QColor>

struct AppColors {
    static constexpr QRgb primaryColor = 0xFF3E3C98;
    static constexpr QRgb blue700 = primaryColor;
    static constexpr QRgb blue600 = 0xFF5452B6;
    static constexpr QRgb blue500 = 0xFF7A78C9;
    static constexpr QRgb primaryMedium = blue500;
    static constexpr QRgb blue200 = 0xFFCBC7F0;
    static constexpr QRgb blue100 = 0xFFE5E3F7;
    static constexpr QRgb blue50 = 0xFFF2F1FB;
    static constexpr QRgb background = 0xFFF7F6F2;
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb redesignBackground = white;
    static constexpr QRgb border = 0xFFE4E4E4;
    static constexpr QRgb redesignSectionBorder = 0xFF94A3B8;
    static constexpr QRgb textFormFieldBackground = 0xFFF7F8F9;
    static constexpr QRgb blackText = 0xFF000000;
    static constexpr QRgb redText = 0xFFF04319;
    static constexpr QRgb red700 = 0xFFD32F2F;
    static constexpr QRgb green = 0xFF4CAF50;
    static constexpr QRgb greenBorder = 0xFF4CAF50;
    static constexpr QRgb green700 = 0xFF388E3C;
    // Named 700 but it is the orange of shade 500; screens rely on this exact colour.
    static constexpr QRgb orange700 = 0xFFFF9800;
    static constexpr QRgb orange200 = 0xFFFFCC80;
    static constexpr QRgb grey = 0xFF9E9E9E;
    static constexpr QRgb grey50 = 0xFFFAFAFA;
    static constexpr QRgb grey100 = 0xFFF5F5F5;
    static constexpr QRgb grey200 = 0xFFEEEEEE;
    static constexpr QRgb grey300 = 0xFFE0E0E0;
    static constexpr QRgb grey400 = 0xFFBDBDBD;
    static constexpr QRgb grey500 = 0xFF9E9E9E;
    static constexpr QRgb grey600 = 0xFF757575;
    static constexpr QRgb grey700 = 0xFF616161;
    static constexpr QRgb grey900 = 0xFF212121;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
};
