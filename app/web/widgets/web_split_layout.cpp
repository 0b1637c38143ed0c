/*
 * Builds the frame once, in the constructor: a header on top and, beneath it, a row with the
 * optional side card and the content. Adding the two given widgets to the layouts makes them
 * descendants of this one, which then deletes them with itself.
 */
#include "app/web/widgets/web_split_layout.h"

#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/web/widgets/web_page_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

WebSplitLayout::WebSplitLayout(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webSplitLayout"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new WebPageHeader({.title = m_props.title,
                                  .breadcrumbs = m_props.breadcrumbs,
                                  .onBack = m_props.onBack,
                                  .onBreadcrumbTap = m_props.onBreadcrumbTap},
                                 this);
    m_header->setContentsMargins(m_props.contentInsets);
    column->addWidget(m_header);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_props.sidePanel) {
        auto* card = new WebPanel(false, this);
        card->setObjectName(QStringLiteral("splitSidePanel"));
        card->setFixedWidth(m_props.sidePanelWidth);
        auto* inside = new QVBoxLayout(card);
        inside->addWidget(m_props.sidePanel);
        m_sideCard = card;
        row->addWidget(card);
    }
    // Stretch 1 beside a card of fixed width hands the content the remainder: with the default
    // 280, a frame 1000 wide leaves it 720.
    if (m_props.content)
        row->addWidget(m_props.content, 1);
    column->addLayout(row, 1);
}

void WebSplitLayout::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppColors::color(AppColors::white)); }
