#include "app/widget/dialog/dialog_card.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/responsive_helper.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

DialogCard::DialogCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dialogCard"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(32);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);

    auto* outer = new QVBoxLayout(this);
    // Part of the inset sits outside the scroll area, so a scroll bar stays clear of the corners.
    outer->setContentsMargins(0, 16, 4, 16);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dialogScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("dialogBody"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(24, 16, 20, 12); // 24, 32, 24, 28 with the outer part
    m_bodyLayout->setSpacing(0);
    m_scroll->setWidget(m_body);
    m_body->setAutoFillBackground(false); // the card paints the white
}

void DialogCard::resizeEvent(QResizeEvent* event)
{
    // A scroll bar only when the content does not fit; deciding it here keeps a bar shown during
    // an early, narrower layout from staying.
    m_scroll->setVerticalScrollBarPolicy(heightForWidth(width()) > height() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QWidget::resizeEvent(event);
}

int DialogCard::heightForWidth(int width) const
{
    const QMargins outer = layout()->contentsMargins();
    QLayout* body = m_body->layout();
    const int inner = width - outer.left() - outer.right();
    return outer.top() + outer.bottom() + (body->hasHeightForWidth() ? body->totalHeightForWidth(inner) : body->totalSizeHint().height());
}

QSize DialogCard::sizeHint() const
{
    // Before it is placed in a window the card is its own window; the narrowest width serves then.
    const QWidget* w = window();
    const int width = qRound(ResponsiveHelper::getDialogWidthForWidth(w != this ? w->width() : 0));
    return QSize(width, heightForWidth(width));
}

void DialogCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::color(AppColors::white));
    p.drawRoundedRect(rect(), 28, 28);
}
