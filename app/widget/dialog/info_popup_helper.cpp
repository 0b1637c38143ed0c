/*
 * Shows an information icon that opens a full-window layer with a card and an arrow pointing at
 * the icon. The icon's click handler calls openPopup(), which makes the layer a child of the
 * icon's window, raises it and gives it the focus so that Escape reaches it. The layer works out
 * the card's place once, in its constructor; painting reads the stored tip position and side. It
 * deletes itself on a press or Escape, and otherwise goes with the window.
 */
#include "app/widget/dialog/info_popup_helper.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/kit_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/toast/status_icon.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr QRgb kCardText = KitColors::infoCardText;
constexpr int kEdge = 8;

class InfoIcon final : public QAbstractButton {
public:
    InfoIcon(QColor color, int size, QWidget* parent) : QAbstractButton(parent), m_color(color)
    {
        setObjectName(QStringLiteral("infoPopupIcon"));
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintStatusIcon(p, rect(), StatusIcon::InfoOutlined, m_color);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // These keys click on the press. Left to the base class, Space would push the button down
        // and click on release.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QColor m_color;
};

class Card final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(rect(), 12, 12);
    }
};

// Covers the window: draws the card's shadow and arrow, and closes on any tap.
class PopupLayer final : public QWidget {
public:
    PopupLayer(QWidget* icon, const QString& title, const QString& description)
        : QWidget(icon->window()), m_icon(icon)
    {
        setObjectName(QStringLiteral("infoPopup"));
        setGeometry(parentWidget()->rect());
        m_card = new Card(this);
        m_card->setObjectName(QStringLiteral("infoPopupCard"));
        auto* layout = new QVBoxLayout(m_card);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(8);
        const QColor text = AppColors::color(kCardText);
        auto* heading = new QLabel(title, m_card);
        heading->setObjectName(QStringLiteral("infoPopupTitle"));
        heading->setWordWrap(true);
        textStyleW600(text, 18).applyTo(heading);
        layout->addWidget(heading);
        auto* body = new QLabel(description, m_card);
        body->setObjectName(QStringLiteral("infoPopupDescription"));
        body->setWordWrap(true);
        textStyleW400(text, 14).applyTo(body);
        layout->addWidget(body);
        // Needs both labels styled and in the layout first, because the card's height is asked
        // from that layout.
        place();
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // The card and its labels leave presses unhandled, so these travel up to the layer and a tap
    // on the card closes it too. deleteLater() keeps the layer alive until the event is over.
    void mousePressEvent(QMouseEvent*) override { deleteLater(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            deleteLater();
        else
            QWidget::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card = m_card->geometry();
        // Six faint rounded rectangles add up to a shadow that fades outwards. Each grows by i and
        // sinks by 3, so the last reaches 3 pixels above the card, 6 to the sides and 9 below.
        for (int i = 1; i <= 6; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 8));
            p.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), 12 + i, 12 + i);
        }
        QPainterPath arrow;
        const qreal half = InfoPopupHelper::kArrowWidth / 2.0;
        // The arrow's base lies one pixel inside the card; children paint after their parent, so
        // the card covers the overlap and no seam shows.
        if (m_below) {
            arrow.moveTo(m_tipX - half, card.top() + 1);
            arrow.lineTo(m_tipX, card.top() - InfoPopupHelper::kArrowHeight);
            arrow.lineTo(m_tipX + half, card.top() + 1);
        } else {
            arrow.moveTo(m_tipX - half, card.bottom() - 1);
            arrow.lineTo(m_tipX, card.bottom() + InfoPopupHelper::kArrowHeight);
            arrow.lineTo(m_tipX + half, card.bottom() - 1);
        }
        p.fillPath(arrow, AppColors::color(AppColors::white));
    }

private:
    void place()
    {
        const int W = width();
        // A window 360 wide leaves 344, so the card takes its full 300; one 200 wide gives 184.
        // The labels wrap, so the height below depends on this width.
        const int w = qMin(InfoPopupHelper::kMaxCardWidth, qMax(0, W - 2 * kEdge));
        const int h = m_card->layout()->totalHeightForWidth(w);
        const QRect icon(m_icon->mapTo(parentWidget(), QPoint(0, 0)), m_icon->size());
        m_tipX = icon.center().x() + 0.5;
        // Centred on the arrow tip, then pushed inside the margins: with W = 360 and w = 300, x
        // runs from 8 to 52, and a tip at 30 asks for -120 and gets 8. The inner qMax keeps the
        // upper bound from falling below the lower one.
        const int x = qBound(kEdge, qRound(m_tipX - w / 2.0), qMax(kEdge, W - kEdge - w));
        int y = icon.top() - InfoPopupHelper::kArrowHeight - h;
        // Points down at the icon; below it, pointing up, only when there is no room above.
        m_below = y < kEdge;
        if (m_below)
            y = icon.bottom() + 1 + InfoPopupHelper::kArrowHeight;
        m_card->setGeometry(x, y, w, h);
    }

    QPointer<QWidget> m_icon;
    Card* m_card;
    qreal m_tipX = 0;
    bool m_below = false;
};

} // namespace

QWidget* InfoPopupHelper::createInfoPopup(const QString& description, const QColor& iconColor, const QString& title, int iconSize,
                                          QWidget* parent)
{
    auto* icon = new InfoIcon(iconColor, iconSize, parent);
    // The icon is also the connection's context, so the handler goes with the icon it points to.
    QObject::connect(icon, &QAbstractButton::clicked, icon, [icon, title, description] { openPopup(icon, title, description); });
    return icon;
}

QWidget* InfoPopupHelper::openPopup(QWidget* icon, const QString& title, const QString& description)
{
    if (!icon || !icon->window())
        return nullptr;
    auto* layer = new PopupLayer(icon, title, description);
    layer->show();
    layer->raise();
    layer->setFocus(Qt::PopupFocusReason);
    return layer;
}
