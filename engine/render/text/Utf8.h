// UTF-8 decoding that never fails: broken sequences become U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point at `pos` and advances it past that sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
std::u32string DecodeUtf8(std::string_view text);

}  // namespace eng
