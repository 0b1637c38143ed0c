#pragma once
// A register report page: the six register routes, each with its RegisterType. One row per
// bill with its taxes, five totals, two charts, search, presets and the date filter (a sheet
// on narrow windows, a panel beside the table on wide ones).

#include "app/models/entity/register_report_entity.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/screen/account/report/register_report/register_type.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"

#include <QWidget>

class BookReportLayout;
class RegisterReportController;
struct BookHeaderState;

class RegisterReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegisterReportScreen(RegisterType reportType, QWidget* parent = nullptr);

    static constexpr QRgb kGstinColor = 0xFF607D8B;

    // The register table's nine columns, the same for all six registers.
    static QList<WebTableColumn<RegisterReportData>> _buildTableColumns();
    static GenericAccountMobileCard::Props _buildMobileCard(const RegisterReportData& bill);
    // The five totals and the two charts, nothing while there are no bills.
    static BookHeaderState _buildTotalFooter(const RegisterReportController& c);
    // Wide: shows or hides the filter panel; narrow: opens the filter sheet.
    void _onFilterTap();

    RegisterReportController* controller() const { return m_controller; }
    BookReportLayout* frame() const { return m_frame; }
    const QString& title() const { return m_title; }

private:
    QWidget* buildCards();
    QWidget* buildPanel();

    RegisterReportController* m_controller;
    BookReportLayout* m_frame = nullptr;
    QString m_title;
    class QObject* m_model = nullptr;
};
