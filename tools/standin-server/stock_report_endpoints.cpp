// The stock report of a business and one product's stock ledger, computed from its products'
// opening stock and the stock lines of its vouchers:
//
// stock_product_list    page, search (product name), customer_group_id, city, state, country
//                       (the parties of the movements counted), start_date, end_date,
//                       stock_status ("With Stock": closing above 0, "Without Stock": 0 or
//                       less, none: every product) -> data (pages of 10), total_page and the
//                       six totals over the whole filtered set
// stock_product_ledger  product_id (text) and the same filters -> an "Opening Stock" row, then
//                       the product's movements oldest first, and the totals as texts
// account_entry_delete  entry_id of a stock voucher -> its lines gone from both; any other id
//                       goes to the delete registered before
//
// The demo business gets 25 products on first use (two never stocked, one sold out) and
// vouchers dated back from that day: purchases, sales, credit and debit notes, a journal and a
// GST expense.

#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/database.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace stock_report {

namespace {

constexpr int kPage = 10;
constexpr std::int64_t kFirstProduct = 5101;
constexpr std::int64_t kFirstVoucher = 880001;

struct Party {
    const char* name;
    const char* city;
    const char* state;
    const char* country;
    std::int64_t groupId;
};

constexpr Party kParties[] = {
    {"Anil Sharma", "Pune", "Maharashtra", "India", 26},   {"Chetan Rao", "Mumbai", "Maharashtra", "India", 25},
    {"Bhavna Patel", "Ahmedabad", "Gujarat", "India", 26}, {"Gita Iyer", "Chennai", "Tamil Nadu", "India", 25},
    {"Jatin Shah", "Surat", "Gujarat", "India", 25},       {"Deepa Nair", "Kochi", "Kerala", "India", 26},
};

struct Product {
    std::int64_t id;
    std::string name;
    double opening;
    double rate;
};

struct Movement {
    std::int64_t voucherId;
    std::int64_t productId;
    std::string type;
    std::string inOut; // "R" received, "I" issued
    int party;
    double qty;
    double rate;
    std::string date;
};

struct Stock {
    std::vector<Product> products;
    std::vector<Movement> movements;
};

std::string dayBefore(const std::string& now, int daysAgo)
{
    int y = 2025, m = 1, d = 1;
    std::sscanf(now.c_str(), "%d-%d-%d", &y, &m, &d);
    const std::chrono::sys_days day =
        std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d))) - std::chrono::days(daysAgo);
    const std::chrono::year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

std::string figure(double value)
{
    char text[32];
    const double rounded = std::round(value * 100) / 100;
    if (rounded == std::floor(rounded))
        std::snprintf(text, sizeof text, "%.0f", rounded);
    else
        std::snprintf(text, sizeof text, "%.2f", rounded);
    return text;
}

Json number(double value)
{
    const double rounded = std::round(value * 100) / 100;
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15)
        return Json(static_cast<std::int64_t>(rounded));
    return Json(rounded);
}

std::map<std::int64_t, Stock>& stocks()
{
    static std::map<std::int64_t, Stock> all;
    return all;
}

Stock& stockOf(Call& call, std::int64_t business)
{
    auto& all = stocks();
    auto found = all.find(business);
    if (found != all.end())
        return found->second;
    Stock& stock = all[business];
    static const char* const kNames[] = {"Engine Oil 5W-30",   "Brake Pad Set",     "Air Filter",       "Oil Filter",        "Spark Plug",
                                         "Clutch Plate",       "Coolant 1L",        "Wiper Blade",      "Headlamp Bulb",     "Battery 35Ah",
                                         "Fuel Filter",        "Timing Belt",       "Brake Fluid",      "Gear Oil 1L",       "Cabin Filter",
                                         "Radiator Hose",      "Fan Belt",          "Tail Lamp",        "Horn Assembly",     "Mirror Glass",
                                         "Door Handle",        "Shock Absorber",    "Wheel Bearing",    "Tie Rod End",       "Seat Cover Set"};
    for (int i = 0; i < 25; ++i) {
        // Two products were never stocked.
        const double opening = i % 12 == 11 ? 0 : 4 + (i * 3) % 11;
        const double rate = 120 + (i * 137) % 1900;
        stock.products.push_back({kFirstProduct + i, kNames[i], opening, rate});
    }
    const std::string now = call.backend.timestamp();
    std::int64_t voucher = kFirstVoucher;
    int day = 40;
    for (int i = 0; i < 25; ++i) {
        if (i % 12 == 11)
            continue;
        const Product& p = stock.products[std::size_t(i)];
        const double bought = 10 + (i * 7) % 13;
        stock.movements.push_back({voucher++, p.id, "Purchase", "R", 1 + i % 2 * 3, bought, p.rate, dayBefore(now, day--)});
        // One product is sold out: three without stock in all, and three pages with stock.
        const double sold = i == 5 ? p.opening + bought : 3 + (i * 5) % 9;
        stock.movements.push_back({voucher++, p.id, "Sales", "I", i % 2 == 0 ? 0 : 2, sold, std::round(p.rate * 1.25), dayBefore(now, day--)});
        if (i % 4 == 0)
            stock.movements.push_back({voucher++, p.id, "Credit Note", "R", 0, 1, std::round(p.rate * 1.25), dayBefore(now, day--)});
        if (i % 6 == 1)
            stock.movements.push_back({voucher++, p.id, "Debit Note", "I", 3, 1, p.rate, dayBefore(now, day--)});
        if (day < 2)
            day = 38;
    }
    stock.movements.push_back({voucher++, kFirstProduct + 1, "Journal", "R", 5, 2, stock.products[1].rate, dayBefore(now, 3)});
    stock.movements.push_back({voucher++, kFirstProduct + 2, "GST Expense", "I", 4, 1, stock.products[2].rate, dayBefore(now, 2)});
    stock.movements.push_back({voucher++, kFirstProduct + 0, "Purchase Order", "R", 1, 5, stock.products[0].rate, dayBefore(now, 1)});
    return stock;
}

std::int64_t businessOf(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

std::string text(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return std::to_string(found->get<std::int64_t>());
    throw BadRequest(std::string("The ") + key + " must be a text.");
}

std::int64_t pageOf(const Json& body)
{
    const std::string page = text(body, "page");
    if (page.empty())
        return 1;
    if (!std::all_of(page.begin(), page.end(), [](char c) { return c >= '0' && c <= '9'; }) || page.size() > 9)
        throw BadRequest("The page must be a whole number.");
    return std::max<std::int64_t>(1, std::stoll(page));
}

bool containsText(const std::string& haystack, const std::string& needle)
{
    if (needle.empty())
        return true;
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    return lower(haystack).find(lower(needle)) != std::string::npos;
}

bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && containsText(a, b);
}

struct Filters {
    std::string search, groupId, city, state, country, start, end;

    static Filters of(const Json& body)
    {
        return {text(body, "search"), text(body, "customer_group_id"), text(body, "city"), text(body, "state"),
                text(body, "country"), text(body, "start_date"), text(body, "end_date")};
    }
    bool partyMatches(const Party& p) const
    {
        return (groupId.empty() || groupId == std::to_string(p.groupId)) && (city.empty() || sameText(city, p.city)) &&
               (state.empty() || sameText(state, p.state)) && (country.empty() || sameText(country, p.country));
    }
};

struct Figures {
    double opening = 0, inward = 0, outward = 0, outwardAmount = 0;
    double closing() const { return opening + inward - outward; }
};

Figures figuresOf(const Stock& stock, const Product& p, const Filters& f)
{
    Figures out{.opening = p.opening};
    for (const Movement& m : stock.movements) {
        if (m.productId != p.id || !f.partyMatches(kParties[m.party]))
            continue;
        const double signedQty = m.inOut == "R" ? m.qty : -m.qty;
        if (!f.start.empty() && m.date < f.start) {
            out.opening += signedQty;
            continue;
        }
        if (!f.end.empty() && m.date > f.end)
            continue;
        if (m.inOut == "R")
            out.inward += m.qty;
        else {
            out.outward += m.qty;
            out.outwardAmount += m.qty * m.rate;
        }
    }
    return out;
}

Reply productList(Call& call)
{
    Stock& stock = stockOf(call, businessOf(call));
    const Filters f = Filters::of(call.body);
    const std::string status = text(call.body, "stock_status");
    if (!status.empty() && status != "With Stock" && status != "Without Stock")
        throw BadRequest("The stock_status must be \"With Stock\" or \"Without Stock\".");
    const std::int64_t page = pageOf(call.body);
    Json rows = Json::array();
    Figures total;
    double totalClosingAmount = 0, totalClosing = 0;
    std::int64_t count = 0;
    for (const Product& p : stock.products) {
        if (!containsText(p.name, f.search))
            continue;
        const Figures fig = figuresOf(stock, p, f);
        const double closing = fig.closing();
        if ((status == "With Stock" && !(closing > 0)) || (status == "Without Stock" && closing > 0))
            continue;
        total.opening += fig.opening;
        total.inward += fig.inward;
        total.outward += fig.outward;
        total.outwardAmount += fig.outwardAmount;
        totalClosing += closing;
        totalClosingAmount += closing * p.rate;
        if (count++ / kPage != page - 1)
            continue;
        rows.push_back({{"id", p.id},
                        {"product_id", p.id},
                        {"product_name", p.name},
                        {"opening_qty", number(fig.opening)},
                        {"inward_qty", number(fig.inward)},
                        {"outward_qty", number(fig.outward)},
                        {"closing_qty", number(closing)},
                        {"outward_amount", figure(fig.outwardAmount)},
                        {"closing_amount", figure(closing * p.rate)}});
    }
    Reply reply = Reply::success("Stock list");
    reply.body["data"] = rows;
    reply.body["total_page"] = std::max<std::int64_t>(1, (count + kPage - 1) / kPage);
    reply.body["total_opening_qty"] = number(total.opening);
    reply.body["total_inward_qty"] = number(total.inward);
    reply.body["total_outward_qty"] = number(total.outward);
    reply.body["total_closing_qty"] = number(totalClosing);
    reply.body["total_outward_amount"] = figure(total.outwardAmount);
    reply.body["total_closing_amount"] = figure(totalClosingAmount);
    return reply;
}

std::string shownDate(const std::string& date)
{
    // "2025-01-15" as "15-01-2025".
    return date.size() == 10 ? date.substr(8, 2) + "-" + date.substr(5, 2) + "-" + date.substr(0, 4) : date;
}

Reply productLedger(Call& call)
{
    Stock& stock = stockOf(call, businessOf(call));
    const std::string idText = text(call.body, "product_id");
    if (idText.empty() || !std::all_of(idText.begin(), idText.end(), [](char c) { return c >= '0' && c <= '9'; }) || idText.size() > 12)
        throw BadRequest("The product_id must be a whole number.");
    const std::int64_t id = std::stoll(idText);
    const auto product = std::find_if(stock.products.begin(), stock.products.end(), [id](const Product& p) { return p.id == id; });
    if (product == stock.products.end())
        return Reply::refusal("Product not found");
    const Filters f = Filters::of(call.body);
    const Figures fig = figuresOf(stock, *product, f);
    Json rows = Json::array();
    rows.push_back({{"bill_date", f.start.empty() ? std::string() : shownDate(f.start)},
                    {"vou_no", ""},
                    {"type", ""},
                    {"in_out", ""},
                    {"party_name", "Opening Stock"},
                    {"qty", figure(fig.opening)},
                    {"rate", figure(product->rate)},
                    {"amount", figure(fig.opening * product->rate)},
                    {"voucher_id", nullptr}});
    double inwardAmount = 0;
    for (const Movement& m : stock.movements) {
        const Party& party = kParties[m.party];
        if (m.productId != id || !f.partyMatches(party) || (!f.start.empty() && m.date < f.start) || (!f.end.empty() && m.date > f.end))
            continue;
        if (!containsText(party.name, f.search) && !containsText(m.type, f.search))
            continue;
        if (m.inOut == "R")
            inwardAmount += m.qty * m.rate;
        rows.push_back({{"bill_date", shownDate(m.date)},
                        {"vou_no", "V-" + std::to_string(m.voucherId - kFirstVoucher + 1)},
                        {"type", m.type},
                        {"in_out", m.inOut},
                        {"party_name", party.name},
                        {"qty", figure(m.qty)},
                        {"rate", figure(m.rate)},
                        {"amount", figure(m.qty * m.rate)},
                        {"voucher_id", std::to_string(m.voucherId)}});
    }
    Reply reply = Reply::success("Stock ledger");
    reply.body["product_name"] = product->name;
    reply.body["total_inward_qty"] = figure(fig.inward);
    reply.body["total_inward_amount"] = figure(inwardAmount);
    reply.body["total_outward_qty"] = figure(fig.outward);
    reply.body["total_outward_amount"] = figure(fig.outwardAmount);
    reply.body["opening_qty"] = figure(fig.opening);
    reply.body["opening_amount"] = figure(fig.opening * product->rate);
    reply.body["closing_qty"] = figure(fig.closing());
    reply.body["closing_amount"] = figure(fig.closing() * product->rate);
    reply.body["data"] = rows;
    return reply;
}

// A stock voucher's lines go; none for an id that is no stock voucher.
std::optional<Reply> stockVoucherDelete(Call& call)
{
    const auto found = call.body.find("entry_id");
    if (found == call.body.end() || !found->is_number_integer())
        return std::nullopt;
    const std::int64_t id = found->get<std::int64_t>();
    if (id < kFirstVoucher)
        return std::nullopt;
    Stock& stock = stockOf(call, businessOf(call));
    const auto gone = std::remove_if(stock.movements.begin(), stock.movements.end(), [id](const Movement& m) { return m.voucherId == id; });
    if (gone == stock.movements.end())
        return std::nullopt;
    stock.movements.erase(gone, stock.movements.end());
    return Reply::success("Entry deleted successfully");
}

} // namespace

} // namespace stock_report

void addStockReportEndpoints(EndpointTable& endpoints)
{
    using namespace stock_report;
    endpoints["stock_product_list"] = {Access::SignedIn, productList};
    endpoints["stock_product_ledger"] = {Access::SignedIn, productLedger};
    const auto found = endpoints.find("account_entry_delete");
    const Handler before = found != endpoints.end() ? found->second.handler : Handler();
    endpoints["account_entry_delete"] = {Access::SignedIn, [before](Call& call) {
                                             if (std::optional<Reply> reply = stockVoucherDelete(call))
                                                 return *reply;
                                             return before ? before(call) : Reply::refusal("Entry not found");
                                         }};
}

} // namespace standin
