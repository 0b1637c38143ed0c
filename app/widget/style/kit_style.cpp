/*
 * Replaces Fusion's geometry and drawing for scroll bars, focus rectangles and plain scroll areas,
 * and passes the rest on to it. One calculation drives the scroll bar: sliderRect() places the
 * handle, subControlRect() derives the page areas around it, and both hit testing and painting ask
 * subControlRect(), so what is drawn and what reacts to the pointer agree. The metrics and hints
 * give Qt's own widgets the matching sizes and click behaviour. polish() turns on the hover
 * tracking that the handle's darker colour depends on.
 */
#include "app/widget/style/kit_style.h"

#include "app/widget/app_colors.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The handle's share of the groove is the page's share of the whole content: with a 396 px groove,
// values 0 to 1,200 and a page of 400 it is 396 * 400 / 1,600 = 99 px, which leaves 297 px of
// travel. An empty range fills the groove.
QRect sliderRect(const QStyleOptionSlider& bar, const QRect& groove, int minimum)
{
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? groove.width() : groove.height();
    // Worked out in 64 bits, since both the difference of two ints and the product with the length
    // below can exceed an int.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int sliderLength = length;
    if (range > 0) {
        const qint64 page = std::max(1, bar.pageStep);
        sliderLength = int(qint64(length) * page / (range + page));
        // A tiny share is raised to the minimum so the handle can still be grabbed. In a groove
        // shorter than that the lower bound drops to the groove's length, because std::clamp needs
        // its low bound not above its high one.
        sliderLength = std::clamp(sliderLength, std::min(minimum, length), length);
    }
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - sliderLength, bar.upsideDown);
    return horizontal ? QRect(groove.x() + start, groove.y(), sliderLength, groove.height())
                      : QRect(groove.x(), groove.y() + start, groove.width(), sliderLength);
}

} // namespace

KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { setObjectName(QStringLiteral("kitStyle")); }

void KitStyle::install()
{
    // QApplication takes ownership of the style and deletes the one it replaces.
    if (!qobject_cast<KitStyle*>(QApplication::style()))
        QApplication::setStyle(new KitStyle);
}

// QStyleSheetStyle is private to Qt, so it can only be recognised by its class name.
bool KitStyle::isKitStyle(const QStyle* style)
{
    if (!style)
        return false;
    if (qobject_cast<const KitStyle*>(style))
        return true;
    // A widget's style sheet draws through the application's style for what it leaves out.
    return style->inherits("QStyleSheetStyle") && qobject_cast<const KitStyle*>(QApplication::style());
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kSliderMinimum;
    // With neither gap nor overlap, the bar takes its own strip directly beside the viewport.
    case PM_ScrollView_ScrollBarSpacing:
    case PM_ScrollView_ScrollBarOverlap:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    // No arrow buttons: the groove is the whole bar less its margin.
    const QRect groove = bar->rect.adjusted(kScrollBarMargin, kScrollBarMargin, -kScrollBarMargin, -kScrollBarMargin);
    // Uses the same minimum that pixelMetric() reports, so Qt code that asks for the metric agrees
    // with this rectangle.
    const QRect slider = sliderRect(*bar, groove, kSliderMinimum);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (sub) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(groove.left(), groove.top(), slider.left() - groove.left(), groove.height())
                          : QRect(groove.left(), groove.top(), groove.width(), slider.top() - groove.top());
    // QRect::right() is the last pixel inside, hence the + 1. With the groove at 2 to 397 and a
    // slider at 2 to 100, this area starts at 101 and is 297 px wide, so the parts cover the
    // groove without a gap or an overlap.
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(slider.right() + 1, groove.top(), groove.right() - slider.right(), groove.height())
                          : QRect(groove.left(), slider.bottom() + 1, groove.width(), groove.bottom() - slider.bottom());
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
    case SC_ScrollBarFirst:
    case SC_ScrollBarLast:
        return {};
    default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

QStyle::SubControl KitStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                                   const QWidget* widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    // The three parts don't overlap, so their order doesn't affect the answer. The margin around
    // the groove belongs to none of them and gives SC_None.
    for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, sub, widget).contains(pos))
            return sub;
    }
    return SC_None;
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A transparent track with a rounded handle that darkens under the pointer.
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
    // A bar with nothing to scroll draws no handle, although sliderRect() would make it fill the
    // groove.
    if (handle.isEmpty() || bar->maximum == bar->minimum)
        return;
    const bool hot = (bar->state & State_MouseOver) && (bar->activeSubControls & SC_ScrollBarSlider);
    const bool pressed = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppColors::color(hot || pressed ? AppColors::webScrollHandleHover : AppColors::webScrollHandle));
    // The bar is 10 px thick less 2 px on both sides, so a radius of 3 is half the handle's 6 px
    // and rounds its ends fully.
    painter->drawRoundedRect(QRectF(handle), 3, 3);
    painter->restore();
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // The kit's focus ring: a solid rounded outline in the primary colour.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
        painter->setBrush(Qt::NoBrush);
        // The 2 px pen is centred on the path, so the 1 px inset keeps the whole stroke inside the
        // option's rectangle.
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 6, 6);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ScrollBar_ContextMenu:
        return 0;
    // A left click in the track moves the handle to the pointer instead of scrolling by a page.
    case SH_ScrollBar_LeftClickAbsolutePosition:
        return 1;
    case SH_ScrollView_FrameOnlyAroundContents:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void KitStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // The handle darkens under the pointer.
    if (qobject_cast<QScrollBar*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // A plain scroll area sits flat in its page; a sunken panel frame is the desktop default.
    if (auto* area = qobject_cast<QScrollArea*>(widget); area && area->frameShape() == QFrame::StyledPanel)
        area->setFrameShape(QFrame::NoFrame);
}
