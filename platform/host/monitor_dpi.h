#pragma once
// Monitor scaling as the window code reasons about it: a DPI where 96 is 100 %.
//
// Geometry is asked for in logical pixels and scaled to physical pixels by DPI / 96, each
// product truncated. Qt sizes widgets in device-independent pixels and multiplies them by the
// screen's device pixel ratio itself, so handing it the scaled figures would scale twice.
// The window code therefore computes the physical rectangle first (keeping the truncation)
// and converts it back to device-independent pixels with the screen's ratio. Where the ratio
// is DPI / 96, which is how the DPI is derived here, the window ends at the logical geometry
// and Qt places it at the physical one; at fractional ratios Qt's whole device-independent
// pixels may land one physical pixel off the truncated figure.

#include <QtGlobal>

class QPoint;
class QRect;
class QScreen;

namespace bx {

// The screen that contains `point` (virtual desktop coordinates) or the one nearest to it;
// nullptr only when there is no screen at all.
QScreen* screenNearest(const QPoint& point);

// 96 times the screen's device pixel ratio: Qt derives that ratio from the desktop's scaling
// (Xft.dpi, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), so this is the monitor's effective DPI.
int monitorDpi(const QScreen* screen);

// Origin and size times DPI / 96, each cut towards zero.
QRect scaleForDpi(const QRect& logical, int dpi);

// Physical pixels back to the device-independent pixels Qt geometry is given in.
QRect toDeviceIndependent(const QRect& physical, qreal devicePixelRatio);

} // namespace bx
