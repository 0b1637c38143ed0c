// The demo laundry (business 3, "Fresh Fold Laundry", owner login 9876500005): two more
// customers of its own, one who registered in the application by himself with a saved flat,
// and one laundry card in work with two garment lines and an advance on "Cash". The garment
// master and the laundry's lists are in job_sheet_endpoints.cpp.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"

#include <string>

namespace standin {

namespace {

// Puts a laundry business's demo rows into the database through four seeding functions, each of
// which can run again without adding its rows twice. Three of them first check that business 3
// exists and that their row with id 800 is absent; the picker details instead depend on customer
// 800, so the customers have to be seeded before them. The id 800 ties the rows together: it is
// the customer, the card in the home list and the full job card, and the payment points at it too.
constexpr std::int64_t kLaundry = 3;
constexpr std::int64_t kCard = 800;

bool hasLaundry(Database& db) { return db.queryOne("SELECT id FROM business_profiles WHERE id = ?", {kLaundry}).has_value(); }

} // namespace

// Only id 800 is looked up, and it answers for both customers because one INSERT statement adds
// them together.
void seedLaundryCustomers(Database& db, const std::string& now)
{
    if (!hasLaundry(db) || db.queryOne("SELECT id FROM customers WHERE id = 800"))
        return;
    db.execute("INSERT INTO customers (id, business_id, username, phoneno, countryCode, email, address, city, state, country, pin_code, "
               "created_at, updated_at) VALUES "
               "(800, 3, 'Meera Kulkarni', '9876500801', '+91', 'meera.k@example.com', 'Sai Heights, Baner', 'Pune', 'Maharashtra', "
               "'India', '411045', ?, ?), "
               "(801, 3, 'Sanjay Patil', '9876500802', '+91', 'sanjay.p@example.com', '4 Aundh Road', 'Pune', 'Maharashtra', 'India', "
               "'411007', ?, ?)",
               {now, now, now, now});
}

// Customer 800 being there means that the customers were seeded; without it nothing is added. OR
// IGNORE leaves a details row that already exists as it is.
void seedLaundryCustomerDetails(Database& db)
{
    if (!db.queryOne("SELECT id FROM customers WHERE id = 800"))
        return;
    db.execute("INSERT OR IGNORE INTO customer_picker_details (customer_id, add_by, location, flat_house_number, building_society_name, wing, "
               "area) VALUES (800, 'user', 'Sai Heights, Baner, Pune', 'B-204', 'Sai Heights', 'B', 'Baner'), "
               "(801, 'business', '4 Aundh Road, Pune', '', '', '', 'Aundh')");
}

// The short form of the card for the home list. Its number, customer, status and date repeat what
// the full card holds, so a change to one belongs in the other.
void seedLaundryHomeCard(Database& db, const std::string& now)
{
    if (!hasLaundry(db) || db.queryOne("SELECT id FROM home_jobcards WHERE id = ?", {kCard}))
        return;
    db.execute("INSERT INTO home_jobcards (id, business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
               "vehicle_name, status, reminder_status, jobcard_date, created_at, updated_at) "
               "VALUES (?, 3, 3, 'jobcard', 'LJ-800', 800, 'Meera Kulkarni', NULL, NULL, 'In Process', NULL, '2026-12-16', ?, ?)",
               {kCard, now, now});
}

void seedLaundryCard(Database& db, const std::string& now)
{
    if (!hasLaundry(db) || db.queryOne("SELECT id FROM jobcards WHERE id = ?", {kCard}))
        return;
    // The payments table has to exist before the advance is inserted at the end of this function.
    ensureJobcardPaymentTable(db);
    // The lines add up to the card's total: 3 x 40 + 1 x 120 = 240.
    const Json garments = Json::array({
        Json{{"garment_id", 1}, {"name", "Shirt"}, {"price", 40}, {"quantity", 3}},
        Json{{"garment_id", 2}, {"name", "Saree"}, {"price", 120}, {"quantity", 1}},
    });
    const Json fields{{"jobsheet_garment", garments.dump()}, {"total_amount", 240}, {"total_taxable_amount", 240},
                      {"internal_notes", "Starch the shirts lightly"}, {"remark", "Ready by Friday"}};
    db.execute("INSERT INTO jobcards (id, business_id, customer_id, vehicle_id, jobcard_date, status, is_draft, final_total_amount, fields, "
               "created_at, updated_at) VALUES (?, 3, 800, NULL, '2026-12-16 10:00:00', 'In Process', 0, 240, ?, ?, ?)",
               {kCard, fields.dump(), now, now});
    // The advance of 100 leaves 140 of the 240 open. It has no check of its own: the card's check
    // above covers it.
    db.execute("INSERT INTO jobcard_payments (business_id, jobsheet_id, payment_amount, payment_by, payment_date, payment_type, discount_amount, "
               "created_at, updated_at) VALUES (3, ?, 100, 'Cash', '2026-12-16 10:05:00', 'Advance Payment', NULL, ?, ?)",
               {kCard, now, now});
}

} // namespace standin
