#pragma once
// The journal page ("/journalReport"): journal vouchers with their debit and credit totals,
// the accounts they touch and whether each balances; a voucher opens in the voucher form. The
// report loads once each time the page opens and when the desktop menu opens it again.

#include "app/models/entity/journal_report_entity.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"

#include <QWidget>

class BookReportLayout;
class JournalReportController;
struct BookHeaderState;

class JournalReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit JournalReportScreen(QWidget* parent = nullptr);

    JournalReportController* controller() const { return m_controller; }
    BookReportLayout* frame() const { return m_frame; }

    static constexpr QRgb kMismatch = 0xFFF44336;
    static constexpr QRgb kBalanced = 0xFF4CAF50;

    GenericAccountMobileCard::Props _buildMobileCard(const JournalReportData& voucher);
    QList<WebTableColumn<JournalReportData>> _getWebColumns();
    // The totals cards and the two charts as the controller stands.
    static BookHeaderState _buildJournalCharts(const JournalReportController& c);
    // Opens the voucher in the voucher form: nothing without an id; an employee needs the
    // right to change vouchers.
    void _openJournalForm(const JournalReportData& voucher);

private:
    QWidget* buildCards();

    JournalReportController* m_controller;
    BookReportLayout* m_frame = nullptr;
    class QObject* m_model = nullptr;
};
