// The job card's money core on a card of 200 lines: the totals, round-off and final amount, the
// service and part lines of its save request and the whole request, in microseconds, so the accounting entry
// engine has figures to match. Run by hand:
//   build-bench/bench/jobsheet_totals [--benchmark_repetitions=5 --benchmark_report_aggregates_only=true]

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <random>

namespace {

// 200 lines with every kind of rate and price, the same on every run.
JobSheetValues card(bool igst)
{
    std::mt19937 random(20261219);
    const char* rates[] = {"0", "5", "12", "18%", "28"};
    JobSheetValues values;
    for (int i = 0; i < 200; ++i) {
        const double amount = double(random() % 500000) / 100.0;
        values.lines.append({QString::fromLatin1(rates[random() % 5]), random() % 2 == 0, amount});
    }
    for (int i = 0; i < 200; ++i) {
        PickedLine line;
        line.isService = i % 2 == 0;
        line.id = 1000 + i;
        line.name = QStringLiteral("Line %1").arg(i);
        line.amcCovered = line.isService && i % 20 == 0;
        line.quantity = double(1 + random() % 4);
        line.price = values.lines[i].amount / line.quantity;
        line.hsn = QStringLiteral("9987%1").arg(i % 100);
        line.keptRate = values.lines[i].rateText;
        line.priceIncludesGst = values.lines[i].priceIncludesGst;
        values.picked.append(line);
    }
    values.coreServiceId = QStringLiteral("12");
    values.planSubscriptionId = 7;
    values.igst = igst;
    values.transport = 150;
    values.discounts = 75.5;
    values.roundsOff = true;
    // A shop's garage card with every kind of payment, so each branch of the body is written.
    JobSheetBody& body = values.body;
    body.shop = true;
    body.garageFlow = true;
    body.jobCardDate = QDate(2026, 12, 19);
    body.selectedVehicleId = 41;
    body.meterReading = QStringLiteral("12000");
    body.customerId = 5;
    body.employeeIds = QStringLiteral("3,4");
    body.advanceAccountId = 8;
    body.advancePaymentBy = QStringLiteral("Cash");
    body.advanceAmountText = QStringLiteral("1,000");
    body.paymentDate = QDateTime(QDate(2026, 12, 19), QTime(10, 30));
    body.discountText = QStringLiteral("75.50");
    body.discountAccountId = 9;
    body.receivedAmountText = QStringLiteral("2,500");
    body.receivedAccountId = 10;
    body.receivedPaymentBy = QStringLiteral("Bank");
    body.transportText = QStringLiteral("150");
    body.roundOff = 0.25;
    body.finalTotal = 123456;
    return values;
}

void totalsOf200Lines(benchmark::State& state)
{
    const JobSheetValues values = card(state.range(0) != 0);
    for (auto _ : state) {
        JobSheetTotals totals = jobsheet_money::totalsOf(values, true);
        benchmark::DoNotOptimize(totals);
    }
    state.SetLabel(state.range(0) ? "IGST" : "CGST+SGST");
}
BENCHMARK(totalsOf200Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The lines as the request carries them: two JSON texts.
void requestLinesOf200Lines(benchmark::State& state)
{
    const JobSheetValues values = card(state.range(0) != 0);
    for (auto _ : state) {
        std::string services = jobsheet_money::serviceLinesOf(values).dump();
        std::string parts = jobsheet_money::partLinesOf(values).dump();
        benchmark::DoNotOptimize(services);
        benchmark::DoNotOptimize(parts);
    }
    state.SetLabel(state.range(0) ? "IGST" : "CGST+SGST");
}
BENCHMARK(requestLinesOf200Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole create and update body, its line texts included.
void saveRequestOf200Lines(benchmark::State& state)
{
    const JobSheetValues values = card(false);
    const JobSheetMode mode = state.range(0) ? JobSheetMode::Update : JobSheetMode::Create;
    for (auto _ : state) {
        nlohmann::ordered_json body = jobsheet_money::saveRequestOf(values, mode);
        benchmark::DoNotOptimize(body);
    }
    state.SetLabel(state.range(0) ? "update" : "create");
}
BENCHMARK(saveRequestOf200Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The reader of typed amounts looks for the active currency in the registry.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
