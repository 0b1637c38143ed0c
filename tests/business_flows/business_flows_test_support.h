#pragma once
// Fakes of the home, lookup-list and branch controllers the core helpers reach through their
// slots, and a root view that can restart, for the branch and role switch tests.

#include "app/slots/feature_slots.h"
#include "app/restart_widget.h"
#include "platform/state/rx.h"
#include "tests/login_type/role_test_support.h"
#include "tests/permissions/permissions_test_support.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>

namespace business_test {

class FakeBusinessHome final : public BusinessHomeAccess {
public:
    // Returned by reference, so what a helper writes lands in the public field that the test
    // reads.
    BranchRx& selectedBranch() override { return selected; }
    BranchRx& activeBranch() override { return active; }
    void resetState() override { ++resets; }
    QPointer<BranchProfileController>& branchProfileController() override { return branches; }
    // The strings are taken by value, as a coroutine's parameters should be. An update is recorded
    // as one text, such as "78 Accept".
    QCoro::Task<bool> updateAppointmentStatus(QString appointmentId, QString status) override
    {
        appointmentUpdates << appointmentId + QLatin1Char(' ') + status;
        co_return true;
    }
    void removeFromRegistry() override
    {
        ++removals;
        // Ends the registration but keeps the object, so the counters can still be read after the
        // removal.
        slot.reset();
    }

    BranchRx selected;
    BranchRx active;
    QPointer<BranchProfileController> branches;
    int resets = 0;
    int removals = 0;
    QStringList appointmentUpdates;
    // Built in place with this object's address. As the last member it is destroyed first, so the
    // slot is left before the fields go.
    std::optional<FeatureSlot<BusinessHomeAccess>::Registration> slot{std::in_place, this};
};

class FakeCustomerHome final : public CustomerHomeAccess {
public:
    bx::Rx<std::optional<int>>& requestedTab() override { return tab; }
    void removeFromRegistry() override
    {
        ++removals;
        slot.reset();
    }
    // Empty until a tab is asked for, which lets a test tell "no request" from a request for tab
    // 0.
    bx::Rx<std::optional<int>> tab;
    int removals = 0;
    std::optional<FeatureSlot<CustomerHomeAccess>::Registration> slot{std::in_place, this};
};

class FakeLookupLists final : public LookupListsAccess {
public:
    void clearAllLists() override { ++clears; }
    void removeFromRegistry() override
    {
        ++removals;
        slot.reset();
    }
    int clears = 0;
    int removals = 0;
    std::optional<FeatureSlot<LookupListsAccess>::Registration> slot{std::in_place, this};
};

// The visible toasts inside `window`, newest last.
inline std::vector<feature_test::Toast> windowToasts(QWidget* window)
{
    // Toasts that are closed but not yet deleted would otherwise still be found.
    feature_test::flushDeletes();
    std::vector<feature_test::Toast> out;
    if (!window)
        return out;
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("modernToast"))) {
        // isHidden is true for a widget that was itself hidden, so toasts count even if the window
        // is not on screen.
        if (w->isHidden())
            continue;
        const QString kind = w->property("toastKind").toString();
        auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage"));
        // A kind other than "error" or "success" is read as Info, and a missing label gives an
        // empty text.
        out.push_back({kind == QLatin1String("error")     ? feature_test::Toast::Kind::Error
                       : kind == QLatin1String("success") ? feature_test::Toast::Kind::Success
                                                           : feature_test::Toast::Kind::Info,
                       label ? label->text() : QString()});
    }
    return out;
}

// The root view as the entry builds it: a restartable wrapper around the root navigator, which
// opens `firstRoute` each time it is built.
class RestartableRoot {
public:
    // The builder captures this object's address, so the object must stay where it was
    // constructed.
    explicit RestartableRoot(QString firstRoute)
        : widget([this, firstRoute] {
              auto* navigator = new bx::Navigator(bx::Navigation::RootId);
              ++builds;
              bx::startDetached(navigator->offAllNamed(firstRoute), QStringLiteral("first route"));
              return navigator;
          })
    {
        // Gives the detached first navigation a chance to run before the test looks at the route.
        QCoreApplication::processEvents();
    }
    // Looked up on each call, because a restart replaces the navigator and a kept pointer would
    // dangle.
    bx::Navigator* navigator() const { return qobject_cast<bx::Navigator*>(widget.child()); }
    QString currentRoute() const { return navigator() ? navigator()->currentRoute() : QString(); }

    // Declared before the widget, so it is already zero when the builder first counts, even if
    // that happens in the widget's constructor.
    int builds = 0;
    RestartWidget widget;
};

} // namespace business_test
