#pragma once
// The job card statuses the server stores, one spelling each. A status arrives in any letter
// case, so code compares through `is` rather than against a literal of its own.

#include <QLatin1String>
#include <QStringView>

#include <initializer_list>

namespace JobStatus {
inline constexpr QLatin1String kPending{"Pending"};
inline constexpr QLatin1String kInProcess{"In Process"};
inline constexpr QLatin1String kInProgress{"In Progress"};
inline constexpr QLatin1String kReceived{"Received"};
inline constexpr QLatin1String kReady{"Ready"};
inline constexpr QLatin1String kJobDone{"Job Done"};
inline constexpr QLatin1String kDelivered{"Delivered"};
inline constexpr QLatin1String kClosedJob{"Closed Job"};
inline constexpr QLatin1String kRework{"Rework"};
inline constexpr QLatin1String kCancelled{"Cancelled"};
// The other spelling some records carry.
inline constexpr QLatin1String kCanceled{"Canceled"};
inline constexpr QLatin1String kReturned{"Returned"};

// The same status in any letter case; blanks count.
inline bool is(QStringView status, QLatin1String id) { return status.compare(id, Qt::CaseInsensitive) == 0; }

inline bool isAnyOf(QStringView status, std::initializer_list<QLatin1String> ids) {
    for (QLatin1String id : ids)
        if (is(status, id))
            return true;
    return false;
}

// A finished, billed card: "Delivered" or "Closed Job". Its document is the invoice.
inline bool isInvoiced(QStringView status) { return isAnyOf(status, {kDelivered, kClosedJob}); }

inline bool isCancelled(QStringView status) { return isAnyOf(status, {kCancelled, kCanceled}); }
} // namespace JobStatus
