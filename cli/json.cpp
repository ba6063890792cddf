/*
 * Builds the JSON documents pelmora-cli writes. jsonString quotes text one UTF-8 sequence at a
 * time. JsonObject appends keyed members to a single body string in call order. writeJsonDocument
 * writes either a finished object or an opened one whose last member is streamed by a callback.
 * Members are never reordered or checked for duplicates, so a key added twice is written twice.
 */
#include "cli/json.h"

#include "cli/output.h"
#include "core/utf8.h"

#include <cstdio>
#include <optional>

namespace pelmora::cli {

namespace {

// The code of the control character (C0, DEL or C1) that sequence is. DEL and C1 are legal
// in JSON as they are, but a terminal the document is shown on may obey them.
std::optional<unsigned> controlCode(std::string_view sequence) {
    // sequence is never empty here, because jsonString only passes a slice of the nonzero length
    // that utf8SequenceLength gave.
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (lead < 0x20 || lead == 0x7F) return lead;
    const auto second = sequence.size() == 2 ? static_cast<unsigned char>(sequence[1]) : 0u;
    // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte is the code itself.
    if (lead == 0xC2 && second <= 0x9F) return second;
    return std::nullopt;
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        const char c = text.front();
        const std::size_t length = utf8SequenceLength(text);
        // Length 0 marks a byte that starts no valid sequence. Only that one byte is replaced and
        // skipped, so the byte after it is read afresh.
        if (length == 0) {
            json += "\xEF\xBF\xBD"; // U+FFFD
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (const auto control = controlCode(text.substr(0, length))) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u%04x", *control);
            json += escape;
        } else {
            json.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    json += '"';
    return json;
}

void JsonObject::key(std::string_view name) {
    // A comma goes before every member except the first.
    if (!body_.empty()) body_ += ',';
    body_ += jsonString(name);
    body_ += ':';
}

JsonObject& JsonObject::add(std::string_view name, std::string_view text) {
    key(name);
    body_ += jsonString(text);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, std::int64_t number) {
    key(name);
    body_ += std::to_string(number);
    return *this;
}

JsonObject& JsonObject::addRaw(std::string_view name, std::string_view json) {
    key(name);
    body_ += json;
    return *this;
}

void writeJsonDocument(Output& out, const JsonObject& object, std::string_view key,
                       const std::function<void()>& streamMember) {
    if (!streamMember) {
        out.put(object.str());
        out.put("\n");
        return;
    }
    // open() ends with a comma whenever members exist, so the streamed key follows directly.
    // streamMember must write exactly one JSON value for the document to stay valid.
    out.put(object.open());
    out.put(jsonString(key));
    out.put(":");
    streamMember();
    out.put("}\n");
}

} // namespace pelmora::cli
