#include "app/utils/helper/focus_helper.h"

#include <QApplication>
#include <QWidget>

void FocusHelper::unfocusCurrent()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}
