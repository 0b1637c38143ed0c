#include "app/widget/common/back_to_list_button.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/focus_ring.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QString kLabel = QStringLiteral("Back to List");

BackToListButton::ShortcutHooks& hooks()
{
    static BackToListButton::ShortcutHooks installed;
    return installed;
}

QColor linkColor() { return AppColors::color(AppColors::redText); }
AppTextStyle labelStyle() { return textStyleW600(linkColor(), 14); }

} // namespace

BackToListButton::ShortcutHooks BackToListButton::setShortcutHooks(ShortcutHooks next)
{
    ShortcutHooks previous = std::move(hooks());
    hooks() = std::move(next);
    return previous;
}

BackToListButton::BackToListButton(std::function<void()> onTap, QWidget* parent) : QAbstractButton(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("backToListButton"));
    setText(kLabel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::track(this);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (auto handler = m_onTap)
            handler();
    });
}

BackToListButton::~BackToListButton()
{
    if (m_registered && m_unregister)
        m_unregister(this);
}

void BackToListButton::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    if (m_registered)
        registerBack();
}

void BackToListButton::registerBack()
{
    const ShortcutHooks& installed = hooks();
    if (!installed.registerBack)
        return;
    installed.registerBack(this, m_onTap);
    m_unregister = installed.unregister;
    m_registered = true;
}

void BackToListButton::showEvent(QShowEvent*)
{
    if (!m_registered)
        registerBack();
}

QSize BackToListButton::sizeHint() const
{
    const QFontMetricsF metrics(labelStyle().font());
    const qreal width = 4 + kIconSize + kGap + metrics.horizontalAdvance(kLabel) + 4;
    const qreal height = qMax<qreal>(kIconSize, metrics.height()) + 2 * kVerticalPadding;
    return {qCeil(width), qCeil(height)};
}

void BackToListButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || FocusRing::visible(this)) {
        QColor highlight = linkColor();
        highlight.setAlphaF(isDown() ? 0.12 : 0.06);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(shape, highlight);
    }
    const qreal top = (height() - kIconSize) / 2.0;
    AppIcon::paint(painter, IconGlyph::ArrowBackRounded, QRectF(4, top, kIconSize, kIconSize), linkColor());
    const AppTextStyle style = labelStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    const qreal x = 4 + kIconSize + kGap;
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, kLabel);
}
