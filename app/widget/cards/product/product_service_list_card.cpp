/*
 * Draws one product or service as a rounded tile and sets several such tiles side by side as one
 * line of a list. A tile creates its labels and buttons once; setRow() then refills them and shows
 * or hides each part, so the same tile can serve one item after another. ProductTileLine keeps a
 * fixed set of tiles, fills the first ones in setLine() and hides the rest. The height worked out
 * there is kept and reported by heightForWidth() and sizeHint(). Buttons are told apart by object
 * names that end in the slot number.
 */
#include "app/widget/cards/product/product_service_list_card.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/list/card_list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace product_card_detail {

// Absent and blank text both come out empty, so callers need only one isEmpty() test.
QString trimmedText(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// The font is set on the label itself: a painted card is measured before a style sheet's
// font would reach it, and a text measured in a smaller font is cut when drawn.
void styleLabel(QLabel* label, int pixelSize, QFont::Weight weight, const char* css)
{
    // Starting from the label's own font keeps its family; only size and weight change. The style
    // strings passed in set neither, so they do not compete with this font.
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QString::fromLatin1(css));
}

QPushButton* actionButton(const QString& text, const QString& style, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    // Buttons stay out of the keyboard focus; the focused look belongs to the whole card and is
    // painted from the row's flag.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style);
    button->setMinimumHeight(32);
    return button;
}

const char* kOutline = "QPushButton { color: #3F51B5; background: #FFFFFF; border: 1px solid #C5CAE9; border-radius: 8px; "
                       "padding: 4px 10px; font-weight: 600; }";
const char* kFilled = "QPushButton { color: #FFFFFF; background: #3F51B5; border: none; border-radius: 8px; padding: 4px 10px; font-weight: 600; }";
const char* kDanger = "QPushButton { color: #D32F2F; background: #FFFFFF; border: 1px solid #F5C2C2; border-radius: 8px; "
                      "padding: 4px 10px; font-weight: 600; }";
// Equal minimum and maximum widths keep the minus and plus buttons the same size whatever their
// sign measures.
const char* kStep = "QPushButton { color: #111827; background: #F3F4F6; border: none; border-radius: 6px; font-weight: 700; "
                    "min-width: 28px; max-width: 28px; }";

// "450" as "₹450", "450.5" as "₹450.50"; empty for none.
QString money(const QString& symbol, const QString& amount)
{
    // Without an amount there is no lone currency sign either, which lets callers test the result
    // for emptiness.
    if (amount.isEmpty())
        return {};
    bool ok = false;
    const double value = amount.toDouble(&ok);
    if (!ok)
        return symbol + amount;
    // Whole values go through an integer because the default number format turns large ones into
    // exponent form: 1234567 would read "1.23457e+06". "450.00" therefore shows as 450.
    return symbol + (value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value, 'f', 2));
}

} // namespace product_card_detail

using namespace product_card_detail;

ProductServiceListCard::ProductServiceListCard(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("productServiceCard"));
    // Leaves the corners outside the rounded shape clear; paintEvent fills only the inside.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 12);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("cardImage"));
    m_image->setFixedSize(64, 64);
    m_image->setAlignment(Qt::AlignCenter);
    styleLabel(m_image, 11, QFont::Normal, "QLabel { background: #EEF2FF; color: #3F51B5; border-radius: 10px; }");
    top->addWidget(m_image, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_kind = new QLabel(this);
    m_kind->setObjectName(QStringLiteral("cardKind"));
    styleLabel(m_kind, 11, QFont::DemiBold, "QLabel { color: #6B7280; }");
    names->addWidget(m_kind);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("cardName"));
    // Wrapping makes the height of the card depend on its width, which is why ProductTileLine asks
    // for heightForWidth before it trusts the size hint.
    m_name->setWordWrap(true);
    styleLabel(m_name, 15, QFont::Bold, "QLabel { color: #111827; }");
    names->addWidget(m_name);
    m_meta = new QLabel(this);
    m_meta->setObjectName(QStringLiteral("cardMeta"));
    m_meta->setWordWrap(true);
    styleLabel(m_meta, 12, QFont::Normal, "QLabel { color: #4B5563; }");
    names->addWidget(m_meta);
    m_brand = new QLabel(this);
    m_brand->setObjectName(QStringLiteral("cardBrand"));
    m_brand->setWordWrap(true);
    styleLabel(m_brand, 12, QFont::Normal, "QLabel { color: #6B7280; }");
    names->addWidget(m_brand);
    top->addLayout(names, 1);
    column->addLayout(top);

    auto* prices = new QHBoxLayout;
    prices->setSpacing(8);
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("cardPrice"));
    styleLabel(m_price, 16, QFont::Bold, "QLabel { color: #111827; }");
    prices->addWidget(m_price);
    m_mrp = new QLabel(this);
    m_mrp->setObjectName(QStringLiteral("cardMrp"));
    styleLabel(m_mrp, 12, QFont::Normal, "QLabel { color: #9CA3AF; text-decoration: line-through; }");
    prices->addWidget(m_mrp);
    prices->addStretch(1);
    m_gst = new QLabel(this);
    m_gst->setObjectName(QStringLiteral("cardGst"));
    styleLabel(m_gst, 11, QFont::Normal, "QLabel { color: #047857; background: #ECFDF5; border-radius: 6px; padding: 2px 6px; }");
    prices->addWidget(m_gst);
    column->addLayout(prices);
    m_stock = new QLabel(this);
    m_stock->setObjectName(QStringLiteral("cardStock"));
    styleLabel(m_stock, 12, QFont::Normal, "QLabel { color: #4B5563; }");
    column->addWidget(m_stock);
    // Takes up the spare height when a tile is stretched to match a taller neighbour, so the
    // action buttons stay at the bottom edge.
    column->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The three quantity parts share one box, so setRow() can show or hide them with a single
    // call.
    m_quantityBox = new QWidget(this);
    auto* quantity = new QHBoxLayout(m_quantityBox);
    quantity->setContentsMargins(0, 0, 0, 0);
    quantity->setSpacing(4);
    m_minus = actionButton(QStringLiteral("−"), QString::fromLatin1(kStep), m_quantityBox);
    m_minus->setToolTip(QStringLiteral("Less"));
    m_quantity = new QLabel(m_quantityBox);
    m_quantity->setObjectName(QStringLiteral("cardQuantity"));
    m_quantity->setMinimumWidth(24);
    m_quantity->setAlignment(Qt::AlignCenter);
    styleLabel(m_quantity, 13, QFont::DemiBold, "QLabel { color: #111827; }");
    m_plus = actionButton(QStringLiteral("+"), QString::fromLatin1(kStep), m_quantityBox);
    m_plus->setToolTip(QStringLiteral("More"));
    quantity->addWidget(m_minus);
    quantity->addWidget(m_quantity);
    quantity->addWidget(m_plus);
    actions->addWidget(m_quantityBox);
    actions->addStretch(1);
    m_edit = actionButton(QStringLiteral("Edit"), QString::fromLatin1(kOutline), this);
    m_delete = actionButton(QStringLiteral("Delete"), QString::fromLatin1(kDanger), this);
    m_cart = actionButton(QStringLiteral("Add to Cart"), QString::fromLatin1(kOutline), this);
    m_order = actionButton(QStringLiteral("Order Now"), QString::fromLatin1(kFilled), this);
    for (QPushButton* b : {m_edit, m_delete, m_cart, m_order})
        actions->addWidget(b);
    column->addLayout(actions);
    // The whole card takes a tap of its own (the buttons in it take theirs first).
    setProperty(kCardChildTapProperty, true);
    // A painted card is never shown: its parts take their styled fonts now, so that each is
    // measured as it is drawn.
    for (QWidget* part : findChildren<QWidget*>())
        part->ensurePolished();
    // Fills the card with a default row, so placeholders, names and hidden parts are in order
    // before real data comes. It touches every label and button and so has to stay after they are
    // all created.
    setRow({});
}

// Joins name and slot: "tile" and 2 give "tile_2".
QString ProductServiceListCard::slotName(const char* name, int slot) { return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(slot); }

QStringList ProductServiceListCard::imagesOf(const DashboardShopProductListItems& item)
{
    QStringList urls;
    // An absent list counts as an empty one, and entries with a blank address are left out, so the
    // count on the tile covers only images that have an address.
    for (const DashboardShopProductListItemsProductImage& image : item.productImage.value_or(QList<DashboardShopProductListItemsProductImage>())) {
        const QString url = trimmedText(image.imageUrl);
        if (!url.isEmpty())
            urls << url;
    }
    return urls;
}

// Sets each part for the present and for the absent case alike. A tile is reused, so a part
// skipped here would go on showing the previous item's text.
void ProductServiceListCard::setRow(const Row& row)
{
    m_row = row;
    const DashboardShopProductListItems& item = row.item;
    // The names follow the slot, so a reused tile and its buttons are found under the slot they
    // now stand for.
    setObjectName(slotName("tile", row.slot));
    m_minus->setObjectName(slotName("qtyMinus", row.slot));
    m_plus->setObjectName(slotName("qtyPlus", row.slot));
    m_edit->setObjectName(slotName("editButton", row.slot));
    m_delete->setObjectName(slotName("deleteButton", row.slot));
    m_cart->setObjectName(slotName("cartButton", row.slot));
    m_order->setObjectName(slotName("orderButton", row.slot));

    const QStringList images = imagesOf(item);
    // The square shows a count in words, not a picture: no images give "Service" or "No image",
    // one gives "1 photo", three give "3 photos".
    m_image->setText(images.isEmpty() ? (row.isService ? QStringLiteral("Service") : QStringLiteral("No image"))
                                      : (images.size() == 1 ? QStringLiteral("1 photo") : QString::number(images.size()) + QStringLiteral(" photos")));
    m_image->setProperty("imageCount", int(images.size()));
    // The first match wins: a service, then an item tagged "Own" in upper or lower case, then the
    // shop's name in capitals. Without a shop name the text is empty and the label is hidden.
    m_kind->setText(row.isService ? QStringLiteral("SERVICE") : trimmedText(item.ownerTag).compare(QLatin1String("Own"), Qt::CaseInsensitive) == 0
                                                                    ? QStringLiteral("YOUR ITEM")
                                                                    : trimmedText(item.shopDetails ? item.shopDetails->businessName : std::nullopt).toUpper());
    m_kind->setVisible(!m_kind->text().isEmpty());
    const QString name = trimmedText(item.name);
    m_name->setText(name.isEmpty() ? QStringLiteral("--") : name);
    // Only parts with text are joined, so the dot stands between two values and never at the start
    // or end. The brand line below is built the same way.
    QStringList meta;
    for (const QString& part : {trimmedText(item.productCategoryName), trimmedText(item.productTypeName)})
        if (!part.isEmpty())
            meta << part;
    m_meta->setText(meta.join(QStringLiteral(" · ")));
    m_meta->setVisible(!meta.isEmpty());
    QStringList brand;
    for (const QString& part : {trimmedText(item.brandManufacturer), trimmedText(item.skuProductCodeBarcode)})
        if (!part.isEmpty())
            brand << part;
    m_brand->setText(brand.join(QStringLiteral(" · ")));
    m_brand->setVisible(!brand.isEmpty());

    // Read once per refill: a tile already filled keeps its old sign until setRow() runs again.
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    const QString price = money(symbol, trimmedText(item.sellingPrice));
    m_price->setText(price.isEmpty() ? QStringLiteral("--") : price);
    // Room to spare: a currency sign drawn from a fallback font is wider than the label's own
    // font measures it.
    m_price->setMinimumWidth(m_price->fontMetrics().horizontalAdvance(m_price->text()) + 2 * m_price->fontMetrics().averageCharWidth());
    // Goes through the same formatting as the price, so that the two texts can be compared. Zero,
    // negative and absent values give no text.
    const QString mrp = item.mrp && *item.mrp > 0 ? money(symbol, QString::number(*item.mrp, 'f', 2)) : QString();
    m_mrp->setText(mrp.isEmpty() ? QString() : QStringLiteral("MRP ") + mrp);
    // Compares the shown texts, not the numbers: a price of "450" and an MRP of 450 both read
    // "₹450", and the struck-through one is hidden. An MRP of 500 stays as "MRP ₹500".
    m_mrp->setVisible(!mrp.isEmpty() && mrp != price);
    const QString gst = trimmedText(item.gstTax);
    // Adds the percent sign only where the data lacks it: "18" and "18%" both show as "GST 18%".
    m_gst->setText(gst.isEmpty() ? QString() : QStringLiteral("GST ") + gst + (gst.endsWith(QLatin1Char('%')) ? QString() : QStringLiteral("%")));
    m_gst->setVisible(!gst.isEmpty());
    const QString unit = trimmedText(item.unitOfMeasure);
    const QString stock = trimmedText(item.stockQuantity);
    QStringList stockLine;
    // A service shows no stock even if its record carries one; the unit is shown for both kinds.
    if (!row.isService && !stock.isEmpty())
        stockLine << QStringLiteral("Stock: ") + stock;
    if (!unit.isEmpty())
        stockLine << QStringLiteral("Unit: ") + unit;
    m_stock->setText(stockLine.join(QStringLiteral("   ")));
    m_stock->setVisible(!stockLine.isEmpty());

    const bool buying = row.actions.cart || row.actions.order;
    m_quantityBox->setVisible(buying);
    // Shows at least 1, so a row with a quantity of 0 still reads as one piece.
    m_quantity->setText(QString::number(std::max(1, row.quantity)));
    m_edit->setVisible(row.actions.edit);
    m_delete->setVisible(row.actions.remove);
    m_cart->setVisible(row.actions.cart);
    // Being in the cart changes only the words; whether the button appears depends on the row's
    // actions.
    m_cart->setText(item.isCart.value_or(false) ? QStringLiteral("In Cart") : QStringLiteral("Add to Cart"));
    m_order->setVisible(row.actions.order);
    // The border color comes from the stored row and not from a child widget, so the card itself
    // has to ask for a repaint.
    update();
}

QStringList ProductServiceListCard::shownActions() const
{
    QStringList shown;
    const std::pair<const QPushButton*, const char*> all[] = {
        {m_edit, "editButton"}, {m_delete, "deleteButton"}, {m_cart, "cartButton"}, {m_order, "orderButton"}};
    // Asks isHidden() and not isVisible(): a card that is only painted is never on screen, so
    // isVisible() would be false for every button. The names come without the slot number, in the
    // fixed order of the table.
    for (const auto& [button, name] : all)
        if (!button->isHidden())
            shown << QString::fromLatin1(name);
    return shown;
}

void ProductServiceListCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centers a 1-pixel border on whole pixels: at a width of 200 the path
    // runs from 0.5 to 199.5, and the line covers the first and last pixel column without blur.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, QColor(Qt::white));
    // The border is drawn after the fill, or the white would cover its inner half. Focus makes it
    // thicker and blue.
    painter.setPen(QPen(m_row.focused ? QColor(0x3F, 0x51, 0xB5) : QColor(0xE5, 0xE7, 0xEB), m_row.focused ? 2 : 1));
    painter.drawPath(path);
}

// ---- ProductTileLine ----

ProductTileLine::ProductTileLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productTileLine"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(16);
    // All tiles are made up front and start hidden, so filling a line later creates and deletes no
    // widgets.
    for (int i = 0; i < kMaxTiles; ++i) {
        auto* tile = new ProductServiceListCard(this);
        tile->hide();
        m_tiles << tile;
        m_row->addWidget(tile, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    // Takes the free width at the right, so a line with fewer tiles keeps them at the left.
    m_row->addStretch(1);
}

// Rows beyond kMaxTiles are not shown. A width of 0 or less leaves the tiles without a set width,
// and a height of 0 or less leaves each at its natural height.
void ProductTileLine::setLine(const QList<ProductServiceListCard::Row>& rows, int tileWidth, int tileHeight, int spacing)
{
    m_shown = int(std::min<qsizetype>(rows.size(), kMaxTiles));
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_row->setSpacing(spacing);
    for (int i = 0; i < kMaxTiles; ++i) {
        ProductServiceListCard* tile = m_tiles[i];
        if (i >= m_shown) {
            tile->hide();
            continue;
        }
        tile->setRow(rows[i]);
        // The zero minimum and open maximum also undo the fixed height left by the previous call,
        // so a reused tile is not held to the old line's height.
        tile->setMinimumSize(tileWidth > 0 ? tileWidth : 0, 0);
        tile->setMaximumSize(tileWidth > 0 ? tileWidth : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        tile->show();
    }
    // The tiles of a row share its height: the tallest one's, at most `tileHeight`.
    if (tileHeight > 0) {
        // Measures every shown tile before fixing a height on any of them, as the shared height is
        // known only after the last one.
        int tallest = 0;
        for (int i = 0; i < m_shown; ++i) {
            ProductServiceListCard* tile = m_tiles[i];
            const int h = tile->hasHeightForWidth() ? tile->heightForWidth(tileWidth) : tile->sizeHint().height();
            // A height of 0 or less is no usable answer, so the size hint stands in for it.
            tallest = std::max(tallest, h > 0 ? h : tile->sizeHint().height());
        }
        // Replaces the limit stored above with the real height: with a limit of 220, a tallest
        // tile of 180 gives 180 and one of 260 gives 220. It is at least 1, even for a line with
        // no tiles.
        m_tileHeight = std::min(tileHeight, std::max(1, tallest));
        for (int i = 0; i < m_shown; ++i)
            m_tiles[i]->setFixedHeight(m_tileHeight);
    }
    // One tile per row fills the row.
    m_row->setAlignment(m_tiles[0], tileWidth > 0 ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
    // Tells the parent layout to ask for the size again, since the hints depend on the values just
    // set.
    updateGeometry();
}

// A slot past the shown ones gives null although a hidden tile exists there, so callers cannot
// reach the contents of an earlier line.
ProductServiceListCard* ProductTileLine::tile(int slot) const { return slot >= 0 && slot < m_shown ? m_tiles[slot] : nullptr; }

int ProductTileLine::heightForWidth(int width) const
{
    // Once setLine() has settled a shared height, the width asked about no longer matters.
    // Otherwise the tallest shown tile decides, measured at the set tile width or, without one, at
    // the full width given.
    if (m_tileHeight > 0)
        return m_tileHeight;
    int height = 0;
    for (int i = 0; i < m_shown; ++i) {
        ProductServiceListCard* tile = m_tiles[i];
        const int w = m_tileWidth > 0 ? m_tileWidth : width;
        const int h = tile->hasHeightForWidth() ? tile->heightForWidth(w) : tile->sizeHint().height();
        height = std::max(height, h > 0 ? h : tile->sizeHint().height());
    }
    return std::max(1, height);
}

// Assumes 360 while the widget has no width, so the tiles are not measured at 0, where wrapped
// text would give a meaningless height.
QSize ProductTileLine::sizeHint() const { return {width() > 0 ? width() : 360, heightForWidth(width() > 0 ? width() : 360)}; }
