/*
 * Turns a date preset label into a first and last day, both included, and keeps a blocking spinner
 * on screen while a ledger step runs. Ranges are worked out from the day passed in, not from the
 * clock.
 */
#include "app/widget/screen/account/report/ledger/ledger_common.h"

#include "app/core/date_preset_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_card.h"
#include "platform/state/async.h"

#include <QVBoxLayout>

namespace ledger_presets {

std::optional<std::pair<QDate, QDate>> rangeFor(const QString& label, QDate today)
{
    // Whole days on the calendar: "24 hours ago" can still be today across a clock change.
    if (label == DatePresets::today)
        return std::pair{today, today};
    if (label == DatePresets::yesterday)
        return std::pair{today.addDays(-1), today.addDays(-1)};
    if (label == DatePresets::last7Days)
        return std::pair{today.addDays(-7), today};
    if (label == DatePresets::last30Days)
        return std::pair{today.addDays(-30), today};
    if (label == DatePresets::thisMonth)
        return std::pair{QDate(today.year(), today.month(), 1), today};
    if (label == DatePresets::lastMonth) {
        // Going to the 1st before stepping back a month keeps long months right. For 31 March in a
        // leap year, first is 1 February and the end is 28 days later, 29 February.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return std::pair{first, first.addDays(first.daysInMonth() - 1)};
    }
    return std::nullopt;
}

} // namespace ledger_presets

LedgerProgressDialog::LedgerProgressDialog(const QString& objectName)
{
    auto* progress = new DialogCard;
    progress->setObjectName(objectName);
    progress->bodyLayout()->addWidget(new ScrollToLoadSpinner({.showText = true}), 0, Qt::AlignCenter);
    AppDialogHelper::setBackBlocked(progress);
    m_dialog = progress;
    bx::startDetached(AppDialogHelper::getDialog(progress, false), QStringLiteral("ledger progress"));
}

void LedgerProgressDialog::close()
{
    // The destructor calls this again after an explicit close(); the cleared pointer makes that
    // second call do nothing.
    if (m_dialog)
        AppDialogHelper::close(m_dialog);
    m_dialog = nullptr;
}
