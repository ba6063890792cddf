#include "cli/list_output.h"

#include "cli/output.h"

#include "core/forms/subnet_details.h"
#include "core/forms/subnet_listing.h"

#include <algorithm>

namespace pelmora::cli {

namespace {

// Up to 64 KiB of lines per chunk, written straight into the output buffer.
constexpr std::uint32_t kLinesPerChunk = 4096;

// The rows [0, total), each of at most rowBytes bytes, in chunks written by
// write(space, first, count) straight into the output buffer. With dropLastByte the very last
// byte written is taken back: the comma after the last element of a JSON array. False, with
// nothing written, when not even one row fits the buffer.
template <typename Write>
bool writeChunked(Output& out, std::uint32_t total, std::size_t rowBytes, bool dropLastByte,
                  Write write) {
    const auto perChunk = static_cast<std::uint32_t>(
        std::min<std::size_t>(kLinesPerChunk, Output::capacity() / rowBytes));
    if (perChunk == 0) return false;
    for (std::uint32_t first = 0; first < total && !out.failed(); first += perChunk) {
        const std::uint32_t count = std::min(perChunk, total - first);
        const char* end = write(out.reserve(count * rowBytes), first, count);
        out.commit(end - (dropLastByte && first + count == total ? 1 : 0));
    }
    return true;
}

void writeLines(Output& out, const SubnetListing& list, LineEnd lineEnd) {
    const bool written =
        writeChunked(out, list.lineCount(), list.maxBytes(0, 1), lineEnd == LineEnd::JsonItem,
                     [&](char* space, std::uint32_t first, std::uint32_t count) {
                         return list.write(space, first, count, lineEnd);
                     });
    if (written) return;
    // Octets typed with a quarter of a million leading zeros: one line at a time.
    for (std::uint32_t i = 0; i < list.lineCount(); ++i) {
        if (lineEnd != LineEnd::JsonItem) {
            out.line(list.line(i));
            continue;
        }
        out.put(i == 0 ? "\"" : ",\""); // digits and dots need no escaping
        out.put(list.line(i));
        out.put("\"");
    }
}

void writeDetails(Output& out, const SubnetListing& list, const DetailsRowLayout& layout,
                  bool jsonArray) {
    // Addresses in normal form: a row always fits.
    writeChunked(out, list.lineCount(), detailsMaxBytes(layout, 1), jsonArray,
                 [&](char* space, std::uint32_t first, std::uint32_t count) {
                     return writeDetailsRows(list, layout, space, first, count);
                 });
}

} // namespace

void writeListText(Output& out, const SubnetListing& list) {
    writeLines(out, list, out.crlf() ? LineEnd::CrLf : LineEnd::Lf);
}

void writeListJson(Output& out, const SubnetListing& list) {
    out.put("[");
    writeLines(out, list, LineEnd::JsonItem);
    out.put("]");
}

void writeDetailsText(Output& out, const SubnetListing& list) {
    const DetailsRowLayout layout{false, {"", "\t", "\t", "\t", out.crlf() ? "\r\n" : "\n"}};
    writeDetails(out, list, layout, false);
}

void writeDetailsJson(Output& out, const SubnetListing& list) {
    static const DetailsRowLayout layout{false,
                                         {R"({"network":")", R"(","firstHost":")",
                                          R"(","lastHost":")", R"(","broadcast":")", R"("},)"}};
    out.put("[");
    writeDetails(out, list, layout, true);
    out.put("]");
}

} // namespace pelmora::cli
