#pragma once
// The two kinds of orders a business home lists: "Orders" (placed with the business, value
// "order") and "My Orders" (placed by it, "my_order"). The segment of the bound order type is
// highlighted; choosing the other one stores its value and calls onChanged.

#include "platform/state/bound.h"

#include <QWidget>

#include <functional>

class QPushButton;

class OrderTypeTabsWidget : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bx::BoundField<QString> orderType{};
        std::function<void(const QString& type)> onChanged{};
    };
    static inline const QString kOrder = QStringLiteral("order");
    static inline const QString kMyOrder = QStringLiteral("my_order");

    explicit OrderTypeTabsWidget(Props props, QWidget* parent = nullptr);
    QPushButton* segment(const QString& type) const;
    // A tap on the segment of `type`: nothing when it is already chosen.
    void choose(const QString& type);

private:
    Props m_props;
    QPushButton* m_orders = nullptr;
    QPushButton* m_mine = nullptr;
};
