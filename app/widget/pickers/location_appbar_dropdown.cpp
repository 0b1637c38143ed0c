/*
 * Builds the location line and its bell and turns mouse input on them into callbacks. The location
 * is optional, and an empty one counts as none; the wording and weight of the texts follow from it
 * once, in the constructor. A tap needs a left press and then a release inside the same widget,
 * linked by a pressed flag. The builder sets the line and the bell side by side in one holder
 * widget and hands a callback to each.
 */
#include "app/widget/pickers/location_appbar_dropdown.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/field_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

// The pin's tile, filled with the primary colour at 10 % opacity. It handles no mouse events, so a
// press on it passes up to the line that holds it.
class PinTile final : public QWidget {
public:
    PinTile() { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = AppColors::color(AppColors::primaryColor);
        tint.setAlphaF(0.1f);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        // The inset of 8 on each side leaves 36 - 16 = 20 pixels for the pin.
        FieldIcon::paint(p, FieldGlyph::LocationPin, QRectF(rect()).adjusted(8, 8, -8, -8), AppColors::color(AppColors::primaryColor));
    }
};

class BellButton final : public QWidget {
public:
    explicit BellButton(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("notificationBell"));
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fc(FieldColors::bellCircle));
        p.drawEllipse(QRectF(rect()));
        FieldIcon::paint(p, FieldGlyph::Bell, QRectF(rect()).adjusted(9, 9, -9, -9), fc(FieldColors::locationTitle));
        // Drawn after the bell so that the dot covers it; the white pen parts the two. Centre (27,
        // 12) and radius 4 fill x 23 to 31 and y 8 to 16, in the upper right of the button.
        p.setPen(QPen(AppColors::color(AppColors::white), 1.5));
        p.setBrush(fc(FieldColors::bellDot));
        p.drawEllipse(QPointF(27, 12), 4, 4);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        m_pressed = e->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        const bool tap = m_pressed && rect().contains(e->position().toPoint());
        m_pressed = false;
        if (tap && m_onTap) {
            // Runs a copy: the callback may destroy this button, and m_onTap with it, while it is
            // still running.
            auto onTap = m_onTap;
            onTap();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

bool hasLocation(const std::optional<QString>& location) { return location && !location->isEmpty(); }

} // namespace

LocationAppbarDropdown::LocationAppbarDropdown(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("locationAppbarDropdown"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new PinTile);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    column->addStretch();
    m_first = new ElidedLabel;
    m_first->setObjectName(QStringLiteral("locationTitle"));
    m_second = new ElidedLabel;
    m_second->setObjectName(QStringLiteral("locationCaption"));
    const bool known = hasLocation(m_props.location);
    (known ? textStyleW600(fc(FieldColors::locationTitle), 14) : textStyleW500(fc(FieldColors::locationTitle), 14)).applyTo(m_first);
    textStyleW400(fc(FieldColors::locationCaption), 11.5).applyTo(m_second);
    // A minimum of 1 lets the layout squeeze the labels below the width of their text. Mouse
    // transparency hands presses on them to this widget, which decides about the tap.
    for (QLabel* label : {m_first, m_second}) {
        label->setMinimumWidth(1);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    column->addStretch();
    row->addLayout(column, 1);
    m_first->setText(firstLine());
    m_second->setText(secondLine());
    m_first->setToolTip(firstLine());
}

QString LocationAppbarDropdown::firstLine() const
{
    return hasLocation(m_props.location) ? *m_props.location : QStringLiteral("Tap to choose location");
}

QString LocationAppbarDropdown::secondLine() const
{
    return hasLocation(m_props.location) ? QStringLiteral("Current location") : QStringLiteral("Select location");
}

void LocationAppbarDropdown::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
}

void LocationAppbarDropdown::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    // Reset before the callback runs, since the widget may be gone afterwards; the callback is
    // copied for the same reason.
    m_pressed = false;
    if (tap && m_props.onTap) {
        auto onTap = m_props.onTap;
        onTap();
    }
}

// The holder is returned without a parent, so the caller has to place it in a layout or under a
// widget that will own it.
QWidget* LocationDropdownHelper::buildLocationDropdown(std::function<void()> onLocationTap, std::function<void()> onNotificationTap,
                                                       std::optional<QString> location)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("locationDropdown"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* line = new LocationAppbarDropdown({.location = location, .onTap = std::move(onLocationTap)});
    line->setProperty("key", location ? *location : QStringLiteral("no-location"));
    row->addWidget(line, 1);
    row->addWidget(new BellButton(std::move(onNotificationTap)));
    return holder;
}
