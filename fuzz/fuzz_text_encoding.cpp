// The report's encoder (Qt) on arbitrary text: the report goes out piece by piece, each piece
// as it is when the encoding keeps it so and encoded otherwise; that must give the same bytes
// as encoding the whole text at once, in UTF-8, GBK, GB18030 and the locale's own encoding.

#include "fuzz_support.h"

#include "text_encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

struct Encoders {
    TextEncoder utf8{"UTF-8"};
    TextEncoder gbk{"GBK"};
    TextEncoder gb18030{"GB18030"};
    TextEncoder system;
};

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
    // Made once: building one opens converters and reads the locale, most of a short input's
    // time. An encoder carries nothing from one text to the next (encode makes a fresh
    // converter), so a failure still reproduces on its own.
    static Encoders all;
    for (const std::string& text : texts) {
        if (!fuzz::isValidUtf8(text)) {
            // The report never holds such bytes (its texts come from the window); the
            // encoders still take them without harm.
            (void)all.gbk.encode(text);
            (void)all.utf8.encode(text);
            continue;
        }
        const auto pieces = cut(text, in);
        for (TextEncoder* encoder : {&all.utf8, &all.gbk, &all.gb18030, &all.system})
            checkEncoder(*encoder, text, pieces);

        // UTF-8 keeps every text; GB18030 holds every character and gives it back.
        FUZZ_CHECK(all.utf8.keepsAsIs(text));
        FUZZ_CHECK(all.utf8.encode(text) == QByteArray::fromStdString(text));
        const auto gb18030 = all.gb18030.encode(text);
        FUZZ_CHECK(gb18030.has_value());
        FUZZ_CHECK(decoded("GB18030", *gb18030) == QString::fromStdString(text));
        // GBK keeps ASCII and can write every ASCII text; a text it takes comes back as it was.
        FUZZ_CHECK(!isAscii(text) || all.gbk.keepsAsIs(text));
        const auto gbk = all.gbk.encode(text);
        FUZZ_CHECK(!isAscii(text) || gbk == QByteArray::fromStdString(text));
        if (gbk) FUZZ_CHECK(decoded("GBK", *gbk) == QString::fromStdString(text));
    }
    return 0;
}
