#pragma once
// String[N] of the stored records: a length byte and N bytes of Windows-1251 text. Bytes after
// the text are kept exactly as read, so a record decodes and encodes back to the same bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_io.h"
#include "core/cp1251.h"

namespace quorvel {

template <std::size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t kEncodedSize = N + 1;

  std::uint8_t length = 0;
  std::array<std::uint8_t, N> bytes{};

  // UTF-8 text, converted to 1251 ("?" for what it lacks) and cut to N characters.
  static ShortString FromUtf8(std::string_view text) { return FromCp1251(Utf8ToCp1251(text)); }

  static ShortString FromCp1251(std::string_view raw) {
    ShortString s;
    s.length = static_cast<std::uint8_t>(std::min(raw.size(), N));
    std::copy_n(raw.begin(), s.length, s.bytes.begin());
    return s;
  }

  // The text bytes; a stored length above N counts as N.
  std::string Cp1251() const {
    return std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(length, N));
  }
  std::string Utf8() const { return Cp1251ToUtf8(Cp1251()); }
  bool Empty() const { return length == 0; }

  void Encode(ByteWriter& w) const {
    w.U8(length);
    w.Raw(bytes);
  }
  static ShortString Decode(ByteReader& r) {
    ShortString s;
    s.length = r.U8();
    auto raw = r.Raw(N);
    std::copy(raw.begin(), raw.end(), s.bytes.begin());
    return s;
  }

  bool operator==(const ShortString&) const = default;
};

}  // namespace quorvel
