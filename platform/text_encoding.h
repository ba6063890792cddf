#pragma once
// The character set of the text files the program writes: on Windows the ANSI code page (GBK
// on a Simplified-Chinese system), elsewhere the locale's (UTF-8 on today's desktops, GBK or
// GB18030 under such a locale, GBK under a GB2312 one).

#include <QByteArray>
#include <QStringConverter>

#include <optional>
#include <string_view>

namespace pelmora {

class TextEncoder {
public:
    // name: an encoding such as "GBK" or "UTF-8"; empty for the system's own. A locale whose
    // character set is plain ASCII (the C locale) or one the converter does not know gets
    // UTF-8: ASCII cannot hold the report's Chinese text.
    explicit TextEncoder(const QByteArray& name = {});
    const QByteArray& name() const { return name_; }

    // True when these UTF-8 bytes are already their own form in this encoding: any text in
    // UTF-8, ASCII text in every encoding that keeps ASCII as it is (GBK, GB18030 ...).
    bool keepsAsIs(std::string_view utf8) const;

    // The text in this encoding; empty when a character has no form in it.
    std::optional<QByteArray> encode(std::string_view utf8) const;

private:
    QStringEncoder makeEncoder() const;

    QByteArray name_;
    std::optional<QStringConverter::Encoding> encoding_; // when Qt knows it by itself
    bool utf8_ = false;
    bool keepsAscii_ = false;
};

} // namespace pelmora
