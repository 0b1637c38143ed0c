#pragma once
// The dealer's "Buy / Sell Vehicle" screen: a tab bar over "Buyer Requirement" and "Sell
// Vehicle". As a page of its own it has the app bar "Buy / Sell Vehicle"; embedded on a
// desktop window it is a desktop form page with the breadcrumbs "Vehicle List", "Buy / Sell
// Vehicle"; embedded on a narrow window it is the two tabs alone. Back runs `onBack`, else
// leaves the page (going home when there is nothing to leave).

#include "platform/state/rx.h"

#include <QWidget>

#include <functional>

class UsedVehicleDealerBuySellScreen : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bool isEmbedded = false;
        int initialTab = 0;
        std::function<void()> onBack{};
    };
    static const QStringList& tabTitles();

    explicit UsedVehicleDealerBuySellScreen(Props props, QWidget* parent = nullptr);

    bx::Rx<int> selectedTab{0};
    const Props& props() const { return m_props; }
    void back();

private:
    void build();

    Props m_props;
    QWidget* m_body = nullptr;
    bool m_desktop = false;
};
