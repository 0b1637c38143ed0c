/*
 * Paints and runs a button whose coloured face sits inside a padding that belongs to the widget
 * but takes no clicks. Mouse and keyboard both end in the clicked signal, which press() turns into
 * a call of the handler. A bound loading flag drives setBusy(), which swaps icon and label for the
 * dots and blocks presses. sizeHint() and paintEvent() reserve the same 32 pixels beside the
 * content and the same icon gap, so these have to change together.
 */
#include "app/widget/common/normal_button.h"

#include "app/widget/common/enter_key.h"

#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_three_dot_animation.h"
#include "app/widget/common/focus_ring.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

NormalButton::NormalButton(Props props, QWidget* parent) : QAbstractButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("normalButton"));
    // From here on text() is what gets measured and drawn; the copy in the props keeps the first
    // label.
    setText(m_props.text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::track(this);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height covers face and padding: 54 + 16 + 16 = 86 with the defaults.
    setFixedHeight(m_props.height + m_props.padding.top() + m_props.padding.bottom());
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
    if (m_props.isLoading.isBound()) {
        m_dots = new CustomThreeDotAnimation(m_props.textColor, this);
        m_dots->hide();
        m_props.isLoading.follow(this, [this](bool busy) { setBusy(busy); });
    }
}

void NormalButton::press()
{
    // Checked here as well as in hitButton(), because a key press or click() does not go through
    // the mouse hit test.
    if (m_busy || !m_props.onPressed)
        return;
    // A copy: the handler may replace it.
    auto handler = m_props.onPressed;
    handler();
}

void NormalButton::setBusy(bool busy)
{
    m_busy = busy;
    if (m_dots)
        m_dots->setVisible(busy);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // A button held down when the flag turns true would otherwise keep its pressed state.
    if (busy)
        setDown(false);
    update();
}

QRect NormalButton::faceRect() const { return rect().marginsRemoved(m_props.padding); }

AppTextStyle NormalButton::labelStyle() const
{
    return getAppTextStyle(m_props.textColor, m_props.fontWeight, m_props.fontSize, false, 0.01 * m_props.fontSize);
}

bool NormalButton::hitButton(const QPoint& pos) const { return !m_busy && faceRect().contains(pos); }

QSize NormalButton::sizeHint() const
{
    const QFontMetricsF metrics(labelStyle().font());
    qreal content = metrics.horizontalAdvance(text());
    if (m_props.icon)
        content += m_props.icon->size.value_or(kDefaultIconSize) + kIconGap;
    // A label 60.4 wide with a default icon is 88.4, rounded up to 89; with 32 inside the face and
    // 32 of padding that makes 153.
    const int width = qCeil(content) + 32 + m_props.padding.left() + m_props.padding.right();
    return {width, m_props.height + m_props.padding.top() + m_props.padding.bottom()};
}

QSize NormalButton::minimumSizeHint() const
{
    // The label is not counted, so a layout may squeeze the button below its text, which
    // paintEvent() then elides or wraps.
    return {m_props.padding.left() + m_props.padding.right() + 32, sizeHint().height()};
}

void NormalButton::resizeEvent(QResizeEvent*)
{
    if (m_dots) {
        const QRect face = faceRect();
        // QRect::center() rounds down: a face from 16, 200 wide, gives 115, and the added 1 brings
        // it to the true middle, 116.
        m_dots->move(face.center().x() - CustomThreeDotAnimation::kWidth / 2 + 1,
                     face.center().y() - CustomThreeDotAnimation::kHeight / 2 + 1);
    }
}

void NormalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceRect();
    QPainterPath shape;
    shape.addRoundedRect(face, m_props.borderRadius, m_props.borderRadius);
    painter.fillPath(shape, m_props.color);
    if (!m_busy && (isDown() || underMouse() || FocusRing::visible(this))) {
        QColor overlay = m_props.textColor;
        // Pressed wins over focus, and focus over hover.
        overlay.setAlphaF(isDown() ? 0.14 : FocusRing::visible(this) ? 0.10 : 0.06);
        painter.fillPath(shape, overlay);
    }
    if (m_busy)
        return;

    const AppTextStyle style = labelStyle();
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    const qreal iconSize = m_props.icon ? m_props.icon->size.value_or(kDefaultIconSize) : 0;
    const qreal iconSpace = m_props.icon ? iconSize + kIconGap : 0;
    // A face of 200 with a default icon leaves 200 - 32 - 28 = 140 for the label.
    const qreal room = qMax<qreal>(0, face.width() - 32 - iconSpace);

    // One elided line unless the button follows a busy flag, whose label may wrap.
    const bool wraps = m_props.isLoading.isBound();
    QString label = text();
    qreal labelWidth = metrics.horizontalAdvance(label);
    if (!wraps && labelWidth > room) {
        label = metrics.elidedText(label, Qt::ElideRight, room);
        labelWidth = metrics.horizontalAdvance(label);
    }
    // A label that may wrap is not elided above, so its box is capped here and the text breaks
    // inside it.
    labelWidth = qMin(labelWidth, room);
    const qreal contentWidth = iconSpace + labelWidth;
    qreal x = face.center().x() - contentWidth / 2;
    if (m_props.icon) {
        const QRectF iconBox(x, face.center().y() - iconSize / 2, iconSize, iconSize);
        AppIcon::paint(painter, m_props.icon->glyph, iconBox, m_props.icon->color.value_or(m_props.textColor));
        x += iconSpace;
    }
    painter.setFont(font);
    painter.setPen(style.color);
    const QRectF textBox(x, face.top(), labelWidth + 1, face.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignHCenter | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine), label);
}

void NormalButton::keyPressEvent(QKeyEvent* event)
{
    // Keys that the helper does not take, such as Space, keep the base class's handling.
    if (!enter_key::clickOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
