// The complete text of the largest list (class A, 22 subnet bits, 4,194,304 lines) written
// into a buffer that is already allocated, in each form the writer has, each beside its
// floor: a bare copy of the same number of bytes, already formatted.
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using pelmora::LineEnd;

const pelmora::SubnetListing& largestListing() {
    static const pelmora::SubnetListing listing(
        std::get<pelmora::SubnetPlan>(pelmora::planSubnets("10", "0", "0", "4194304")));
    return listing;
}

template <typename Char> std::vector<Char> touchedBuffer(std::size_t size) {
    std::vector<Char> buffer(size);
    std::memset(buffer.data(), 0, buffer.size() * sizeof(Char)); // every page before timing
    return buffer;
}

template <typename Char, LineEnd End>
Char* writeAll(const pelmora::SubnetListing& listing, Char* out) {
    if constexpr (std::is_same_v<Char, char>)
        return listing.write(out, 0, listing.lineCount(), End);
    else
        return listing.write(out, 0, listing.lineCount());
}

template <typename Char, LineEnd End> void BM_LargestList(benchmark::State& state) {
    const auto& listing = largestListing();
    auto buffer = touchedBuffer<Char>(listing.maxBytes(0, listing.lineCount()));
    std::size_t written = 0;
    for (auto _ : state) {
        written =
            static_cast<std::size_t>(writeAll<Char, End>(listing, buffer.data()) - buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written * sizeof(Char)));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * listing.lineCount()));
    state.counters["bytes"] = static_cast<double>(written * sizeof(Char));
}
BENCHMARK(BM_LargestList<char, LineEnd::CrLf>)
    ->Name("Listing/char_crlf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestList<char, LineEnd::Lf>)
    ->Name("Listing/char_lf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestList<char16_t, LineEnd::CrLf>)
    ->Name("Listing/utf16_crlf")
    ->Unit(benchmark::kMillisecond);

// The floor of a form: copying its finished text, no arithmetic at all.
template <typename Char, LineEnd End> void BM_CopyFloor(benchmark::State& state) {
    const auto& listing = largestListing();
    auto text = touchedBuffer<Char>(listing.maxBytes(0, listing.lineCount()));
    text.resize(static_cast<std::size_t>(writeAll<Char, End>(listing, text.data()) - text.data()));
    auto buffer = touchedBuffer<Char>(text.size());
    for (auto _ : state) {
        std::memcpy(buffer.data(), text.data(), text.size() * sizeof(Char));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(Char)));
    // The same counters as the lists': the CSV report aborts on a row that lacks one.
    state.counters["bytes"] = static_cast<double>(text.size() * sizeof(Char));
}
BENCHMARK(BM_CopyFloor<char, LineEnd::CrLf>)
    ->Name("CopyFloor/char_crlf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFloor<char, LineEnd::Lf>)
    ->Name("CopyFloor/char_lf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFloor<char16_t, LineEnd::CrLf>)
    ->Name("CopyFloor/utf16_crlf")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
