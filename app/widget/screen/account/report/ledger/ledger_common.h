#pragma once
// What the account ledger and the personal ledger share: their date presets, which count
// calendar days back from today (their 7 and 30 days reach one day further than the other
// reports'), and the blocking progress dialog of their PDF and edit steps.

#include <QDate>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

class DialogCard;

namespace ledger_presets {
// The range of a preset label on `today`; none for any other label ("Custom Range" included).
//   Today, Yesterday: that day on both ends; Last 7 Days: today - 7 to today (eight days);
//   Last 30 Days: today - 30 to today; This Month: the 1st to today; Last Month: its 1st to
//   its last day.
std::optional<std::pair<QDate, QDate>> rangeFor(const QString& label, QDate today);
} // namespace ledger_presets

// A centred spinner that taps outside do not close, up from construction until close() or the
// end of the scope, however the awaiting coroutine ends.
class LedgerProgressDialog {
public:
    explicit LedgerProgressDialog(const QString& objectName);
    ~LedgerProgressDialog() { close(); }
    LedgerProgressDialog(const LedgerProgressDialog&) = delete;
    LedgerProgressDialog& operator=(const LedgerProgressDialog&) = delete;
    void close();

private:
    QPointer<DialogCard> m_dialog;
};
