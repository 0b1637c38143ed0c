#pragma once
// One picked service or spare part as the picker holds it, with what was typed for it: what a
// job card bills, checks and saves of the line, so that the card reads no field of the picker.

#include <QString>

#include <optional>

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
};
