#pragma once
// The card of one AMC plan: check mark (in the selectable form), name, number of services,
// badge, price with the struck-through list price on offer, and a "View Details" / "Show Less"
// toggle over the services and texts of the plan. A plan the customer holds (is_active 1 or
// customer_active_plan "active") is marked "PURCHASED" and takes no taps in the selectable form.

#include "app/models/entity/amc_list_entity.h"

#include <QMargins>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

class AmcCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        AmcListPlans plan{};
        bool isSelected = false;
        bool isSelectable = false;
        std::function<void()> onTap{};
        std::function<void()> onDelete{};
        bool showDelete = false;
        QMargins margin{};
    };

    explicit AmcCard(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    void setSelected(bool selected);
    void setOnTap(std::function<void()> onTap) { m_props.onTap = std::move(onTap); }
    bool isSelected() const { return m_props.isSelected; }
    bool detailsShown() const { return m_detailsShown; }

    // The plan record's own "held" mark.
    static bool isPurchased(const AmcListPlans& plan);
    // `effective_price`, else `price_inr`, else "0", commas removed.
    static QString shownPrice(const AmcListPlans& plan);
    // The text the badge shows: "PURCHASED", the upper-cased status when not active, or empty.
    static QString badgeText(const AmcListPlans& plan);
    QString nameText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tap();
    void toggleDetails();

    Props m_props;
    QRect m_box;
    QLabel* m_name;
    QLabel* m_badge;
    QPushButton* m_toggle;
    QWidget* m_details;
    bool m_detailsShown = false;
};
