#pragma once
// The fixed prefix code for the upper 6 bits of an LZH match position: a canonical code with
// lengths 3 (value 0), 4 (1-3), 5 (4-11), 6 (12-23), 7 (24-47) and 8 (48-63) bits. The lower 6
// bits follow as they are.

#include <array>
#include <cstdint>

#include "persist/lzh_bits.h"

namespace quorvel::lzh {

struct PositionCodeTables {
  std::array<std::uint8_t, 64> code{};    // code of each upper value, right-aligned
  std::array<std::uint8_t, 64> length{};  // its length in bits
  std::array<std::uint8_t, 256> upperOf{};   // upper value of the code that starts a byte
  std::array<std::uint8_t, 256> lengthOf{};  // length of that code
};

constexpr PositionCodeTables MakePositionCodeTables() {
  PositionCodeTables t;
  unsigned value = 0;
  unsigned code = 0;
  int previousLength = 3;
  constexpr int kCountOfLength[][2] = {{3, 1}, {4, 3}, {5, 8}, {6, 12}, {7, 24}, {8, 16}};
  for (const auto& [length, count] : kCountOfLength) {
    code <<= length - previousLength;
    previousLength = length;
    for (int i = 0; i < count; ++i, ++value, ++code) {
      t.code[value] = static_cast<std::uint8_t>(code);
      t.length[value] = static_cast<std::uint8_t>(length);
      const unsigned first = code << (8 - length);
      for (unsigned byte = first; byte < first + (1u << (8 - length)); ++byte) {
        t.upperOf[byte] = static_cast<std::uint8_t>(value);
        t.lengthOf[byte] = static_cast<std::uint8_t>(length);
      }
    }
  }
  return t;
}

inline constexpr PositionCodeTables kPositionCode = MakePositionCodeTables();

// position: distance minus one, 0..4094.
inline void EncodePosition(unsigned position, BitWriter& bits) {
  const unsigned upper = position >> 6;
  bits.Put((kPositionCode.code[upper] << 6) | (position & 0x3F), kPositionCode.length[upper] + 6);
}

// Takes eight bits, which fix the upper 6 bits and the code length, then the rest of the low bits.
inline unsigned DecodePosition(BitReader& bits) {
  const unsigned first = bits.Bits(8);
  const int more = kPositionCode.lengthOf[first] - 2;
  const unsigned low = (first << more) | bits.Bits(more);
  return (static_cast<unsigned>(kPositionCode.upperOf[first]) << 6) | (low & 0x3F);
}

}  // namespace quorvel::lzh
