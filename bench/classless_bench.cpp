// Classless planning: a split's list against the classful plan's list of the same 4,194,304
// networks (10.0.0.0/8 in /30 steps), an IPv6 split of 16,777,216 lines in MB/s, and a VLSM
// of 10,000 needs in 10.0.0.0/8. Lines end with LF, as the command line writes them.
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"
#include "core/ip_prefix.h"
#include "core/prefix_split.h"
#include "core/vlsm.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace pelmora;

PrefixSplit splitOf(const char* prefix, const char* count) {
    return std::get<PrefixSplit>(splitPrefix(std::get<IpPrefix>(parseIpPrefix(prefix)), count));
}

std::vector<char> touchedBuffer(std::size_t size) {
    std::vector<char> buffer(size);
    std::memset(buffer.data(), 0, buffer.size()); // every page in place before timing
    return buffer;
}

// The floor of the ratio: the classful list the plan command writes.
void BM_PlanList_10_0_0_4194304(benchmark::State& state) {
    const SubnetListing listing(std::get<SubnetPlan>(planSubnets("10", "0", "0", "4194304")));
    auto buffer = touchedBuffer(listing.maxBytes(0, listing.lineCount()));
    std::size_t written = 0;
    for (auto _ : state) {
        written = static_cast<std::size_t>(
            listing.write(buffer.data(), 0, listing.lineCount(), LineEnd::Lf) - buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * listing.lineCount()));
}
BENCHMARK(BM_PlanList_10_0_0_4194304)->Unit(benchmark::kMillisecond);

void BM_SplitList_10_0_0_0_8_4194304(benchmark::State& state) {
    const PrefixSplit split = splitOf("10.0.0.0/8", "4194304");
    const std::uint64_t lines = split.subnetCount().low;
    auto buffer = touchedBuffer(split.maxBytes(lines));
    std::size_t written = 0;
    for (auto _ : state) {
        written = static_cast<std::size_t>(split.write(buffer.data(), 0, lines, LineEnd::Lf) -
                                           buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines));
}
BENCHMARK(BM_SplitList_10_0_0_0_8_4194304)->Unit(benchmark::kMillisecond);

// 16.8 million IPv6 lines (about 400 MB) through one 256 KiB buffer, as the command line
// streams them.
void BM_SplitList_2001_db8_32_16777216(benchmark::State& state) {
    const PrefixSplit split = splitOf("2001:db8::/32", "16777216");
    const std::uint64_t lines = split.subnetCount().low;
    constexpr std::uint64_t kRun = 4096;
    auto buffer = touchedBuffer(split.maxBytes(kRun));
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        for (std::uint64_t first = 0; first < lines; first += kRun) {
            written += static_cast<std::size_t>(
                split.write(buffer.data(), first, kRun, LineEnd::Lf) - buffer.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines));
}
BENCHMARK(BM_SplitList_2001_db8_32_16777216)->Unit(benchmark::kMillisecond);

// 10,000 needs of 1 to 1,000 hosts (a fixed sequence), all fitting 10.0.0.0/8.
void BM_Vlsm_10000_Needs(benchmark::State& state) {
    const IpPrefix parent = std::get<IpPrefix>(parseIpPrefix("10.0.0.0/8"));
    std::mt19937 random(16);
    std::uniform_int_distribution<std::uint64_t> hosts(1, 1000);
    std::vector<HostNeed> needs(10000);
    for (auto& need : needs)
        need.hosts = hosts(random);
    for (auto _ : state) {
        auto plan = allocateVlsm(parent, needs);
        if (!std::holds_alternative<VlsmPlan>(plan)) state.SkipWithError("the needs did not fit");
        benchmark::DoNotOptimize(plan);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * needs.size()));
}
BENCHMARK(BM_Vlsm_10000_Needs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
