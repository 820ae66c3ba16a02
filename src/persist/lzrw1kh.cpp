/*
 * Compresses blocks in the LZRW1/KH layout and decompresses them. Encode writes a flag byte, then
 * 16-bit control words, each followed by up to 16 items: literals, two-byte copies within the last
 * 4096 bytes, and four-byte runs. A hash of the next three bytes picks one earlier position to try
 * as a copy source. If the coded block grows longer than the input, the block is stored raw after
 * a different flag instead. Decode reads the control bits most significant first, and checks each
 * item against the block's end and the output limit.
 */
#include "persist/lzrw1kh.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "persist/compression_errors.h"

namespace quorvel {
namespace {

// A run stores count - kMinRun in 12 bits, so 4095 - 16 = 4079 is the most it ever needs.
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMinCopy = 3;
constexpr std::size_t kMaxCopy = 18;
constexpr std::size_t kWindow = 4096;
constexpr std::size_t kMaxCopyWrite = 24;  // the longest copy, rounded up to whole 8-byte pieces

// Only bits 4..15 of the product matter, so 32-bit wrap-around gives the same value as any wider
// arithmetic.
std::size_t Hash(std::uint32_t b0, std::uint32_t b1, std::uint32_t b2) {
  return ((40543u * ((((b0 << 4) ^ b1) << 4) ^ b2)) >> 4) & 0x0FFF;
}

// Writes items and their control words into a block under construction.
class BlockWriter {
 public:
  explicit BlockWriter(std::uint8_t* out) : out_(out) {}

  std::size_t Position() const { return pos_; }

  void Literal(std::uint8_t byte) {
    NextItem(0);
    out_[pos_++] = byte;
  }
  void Copy(std::size_t distance, std::size_t length) {
    NextItem(1);
    // Distance goes in the upper 12 bits and length - 3 in the low 4. For example, distance 5 and
    // length 7 give 0x0054. Distance is at least 1, so a copy never has a zero upper field.
    const auto k = static_cast<std::uint16_t>((distance << 4) + (length - kMinCopy));
    out_[pos_++] = static_cast<std::uint8_t>(k >> 8);
    out_[pos_++] = static_cast<std::uint8_t>(k);
  }
  void Run(std::size_t count, std::uint8_t byte) {
    NextItem(1);
    const std::size_t stored = count - kMinRun;
    // The leading zero byte makes the decoder read distance 0, which marks a run. For example, 20
    // equal bytes give stored 4, written as 00 00 04 and then the byte.
    out_[pos_++] = 0;
    out_[pos_++] = static_cast<std::uint8_t>(stored >> 8);
    out_[pos_++] = static_cast<std::uint8_t>(stored);
    out_[pos_++] = byte;
  }
  // The last control word has its unused low bits zero.
  void Finish() { StoreControl(static_cast<std::uint16_t>(control_ << (16 - items_))); }

 private:
  void NextItem(unsigned bit) {
    // Each control word's two bytes are reserved ahead of its items. Once 16 bits are filled, the
    // word is written back and space for the next one is reserved at the current end.
    if (items_ == 16) {
      StoreControl(control_);
      controlPos_ = pos_;
      pos_ += 2;
      items_ = 0;
      control_ = 0;
    }
    control_ = static_cast<std::uint16_t>((control_ << 1) | bit);
    ++items_;
  }
  void StoreControl(std::uint16_t word) {
    out_[controlPos_] = static_cast<std::uint8_t>(word >> 8);
    out_[controlPos_ + 1] = static_cast<std::uint8_t>(word);
  }

  std::uint8_t* out_;
  // Byte 0 holds the flag, bytes 1 and 2 the first control word, and items start at byte 3.
  std::size_t controlPos_ = 1;
  std::size_t pos_ = 3;
  int items_ = 0;
  std::uint16_t control_ = 0;
};

// The count always includes the byte at x, so it is at least 1 and at most the bytes left or
// kMaxRun.
std::size_t RunLength(std::span<const std::uint8_t> in, std::size_t x) {
  const std::size_t limit = std::min(kMaxRun, in.size() - x);
  std::size_t r = 1;
  while (r < limit && in[x + r] == in[x]) ++r;
  return r;
}

// The candidate lies below x, so a match may run on into x's own bytes. The decoder replays such
// overlaps byte by byte.
std::size_t MatchLength(std::span<const std::uint8_t> in, std::size_t candidate, std::size_t x) {
  const std::size_t limit = std::min(kMaxCopy, in.size() - x);
  std::size_t m = 0;
  while (m < limit && in[candidate + m] == in[x + m]) ++m;
  return m;
}

[[noreturn]] void Corrupt(const char* what) {
  throw ELzrw1Exception(std::string("Lzrw1 (decompression LZRW1/KH) : damaged block, ") + what + " !");
}

}  // namespace

TLZR::TLZR() try : hash_(4096) {
} catch (const std::bad_alloc&) {
  throw ELzrw1KHCompressor(lzrw1_text::kNoHashMemory);
}

std::size_t TLZR::Encode(std::span<const std::uint8_t> in, std::span<std::uint8_t> output) {
  const std::size_t n = in.size();
  std::fill(hash_.begin(), hash_.end(), -1);
  output[0] = kCompressedFlag;
  BlockWriter block(output.data());
  std::size_t x = 0;
  // The loop gives up once the coded size passes n, since the stored form (n + 1 bytes) would then
  // be smaller.
  while (x < n && block.Position() <= n) {
    const std::size_t run = RunLength(in, x);
    if (run >= kMinRun) {
      block.Run(run, in[x]);
      x += run;
      continue;
    }
    // Fewer than three bytes left can never make a copy, so the bytes past the end that the hash
    // would read cannot change the output.
    if (x + kMinCopy <= n) {
      std::int16_t& slot = hash_[Hash(in[x], in[x + 1], in[x + 2])];
      const std::int16_t candidate = slot;
      slot = static_cast<std::int16_t>(x);
      // A slot of -1 means the hash has not been seen. The window check keeps the distance inside
      // the copy item's 12 bits.
      if (candidate >= 0 && x - candidate < kWindow) {
        const std::size_t m = MatchLength(in, static_cast<std::size_t>(candidate), x);
        if (m >= kMinCopy) {
          block.Copy(x - candidate, m);
          x += m;
          continue;
        }
      }
    }
    block.Literal(in[x]);
    ++x;
  }
  block.Finish();
  if (block.Position() > n) {
    output[0] = kStoredFlag;
    std::copy(in.begin(), in.end(), output.begin() + 1);
    return n + 1;
  }
  return block.Position();
}

std::size_t TLZR::Decode(std::span<const std::uint8_t> block, std::span<std::uint8_t> output) {
  const std::size_t size = block.size();
  // A block shorter than two bytes decodes to nothing.
  if (size < 2) return 0;
  const std::uint8_t* in = block.data();
  std::uint8_t* out = output.data();
  if (in[0] == kStoredFlag) {
    if (size - 1 > kBlockSize) Corrupt("stored data longer than 32768 bytes");
    std::memcpy(out, in + 1, size - 1);
    return size - 1;
  }
  std::size_t pos = 1;
  std::size_t produced = 0;
  unsigned control = 0;
  int bitsLeft = 0;
  // A new control word is read after every 16 items. A clear bit means a one-byte literal, and a
  // set bit means a copy or run.
  while (pos < size) {
    if (bitsLeft == 0) {
      if (size - pos < 2) Corrupt("control word cut short");
      control = (in[pos] << 8) | in[pos + 1];
      pos += 2;
      bitsLeft = 16;
      continue;
    }
    const bool literal = (control & 0x8000) == 0;
    control <<= 1;
    --bitsLeft;
    if (literal) {
      if (produced == kBlockSize) Corrupt("output longer than 32768 bytes");
      out[produced++] = in[pos++];
      continue;
    }
    if (size - pos < 2) Corrupt("item cut short");
    const std::size_t k = (in[pos] << 8) | in[pos + 1];
    const std::size_t distance = k >> 4;
    if (distance == 0) {
      if (size - pos < 4) Corrupt("run item cut short");
      const std::size_t count = ((k & 0x0F) << 8 | in[pos + 2]) + kMinRun;
      if (count > kBlockSize - produced) Corrupt("output longer than 32768 bytes");
      std::memset(out + produced, in[pos + 3], count);
      produced += count;
      pos += 4;
      continue;
    }
    const std::size_t length = (k & 0x0F) + kMinCopy;
    if (distance > produced) Corrupt("copy reaches before the start of the block");
    if (length > kBlockSize - produced) Corrupt("output longer than 32768 bytes");
    const std::uint8_t* from = out + produced - distance;
    std::uint8_t* to = out + produced;
    // The eight-byte pieces can write up to 24 bytes past `to` for an 18-byte copy, so the output
    // must have that much room left.
    if (distance >= 8 && produced + kMaxCopyWrite <= output.size()) {
      // Eight bytes at a time, rounded up into the output's spare room: a source at least eight
      // bytes back is complete before each piece is read.
      for (std::size_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
    } else {
      // Byte by byte: a copy may overlap the bytes it produces.
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    produced += length;
    pos += 2;
  }
  return produced;
}

}  // namespace quorvel
