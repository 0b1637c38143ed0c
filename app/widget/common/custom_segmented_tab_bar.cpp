/*
 * Shows a row of tabs on a rounded track while the selection itself lives outside, in
 * selectedIndex. A click runs tap(), which calls the caller's handler or else writes the index to
 * that value; the bar follows the value, and showSelection() then animates the tabs. m_shown is
 * the tab on display, or -1 for none, and has to agree with the buttons after each rebuild or
 * change. Track and tabs keep a pointer to the bar and read its properties and colours as they
 * paint.
 */
#include "app/widget/common/custom_segmented_tab_bar.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/kit_colors.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtMath>

namespace {

constexpr qreal kTabInset = 3; // room for the selected tab's shadow inside the track

AppTextStyle selectedTextStyle() { return textStyleW700(AppColors::color(AppColors::white), 14); }
AppTextStyle unselectedTextStyle() { return textStyleW600(AppColors::color(AppColors::grey), 14); }

// Blends each channel in a straight line, alpha included: 0 gives `from`, 1 gives `to`. `t` has to
// stay between 0 and 1.
QColor mix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // Qt wants the spline to end at (1, 1). Both control points have heights within 0 and 1, so
    // the curve does not overshoot and the progress can serve directly as an opacity and as a
    // share for mix().
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

// The rounded track behind the tabs.
class SegmentedTrack : public QWidget {
public:
    SegmentedTrack(const CustomSegmentedTabBar* bar, QWidget* parent) : QWidget(parent), m_bar(bar)
    {
        setObjectName(QStringLiteral("segmentedTrack"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the height is the limit: on a track 40 high a radius of 100 becomes 20 and gives
        // round ends.
        const qreal r = qMin(m_bar->props().radius, height() / 2.0);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), r, r);
        painter.fillPath(path, m_bar->trackColor());
    }

private:
    const CustomSegmentedTabBar* m_bar;
};

// One tab. Its look hangs on m_progress, 0 for plain and 1 for selected, and not on the checked
// state, so that an animation can stand anywhere between the two.
class SegmentTab : public QAbstractButton {
public:
    SegmentTab(const CustomSegmentedTabBar* bar, int index, const QString& text, QWidget* parent)
        : QAbstractButton(parent), m_bar(bar), m_animation(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("segmentTab%1").arg(index));
        setProperty("tabIndex", index);
        setText(text);
        setToolTip(text);
        // Without this, setChecked() in setSelected() would have no effect.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        FocusRing::track(this);
        m_animation->setDuration(CustomSegmentedTabBar::kAnimationMs);
        m_animation->setEasingCurve(easeInOut());
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_progress = v.toReal();
            update();
        });
    }

    // Selected or not, animated from the current look unless `animate` is false.
    void setSelected(bool selected, bool animate)
    {
        setChecked(selected);
        const qreal target = selected ? 1.0 : 0.0;
        // Stopping leaves m_progress where it had got to, and the next run starts from there. A
        // tab that is deselected halfway turns back without a jump.
        m_animation->stop();
        // A tab that is not visible takes its final look at once instead of animating unseen.
        if (!animate || !isVisible()) {
            m_progress = target;
            update();
            return;
        }
        m_animation->setStartValue(m_progress);
        m_animation->setEndValue(target);
        m_animation->start();
    }
    qreal progress() const { return m_progress; }

    int naturalWidth() const
    {
        // Measured in the heavier selected font even for a plain tab, so the width stays the same
        // when the selection moves.
        return qCeil(QFontMetricsF(selectedTextStyle().font()).horizontalAdvance(text())) + 2 * CustomSegmentedTabBar::kScrollableTabPadding;
    }
    QSize sizeHint() const override { return {naturalWidth(), qRound(m_bar->props().height)}; }
    // No minimum width: tabs with equal shares may become narrower than their text, which
    // paintEvent() then shortens.
    QSize minimumSizeHint() const override { return {0, qRound(m_bar->props().height)}; }

protected:
    // The bar decides the selection; a click must not toggle it.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF face = QRectF(rect()).adjusted(kTabInset, kTabInset, -kTabInset, -kTabInset);
        // The corner is the track's radius less the inset, so the two curves run parallel: 10
        // becomes 7. A radius below 3 gives square corners, not a negative value.
        const qreal r = qMax<qreal>(0, qMin(m_bar->props().radius - kTabInset, face.height() / 2));
        if (m_progress > 0) {
            // A soft shadow of the fill colour at 30 %, spread in a few layers.
            QColor shadow = m_bar->selectedColor();
            // The widest layer comes first and is the faintest. At full progress the opacities are
            // 0.075, 0.1 and 0.15, and because the layers overlap the shadow is darkest next to
            // the face.
            for (int layer = 3; layer >= 1; --layer) {
                shadow.setAlphaF(0.3 * m_progress / (layer + 1));
                QPainterPath path;
                const qreal grow = layer * 0.9;
                path.addRoundedRect(face.adjusted(-grow, -grow + 1.5, grow, grow + 1.5), r + grow, r + grow);
                painter.fillPath(path, shadow);
            }
            QColor fill = m_bar->selectedColor();
            // Scales the colour's own alpha, so a translucent fill stays translucent at full
            // progress.
            fill.setAlphaF(fill.alphaF() * m_progress);
            QPainterPath path;
            path.addRoundedRect(face, r, r);
            painter.fillPath(path, fill);
        } else if (underMouse() || FocusRing::visible(this)) {
            // Reached only at progress 0, so neither a selected tab nor one still fading gets this
            // tint.
            QColor hover = m_bar->selectedColor();
            hover.setAlphaF(0.06);
            QPainterPath path;
            path.addRoundedRect(face, r, r);
            painter.fillPath(path, hover);
        }
        // The colour can be blended but the weight is one of two fonts, so it switches at the
        // halfway point.
        const AppTextStyle style = m_progress >= 0.5 ? selectedTextStyle() : unselectedTextStyle();
        const QFont font = style.font();
        painter.setFont(font);
        painter.setPen(mix(unselectedTextStyle().color, selectedTextStyle().color, m_progress));
        const QRectF textBox = QRectF(rect()).adjusted(8, 0, -8, 0);
        const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textBox.width());
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }

private:
    const CustomSegmentedTabBar* m_bar;
    QVariantAnimation* m_animation;
    qreal m_progress = 0;
};

CustomSegmentedTabBar::CustomSegmentedTabBar(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    // The bar keeps no selection of its own to fall back on: both following the value and writing
    // it in tap() need a bound one.
    Q_ASSERT(m_props.selectedIndex.isBound());
    setObjectName(QStringLiteral("segmentedTabBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int trackHeight = qRound(m_props.height);
    // The insets lie outside the track: a height of 44 with 8 above and 8 below makes a bar of 60.
    setFixedHeight(trackHeight + m_props.trackInsets.top() + m_props.trackInsets.bottom());

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(m_props.trackInsets);
    outer->setSpacing(0);
    m_track = new SegmentedTrack(this, this);
    m_track->setFixedHeight(trackHeight);
    outer->addWidget(m_track);

    auto* trackLayout = new QHBoxLayout(m_track);
    trackLayout->setContentsMargins(0, 0, 0, 0);
    trackLayout->setSpacing(0);
    // Has no parent yet; either setWidget() or setParent() below gives it an owner.
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("segmentedRow"));
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    if (m_props.isScrollable) {
        m_scroll = new QScrollArea(m_track);
        m_scroll->setObjectName(QStringLiteral("segmentedScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets the row grow to the viewport when its tabs are narrower, with the stretch filling
        // the rest. A row that is wider scrolls.
        m_scroll->setWidgetResizable(true);
        // The layers between the track and the tabs stay unpainted, otherwise they would hide the
        // rounded track.
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        m_scroll->setWidget(m_row);
        m_row->setAutoFillBackground(false); // setWidget turned it on
        // Wheel events arrive at the viewport, so the filter sits there and not on the scroll
        // area.
        m_scroll->viewport()->installEventFilter(this);
        trackLayout->addWidget(m_scroll);
    } else {
        m_row->setParent(m_track);
        trackLayout->addWidget(m_row);
    }
    // The tabs have to exist before the value is followed, so that showSelection() has buttons to
    // mark from its first call.
    rebuildTabs();
    m_props.selectedIndex.follow(this, [this](int index) { showSelection(index); });
}

QColor CustomSegmentedTabBar::selectedColor() const
{
    return m_props.selectedColor.value_or(AppColors::color(AppColors::primaryColor));
}

QColor CustomSegmentedTabBar::trackColor() const
{
    return m_props.trackColor.value_or(QColor::fromRgba(KitColors::segmentTrack));
}

QColor CustomSegmentedTabBar::backgroundColor() const
{
    return m_props.backgroundColor.value_or(AppColors::color(AppColors::white));
}

// Gives null for an index outside the list.
QAbstractButton* CustomSegmentedTabBar::tabButton(int index) const
{
    return index >= 0 && index < tabCount() ? m_tabs[std::size_t(index)] : nullptr;
}

void CustomSegmentedTabBar::setTabs(const QStringList& tabs)
{
    // An equal list changes nothing, so the buttons keep their focus and any running animation.
    if (tabs == m_props.tabs)
        return;
    m_props.tabs = tabs;
    rebuildTabs();
}

// Replaces every button, so a pointer obtained from tabButton() earlier is dead after this call.
void CustomSegmentedTabBar::rebuildTabs()
{
    // Deleting a button also takes it out of the row's layout.
    for (SegmentTab* tab : m_tabs)
        delete tab;
    m_tabs.clear();
    for (int i = 0; i < m_props.tabs.size(); ++i) {
        auto* tab = new SegmentTab(this, i, m_props.tabs.at(i), m_row);
        if (m_props.isScrollable) {
            tab->setFixedWidth(tab->naturalWidth());
            m_rowLayout->addWidget(tab);
        } else {
            // Equal shares, whatever the texts' lengths.
            tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
            m_rowLayout->addWidget(tab, 1);
        }
        // The index is captured by value and stays right because the buttons are made anew
        // whenever the list changes.
        connect(tab, &QAbstractButton::clicked, this, [this, i] { tap(i); });
        m_tabs.push_back(tab);
    }
    if (m_props.isScrollable)
        m_rowLayout->addStretch(1);
    // The selection survives by position: index 2 stays shown if there are still at least three
    // tabs. Otherwise m_shown remains -1, so a later report of that index is not taken for a
    // repeat. The new buttons have no earlier look, hence no animation.
    const int shown = m_shown;
    m_shown = -1;
    for (SegmentTab* tab : m_tabs)
        tab->setSelected(false, false);
    if (shown >= 0 && shown < tabCount()) {
        m_tabs[std::size_t(shown)]->setSelected(true, false);
        m_shown = shown;
    }
}

void CustomSegmentedTabBar::showSelection(int index)
{
    // A repeated report of the shown tab is dropped, so it neither restarts animations nor scrolls
    // the row back.
    if (index == m_shown)
        return;
    for (int i = 0; i < tabCount(); ++i)
        m_tabs[std::size_t(i)]->setSelected(i == index, true);
    // An index outside the list has deselected every tab in the loop above and is recorded as -1,
    // which also skips the scrolling.
    m_shown = index >= 0 && index < tabCount() ? index : -1;
    if (m_scroll && m_shown >= 0)
        m_scroll->ensureWidgetVisible(m_tabs[std::size_t(m_shown)], 0, 0);
}

void CustomSegmentedTabBar::tap(int index)
{
    // A handler replaces the default completely: the bar does not write selectedIndex, so the tab
    // moves only if the handler changes that value.
    if (m_props.onTap) {
        // Called through a copy, because the handler may destroy the bar and m_props with it.
        auto handler = m_props.onTap;
        handler(index);
        return;
    }
    // The property is set by name, so the controller needs no particular type here.
    if (m_props.tabController)
        m_props.tabController->setProperty("currentIndex", index);
    // No tab is marked directly; the change comes back through the follow callback set up in the
    // constructor.
    m_props.selectedIndex.set(index);
}

bool CustomSegmentedTabBar::eventFilter(QObject* watched, QEvent* event)
{
    // A plain mouse wheel scrolls the row sideways.
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // The axis with the larger movement wins, so both a plain wheel and a sideways swipe work.
        const int step = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        // A common wheel notch of 120 moves the row by 60 px, and a positive step goes towards the
        // first tab. The scroll bar limits the value to its range, so the ends need no check.
        bar->setValue(bar->value() - step / 2);
        // Handled here, so the scroll area does not act on the same event again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CustomSegmentedTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the insets around the track as well, which the track itself does not paint.
    painter.fillRect(rect(), backgroundColor());
}
