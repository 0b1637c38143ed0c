#pragma once
// The rules the garage owner's and employee's first screens share, apart from any widget: the
// index protocol (0 to 8 a tab, 100 + n Home with home sub-tab n, 199 like 100), the double
// tap on the selected item, the default branch and the branch label of the desktop top bar.

#include "app/models/entity/get_branch_list_entity.h"
#include "platform/state/clock.h"

#include <QList>
#include <QString>

#include <optional>

namespace GarageShellRules {

// The first-screen tab an index stands for: any index of 100 or more is Home.
constexpr int tabOf(int index) { return index >= 100 ? 0 : index; }

// The home sub-tab an index asks for: 100 + n gives n (199 gives 0) with the overview shown
// for 100 and 199; index 0 on a wide window gives sub-tab 0 with the overview; none otherwise.
struct SubTabCall {
    int index = 0;
    bool showOverview = false;
    bool operator==(const SubTabCall&) const = default;
};
std::optional<SubTabCall> subTabCall(int index, bool wide);

// Tabs 0 to 3 wait for a completed registration: a step of 3 or less (none counts as 4).
bool registrationBlocks(int tab, std::optional<int> registrationStep);

// A branch without a main branch id (absent, empty or 0) is a main branch.
bool isMainBranch(const GetBranchListBranchs& branch);

// The branch a first screen starts on: the first active one; else the stored id's ("null" and
// "undefined" count as none); else the first main branch; else the first; none for no branches.
std::optional<GetBranchListBranchs> chooseDefaultBranch(const QList<GetBranchListBranchs>& branches, const QString& storedId);

// "Main Branch", or the sub-branch's kind ("Service Center", "Retail Location", the stored
// kind, "Business Branch") followed by " • " and its place when it has one.
QString branchTypeLabel(const std::optional<GetBranchListBranchs>& branch);

// A tap on the selected item scrolls its screen to the top; a second within 300 ms refreshes
// it and forgets the tap, so a third scrolls again.
class DoubleTap {
public:
    static constexpr qint64 kWindowMs = 300;
    enum class Action { ScrollToTop, Refresh };

    Action tapSelected(int index);
    void clear();
    bool hasRecordedTap() const { return m_lastTapMs.has_value(); }

private:
    std::optional<qint64> m_lastTapMs;
    std::optional<int> m_lastIndex;
};

} // namespace GarageShellRules
