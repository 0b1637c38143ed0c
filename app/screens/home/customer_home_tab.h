#pragma once
// The customer role's first page until the customer's own home screens come: one tab per home
// tab of the customer home controller (Near Me, Job Card, Appointment, Reminder, Inquiry,
// Order) and the customer's vehicles, each listing its rows in a table. A tab loads when first
// shown; the controller's requested tab switches the page.

#include "platform/state/rx.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

class CustomerHomeTab : public QWidget {
    Q_OBJECT
public:
    // The tabs' titles in home order; the last one is the vehicles.
    static QStringList tabTitles();
    static constexpr int kVehicleTab = 6;

    explicit CustomerHomeTab(QWidget* parent = nullptr);
    ~CustomerHomeTab() override;

    int selectedIndex() const { return m_selected->peek(); }
    void changeIndex(int index);

private:
    void loadShownTab(int index);

    std::shared_ptr<bx::Rx<int>> m_selected = std::make_shared<bx::Rx<int>>(0);
    QStackedWidget* m_pages = nullptr;
    bool m_vehiclesAsked = false;
};
