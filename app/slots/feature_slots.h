#pragma once
// What the core helpers (branch change, role switch, access requests, core business refresh)
// need of controllers that other features own: the business and customer homes, the
// lookup-list controller, the branch holder and the profile holder. Each of those controllers
// implements its access interface and fills its slot while it is registered, so the helpers
// reach it without knowing its type; an empty slot means "not registered".
//
//   class GarageEmpHomeController : public QObject, public BusinessHomeAccess {
//       FeatureSlot<BusinessHomeAccess>::Registration m_slot{this};
//       ...
//   };
//   if (auto* home = FeatureSlot<BusinessHomeAccess>::get()) home->resetState();

#include "app/models/entity/get_all_profile_entity.h"
#include "app/models/entity/get_branch_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace bx {
template <typename T>
class Rx;
}

using BranchRx = bx::Rx<std::optional<GetBranchListBranchs>>;

// The one controller registered for an access interface, or nullptr. UI thread only.
template <class I>
class FeatureSlot {
public:
    static I* get() { return slot(); }

    // Fills the slot for its lifetime (a member of the implementing controller).
    class Registration {
    public:
        explicit Registration(I* owner) : m_owner(owner) { slot() = owner; }
        ~Registration()
        {
            if (slot() == m_owner)
                slot() = nullptr;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        I* m_owner;
    };

private:
    static I*& slot()
    {
        static I* current = nullptr;
        return current;
    }
};

class BranchProfileController;
class QWidget;

// The business home controller (garage, shop and employee homes).
class BusinessHomeAccess {
public:
    virtual BranchRx& selectedBranch() = 0;
    virtual BranchRx& activeBranch() = 0;
    // The branch controller the dashboard refers to: none until a business profile save
    // stores the one whose branch list it refreshed.
    virtual QPointer<BranchProfileController>& branchProfileController() = 0;
    // Forgets everything the dashboard loaded; sends nothing.
    virtual void resetState() = 0;
    // Records an appointment decision ("Accept" or "Reject"), reloads and toasts itself.
    virtual QCoro::Task<bool> updateAppointmentStatus(QString appointmentId, QString status) = 0;
    // Removes the controller from the global registry (forced).
    virtual void removeFromRegistry() = 0;
    // The profile-completion prompt's flags (null: the home has none), and the registration
    // step's reload, which throws when the step does not load; a business profile save reloads
    // the step with the prompt held shut. A home without a step keeps these defaults.
    virtual bx::Rx<bool>* profilePromptSuppressed() { return nullptr; }
    virtual bx::Rx<bool>* profilePromptShown() { return nullptr; }
    virtual QCoro::Task<void> fetchStep();

protected:
    ~BusinessHomeAccess() = default;
};

// The salesman's home controller.
class SalesmanHomeAccess {
public:
    // As the business home's.
    virtual bx::Rx<bool>* profilePromptSuppressed() { return nullptr; }
    virtual bx::Rx<bool>* profilePromptShown() { return nullptr; }
    virtual QCoro::Task<void> fetchStep();

protected:
    ~SalesmanHomeAccess() = default;
};

// The customer home controller.
class CustomerHomeAccess {
public:
    // The tab the customer home should switch to (it sets it back to nothing).
    virtual bx::Rx<std::optional<int>>& requestedTab() = 0;
    virtual void removeFromRegistry() = 0;

protected:
    ~CustomerHomeAccess() = default;
};

// The signed-in employee's rights, as the route guard asks them.
class RouteRightsAccess {
public:
    // Answers by name without showing anything.
    virtual bool hasPermissionName(const QString& name) const = 0;
    // Answers by name; shows the "Permission Denied" toast on `context` when the right is missing.
    virtual bool checkPermissionByName(QWidget* context, const QString& name) const = 0;

protected:
    ~RouteRightsAccess() = default;
};

// The shared lookup-list controller.
class LookupListsAccess {
public:
    // Empties every cached list and puts its paging back to the start; sends nothing.
    virtual void clearAllLists() = 0;
    virtual void removeFromRegistry() = 0;

protected:
    ~LookupListsAccess() = default;
};

// The holder of the business's branches.
class BranchHolderAccess {
public:
    virtual const bx::Rx<QList<GetBranchListBranchs>>& branchList() = 0;
    virtual BranchRx& activeBranch() = 0;
    // Forgets the branches loaded; sends nothing.
    virtual void clearBranchList() = 0;

protected:
    ~BranchHolderAccess() = default;
};

// The holder of the signed-in profile.
class ProfileHolderAccess {
public:
    // The profile's business data as a one-element list; empty until loaded.
    virtual QList<GetAllProfileProfileBussinessProfileData> businessProfileData() const = 0;
    virtual bool isProfileLoading() const = 0;
    // The profile form's own core-business text.
    virtual QString coreBusinessText() const = 0;
    virtual std::optional<qint64> businessSubCategoryId() const = 0;
    virtual QCoro::Task<void> fetchUserProfile(bool force, bool skipCategoryData) = 0;

protected:
    ~ProfileHolderAccess() = default;
};
