#include "app/utils/helper/invoice_sequence_helper.h"

#include "app/api/server_call.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace {

bool isOn(const std::optional<QString>& value) { return value && value->trimmed().toLower() == QLatin1String("on"); }

QDate today() { return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()).date(); }

void setText(const QPointer<TextEditingController>& field, const QString& text)
{
    if (field)
        field->setText(text);
}

// The number without the prefix's first occurrence and a trailing suffix.
QString bare(QString text, const QString& prefix, const QString& suffix)
{
    if (!prefix.isEmpty()) {
        if (const qsizetype at = text.indexOf(prefix); at >= 0)
            text.remove(at, prefix.size());
    }
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

} // namespace

qint64 InvoiceSequenceHelper::typedNumberOf(const QString& text)
{
    static const QRegularExpression run(QStringLiteral("(?:^|-)(\\d+)(?=-|$)"));
    const QRegularExpressionMatch match = run.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    return ok ? value : 0;
}

QString InvoiceSequenceHelper::financialYear(QDate day)
{
    const int start = day.month() >= 4 ? day.year() : day.year() - 1;
    const auto two = [](int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); };
    return two(start) + QLatin1Char('/') + two(start + 1);
}

InvoiceSequenceHelper::SequenceParts InvoiceSequenceHelper::getNextSequencePartsFromSetting(const VoucherNumberSettingData& setting,
                                                                                             qint64 typedNumber, QDate day)
{
    const qint64 start = setting.startNumber.value_or(1);
    const qint64 next = setting.lastNumber ? *setting.lastNumber + 1 : 0;
    const qint64 number = std::max({start, next, typedNumber});
    SequenceParts parts;
    parts.sequence = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    if (const QString prefix = setting.prefix.value_or(QString()).trimmed(); isOn(setting.showPrefix) && !prefix.isEmpty())
        parts.prefix = prefix + QLatin1Char('-');
    if (isOn(setting.showYear))
        parts.suffix = QLatin1Char('-') + financialYear(day);
    return parts;
}

void InvoiceSequenceHelper::applyParts(const SequenceParts& parts, const Targets& t)
{
    if (parts.sequence.isEmpty()) {
        if (!t.isEditMode) {
            setText(t.invNumberController, QString());
            setText(t.voucherNumberController, QString());
        }
        return;
    }
    if (t.hasVoucherSequence)
        t.hasVoucherSequence->set(true);
    if (t.voucherPrefix)
        t.voucherPrefix->set(parts.prefix);
    if (t.voucherSuffix)
        t.voucherSuffix->set(parts.suffix);
    if (!t.isEditMode) {
        setText(t.invNumberController, parts.sequence);
        setText(t.voucherNumberController, parts.sequence);
        if (t.invNumberSuccess)
            t.invNumberSuccess->set(true);
        if (t.voucherNumberSuccess)
            t.voucherNumberSuccess->set(true);
        return;
    }
    // A loaded entry opens without marks: cutting its numbers is no typing.
    const bool invMarked = t.invNumberSuccess && t.invNumberSuccess->peek();
    const bool voucherMarked = t.voucherNumberSuccess && t.voucherNumberSuccess->peek();
    for (const QPointer<TextEditingController>& field : {t.invNumberController, t.voucherNumberController}) {
        if (field)
            field->setText(bare(field->text(), parts.prefix, parts.suffix));
    }
    if (t.invNumberSuccess)
        t.invNumberSuccess->set(invMarked);
    if (t.voucherNumberSuccess)
        t.voucherNumberSuccess->set(voucherMarked);
}

QCoro::Task<void> InvoiceSequenceHelper::fetchAndApplySequence(QObject* owner, Targets t)
{
    if (t.voucherSettingType.trimmed().isEmpty())
        co_return;
    const auto reply = co_await serverCall<VoucherNumberSettingListEntity>(owner, {.endpoint = QStringLiteral("voucher_number_setting_list")});
    if (!reply.hasRecord()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error applying sequence: ") + reply.errorText());
        co_return;
    }
    // The rule of the type's own name first: a business may keep a rule under the short name
    // of the same type too.
    std::optional<VoucherNumberSettingData> rule;
    const QList<VoucherNumberSettingData> rules = reply->voucherNumberSettings.value_or(QList<VoucherNumberSettingData>());
    const QString wanted = t.voucherSettingType.trimmed().toLower();
    for (const VoucherNumberSettingData& setting : rules) {
        if (setting.voucherType.value_or(QString()).trimmed().toLower() == wanted) {
            rule = setting;
            break;
        }
    }
    for (qsizetype i = 0; !rule && i < rules.size(); ++i) {
        if (VoucherSettingEntryHelper::isVoucherTypeMatch(rules.at(i).voucherType.value_or(QString()), t.voucherSettingType))
            rule = rules.at(i);
    }
    if (!rule)
        co_return;
    if (t.showVoucherNumber)
        t.showVoucherNumber->set(isOn(rule->showVoucherNumber));
    if (t.showDocumentNumberDate)
        t.showDocumentNumberDate->set(isOn(rule->showDocumentNumberDate));
    if (const QString label = rule->showVoucherNumberLable.value_or(QString()); !label.isEmpty() && t.voucherNumberLabel)
        t.voucherNumberLabel->set(label);
    const QString typed = t.voucherNumberController ? t.voucherNumberController->text() : QString();
    applyParts(getNextSequencePartsFromSetting(*rule, typedNumberOf(typed), today()), t);
}
