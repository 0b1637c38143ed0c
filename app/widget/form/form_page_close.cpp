/*
 * Pops through the page's own navigator only when it exists, shows this page and can pop;
 * otherwise AppNavigation gets the result.
 */
#include "app/widget/form/form_page_close.h"

#include "app/utils/navigation/app_navigation.h"
#include "platform/navigation/navigator.h"

void closeFormPage(QWidget* page, const QVariant& result)
{
    if (bx::Navigator* navigator = bx::Navigator::of(page); navigator && navigator->isCurrent(page) && navigator->canPop()) {
        navigator->back(result);
        return;
    }
    AppNavigation::back(result);
}
