/*
 * Shows one product or service as a card of labelled values under a page bar and, on desktop
 * widths, a web header. The constructor builds the whole page once from the item it keeps, taking
 * its rows from details(), which leaves out blank values. The bar, the header and the Escape key
 * all leave through goBack(), where the caller's callback takes precedence over the navigator.
 */
#include "app/widget/screen/shop_detail/shop_detail_page.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/cards/product/product_service_list_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/navigation/navigator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace shop_detail_detail {

// A missing value and one of spaces only both come out as an empty string, so callers need just
// one isEmpty() test.
QString text(const std::optional<QString>& value) { return value.value_or(QString()).trimmed(); }

} // namespace shop_detail_detail

using shop_detail_detail::text;

// The body must read m_item and m_onBack, because the parameters have already been moved from.
ShopDetailPage::ShopDetailPage(DashboardShopProductListItems item, bool isService, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_isService(isService), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("shopDetailPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xFA));
    setPalette(palette);
    const QString kind = m_isService ? QStringLiteral("Service Details") : QStringLiteral("Product Details");
    const QString name = text(m_item.name).isEmpty() ? kind : text(m_item.name);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = customAppBar(this, name, {.onBackPressed = [this] { goBack(); }});
    bar->setObjectName(QStringLiteral("shopDetailAppBar"));
    column->addWidget(bar);
    auto* headerBox = new QWidget(this);
    auto* headerLine = new QVBoxLayout(headerBox);
    headerLine->setContentsMargins(24, 16, 24, 0);
    auto* header = new WebPageHeader({.title = name, .breadcrumbs = {kind, name}, .onBack = [this] { goBack(); }}, headerBox);
    header->setObjectName(QStringLiteral("shopDetailHeader"));
    headerLine->addWidget(header);
    column->addWidget(headerBox);
    // The page has not been laid out yet, so the parent, when there is one, is measured for the
    // first decision; later width changes measure the page itself.
    headerBox->setVisible(ResponsiveHelper::isWebDesktop(parent ? parent : this));
    // The header is the desktop's; narrow windows have the page bar.
    new WindowWidthWatcher(headerBox, [this, headerBox] { headerBox->setVisible(ResponsiveHelper::isWebDesktop(this)); });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("shopDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 16, 16, 24);
    auto* card = new QFrame(body);
    card->setObjectName(QStringLiteral("shopDetailCard"));
    // The rule names this one object because QLabel is also a QFrame: a plain QFrame selector
    // would draw the border and background on the labels too. It stops matching if the object name
    // changes.
    card->setStyleSheet(QStringLiteral("QFrame#shopDetailCard { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    card->setMaximumWidth(900);
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(20, 18, 20, 18);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    auto* title = new QLabel(name, card);
    title->setObjectName(QStringLiteral("shopDetailTitle"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("QLabel { color: #111827; font-size: 20px; font-weight: 700; border: none; }"));
    grid->addWidget(title, 0, 0, 1, 2);
    // Row 0 holds the title across both columns, so the details start at row 1.
    int line = 1;
    for (const auto& [label, value] : details()) {
        auto* l = new QLabel(label, card);
        l->setStyleSheet(QStringLiteral("QLabel { color: #6B7280; font-size: 13px; border: none; }"));
        auto* v = new QLabel(value, card);
        v->setObjectName(QStringLiteral("detailValue"));
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->setStyleSheet(QStringLiteral("QLabel { color: #111827; font-size: 14px; font-weight: 500; border: none; }"));
        grid->addWidget(l, line, 0, Qt::AlignTop);
        grid->addWidget(v, line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    // The alignment keeps the card from being stretched to the window: it is centred, up to its
    // 900 pixel maximum, and the stretch below takes the spare height.
    bodyColumn->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // Without a focus policy the page could not take keyboard focus itself, and keyPressEvent()
    // would see Escape only when a focused child passed it on.
    setFocusPolicy(Qt::StrongFocus);
}

// Rows appear on the card in the order they are added here.
QList<std::pair<QString, QString>> ShopDetailPage::details() const
{
    QList<std::pair<QString, QString>> out;
    const auto add = [&out](const QString& label, const QString& value) {
        if (!value.isEmpty())
            out.append({label, value});
    };
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    add(QStringLiteral("Category"), text(m_item.productCategoryName));
    add(QStringLiteral("Type"), text(m_item.productTypeName));
    add(QStringLiteral("Brand"), text(m_item.brandManufacturer));
    add(QStringLiteral("Code"), text(m_item.skuProductCodeBarcode));
    // Tested before the symbol is joined on, since a symbol alone is not empty and add() would let
    // it through as a price.
    if (!text(m_item.sellingPrice).isEmpty())
        add(QStringLiteral("Selling Price"), symbol + text(m_item.sellingPrice));
    // A missing, zero or negative value gives no row; otherwise it is written without decimals, so
    // 1500 reads as the symbol followed by 1500.
    if (m_item.mrp && *m_item.mrp > 0)
        add(QStringLiteral("MRP"), symbol + QString::number(*m_item.mrp, 'f', 0));
    add(QStringLiteral("Unit"), text(m_item.unitOfMeasure));
    if (!m_isService)
        add(QStringLiteral("Stock"), text(m_item.stockQuantity));
    // The percent sign is joined only to a real rate: "18" becomes "18%", while a blank stays
    // empty and is dropped by add().
    add(QStringLiteral("GST"), text(m_item.gstTax).isEmpty() ? QString() : text(m_item.gstTax) + QStringLiteral("%"));
    add(m_isService ? QStringLiteral("SAC Code") : QStringLiteral("HSN Code"), text(m_item.hsnCode));
    add(QStringLiteral("Warranty"), text(m_item.warranty));
    add(QStringLiteral("Description"), text(m_item.description));
    // value_or() returns a list by value, which the loop keeps alive until it ends, so the
    // reference to each entry stays valid.
    for (const DashboardShopProductListItemsProductSpecification& spec :
         m_item.productSpecification.value_or(QList<DashboardShopProductListItemsProductSpecification>()))
        add(text(spec.key), text(spec.value));
    if (m_item.shopDetails)
        add(QStringLiteral("Sold by"), text(m_item.shopDetails->businessName));
    const int images = int(ProductServiceListCard::imagesOf(m_item).size());
    if (images > 0)
        add(QStringLiteral("Images"), QString::number(images));
    return out;
}

void ShopDetailPage::goBack()
{
    // Returns straight after the callback without touching a member, as the callback is free to
    // destroy this page.
    if (m_onBack) {
        m_onBack();
        return;
    }
    // Goes back only while this page is the current one, so a call made when another page is on
    // top does not close that page instead.
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->isCurrent(this))
        navigator->back();
}

void ShopDetailPage::keyPressEvent(QKeyEvent* event)
{
    // Escape is used up here; other keys go to QWidget, which leaves them unaccepted so that a
    // parent can handle them.
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}
