// The address plan at size: a plan of 100,000 named leaves loaded and saved beside a plain
// nlohmann::json parse and dump of the very same file, next on it, its memory, and a /32 split
// into 2^32 parts. Prints a Markdown table of figures and ratios measured side by side in this
// one run; it asserts nothing about time.
//   build/bench/plan_file_driver [FILE]   FILE: where to leave the 100,000-leaf plan
#include "core/plan.h"
#include "core/plan_edits.h"
#include "core/plan_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median CPU time of runs of work, in ms.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuMs();
        work();
        times.push_back(cpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return -1;
}

IpPrefix prefixOf(const char* text) {
    return std::get<IpPrefix>(parseIpPrefix(text));
}

// 10.0.0.0/8 in /20 parts, the first 1,563 of them in /26 parts, each assigned and named:
// 100,032 named leaves, as a large campus plan has them.
Plan campusPlan() {
    Plan plan;
    std::get<PlanChange>(addRoot(plan, prefixOf("10.0.0.0/8"), {"园区", {}, {}, {}}));
    std::get<PlanChange>(splitNode(plan, prefixOf("10.0.0.0/8"), 20));
    int leaves = 0;
    for (std::uint32_t part = 0; leaves < 100000; ++part) {
        const IpPrefix building{IpFamily::V4, U128{0x0A000000u + (part << 12)}, 20};
        std::get<PlanChange>(splitNode(plan, building, 26));
        for (std::uint32_t vlan = 0; vlan < 64; ++vlan, ++leaves) {
            const IpPrefix leaf{IpFamily::V4, building.network + U128{vlan << 6}, 26};
            FieldsUpdate fields{"楼" + std::to_string(part) + "-网段" + std::to_string(vlan),
                                {},
                                {},
                                std::optional<int>(static_cast<int>(vlan) + 1)};
            std::get<PlanChange>(assignNode(plan, leaf, fields));
        }
    }
    return plan;
}

void row(const char* what, double pelmora, const char* peerName, double peer) {
    std::printf("| %s | %.1f ms | %s: %.1f ms | %.2f× |\n", what, pelmora, peerName, peer,
                pelmora / peer);
}

} // namespace

int main(int argc, char** argv) {
    const double before = residentMb();
    Plan plan = campusPlan();
    const double built = residentMb();
    const std::string file = writePlan(plan);
    if (argc > 1) std::ofstream(argv[1], std::ios::binary) << file;

    constexpr int kRuns = 7;
    const double save = medianMs(kRuns, [&] {
        volatile auto size = writePlan(plan).size();
        (void)size;
    });
    const nlohmann::json plain = nlohmann::json::parse(file);
    const double plainDump = medianMs(kRuns, [&] {
        volatile auto size = plain.dump(2).size();
        (void)size;
    });
    const double load = medianMs(kRuns, [&] {
        auto read = readPlan(file);
        if (!std::holds_alternative<Plan>(read)) std::abort();
    });
    const double plainParse = medianMs(kRuns, [&] {
        volatile auto size = nlohmann::json::parse(file).size();
        (void)size;
    });
    // next finds the first free /26 after all 100,000, then is undone for the next run.
    const IpPrefix root = prefixOf("10.0.0.0/8");
    const double next = medianMs(kRuns * 3, [&] {
        auto change = std::get<PlanChange>(allocateNext(plan, root, 26, "新网段"));
        undoChange(plan, change);
    });
    const double findAddress = medianMs(kRuns * 3, [&] {
        volatile bool found = pelmora::findAddress(plan, *parseIpAddress("10.6.26.77")).has_value();
        (void)found;
    });

    Plan huge;
    std::get<PlanChange>(addRoot(huge, prefixOf("2001:db8::/32")));
    const double hugeBefore = residentMb();
    const double hugeSplit =
        medianMs(1, [&] { std::get<PlanChange>(splitNode(huge, prefixOf("2001:db8::/32"), 64)); });
    const std::size_t hugeFile = writePlan(huge).size();
    const double hugeAfter = residentMb();

    std::printf("A plan of 100,032 named leaves (%zu bytes of JSON); CPU times, medians of %d "
                "runs\n\n",
                file.size(), kRuns);
    std::printf("| What | Pelmora | Plain nlohmann::json | Ratio |\n|---|---|---|---|\n");
    row("Load (parse and check, whole plan)", load, "parse", plainParse);
    row("Save (pretty-printed, stable order)", save, "dump(2) of the parsed file", plainDump);
    std::printf("\n| What | Figure |\n|---|---|\n");
    std::printf(
        "| next /26 on the plan (finds the lowest free block past 100,032 leaves) | %.3f ms |\n",
        next);
    std::printf("| The leaf holding an address | %.4f ms |\n", findAddress);
    std::printf("| Memory of the plan (VmRSS after building it, less before) | %.1f MB |\n",
                built - before);
    std::printf("| 2001:db8::/32 split into 4,294,967,296 /64s: time | %.4f ms |\n", hugeSplit);
    std::printf("| ... memory it adds (VmRSS) | %.2f MB |\n", hugeAfter - hugeBefore);
    std::printf("| ... its file | %zu bytes |\n", hugeFile);
    return 0;
}
