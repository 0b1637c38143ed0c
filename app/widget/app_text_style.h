#pragma once
// The text styles of the application: one typeface (Inter) with Noto Sans Gujarati as its
// fallback, so Gujarati text renders while Latin text stays in Inter.

#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

struct AppTextStyle {
    QColor color;
    qreal size = 14; // logical pixels
    int weight = 400;
    bool italic = false;
    std::optional<qreal> letterSpacing;
    QStringList fallbackFamilies;

    QFont font() const;
    // Sets the widget's font and text colour to this style.
    void applyTo(QWidget* widget) const;

    bool operator==(const AppTextStyle&) const = default;
};

// The two families as this machine's fonts name them.
inline constexpr const char* kAppFontFamily = "Inter";
inline constexpr const char* kAppFallbackFontFamily = "Noto Sans Gujarati";

AppTextStyle getAppTextStyle(const QColor& color, int weight, qreal size, bool italic = false,
                             std::optional<qreal> letterSpacing = std::nullopt);
// The context argument of the original calls is dropped: it never changed the style.
AppTextStyle textStyleW400(const QColor& color, qreal size, bool italic = false);
AppTextStyle textStyleW500(const QColor& color, qreal size, bool italic = false);
AppTextStyle textStyleW600(const QColor& color, qreal size);
AppTextStyle textStyleW700(const QColor& color, qreal size);
