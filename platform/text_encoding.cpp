#include "platform/text_encoding.h"

#include <QStringEncoder>

#include <algorithm>

#ifdef Q_OS_WIN
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace pelmora {

namespace {

#ifndef Q_OS_WIN
// The character set of the user's locale, read without touching the program's own locale.
QByteArray localeCharset() {
    const locale_t userLocale = newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (!userLocale) return {};
    QByteArray name(nl_langinfo_l(CODESET, userLocale));
    freelocale(userLocale);
    return name;
}

bool isPlainAscii(const QByteArray& name) {
    const QByteArray lower = name.toLower();
    return lower == "ansi_x3.4-1968" || lower == "ascii" || lower == "us-ascii";
}

// GB2312 (Debian's stock zh_CN) has no em dash, which every report holds. GBK writes each
// GB2312 character with the same bytes and holds the rest, as Windows' code page 936 does
// under the same name.
QByteArray charsetToWrite(const QByteArray& localeCharset) {
    const QByteArray upper = localeCharset.toUpper();
    if (upper == "GB2312" || upper == "EUC-CN") return QByteArrayLiteral("GBK");
    return localeCharset;
}
#endif

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

TextEncoder::TextEncoder(const QByteArray& name) {
    if (!name.isEmpty()) {
        name_ = name;
    } else {
#ifdef Q_OS_WIN
        name_ = QByteArrayLiteral("System");
        encoding_ = QStringConverter::System;
#else
        const QByteArray charset = localeCharset();
        if (!isPlainAscii(charset)) name_ = charsetToWrite(charset);
#endif
    }
    if (name_.isEmpty() || !makeEncoder().isValid()) {
        name_ = QByteArrayLiteral("UTF-8");
        encoding_ = QStringConverter::Utf8;
    }
    utf8_ = QStringConverter::encodingForName(name_.constData()) == QStringConverter::Utf8;
    // Every ASCII character, controls included, to see whether ASCII stays itself: a stateful
    // encoding such as ISO-2022-JP gives SO, SI and ESC meanings of its own.
    std::string probe;
    for (int c = 0; c < 0x80; ++c)
        probe.push_back(static_cast<char>(c));
    const std::optional<QByteArray> encoded = encode(probe);
    keepsAscii_ = encoded && encoded->toStdString() == probe;
}

bool TextEncoder::keepsAsIs(std::string_view utf8) const {
    return utf8_ || (keepsAscii_ && isAscii(utf8));
}

// A fresh encoder for every text: an encoder that once met a character it cannot encode keeps
// reporting the error for every later text, even after resetState().
QStringEncoder TextEncoder::makeEncoder() const {
    return encoding_ ? QStringEncoder(*encoding_) : QStringEncoder(name_.constData());
}

std::optional<QByteArray> TextEncoder::encode(std::string_view utf8) const {
    // Nothing to convert. Qt sizes its output by the input, and a stateful ICU converter
    // (ISO-2022-KR) writes its header past an empty buffer.
    if (utf8.empty()) return QByteArray();
    QStringEncoder encoder = makeEncoder();
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes;
}

} // namespace pelmora
