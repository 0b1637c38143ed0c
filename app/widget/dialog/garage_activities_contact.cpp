/*
 * Picks one phone number and calling code from optional partner and business fields, then lets a
 * code written in the number itself override the chosen one.
 */
#include "app/widget/dialog/garage_activities_contact.h"

#include <QStringList>

std::optional<GarageActivitiesContact> resolveGarageActivitiesContact(const std::optional<QString>& partnerPhone,
                                                                      const std::optional<QString>& partnerCountryCode,
                                                                      const std::optional<QString>& businessPhone,
                                                                      const std::optional<QString>& businessCountryCode)
{
    // Only a missing partner number falls back to the business; an empty one counts as present and
    // ends in no contact.
    const std::optional<QString> phone = partnerPhone ? partnerPhone : businessPhone;
    if (!phone || phone->isEmpty())
        return std::nullopt;
    GarageActivitiesContact contact{(partnerCountryCode ? partnerCountryCode : businessCountryCode).value_or(QStringLiteral("+91")), *phone};
    if (phone->startsWith(QLatin1Char('+'))) {
        // Runs of blanks count as one, so "+91  98..." still gives the digits, not an empty number.
        const QStringList parts = phone->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "+44 7700900123" replaces both fields, while "+447700900123" has no blank and stays
        // whole.
        if (parts.size() >= 2) {
            contact.callingCode = parts[0];
            contact.phone = parts[1];
        }
    }
    return contact;
}
