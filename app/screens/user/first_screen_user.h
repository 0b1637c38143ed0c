#pragma once
// The customer's first screen (route "/customer"): Home (the customer home), Marketplace, the
// customer's draft job card form, Order (the home's order list) and Dashboard (the customer's
// More tab). Below 760 px a five-item bottom bar switches them; from 760 px the desktop shell
// does, with the customer's own menu, the notifications bell opening Dashboard and the avatar
// menu. Indexes 0 to 4 select a tab, 100 + n Home with home sub-tab n, 199 like 100.

#include "app/slots/feature_slots.h"
#include "app/slots/role_shells.h"
#include "app/web/web_menu_data.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <array>

class QStackedWidget;
class WebScaffold;

// The current tab of the customer's shell; it stays registered for the rest of the run.
class FirstScreenUserController : public QObject, public RoleShellAccess<RoleShell::Customer> {
    Q_OBJECT
public:
    static constexpr bool kPermanent = true;

    using QObject::QObject;
    bx::Rx<int> currentIndex{0};
    void changeIndex(int index) override { currentIndex.set(index); }

private:
    FeatureSlot<RoleShellAccess<RoleShell::Customer>>::Registration m_slot{this};
};

class FirstScreenUser : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;

    explicit FirstScreenUser(QWidget* parent = nullptr);
    ~FirstScreenUser() override;

    static const QStringList& bottomBarTextsUser();

    // The tab switch of the bar, the desktop menu, the bell and the new job card action.
    void onNavTap(int index);
    // The back key of the narrow layout (Esc, Alt+Left).
    void handleBackKey();

    int currentIndex() const;
    QWidget* screenAt(int tab) const;
    WebScaffold* scaffold() const { return m_scaffold; }
    QWidget* bottomBar() const { return m_bar; }

    static QList<WebNavItem> _buildWebNavItems();

private:
    QWidget* buildScreen(int tab);
    void layoutForWidth();
    void showIndex();
    void rebuildScaffold();
    void buildBottomBar(QWidget* host);
    QString userName() const;

    QPointer<FirstScreenUserController> m_controller;
    std::array<QWidget*, kTabCount> m_slots{};
    std::array<QPointer<QWidget>, kTabCount> m_screens{};
    QStackedWidget* m_stack = nullptr;
    QPointer<WebScaffold> m_scaffold;
    QPointer<QWidget> m_narrow;
    QPointer<QWidget> m_bar;
    bool m_wide = false;
};
