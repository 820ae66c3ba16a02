#pragma once
// LZRW1/KH block coder: a byte-aligned LZ77 coder with a 4095-byte window that codes blocks of at
// most 32768 bytes independently. Saved games depend on its exact bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

class TLZR {
 public:
  // Raises ELzrw1KHCompressor when the hash table cannot be had.
  TLZR();

  static constexpr std::size_t kBlockSize = 32768;
  // The compressed form may run this far past the input length before the encoder stores instead.
  static constexpr std::size_t kEncodeSlack = 6;
  static constexpr std::uint8_t kCompressedFlag = 0x40;
  static constexpr std::uint8_t kStoredFlag = 0x80;

  // Codes input (at most kBlockSize bytes) into output, which holds at least input.size() +
  // kEncodeSlack bytes; returns the block length.
  std::size_t Encode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

  // Decodes one block into output (at least kBlockSize bytes; a few more let copies run faster);
  // returns the bytes produced. A block
  // that would produce more than kBlockSize bytes, copies from before its start or ends inside an
  // item raises ELzrw1Exception.
  static std::size_t Decode(std::span<const std::uint8_t> block, std::span<std::uint8_t> output);

 private:
  std::vector<std::int16_t> hash_;  // 4096 positions, -1 for empty
};

}  // namespace quorvel
