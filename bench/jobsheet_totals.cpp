// The job card's money core on a card of 200 lines: the totals, round-off and final amount, in
// microseconds, so the accounting entry engine has a figure to match. Run by hand:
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
    values.igst = igst;
    values.transport = 150;
    values.discounts = 75.5;
    values.roundsOff = true;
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
