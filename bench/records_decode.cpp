// Decoding a big list reply into records against simdjson's bare parse of the same bytes.
// The replies are a generated employee list of about 2 MB (employees with profile, images and
// permission groups) and a branch list of the same size (the widest list record). Run by hand:
//   build/bench/records_decode [--benchmark_repetitions=5 --benchmark_report_aggregates_only=true]
// It prints each throughput, then the decode's share of the parse speed from rounds that time
// a parse and a decode back to back (steadier than separate runs on a busy machine).

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/get_branch_list_entity.h"
#include "app/models/json/decode_reply.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A branch list of at least `targetBytes`, with the mix of texts, numbers, nulls and nested
// lists a real reply has; the same bytes on every run.
QByteArray branchListReply(std::size_t targetBytes)
{
    // The fixed seed repeats the same sequence of draws. Adding, removing or moving a pick()
    // shifts the values drawn after it, so figures from before and after such an edit come from
    // different bytes.
    std::mt19937 random(20240502);
    // Gives 0 to n - 1. n must be above zero, and where the result indexes an array it must not
    // exceed that array's length.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* cities[] = {"Bengaluru", "Pune", "Chennai", "Hyderabad", "Jaipur"};
    const char* kinds[] = {"garage", "shop", "sub_branch", "headquarter"};

    Json branches = Json::array();
    std::size_t bytes = 0;
    // Adds whole rows until their summed size reaches the target, so the reply ends up larger than
    // asked by part of a row and the outer object.
    for (int i = 1; bytes < targetBytes; ++i) {
        Json b;
        b["id"] = i;
        // Rows 1, 6, 11 and so on get null. Rows 7 to 9 give 6, and row 10 gives 11, the row after
        // it.
        b["main_branch_id"] = i % 5 == 1 ? Json() : Json(i - i % 5 + 1);
        b["sub_branch_id"] = pick(3) == 0 ? Json(i) : Json();
        b["category_id"] = 1 + pick(4);
        b["sub_category_id"] = 1 + pick(20);
        b["business_name"] = "Branch " + std::to_string(i) + " Motor Works";
        b["gst_number"] = pick(2) ? Json("29ABCDE" + std::to_string(1000 + i) + "F1Z5") : Json();
        b["pan_number"] = pick(2) ? Json("ABCDE" + std::to_string(1000 + i) + "F") : Json();
        b["light_bill_number"] = Json();
        b["business_address"] = std::to_string(i) + " Main Road, Ward " + std::to_string(pick(90));
        b["business_location"] = std::to_string(i) + " Main Road, Indiranagar, " + cities[pick(5)] + ", India";
        b["business_city"] = cities[pick(5)];
        b["business_state"] = "Karnataka";
        b["business_country"] = "India";
        // Latitude goes out as text and longitude as a number, so one row carries the same kind of
        // value in both JSON forms; the two phone numbers below differ in the same way.
        b["business_latitude"] = std::to_string(12.9 + pick(1000) / 10000.0);
        b["business_longitude"] = 77.5 + pick(1000) / 10000.0;
        b["business_countrycode"] = "+91";
        b["business_phoneno"] = 9000000000LL + i;
        b["business_countrycode2"] = "+91";
        b["business_phoneno2"] = pick(2) ? Json(std::to_string(8000000000LL + i)) : Json();
        b["business_countrycode3"] = Json();
        b["business_phoneno3"] = Json();
        b["business_email"] = "branch" + std::to_string(i) + "@example.com";
        b["website"] = pick(3) == 0 ? Json("https://example.com/b/" + std::to_string(i)) : Json();
        b["about_business"] = "Car and bike service, repairs and spare parts since 2009.";
        // This value changes its JSON type from row to row, text or the number 0, as is_active
        // does further down.
        b["gst_verification_status"] = pick(2) ? Json("verified") : Json(0);
        b["salesman_id"] = pick(4) == 0 ? Json(pick(50)) : Json();
        b["is_branch"] = kinds[pick(4)];
        b["is_branch_disable"] = "0";
        Json partners = Json::array();
        // Zero to three partners. With p below 10, i * 10 + p stays unique across rows, and the
        // birthday ends in 11, 12 or 13, a valid day.
        for (int p = pick(4); p > 0; --p)
            partners.push_back({{"id", i * 10 + p}, {"username", "Partner " + std::to_string(p)},
                                {"countryCode", "+91"}, {"phoneno", std::to_string(7000000000LL + i * 10 + p)},
                                {"email", "partner" + std::to_string(p) + "@example.com"},
                                {"anniversary_date", Json()}, {"birthday_date", "1988-04-1" + std::to_string(p)}});
        b["partner"] = partners;
        b["category_name"] = "Garage";
        b["sub_category_name"] = "Car Repair";
        Json services = Json::array();
        // Two to six services, numbered downwards; i * 100 + s keeps their ids apart between rows,
        // such as 302 for s = 2 in row 3.
        for (int s = 2 + pick(5); s > 0; --s)
            services.push_back({{"id", i * 100 + s}, {"service_id", std::to_string(s)}, {"service_name", "Wheel alignment"}});
        b["business_service"] = services;
        Json images = Json::array();
        for (int m = 1 + pick(3); m > 0; --m)
            images.push_back({{"id", i * 10 + m}, {"image_url", "https://cdn.example.com/branch/" + std::to_string(i) + "/" + std::to_string(m) + ".jpg"}, {"status", "1"}});
        b["business_image"] = images;
        b["vehicle_repair_count"] = std::to_string(pick(5000));
        b["is_editable"] = pick(2);
        b["branch_type"] = pick(5) == 0 ? Json("headquarter") : Json("branch");
        b["branch_level"] = Json();
        b["is_headquarter"] = pick(5) == 0;
        b["is_active"] = pick(6) ? Json("1") : Json(0);
        b["created_at"] = "2024-01-01 10:00:00"; // a key the record ignores
        // Measured before the move below takes the row's content away. The extra byte counts the
        // comma between rows, and dump() without arguments writes the same compact form as the
        // final reply.
        bytes += b.dump().size() + 1;
        branches.push_back(std::move(b));
    }
    // The library reads a braced list as an object when each element is a pair that starts with a
    // string, so this becomes an object with three keys. A pair with another kind of first element
    // would turn it into an array.
    const Json reply = {{"status", 1}, {"message", "Branch list"}, {"branchs", branches}};
    return QByteArray::fromStdString(reply.dump());
}

// An employee list of at least `targetBytes`: employees with their profile, images and the
// permission groups the employee form grants (names repeat from employee to employee, as they
// do in a real reply); the same bytes on every run.
QByteArray employeeListReply(std::size_t targetBytes)
{
    // A generator of its own, so changes to the branch list leave these bytes alone.
    std::mt19937 random(20240503);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* cities[] = {"Bengaluru", "Pune", "Chennai", "Hyderabad", "Jaipur"};
    const char* titles[] = {"Mechanic", "Electrician", "Washer", "Supervisor", "Accountant"};
    const char* firstNames[] = {"Suresh", "Meena", "Arjun", "Kavya", "Imran", "Lakshmi", "Rohit", "Divya"};
    const char* groups[] = {"CUSTOMER", "VEHICLE", "JOB CARD", "PRODUCT", "INVOICE", "EXPENSE", "REPORT", "ATTENDANCE"};
    const char* actions[] = {"ADD", "EDIT", "DELETE", "VIEW", "STATUS"};
    const char* imageKinds[] = {"profile", "aadhar", "pan", "driving_licence", "other document"};

    Json employees = Json::array();
    std::size_t bytes = 0;
    for (int i = 1; bytes < targetBytes; ++i) {
        const std::string id = std::to_string(i);
        Json e;
        e["id"] = 1000 + i;
        e["username"] = std::string(firstNames[pick(8)]) + " " + id;
        e["countryCode"] = "+91";
        e["phoneno"] = std::to_string(9000000000LL + i);
        e["email"] = pick(4) ? Json("employee" + id + "@example.com") : Json();
        // The same id comes as text in about half of the employees and as a number in the others,
        // so the decoder can't settle on one form.
        e["permission_id"] = pick(2) ? Json(std::to_string(pick(9))) : Json(pick(9));
        Json permissions = Json::array();
        // Each group is left out with a chance of one in three, so an employee has between none
        // and eight of them, a little over five on average.
        for (int g = 0; g < 8; ++g) {
            if (pick(3) == 0)
                continue;
            Json types = Json::array();
            // Each action stays with a chance of three in four; a group whose actions all drop out
            // is still sent, with an empty list. The id g * 10 + a + 1 is fixed per action: g = 2
            // and a = 3 give 24 for every employee holding it.
            for (int a = 0; a < 5; ++a)
                if (pick(4))
                    types.push_back({{"id", g * 10 + a + 1}, {"name", std::string(actions[a]) + " " + groups[g]},
                                     {"check_sub_permission", pick(3) != 0}});
            permissions.push_back({{"id", g + 1}, {"name", groups[g]}, {"check_main_permission", pick(4) == 0},
                                   {"permission_type", types}});
        }
        e["permission"] = permissions;
        e["status"] = pick(6) ? "Active" : "Inactive";
        e["time_ago"] = std::to_string(1 + pick(30)) + " days ago";
        Json p;
        p["id"] = 5000 + i;
        p["category_id"] = 2;
        p["category_name"] = "Garage";
        p["job_title_id"] = 1 + pick(5);
        p["job_title_name"] = titles[pick(5)];
        p["address"] = id + " Lake View Road, Ward " + std::to_string(pick(90));
        p["location"] = std::string("Indiranagar, ") + cities[pick(5)];
        p["city"] = cities[pick(5)];
        p["state"] = "Karnataka";
        p["country"] = "India";
        p["latitude"] = std::to_string(12.9 + pick(1000) / 10000.0);
        p["longitude"] = 77.5 + pick(1000) / 10000.0;
        p["aadhar_number"] = pick(2) ? Json(std::to_string(123400000000LL + i)) : Json();
        p["pan_number"] = pick(2) ? Json("ABCDE" + std::to_string(1000 + i) + "F") : Json();
        p["light_bill_number"] = Json();
        p["driving_licence_number"] = pick(3) == 0 ? Json("KA01" + std::to_string(20110000000LL + i)) : Json();
        // One digit is drawn for the month, 1 to 9, and one for the day, giving 10 to 19, so the
        // date exists in any month. This date is written year first, the birthday below day first.
        p["joining_date"] = "2023-0" + std::to_string(1 + pick(9)) + "-1" + std::to_string(pick(10));
        // From 12000 to 21500 in steps of 500, since pick(20) ends at 19. The first draw only
        // decides between number and text.
        p["salary"] = pick(2) ? Json(12000 + 500 * pick(20)) : Json(std::to_string(12000 + 500 * pick(20)));
        p["commission"] = pick(2) ? Json("2.5") : Json(5);
        p["work_experience"] = pick(12);
        p["commission_yes_no"] = pick(2) ? "yes" : "no";
        p["anniversary_date"] = Json();
        p["birthday_date"] = "1" + std::to_string(pick(10)) + "-08-199" + std::to_string(pick(10));
        // Here the key itself varies: each employee has one of the two spellings, never both, so a
        // decoder that knows only one would miss the value in about half of the rows.
        p[pick(2) ? "pin_code" : "pincode"] = std::to_string(560000 + pick(100));
        Json images = Json::array();
        for (int m = pick(4); m > 0; --m)
            images.push_back({{"id", i * 10 + m},
                              {"image_url", "https://cdn.example.com/employee/" + id + "/" + std::to_string(m) + ".jpg"},
                              {"status", imageKinds[pick(5)]}});
        p["user_images"] = images;
        p["created_at"] = "2024-01-01 10:00:00"; // a key the record ignores
        e["profile_data"] = p;
        // Has to come before the move, which empties the employee; the profile is already inside
        // and is counted with it.
        bytes += e.dump().size() + 1;
        employees.push_back(std::move(e));
    }
    const Json reply = {{"status", 1}, {"message", "Employee list"}, {"data", employees}, {"total_page", 1}};
    return QByteArray::fromStdString(reply.dump());
}

// Built on the first call and kept for the rest of the run. The benchmarks call it ahead of their
// timed loops, so generating the reply isn't measured. Being a function, it can also serve as a
// template argument.
const QByteArray& employeeReply()
{
    static const QByteArray body = employeeListReply(2 * 1024 * 1024);
    return body;
}

const QByteArray& branchReply()
{
    static const QByteArray body = branchListReply(2 * 1024 * 1024);
    return body;
}

// The baseline: a full DOM parse with no records built from it.
template <const QByteArray& (*Reply)()>
void BM_SimdjsonParse(benchmark::State& state)
{
    // simdjson may read a little past the end of its input, so the bytes are copied once into a
    // buffer with the padding it needs. The copy lies outside the timed loop.
    const simdjson::padded_string input(Reply().constData(), std::size_t(Reply().size()));
    // Kept across iterations so that its buffers are reused; a parser made inside the loop would
    // add their allocation to each parse and make the baseline slower.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(input).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    // The library derives the bytes_per_second counter from this total. ShareReporter reads that
    // counter, so without this call the reply's share lines would not be printed.
    state.SetBytesProcessed(int64_t(state.iterations()) * Reply().size());
}

// One overload per record type lets the decode template count rows without knowing the list's
// name. The list is dereferenced unchecked, which holds here because the generated replies carry
// it.
qsizetype rowsOf(const EmployeeListEntity& reply) { return reply.data->size(); }
qsizetype rowsOf(const GetBranchListEntity& reply) { return reply.branchs->size(); }

// Decoding alone: the records are dropped outside the timing, as a screen drops a list later.
template <class Entity, const QByteArray& (*Reply)()>
void BM_DecodeRecords(benchmark::State& state)
{
    const QByteArray& body = Reply();
    qsizetype rows = 0;
    for (auto _ : state) {
        auto list = bx::json::decodeReply<Entity>(body);
        // The records move into a block of their own and die at its closing brace while the clock
        // stands still. Left in `list`, they would be destroyed at the end of the iteration, after
        // the clock resumes.
        state.PauseTiming();
        rows = rowsOf(list);
        { const auto dropped = std::move(list); }
        state.ResumeTiming();
    }
    // Shown beside the timing, so a decode that yields no records, and would look fast for it, can
    // be noticed.
    state.counters["rows"] = double(rows);
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// Decoding and dropping the records again.
template <class Entity, const QByteArray& (*Reply)()>
void BM_DecodeAndDropRecords(benchmark::State& state)
{
    const QByteArray& body = Reply();
    for (auto _ : state) {
        // The records die at the end of each iteration with the clock running, so the gap to
        // BM_DecodeRecords is mainly the cost of freeing them.
        const auto list = bx::json::decodeReply<Entity>(body);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// The names are also lookup keys: ShareReporter joins the reply's name, a slash and the
// measurement's name. A name changed only here drops out of the share lines.
BENCHMARK(BM_SimdjsonParse<employeeReply>)->Name("EmployeeList/SimdjsonParse")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecords<EmployeeListEntity, employeeReply>)->Name("EmployeeList/DecodeRecords")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndDropRecords<EmployeeListEntity, employeeReply>)->Name("EmployeeList/DecodeAndDropRecords")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonParse<branchReply>)->Name("BranchList/SimdjsonParse")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecords<GetBranchListEntity, branchReply>)->Name("BranchList/DecodeRecords")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndDropRecords<GetBranchListEntity, branchReply>)->Name("BranchList/DecodeAndDropRecords")->Unit(benchmark::kMillisecond);

// The console output, then each decode's share of the bare parse speed of the same reply
// (medians when the runs are repeated).
class ShareReporter : public benchmark::ConsoleReporter {
public:
    // Notes the throughput of each run on its way to the console, for Finalize() to compare once
    // the benchmarks are done.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end())
                continue;
            // With repetitions the library also reports the mean, deviation and others, which
            // carry the same counter; taking them would store a spread as if it were a speed.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The function name has no suffix for the aggregate, so a median lands on the same key
            // as the single runs. They are reported before it, so the median is what remains.
            if (run.run_type == Run::RT_Iteration || median)
                speeds_[run.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const QByteArray& (*)()> replies[] = {{"EmployeeList", employeeReply},
                                                                           {"BranchList", branchReply}};
        for (const auto& [reply, body] : replies) {
            const std::string prefix = std::string(reply) + "/";
            // The index operator enters 0 for a missing name, for example when a filter left the
            // parse out. The check below then skips the reply, which also keeps the division from
            // running on zero.
            const double raw = speeds_[prefix + "SimdjsonParse"];
            if (raw <= 0)
                continue;
            std::printf("%s: reply %.2f MB; simdjson parse %.0f MB/s\n", reply, double(body().size()) / 1e6, raw / 1e6);
            // Both speeds cover the same bytes, so their ratio is the share: a decode at 500 MB/s
            // against a parse at 2000 MB/s prints 25 %. A decode that didn't run is passed over.
            for (const char* name : {"DecodeRecords", "DecodeAndDropRecords"})
                if (const auto it = speeds_.find(prefix + name); it != speeds_.end())
                    std::printf("  %s %.0f MB/s = %.0f %% of the parse speed\n", name, it->second / 1e6,
                                100 * it->second / raw);
        }
    }

private:
    // Bytes per second by full benchmark name, such as "EmployeeList/DecodeRecords".
    std::map<std::string, double> speeds_;
};

// Parse and decode timed back to back in each round, so that load from elsewhere on the machine
// hits both alike; the median of the rounds' ratios.
template <class Entity>
void printPairedShare(const char* name, const QByteArray& body, int rounds)
{
    using Clock = std::chrono::steady_clock;
    // The padded copy and the parser are set up before the first clock reading. The parser's
    // buffers grow in the first round only, and the median hides that one slower parse.
    const simdjson::padded_string input(body.constData(), std::size_t(body.size()));
    simdjson::dom::parser parser;
    std::vector<double> shares;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        simdjson::dom::element root;
        // A failed parse ends the function without printing, since the rounds so far would give no
        // fair median.
        if (parser.parse(input).get(root))
            return;
        benchmark::DoNotOptimize(root);
        const auto parsed = Clock::now();
        auto list = bx::json::decodeReply<Entity>(body);
        // Read before the records are dropped, so freeing them counts neither for this decode nor
        // for the next round's parse.
        const auto decoded = Clock::now();
        { const auto dropped = std::move(list); }
        // Parse time over decode time equals decode speed over parse speed, as both handle the
        // same reply: 1 ms against 4 ms gives 0.25, printed as 25 %.
        shares.push_back(std::chrono::duration<double>(parsed - start) / std::chrono::duration<double>(decoded - parsed));
    }
    // Sorting lets the median and quartiles be read by index: 41 rounds give entries 20, 10 and
    // 30. At least one round is needed, or there is no entry to read.
    std::sort(shares.begin(), shares.end());
    std::printf("%s paired rounds: decode = %.0f %% of the parse speed (median of %d; quartiles %.0f-%.0f %%)\n",
                name, 100 * shares[shares.size() / 2], rounds, 100 * shares[shares.size() / 4],
                100 * shares[shares.size() * 3 / 4]);
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of the arguments; anything left over is reported and ends
    // the program with 1 before a benchmark starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The paired rounds run whatever the benchmark flags select. An odd count gives the median a
    // true middle entry.
    printPairedShare<EmployeeListEntity>("EmployeeList", employeeReply(), 41);
    printPairedShare<GetBranchListEntity>("BranchList", branchReply(), 41);
    return 0;
}
