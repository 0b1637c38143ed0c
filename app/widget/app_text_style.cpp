/*
 * Turns a colour, weight and size into a QFont and a widget palette. The textStyleW functions go
 * through getAppTextStyle, which stores the fallback family in the style, and font() reads it from
 * there.
 */
#include "app/widget/app_text_style.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace {

// Resolved once: text styles are built on every render of every text.
const QStringList& fallbackFamilies()
{
    // The font database is asked on the first call only, so the fallback font must be registered
    // before any style is built; otherwise the list stays empty.
    static const QStringList families = [] {
        const QString wanted = QString::fromLatin1(kAppFallbackFontFamily);
        return QFontDatabase::families().contains(wanted) ? QStringList{wanted} : QStringList{};
    }();
    return families;
}

// Weights other than 500, 600 and 700 become Normal, even 800.
QFont::Weight qtWeight(int weight)
{
    switch (weight) {
    case 500: return QFont::Medium;
    case 600: return QFont::DemiBold;
    case 700: return QFont::Bold;
    default: return QFont::Normal;
    }
}

} // namespace

QFont AppTextStyle::font() const
{
    QFont f;
    QStringList families{QString::fromLatin1(kAppFontFamily)};
    families += fallbackFamilies;
    f.setFamilies(families);
    // Sizes are logical pixels; Qt's point sizes follow the screen's logical DPI (96 = 1:1 at 72/96).
    f.setPointSizeF(size * 72.0 / 96.0);
    f.setWeight(qtWeight(weight));
    f.setItalic(italic);
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return f;
}

void AppTextStyle::applyTo(QWidget* widget) const
{
    widget->setFont(font());
    QPalette palette = widget->palette();
    // Labels, text fields and buttons read different roles, hence three. Without a colour group,
    // setColor covers the disabled state too.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

AppTextStyle getAppTextStyle(const QColor& color, int weight, qreal size, bool italic, std::optional<qreal> letterSpacing)
{
    // Filled by position: size precedes weight in the struct, the reverse of the parameters here.
    return AppTextStyle{color, size, weight, italic, letterSpacing, fallbackFamilies()};
}

AppTextStyle textStyleW400(const QColor& color, qreal size, bool italic) { return getAppTextStyle(color, 400, size, italic); }
AppTextStyle textStyleW500(const QColor& color, qreal size, bool italic) { return getAppTextStyle(color, 500, size, italic); }
AppTextStyle textStyleW600(const QColor& color, qreal size) { return getAppTextStyle(color, 600, size); }
AppTextStyle textStyleW700(const QColor& color, qreal size) { return getAppTextStyle(color, 700, size); }
