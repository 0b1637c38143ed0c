#pragma once
// The desktop shell's own values: sizes of the sidebar and the top bar, and the colours of
// the rows, the brand kinds and the bar's controls.

#include <QColor>

namespace WebShellStyle {

inline constexpr int kSidebarCollapsedWidth = 64;
inline constexpr int kSidebarExpandedWidth = 260;
inline constexpr int kSidebarAnimationMs = 200;
inline constexpr int kRowAnimationMs = 150;
inline constexpr int kBarHeight = 76; // the brand block and the top bar
inline constexpr int kCollapseBelowWidth = 900;

inline constexpr QRgb kPrimary = 0xFF30328F;
inline constexpr QRgb kActiveBackground = 0xFFF1F0FF;
inline constexpr QRgb kRowTextDepth0 = 0xFF374151;
inline constexpr QRgb kRowTextDepth1 = 0xFF6B7280;
inline constexpr QRgb kRowTextDepth2 = 0xFF9CA3AF;
inline constexpr QRgb kDivider = 0xFFE5E7EB;
inline constexpr QRgb kRetail = 0xFF7C3AED;
inline constexpr QRgb kService = 0xFFEA580C;
inline constexpr QRgb kBusiness = 0xFF30328F;
inline constexpr QRgb kSurface = 0xFFFFFFFF;
inline constexpr QRgb kPageBackground = 0xFFF7F8FA;
inline constexpr QRgb kTitleText = 0xFF111827;
inline constexpr QRgb kMutedText = 0xFF6B7280;
inline constexpr QRgb kButtonHover = 0xFFF3F4F6;
inline constexpr QRgb kDot = 0xFFEF4444;
inline constexpr QRgb kLogout = 0xFFDC2626;
inline constexpr QRgb kLatest = 0xFF16A34A;
inline constexpr QRgb kFocus = 0xFF4F46E5;

// The row background of an active row at `depth`, and the text of an inactive one.
inline QColor activeBackground(int depth)
{
    QColor c = QColor::fromRgba(kActiveBackground);
    c.setAlphaF(depth <= 0 ? 1.0 : depth == 1 ? 0.7 : 0.4);
    return c;
}

inline QColor inactiveText(int depth)
{
    return QColor::fromRgba(depth <= 0 ? kRowTextDepth0 : depth == 1 ? kRowTextDepth1 : kRowTextDepth2);
}

} // namespace WebShellStyle
