#pragma once
// A register report page: the six register routes, each with its RegisterType.

#include "app/models/entity/register_report_entity.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/screen/account/report/register_report/register_type.h"

#include <QWidget>

class RegisterReportController;
class ReportPageFrame;

class RegisterReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegisterReportScreen(RegisterType registerType, QWidget* parent = nullptr);

    // The register table's nine columns, the same for all six registers.
    static QList<WebTableColumn<RegisterReportData>> _buildTableColumns();

    RegisterReportController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }

private:
    RegisterReportController* m_controller;
    ReportPageFrame* m_frame;
};
