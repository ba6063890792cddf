#include "list_output.h"

#include "output.h"

#include "subnet_details.h"
#include "subnet_listing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelmora::cli {

namespace {

// Up to 64 KiB of lines per chunk, written straight into the output buffer.
constexpr std::uint32_t kLinesPerChunk = 4096;

// Lines per chunk such that a chunk of at most `extra` more bytes per line fits the buffer.
// 0 when not even one line fits (octets typed with a quarter of a million leading zeros).
std::uint32_t linesPerChunk(const SubnetListing& list, std::size_t extra) {
    const std::size_t perLine = list.maxBytes(0, 1) + extra;
    return static_cast<std::uint32_t>(
        std::min<std::size_t>(kLinesPerChunk, Output::capacity() / perLine));
}

// The rows [0, total) in chunks of at most kLinesPerChunk rows and rowBytes bytes a row, each
// written by write(space, first, count) straight into the output. With dropLastByte the
// very last byte written is taken back: the comma after the last element of a JSON array.
template <typename Write>
void writeChunked(Output& out, std::uint32_t total, std::size_t rowBytes, bool dropLastByte,
                  Write write) {
    const auto perChunk = static_cast<std::uint32_t>(
        std::min<std::size_t>(kLinesPerChunk, Output::capacity() / rowBytes));
    for (std::uint32_t first = 0; first < total && !out.failed(); first += perChunk) {
        const std::uint32_t count = std::min(perChunk, total - first);
        const char* end = write(out.reserve(count * rowBytes), first, count);
        out.commit(end - (dropLastByte && first + count == total ? 1 : 0));
    }
}

void writeDetails(Output& out, const SubnetListing& list, const DetailsRowLayout& layout,
                  bool jsonArray) {
    writeChunked(out, list.lineCount(), detailsMaxBytes(layout, 1), jsonArray,
                 [&](char* space, std::uint32_t first, std::uint32_t count) {
                     return writeDetailsRows(list, layout, space, first, count);
                 });
}

} // namespace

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

void writeListText(Output& out, const SubnetListing& list) {
    const std::uint32_t total = list.lineCount();
    const std::uint32_t perChunk = linesPerChunk(list, 0);
    if (perChunk == 0) {
        for (std::uint32_t i = 0; i < total; ++i)
            out.line(list.line(i));
        return;
    }
    const LineEnd lineEnd = out.crlf() ? LineEnd::CrLf : LineEnd::Lf;
    for (std::uint32_t first = 0; first < total && !out.failed(); first += perChunk) {
        const std::uint32_t count = std::min(perChunk, total - first);
        char* space = out.reserve(list.maxBytes(first, count));
        out.commit(list.write(space, first, count, lineEnd));
    }
}

void writeListJson(Output& out, const SubnetListing& list) {
    // Every line is the typed octets (digits only: the plan refuses anything else) and
    // computed octets, joined by dots, so nothing in it needs escaping.
    out.put("[");
    const std::uint32_t total = list.lineCount();
    const std::uint32_t perChunk = linesPerChunk(list, 3);
    if (perChunk == 0) {
        for (std::uint32_t i = 0; i < total; ++i) {
            out.put(i == 0 ? "\"" : ",\"");
            out.put(list.line(i));
            out.put("\"");
        }
        out.put("]");
        return;
    }
    std::vector<char> lines(list.maxBytes(0, perChunk));
    bool firstLine = true;
    for (std::uint32_t first = 0; first < total && !out.failed(); first += perChunk) {
        const std::uint32_t count = std::min(perChunk, total - first);
        const char* end = list.write(lines.data(), first, count, LineEnd::Lf);
        char* to = out.reserve(list.maxBytes(first, count) + 3 * std::size_t{count});
        for (const char* from = lines.data(); from < end;) {
            const char* lineEnd = static_cast<const char*>(std::memchr(from, '\n', end - from));
            if (!firstLine) *to++ = ',';
            firstLine = false;
            *to++ = '"';
            std::memcpy(to, from, static_cast<std::size_t>(lineEnd - from));
            to += lineEnd - from;
            *to++ = '"';
            from = lineEnd + 1;
        }
        out.commit(to);
    }
    out.put("]");
}

} // namespace pelmora::cli
