#pragma once
// The work and payment report page as the shells open it until the reports come: it finds or
// registers its controller and is reachable as the current report page while it is shown.

#include "app/widget/screen/generic/pending_screen.h"

class GarageEmployeeReport : public PendingScreen {
    Q_OBJECT
public:
    // Report kind 1 is the work report, 2 the payment report.
    GarageEmployeeReport(bool routeForm, int reportKind, QWidget* parent = nullptr);
    ~GarageEmployeeReport() override;

    int reportKind() const { return m_kind; }
    // The report page shown now, or null.
    static GarageEmployeeReport* current();

private:
    int m_kind;
};
