#pragma once
// Variable-length subnets for a list of host needs out of one IPv4 prefix. Each need gets the
// smallest block with room for its hosts plus the network and broadcast address; blocks are
// placed largest first (ties in the order of the needs), each at the lowest free address
// aligned to its size. That is the classic order: it leaves the free space in the fewest,
// largest blocks.

#include "core/ip_prefix.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace pelmora {

inline constexpr std::size_t kMaxHostNeeds = 65536;

struct HostNeed {
    std::string name; // "" becomes "子网1", "子网2"... by position
    std::uint64_t hosts = 0;
    friend bool operator==(const HostNeed&, const HostNeed&) = default;
};

struct VlsmOptions {
    bool p2pSlash31 = false; // a need of exactly 2 hosts takes a /31 (RFC 3021)
};

// The prefix length of the block a need takes, or empty when no IPv4 block holds it.
std::optional<int> blockLengthFor(std::uint64_t hosts, VlsmOptions options);

struct VlsmBlock {
    std::size_t need = 0; // its index in the needs
    std::string name;     // the need's name, or "子网N" for an empty one
    std::uint64_t hosts = 0;
    IpPrefix block;

    PrefixSpan span() const { return spanOf(block); }
    std::uint64_t usableHosts() const { return pelmora::usableHosts(block).low; }
    std::uint64_t freeHosts() const { return usableHosts() - hosts; } // usable, not needed
};

struct VlsmPlan {
    IpPrefix parent;
    std::vector<VlsmBlock> blocks;    // in the order of the needs
    std::vector<IpPrefix> freeBlocks; // largest first, ties by address
    std::uint64_t usedAddresses = 0;  // in the blocks
    std::uint64_t freeAddresses = 0;  // in the free blocks

    // The share of the parent's addresses the blocks take, 0 to 100.
    double utilisationPercent() const;
};

struct VlsmRefusal {
    Message message;                // the program's message, naming what is wrong
    std::vector<std::size_t> unfit; // when the needs do not fit: the needs left out
};

// Refused: a parent that is not IPv4, no needs or more than kMaxHostNeeds, a need of 0 hosts
// or more than any IPv4 block holds, and needs that do not fit together. Then nothing is
// allocated, and the message names the needs that do not fit and the largest free block left
// when the first of them was reached. Names in a message are escaped as terminalText does.
// lines, when given, tells where each need was read from, numbered from 1 (a table row, a file
// line); the message then names each need with it, "第3行 财务（25台主机，需要 /27）".
std::variant<VlsmPlan, VlsmRefusal> allocateVlsm(const IpPrefix& parent,
                                                 const std::vector<HostNeed>& needs,
                                                 VlsmOptions options = {},
                                                 std::span<const std::size_t> lines = {});

// The name a need is shown with: its own, or "子网N" (N from 1) when it has none.
std::string needName(const std::vector<HostNeed>& needs, std::size_t index);

} // namespace pelmora
