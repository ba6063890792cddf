/*
 * Checks the subnet listing, which holds the network address of each subnet as one line, along
 * with the whole text, its size, and a writer that fills a caller's buffer from a first index for
 * a given number of lines. Lines are compared with listingLineByBits, a reference that builds each
 * line from its index in bits. The comparison covers every line of small plans and a sample of the
 * largest plan. Narrow and char16_t output must agree. Writing all at once, line by line and in
 * chunks from any index must also agree. LF and quoted JSON-item line ends must frame the same
 * lines as the CR LF text.
 */
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"
#include "tests/support/listing_reference.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

SubnetListing listingOf(const std::string& t1, const std::string& t2, const std::string& t3,
                        const std::string& count) {
    return SubnetListing(std::get<SubnetPlan>(planSubnets(t1, t2, t3, count)));
}

struct ListRow : pelmora::test::NamedRow {
    std::string t1, t2, t3, count;
    std::string text;
};

class ListTextTest : public testing::TestWithParam<ListRow> {};

TEST_P(ListTextTest, WholeText) {
    const auto& r = GetParam();
    const auto listing = listingOf(r.t1, r.t2, r.t3, r.count);
    EXPECT_EQ(listing.text(), r.text);
    EXPECT_EQ(listing.textSize(), r.text.size());
}

const ListRow kListTextRows[] = {
    ListRow{"classC_worked_example", "192", "168", "1", "6",
            "192.168.1.0\r\n192.168.1.32\r\n192.168.1.64\r\n192.168.1.96\r\n"
            "192.168.1.128\r\n192.168.1.160\r\n192.168.1.192\r\n192.168.1.224\r\n"},
    ListRow{"classB_third_octet_not_shown", "172", "16", "99", "4",
            "172.16.0.0\r\n172.16.64.0\r\n172.16.128.0\r\n172.16.192.0\r\n"},
    ListRow{"classA_one_subnet", "10", "20", "30", "1", "10.0.0.0\r\n"},
    ListRow{"classB_one_subnet", "172", "16", "30", "1", "172.16.0.0\r\n"},
    ListRow{"classC_one_subnet", "192", "168", "30", "1", "192.168.30.0\r\n"},
    ListRow{"leading_zeros_as_typed", "0192", "00168", "001", "2",
            "0192.00168.001.0\r\n0192.00168.001.128\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, ListTextTest, testing::ValuesIn(kListTextRows),
                         pelmora::test::rowName);

TEST(SubnetListing, ClassAExampleLines) {
    const auto listing = listingOf("10", "0", "0", "1000");
    EXPECT_EQ(listing.lineCount(), 1024u);
    EXPECT_EQ(listing.line(1), "10.0.64.0");
    EXPECT_EQ(listing.line(1023), "10.255.192.0");
}

TEST(SubnetListing, EmptyListHasNoText) {
    const SubnetListing empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(empty.textSize(), 0u);
}

// The fast writer must give byte for byte the lines of the bit-string definition.
void expectSameAsByteToBin(const SubnetListing& listing,
                           const std::vector<std::uint32_t>& indices) {
    // The reference takes the index, the number of subnet bits, a string of one '0' per class host
    // bit, and the three typed octets.
    const auto& o = listing.octets();
    const std::string mask(static_cast<std::size_t>(listing.classHostBits()), '0');
    for (const auto i : indices) {
        const std::string expected = listingLineByBits(
            static_cast<std::int32_t>(i), listing.subnetBits(), mask, o[0], o[1], o[2]);
        // write returns the end of what it wrote. maxBytes(i, 1) is an upper bound in characters
        // and sizes the buffers of both widths.
        std::string written(listing.maxBytes(i, 1), '\0');
        written.resize(
            static_cast<std::size_t>(listing.write(written.data(), i, 1) - written.data()));
        ASSERT_EQ(written, expected + "\r\n") << "index " << i;
        std::u16string wide(listing.maxBytes(i, 1), u'\0');
        wide.resize(static_cast<std::size_t>(listing.write(wide.data(), i, 1) - wide.data()));
        // The char16_t writer must give the same characters as the byte writer, with each byte
        // widened.
        ASSERT_EQ(wide, std::u16string(written.begin(), written.end())) << "index " << i;
    }
}

// Each class runs from one subnet up to 2^maxBits subnets. 14 and 6 are the class B and class C
// limits from the planner tests. Class A stops at 16 bits here, and its largest plan is sampled in
// the next test.
TEST(SubnetListing, EveryLineOfSmallPlansMatchesTheDefinition) {
    const struct {
        const char *t1, *t2, *t3;
        int maxBits;
    } classes[] = {{"10", "7", "7", 16}, {"172", "16", "7", 14}, {"192", "168", "1", 6}};
    for (const auto& c : classes) {
        for (int b = 0; b <= c.maxBits; ++b) {
            const auto listing = listingOf(c.t1, c.t2, c.t3, std::to_string(1u << b));
            std::vector<std::uint32_t> all(listing.lineCount());
            for (std::uint32_t i = 0; i < all.size(); ++i)
                all[i] = i;
            expectSameAsByteToBin(listing, all);
            // Writing everything at once equals writing line by line.
            std::string joined;
            for (const auto i : all)
                joined += listing.line(i) + "\r\n";
            ASSERT_EQ(listing.text(), joined) << c.t1 << " b=" << b;
        }
    }
}

TEST(SubnetListing, LargestPlanSamplesMatchTheDefinition) {
    const auto listing = listingOf("10", "0", "0", "4194304");
    ASSERT_EQ(listing.lineCount(), 4194304u);
    // Besides a stride from 7, the sample holds 63/64 and 16383/16384. With 4-address subnets,
    // these are where the third octet and then the second octet roll over.
    std::vector<std::uint32_t> sample{0, 1, 63, 64, 65, 16383, 16384, 4194303};
    for (std::uint32_t i = 7; i < listing.lineCount(); i += 9973)
        sample.push_back(i);
    expectSameAsByteToBin(listing, sample);

    const std::string text = listing.text();
    // Each line is "10." plus three octets, two dots and CR LF. The 7 fixed bytes on 4194304 lines
    // make 29360128. The digits of the second and third octets add 21561344 and those of the
    // fourth add 10747904, for a total of 61669376.
    EXPECT_EQ(text.size(), 61669376u);
    EXPECT_EQ(listing.textSize(), text.size());
    EXPECT_EQ(text.substr(0, 10), "10.0.0.0\r\n");
    EXPECT_EQ(text.substr(text.size() - 16), "10.255.255.252\r\n");

    // A chunk written from the middle of the list lands at the same bytes.
    const std::uint32_t first = 1234567;
    std::string chunk(listing.maxBytes(first, 1000), '\0');
    chunk.resize(static_cast<std::size_t>(listing.write(chunk.data(), first, 1000) - chunk.data()));
    // Finding the chunk right after a newline shows that it starts on a line boundary and matches
    // the whole text there.
    EXPECT_NE(text.find("\n" + chunk), std::string::npos);
}

// The CR LF text with every line framed another way: "X\r\n" becomes X\n or "X",.
std::string reframed(const std::string& crlfText, LineEnd lineEnd) {
    // Splits the text on CR LF, so any text after the last CR LF is dropped.
    std::string text;
    for (std::size_t start = 0, end; (end = crlfText.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string line = crlfText.substr(start, end - start);
        // In JSON-item form every item ends with a comma, the last one included.
        text += lineEnd == LineEnd::Lf ? line + "\n" : "\"" + line + "\",";
    }
    return text;
}

TEST(SubnetListing, OtherLineEndsFrameTheSameLines) {
    const struct {
        const char *t1, *t2, *t3, *count;
    } plans[] = {{"192", "168", "1", "6"},
                 {"0172", "16", "0", "16384"},
                 {"10", "0", "0", "4194304"},
                 {"10", "0", "0", "2"}};
    // The plans cover a class C network, the class B limit with a typed leading zero, the largest
    // class A plan and a two-line plan.
    for (const auto& p : plans) {
        const auto listing = listingOf(p.t1, p.t2, p.t3, p.count);
        const std::string text = listing.text();
        for (const LineEnd lineEnd : {LineEnd::Lf, LineEnd::JsonItem}) {
            // Written in uneven chunks, so a chunk may start anywhere in a run of shared heads.
            std::string framed(listing.maxBytes(0, listing.lineCount()), '\0');
            char* out = framed.data();
            // Each call continues at the pointer the previous call returned, and the last chunk is
            // cut down to the lines that remain.
            for (std::uint32_t first = 0; first < listing.lineCount(); first += 39999)
                out = listing.write(out, first, std::min(39999u, listing.lineCount() - first),
                                    lineEnd);
            framed.resize(static_cast<std::size_t>(out - framed.data()));
            ASSERT_EQ(framed, reframed(text, lineEnd)) << p.t1 << " " << p.count;
        }
        // At most three lines are written, because the last plan has only two. Explicit CrLf must
        // match the start of text().
        std::string crlf(listing.maxBytes(0, 3), '\0');
        crlf.resize(static_cast<std::size_t>(
            listing.write(crlf.data(), 0, std::min(3u, listing.lineCount()), LineEnd::CrLf) -
            crlf.data()));
        EXPECT_EQ(crlf, text.substr(0, crlf.size()));
    }
}

} // namespace
