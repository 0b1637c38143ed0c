/*
 * Decides for a garage home screen which sub-tab an index asks for, whether registration holds a
 * tab back, which branch to start on and how to label it. The branch choice and the label both
 * rely on isMainBranch, so they agree on what a main branch is. Only DoubleTap keeps state between
 * calls, the last tapped index and its time.
 */
#include "app/widget/screen/generic_home/garage_shell_rules.h"

#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/utils/ids/roles.h"

namespace GarageShellRules {

std::optional<SubTabCall> subTabCall(int index, bool wide)
{
    // Must precede the range test below, which would read 199 as sub-tab 99.
    if (index == 199)
        return SubTabCall{0, true};
    // Here 103 gives sub-tab 3 without the overview, and 100 gives sub-tab 0 with it.
    if (index >= 100)
        return SubTabCall{index - 100, index == 100};
    if (index == 0 && wide)
        return SubTabCall{0, true};
    return std::nullopt;
}

bool registrationBlocks(int tab, std::optional<int> registrationStep)
{
    return tab >= 0 && tab <= 3 && registrationStep.value_or(4) <= 3;
}

bool isMainBranch(const GetBranchListBranchs& branch)
{
    const auto& main = branch.mainBranchId;
    if (main.isEmpty())
        return true;
    if (main.isNumber())
        return main.number() == 0;
    const QString text = main.text().trimmed();
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("null");
}

std::optional<GetBranchListBranchs> chooseDefaultBranch(const QList<GetBranchListBranchs>& branches, const QString& storedId)
{
    if (branches.isEmpty())
        return std::nullopt;
    for (const auto& b : branches) {
        if (b.isActive())
            return b;
    }
    const QString stored = storedId.trimmed();
    if (!stored.isEmpty() && stored != QLatin1String("null") && stored != QLatin1String("undefined")) {
        for (const auto& b : branches) {
            if (b.id && QString::number(*b.id) == stored)
                return b;
        }
    }
    for (const auto& b : branches) {
        if (isMainBranch(b))
            return b;
    }
    return branches.first();
}

QString branchTypeLabel(const std::optional<GetBranchListBranchs>& branch)
{
    if (!branch || isMainBranch(*branch))
        return QStringLiteral("Main Branch");
    QString type;
    if (!branch->isBranch)
        type = QStringLiteral("Business Branch");
    else if (const QString kind = branch->isBranch->toLower(); kind == Role::kShop)
        type = QStringLiteral("Retail Location");
    else if (kind == Role::kGarage)
        type = QStringLiteral("Service Center");
    else
        type = *branch->isBranch;
    const QString place = BranchAppbarDropdown::placeOf(*branch);
    return place.isEmpty() ? type : type + QStringLiteral(" • ") + place;
}

DoubleTap::Action DoubleTap::tapSelected(int index)
{
    const qint64 now = bx::Clock::instance().monotonicMs();
    // The limit is exclusive: a second tap after 299 ms refreshes, one after 300 ms scrolls again.
    // Another index or a cleared time also counts as a first tap.
    if (m_lastIndex == index && m_lastTapMs && now - *m_lastTapMs < kWindowMs) {
        // Dropping the time alone is enough, since the test above needs both.
        m_lastTapMs.reset();
        return Action::Refresh;
    }
    m_lastTapMs = now;
    m_lastIndex = index;
    return Action::ScrollToTop;
}

void DoubleTap::clear()
{
    m_lastTapMs.reset();
    m_lastIndex.reset();
}

} // namespace GarageShellRules
