/*
 * Paints one notification as a card and can be refilled with another row at any moment. The
 * constructor builds the child widgets once; setItem() then writes a row's texts, colours and
 * margins into them. Whether the row counts as unread is asked of showsUnread() at each use and
 * not stored: it decides the right margin, the divider colour, the strip's visibility and the
 * branch taken in paintEvent(). The strip lies outside the layout, so resizeEvent() places it by
 * hand.
 */
#include "app/screens/notification/notification_card.h"

#include "app/widget/common/line_clamp_label.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

QColor amber() { return AppColors::color(AppColors::orange700); }

QColor paleAmber()
{
    QColor c = amber();
    // A 7 percent tint is nearly transparent, so paintEvent() lays it over a white fill of the
    // same shape.
    c.setAlphaF(0.07);
    return c;
}

// The strip along the right edge of an unread card, its word read from bottom to top.
class UnreadStrip final : public QWidget {
public:
    explicit UnreadStrip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("unreadStrip"));
        setAccessibleName(QStringLiteral("UNREAD"));
        setFixedWidth(NotificationCard::kStripWidth);
        // Presses on the strip go through to the card beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Rounded on the card's side only: the card's corners clip the outer edge.
        QPainterPath path;
        const QRectF box(rect());
        const qreal r = NotificationCard::kRadius;
        // With a width of 22 and a radius of 12, the top edge runs straight from x = 0 to x = 10
        // and then curves to reach the right edge at y = 12. The left corners stay square.
        path.moveTo(box.left(), box.top());
        path.lineTo(box.right() - r, box.top());
        path.quadTo(box.right(), box.top(), box.right(), box.top() + r);
        path.lineTo(box.right(), box.bottom() - r);
        path.quadTo(box.right(), box.bottom(), box.right() - r, box.bottom());
        path.lineTo(box.left(), box.bottom());
        path.closeSubpath();
        p.fillPath(path, amber());
        p.setPen(AppColors::color(AppColors::white));
        p.setFont(textStyleW700(AppColors::color(AppColors::white), 10).font());
        // The origin moves to the centre before the turn, so the word rotates about the middle of
        // the strip. After the turn the x axis points up, which is why height and width change
        // places: a strip 22 by 100 gives a text box of (-50, -11, 100, 22).
        p.translate(box.center());
        p.rotate(-90);
        p.drawText(QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()), Qt::AlignCenter, QStringLiteral("UNREAD"));
    }
};

QLabel* plainLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Notification text is shown as written; with QLabel's automatic format, text that looks like
    // markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    style.applyTo(label);
    return label;
}

} // namespace

NotificationCard::NotificationCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notificationCard"));
    m_outer = new QHBoxLayout(this);
    m_outer->setSpacing(12);
    m_badge = new GlyphTile({.size = 40, .glyphSize = 22, .round = true}, this);
    m_outer->addWidget(m_badge, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_title = new LineClampLabel(QString(), textStyleW700(AppColors::color(AppColors::blackText), 15), 2, this);
    m_title->setObjectName(QStringLiteral("notificationTitle"));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(m_title, 1);
    m_timeAgo = plainLabel(QString(), textStyleW400(AppColors::color(AppColors::grey600), 12), QStringLiteral("notificationTimeAgo"), this);
    top->addWidget(m_timeAgo, 0, Qt::AlignTop);
    column->addLayout(top);
    m_kind = plainLabel(QString(), textStyleW500(AppColors::color(AppColors::primaryColor), 12), QStringLiteral("notificationKind"), this);
    column->addWidget(m_kind);
    column->addSpacing(4);
    m_divider = new QWidget(this);
    m_divider->setObjectName(QStringLiteral("notificationDivider"));
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    column->addWidget(m_divider);
    column->addSpacing(4);
    m_message = plainLabel(QString(), textStyleW400(AppColors::color(AppColors::grey700), 14), QStringLiteral("notificationMessage"), this);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    m_outer->addLayout(column, 1);
    // Created after the other children, so it is stacked above them, and not added to the layout.
    // An unread card leaves room for it with a right margin of 22 + 12 = 34.
    m_strip = new UnreadStrip(this);
    // Has to come last, because setItem() writes to the children made above.
    setItem({});
}

NotificationCard::NotificationCard(const NotificationItem& item, QWidget* parent) : NotificationCard(parent) { setItem(item); }

void NotificationCard::setItem(const NotificationItem& item, bool focused)
{
    // The stored copy is replaced first: `row` refers into it and showsUnread() reads it, so all
    // that follows sees the new item.
    m_item = item;
    m_focused = focused;
    const NotificationListNotification& row = m_item.notification;
    // For a row without an id the invalid QVariant removes the property, so a reused card does not
    // keep the previous row's id.
    setProperty("notificationId", row.id ? QVariant(*row.id) : QVariant());
    setProperty("isAdmin", m_item.isAdmin);
    setProperty("showsUnread", showsUnread());
    // A missing title and an empty one are treated alike. The optional is dereferenced just in the
    // branch where its text is known to be non-empty.
    const QString title = row.title.value_or(QString()).isEmpty() ? QStringLiteral("No Title") : *row.title;
    const QString message = row.message.value_or(QString()).isEmpty() ? QStringLiteral("No Message") : *row.message;
    setAccessibleName(title);

    // An unread card keeps its text clear of the strip along its right edge.
    m_outer->setContentsMargins(14, 14, showsUnread() ? kStripWidth + 12 : 14, 14);
    const QColor badgeColor = AppColors::color(m_item.isAdmin ? AppColors::orange700 : AppColors::primaryColor);
    QColor badgeFill = badgeColor;
    badgeFill.setAlphaF(0.14);
    m_badge->setProps({.glyph = m_item.isAdmin ? ScreenGlyph::AdminShield : ScreenGlyph::Person,
                       .glyphColor = badgeColor,
                       .fill = badgeFill,
                       .size = 40,
                       .glyphSize = 22,
                       .round = true});
    m_badge->setObjectName(m_item.isAdmin ? QStringLiteral("adminBadge") : QStringLiteral("userBadge"));
    m_title->setText(title);
    m_timeAgo->setText(row.timeAgo.value_or(QString()));
    m_kind->setText(m_item.isAdmin ? QStringLiteral("Admin Notification") : QStringLiteral("User Notification"));
    // The constructor's colour is replaced on each fill, since a reused card may pass from an
    // admin row to a user row.
    textStyleW500(badgeColor, 12).applyTo(m_kind);
    QPalette pal = m_divider->palette();
    pal.setColor(QPalette::Window, AppColors::color(showsUnread() ? AppColors::orange200 : AppColors::grey200));
    m_divider->setPalette(pal);
    m_message->setText(message);
    m_strip->setVisible(showsUnread());
    // The background, outline and focus ring are painted by the card itself, so it needs its own
    // repaint.
    update();
}

void NotificationCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Placed even while hidden, so that setItem() merely has to show it. On a card 400 wide it
    // starts at x = 378.
    m_strip->setGeometry(width() - kStripWidth, 0, kStripWidth, height());
}

void NotificationCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!showsUnread()) {
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppColors::color(AppColors::grey300), 1));
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(box, kRadius, kRadius);
    } else {
        const qreal stroke = 1.5;
        // A pen is centred on its path. Moving the box in by half the stroke, here 0.75, keeps the
        // whole outline inside the widget.
        const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        QPainterPath shape;
        shape.addRoundedRect(box, kRadius, kRadius);
        p.fillPath(shape, AppColors::color(AppColors::white));
        p.fillPath(shape, paleAmber());
        // Dash and gap are given in logical pixels; the pen's pattern counts in stroke widths.
        QPen dashed(amber(), stroke);
        // At a stroke of 1.5 the pattern becomes 4 and about 2.67 stroke widths.
        dashed.setDashPattern({kDash / stroke, kGap / stroke});
        // Other cap styles would lengthen each dash by half a stroke at both ends and narrow the
        // gaps from 4 to 2.5 pixels.
        dashed.setCapStyle(Qt::FlatCap);
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    // Drawn last, so the ring covers whichever border was painted before it.
    if (m_focused) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
}
