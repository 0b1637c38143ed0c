#pragma once
// The active branch: whether the main branch is the one in use, and the switch to another
// branch, which the server is told about before the whole view is rebuilt from "/".

#include "app/slots/feature_slots.h"

#include <QCoro/QCoroFwd>

class QObject;

class BranchChangeHelper {
public:
    // Switches to `branch` unless it has no id, is already active or a switch is running.
    // The observables (any may be null) belong to the caller; when `owner` is given and is
    // destroyed while the request runs, they are left alone. On success the new branch id
    // (and a role named by the branch) is stored, every branch holder shows the branch, and
    // the application restarts at "/". Never throws: failures are toasted.
    static QCoro::Task<void> changeBranch(GetBranchListBranchs branch, BranchRx* activeBranch, BranchRx* selectedBranch = nullptr,
                                          bx::Rx<bool>* isChangingBranch = nullptr, const QObject* owner = nullptr);

    // False when the signed-in business is itself a branch, or a sub-branch is active.
    // Tracked: a reaction that asks follows the active branch.
    static bool isMainBranchActive();

    // Whether a switch is being sent.
    static bool isProcessingBranchChange();

private:
    static bool _isProcessingBranchChange;
};

class BranchRestartHelper {
public:
    // Rebuilds the whole view and opens "/" (the splash routes to the role home again).
    static QCoro::Task<void> restartAfterBranchChange();
    static QCoro::Task<void> performPlatformRestart();
};
