// The text encoder built from any codeset name, as a locale may report it: it never fails to
// build, always has a name, and keeps its promises for whatever encoding the name gives, or
// for UTF-8 when it gives none: a text it keeps as it is encodes to itself, ASCII stays
// ASCII wherever the encoding keeps ASCII, and two encoders of one name agree.

#include "fuzz/fuzz_support.h"

#include "platform/text_encoding.h"

#include <QByteArray>

#include <string>

using namespace pelmora;

namespace {

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto texts = fuzz::takeTexts<2>(in);
    const QByteArray name = QByteArray::fromStdString(texts[0]);
    const std::string& text = texts[1];

    const TextEncoder encoder(name);
    const TextEncoder again(name);
    FUZZ_CHECK(!encoder.name().isEmpty());
    FUZZ_CHECK(encoder.name() == again.name());
    // An empty name is the system's encoding; any other name stays as given, or is UTF-8.
    FUZZ_CHECK(name.isEmpty() || encoder.name() == name || encoder.name() == "UTF-8");

    const std::string ascii = "Pelmorav2.2 192.168.1.0\r\n";
    if (encoder.keepsAsIs(ascii))
        FUZZ_CHECK(encoder.encode(ascii) == QByteArray::fromStdString(ascii));
    if (!fuzz::isValidUtf8(text)) return 0;
    const auto encoded = encoder.encode(text);
    FUZZ_CHECK(encoded == again.encode(text));
    if (encoder.keepsAsIs(text)) FUZZ_CHECK(encoded == QByteArray::fromStdString(text));
    if (isAscii(text) && encoder.keepsAsIs(ascii)) FUZZ_CHECK(encoder.keepsAsIs(text));
    return 0;
}
