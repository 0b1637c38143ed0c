/*
 * Creates the tables of a new database and fills them with demo businesses, people, customers and
 * vehicles. prepareDatabase reads the version stored in the database to tell a new one from a
 * finished one, then runs the schema, the seed rows and the version stamp in a single transaction,
 * so they take effect together or not at all. The rows use fixed ids and refer to each other by
 * number, which makes the order of the inserts matter. Seeding ends by calling further seed
 * functions on the same database.
 */
#include "tools/standin-server/demo_data.h"

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"

namespace standin {

namespace {

// business_profiles and users point at each other, but only users.business_id is an enforced key;
// owner_user_id is a plain number SQLite doesn't check. vehicles.user_id refers to customers, not
// users, and goes NULL when that customer is deleted. Deleting a business takes its services and
// images along but is refused while customers, vehicles or users still refer to it. Changing a
// table here needs a new kSchemaVersion, as a database already stamped with the current one is
// accepted as it is.
const char* const kSchema = R"SQL(
CREATE TABLE site_settings (
  key TEXT PRIMARY KEY,
  value TEXT
);
CREATE TABLE categories (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  sequence TEXT,
  id_code TEXT,
  status TEXT NOT NULL DEFAULT '1',
  login_type TEXT NOT NULL,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE sub_categories (
  id INTEGER PRIMARY KEY,
  category_id INTEGER NOT NULL REFERENCES categories(id),
  name TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT '1',
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE register_services (
  id INTEGER PRIMARY KEY,
  sub_category_id INTEGER NOT NULL REFERENCES sub_categories(id),
  name TEXT NOT NULL
);
CREATE TABLE business_profiles (
  id INTEGER PRIMARY KEY,
  owner_user_id INTEGER,
  category_id INTEGER REFERENCES categories(id),
  sub_category_id INTEGER REFERENCES sub_categories(id),
  business_name TEXT,
  slug TEXT,
  gst_number TEXT,
  pan_number TEXT,
  business_address TEXT,
  business_location TEXT,
  business_area TEXT,
  business_city TEXT,
  business_state TEXT,
  business_country TEXT,
  business_latitude TEXT,
  business_longitude TEXT,
  business_countrycode TEXT,
  business_phoneno TEXT,
  business_email TEXT,
  website TEXT,
  about_business TEXT,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE business_services (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL REFERENCES business_profiles(id) ON DELETE CASCADE,
  service_id INTEGER NOT NULL REFERENCES register_services(id)
);
CREATE TABLE business_images (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL REFERENCES business_profiles(id) ON DELETE CASCADE,
  image_url TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT '1'
);
CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  username TEXT,
  email TEXT,
  phoneno TEXT NOT NULL,
  countryCode TEXT NOT NULL DEFAULT '',
  verify_sms INTEGER NOT NULL DEFAULT 0,
  verify_email INTEGER NOT NULL DEFAULT 0,
  verify_email_at TEXT,
  sms_code_at TEXT,
  email_code_at TEXT,
  register_status INTEGER NOT NULL DEFAULT 0,
  platform TEXT,
  device TEXT,
  android_version TEXT,
  device_name TEXT,
  app_version TEXT,
  fcm_token TEXT,
  signup_date TEXT,
  category_id INTEGER REFERENCES categories(id),
  sub_category_id INTEGER REFERENCES sub_categories(id),
  login_type TEXT,
  previous_type TEXT,
  currency TEXT,
  business_id INTEGER REFERENCES business_profiles(id),
  garage_user_id INTEGER,
  employee_status TEXT,
  is_block INTEGER NOT NULL DEFAULT 0,
  used_referral_code TEXT,
  created_at TEXT,
  updated_at TEXT,
  UNIQUE (countryCode, phoneno)
);
CREATE TABLE sessions (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  device TEXT,
  device_name TEXT,
  created_at TEXT
);
CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL REFERENCES business_profiles(id),
  username TEXT NOT NULL,
  phoneno TEXT,
  countryCode TEXT,
  email TEXT,
  company_name TEXT,
  address TEXT,
  city TEXT,
  state TEXT,
  country TEXT,
  pin_code TEXT,
  gst_number TEXT,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE vehicles (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL REFERENCES business_profiles(id),
  user_id INTEGER REFERENCES customers(id) ON DELETE SET NULL,
  vehicle_number TEXT NOT NULL,
  vehicle_name TEXT,
  company_brand TEXT,
  vehicle_variant TEXT,
  fuel_type TEXT,
  model_year TEXT,
  created_at TEXT,
  updated_at TEXT
);
)SQL";

// The ids are written out so other rows can name a category by number. loginType is repeated as
// text in the user rows below: a user with category 1 has login_type 'garage', one with category 5
// 'customer'. No constraint links the two, so they must be kept in step by hand.
struct CategorySeed {
    int id;
    const char* name;
    const char* code;
    const char* loginType;
};

// The names carry the words the client derives a role from ("garage", "employee", ...).
const CategorySeed kCategories[] = {
    {1, "Garage Owner", "GO", "garage"},
    {2, "Shop Owner", "SO", "shop"},
    {3, "Garage Employee", "GE", "garage_employee"},
    {4, "Shop Employee", "SE", "shop_employee"},
    {5, "Customer", "CU", "customer"},
    {6, "Salesman", "SM", "salesman"},
    {7, "Used Vehicle Dealer", "UD", "used_vehicle_dealer"},
};

// categoryId must be an id from kCategories, or the insert breaks the foreign key and the whole
// preparation rolls back.
struct SubCategorySeed {
    int id;
    int categoryId;
    const char* name;
};

const SubCategorySeed kSubCategories[] = {
    {1, 1, "Car Garage"},    {2, 1, "Bike Garage"},       {3, 1, "Tyre Shop"},
    {4, 2, "Laundry"},       {5, 2, "Mobile Repair Shop"}, {6, 2, "Home Appliances"},
    {7, 7, "Used Car Dealer"},
};

struct ServiceSeed {
    int id;
    int subCategoryId;
    const char* name;
};

// The businesses below offer services from their own sub category, such as 9, 10 and 11 for the
// laundry, sub category 4. The schema doesn't check that match, so renumbering here means changing
// the business_services rows by hand.
const ServiceSeed kServices[] = {
    {1, 1, "General Service"},     {2, 1, "Oil Change"},         {3, 1, "Wheel Alignment"},
    {4, 1, "Car Wash"},            {5, 2, "Bike Service"},       {6, 2, "Chain Lubrication"},
    {7, 3, "Puncture Repair"},     {8, 3, "Tyre Replacement"},   {9, 4, "Wash & Fold"},
    {10, 4, "Dry Cleaning"},       {11, 4, "Ironing"},           {12, 5, "Screen Replacement"},
    {13, 5, "Battery Replacement"}, {14, 6, "AC Service"},       {15, 6, "Washing Machine Repair"},
    {16, 7, "Vehicle Inspection"},
};

// Expects empty tables, since it inserts fixed ids, and a surrounding transaction, since it opens
// none and a failure midway would otherwise leave part of the rows. The one timestamp is bound for
// the creation, update, signup and verification times alike.
void seed(Database& db, const std::string& now)
{
    db.execute("INSERT INTO site_settings (key, value) VALUES ('site_name', 'Brontivex'), ('web_maintenance', 'off'), "
               "('app_android_maintenance', 'off'), ('app_ios_maintenance', 'off'), "
               "('max_employee_job_sheet_create', '5')");

    // Follows the order of kCategories and is stored as text, the column's type: the first
    // category gets "1", the seventh "7".
    int sequence = 1;
    for (const CategorySeed& c : kCategories)
        db.execute("INSERT INTO categories (id, name, sequence, id_code, login_type, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {std::int64_t(c.id), std::string(c.name), std::to_string(sequence++), std::string(c.code),
                    std::string(c.loginType), now, now});
    // Categories first, then sub categories, then services: each insert needs its parent row in
    // place.
    for (const SubCategorySeed& s : kSubCategories)
        db.execute("INSERT INTO sub_categories (id, category_id, name, created_at, updated_at) VALUES (?, ?, ?, ?, ?)",
                   {std::int64_t(s.id), std::int64_t(s.categoryId), std::string(s.name), now, now});
    for (const ServiceSeed& s : kServices)
        db.execute("INSERT INTO register_services (id, sub_category_id, name) VALUES (?, ?, ?)",
                   {std::int64_t(s.id), std::int64_t(s.subCategoryId), std::string(s.name)});

    // The garage, its owner (registration complete) and one employee.
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, sub_category_id, login_type, currency, business_id, "
               "created_at, updated_at) VALUES (1, 'Ravi Kumar', 'ravi@kumarauto.example', '9876543210', '+91', 1, 1, ?, "
               "4, ?, 1, 1, 'garage', '₹', NULL, ?, ?)",
               {now, now, now, now});
    // The owner above went in with business_id NULL because foreign keys are checked as each
    // statement ends and business 1 didn't exist yet. The profile can name owner 1 directly, and
    // the UPDATE below closes the loop.
    db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
               "business_address, business_location, business_area, business_city, business_state, business_country, "
               "business_latitude, business_longitude, business_countrycode, business_phoneno, business_email, "
               "about_business, created_at, updated_at) VALUES (1, 1, 1, 1, 'Kumar Auto Garage', 'kumar-auto-garage', "
               "'12 MG Road', 'Near City Mall', 'Shivajinagar', 'Pune', 'Maharashtra', 'India', '18.5308', '73.8475', "
               "'+91', '9876543210', 'contact@kumarauto.example', 'Car servicing and repairs since 2009', ?, ?)",
               {now, now});
    db.execute("UPDATE users SET business_id = 1 WHERE id = 1");
    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (1, 1), (1, 2), (1, 4)");
    // business_id can be set at once, as the business now exists; garage_user_id 1 is the owner's
    // row in users. The phone number has to differ from the other users' under the same country
    // code, or UNIQUE (countryCode, phoneno) fails.
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, login_type, business_id, garage_user_id, employee_status, "
               "created_at, updated_at) VALUES (2, 'Meena Patil', 'meena@kumarauto.example', '9876543211', '+91', 1, 1, ?, "
               "4, ?, 3, 'garage_employee', 1, 1, 'active', ?, ?)",
               {now, now, now, now});

    // Two rows with two timestamps each, so four values are bound; adding a row means adding two
    // more, or bind refuses the statement.
    db.execute("INSERT INTO customers (id, business_id, username, phoneno, countryCode, email, address, city, state, "
               "country, pin_code, created_at, updated_at) VALUES "
               "(1, 1, 'Anil Sharma', '9812345670', '+91', 'anil.sharma@example.com', '4 Lake View', 'Pune', "
               "'Maharashtra', 'India', '411001', ?, ?), "
               "(2, 1, 'Priya Nair', '9823456781', '+91', 'priya.nair@example.com', '88 Hill Road', 'Pune', "
               "'Maharashtra', 'India', '411004', ?, ?)",
               {now, now, now, now});
    // The third value is a customers id: vehicle 2 belongs to customer 2, while user 2 is the
    // garage's employee.
    db.execute("INSERT INTO vehicles (id, business_id, user_id, vehicle_number, vehicle_name, company_brand, "
               "vehicle_variant, fuel_type, model_year, created_at, updated_at) VALUES "
               "(1, 1, 1, 'MH12AB1234', 'Swift', 'Maruti Suzuki', 'VXi', 'Petrol', '2019', ?, ?), "
               "(2, 1, 2, 'MH14CD5678', 'Nexon', 'Tata', 'XZ Plus', 'Diesel', '2021', ?, ?)",
               {now, now, now, now});

    // The garage's first customer signs in as a customer too; a second business near the
    // first knows him as well.
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, login_type, created_at, updated_at) VALUES (3, 'Anil Sharma', "
               "'anil.sharma@example.com', '9812345670', '+91', 1, 1, ?, 4, ?, 5, 'customer', ?, ?)",
               {now, now, now, now});
    // Same three steps as for the first garage: the owner with no business, the profile, then the
    // UPDATE that links them.
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, sub_category_id, login_type, currency, business_id, "
               "created_at, updated_at) VALUES (4, 'Sanjay Kulkarni', 'sanjay@saiservice.example', '9876500004', '+91', 1, 1, ?, "
               "4, ?, 1, 2, 'garage', '₹', NULL, ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
               "business_address, business_location, business_area, business_city, business_state, business_country, "
               "business_latitude, business_longitude, business_countrycode, business_phoneno, business_email, "
               "about_business, created_at, updated_at) VALUES (2, 4, 1, 2, 'Sai Service Station', 'sai-service-station', "
               "'7 FC Road', 'Opposite Fergusson College', 'Deccan', 'Pune', 'Maharashtra', 'India', '18.5196', '73.8413', "
               "'+91', '9876500004', 'contact@saiservice.example', 'Two-wheeler servicing', ?, ?)",
               {now, now});
    db.execute("UPDATE users SET business_id = 2 WHERE id = 4");
    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (2, 5), (2, 6)");
    // The same person as customer 1, entered again for business 2. customers has no unique rule on
    // phone numbers and no column that ties a customer to a users row, so customers 1 and 3 and
    // user 3 share just their name and contact details.
    db.execute("INSERT INTO customers (id, business_id, username, phoneno, countryCode, email, address, city, state, "
               "country, pin_code, created_at, updated_at) VALUES (3, 2, 'Anil Sharma', '9812345670', '+91', "
               "'anil.sharma@example.com', '4 Lake View', 'Pune', 'Maharashtra', 'India', '411001', ?, ?)",
               {now, now});
    // Business and customer must agree by hand: customer 3 belongs to business 2, and so does this
    // vehicle. The schema checks each id separately, not the pair.
    db.execute("INSERT INTO vehicles (id, business_id, user_id, vehicle_number, vehicle_name, company_brand, "
               "vehicle_variant, fuel_type, model_year, created_at, updated_at) VALUES "
               "(3, 2, 3, 'MH12EF9012', 'Activa', 'Honda', '6G', 'Petrol', '2022', ?, ?)",
               {now, now});

    // A laundry shop and its owner (login "shop", core business "Laundry") with one customer.
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, sub_category_id, login_type, currency, business_id, "
               "created_at, updated_at) VALUES (5, 'Kavita Desai', 'kavita@freshfold.example', '9876500005', '+91', 1, 1, ?, "
               "4, ?, 2, 4, 'shop', '₹', NULL, ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
               "business_address, business_location, business_area, business_city, business_state, business_country, "
               "business_latitude, business_longitude, business_countrycode, business_phoneno, business_email, "
               "about_business, created_at, updated_at) VALUES (3, 5, 2, 4, 'Fresh Fold Laundry', 'fresh-fold-laundry', "
               "'21 Baner Road', 'Near Baner Gaon', 'Baner', 'Pune', 'Maharashtra', 'India', '18.5590', '73.7868', "
               "'+91', '9876500005', 'contact@freshfold.example', 'Washing, dry cleaning and ironing', ?, ?)",
               {now, now});
    db.execute("UPDATE users SET business_id = 3 WHERE id = 5");
    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (3, 9), (3, 10), (3, 11)");
    db.execute("INSERT INTO customers (id, business_id, username, phoneno, countryCode, email, address, city, state, "
               "country, pin_code, created_at, updated_at) VALUES (4, 3, 'Rohit Joshi', '9834567892', '+91', "
               "'rohit.joshi@example.com', '9 Sus Road', 'Pune', 'Maharashtra', 'India', '411021', ?, ?)",
               {now, now});
    // These run last and in the same transaction, so they can refer to the rows above, and an
    // exception in one undoes those too. Ids already taken by now: users 1 to 5, businesses 1 to
    // 3, customers 1 to 4, vehicles 1 to 3.
    seedLaundryCustomers(db, now);
    seedBookingGarages(db, now);
    seedUsedVehicleDealer(db, now);
    seedTyreShop(db, now);
}

} // namespace

// Returns true when it has just built the database, false when the current layout was already
// there. Another layout throws instead of being converted.
bool prepareDatabase(Database& db, const std::string& timestamp)
{
    // SQLite gives a new file version 0, so 0 means nothing was built yet; kSchemaVersion must
    // therefore never be 0.
    const int version = db.userVersion();
    if (version == kSchemaVersion)
        return false;
    if (version != 0)
        throw DbError("database layout " + std::to_string(version) + " is not " + std::to_string(kSchemaVersion));
    // SQLite rolls back CREATE TABLE and the user_version change along with the inserts. If a seed
    // row fails, the version is still 0 and the next start begins afresh instead of meeting tables
    // that already exist.
    db.transaction([&] {
        db.exec(kSchema);
        seed(db, timestamp);
        db.setUserVersion(kSchemaVersion);
    });
    return true;
}

} // namespace standin
