#pragma once
// What shared screens adapt to the kind of business signed in: which next-service reminder
// inputs apply, and which history module and titles the role works with. Decided from the
// stored login type (trimmed, lower case) each time they are asked; an unreadable or absent
// type counts as the empty one.

#include <QString>

#include <optional>

class ReminderModuleConfigHelper {
public:
    static QString getEffectiveLoginType();
    static bool shouldShowReminderKm();
    // For other roles than the garage's, only for a job card whose core business is a garage flow.
    static bool shouldShowReminderMonth(const std::optional<QString>& coreBusiness = std::nullopt);
    static bool shouldShowDaysReminder();
    static bool isDaysReminderRequired();
    static bool shouldShowAnyReminder();
};

class HistoryModuleConfigHelper {
public:
    // "garage", "shop", "laundry", "used_vehicle_dealer" or "customer".
    static QString getModuleType();
    static QString getHistoryTitle();
    static QString getEmptyHistoryTitle();
};
