#include "app/web/web_menu_data.h"

bx::Rx<QString> WebMenuData::activeNestedRoute;
