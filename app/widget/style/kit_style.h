#pragma once
// The application-wide look of the parts Qt draws itself: slim scroll bars without arrow
// buttons, the kit's focus ring instead of a dotted rectangle, and frameless scroll areas.
// Installed once on the application, so no widget styles its own scroll bars.

#include <QProxyStyle>

class KitStyle final : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kScrollBarExtent = 10;
    static constexpr int kScrollBarMargin = 2;
    static constexpr int kSliderMinimum = 32;

    KitStyle();

    // Makes the kit's style the application's (idempotent).
    static void install();
    // Whether `style` is the kit's, directly or under a widget's style sheet.
    static bool isKitStyle(const QStyle* style);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
