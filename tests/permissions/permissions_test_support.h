/*
 * Stands in for the two holders with plain public fields: a test writes a field, and the matching
 * override hands it back. Each fake registers itself in the FeatureSlot of its interface through a
 * member. A profile fetch is just counted and recorded unless the test supplies a callback.
 */
#pragma once
// Fakes of the branch and profile holders that the main-branch test reads.

#include "app/slots/feature_slots.h"
#include "platform/state/rx.h"

#include <QCoroTask>

namespace permissions_test {

inline GetBranchListBranchs branch(qint64 id, const char* isBranch)
{
    GetBranchListBranchs b;
    b.id = id;
    b.isBranch = QString::fromUtf8(isBranch);
    b.businessName = QStringLiteral("Branch %1").arg(id);
    return b;
}

class FakeBranchHolder final : public BranchHolderAccess {
public:
    const bx::Rx<QList<GetBranchListBranchs>>& branchList() override { return branches; }
    BranchRx& activeBranch() override { return active; }
    void clearBranchList() override { branches.set({}); }
    bx::Rx<QList<GetBranchListBranchs>> branches;
    BranchRx active;
    // Declared last, so it is built after the data the fake exposes and destroyed before it.
    FeatureSlot<BranchHolderAccess>::Registration slot{this};
};

class FakeProfileHolder final : public ProfileHolderAccess {
public:
    QList<GetAllProfileProfileBussinessProfileData> businessProfileData() const override { return data; }
    bool isProfileLoading() const override { return loading; }
    QString coreBusinessText() const override { return coreBusiness; }
    std::optional<qint64> businessSubCategoryId() const override { return subCategoryId; }
    // Records the call before running onFetch, so the callback already sees the new count and
    // flags. It runs before the task completes and can change the fake's fields as a real fetch
    // would.
    QCoro::Task<void> fetchUserProfile(bool force, bool skipCategoryData) override
    {
        ++fetches;
        lastForce = force;
        lastSkipCategoryData = skipCategoryData;
        if (onFetch)
            onFetch(*this);
        co_return;
    }

    QList<GetAllProfileProfileBussinessProfileData> data;
    bool loading = false;
    QString coreBusiness;
    std::optional<qint64> subCategoryId;
    int fetches = 0;
    bool lastForce = false;
    bool lastSkipCategoryData = false;
    std::function<void(FakeProfileHolder&)> onFetch;
    FeatureSlot<ProfileHolderAccess>::Registration slot{this};
};

} // namespace permissions_test
