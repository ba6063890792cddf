/*
 * Translates the program's finished Chinese messages into English by matching them against pattern
 * pairs. englishMessage tries each entry of kTranslations in order, and matchFrom pulls the %1 to
 * %9 values out of the Chinese text. Each value is itself translated, or split into a list by
 * englishList, before fillMessage puts it into the English pattern. The first matching entry wins,
 * so the order of the table decides ambiguous texts.
 */
#include "core/english_messages.h"

#include "core/forms/mask_conversion.h"
#include "core/message_format.h"
#include "core/messages.h"

#include <array>
#include <optional>
#include <vector>

namespace pelmora {

namespace {

struct Translation {
    const char* chinese; // a pattern of messages.h, "%1"... standing for values
    const char* english; // the same values in the same numbers
};

// Longer patterns first where one could match inside the other.
const Translation kTranslations[] = {
    {msg::kEnterIp, "enter an IP address"},
    {msg::kIllegalIp, "the IP address is not valid"},
    {msg::kClassD, "class D addresses cannot be subnetted"},
    {msg::kClassE, "class E addresses cannot be subnetted"},
    {msg::kNoOctet, "enter a valid IP address"},
    {msg::kTooMany, "too many subnets: no host would be left in each; enter fewer subnets"},
    {msg::kCountAboveZero, "enter a subnet count above 0"},
    {msg::kNonStandardMask, "not a standard subnet mask"},
    {msg::kIncomplete, "fill in every box"},
    {msg::kNoSubnetBits, "this mask has no subnet bits for this address: it is not subnetted"},
    {msg::kDecimalTooLong, "decimal numbers go up to 999999999"},
    {msg::kBinaryTooLong, "binary numbers go up to 111011100110101100100111111111"},
    {msg::kEnterPrefix, "enter a network prefix, as in 10.20.0.0/16 or 2001:db8::/40"},
    {msg::kIllegalPrefix, "the network prefix is not valid"},
    {msg::kHostBitsSet, "the prefix has host bits set; the network is %1"},
    {msg::kTooManySplits, "too many subnets: %1 holds at most %2; enter fewer subnets"},
    {msg::kVlsmNeedsIpv4, "subnets by hosts are for IPv4 networks only"},
    {msg::kNoNeeds, "enter the hosts of at least one subnet"},
    {msg::kTooManyNeeds, "at most 65536 subnets; enter fewer"},
    {msg::kHostsAboveZero, "%1: enter a host count above 0"},
    {msg::kNeedTooLarge, "%1: more hosts than any IPv4 network holds"},
    {msg::kNeedsDoNotFit,
     "not enough addresses: the subnets need %1 addresses, %2 has %3. These do not fit: %4. %5"},
    {msg::kLargestFreeBlock, "The largest free block then was %1."},
    {msg::kNoFreeBlock, "No address was free then."},
    {msg::kUnfitNeed, "%1 (%2 hosts, needs a /%3)"},
    {msg::kUnfitMore, "%1 and more, %2 subnets in all"},
    {msg::kLineNamed, "line %1"},
    {msg::kEnterMaskBits, "enter the number of mask bits"},
    {msg::kMaskBitsRange, "enter 0 to 32 mask bits"},
    {msg::kRangeBackwards, "the first address %1 is past the last address %2"},
    {msg::kRangeFamilies, "the first and last address must be both IPv4 or both IPv6"},
    {msg::kLineRefusal, "line %1: %2"},
    // Matches any text with a colon: the last resort.
    {msg::kWordRefusal, "%1: %2"},
};

// Whether text is pattern with values put in, and which. A value is taken as short as lets the
// rest match; the last one is whatever the rest leaves.
bool matchFrom(std::string_view pattern, std::string_view text,
               std::array<std::string_view, 9>& values) {
    const auto percent = pattern.find('%');
    // A pattern whose first % is not followed by a digit from 1 to 9 is compared as a whole, as
    // plain text.
    if (percent == std::string_view::npos || percent + 1 >= pattern.size() ||
        pattern[percent + 1] < '1' || pattern[percent + 1] > '9')
        return pattern == text;
    if (text.substr(0, percent) != pattern.substr(0, percent)) return false;
    // %1 fills values[0], up to %9 in values[8]; values that the pattern lacks stay empty.
    const auto number = static_cast<std::size_t>(pattern[percent + 1] - '1');
    const std::string_view rest = pattern.substr(percent + 2);
    text.remove_prefix(percent);
    if (rest.find('%') == std::string_view::npos) { // the last value: what the rest leaves
        if (!text.ends_with(rest)) return false;
        values[number] = text.substr(0, text.size() - rest.size());
        return true;
    }
    // Lengths are tried from zero up, so each value is the shortest that lets the rest match:
    // pattern "a%1b%2c" against "axbbyc" fails at length 0, then gives %1 "x" and %2 "by".
    for (std::size_t length = 0; length <= text.size(); ++length) {
        if (!matchFrom(rest, text.substr(length), values)) continue;
        values[number] = text.substr(0, length);
        return true;
    }
    return false;
}

// A list of unfit needs: "a（5台主机，需要 /29）、b（…）".
std::string englishList(std::string_view text) {
    std::string english;
    for (std::size_t start = 0;;) {
        // Each item between these enumeration commas is translated on its own, or kept as it is
        // when it is no message, and the items are joined by ", ".
        const auto separator = text.find("、", start);
        // With no separator left, separator - start reaches past the end, and substr takes the
        // rest of the text.
        const std::string_view item = text.substr(start, separator - start);
        const std::string translated = englishMessage(item);
        english.append(english.empty() ? "" : ", ").append(translated.empty() ? item : translated);
        if (separator == std::string_view::npos) return english;
        start = separator + std::string_view("、").size();
    }
}

} // namespace

std::string englishMessage(std::string_view chinese) {
    // Each entry starts with fresh values, so nothing from an entry that failed carries over.
    for (const Translation& translation : kTranslations) {
        std::array<std::string_view, 9> values{};
        if (!matchFrom(translation.chinese, chinese, values)) continue;
        std::vector<std::string> english;
        for (const std::string_view value : values) {
            // A value that is itself a message goes in as its English; one that is no message but
            // holds 、 is read as a list, and any other goes in unchanged.
            const std::string inner = englishMessage(value);
            english.push_back(!inner.empty()                               ? inner
                              : value.find("、") != std::string_view::npos ? englishList(value)
                                                                           : std::string(value));
        }
        return fillMessage(translation.english,
                           {english[0], english[1], english[2], english[3], english[4], english[5],
                            english[6], english[7], english[8]});
    }
    // An empty result marks text that is no message of the program, and the value handling above
    // relies on it to fall back to the text as written.
    return {};
}

} // namespace pelmora
