#pragma once
// One picked service or spare part as the picker holds it, with what was typed for it: what a
// job card bills, checks and saves of the line, so that the card reads no field of the picker.

#include <QList>
#include <QString>

#include <optional>

// An employee's commission on a line as a record holds it.
struct PickedCommission {
    qint64 employeeId = 0;   // 0 without one
    QString commission;      // as stored, "" without one
};

struct PickedLine {
    bool isService = true;
    qint64 id = 0;
    std::optional<QString> name;
    bool amcCovered = false;                   // a service the AMC plan covers, billed at 0
    std::optional<QString> amcSubscriptionId;  // the plan a covered service came with
    // A service's own quantity (1 when unreadable or not above 0); a part's quantity field (1 without one).
    double quantity = 1;
    // The price field's amount when it is not blank (0 while its text is refused, as the field
    // shows), else the catalogue's.
    double price = 0;
    QString priceError;                        // what the amount reader refused in the price field
    QString hsn;                               // typed or picked, else the line's own; trimmed
    QString typedRate;                         // the GST rate field's text, "" without one
    QString rateError;                         // what the reader refused in it
    std::optional<QString> keptRate;           // the rate the picker keeps for the line
    QString ownRate;                           // the catalogue's, "0" without one
    bool priceIncludesGst = false;
    QString commissionText;                    // the commission field's, trimmed; "" without a field
    bool commissionEdited = false;             // typed, and no longer the text the field was filled with
    QList<PickedCommission> commissions;       // the line's own
    QList<PickedCommission> catalogueCommissions; // a service's catalogue entry's
};

// A saved line given back to the picker: what its fields show again.
struct RestoredLine {
    qint64 id = 0;
    QString priceText;
    QString rateText;
    bool priceIncludesGst = false;
    double quantity = 1;                  // a part's
    std::optional<double> commission;     // what the commission field shows; none leaves the field
    QString commissionText;               // the same as text
    bool commissionRaisesOnly = false;    // shown only over a smaller number in the field
};
