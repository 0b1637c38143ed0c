#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"

#include <QMenu>
#include <QPointer>
#include <QPainter>
#include <QPixmap>

namespace {

QIcon entryIcon(const std::optional<QString>& name, const std::optional<QString>& asset, const QColor& color)
{
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (asset) {
        // An image asset is tinted with the entry's colour.
        QImage image(*asset);
        if (!image.isNull()) {
            p.drawImage(QRectF(0, 0, 18, 18), image);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(0, 0, 18, 18), color);
        }
    } else {
        MaterialIcons::paint(p, name, QRectF(0, 0, 18, 18), color);
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

GenericActionMenu::GenericActionMenu(Props props, QWidget* parent) : QAbstractButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("genericActionMenu"));
    setToolTip(QStringLiteral("Actions"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &GenericActionMenu::openMenu);
}

QList<GenericActionMenu::Entry> GenericActionMenu::entries() const
{
    QList<Entry> out;
    if (m_props.onView)
        out.append({m_props.viewLabel, QStringLiteral("view")});
    if (m_props.onWhatsAppShare)
        out.append({QStringLiteral("WhatsApp Share"), QStringLiteral("whatsapp")});
    for (qsizetype i = 0; i < m_props.extraItems.size(); ++i)
        out.append({m_props.extraItems[i].label, QStringLiteral("custom_") + QString::number(i)});
    if (m_props.onEdit)
        out.append({m_props.editLabel, QStringLiteral("edit")});
    if (m_props.onDelete)
        out.append({QStringLiteral("Delete"), QStringLiteral("delete")});
    return out;
}

bool GenericActionMenu::choose(const QString& value)
{
    std::function<void()> action;
    if (value == QLatin1String("view"))
        action = m_props.onView;
    else if (value == QLatin1String("whatsapp"))
        action = m_props.onWhatsAppShare;
    else if (value == QLatin1String("edit"))
        action = m_props.onEdit;
    else if (value == QLatin1String("delete"))
        action = m_props.onDelete;
    else if (value.startsWith(QLatin1String("custom_"))) {
        bool ok = false;
        const int i = value.mid(7).toInt(&ok);
        if (ok && i >= 0 && i < m_props.extraItems.size())
            action = m_props.extraItems[i].onTap;
    }
    if (!action)
        return false;
    action();
    return true;
}

QMenu* GenericActionMenu::buildMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("genericActionMenuPopup"));
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E5E7EB; border-radius: 12px; padding: 6px; }"
                                       "QMenu::item { padding: 8px 16px 8px 10px; border-radius: 8px; color: #111827; }"
                                       "QMenu::item:selected { background: #F3F4F6; }"));
    auto add = [menu](const QIcon& icon, const QString& label, const QString& value) {
        QAction* action = menu->addAction(icon, label);
        action->setData(value);
    };
    const QColor grey = AppColors::color(AppColors::webMutedText);
    if (m_props.onView)
        add(entryIcon(QStringLiteral("picture_as_pdf"), std::nullopt, AppColors::color(AppColors::cardPdfAction)), m_props.viewLabel, QStringLiteral("view"));
    if (m_props.onWhatsAppShare)
        add(entryIcon(std::nullopt, QStringLiteral(":/assets/images/whatsapp.png"), AppColors::color(AppColors::cardWhatsAppAction)),
            QStringLiteral("WhatsApp Share"), QStringLiteral("whatsapp"));
    for (qsizetype i = 0; i < m_props.extraItems.size(); ++i) {
        const GenericActionItem& item = m_props.extraItems[i];
        add(entryIcon(item.icon, item.imageAsset, item.color), item.label, QStringLiteral("custom_") + QString::number(i));
    }
    if (m_props.onEdit)
        add(entryIcon(QStringLiteral("edit"), std::nullopt, grey), m_props.editLabel, QStringLiteral("edit"));
    if (m_props.onDelete)
        add(entryIcon(QStringLiteral("delete_outline"), std::nullopt, AppColors::color(AppColors::red700)), QStringLiteral("Delete"),
            QStringLiteral("delete"));
    return menu;
}

void GenericActionMenu::openMenu()
{
    QMenu* menu = buildMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<GenericActionMenu> self(this);
    connect(menu, &QMenu::triggered, this, [self](QAction* action) {
        const QString value = action->data().toString();
        // The choice may remove the card that holds this button.
        if (self)
            self->choose(value);
    });
    menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize GenericActionMenu::sizeHint() const { return {28, 28}; }

void GenericActionMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::webTableRule));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const QRectF icon(QPointF((width() - kIconSize) / 2, (height() - kIconSize) / 2), QSizeF(kIconSize, kIconSize));
    MaterialIcons::paint(p, QStringLiteral("more_vert"), icon, AppColors::color(AppColors::webMutedText));
}
