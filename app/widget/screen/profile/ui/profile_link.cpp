/*
 * Builds an underlined text button that paints itself, with linkFont serving both the measuring in
 * sizeHint and the drawing in paintEvent so that the two agree. The mouse, Space and both Enter
 * keys end in the clicked signal, which runs the tap callback if one was given.
 */
#include "app/widget/screen/profile/ui/profile_link.h"

#include "app/widget/app_text_style.h"
#include "app/widget/common/focus_ring.h"

#include <QKeyEvent>
#include <QPainter>

ProfileLink::ProfileLink(const QString& text, const QColor& color, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_color(color)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::track(this);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QFont ProfileLink::linkFont() const
{
    QFont font = textStyleW600(m_color, 14).font();
    font.setUnderline(true);
    return font;
}

QSize ProfileLink::sizeHint() const
{
    const QFontMetrics metrics(linkFont());
    // The height never drops below 36: a font height of 17 gives 29 and is raised to 36, while 30
    // gives 42.
    return {metrics.horizontalAdvance(text()) + 16, std::max(36, metrics.height() + 12)};
}

void ProfileLink::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (FocusRing::visible(this)) {
        p.setPen(QPen(m_color, 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    p.setFont(linkFont());
    QColor color = m_color;
    if (isDown())
        color = color.darker(120);
    p.setPen(color);
    p.drawText(rect(), Qt::AlignCenter, text());
}

void ProfileLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
