// The customer's appointment booking: the garages near the demo customer (their pictures and
// reviews, which user_garage_list carries), the product-flow mobile repair shop, and the two
// requests a booking form sends.
//
// customer_garage_book_appointment  garage_id, draft_jobsheet_id, jobcard_date, vehicle_id, meter_reading,
//                                   complaint_id -> status, message (the garage's appointment list
//                                   gains a Pending row; the caller becomes its customer when it
//                                   knew him under no customer record)
// customer_job_draft_create         vehicle_id, meter_reading, complaint_id, garage_id -> status, message
// product_list, garage_customer_shop_product_list   the catalogue's reply with its rows under `items` as well
// GET /garage-images/<business>-<n>.bmp  a coloured picture of a seeded garage

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/request_keys.h"

#include <cstdint>
#include <regex>
#include <string>

namespace standin {
namespace {

// Seeds demo businesses into the database and serves the requests a customer makes when booking
// with one of them. The seed functions write garages 902 to 909 and the mobile repair shop 901,
// with picture paths and reviews that garageImages and garageReviews later read back as JSON. The
// picture files are not stored: garageImageFile draws a bitmap from the numbers in the requested
// path. Both booking handlers identify the caller by phone number and country code, because each
// business keeps its own customer rows. addBookingEndpoints ties this together by wrapping
// handlers already in the table, so it has to run after the other endpoints are registered.
struct GarageSeed {
    int id;
    // Stored as sub_category_id; the category itself is fixed at 1 in the INSERT of
    // seedBookingGarages.
    int subCategory;
    const char* name;
    const char* location;
    // Joined with the area for business_location, so garage 903 is stored as "Near Aundh Bridge,
    // Aundh", while business_area holds the area alone.
    const char* area;
    const char* latitude;
    const char* longitude;
    const char* phone;
    // How many pictures to list, numbered from 1. garageImageFile accepts at most two digits for
    // that number, so 99 is the upper limit.
    int images;
    std::initializer_list<int> services;
    // Kept as text because the rating column is TEXT: the seeds hold whole and half stars, an
    // empty list for a garage without reviews, and one value that is no number ("x").
    std::initializer_list<const char*> ratings;
};

// Farther from the city centre than the first three businesses, none of them a two-wheeler garage.
const GarageSeed kGarages[] = {
    {902, 1, "Apex Auto Care", "Behind Karve Road Petrol Pump", "Kothrud", "18.5074", "73.8077", "9876500902", 7, {1, 2, 4}, {"5", "4", "4.5"}},
    {903, 1, "Speedway Motors", "Near Aundh Bridge", "Aundh", "18.5580", "73.8075", "9876500903", 2, {1, 3}, {"4"}},
    {904, 3, "Grip Tyre Point", "Magarpatta Road", "Hadapsar", "18.5089", "73.9260", "9876500904", 1, {7, 8}, {"3", "4"}},
    {905, 1, "City Car Clinic", "Opposite Phoenix Mall", "Viman Nagar", "18.5679", "73.9143", "9876500905", 3, {1, 2, 3, 4}, {"5", "5", "4"}},
    {906, 1, "Wakad Auto Works", "Near Dange Chowk", "Wakad", "18.5975", "73.7898", "9876500906", 1, {2, 4}, {}},
    {907, 1, "Hinjewadi Car Point", "Phase 1 Main Road", "Hinjewadi", "18.5913", "73.7389", "9876500907", 2, {1, 3}, {"4", "3.5"}},
    {908, 3, "Camp Wheel Care", "East Street", "Camp", "18.5158", "73.8789", "9876500908", 1, {3, 7, 8}, {"4"}},
    {909, 1, "Pimpri Motor Garage", "Near Pimpri Station", "Pimpri", "18.6298", "73.7997", "9876500909", 2, {1, 2}, {"3", "x"}},
};

// The first three businesses are shown with pictures and reviews too.
struct ExtrasSeed {
    // Id of a business that kGarages does not list; 901 is the mobile repair shop.
    int id;
    int images;
    std::initializer_list<const char*> ratings;
};
const ExtrasSeed kExtras[] = {{1, 3, {"5", "4", "4"}}, {2, 2, {"4"}}, {3, 1, {"5", "4.5"}}, {901, 2, {"4", "5"}}};

// addExtras picks from these with n % 4, so the divisor has to change along with the number of
// names.
const char* const kReviewers[] = {"Anil Sharma", "Priya Nair", "Rohit Joshi", "Meera Kulkarni"};

// Adds one image row per picture number and one review per rating. The image path is relative to
// the server root and has the form garageImageFile parses, so the two must change together:
// business 902 with 7 images gets /garage-images/902-1.bmp to 902-7.bmp.
void addExtras(Database& db, std::int64_t business, int images, std::initializer_list<const char*> ratings)
{
    for (int n = 1; n <= images; ++n)
        db.execute("INSERT INTO business_images (business_id, image_url, status) VALUES (?, ?, '1')",
                   {business, "/garage-images/" + std::to_string(business) + "-" + std::to_string(n) + ".bmp"});
    int n = 0;
    // Reviewers are taken in turn: three ratings come from the first three names, and a fifth
    // would start again at the first.
    for (const char* rating : ratings) {
        db.execute("INSERT INTO garage_reviews (business_id, customer_name, rating, review) VALUES (?, ?, ?, ?)",
                   {business, std::string(kReviewers[n % 4]), std::string(rating), std::string("Good work and on time")});
        ++n;
    }
}

// A 24-bit picture, `width` by `height`, in one colour with a lighter band across it.
std::string bitmap(int width, int height, std::uint32_t rgb)
{
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes and gives 18 / 4 *
    // 4 = 16, while a width of 320 needs 960 and gets no padding.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = std::uint32_t(rowBytes * height);
    std::string out;
    // Writes the lowest byte first, as BMP headers require, whatever the byte order of the
    // machine.
    const auto le = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    };
    // The file header takes 14 bytes: the signature, the total file size, a reserved field and the
    // offset of the pixels. That offset is 54, the 14 bytes here plus the 40 of the info header
    // that follows.
    out += "BM";
    le(54 + pixels, 4);
    le(0, 4);
    le(54, 4);
    // The info header: its own size, the width and height, one plane, 24 bits per pixel, no
    // compression, the pixel byte count, the resolution in pixels per metre and two zero colour
    // counts, as there is no palette. Field order and widths are fixed by the format, so a field
    // added or dropped here shifts the pixels away from offset 54.
    le(40, 4);
    le(std::uint32_t(width), 4);
    le(std::uint32_t(height), 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(pixels, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    for (int y = 0; y < height; ++y) {
        // A positive height means rows are stored from the bottom up, so y counts from the lower
        // edge. At height 180 the band covers rows 61 to 89, just below the middle of the picture.
        const bool band = y > height / 3 && y < height / 2;
        for (int x = 0; x < width; ++x) {
            // Setting bit 0x40 in each channel lightens the channels that lack it: 0x3E3C98
            // becomes 0x7E7CD8.
            const std::uint32_t c = band ? rgb | 0x404040 : rgb;
            // BMP stores a pixel as blue, green, red, the reverse of the 0xRRGGBB value.
            out.push_back(char(c & 0xFF));
            out.push_back(char((c >> 8) & 0xFF));
            out.push_back(char((c >> 16) & 0xFF));
        }
        out.append(std::size_t(rowBytes - width * 3), '\0');
    }
    return out;
}

struct Caller {
    std::string username, phoneno, countryCode, email;
};

// Loads the contact data of the signed-in user. Without a user id the lookup falls back to id 0,
// and a lookup that finds no row ends in a Refusal, so handlers can use the result without a
// check. Fields with no text come back empty.
Caller callerOf(Call& call)
{
    const std::optional<Json> user =
        call.backend.db.queryOne("SELECT username, phoneno, countryCode, email FROM users WHERE id = ?", {call.userId.value_or(0)});
    if (!user)
        throw Refusal("Account not found.");
    return {rowText(*user, "username").value_or(""), rowText(*user, "phoneno").value_or(""), rowText(*user, "countryCode").value_or(""),
            rowText(*user, "email").value_or("")};
}

// Gives the number of a vehicle the caller may use, or an empty string both when no id was sent
// and when the id is not one of his. The callers treat the empty result differently: createDraft
// refuses an id that yields nothing, while bookAppointment carries on and may take the number from
// the draft.
std::string vehicleNumberOf(Database& db, const Caller& mobile, std::optional<std::int64_t> vehicleId)
{
    if (!vehicleId)
        return {};
    // Only a vehicle a business keeps for the caller's number.
    const std::optional<Json> row = db.queryOne(
        "SELECT v.vehicle_number FROM vehicles v JOIN customers c ON c.id = v.user_id AND c.business_id = v.business_id "
        "WHERE v.id = ? AND c.phoneno = ? AND c.countryCode = ?",
        {*vehicleId, mobile.phoneno, mobile.countryCode});
    return row ? rowText(*row, "vehicle_number").value_or("") : std::string();
}

// Makes all its checks before the transaction, so a refused booking leaves neither a customer nor
// an appointment behind. The booking is stored under the garage's own customer record for the
// caller, which is created if his phone number and country code are not known there.
Reply bookAppointment(Call& call)
{
    Database& db = call.backend.db;
    home::ensureTables(db, call.backend.timestamp());
    const Caller mobile = callerOf(call);
    const std::int64_t garage = requiredInteger(call.body, "garage_id");
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = ?", {garage}))
        throw Refusal("Garage/Shop not found.");
    std::string vehicleNumber = vehicleNumberOf(db, mobile, optionalInteger(call.body, "vehicle_id"));
    // A draft that is named must exist and belong to the caller, even when vehicle_id already gave
    // a number. Its own number is used just to fill a gap, so vehicle_id takes precedence.
    if (const std::optional<std::int64_t> draft = optionalInteger(call.body, "draft_jobsheet_id")) {
        const std::optional<Json> row =
            db.queryOne("SELECT vehicle_number FROM booking_drafts WHERE id = ? AND user_id = ?", {*draft, call.userId.value_or(0)});
        if (!row)
            throw Refusal("Draft job card not found.");
        if (vehicleNumber.empty())
            vehicleNumber = rowText(*row, "vehicle_number").value_or("");
    }
    std::string date = trimmed(optionalText(call.body, "jobcard_date").value_or(""));
    // The first 10 characters of "2024-05-01 10:00:00" are the date, so a booking without one is
    // for today in UTC.
    if (date.empty())
        date = call.backend.timestamp().substr(0, 10);
    // The pattern has to match the whole text: 2024-05-01 passes, while 2024-5-1 or a date
    // followed by a time is refused.
    if (!std::regex_match(date, std::regex(R"(\d{4}-\d{2}-\d{2})")))
        throw Refusal("The appointment date is not a date.");
    // The customer and the appointment that refers to it are written in one transaction, so a
    // failure of the second insert does not leave a new customer without a booking.
    db.transaction([&] {
        const std::optional<Json> known = db.queryOne("SELECT id FROM customers WHERE business_id = ? AND phoneno = ? AND countryCode = ?",
                                                      {garage, mobile.phoneno, mobile.countryCode});
        std::int64_t customer = 0;
        if (known) {
            customer = rowInt(*known, "id").value_or(0);
        } else {
            db.execute("INSERT INTO customers (business_id, username, phoneno, countryCode, email, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {garage, mobile.username, mobile.phoneno, mobile.countryCode, mobile.email, call.backend.timestamp(), call.backend.timestamp()});
            // Has to be read before the appointment is inserted, which would replace it with that
            // row's id.
            customer = db.lastInsertId();
        }
        db.execute("INSERT INTO home_appointments (business_id, customer_id, customer_name, phoneno, vehicle_number, status, appointment_date, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, 'Pending', ?, ?, ?)",
                   {garage, customer, mobile.username, mobile.phoneno, vehicleNumber, date, call.backend.timestamp(), call.backend.timestamp()});
    });
    return Reply::success("Appointment booked successfully");
}

// Stores the vehicle and complaints under the caller's user id and returns the new row's id as
// job_draft_id. A later booking can send that id as draft_jobsheet_id, and bookAppointment then
// looks it up for the same user.
Reply createDraft(Call& call)
{
    Database& db = call.backend.db;
    ensureBookingDrafts(db);
    const Caller mobile = callerOf(call);
    const std::optional<std::int64_t> vehicleId = optionalInteger(call.body, "vehicle_id");
    const std::string vehicleNumber = vehicleNumberOf(db, mobile, vehicleId);
    if (vehicleId && vehicleNumber.empty())
        throw Refusal("Vehicle not found.");
    // The complaints column holds JSON text, one object per id: ids 3 and 5 are stored as
    // [{"id":3},{"id":5}], and no ids as [].
    Json complaints = Json::array();
    for (const std::int64_t id : integerList(call.body, "complaint_id"))
        complaints.push_back(Json{{"id", id}});
    std::optional<Json> vehicle;
    // Looking the name up by id alone is enough here, since vehicleNumberOf has already tied the
    // vehicle to the caller.
    if (vehicleId)
        vehicle = db.queryOne("SELECT vehicle_name FROM vehicles WHERE id = ?", {*vehicleId});
    db.execute("INSERT INTO booking_drafts (user_id, vehicle_number, vehicle_name, service_name, complaints) VALUES (?, ?, ?, '', ?)",
               {call.userId.value_or(0), vehicleNumber, vehicle ? rowText(*vehicle, "vehicle_name").value_or("") : std::string(), complaints.dump()});
    Reply reply = Reply::success("Jobsheet created successfully");
    reply.body["job_draft_id"] = db.lastInsertId();
    return reply;
}

// Id in business_profiles. The owner's id in users has the same value but belongs to another
// table, hence two constants.
constexpr std::int64_t kMobileShop = 901;
constexpr std::int64_t kMobileShopOwner = 901;
// The shop's phones are screen repairs (a service of its sub-category).
constexpr std::int64_t kScreenReplacement = 12;

// The mobile repair shop's catalogue, made on its owner's first request: made with the demo
// data it would take the lowest ids, which the garage's own catalogue is known by. A business
// with services of its own gets no seeded garage catalogue.
void ensureMobileShopCatalogue(Database& db)
{
    // Without the seeded shop there is nothing to attach a catalogue to.
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = ?", {kMobileShop}))
        return;
    ensureCatalogueTables(db);
    // The service rows mark the catalogue as made, so the inserts below are skipped on the owner's
    // later requests. Parts are not looked at.
    if (db.queryInt("SELECT COUNT(*) FROM catalogue_services WHERE business_id = ?", {kMobileShop}) > 0)
        return;
    ensureBookingDrafts(db);
    // All rows go in together: if the services were kept without the parts, the count above would
    // stop later requests from adding the rest.
    db.transaction([&] {
        db.execute("INSERT INTO catalogue_services (business_id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, "
                   "description, owner_tag) VALUES (?, 'Screen Replacement', 1500, '900', '998729', '18', 1, '1', "
                   "'Display and touch panel replaced', 'all'), (?, 'Battery Replacement', 800, '450', '998729', '18', 1, '0', "
                   "'Battery replaced with a tested cell', 'all')",
                   {kMobileShop, kMobileShop});
        db.execute("INSERT INTO catalogue_parts (business_id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, "
                   "quantity, owner_tag, core_service_id) VALUES (?, 'Galaxy A54', 32999, 29500, '8517', '18', 1, '1', '4', 'all', ?)",
                   {kMobileShop, kScreenReplacement});
        // Taken between the two part inserts, because the customer's product is to point at the
        // first phone and the next insert changes the last id.
        const std::int64_t phone = db.lastInsertId();
        db.execute("INSERT INTO catalogue_parts (business_id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, "
                   "quantity, owner_tag, core_service_id) VALUES (?, 'Redmi Note 13', 17999, 15800, '8517', '18', 1, '0', '6', 'all', ?)",
                   {kMobileShop, kScreenReplacement});
        // The shop's customer had the first of them serviced.
        db.execute("UPDATE customer_products SET product_id = ? WHERE customer_id = 901", {phone});
    });
}

} // namespace

// Adds two job cards for the mobile repair shop, and does nothing when the shop is not seeded or
// already has a card, so it can be called again. The check reads home_jobcards, so that table must
// exist first.
void seedMobileShopHomeCards(Database& db, const std::string& now)
{
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = 901") || db.queryOne("SELECT id FROM home_jobcards WHERE business_id = 901"))
        return;
    // A phone has no vehicle number, so that column is NULL and the model goes into vehicle_name.
    // Customer 901 is the one seedBookingGarages inserts. The four bound values are the created
    // and updated times of both rows.
    db.execute("INSERT INTO home_jobcards (business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
               "vehicle_name, status, reminder_status, jobcard_date, created_at, updated_at) VALUES "
               "(901, 901, 'jobcard', 'MR-901', 901, 'Neha Verma', NULL, 'Galaxy S21', 'Delivered', NULL, '2026-12-10', ?, ?), "
               "(901, 901, 'jobcard', 'MR-902', 901, 'Neha Verma', NULL, 'Galaxy A54', 'In Process', NULL, '2026-12-15', ?, ?)",
               {now, now, now, now});
}

// Writes the demo rows with fixed ids and plain INSERTs, so it is for a database that does not
// hold them yet; a repeated call would also add every picture and review again. Apart from
// garage_reviews, which it creates, the tables must already exist.
void seedBookingGarages(Database& db, const std::string& now)
{
    db.exec("CREATE TABLE IF NOT EXISTS garage_reviews (id INTEGER PRIMARY KEY, business_id INTEGER NOT NULL, customer_name TEXT, "
            "rating TEXT, review TEXT)");
    // The product-flow shop: a mobile repair shop, its owner, its catalogue and one customer.
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, sub_category_id, login_type, currency, business_id, "
               "created_at, updated_at) VALUES (901, 'Imran Shaikh', 'imran@mobilerepair.example', '9876500901', '+91', 1, 1, ?, "
               "4, ?, 2, 5, 'shop', '₹', NULL, ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
               "business_address, business_location, business_area, business_city, business_state, business_country, "
               "business_latitude, business_longitude, business_countrycode, business_phoneno, business_email, "
               "about_business, created_at, updated_at) VALUES (901, 901, 2, 5, 'MOBILE REPAIR SHOP', 'mobile-repair-shop', "
               "'5 Laxmi Road', 'Near Tulshibaug', 'Budhwar Peth', 'Pune', 'Maharashtra', 'India', '18.5139', '73.8553', "
               "'+91', '9876500901', 'contact@mobilerepair.example', 'Phone and tablet repairs', ?, ?)",
               {now, now});
    // The owner and the business refer to each other. The user goes in first with no business, the
    // business then names its owner, and this closes the circle.
    db.execute("UPDATE users SET business_id = 901 WHERE id = 901");
    // Service 12 is the kScreenReplacement under which ensureMobileShopCatalogue files the shop's
    // phones.
    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (901, 12), (901, 13)");
    // The id is fixed because the job cards of seedMobileShopHomeCards and the product update in
    // ensureMobileShopCatalogue refer to customer 901.
    db.execute("INSERT INTO customers (id, business_id, username, phoneno, countryCode, email, address, city, state, "
               "country, pin_code, created_at, updated_at) VALUES (901, 901, 'Neha Verma', '9845600901', '+91', "
               "'neha.verma@example.com', '14 Prabhat Road', 'Pune', 'Maharashtra', 'India', '411004', ?, ?)",
               {now, now});
    // The garages near the demo customer.
    for (const GarageSeed& g : kGarages) {
        // These garages have no owner account, so owner_user_id stays NULL. The slug is built from
        // the id, as in garage-902.
        db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
                   "business_location, business_area, business_city, business_state, business_country, business_latitude, "
                   "business_longitude, business_countrycode, business_phoneno, created_at, updated_at) "
                   "VALUES (?, NULL, 1, ?, ?, ?, ?, ?, 'Pune', 'Maharashtra', 'India', ?, ?, '+91', ?, ?, ?)",
                   {std::int64_t(g.id), std::int64_t(g.subCategory), std::string(g.name), "garage-" + std::to_string(g.id),
                    std::string(g.location) + ", " + g.area, std::string(g.area), std::string(g.latitude), std::string(g.longitude),
                    std::string(g.phone), now, now});
        for (const int service : g.services)
            db.execute("INSERT INTO business_services (business_id, service_id) VALUES (?, ?)", {std::int64_t(g.id), std::int64_t(service)});
        addExtras(db, g.id, g.images, g.ratings);
    }
    // Comes last because the pictures and reviews of shop 901 belong to the business inserted
    // above. Businesses 1 to 3 are not inserted here.
    for (const ExtrasSeed& e : kExtras)
        addExtras(db, e.id, e.images, e.ratings);
}

// Lists a business's pictures in the order they were added, turning stored root-relative paths
// into full URLs on the host the client itself used.
Json garageImages(Call& call, std::int64_t business)
{
    // An empty std::function throws when called, so a call without a header reader counts as
    // having no Host.
    const std::string host = call.header ? call.header("Host") : std::string();
    Json out = Json::array();
    for (const Json& row : call.backend.db.query("SELECT id, image_url, status FROM business_images WHERE business_id = ? ORDER BY id", {business})) {
        const std::string url = rowText(row, "image_url").value_or("");
        out.push_back(Json{{"id", rowValue(row, "id")},
                           {"image_url", url.starts_with("/") && !host.empty() ? "http://" + host + url : url},
                           {"status", rowValue(row, "status")}});
    }
    return out;
}

// Returns the reviews in insertion order with the rating as stored, so a reader must cope with
// text that is no number.
Json garageReviews(Database& db, std::int64_t business)
{
    Json out = Json::array();
    // The table is created by seedBookingGarages, so a database that was never seeded may lack it.
    // Querying it then would fail, and an empty list is returned instead.
    if (!db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'garage_reviews'"))
        return out;
    for (const Json& row : db.query("SELECT id, customer_name, rating, review FROM garage_reviews WHERE business_id = ? ORDER BY id", {business}))
        out.push_back(Json{{"id", rowValue(row, "id")}, {"customer_name", rowValue(row, "customer_name")}, {"rating", rowValue(row, "rating")},
                           {"review", rowValue(row, "review")}});
    return out;
}

// Returns the file's bytes first and its content type second, or nothing when the path is not a
// garage picture. The database is not consulted, so a well-formed path gets a picture whether or
// not a row lists it, and the same path gets the same picture each time.
std::optional<std::pair<std::string, std::string>> garageImageFile(const std::string& path)
{
    // The digit limits keep both numbers well within int, so std::stoi below cannot overflow.
    static const std::regex image(R"(^/garage-images/([0-9]{1,6})-([0-9]{1,2})\.bmp$)");
    std::smatch m;
    if (!std::regex_match(path, m, image))
        return std::nullopt;
    static const std::uint32_t kColours[] = {0x3E3C98, 0x15803D, 0xB45309, 0x0E7490, 0x9D174D, 0x4338CA, 0x854D0E};
    // Consecutive pictures of a garage get different colours: 902-1 gives 903 % 7 = 0, the first
    // colour, and 902-2 gives 904 % 7 = 1, the second. The seven pictures of garage 902 use each
    // colour once.
    const std::size_t pick = std::size_t(std::stoi(m[1].str()) + std::stoi(m[2].str())) % std::size(kColours);
    return std::pair(bitmap(320, 180, kColours[pick]), std::string("image/bmp"));
}

// Adds the two booking endpoints and then wraps the table's handlers. Entries registered after
// this call get neither wrapper, and the list replies are extended only if their endpoints are
// already present.
void addBookingEndpoints(EndpointTable& endpoints)
{
    endpoints["customer_garage_book_appointment"] = {Access::SignedIn, bookAppointment};
    endpoints["customer_job_draft_create"] = {Access::SignedIn, createDraft};
    // Every request of the mobile repair shop's owner finds its catalogue made.
    for (auto& entry : endpoints) {
        // The old handler is moved into the new closure before the closure is assigned to the same
        // slot, so the wrapper calls the original and not itself.
        entry.second.handler = [inner = std::move(entry.second.handler)](Call& call) {
            // An empty userId never equals the owner's id, so calls without a session go straight
            // to the inner handler.
            if (call.userId == kMobileShopOwner)
                ensureMobileShopCatalogue(call.backend.db);
            return inner(call);
        };
    }
    // The catalogue and marketplace readers take product_list's rows from `items`; the picker's
    // readers keep `vehicle_parts`.
    for (const char* list : {"product_list", "garage_customer_shop_product_list"}) {
        // Uses find because indexing the map would create an endpoint with an empty handler for a
        // missing name.
        if (const auto products = endpoints.find(list); products != endpoints.end()) {
            // This wrapper goes outside the one added above, so for the shop's owner the catalogue
            // is made before the list is read and its rows copied.
            products->second.handler = [inner = products->second.handler](Call& call) {
                Reply reply = inner(call);
                // Replies without vehicle_parts, such as a refusal holding just status and
                // message, pass unchanged, and items set by the handler itself are not
                // overwritten.
                if (reply.body.is_object() && reply.body.contains("vehicle_parts") && !reply.body.contains("items"))
                    reply.body["items"] = reply.body["vehicle_parts"];
                return reply;
            };
        }
    }
}

} // namespace standin
