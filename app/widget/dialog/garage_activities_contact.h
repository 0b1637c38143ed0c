#pragma once
// Which phone number the sales-visit history of a listed garage is fetched for: the first
// partner's number and calling code, else the business's; "+91" when no calling code is
// known; a number written as "+<code> <digits>" carries its own code. No number, no history.

#include <QString>
#include <optional>

struct GarageActivitiesContact {
    QString callingCode;
    QString phone;
    bool operator==(const GarageActivitiesContact&) const = default;
};

// The partner fields are empty optionals when the garage has no partner.
std::optional<GarageActivitiesContact> resolveGarageActivitiesContact(const std::optional<QString>& partnerPhone,
                                                                      const std::optional<QString>& partnerCountryCode,
                                                                      const std::optional<QString>& businessPhone,
                                                                      const std::optional<QString>& businessCountryCode);
