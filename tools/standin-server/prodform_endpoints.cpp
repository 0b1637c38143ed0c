// The catalogue form's demo business: a tyre shop, whose parts carry the vehicle they fit
// (its core business is the "Tyre Shop" sub-category), and its owner.
// The vehicle masters, colours, units, GST slabs and the save endpoints are the shared ones.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"

namespace standin {

void seedTyreShop(Database& db, const std::string& now)
{
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, sub_category_id, login_type, currency, business_id, "
               "created_at, updated_at) VALUES (930, 'Sameer Patil', 'sameer@gripwheels.example', '9876500930', '+91', 1, 1, ?, "
               "4, ?, 1, 3, 'garage', '₹', NULL, ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
               "business_address, business_location, business_area, business_city, business_state, business_country, "
               "business_latitude, business_longitude, business_countrycode, business_phoneno, business_email, "
               "about_business, created_at, updated_at) VALUES (930, 930, 1, 3, 'Grip Wheels Tyres', 'grip-wheels-tyres', "
               "'21 Satara Road', 'Near Padmavati', 'Bibwewadi', 'Pune', 'Maharashtra', 'India', '18.4790', '73.8640', "
               "'+91', '9876500930', 'contact@gripwheels.example', 'Tyres, tubes and puncture repair', ?, ?)",
               {now, now});
    db.execute("UPDATE users SET business_id = 930 WHERE id = 930");
    // A business the customers find near them, as the others: its services and a picture.
    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (930, 7), (930, 8)");
    db.execute("INSERT INTO business_images (business_id, image_url, status) VALUES (930, '/garage-images/930-1.bmp', '1')");
}

} // namespace standin
