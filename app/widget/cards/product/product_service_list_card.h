#pragma once
// The card of one catalogue item: name, category and type, brand and code, selling price over
// a struck MRP, unit, stock, GST, and the actions its list gives it (edit and delete, or a
// quantity with cart and order). A list paints every item through one card (CardListView), so
// the card holds no state of its own: the list keeps each item's chosen quantity and hands it
// in. Its tappable parts are named with the tile's slot ("editButton_0", "tile_0"), so a row
// of several tiles tells which one was pressed.

#include "app/models/entity/dashboard_shop_product_list_entity.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QHBoxLayout;

class ProductServiceListCard : public QFrame {
    Q_OBJECT
public:
    // Which actions the card offers: an absent action has no control.
    struct Actions {
        bool edit = false;
        bool remove = false;
        bool order = false;
        bool cart = false;
    };
    struct Row {
        DashboardShopProductListItems item;
        bool isService = false;
        Actions actions{};
        int quantity = 1;
        bool focused = false;
        int slot = 0;
    };

    explicit ProductServiceListCard(QWidget* parent = nullptr);

    void setRow(const Row& row);
    const Row& row() const { return m_row; }

    // The image addresses of an item: each `product_image` entry's `image_url`, blanks left out.
    static QStringList imagesOf(const DashboardShopProductListItems& item);
    // The names of the shown action controls without their slot ("editButton", "cartButton", ...).
    QStringList shownActions() const;
    // The control names of a slot: "<name>_<slot>".
    static QString slotName(const char* name, int slot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Row m_row;
    QLabel* m_image = nullptr;
    QLabel* m_kind = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_meta = nullptr;
    QLabel* m_brand = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_mrp = nullptr;
    QLabel* m_stock = nullptr;
    QLabel* m_gst = nullptr;
    QWidget* m_quantityBox = nullptr;
    QLabel* m_quantity = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cart = nullptr;
    QPushButton* m_order = nullptr;
};

// One painted row of the catalogue list: up to kMaxTiles cards side by side, each at most
// `tileWidth` wide (one card per row on narrow windows).
class ProductTileLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTiles = 8;

    explicit ProductTileLine(QWidget* parent = nullptr);

    // `tileHeight` 0: each card's own height; otherwise the row's tallest card's, at most that.
    void setLine(const QList<ProductServiceListCard::Row>& rows, int tileWidth, int tileHeight, int spacing);
    ProductServiceListCard* tile(int slot) const;
    int shownTiles() const { return m_shown; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QList<ProductServiceListCard*> m_tiles;
    QHBoxLayout* m_row = nullptr;
    int m_shown = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
};
