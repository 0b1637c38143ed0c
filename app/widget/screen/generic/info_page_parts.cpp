/*
 * Shared building blocks for text pages, styled by painting and palettes instead of style sheets.
 * InfoCard draws its own background behind a column that callers fill, and TapLabel sends mouse
 * and keyboard input alike through tap(). The free functions return configured widgets that belong
 * to the parent passed in.
 */
#include "app/widget/screen/generic/info_page_parts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

InfoCard::InfoCard(QWidget* parent, QMargins padding, QColor fill, QColor border)
    : QWidget(parent), m_column(new QVBoxLayout(this)), m_fill(fill), m_border(border)
{
    m_column->setContentsMargins(padding);
    m_column->setSpacing(10);
}

void InfoCard::setFill(QColor fill)
{
    m_fill = fill;
    update();
}

void InfoCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A fully transparent border colour turns the outline off, leaving only the fill.
    p.setPen(m_border.alpha() ? QPen(m_border, 1) : Qt::NoPen);
    p.setBrush(m_fill);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the stroke inside: on a 100
    // px wide card the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QLabel* infoLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent, bool wrap)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Text that looks like markup is shown literally instead of being detected as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

TapLabel::TapLabel(const QString& text, const AppTextStyle& style, std::function<void()> onTap, QWidget* parent)
    : QLabel(text, parent), m_onTap(std::move(onTap))
{
    setTextFormat(Qt::PlainText);
    style.applyTo(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TapLabel::tap()
{
    if (m_onTap)
        m_onTap();
}

void TapLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt delivers the release to the widget that was pressed even when the pointer has left it, so
    // dragging off the label before letting go cancels the tap.
    if (rect().contains(event->position().toPoint()))
        tap();
    QLabel::mouseReleaseEvent(event);
}

void TapLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TapLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // An outline drawn with a 1 px pen reaches one pixel past the rectangle's width and
        // height; without the -1 its right and bottom edges would be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QScrollArea* infoScroll(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    QPalette pal = scroll->palette();
    pal.setColor(QPalette::Window, Qt::white);
    scroll->setPalette(pal);
    scroll->viewport()->setAutoFillBackground(true);
    scroll->viewport()->setPalette(pal);
    // QScrollArea::setWidget() switches this flag on, so it is cleared after that call to let the
    // viewport's white show through.
    content->setAutoFillBackground(false);
    return scroll;
}

QWidget* infoDivider(QWidget* parent, QColor color)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    return line;
}
