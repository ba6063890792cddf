#pragma once
// Reading UTF-8 from outside, where any byte may arrive.

#include <cstddef>
#include <string_view>

namespace pelmora {

// Length of the valid UTF-8 sequence that starts text (which is not empty), or 0 when it is
// not one: a stray byte, an overlong form, a surrogate or a value past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text);

// Whether every byte of text belongs to a valid UTF-8 sequence.
bool isValidUtf8(std::string_view text);

// How many bytes at the end of text begin a character that text does not finish: what a
// writer that converts text piece by piece holds back until the rest arrives. 0 when text ends
// on a whole character or on bytes that no continuation could make one.
std::size_t unfinishedUtf8Tail(std::string_view text);

} // namespace pelmora
