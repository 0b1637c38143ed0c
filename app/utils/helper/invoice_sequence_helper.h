#pragma once
// The next voucher number of a voucher type, from the business's numbering rule
// (`voucher_number_setting_list`): the largest of the rule's start number, its last number + 1
// and the number already typed, at least three digits, with the rule's prefix and financial
// year around it while the rule shows them. The form shows the bare number between prefix and
// suffix; the save joins them again.
//
//   co_await InvoiceSequenceHelper::fetchAndApplySequence(controller, {.voucherSettingType = "sales_invoice", ...});

#include "app/models/entity/voucher_number_setting_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QString>

class QObject;
class TextEditingController;
namespace bx {
template<typename T>
class Rx;
}

class InvoiceSequenceHelper {
public:
    struct SequenceParts {
        QString sequence;
        QString prefix;
        QString suffix;
        bool operator==(const SequenceParts&) const = default;
    };

    // What the run reads and writes: the entry form's fields and observables, owned by `owner`.
    struct Targets {
        QPointer<TextEditingController> invNumberController;
        QPointer<TextEditingController> voucherNumberController;
        bool isEditMode = false;
        QString voucherSettingType;
        bx::Rx<QString>* voucherNumberLabel = nullptr;
        bx::Rx<bool>* showVoucherNumber = nullptr;
        bx::Rx<bool>* showDocumentNumberDate = nullptr;
        bx::Rx<bool>* hasVoucherSequence = nullptr;
        bx::Rx<QString>* voucherPrefix = nullptr;
        bx::Rx<QString>* voucherSuffix = nullptr;
        bx::Rx<bool>* invNumberSuccess = nullptr;
        bx::Rx<bool>* voucherNumberSuccess = nullptr;
    };

    // Loads the rules and applies the one of the type; nothing for an empty type or no rule.
    // Each run writes when its rules arrive, so of overlapping runs the last to finish wins.
    // Ends quietly (OwnerGone) when `owner` goes first; failures are logged only.
    static QCoro::Task<void> fetchAndApplySequence(QObject* owner, Targets targets);

    // The rule's number parts for a typed number (0: none typed), in the financial year of
    // `today` (April to March).
    static SequenceParts getNextSequencePartsFromSetting(const VoucherNumberSettingData& setting, qint64 typedNumber, QDate today);
    // The first run of digits with the start or "-" before it and the end or "-" after it; 0
    // when there is none.
    static qint64 typedNumberOf(const QString& text);
    // "24/25" from April 2024 to March 2025.
    static QString financialYear(QDate day);
    // Writes the parts into the targets as the run does.
    static void applyParts(const SequenceParts& parts, const Targets& targets);
};
