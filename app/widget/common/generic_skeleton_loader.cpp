#include "app/widget/common/generic_skeleton_loader.h"

#include "app/widget/app_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

ShimmerBox::ShimmerBox(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kPeriodMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

qreal ShimmerBox::shimmerPhase() const { return m_animation->currentValue().toReal(); }

bool ShimmerBox::isShimmering() const { return m_animation->state() == QAbstractAnimation::Running; }

void ShimmerBox::showEvent(QShowEvent*) { m_animation->start(); }

void ShimmerBox::hideEvent(QHideEvent*) { m_animation->stop(); }

void ShimmerBox::paintBackground(QPainter&) {}

void ShimmerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);

    // A band of highlight, a box wide, sweeps from off the left edge to off the right.
    const qreal w = qMax(1, width());
    const qreal offset = -w + 2 * w * shimmerPhase();
    QLinearGradient gradient(QPointF(offset, 0), QPointF(offset + w, height() * 0.5));
    const QColor base = AppColors::color(AppColors::grey300);
    const QColor highlight = AppColors::color(AppColors::grey100);
    gradient.setColorAt(0.0, base);
    gradient.setColorAt(0.35, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1.0, base);
    gradient.setSpread(QGradient::PadSpread);

    QPainterPath path;
    for (const Shape& shape : shapes(width())) {
        if (shape.radius > 0)
            path.addRoundedRect(shape.rect, shape.radius, shape.radius);
        else
            path.addRect(shape.rect);
    }
    painter.fillPath(path, gradient);
}

SkeletonHeaderRow::SkeletonHeaderRow(QWidget* parent) : ShimmerBox(parent)
{
    setObjectName(QStringLiteral("skeletonHeader"));
    setFixedHeight(kHeight);
}

std::vector<ShimmerBox::Shape> SkeletonHeaderRow::shapes(qreal width) const
{
    const qreal barWidth = qMin<qreal>(180, width);
    return {
        {QRectF(0, (kHeight - 20) / 2.0, barWidth, 20), 4},
        {QRectF(qMax<qreal>(0, width - 80), 0, qMin<qreal>(80, width), 32), 8},
    };
}

SkeletonCardOutline::SkeletonCardOutline(QWidget* parent) : ShimmerBox(parent)
{
    setObjectName(QStringLiteral("skeletonCard"));
    setFixedHeight(kHeight);
}

void SkeletonCardOutline::paintBackground(QPainter& painter)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(card, AppColors::color(AppColors::white));
}

std::vector<ShimmerBox::Shape> SkeletonCardOutline::shapes(qreal width) const
{
    // Bars never run past the space their row gives them.
    const qreal left = kPadding;
    const qreal right = qMax<qreal>(left, width - kPadding);
    const auto bar = [&](qreal x, qreal y, qreal w, qreal h, qreal limit) {
        return Shape{QRectF(x, y, qMax<qreal>(0, qMin(w, limit - x)), h), 4};
    };
    std::vector<Shape> out;

    // 1: title and subtitle bars in the remaining width, a pill at the end.
    qreal y = kPadding;
    const qreal pillLeft = qMax(left, right - 80);
    out.push_back(bar(left, y, pillLeft - left, 20, pillLeft));
    out.push_back(bar(left, y + 26, 180, 14, pillLeft));
    out.push_back({QRectF(pillLeft, y + (40 - 28) / 2.0, right - pillLeft, 28), 14});
    y += 40 + 12;

    // 2: two bars at the start, one at the far end.
    out.push_back(bar(left, y, 60, 14, right));
    out.push_back(bar(left + 72, y, 100, 14, right));
    out.push_back(bar(qMax(left, right - 100), y, 100, 14, right));
    y += 14 + 12;

    // 3: two bars at the start.
    out.push_back(bar(left, y, 80, 14, right));
    out.push_back(bar(left + 92, y, 90, 14, right));
    y += 14 + 12;

    // 4: three circles 8 apart, a fourth at the far end.
    for (int i = 0; i < 3; ++i)
        out.push_back({QRectF(left + i * 42, y, 34, 34), 17});
    out.push_back({QRectF(qMax(left, right - 34), y, 34, 34), 17});
    return out;
}

GenericSkeletonLoader::GenericSkeletonLoader(bool showHeader, int cardCount, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("skeletonLoader"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    if (showHeader) {
        m_header = new SkeletonHeaderRow(this);
        layout->addWidget(m_header);
        layout->addSpacing(kGap);
    }
    for (int i = 0; i < cardCount; ++i) {
        auto* card = new SkeletonCardOutline(this);
        m_cards.push_back(card);
        layout->addWidget(card);
        layout->addSpacing(kGap);
    }
}

QWidget* GenericSkeletonLoader::buildSingleCard(QWidget* parent)
{
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("skeletonSingleCard"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, kGap);
    layout->setSpacing(0);
    layout->addWidget(new SkeletonCardOutline(frame));
    return frame;
}
