/*
 * Clears an input's background in three places: the palette's base for each colour group, the
 * auto-fill flag and the widget's own style sheet.
 */
#include "app/widget/fields/transparent_input.h"

#include <QPalette>
#include <QWidget>

void makeInputTransparent(QWidget* input)
{
    QPalette pal = input->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, Qt::transparent);
    input->setPalette(pal);
    input->setAutoFillBackground(false);
    input->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
}
