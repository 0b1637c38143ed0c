/*
 * Positions a single child by hand, without a QLayout. Resizes, layout requests and window width
 * changes all lead to place(), which takes its rectangle from childGeometry() and may shorten it
 * to the child's own height. The size hints report the child's hints plus the padding, so that
 * whatever surrounds the frame can size it.
 */
#include "app/widget/common/responsive_container.h"

#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

ResponsiveContainer::ResponsiveContainer(QWidget* child, std::optional<QColor> backgroundColor, bool fullWidth,
                                         QMargins padding, QWidget* parent)
    : QWidget(parent), m_child(child), m_background(backgroundColor), m_fullWidth(fullWidth), m_padding(padding)
{
    setObjectName(QStringLiteral("responsiveContainer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (m_child)
        m_child->setParent(this);
    // Owned by this widget, so no pointer is kept. The cap depends on the window's width, which
    // can change while the frame's own size does not.
    new WindowWidthWatcher(this, [this] { place(); });
}

QRect ResponsiveContainer::childGeometry(const QSize& size, qreal windowWidth) const
{
    if (m_fullWidth)
        return QRect(QPoint(0, 0), size).marginsRemoved(m_padding);
    // The cap follows the window, the centring follows the frame: in a 1300 wide window the cap is
    // 900, so a 1000 wide frame starts the child at x = 50, before padding.
    const int width = qMin(size.width(), qFloor(ResponsiveHelper::getMaxScreenWidthForWidth(windowWidth)));
    QRect box((size.width() - width) / 2, 0, width, size.height());
    return box.marginsRemoved(m_padding);
}

void ResponsiveContainer::place()
{
    if (!m_child)
        return;
    QRect box = childGeometry(size(), ResponsiveHelper::windowWidth(this));
    // Content that does not want to grow keeps its own height at the top.
    const QSizePolicy policy = m_child->sizePolicy();
    if (!(policy.verticalPolicy() & QSizePolicy::ExpandFlag)) {
        const int wanted = m_child->hasHeightForWidth() ? m_child->heightForWidth(box.width()) : m_child->sizeHint().height();
        // A missing hint (-1) or a height that does not fit leaves the child the full box.
        if (wanted > 0 && wanted < box.height())
            box.setHeight(wanted);
    }
    m_child->setGeometry(box);
}

QSize ResponsiveContainer::sizeHint() const
{
    const QSize inner = m_child ? m_child->sizeHint() : QSize(0, 0);
    return inner.grownBy(m_padding);
}

QSize ResponsiveContainer::minimumSizeHint() const
{
    const QSize inner = m_child ? m_child->minimumSizeHint() : QSize(0, 0);
    return inner.expandedTo(QSize(0, 0)).grownBy(m_padding);
}

void ResponsiveContainer::resizeEvent(QResizeEvent*) { place(); }

bool ResponsiveContainer::event(QEvent* event)
{
    // The child's hints changed (content shown or grown): with no layout of our own, nobody
    // else passes that on to the scroll area around us or gives the child its new height.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void ResponsiveContainer::paintEvent(QPaintEvent*)
{
    if (!m_background)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), *m_background);
}
