/*
 * Lets the user switch between two kinds of orders through a pair of checkable buttons whose
 * highlight is driven by a bound order type. A click goes to choose(), which first puts the
 * buttons back to the bound value, then stores the new type and calls onChanged. The observer set
 * up in the constructor moves the highlight whenever that value changes, from here or from
 * elsewhere.
 */
#include "app/widget/cards/home_records/order_type_tabs_widget.h"

#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
QPushButton* makeSegment(const QString& label, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #D1D5DB; border-radius: 8px; padding: 6px 18px; background: white;"
                                    " color: #374151; font-weight: 500; }"
                                    "QPushButton:checked { background: #3E3C98; border-color: #3E3C98; color: white; }"
                                    "QPushButton:focus { border: 2px solid #6366F1; }"));
    return b;
}
} // namespace

OrderTypeTabsWidget::OrderTypeTabsWidget(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("orderTypeTabs"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 8);
    row->setSpacing(8);
    m_orders = makeSegment(QStringLiteral("Orders"), QStringLiteral("orderTypeOrders"), this);
    m_mine = makeSegment(QStringLiteral("My Orders"), QStringLiteral("orderTypeMyOrders"), this);
    row->addWidget(m_orders);
    row->addWidget(m_mine);
    row->addStretch(1);
    connect(m_orders, &QPushButton::clicked, this, [this] { choose(kOrder); });
    connect(m_mine, &QPushButton::clicked, this, [this] { choose(kMyOrder); });
    bx::obx(this, [this] {
        // A type other than "my_order", an empty one included, highlights Orders, so exactly one
        // segment is lit.
        const bool mine = m_props.orderType.value() == kMyOrder;
        m_orders->setChecked(!mine);
        m_mine->setChecked(mine);
    });
}

// Falls back to the Orders button in the same way as the highlight does.
QPushButton* OrderTypeTabsWidget::segment(const QString& type) const { return type == kMyOrder ? m_mine : m_orders; }

void OrderTypeTabsWidget::choose(const QString& type)
{
    const bool mine = m_props.orderType.peek() == kMyOrder;
    const bool wantsMine = type == kMyOrder;
    // The buttons toggle on their own; the bound type decides.
    m_orders->setChecked(!mine);
    // Clicking the lit segment has just unchecked it; this checks it again before the early
    // return. setChecked does not emit clicked, so choose() is not entered again.
    m_mine->setChecked(mine);
    if (mine == wantsMine)
        return;
    // Stored before the callback, so that onChanged already finds the new type in the bound field.
    m_props.orderType.set(type);
    if (m_props.onChanged)
        m_props.onChanged(type);
}
