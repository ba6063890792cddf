// The complete text of the largest list (class A, 22 subnet bits, 4,194,304 lines) written
// into a buffer that is already allocated.
#include "subnet_listing.h"
#include "subnet_plan.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const pelmora::SubnetListing& largestListing() {
    static const pelmora::SubnetListing listing(
        std::get<pelmora::SubnetPlan>(pelmora::PlanSubnets("10", "0", "0", "4194304")));
    return listing;
}

void BM_LargestListIntoBuffer(benchmark::State& state) {
    const auto& listing = largestListing();
    std::vector<char> buffer(listing.maxBytes(0, listing.lineCount()));
    std::memset(buffer.data(), 0, buffer.size()); // touch every page before timing
    std::size_t written = 0;
    for (auto _ : state) {
        written = static_cast<std::size_t>(listing.write(buffer.data(), 0, listing.lineCount()) -
                                           buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * listing.lineCount()));
    state.counters["bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_LargestListIntoBuffer)->Unit(benchmark::kMillisecond);

void BM_LargestListIntoUtf16Buffer(benchmark::State& state) {
    const auto& listing = largestListing();
    std::vector<char16_t> buffer(listing.maxBytes(0, listing.lineCount()));
    std::memset(buffer.data(), 0, buffer.size() * sizeof(char16_t));
    for (auto _ : state) {
        benchmark::DoNotOptimize(listing.write(buffer.data(), 0, listing.lineCount()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * listing.lineCount()));
}
BENCHMARK(BM_LargestListIntoUtf16Buffer)->Unit(benchmark::kMillisecond);

// The floor: copying pre-formatted octet digits, no arithmetic at all.
void BM_CopyFloor(benchmark::State& state) {
    const auto& listing = largestListing();
    const std::string text = listing.text();
    std::vector<char> buffer(text.size());
    std::memset(buffer.data(), 0, buffer.size());
    for (auto _ : state) {
        std::memcpy(buffer.data(), text.data(), text.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
