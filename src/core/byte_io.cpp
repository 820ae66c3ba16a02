/*
 * Out-of-line parts of the byte reader and writer: floats travel as their raw bit pattern through
 * the integer paths, so they read back bit for bit, and every read passes Raw's bounds check.
 */
#include "core/byte_io.h"

#include <bit>
#include <string>

namespace quorvel {

void ByteWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
void ByteWriter::F64(double v) { Put(std::bit_cast<std::uint64_t>(v), 8); }

float ByteReader::F32() { return std::bit_cast<float>(U32()); }
double ByteReader::F64() { return std::bit_cast<double>(Get(8)); }

std::span<const std::uint8_t> ByteReader::Raw(std::size_t count) {
  if (count > Remaining()) {
    throw DecodeError("input ends early: " + std::to_string(count) + " bytes wanted at offset " +
                      std::to_string(pos_) + ", " + std::to_string(Remaining()) + " left");
  }
  auto part = data_.subspan(pos_, count);
  pos_ += count;
  return part;
}

// Assembles count bytes lowest first, so the bytes 34 12 read as 0x1234; Raw has already thrown if
// fewer bytes remain.
std::uint64_t ByteReader::Get(int count) {
  auto part = Raw(static_cast<std::size_t>(count));
  std::uint64_t v = 0;
  for (int i = 0; i < count; ++i) v |= static_cast<std::uint64_t>(part[i]) << (8 * i);
  return v;
}

}  // namespace quorvel
