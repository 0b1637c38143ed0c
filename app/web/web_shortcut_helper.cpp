#include "app/web/web_shortcut_helper.h"

WebShortcutHelper& WebShortcutHelper::instance()
{
    static WebShortcutHelper helper;
    return helper;
}
