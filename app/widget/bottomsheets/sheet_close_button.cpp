/*
 * A 36 px round-the-clock-face style button that paints itself. The constructor fixes its size and
 * input behaviour, and a repaint draws the focus ring first and the cross over it.
 */
#include "app/widget/bottomsheets/sheet_close_button.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"

#include <QPainter>

SheetCloseButton::SheetCloseButton(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(36, 36);
    setToolTip(QStringLiteral("Close"));
}

void SheetCloseButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
        // The 2 px pen is centred on its path, so the 1 px inset keeps the whole ring inside the
        // widget.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    MaterialIcons::paint(p, QStringLiteral("close"), QRectF(rect()).adjusted(7, 7, -7, -7), AppColors::color(AppColors::grey700));
}
