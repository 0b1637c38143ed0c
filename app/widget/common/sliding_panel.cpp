/*
 * Keeps track of which card's panel is open and animates a panel by its maximum height.
 * OneOpenPanel only calls closers and remembers an id, while PanelSlide moves the widget, so the
 * card has to connect the two.
 */
#include "app/widget/common/sliding_panel.h"

#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

void OneOpenPanel::add(const QString& id, std::function<void()> close) { m_closers.insert(id, std::move(close)); }

void OneOpenPanel::remove(const QString& id)
{
    m_closers.remove(id);
    closed(id);
}

void OneOpenPanel::opening(const QString& id)
{
    // Opening the card that is already open runs no closer.
    if (m_open && *m_open != id) {
        const auto found = m_closers.constFind(*m_open);
        if (found != m_closers.constEnd() && *found)
            (*found)();
    }
    m_open = id;
}

void OneOpenPanel::closed(const QString& id)
{
    if (m_open == id)
        m_open.reset();
}

PanelSlide::PanelSlide(QWidget* panel, int maxHeight, int durationMs, std::function<void()> hidden)
    : QObject(panel), m_panel(panel), m_maxHeight(maxHeight), m_animation(new QVariantAnimation(this))
{
    m_panel->setMaximumHeight(0);
    m_panel->hide();
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { m_panel->setMaximumHeight(v.toInt()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this, hidden = std::move(hidden)] {
        // After a slide to open the panel has to stay visible; only a finished closing slide hides
        // it.
        if (m_open)
            return;
        m_panel->hide();
        if (hidden)
            hidden();
    });
}

void PanelSlide::slide(bool open)
{
    m_open = open;
    m_animation->stop();
    if (open) {
        m_panel->show();
        m_animation->setStartValue(m_panel->maximumHeight());
        m_animation->setEndValue(m_maxHeight);
    } else {
        // Starts from the real height: a 120 high panel with a limit of 400 would otherwise seem
        // to stand still until the limit fell below 120.
        m_animation->setStartValue(std::min(m_panel->height(), m_maxHeight));
        m_animation->setEndValue(0);
    }
    m_animation->start();
}
