/*
 * Checks that every two-language message has non-empty Chinese and English texts that use the same
 * numbered values, and that fillMessage puts each language's words into that language's pattern.
 * Each table row pairs a gtest name with a MessageText. valuesOf pulls the %-numbers out of a
 * pattern, and the parameterised test compares those sets for each row. A second test nests a
 * filled message inside another to show how the two languages stay apart.
 */
#include "core/forms/mask_conversion.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/plan_messages.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace pelmora;

namespace {

// Every message both front ends show, by where it is used. Its English must be there and take
// the same values, or the command line would say less than the window, or the wrong thing.
struct MessageRow : test::NamedRow {
    // The pattern pair under test; the parameterised test reads its chinese and english members
    // and scans both with valuesOf.
    MessageText text;
};

// One row per message, named by where it is used; a message in msg with no row here is not checked
// by HaveEnglishTakingTheSameValues.
const MessageRow kMessageRows[] = {
    {{"classful_enter_ip"}, msg::kEnterIp},
    {{"classful_illegal_ip"}, msg::kIllegalIp},
    {{"classful_class_d"}, msg::kClassD},
    {{"classful_class_e"}, msg::kClassE},
    {{"classful_no_octet"}, msg::kNoOctet},
    {{"classful_too_many"}, msg::kTooMany},
    {{"classful_count_above_zero"}, msg::kCountAboveZero},
    {{"classless_split_target_form"}, msg::kSplitTargetForm},
    {{"classless_split_length_range"}, msg::kSplitLengthRange},
    {{"analysis_non_standard_mask"}, msg::kNonStandardMask},
    {{"analysis_incomplete"}, msg::kIncomplete},
    {{"analysis_no_subnet_bits"}, msg::kNoSubnetBits},
    {{"converter_decimal_too_long"}, msg::kDecimalTooLong},
    {{"converter_binary_too_long"}, msg::kBinaryTooLong},
    {{"converter_enter_mask_bits"}, msg::kEnterMaskBits},
    {{"converter_mask_bits_range"}, msg::kMaskBitsRange},
    {{"converter_paste_decimal_mask"}, msg::kPasteDecimalMask},
    {{"converter_paste_binary_mask"}, msg::kPasteBinaryMask},
    {{"classless_enter_prefix"}, msg::kEnterPrefix},
    {{"classless_illegal_prefix"}, msg::kIllegalPrefix},
    {{"classless_host_bits_set"}, msg::kHostBitsSet},
    {{"classless_too_many_splits"}, msg::kTooManySplits},
    {{"vlsm_needs_ipv4"}, msg::kVlsmNeedsIpv4},
    {{"vlsm_no_needs"}, msg::kNoNeeds},
    {{"vlsm_too_many_needs"}, msg::kTooManyNeeds},
    {{"vlsm_hosts_above_zero"}, msg::kHostsAboveZero},
    {{"vlsm_need_too_large"}, msg::kNeedTooLarge},
    {{"vlsm_needs_do_not_fit"}, msg::kNeedsDoNotFit},
    {{"vlsm_largest_free_block"}, msg::kLargestFreeBlock},
    {{"vlsm_no_free_block"}, msg::kNoFreeBlock},
    {{"vlsm_unfit_need"}, msg::kUnfitNeed},
    {{"vlsm_unfit_more"}, msg::kUnfitMore},
    {{"list_line_named"}, msg::kLineNamed},
    {{"list_line_refusal"}, msg::kLineRefusal},
    {{"list_word_refusal"}, msg::kWordRefusal},
    {{"blocks_range_backwards"}, msg::kRangeBackwards},
    {{"blocks_range_families"}, msg::kRangeFamilies},
    {{"plan_bad_name"}, msg::kBadName},
    {{"plan_bad_note"}, msg::kBadNote},
    {{"plan_bad_vlan"}, msg::kBadVlan},
    {{"plan_bad_colour"}, msg::kBadColour},
    {{"plan_root_overlaps"}, msg::kRootOverlaps},
    {{"plan_not_a_root"}, msg::kNotARoot},
    {{"plan_not_a_node"}, msg::kNotANode},
    {{"plan_not_a_leaf"}, msg::kNotALeaf},
    {{"plan_no_children"}, msg::kNoChildren},
    {{"plan_split_length"}, msg::kSplitLength},
    {{"plan_split_assigned"}, msg::kSplitAssigned},
    {{"plan_carries_data"}, msg::kCarriesData},
    {{"plan_no_free_block_of_length"}, msg::kNoFreeBlockOfLength},
    {{"plan_block_length"}, msg::kBlockLength},
    {{"plan_vlsm_needs_free_leaf"}, msg::kVlsmNeedsFreeLeaf},
    {{"plan_no_such_name"}, msg::kNoSuchName},
    {{"plan_name_on_several"}, msg::kNameOnSeveral},
    {{"plan_not_assignable_inner"}, msg::kNotAssignableInner},
    {{"import_refused"}, msg::kImportRefused},
    {{"import_outside_roots"}, msg::kOutsideRoots},
    {{"import_overlaps_assigned"}, msg::kOverlapsAssigned},
    {{"import_overlaps_split"}, msg::kOverlapsSplit},
    {{"import_overlaps_node"}, msg::kOverlapsNode},
    {{"import_spans_parts"}, msg::kSpansParts},
    {{"import_bad_name"}, msg::kBadImportName},
};

// Collects the digit after each '%', so "%2 of %1" gives {'1','2'}; only the first digit is taken,
// so "%12" gives {'1'}, and a '%' followed by anything else, or ending the text, adds nothing.
std::set<char> valuesOf(std::string_view pattern) {
    std::set<char> numbers;
    // The i + 1 < size test keeps pattern[i + 1] inside the text when '%' is the last character;
    // each search starts one past i, so in "%%1" the second '%' is found and gives '1'.
    for (std::size_t i = pattern.find('%'); i != std::string_view::npos && i + 1 < pattern.size();
         i = pattern.find('%', i + 1))
        if (pattern[i + 1] >= '1' && pattern[i + 1] <= '9') numbers.insert(pattern[i + 1]);
    return numbers;
}

class MessageTexts : public testing::TestWithParam<MessageRow> {};

TEST_P(MessageTexts, HaveEnglishTakingTheSameValues) {
    const MessageText& text = GetParam().text;
    EXPECT_NE(std::string(text.chinese), "");
    EXPECT_NE(std::string(text.english), "");
    // Sets, so the two languages may place the values in different orders and a repeated value
    // counts once; a number missing from either side fails, printing the English pattern.
    EXPECT_EQ(valuesOf(text.chinese), valuesOf(text.english)) << text.english;
}

// rowName is given to gtest as the name generator for this table's instances.
INSTANTIATE_TEST_SUITE_P(Table, MessageTexts, testing::ValuesIn(kMessageRows), test::rowName);

// A message inside a message is put in each language's own words; a plain value in both.
TEST(FillMessage, PutsEachLanguageIntoItsOwnPattern) {
    // A filled message used as a value: its Chinese goes into the Chinese pattern and its English
    // into the English one.
    const Message line = fillMessage(msg::kLineNamed, {"3"});
    EXPECT_EQ(fillMessage(msg::kHostsAboveZero, {line}),
              (Message{"第3行：请输入大于0的主机数！", "line 3: enter a host count above 0"}));
    // Plain strings and a Message built from a MessageText can be mixed in one argument list; "2"
    // lands unchanged in both languages.
    EXPECT_EQ(
        fillMessage(msg::kLineRefusal, {"2", Message(msg::kIllegalPrefix)}),
        (Message{"第2行：输入的网络前缀不合法！", "line 2: the network prefix is not valid"}));
}

} // namespace
