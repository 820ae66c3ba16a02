/*
 * Makes random version-4 identifiers and converts them to and from text. Both directions step
 * through the 16 bytes in text order, two hex digits per byte, putting or expecting a dash after
 * the positions in kDashAfter. This gives groups of 8, 4, 4, 4 and 12 digits.
 */
#include "core/guid.h"

#include <random>

namespace quorvel {
namespace {

// Text order of the stored bytes: Data1..Data3 are little-endian, so their bytes come reversed.
constexpr std::array<int, 16> kTextOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<int, 4> kDashAfter = {3, 5, 7, 9};  // indexes into kTextOrder

// -1 marks any character that is not a hex digit, and StrToGUID rejects it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDashAfter(int k) {
  for (int d : kDashAfter) {
    if (d == k) return true;
  }
  return false;
}

}  // namespace

Guid NewGUID() {
  std::random_device device;
  Guid g;
  // Each draw from the device fills one byte; the two lines below then overwrite the version and
  // variant bits.
  for (auto& b : g.bytes) b = static_cast<std::uint8_t>(device());
  g.bytes[7] = static_cast<std::uint8_t>((g.bytes[7] & 0x0F) | 0x40);  // version 4 (high byte of Data3)
  g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // variant
  return g;
}

std::string GUIDToStr(const Guid& guid) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(36);
  for (int k = 0; k < 16; ++k) {
    const auto b = guid.bytes[kTextOrder[k]];
    out += kHex[b >> 4];
    out += kHex[b & 15];
    if (IsDashAfter(k)) out += '-';
  }
  return out;
}

Guid StrToGUID(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
  const auto fail = [&] { return GuidError("StrToGUID(" + std::string(text) + ")"); };
  // The length check keeps every index below in range: 16 bytes of two digits plus 4 dashes make
  // 36. Blanks inside, braces or dashes out of place fail here or in the loop.
  if (t.size() != 36) throw fail();
  Guid g;
  std::size_t pos = 0;
  for (int k = 0; k < 16; ++k) {
    const int hi = HexValue(t[pos]);
    const int lo = HexValue(t[pos + 1]);
    if (hi < 0 || lo < 0) throw fail();
    g.bytes[kTextOrder[k]] = static_cast<std::uint8_t>(hi * 16 + lo);
    pos += 2;
    if (IsDashAfter(k)) {
      if (t[pos] != '-') throw fail();
      ++pos;
    }
  }
  return g;
}

}  // namespace quorvel
