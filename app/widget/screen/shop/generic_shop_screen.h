#pragma once
// The marketplace screen as the shells show it until the directory's own screen comes: its
// title and type, and its state registered while it lives so the shell's double tap reloads it.

#include "app/widget/screen/generic/pending_screen.h"

#include <QObject>
#include <QPointer>

enum class ShopScreenType { products, services, shops };

class GenericShopScreen;

class GenericShopScreenState : public QObject {
    Q_OBJECT
public:
    explicit GenericShopScreenState(GenericShopScreen* screen);
    ~GenericShopScreenState() override;
    QCoro::Task<void> refresh();

private:
    QPointer<GenericShopScreen> m_screen;
};

class GenericShopScreen : public PendingScreen {
    Q_OBJECT
public:
    GenericShopScreen(const QString& title, ShopScreenType type, int marketplaceTab, QWidget* parent = nullptr);
    ~GenericShopScreen() override;

    ShopScreenType type() const { return m_type; }
    int marketplaceTab() const { return m_tab; }

private:
    ShopScreenType m_type;
    int m_tab;
    QPointer<GenericShopScreenState> m_state;
};
