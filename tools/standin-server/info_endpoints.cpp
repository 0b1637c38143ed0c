// The information pages and the business's reviews.
//
// contact_us                         (signed in, no body) -> office_helpline, relationship_manager, user (no status)
// contact_us_store                   feedback_type, name, countryCode, phone, email, message, business_name (signed in)
//                                    -> status, message
// privacy-policy, terms-conditions   (public) -> status, message, data {page record}
// referral_point_list                (signed in) -> status, message, referral_point_list
// garage_shop_review_list            search, start_date, end_date (signed in) -> status, message, review, total_page
// garage_shop_review_replay_add      review_id, message (signed in) -> status, message
// garage_shop_review_replay_update   replay_id, message (signed in) -> status, message
// garage_shop_review_replay_delete   replay_id or review_id (signed in) -> status, message
//
// getprofile gains the demo owner's referral link.
// Seeded on first use: three reviews of the demo garage (one
// answered) and two referral entries of its owner. A review is reached only by the users of
// its business.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace info_pages {

// The user id whose getprofile reply gains the referral link. The referral rows seeded below name
// the same user as a literal 1 in their SQL, so the two have to change together.
constexpr std::int64_t kDemoOwner = 1;

// Creates the tables that are not there yet, then adds demo rows to those found empty. It runs
// ahead of every handler wrapped by seeded(), so each step must bear repeating: IF NOT EXISTS
// passes over an existing table, and the row counts hold back the inserts.
void ensureTables(Database& db)
{
    // Only user_id and message are NOT NULL. contactUsStore refuses a blank message before it
    // inserts and stores the other absent texts as empty strings.
    db.exec("CREATE TABLE IF NOT EXISTS contact_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, "
            "feedback_type TEXT, name TEXT, country_code TEXT, phone TEXT, email TEXT, message TEXT NOT NULL, business_name TEXT, "
            "created_at TEXT)");
    // created_date must be present because reviewList sorts and filters on it. time_ago is stored
    // text that is returned as it stands, not worked out from the date.
    db.exec("CREATE TABLE IF NOT EXISTS business_reviews (id INTEGER PRIMARY KEY AUTOINCREMENT, business_id INTEGER NOT NULL, "
            "profile_id INTEGER, user_name TEXT, message TEXT, rating INTEGER, time_ago TEXT, created_date TEXT NOT NULL)");
    // The table itself neither limits a review to one reply nor ties a reply to an existing
    // review. replyAdd keeps the first rule by counting, and replyDelete keeps the second by
    // removing a review's replies along with it.
    db.exec("CREATE TABLE IF NOT EXISTS review_replies (id INTEGER PRIMARY KEY AUTOINCREMENT, review_id INTEGER NOT NULL, "
            "garage_name TEXT, message TEXT NOT NULL, created_at TEXT)");
    db.exec("CREATE TABLE IF NOT EXISTS referral_points (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, "
            "points INTEGER, point_type TEXT, referral_user_name TEXT, created_date TEXT)");
    if (db.queryInt("SELECT COUNT(*) FROM business_reviews") == 0) {
        // SQLite's date() gives YYYY-MM-DD, the form in which comparing texts also compares days.
        // reviewList depends on that for its order and its date range.
        db.exec("INSERT INTO business_reviews (business_id, profile_id, user_name, message, rating, time_ago, created_date) VALUES "
                "(1, 11, 'Anil Sharma', 'Quick brake service and a fair bill. Will come again.', 5, '2 days ago', date('now', '-2 days')), "
                "(1, 12, 'Priya Desai', 'Good work on the AC, but the car was ready an hour late.', 4, '1 week ago', date('now', '-7 days')), "
                "(1, 13, 'Rahul Joshi', 'Staff explained every part they changed.', 3, '3 weeks ago', date('now', '-21 days'))");
        // The reply points at review 1, the id AUTOINCREMENT hands to the first row of a fresh
        // table, so Anil Sharma's review has to stay first in the insert above.
        db.exec("INSERT INTO review_replies (review_id, garage_name, message, created_at) VALUES "
                "(1, 'Kumar Auto Garage', 'Thank You Anil, See You At The Next Service.', datetime('now', '-1 days'))");
    }
    // Counted apart from the reviews, so either table can be seeded while the other already holds
    // rows.
    if (db.queryInt("SELECT COUNT(*) FROM referral_points") == 0) {
        db.exec("INSERT INTO referral_points (user_id, points, point_type, referral_user_name, created_date) VALUES "
                "(1, 150, 'Earned', 'Sai Motors', '12-11-2026'), (1, 50, 'Pending', 'City Tyres', '02-12-2026')");
    }
}

// The business the signed-in user owns, or none.
std::optional<std::int64_t> ownedBusiness(Call& call)
{
    // The link in business_id alone decides, whatever the login type. The user id is dereferenced
    // unchecked, so this may be called only from handlers registered as SignedIn.
    const std::optional<Json> user = call.backend.db.queryOne("SELECT business_id, login_type FROM users WHERE id = ?", {*call.userId});
    if (!user || !(*user)["business_id"].is_number_integer())
        return std::nullopt;
    // A null business_id has already been turned into "none" above, so get() always meets an
    // integer here.
    return (*user)["business_id"].get<std::int64_t>();
}

// Reads a text column, giving "" when it is absent, null or not a text. The contains() test must
// come first, because indexing a const Json by a key it lacks is undefined.
std::string textOf(const Json& row, const char* key) { return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : ""; }

// Joins fixed helpline and manager details with the caller's own contact data. It needs only the
// users table, which is why it is registered without seeded().
Reply contactUs(Call& call)
{
    Database& db = call.backend.db;
    const std::optional<Json> user = db.queryOne("SELECT username, countryCode, phoneno, email FROM users WHERE id = ?", {*call.userId});
    Reply reply;
    // Started from an empty object instead of Reply::success, since this reply carries no status
    // or message.
    reply.body = Json::object();
    reply.body["office_helpline"] = {{"Contact Phone", "020 4000 1000, 020 4000 2000"},
                                     {"Whatsapp No", "98765 43210"},
                                     {"Contact Email", "support@brontivex.example"},
                                     {"Address", "4th Floor, Baner Road, Pune"},
                                     {"Opening Hours", "Mon - Sat 9:30 AM - 6:30 PM"}};
    reply.body["relationship_manager"] = {{"Name", "Kavita Rao"}, {"Contact Phone", "+91 91234 56789"}};
    Json who = Json::object();
    // A missing user row gives four nulls instead of a refusal, so the helpline is still shown.
    // The four keys read here must stay in the SELECT above.
    who["name"] = user ? (*user)["username"] : Json(nullptr);
    who["countryCode"] = user ? (*user)["countryCode"] : Json(nullptr);
    who["phoneno"] = user ? (*user)["phoneno"] : Json(nullptr);
    who["email"] = user ? (*user)["email"] : Json(nullptr);
    reply.body["user"] = who;
    return reply;
}

Reply contactUsStore(Call& call)
{
    // An absent message becomes "" and one of blanks only is trimmed to "", so the single empty
    // test below refuses both.
    const std::string message = trimmed(optionalText(call.body, "message").value_or(""));
    if (message.empty())
        throw Refusal("Please write a message.");
    // The values are bound by position, so their order must follow the column list. user_id comes
    // from the session and not from the body, so a message is always stored under its sender.
    call.backend.db.execute("INSERT INTO contact_messages (user_id, feedback_type, name, country_code, phone, email, message, business_name, "
                            "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {*call.userId, optionalText(call.body, "feedback_type").value_or(""), optionalText(call.body, "name").value_or(""),
                             optionalText(call.body, "countryCode").value_or(""), optionalText(call.body, "phone").value_or(""),
                             optionalText(call.body, "email").value_or(""), message,
                             optionalText(call.body, "business_name").value_or(""), call.backend.timestamp()});
    return Reply::success("Message sent successfully");
}

// Builds the page record shared by both public pages; title serves as page title and meta title
// alike. No database is read, so the pages work without a session and before any table exists.
Reply contentPage(Call& call, std::int64_t id, const std::string& title, const std::string& html)
{
    Reply reply = Reply::success("Data found");
    reply.body["data"] = {{"id", id},
                          {"page_title", title},
                          {"long_description", html},
                          {"meta_title", title},
                          {"meta_description", "How Brontivex handles your business data, in short."},
                          {"image", nullptr},
                          {"created_at", "2024-01-10 09:00:00"},
                          {"updated_at", "2024-03-05 10:20:00"},
                          {"deleted_at", nullptr}};
    (void)call;
    return reply;
}

Reply privacyPolicy(Call& call)
{
    return contentPage(call, 1, "Privacy Policy",
                       "<h1>Privacy Policy</h1><p>Brontivex keeps the data of your business, your customers and your job cards "
                       "to run the application for you.</p><h2>What we store</h2><ul><li>Your profile and business profile</li>"
                       "<li>Customers, vehicles and job cards you enter</li><li>Messages you send to support</li></ul>"
                       "<p>Questions? Read the <a href=\"https://brontivex.example/privacy\">full policy</a> or "
                       "<a href=\"mailto:privacy@brontivex.example\">write to us</a>.</p>");
}

Reply termsConditions(Call& call)
{
    // Takes the shared record first and then replaces its description, which contentPage words for
    // the privacy page.
    Reply reply = contentPage(call, 2, "Terms & Conditions",
                              "<h1>Terms &amp; Conditions</h1><p>By using Brontivex you agree to these terms.</p><h2>Your account</h2>"
                              "<ul><li>Keep your sign-in to yourself</li><li>Enter only data you may keep</li></ul>"
                              "<p>See <a href=\"https://brontivex.example/terms\">the full terms</a>.</p>");
    reply.body["data"]["meta_description"] = "The rules of using the application.";
    return reply;
}

// Lists the caller's own entries in the order they were added. A user without entries gets an
// empty array, not a refusal.
Reply referralPointList(Call& call)
{
    Json rows = Json::array();
    for (Json row : call.backend.db.query("SELECT id, points, point_type, referral_user_name, created_date FROM referral_points "
                                          "WHERE user_id = ? ORDER BY id",
                                          {*call.userId}))
        rows.push_back(std::move(row));
    Reply reply = Reply::success("Referral points");
    reply.body["referral_point_list"] = std::move(rows);
    return reply;
}

// Finds part anywhere in text, ignoring case by lowering both sides: "BRAKE" matches "Quick brake
// service". An empty part matches every text.
bool contains(const std::string& text, const std::string& part) { return lowerCased(text).find(lowerCased(part)) != std::string::npos; }

// Loads all reviews of the caller's business, newest first, and filters them here instead of in
// SQL. The three filters are optional and combine: a review must pass each one that is given.
// Without a business the list stays empty and the reply is still a success, unlike the reply
// handlers, which refuse.
Reply reviewList(Call& call)
{
    Database& db = call.backend.db;
    const std::optional<std::int64_t> business = ownedBusiness(call);
    Json rows = Json::array();
    if (business) {
        const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
        const std::string start = trimmed(optionalText(call.body, "start_date").value_or(""));
        const std::string end = trimmed(optionalText(call.body, "end_date").value_or(""));
        // The id breaks ties between reviews of the same day, so their order stays the same from
        // one call to the next.
        for (const Json& review : db.query("SELECT * FROM business_reviews WHERE business_id = ? ORDER BY created_date DESC, id DESC", {*business})) {
            const std::string created = textOf(review, "created_date");
            // A hit in either the message or the user's name is enough: "priya" keeps the review
            // by Priya Desai although her message does not hold the word.
            if (!search.empty() && !contains(textOf(review, "message"), search) && !contains(textOf(review, "user_name"), search))
                continue;
            // Both bounds are inclusive and compared as text, so they must come as YYYY-MM-DD.
            // With start 2026-12-05 and end 2026-12-10, a review of 2026-12-10 stays and one of
            // 2026-12-04 is dropped.
            if ((!start.empty() && created < start) || (!end.empty() && created > end))
                continue;
            Json replies = Json::array();
            // Queried only after the filters, so reviews that are dropped cost no second query.
            for (const Json& r : db.query("SELECT id, garage_name, message, created_at FROM review_replies WHERE review_id = ? ORDER BY id",
                                          {review["id"].get<std::int64_t>()}))
                replies.push_back({{"id", r["id"]}, {"garage_name", r["garage_name"]}, {"message", r["message"]},
                                   {"created_at", r["created_at"]}, {"time_ago", "just now"}});
            rows.push_back({{"id", review["id"]},
                            {"profile_id", review["profile_id"]},
                            {"message", review["message"]},
                            {"rating", review["rating"]},
                            {"user_name", review["user_name"]},
                            {"time_ago", review["time_ago"]},
                            {"created_date", review["created_date"]},
                            {"replay_add_by_check", replies.empty() ? "0" : "1"},
                            {"reply_list", replies}});
        }
    }
    Reply reply = Reply::success("Review list");
    reply.body["review"] = std::move(rows);
    // All matching reviews go out in one reply, so there is always exactly one page, even for an
    // empty list.
    reply.body["total_page"] = 1;
    return reply;
}

// The review `id`, when it belongs to the signed-in owner's business.
Json ownedReview(Call& call, std::int64_t id)
{
    const std::optional<std::int64_t> business = ownedBusiness(call);
    // The business is part of the WHERE clause, so a review of another business and one that does
    // not exist end in the same refusal. Without a business no query is made.
    const std::optional<Json> review =
        business ? call.backend.db.queryOne("SELECT * FROM business_reviews WHERE id = ? AND business_id = ?", {id, *business}) : std::nullopt;
    if (!review)
        throw Refusal("Review not found.");
    return *review;
}

// Loads a reply and checks it through its review, since a reply row holds no business of its own.
// ownedReview is called for its refusal alone, so a reply under another business's review fails
// with "Review not found."
Json ownedReply(Call& call, std::int64_t id)
{
    const std::optional<Json> reply = call.backend.db.queryOne("SELECT * FROM review_replies WHERE id = ?", {id});
    if (!reply)
        throw Refusal("Reply not found.");
    ownedReview(call, (*reply)["review_id"].get<std::int64_t>());
    return *reply;
}

// The trimmed reply text, shared by adding and updating so that both refuse a blank one in the
// same way.
std::string requiredMessage(const Call& call)
{
    const std::string message = trimmed(optionalText(call.body, "message").value_or(""));
    if (message.empty())
        throw Refusal("Please write a reply.");
    return message;
}

Reply replyAdd(Call& call)
{
    const std::optional<std::int64_t> id = optionalInteger(call.body, "review_id");
    if (!id)
        throw Refusal("Review not found.");
    // Ownership is settled before the message and the existing reply are looked at, so a caller
    // from another business learns nothing about either.
    ownedReview(call, *id);
    const std::string message = requiredMessage(call);
    // This count is what holds a review to one reply; changing an existing one goes through
    // replyUpdate.
    if (call.backend.db.queryInt("SELECT COUNT(*) FROM review_replies WHERE review_id = ?", {*id}) > 0)
        throw Refusal("This review has a reply already.");
    // The name is copied into the reply row, so renaming the business later leaves earlier replies
    // as they were. If no profile is found, the name is stored as "".
    const std::optional<Json> business = call.backend.db.queryOne(
        "SELECT b.business_name FROM business_profiles b JOIN users u ON u.business_id = b.id WHERE u.id = ?", {*call.userId});
    call.backend.db.execute("INSERT INTO review_replies (review_id, garage_name, message, created_at) VALUES (?, ?, ?, ?)",
                            {*id, business ? textOf(*business, "business_name") : std::string(), message, call.backend.timestamp()});
    return Reply::success("Reply added");
}

Reply replyUpdate(Call& call)
{
    const std::optional<std::int64_t> id = optionalInteger(call.body, "replay_id");
    if (!id)
        throw Refusal("Reply not found.");
    ownedReply(call, *id);
    // requiredMessage runs while the values are being gathered, so a blank text throws before the
    // UPDATE starts and the old reply is kept.
    call.backend.db.execute("UPDATE review_replies SET message = ? WHERE id = ?", {requiredMessage(call), *id});
    return Reply::success("Reply updated");
}

// Deletes a single reply when replay_id is given, otherwise a whole review with its replies.
// replay_id wins when both are sent, so the review itself then stays.
Reply replyDelete(Call& call)
{
    if (const std::optional<std::int64_t> reply = optionalInteger(call.body, "replay_id")) {
        ownedReply(call, *reply);
        call.backend.db.execute("DELETE FROM review_replies WHERE id = ?", {*reply});
        return Reply::success("Reply deleted");
    }
    if (const std::optional<std::int64_t> review = optionalInteger(call.body, "review_id")) {
        ownedReview(call, *review);
        // Replies go before their review, so a failure between the two statements leaves a review
        // without replies, not replies without a review.
        call.backend.db.execute("DELETE FROM review_replies WHERE review_id = ?", {*review});
        call.backend.db.execute("DELETE FROM business_reviews WHERE id = ?", {*review});
        return Reply::success("Review deleted");
    }
    throw Refusal("Nothing to delete.");
}

// Wraps a handler so that its tables exist before it runs. Any endpoint that touches the tables of
// ensureTables must be registered through this, or its first query could meet a missing table.
Handler seeded(Reply (*handler)(Call&))
{
    return [handler](Call& call) {
        ensureTables(call.backend.db);
        return handler(call);
    };
}

} // namespace info_pages

// Registers the endpoints and then extends getprofile. The extension applies only if getprofile is
// already in the table, so this must run after the function that registers it.
void addInfoEndpoints(EndpointTable& endpoints)
{
    using namespace info_pages;
    endpoints["contact_us"] = {Access::SignedIn, contactUs};
    endpoints["contact_us_store"] = {Access::SignedIn, seeded(contactUsStore)};
    endpoints["privacy-policy"] = {Access::Public, privacyPolicy};
    endpoints["terms-conditions"] = {Access::Public, termsConditions};
    endpoints["referral_point_list"] = {Access::SignedIn, seeded(referralPointList)};
    endpoints["garage_shop_review_list"] = {Access::SignedIn, seeded(reviewList)};
    endpoints["garage_shop_review_replay_add"] = {Access::SignedIn, seeded(replyAdd)};
    endpoints["garage_shop_review_replay_update"] = {Access::SignedIn, seeded(replyUpdate)};
    endpoints["garage_shop_review_replay_delete"] = {Access::SignedIn, seeded(replyDelete)};

    // The demo owner's referral link comes with the profile.
    if (const auto found = endpoints.find("getprofile"); found != endpoints.end()) {
        // The original handler is copied out before the entry is overwritten. Calling it through
        // the table instead would make the new handler call itself without end.
        Handler loadProfile = found->second.handler;
        found->second.handler = [loadProfile](Call& call) {
            Reply reply = loadProfile(call);
            // A reply without a profile object passes through unchanged, because adding a key to
            // something that is not an object would throw.
            if (call.userId && *call.userId == kDemoOwner && reply.body.contains("profile") && reply.body["profile"].is_object())
                reply.body["profile"]["referral_link"] = "https://brontivex.example/download-app/ref/KUMAR150";
            return reply;
        };
    }
}

} // namespace standin
