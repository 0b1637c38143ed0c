#pragma once
// How the item picker was opened: from a form (simple), an accounting entry (account), or with
// commission fields on every picked line (commission).

#include <QString>

enum class SelectionFlow { simple, account, commission };

inline QString selectionFlowText(SelectionFlow flow)
{
    switch (flow) {
    case SelectionFlow::simple:
        return QStringLiteral("SelectionFlow.simple");
    case SelectionFlow::account:
        return QStringLiteral("SelectionFlow.account");
    case SelectionFlow::commission:
        return QStringLiteral("SelectionFlow.commission");
    }
    return {};
}
