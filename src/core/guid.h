#pragma once
// 16-byte identifiers: made new, written as 36 upper-case characters without braces, and read
// back from that text.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// Stored form: Data1 (u32), Data2 (u16), Data3 (u16) little-endian, then the 8 bytes of Data4.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};
  bool operator==(const Guid&) const = default;
};

class GuidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Guid NewGUID();
std::string GUIDToStr(const Guid& guid);
// Accepts the 36-character form, surrounding blanks trimmed; anything else raises GuidError
// with "StrToGUID(" + text + ")".
Guid StrToGUID(std::string_view text);

}  // namespace quorvel
