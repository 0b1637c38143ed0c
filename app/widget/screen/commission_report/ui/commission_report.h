#pragma once
// The employee commission report ("/commissionReport"), also shown in place of the employee
// list on a wide window. Until the report's pages come it is the shells' pending frame.

#include "app/widget/screen/generic/pending_screen.h"

class CommissionReport : public PendingScreen {
public:
    explicit CommissionReport(bool isEmbedded = false, QWidget* parent = nullptr)
        : PendingScreen(QStringLiteral("commissionReport"), QStringLiteral("Commission Report"), parent), m_embedded(isEmbedded)
    {
    }
    bool isEmbedded() const { return m_embedded; }

private:
    bool m_embedded;
};
