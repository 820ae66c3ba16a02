#include "persist/lzh.h"

#include <memory>
#include <new>

#include "persist/compression_errors.h"
#include "persist/lzh_huffman.h"
#include "persist/lzh_match_finder.h"
#include "persist/lzh_position_code.h"

namespace quorvel {

using lzh::Ring;

std::uint64_t TLZH::Decode(std::uint64_t length, const ChunkSink& write, const ChunkSource& read) {
  constexpr int kRingSize = lzh::kRingSize;
  constexpr int kFirstMatchSymbol = 256 - lzh::kShortestMatch;  // symbol = kFirstMatchSymbol + length
  struct Tables {
    Ring ring;
    AdaptiveHuffman code;
  };
  std::unique_ptr<Tables> tables;
  try {
    tables = std::make_unique<Tables>();
  } catch (const std::bad_alloc&) {
    throw ElzhException(lzrw1_text::kNoLzhMemory);
  }

  std::uint8_t* ring = tables->ring.data();
  BitReader bits(read);

  // The decoded bytes are exactly the bytes stored into the ring, so the ring itself is handed on,
  // a piece each time it wraps and once at the end.
  int r = Ring::kStart;
  int handedOn = Ring::kStart;
  const auto store = [&](std::uint8_t byte) {
    ring[r++] = byte;
    if (r == kRingSize) {
      write(std::span<const std::uint8_t>(ring + handedOn, kRingSize - handedOn));
      r = handedOn = 0;
    }
  };
  std::uint64_t produced = 0;
  while (produced < length) {
    const int symbol = tables->code.Decode(bits);
    if (symbol < 256) {
      store(static_cast<std::uint8_t>(symbol));
      ++produced;
      continue;
    }
    const int count = symbol - kFirstMatchSymbol;
    int from = (r - static_cast<int>(lzh::DecodePosition(bits)) - 1) & Ring::kMask;
    if (r + count < kRingSize && from + count <= kRingSize) {
      // Neither end wraps: a plain forward copy, byte by byte since the source may overlap.
      for (int k = 0; k < count; ++k) ring[r + k] = ring[from + k];
      r += count;
    } else {
      for (int k = 0; k < count; ++k) {
        store(ring[from]);
        from = (from + 1) & Ring::kMask;
      }
    }
    produced += count;
  }
  if (r != handedOn) write(std::span<const std::uint8_t>(ring + handedOn, r - handedOn));
  return produced;
}

}  // namespace quorvel
