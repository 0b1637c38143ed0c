/*
 * Shows a titled list of actions either as a centred dialog or as a bottom sheet, chosen by
 * Props::asDialog. show() builds the widget through AppDialogHelper, and the constructor lays out
 * the heading and one painted button per action. A click closes the sheet first and then runs the
 * action, so an action can open a dialog of its own. Since the dialog helper holds a lock for a
 * while, dialogsFree() gives such an action a bounded wait before it does so.
 */
#include "app/widget/screen/account/report/report_action_sheet.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/state/clock.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// One action: its icon and label on a row that highlights under the pointer and the focus.
class ActionRow : public QAbstractButton {
public:
    // The key becomes part of the object name, which is how actionButton finds the row again, so
    // keys should be unique within a sheet.
    ActionRow(const ReportAction& action, QWidget* parent) : QAbstractButton(parent), m_icon(action.icon), m_color(action.color)
    {
        setText(action.label);
        setObjectName(QStringLiteral("action:") + action.key);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt repaint the row when the pointer enters or leaves; paintEvent relies on that
        // for its underMouse() highlight.
        setAttribute(Qt::WA_Hover, true);
        setMinimumHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {300, 48}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus() || isDown()) {
            QColor tint = m_color;
            // A pressed row gets a stronger tint of the action's own colour than a hovered or
            // focused one.
            tint.setAlphaF(isDown() ? 0.12 : 0.07);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 8, 8);
        }
        // The icon is centred by height: in a 48 pixel row it starts at (48 - 22) / 2 = 13. It
        // ends at x = 38, and the label starts at 52, leaving a gap of 14.
        MaterialIcons::paint(p, m_icon, QRectF(16, (height() - 22) / 2.0, 22, 22), m_color);
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(m_color);
        p.drawText(QRectF(52, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter trigger the row here, while other keys, Space among them, keep the base
        // class's handling. Returning early leaves the event accepted, so it doesn't travel on to
        // the parent.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QString m_icon;
    QColor m_color;
};

// The round cross in the heading, created only for the dialog form. It handles Return and Enter
// itself, as the action rows do.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("actionSheetClose"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(QStringLiteral("Close"));
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(0xFFF1F5F9));
            p.drawEllipse(rect());
        }
        MaterialIcons::paint(p, QStringLiteral("close"), QRectF(6, 6, 20, 20), QColor::fromRgba(0xFF64748B));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

} // namespace

// The props are kept as a member because the labels, the size hint and the painting read them
// later.
ReportActionSheet::ReportActionSheet(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(m_props.asDialog ? QStringLiteral("reportActionDialog") : QStringLiteral("reportActionSheet"));
    if (m_props.asDialog)
        setMaximumWidth(kDialogMaxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, m_props.asDialog ? 16 : 20, 12, 16);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(12, 0, 4, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(m_props.title, this);
    title->setObjectName(QStringLiteral("actionSheetTitle"));
    title->setStyleSheet(QStringLiteral("color: #1E293B; font-size: 16px; font-weight: 700;"));
    texts->addWidget(title);
    auto* subtitle = new QLabel(m_props.subtitle, this);
    subtitle->setObjectName(QStringLiteral("actionSheetSubtitle"));
    subtitle->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12px;"));
    texts->addWidget(subtitle);
    top->addLayout(texts, 1);
    if (m_props.asDialog) {
        auto* close = new CloseButton(this);
        const QPointer<ReportActionSheet> self(this);
        // The button only asks AppDialogHelper to close; the QPointer guards against a sheet that
        // has already been destroyed.
        connect(close, &QAbstractButton::clicked, this, [self] {
            if (self)
                AppDialogHelper::close(self);
        });
        m_close = close;
        top->addWidget(close, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    column->addWidget(divider);
    column->addSpacing(4);
    for (const ReportAction& action : m_props.actions) {
        auto* row = new ActionRow(action, this);
        const QPointer<ReportActionSheet> self(this);
        // Copied out of the props, because closing may destroy the sheet and its actions before
        // the callback is run. An action without a callback just closes the sheet.
        const auto run = action.onTap;
        // Closed first, then the action.
        connect(row, &QAbstractButton::clicked, this, [self, run] {
            if (self)
                AppDialogHelper::close(self);
            if (run)
                run();
        });
        column->addWidget(row);
    }
}

QCoro::Task<void> ReportActionSheet::show(QWidget* context, Props props)
{
    // Read before the branch; the builder holds its own copy of the props, so it doesn't depend on
    // the caller's object. The bottom sheet gets a transparent background because the widget
    // paints its own white shape with rounded corners.
    const bool dialog = props.asDialog;
    const AppDialogHelper::Builder build = [props] { return new ReportActionSheet(props); };
    if (dialog)
        co_await AppDialogHelper::showDialog(build, context);
    else
        co_await AppDialogHelper::showModalBottomSheet(build, context, {.backgroundColor = QColor(Qt::transparent), .topCornerRadius = 16});
}

// Polls the dialog lock at most ten times, each wait a quarter of the release time plus 1. With a
// release time of 400 that is 101 per wait and 1010 in all. The added 1 makes four waits outlast
// one full release. It returns even if the lock is still held, so callers get no guarantee.
QCoro::Task<void> ReportActionSheet::dialogsFree()
{
    for (int waited = 0; AppDialogHelper::isLocked() && waited < 10; ++waited)
        co_await bx::delay(AppDialogHelper::kLockReleaseMs / 4 + 1);
}

QStringList ReportActionSheet::actionLabels() const
{
    QStringList labels;
    for (const ReportAction& a : m_props.actions)
        labels << a.label;
    return labels;
}

// Returns null when no action has this key.
QAbstractButton* ReportActionSheet::actionButton(const QString& key) const
{
    return findChild<QAbstractButton*>(QStringLiteral("action:") + key);
}

// The dialog asks for its full allowed width however short its labels are; the bottom sheet keeps
// the width its layout asks for. The height comes from the layout in both forms.
QSize ReportActionSheet::sizeHint() const
{
    const QSize inner = QWidget::sizeHint();
    return {m_props.asDialog ? kDialogMaxWidth : inner.width(), inner.height()};
}

void ReportActionSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dialog rounds all four corners. The sheet's shape is drawn 16 pixels taller than the
    // widget, so its lower curves fall outside and are clipped: at a height of 200 the shape
    // reaches 216 and the visible bottom edge stays square.
    if (m_props.asDialog) {
        p.drawRoundedRect(QRectF(rect()), 16, 16);
        return;
    }
    // Rounded top corners only.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 16), 16, 16);
}
