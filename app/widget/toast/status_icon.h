#pragma once
// The round status icons of toasts and dialogs, drawn rather than loaded so they stay sharp
// at any size and take any colour.

#include <QIcon>

class QPainter;
class QRectF;

enum class StatusIcon {
    ErrorFilled,  // filled disc with an exclamation mark
    CheckFilled,  // filled disc with a tick
    InfoOutlined, // ring with an "i"
    HelpOutlined, // ring with a question mark
};

// Paints `icon` in `color` inside `box` (a square is used, centred).
void paintStatusIcon(QPainter& painter, const QRectF& box, StatusIcon icon, const QColor& color);
// The same as an icon that renders at any requested size.
QIcon statusIcon(StatusIcon icon, const QColor& color);
