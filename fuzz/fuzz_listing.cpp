// The subnet list, as two targets. Lines: the fast line writer of SubnetListing against
// listingLineByBits, its definition by bit strings, for the plan the input makes and for octet
// texts of any kind. Details: the details of a plan's subnet (hosts, broadcast, which subnet holds
// an address) against its line.

#include "fuzz/fuzz_support.h"

#include "core/address_text.h"
#include "core/forms/subnet_details.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"
#include "tests/support/listing_reference.h"

#include <string>
#include <variant>
#include <vector>

using namespace pelmora;

namespace {

enum class Part { Lines, Details };
constexpr Part kPart = Part::FUZZ_PART;

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whole lists are compared up to this many subnet bits; beyond it, sampled lines only.
constexpr int kWholeListBits = 10;

std::vector<std::uint32_t> sampleIndexes(const SubnetListing& list, FuzzedDataProvider& in) {
    const std::uint32_t last = list.lineCount() - 1;
    std::vector<std::uint32_t> indexes{0, last, last / 2};
    for (int i = 0; i < 4 && in.remaining_bytes() > 0; ++i)
        indexes.push_back(in.ConsumeIntegralInRange<std::uint32_t>(0, last));
    return indexes;
}

void checkLines(const SubnetListing& list, const std::string& zeroString,
                const std::array<std::string, 3>& t, FuzzedDataProvider& in) {
    const int b = list.subnetBits();
    FUZZ_CHECK(list.lineCount() == std::uint32_t{1} << b);
    for (const std::uint32_t i : sampleIndexes(list, in)) {
        const std::string line = list.line(i);
        FUZZ_CHECK(line == listingLineByBits(static_cast<std::int32_t>(i), b, zeroString, t[0],
                                             t[1], t[2]));
        FUZZ_CHECK(line.size() + 2 <= list.maxBytes(i, 1));
    }
    if (b > kWholeListBits) return;

    // The reference lines, made once: every form of the list below is checked against them.
    std::vector<std::string> lines(list.lineCount());
    std::string expected;
    for (std::uint32_t i = 0; i < list.lineCount(); ++i) {
        lines[i] = listingLineByBits(static_cast<std::int32_t>(i), b, zeroString, t[0], t[1], t[2]);
        expected += lines[i] + "\r\n";
    }
    const std::string text = list.text();
    FUZZ_CHECK(text == expected);
    FUZZ_CHECK(list.textSize() == text.size());
    FUZZ_CHECK(text.size() <= list.maxBytes(0, list.lineCount()));

    // Any run of lines, in every form the writer has, matches the same run of lines.
    const std::uint32_t first = in.ConsumeIntegralInRange<std::uint32_t>(0, list.lineCount() - 1);
    const std::uint32_t count =
        in.ConsumeIntegralInRange<std::uint32_t>(0, list.lineCount() - first);
    std::string run;
    std::string runLf;
    for (std::uint32_t i = first; i < first + count; ++i) {
        run += lines[i] + "\r\n";
        runLf += lines[i] + "\n";
    }
    std::string bytes(list.maxBytes(first, count), '\0');
    bytes.resize(static_cast<std::size_t>(list.write(bytes.data(), first, count) - bytes.data()));
    FUZZ_CHECK(bytes == run);
    std::string lf(list.maxBytes(first, count), '\0');
    lf.resize(
        static_cast<std::size_t>(list.write(lf.data(), first, count, LineEnd::Lf) - lf.data()));
    FUZZ_CHECK(lf == runLf);
    // The UTF-16 form is for the list box, whose octets are a plan's digits: ASCII.
    if (!isAscii(run)) return;
    std::u16string wide(list.maxBytes(first, count), u'\0');
    wide.resize(static_cast<std::size_t>(list.write(wide.data(), first, count) - wide.data()));
    FUZZ_CHECK(wide.size() == run.size());
    for (std::size_t k = 0; k < run.size(); ++k)
        FUZZ_CHECK(wide[k] == static_cast<char16_t>(run[k]));
}

// A plan's subnets: the network address is the line, hosts and broadcast fill the rest.
void checkDetails(const SubnetListing& list, FuzzedDataProvider& in) {
    const int hostBits = list.classHostBits() - list.subnetBits();
    for (const std::uint32_t i : sampleIndexes(list, in)) {
        const SubnetRange range = subnetRange(list, i);
        // Octets typed with leading zeros make longer lines than parseIpv4 reads.
        if (const auto network = parseIpv4(list.line(i))) FUZZ_CHECK(range.network == *network);
        FUZZ_CHECK(range.broadcast - range.network == (std::uint32_t{1} << hostBits) - 1);
        FUZZ_CHECK(range.firstHost == range.network + 1 && range.lastHost == range.broadcast - 1);
        FUZZ_CHECK(range.allZeros == (list.subnetBits() > 0 && i == 0));
        FUZZ_CHECK(range.allOnes == (list.subnetBits() > 0 && i == list.lineCount() - 1));
        FUZZ_CHECK(subnetIndexOf(list, range.network) == i);
        FUZZ_CHECK(subnetIndexOf(list, range.broadcast) == i);
        FUZZ_CHECK(!subnetDetailsText(list, i).empty());
    }
    // Any address: either outside the class network, or inside the subnet it is said to be in.
    const auto address = in.ConsumeIntegral<std::uint32_t>();
    if (const auto index = subnetIndexOf(list, address)) {
        FUZZ_CHECK(*index < list.lineCount());
        const SubnetRange range = subnetRange(list, *index);
        FUZZ_CHECK(address >= range.network && address <= range.broadcast);
    }
    if (list.subnetBits() <= kWholeListBits) {
        std::string csv(csvMaxBytes(list.lineCount()), '\0');
        const char* end = writeCsvRows(list, csv.data(), 0, list.lineCount());
        FUZZ_CHECK(end >= csv.data() && end <= csv.data() + csv.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool anyOctets = kPart == Part::Lines && in.ConsumeBool();
    const auto t = fuzz::takeTexts<4>(in);
    const std::array<std::string, 3> octets{t[0], t[1], t[2]};

    if (anyOctets) {
        // The window's octet boxes can hold anything by the time a line is built.
        const int classHostBits = 8 * in.ConsumeIntegralInRange(1, 3);
        const int b = in.ConsumeIntegralInRange(0, classHostBits - 2);
        const SubnetListing list(octets, classHostBits, b);
        checkLines(list, std::string(static_cast<std::size_t>(classHostBits), '0'), octets, in);
        return 0;
    }

    const PlanOutcome outcome = planSubnets(t[0], t[1], t[2], t[3]);
    const auto* plan = std::get_if<SubnetPlan>(&outcome);
    if (!plan) return 0;
    const SubnetListing list(*plan);
    FUZZ_CHECK(list.classHostBits() == plan->classHostBits);
    FUZZ_CHECK(list.subnetBits() == plan->subnetBits);
    if (kPart == Part::Lines)
        checkLines(list, plan->zeroString, octets, in);
    else
        checkDetails(list, in);
    return 0;
}
