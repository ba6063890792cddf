// The report's encoder (Qt) on arbitrary text: the report goes out piece by piece, each piece
// as it is when the encoding keeps it so and encoded otherwise; that must give the same bytes
// as encoding the whole text at once. One target per encoding: UTF-8 (with the locale's own,
// UTF-8 on most systems), GBK and GB18030.

#include "fuzz/fuzz_support.h"

#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

enum class Part { Utf8, Gbk, Gb18030 };
constexpr Part kPart = Part::FUZZ_PART;

// Made once: building one opens converters and reads the locale, most of a short input's
// time. An encoder carries nothing from one text to the next (encode makes a fresh converter),
// so a failure still reproduces on its own.
std::vector<TextEncoder>& encoders() {
    static std::vector<TextEncoder> made = [] {
        switch (kPart) {
        case Part::Utf8:
            return std::vector<TextEncoder>{TextEncoder("UTF-8"), TextEncoder()};
        case Part::Gbk:
            return std::vector<TextEncoder>{TextEncoder("GBK")};
        case Part::Gb18030:
            return std::vector<TextEncoder>{TextEncoder("GB18030")};
        }
        return std::vector<TextEncoder>{};
    }();
    return made;
}

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Cut points that never fall inside a character.
std::vector<std::string_view> cut(std::string_view text, FuzzedDataProvider& in) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        std::size_t at = in.ConsumeIntegralInRange<std::size_t>(1, text.size());
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at);
    }
    return pieces;
}

// What the report writer sends to the file: each piece kept or encoded; empty when a piece
// cannot be encoded.
std::optional<QByteArray> written(TextEncoder& encoder,
                                  const std::vector<std::string_view>& pieces) {
    QByteArray bytes;
    for (const auto piece : pieces) {
        if (encoder.keepsAsIs(piece)) {
            bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
            continue;
        }
        const auto encoded = encoder.encode(piece);
        if (!encoded) return std::nullopt;
        bytes += *encoded;
    }
    return bytes;
}

QString decoded(const char* name, const QByteArray& bytes) {
    QStringDecoder decoder(name);
    return decoder.decode(bytes);
}

void checkEncoder(TextEncoder& encoder, std::string_view text,
                  const std::vector<std::string_view>& pieces) {
    const auto whole = encoder.encode(text);
    FUZZ_CHECK(encoder.encode(text) == whole); // no state carried from one call to the next
    const auto piecewise = written(encoder, pieces);
    FUZZ_CHECK(piecewise.has_value() == whole.has_value());
    FUZZ_CHECK(!whole || *piecewise == *whole);
    if (isAscii(text) && !encoder.keepsAsIs(text)) {
        // Only an encoding that changes ASCII may refuse to keep ASCII text as it is.
        FUZZ_CHECK(!whole || whole->toStdString() != text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Two texts through the same encoders: the report's writer keeps one encoder for all its
    // pieces, so what the first text does must not change what the second gets.
    const auto texts = fuzz::takeTexts<2>(in);
    std::vector<TextEncoder>& all = encoders();
    TextEncoder& named = all.front();
    for (const std::string& text : texts) {
        if (!fuzz::isValidUtf8(text)) {
            // The report never holds such bytes (its texts come from the window); the
            // encoders still take them without harm.
            (void)named.encode(text);
            continue;
        }
        const auto pieces = cut(text, in);
        for (TextEncoder& encoder : all)
            checkEncoder(encoder, text, pieces);

        const QString original = QString::fromStdString(text);
        const auto encoded = named.encode(text);
        switch (kPart) {
        case Part::Utf8: // keeps every text
            FUZZ_CHECK(named.keepsAsIs(text));
            FUZZ_CHECK(encoded == QByteArray::fromStdString(text));
            break;
        case Part::Gb18030: // holds every character and gives it back
            FUZZ_CHECK(encoded.has_value());
            FUZZ_CHECK(decoded("GB18030", *encoded) == original);
            break;
        case Part::Gbk: // keeps ASCII; a text it takes comes back as it was
            FUZZ_CHECK(!isAscii(text) || named.keepsAsIs(text));
            FUZZ_CHECK(!isAscii(text) || encoded == QByteArray::fromStdString(text));
            if (encoded) FUZZ_CHECK(decoded("GBK", *encoded) == original);
            break;
        }
    }
    return 0;
}
