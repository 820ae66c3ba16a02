/*
 * The writer appends to a byte vector it owns, and the reader walks a borrowed span with a cursor.
 * Each orders multi-byte values lowest byte first through one private helper. Signed values travel
 * as their unsigned bit pattern, so a value written by one call is read back unchanged by the
 * matching call of the other.
 */
#pragma once
// Little-endian byte writer and reader for saved games and network messages. The reader never
// reads past its input: a short input raises DecodeError.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel {

using Bytes = std::vector<std::uint8_t>;

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { Put(v, 2); }
  // -2 becomes 0xFFFE and is stored as FE FF.
  void I16(std::int16_t v) { Put(static_cast<std::uint16_t>(v), 2); }
  void U32(std::uint32_t v) { Put(v, 4); }
  void I32(std::int32_t v) { Put(static_cast<std::uint32_t>(v), 4); }
  void F32(float v);
  void F64(double v);
  void Raw(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

  std::size_t Size() const { return bytes_.size(); }
  const Bytes& Data() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  // Takes the low count bytes of v, lowest first: 0x1234 with count 2 appends 34 then 12.
  void Put(std::uint64_t v, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  Bytes bytes_;
};

class ByteReader {
 public:
  // The reader does not copy the bytes: the data the span refers to must outlive it.
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Get(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
  std::int16_t I16() { return static_cast<std::int16_t>(Get(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Get(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(4))); }
  float F32();
  double F64();
  std::span<const std::uint8_t> Raw(std::size_t count);
  void Skip(std::size_t count) { Raw(count); }

  std::size_t Position() const { return pos_; }
  // Cannot underflow, since pos_ moves only through Raw, which refuses to pass the end.
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

 private:
  std::uint64_t Get(int count);
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace quorvel
