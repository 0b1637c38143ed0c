/*
 * Keeps one refreshable marketplace state in the registry: building a screen replaces whatever
 * entry is there, and a refresh on the state is handed to its screen.
 */
#include "app/widget/screen/shop/generic_shop_screen.h"

#include "platform/state/registry.h"

#include <QCoroTask>

GenericShopScreenState::GenericShopScreenState(GenericShopScreen* screen) : m_screen(screen) {}

GenericShopScreenState::~GenericShopScreenState() = default;

QCoro::Task<void> GenericShopScreenState::refresh()
{
    // The pointer turns null once the screen is destroyed, so a refresh that starts late finishes
    // without doing anything.
    if (m_screen)
        co_await m_screen->refresh();
}

GenericShopScreen::GenericShopScreen(const QString& title, ShopScreenType type, int marketplaceTab, QWidget* parent)
    : PendingScreen(QStringLiteral("genericShopScreen"), title, parent), m_type(type), m_tab(marketplaceTab)
{
    // A newer screen's state takes the registry entry over; this one leaves it alone then.
    bx::remove<GenericShopScreenState>({}, true);
    m_state = bx::put(new GenericShopScreenState(this));
}

GenericShopScreen::~GenericShopScreen()
{
    if (m_state && bx::findOrNull<GenericShopScreenState>() == m_state)
        bx::remove<GenericShopScreenState>({}, true);
}
