#pragma once
// The detail page of one catalogue item, a product or a service: what the item's card shows
// and the rest of its record (HSN, warranty, description, key-and-value details, the shop).
// On narrow windows a page of its own with the page bar's back; on a desktop window its
// header's back runs `onBack` when given (the catalogue shows it in place of its list), else
// the page goes back.

#include "app/models/entity/dashboard_shop_product_list_entity.h"

#include <QWidget>

#include <functional>

class ShopDetailPage : public QWidget {
    Q_OBJECT
public:
    ShopDetailPage(DashboardShopProductListItems item, bool isService, std::function<void()> onBack = {}, QWidget* parent = nullptr);

    const DashboardShopProductListItems& item() const { return m_item; }
    bool isService() const { return m_isService; }
    // The labelled lines shown, in order.
    QList<std::pair<QString, QString>> details() const;
    void goBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DashboardShopProductListItems m_item;
    bool m_isService = false;
    std::function<void()> m_onBack;
};
