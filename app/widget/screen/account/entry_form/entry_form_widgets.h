#pragma once
// Small pieces the entry form's sections share: a column of widgets and a flat icon button.

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/common/material_icons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace entry_form {

inline QWidget* column(const QString& name, const QList<QWidget*>& children, int spacing = 4)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children) {
        if (child)
            layout->addWidget(child);
    }
    return box;
}

// A flat button showing one icon of `size` in `color`, with a tooltip for the mouse and the
// keyboard's focus frame.
inline QToolButton* iconButton(const QString& icon, const QColor& color, int size, const QString& name, const QString& tip,
                               std::function<void()> onClick)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    QPixmap pixmap(QSize(size, size) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(p, icon, QRectF(0, 0, size, size), color);
    }
    button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(size, size));
    button->setFixedSize(size + 12, size + 12);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; border-radius: %1px; }"
                                         "QToolButton:hover, QToolButton:focus { background: #EEEEEE; }")
                              .arg((size + 12) / 2));
    QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    return button;
}

// Shows or hides `widget`; one not yet placed in a parent is only marked to show with it, as
// showing it would open it as a window of its own.
inline void setShown(QWidget* widget, bool shown)
{
    if (!widget->parentWidget() && shown)
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    else
        widget->setVisible(shown);
}

// A party or account in a suggestion list: its title in bold black, the phone in grey under it.
QWidget* suggestionRow(const CustomerListData& p);

} // namespace entry_form
