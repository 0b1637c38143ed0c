/*
 * Paints a white rounded panel with its shadow, and a button bearing a circular arrow. The panel's
 * constructor turns the shadow's extent into contents margins and its paint step derives the box
 * back from them, so layout and drawing agree. The button draws itself from its hover and focus
 * state and hands clicks to its callback.
 */
#include "app/web/widgets/web_panel.h"

#include "app/web/web_theme.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/focus_ring.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

WebPanel::WebPanel(bool transparent, QWidget* parent) : QWidget(parent), m_transparent(transparent)
{
    setObjectName(QStringLiteral("webPanel"));
    if (!m_transparent) {
        const QMarginsF reach = WebTheme::extent(WebTheme::cardShadow());
        // The border's pixel inside, the shadow's reach outside.
        setContentsMargins(int(std::ceil(reach.left())) + 1, int(std::ceil(reach.top())) + 1, int(std::ceil(reach.right())) + 1,
                           int(std::ceil(reach.bottom())) + 1);
    }
}

void WebPanel::paintEvent(QPaintEvent*)
{
    if (m_transparent)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QMargins m = contentsMargins();
    // Half a pixel outwards centres the pen on the pixel kept for the border. With a left reach of
    // 10.2 the margin is 12, the box starts at 11.5 and the stroke fills 11 to 12, clear of
    // children laid out from 12.
    const QRectF box = QRectF(rect()).adjusted(m.left() - 0.5, m.top() - 0.5, -m.right() + 0.5, -m.bottom() + 0.5);
    WebTheme::paintShadows(p, box, kRadius, WebTheme::cardShadow());
    p.setPen(QPen(AppColors::color(AppColors::webPanelBorder), 1));
    p.setBrush(AppColors::color(AppColors::white));
    p.drawRoundedRect(box, kRadius, kRadius);
}

WebRefreshButton::WebRefreshButton(std::function<void()> onPressed, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("refreshButton"));
    setToolTip(QStringLiteral("Refresh (F5)"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    FocusRing::track(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty callback is allowed: the click then does nothing.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void WebRefreshButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppColors::color(AppColors::webPanelBorder), 1));
    const bool lit = underMouse() || FocusRing::visible(this);
    if (FocusRing::visible(this))
        p.setPen(QPen(AppColors::color(AppColors::webIndigo), 1.5));
    p.setBrush(AppColors::color(lit ? AppColors::webTableHeaderBand : AppColors::white));
    p.drawRoundedRect(box, 8, 8);
    // A circular arrow: most of a ring and its head.
    const QColor ink = AppColors::color(AppColors::webMutedText);
    const QRectF ring(box.center().x() - 7, box.center().y() - 7, 14, 14);
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this runs
    // from 60 to 350 degrees and leaves a gap of 70.
    p.drawArc(ring, 60 * 16, 290 * 16);
    // The arc's 60 degree end; the sine is subtracted because y grows downwards.
    const QPointF tip(ring.center().x() + 7 * std::cos(qDegreesToRadians(60.0)), ring.center().y() - 7 * std::sin(qDegreesToRadians(60.0)));
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({tip + QPointF(-4.5, -1.5), tip + QPointF(1.5, -3.5), tip + QPointF(0.5, 3.0)}));
}
