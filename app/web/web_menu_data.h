#pragma once
// What the desktop shell's menus share with the navigation.

#include "platform/state/rx.h"

#include <QString>

class WebMenuData {
public:
    // The route open in the shell's nested navigator (empty while a first-screen tab shows);
    // the sidebar highlights its entry.
    static bx::Rx<QString> activeNestedRoute;
};
