#pragma once
// Byte and bit plumbing of the LZH coder. Input and output move a chunk at a time through the
// caller's callbacks; bits are packed most significant first.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>

namespace quorvel {

// Hands the coder its next piece of input; an empty piece means the input has ended.
using ChunkSource = std::function<std::span<const std::uint8_t>()>;
// Takes a piece of the coder's output.
using ChunkSink = std::function<void(std::span<const std::uint8_t>)>;

class ByteInput {
 public:
  explicit ByteInput(const ChunkSource& source) : source_(source) {}

  // The next byte, or -1 once the input has ended.
  int Next() {
    if (pos_ == chunk_.size() && !Refill()) return -1;
    return chunk_[pos_++];
  }
  // The next eight bytes where the current piece still holds them, else null; Advance then takes
  // the ones used.
  const std::uint8_t* NextEight() const { return chunk_.size() - pos_ >= 8 ? chunk_.data() + pos_ : nullptr; }
  void Advance(int n) { pos_ += static_cast<std::size_t>(n); }

 private:
  bool Refill() {
    if (ended_) return false;
    chunk_ = source_();
    pos_ = 0;
    ended_ = chunk_.empty();
    return !ended_;
  }

  const ChunkSource& source_;
  std::span<const std::uint8_t> chunk_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// Gathers bytes and hands them on each time its buffer fills, and on Flush.
class ByteOutput {
 public:
  explicit ByteOutput(const ChunkSink& sink) : sink_(sink) {}

  void Put(std::uint8_t byte) {
    if (size_ == buffer_.size()) Flush();
    buffer_[size_++] = byte;
  }
  void Flush() {
    if (size_ != 0) sink_(std::span<const std::uint8_t>(buffer_.data(), size_));
    size_ = 0;
  }

 private:
  const ChunkSink& sink_;
  std::array<std::uint8_t, 32768> buffer_;
  std::size_t size_ = 0;
};

class BitWriter {
 public:
  explicit BitWriter(ByteOutput& out) : out_(out) {}

  // Writes the low `length` bits of code (at most 56), the most significant first.
  void Put(std::uint64_t code, int length) {
    acc_ = (acc_ << length) | code;
    count_ += length;
    while (count_ >= 8) {
      count_ -= 8;
      out_.Put(static_cast<std::uint8_t>(acc_ >> count_));
    }
  }
  // Completes the last byte with zero bits.
  void Finish() {
    if (count_ != 0) out_.Put(static_cast<std::uint8_t>(acc_ << (8 - count_)));
    count_ = 0;
  }

 private:
  ByteOutput& out_;
  std::uint64_t acc_ = 0;
  int count_ = 0;  // bits waiting in the low end of acc_
};

// Reads bits most significant first; past the end of the input every bit is zero.
class BitReader {
 public:
  explicit BitReader(const ChunkSource& source) : in_(source) {}

  // At least the next 57 bits, aligned to the top, for a reader that takes several bits and then
  // reports how many it used.
  std::uint64_t Peek() {
    if (count_ <= 56) Refill();
    return acc_;
  }
  void Skip(int n) {
    acc_ <<= n;
    count_ -= n;
  }
  // The next n bits (1..8) as a number.
  unsigned Bits(int n) {
    if (count_ < n) Refill();
    const auto value = static_cast<unsigned>(acc_ >> (64 - n));
    acc_ <<= n;
    count_ -= n;
    return value;
  }

 private:
  void Refill() {
    if (const std::uint8_t* next = in_.NextEight()) {
      // Eight bytes at once; the whole ones that fit count, and the bits of a part beyond them
      // are the very bits the next refill puts there.
      std::uint64_t word;
      std::memcpy(&word, next, sizeof word);
      acc_ |= BigEndian(word) >> count_;
      const int bytes = (64 - count_) / 8;
      in_.Advance(bytes);
      count_ += 8 * bytes;
      return;
    }
    while (count_ <= 56) {
      const int byte = in_.Next();
      acc_ |= static_cast<std::uint64_t>(byte < 0 ? 0 : byte) << (56 - count_);
      count_ += 8;
    }
  }

  static std::uint64_t BigEndian(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
    return word;
  }

  ByteInput in_;
  std::uint64_t acc_ = 0;  // the next bits, aligned to the top
  int count_ = 0;
};

}  // namespace quorvel
