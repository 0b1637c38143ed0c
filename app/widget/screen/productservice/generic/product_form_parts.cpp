/*
 * Supplies the small building blocks of the catalogue form: a holder that swaps its child when a
 * key changes, a row that turns into a column when narrow, step and remove buttons, labels and a
 * focus filter. The pieces share no state with each other. The factory functions return widgets
 * without a parent, so the caller owns the result until a layout or parent takes it.
 */
#include "app/widget/screen/productservice/generic/product_form_parts.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/focus_ring.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <memory>

namespace product_form {

// The key is read inside a reaction, so a change in what it reads runs the reaction again, and an
// equal text ends it early: the row counts "2", "2", "3" build twice, not three times. The key
// must therefore cover everything that calls for a new child.
QWidget* rebuilding(std::function<QString()> key, std::function<QWidget*()> build, const char* objectName)
{
    auto* holder = new QWidget;
    holder->setObjectName(QString::fromLatin1(objectName));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The optional starts empty, so the first run builds even when the key is an empty text.
    auto last = std::make_shared<std::optional<QString>>();
    auto child = std::make_shared<QPointer<QWidget>>();
    bx::obx(holder, [holder, column, key = std::move(key), build = std::move(build), last, child] {
        const QString now = key();
        if (*last && **last == now)
            return;
        *last = now;
        // What the new child reads is its own: this reaction follows the key alone.
        bx::detail::RxTrackingScope untracked(nullptr);
        // Focus is checked before hiding, since hiding moves it away. deleteLater is used because
        // the change may come from a signal of this very child, whose code is then still running.
        if (QWidget* old = child->data()) {
            const bool hadFocus = old->isAncestorOf(QApplication::focusWidget());
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
            if (hadFocus)
                holder->setFocus();
        }
        QWidget* fresh = build();
        *child = fresh;
        // A null result leaves the holder empty until the key changes again.
        if (fresh)
            column->addWidget(fresh);
    });
    return holder;
}

namespace {

class AdaptiveRow final : public QWidget {
public:
    AdaptiveRow(const QList<QWidget*>& children, int minRowWidth) : m_minRowWidth(minRowWidth)
    {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(4);
        for (QWidget* child : children) {
            // Ignored makes the layout disregard the width hints, so equal stretch gives equal
            // shares: two fields in a row 404 wide get 200 each beside the gap of 4.
            child->setSizePolicy(QSizePolicy::Ignored, child->sizePolicy().verticalPolicy());
            m_layout->addWidget(child, 1, Qt::AlignTop);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Only the width decides, so the height gained by stacking cannot flip the row back.
        const auto direction = width() >= m_minRowWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_layout->direction() != direction) {
            m_layout->setDirection(direction);
            m_layout->setSpacing(direction == QBoxLayout::LeftToRight ? 4 : 8);
        }
    }

private:
    QBoxLayout* m_layout;
    int m_minRowWidth;
};

} // namespace

QWidget* adaptiveRow(const QList<QWidget*>& children, int minRowWidth, const char* objectName)
{
    auto* row = new AdaptiveRow(children, minRowWidth);
    row->setObjectName(QString::fromLatin1(objectName));
    return row;
}

StepButton::StepButton(bool plus, std::function<void()> onTap, QWidget* parent) : QAbstractButton(parent), m_plus(plus)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(plus ? QStringLiteral("Increase") : QStringLiteral("Decrease"));
    FocusRing::track(this);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// At the hinted 28 x 28 the disc is 24 across and each arm reaches 24 * 0.22 = 5.28 from the
// centre.
void StepButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::color(isDown() || underMouse() ? AppColors::blue100 : AppColors::blue50));
    p.drawEllipse(circle);
    if (hasFocus()) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = circle.center();
    const qreal arm = circle.width() * 0.22;
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    if (m_plus)
        p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

// Space is left to QAbstractButton. Enter goes through click(), so it runs the same callback as
// the mouse, and the early return keeps the event from the parent.
void StepButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QAbstractButton* removeButton(std::function<void()> onTap, const QString& objectName)
{
    auto* button = new ActionIconButton({.icon = IconGlyph::DeleteForever,
                                         .color = AppColors::color(AppColors::red700),
                                         .onTap = std::move(onTap),
                                         .tooltip = QStringLiteral("Remove"),
                                         .size = 32,
                                         .iconSize = 16});
    button->setObjectName(objectName);
    return button;
}

QWidget* plainText(const QString& text, const char* objectName, bool bold)
{
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    (bold ? textStyleW600(AppColors::color(AppColors::grey900), 13) : textStyleW400(AppColors::color(AppColors::grey700), 12)).applyTo(label);
    return label;
}

// The filter only looks on: the base result is false, so the press still reaches its target.
// Widgets with a focus policy are left alone, and the cast passes over watched objects that are
// not widgets.
bool FocusDropper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->focusPolicy() == Qt::NoFocus) {
            if (QWidget* focused = w->window()->focusWidget())
                focused->clearFocus();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace product_form
