/*
 * Builds the three-dot button and its pop-up from one set of callbacks. buildMenu() turns each
 * callback that is set into a widget action carrying a string key, openMenuAt() shows the pop-up
 * and connects each action to choose(), and choose() maps the key back to the callback. entries(),
 * buildMenu() and choose() must therefore agree on keys, and the first two on order too. While a
 * pop-up is open, m_open refers to it and one pointer-event count is held, which has to be given
 * back exactly once however the pop-up ends.
 */
#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/dialog/iframe_pointer_helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidgetAction>

namespace {

constexpr QRgb kMoreIcon = 0xFF6B7280;
constexpr QRgb kWhatsAppText = 0xFF15803D;

// An asset takes precedence over a name. An image that fails to load leaves the icon transparent,
// without falling back to the name.
QIcon entryIcon(const std::optional<QString>& name, const std::optional<QString>& asset, const QColor& color, bool tint)
{
    const qreal size = GenericActionMenu::kIconSize;
    // Twice the pixels at ratio 2: 36 by 36 device pixels stand for 18 by 18 logical ones, so the
    // painting below uses logical sizes and stays sharp on dense screens.
    QPixmap pixmap(int(size * 2), int(size * 2));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (asset) {
        QImage image(*asset);
        if (!image.isNull()) {
            p.drawImage(QRectF(0, 0, size, size), image);
            if (tint && color.isValid()) {
                // SourceIn keeps the image's alpha and replaces its colour, so the shape takes the
                // entry's colour and the transparent parts stay transparent.
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(QRectF(0, 0, size, size), color);
            }
        }
    } else if (name) {
        MaterialIcons::paint(p, name, QRectF(0, 0, size, size), color);
    }
    p.end();
    return QIcon(pixmap);
}

// One entry, 40 high: the icon, 10 of space and the text at size 13 in the entry's colour. A
// click triggers its action; the menu's keys trigger it as they do any entry.
class EntryRow final : public QWidget {
public:
    EntryRow(QWidgetAction* action, const QIcon& icon, const QString& label, const QColor& color) : m_action(action)
    {
        setObjectName(QStringLiteral("actionMenuEntry"));
        setFixedHeight(GenericActionMenu::kEntryHeight);
        setMinimumWidth(160);
        setMouseTracking(true);
        // Hover makes Qt repaint the row when the pointer enters or leaves, which the highlight in
        // paintEvent() relies on.
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 16, 0);
        row->setSpacing(10);
        auto* glyph = new QLabel(this);
        glyph->setPixmap(icon.pixmap(int(GenericActionMenu::kIconSize), int(GenericActionMenu::kIconSize)));
        glyph->setFixedSize(int(GenericActionMenu::kIconSize), int(GenericActionMenu::kIconSize));
        row->addWidget(glyph);
        auto* text = new QLabel(label, this);
        text->setObjectName(QStringLiteral("actionMenuEntryText"));
        textStyleW500(color.isValid() ? color : QColor(0xFF111827), 13).applyTo(text);
        row->addWidget(text, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* menu = qobject_cast<QMenu*>(parentWidget());
        // The pointer and the arrow keys mark a row by different routes, so both are checked to
        // draw the same highlight.
        if (underMouse() || (menu && menu->activeAction() == m_action)) {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFFF3F4F6));
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // Hiding comes first because it runs the aboutToHide handler, which frees m_open
            // before the choice acts. The guard covers an action that goes away during the hide.
            QPointer<QWidgetAction> action(m_action);
            if (auto* menu = qobject_cast<QMenu*>(parentWidget()))
                menu->hide();
            if (action)
                action->trigger();
        }
    }

private:
    QWidgetAction* m_action;
};

void addEntry(QMenu* menu, const QIcon& icon, const QString& label, const QString& value, const QColor& color)
{
    auto* action = new QWidgetAction(menu);
    action->setText(label);
    // openMenuAt() reads this key back from the action when it connects the trigger.
    action->setData(value);
    // The action owns its row widget and the menu owns the action, so deleting the menu frees all
    // three.
    action->setDefaultWidget(new EntryRow(action, icon, label, color));
    menu->addAction(action);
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
    if (m_props.onWhatsApp)
        out.append({QStringLiteral("WhatsApp Share"), QStringLiteral("whatsapp")});
    // Custom entries are keyed by position, so the second one is "custom_1". Two items with the
    // same label or value still stay distinct.
    for (qsizetype i = 0; i < m_props.customItems.size(); ++i)
        out.append({m_props.customItems[i].label, QStringLiteral("custom_") + QString::number(i)});
    if (m_props.onEdit)
        out.append({m_props.editLabel, QStringLiteral("edit")});
    if (m_props.onDelete)
        out.append({QStringLiteral("Delete"), QStringLiteral("delete")});
    return out;
}

bool GenericActionMenu::choose(const QString& value)
{
    // The callback is copied before it runs, because it may destroy this button and m_props with
    // it. Nothing after the call touches a member.
    std::function<void()> action;
    if (value == QLatin1String("view"))
        action = m_props.onView;
    else if (value == QLatin1String("whatsapp"))
        action = m_props.onWhatsApp;
    else if (value == QLatin1String("edit"))
        action = m_props.onEdit;
    else if (value == QLatin1String("delete"))
        action = m_props.onDelete;
    else if (value.startsWith(QLatin1String("custom_"))) {
        bool ok = false;
        // The prefix is seven characters long, so "custom_2" leaves "2". The range check also
        // turns away a negative number such as "custom_-1".
        const int i = value.mid(7).toInt(&ok);
        if (ok && i >= 0 && i < m_props.customItems.size())
            action = m_props.customItems[i].onTap;
    }
    // This also catches a known key whose callback is unset, including a custom item listed
    // without an onTap.
    if (!action)
        return false;
    action();
    return true;
}

QMenu* GenericActionMenu::buildMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("genericActionMenuPopup"));
    // The frameless, shadowless and translucent settings go together: without them the square
    // window would show behind the rounded corners of the style sheet.
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E5E7EB; border-radius: 12px; padding: 6px; }"));
    const QColor primary = AppColors::color(AppColors::primaryColor);
    const QColor red = AppColors::color(AppColors::red700);
    if (m_props.onView)
        addEntry(menu, entryIcon(QStringLiteral("picture_as_pdf"), std::nullopt, primary, false), m_props.viewLabel, QStringLiteral("view"), primary);
    if (m_props.onWhatsApp)
        addEntry(menu, entryIcon(std::nullopt, QStringLiteral(":/assets/images/whatsapp.png"), QColor(), false), QStringLiteral("WhatsApp Share"),
                 QStringLiteral("whatsapp"), QColor::fromRgba(kWhatsAppText));
    for (qsizetype i = 0; i < m_props.customItems.size(); ++i) {
        const GenericActionItem& item = m_props.customItems[i];
        // Only custom images are tinted, and only when the item has a valid colour. Without one
        // the image keeps its own colours and the text falls back to near-black.
        addEntry(menu, entryIcon(item.icon, item.assetPath, item.color, true), item.label, QStringLiteral("custom_") + QString::number(i), item.color);
    }
    if (m_props.onEdit)
        addEntry(menu, entryIcon(QStringLiteral("edit"), std::nullopt, primary, false), m_props.editLabel, QStringLiteral("edit"), primary);
    if (m_props.onDelete)
        addEntry(menu, entryIcon(QStringLiteral("delete_outline"), std::nullopt, red, false), QStringLiteral("Delete"), QStringLiteral("delete"), red);
    return menu;
}

void GenericActionMenu::openMenu() { openMenuAt(mapToGlobal(QPoint(0, height()))); }

void GenericActionMenu::openMenuAt(const QPoint& globalPos)
{
    // A second request while a pop-up is open is ignored, so the pointer-event count is not taken
    // twice.
    if (m_open)
        return;
    QMenu* menu = buildMenu(this);
    m_open = menu;
    IframePointerHelper::disablePointerEvents();
    QPointer<GenericActionMenu> self(this);
    // The flag is shared by the copies of release held in the trigger, hide and destroy handlers.
    // Whichever runs first gives the count back and the others do nothing.
    auto counted = std::make_shared<bool>(true);
    // The count comes down once: before a chosen entry acts, else when the menu closes.
    const auto release = [counted] {
        if (*counted) {
            *counted = false;
            IframePointerHelper::enablePointerEvents();
        }
    };
    for (QAction* action : menu->actions()) {
        connect(action, &QAction::triggered, this, [self, release, value = action->data().toString()] {
            release();
            // The choice may remove the card that holds this button.
            if (self)
                self->choose(value);
        });
    }
    connect(menu, &QMenu::aboutToHide, menu, [self, release, menu] {
        // Cleared at the hide and not at the later deletion, so the button can open a new pop-up
        // at once. The comparison keeps an old menu from clearing a newer one.
        if (self && self->m_open == menu)
            self->m_open = nullptr;
        // A chosen entry acts after the hide and counts off itself first; a cancel counts off here.
        QMetaObject::invokeMethod(
            menu, [release, menu] {
                release();
                // Deletion waits for the event loop because the hide can start inside a row's
                // mouse handler, which still has to trigger its action.
                menu->deleteLater();
            },
            Qt::QueuedConnection);
    });
    // If the menu is destroyed before the queued call runs, for example along with this button,
    // that call is dropped and this handler gives the count back instead.
    connect(menu, &QObject::destroyed, [release] { release(); });
    menu->popup(insideWindow(globalPos, menu->sizeHint()));
}

QPoint GenericActionMenu::insideWindow(const QPoint& globalPos, const QSize& menuSize) const
{
    // A button near the window's right or bottom edge opens its menu inward, not past the edge.
    const QRect area = window()->geometry();
    QPoint at = globalPos;
    // With a window spanning x 0 to 399, a 160-wide menu asked for at 380 would end at 540, so it
    // moves to 399 - 160 = 239. A menu wider than the window starts at its left edge.
    if (at.x() + menuSize.width() > area.right())
        at.setX(std::max(area.left(), area.right() - menuSize.width()));
    // The menu flips above the button. With the button's lower edge at 780, a height of 28 and a
    // 200-high menu, the top becomes 780 - 200 - 28 = 552, and the menu ends at 752, the button's
    // upper edge.
    if (at.y() + menuSize.height() > area.bottom())
        at.setY(std::max(area.top(), at.y() - menuSize.height() - height()));
    return at;
}

QMenu* GenericActionMenu::openedMenu() const { return m_open; }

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
    // Centres the icon: at the hinted 28 by 28 it starts 5 in from each side.
    const QRectF icon(QPointF((width() - kIconSize) / 2, (height() - kIconSize) / 2), QSizeF(kIconSize, kIconSize));
    MaterialIcons::paint(p, QStringLiteral("more_vert"), icon, QColor::fromRgba(kMoreIcon));
}
