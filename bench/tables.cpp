// TableHandler's parse of a 20 MB table against a memchr split of the same
// text into line and cell views, measured in the same run. The parse also
// copies the text once (the handler keeps it). Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/CounterReporter.h"
#include "client/base/TableCipher.h"
#include "client/resources/TableHandler.h"

namespace {

// Built on the first call and kept until the program ends, so string_views into it stay valid
// between benchmarks.
const std::string& Table() {
    static const std::string text = [] {
        std::string t = "id\tname\tkind\tlevel\tcost\tdesc\ticon\tsound\tx\ty\n";
        // The size is tested before a row is added, so the text ends with the whole row that
        // reaches 20,971,520 bytes. Each row has ten cells, like the header.
        for (int r = 0; t.size() < 20u * 1024 * 1024; ++r) {
            t += std::to_string(r) + "\titem_" + std::to_string(r) +
                 "\tweapon\t12\t3500\t一把锋利的剑\ticon_sword\tsfx_hit\t1.5\t-2\n";
        }
        return t;
    }();
    return text;
}

void MemchrSplit(std::vector<std::string_view>& cells) {
    const std::string_view text = Table();
    // clear keeps the capacity, so a vector passed in again needs no new allocation for the same
    // text.
    cells.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char* start = text.data() + pos;
        const void* lf = std::memchr(start, '\n', text.size() - pos);
        const std::size_t length =
            lf ? std::size_t(static_cast<const char*>(lf) - start) : text.size() - pos;
        std::string_view line(start, length);
        // Steps over the line feed. Without one, pos lands one past the size, which still ends the
        // loop.
        pos += length + 1;
        std::size_t c = 0;
        // The cell is stored before the test for a tab, so the last cell of a line is kept and
        // empty ones count: "a\t\tb" gives "a", "" and "b". After a trailing tab c equals the
        // line's size, memchr searches zero bytes and one last empty cell is stored.
        while (true) {
            const void* tab = std::memchr(line.data() + c, '\t', line.size() - c);
            const std::size_t end =
                tab ? std::size_t(static_cast<const char*>(tab) - line.data()) : line.size();
            cells.push_back(line.substr(c, end - c));
            if (!tab) break;
            c = end + 1;
        }
    }
    benchmark::DoNotOptimize(cells.data());
}

// A new handler each time, so a parse cannot reuse what an earlier one built, while the split may
// reuse its cell vector. Reading the record count is part of the timed work.
void Parse() {
    client::TableHandler table;
    benchmark::DoNotOptimize(table.OpenFromMemory(std::string_view(Table())));
    benchmark::DoNotOptimize(table.GetRecordsNum());
}

void BM_MemchrSplit(benchmark::State& state) {
    std::vector<std::string_view> cells;
    for (auto _ : state) MemchrSplit(cells);
    // Total bytes over all iterations, from which the library prints a throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Table().size()));
}
BENCHMARK(BM_MemchrSplit)->Unit(benchmark::kMillisecond);

void BM_TableHandlerParse(benchmark::State& state) {
    for (auto _ : state) Parse();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Table().size()));
}
BENCHMARK(BM_TableHandlerParse)->Unit(benchmark::kMillisecond);

void BM_Descramble(benchmark::State& state) {
    std::string error;
    // Made once before the loop, so the timing covers Apply alone and not the key setup.
    const auto cipher = client::TableCipher::FromKey("0123456789abcdef", error);
    for (auto _ : state) benchmark::DoNotOptimize(cipher->Apply(Table()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Table().size()));
}
BENCHMARK(BM_Descramble)->Unit(benchmark::kMillisecond);

// Interleaved: the split (its cell list kept warm, as a reused buffer) and
// the parse alternate and the best of each counts.
void Ratio_TableParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto time = [](const auto& body) {
        const auto start = Clock::now();
        body();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // Declared outside the loop: the first split pays for growing the vector, and taking the
    // minimum drops that sample.
    std::vector<std::string_view> cells;
    double bestSplit = 1e300, bestParse = 1e300;
    for (auto _ : state) {
        bestSplit = std::min(bestSplit, time([&] { MemchrSplit(cells); }));
        bestParse = std::min(bestParse, time(Parse));
    }
    state.counters["split_ms"] = bestSplit;
    state.counters["parse_ms"] = bestParse;
    // Above 1 means the parse is slower: 30 ms against 20 ms gives 1.5.
    state.counters["ratio"] = bestParse / bestSplit;
}
BENCHMARK(Ratio_TableParse)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Table();  // built once, outside every measurement
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios({{"table parse / memchr split", "Ratio_TableParse", 1.5}}, 26);
    benchmark::Shutdown();
    return 0;
}
