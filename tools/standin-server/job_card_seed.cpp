// The many-cards seed: tops the demo garage's job card list up to a given count, so that
// paging through a long home list can be tried and measured against the stand-in.

#include "tools/standin-server/job_card_seed.h"

#include "tools/standin-server/home_tables.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace standin {

void seedJobCards(Database& db, int total, const std::string& now)
{
    if (total <= 0)
        return;
    home::ensureTables(db, now);
    const std::int64_t have = db.queryInt("SELECT COUNT(*) FROM home_jobcards WHERE business_id = 1 AND kind = 'jobcard'");
    if (have >= total)
        return;
    static const char* const statuses[] = {"Pending", "In Process", "Ready", "Delivered", "Created", "Products Pending"};
    struct Owner {
        std::int64_t customer;
        const char* name;
        const char* vehicleNumber;
        const char* vehicleName;
    };
    static const Owner owners[] = {{1, "Anil Sharma", "MH12AB1234", "Swift"}, {2, "Priya Nair", "MH14CD5678", "Nexon"}};
    db.transaction([&] {
        for (std::int64_t n = have + 1; n <= total; ++n) {
            const Owner& o = owners[n % 2];
            char number[24];
            std::snprintf(number, sizeof number, "JC-S%05lld", static_cast<long long>(n));
            // Spread over a year so that the date filters have something to cut.
            char date[16];
            std::snprintf(date, sizeof date, "2026-%02d-%02d", int(1 + (n / 28) % 12), int(1 + n % 28));
            db.execute("INSERT INTO home_jobcards (business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
                       "vehicle_name, status, reminder_status, jobcard_date, created_at, updated_at) "
                       "VALUES (1, 1, 'jobcard', ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)",
                       {std::string(number), o.customer, std::string(o.name), std::string(o.vehicleNumber), std::string(o.vehicleName),
                        std::string(statuses[n % 6]), std::string(date), now, now});
        }
    });
}

} // namespace standin
