#include "persist/lzh.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>

#include "persist/compression_errors.h"
#include "persist/lzh_huffman.h"
#include "persist/lzh_match_tree.h"
#include "persist/lzh_position_code.h"

namespace quorvel {
namespace {

using lzh::kLookAhead;
using lzh::kRingSize;
using lzh::kShortestMatch;

constexpr int kRingMask = kRingSize - 1;
constexpr int kStart = kRingSize - kLookAhead;  // first position written
constexpr int kFirstMatchSymbol = 256 - kShortestMatch;  // symbol = kFirstMatchSymbol + length

// The ring starts with spaces before the first position written and zeros everywhere else (the
// mirror included); those bytes take part in matches like any others.
using Ring = std::array<std::uint8_t, lzh::kRingBytes>;
void StartRing(Ring& ring) {
  ring.fill(0);
  std::fill(ring.begin(), ring.begin() + kStart, ' ');
}

struct EncoderTables {
  Ring ring;
  MatchTrees trees{ring.data()};
  AdaptiveHuffman code;
};

struct DecoderTables {
  Ring ring;
  AdaptiveHuffman code;
};

template <typename Tables>
std::unique_ptr<Tables> MakeTables() try {
  auto tables = std::make_unique<Tables>();
  StartRing(tables->ring);
  return tables;
} catch (const std::bad_alloc&) {
  throw ElzhException(lzrw1_text::kNoLzhMemory);
}

}  // namespace

std::uint64_t TLZH::Encode(const ChunkSource& read, const ChunkSink& write) {
  const auto tables = MakeTables<EncoderTables>();
  Ring& ring = tables->ring;
  MatchTrees& trees = tables->trees;
  ByteInput in(read);
  ByteOutput out(write);
  BitWriter bits(out);

  int r = kStart;
  int s = 0;
  int len = 0;
  for (int c; len < kLookAhead && (c = in.Next()) >= 0; ++len) ring[r + len] = static_cast<std::uint8_t>(c);
  if (len == 0) return 0;
  std::uint64_t coded = len;
  for (int i = 1; i <= kLookAhead; ++i) trees.Insert(r - i);
  trees.Insert(r);

  // Moves the window on by one byte: the oldest string leaves, the one at the new r enters.
  const auto advance = [&] {
    s = (s + 1) & kRingMask;
    r = (r + 1) & kRingMask;
  };
  // Takes the next byte in place of the oldest string, which leaves its tree.
  const auto take = [&](int c) {
    trees.Delete(s);
    ring[s] = static_cast<std::uint8_t>(c);
    if (s < kLookAhead - 1) ring[s + kRingSize] = static_cast<std::uint8_t>(c);
    advance();
  };
  // Two insertions walk at once when the next byte's string goes to another tree and the string
  // that byte replaces is not in this one: neither step then sees the other's changes (the byte
  // taken is not part of any string the first insertion compares). A pair may reach one byte past
  // the current code; the next code then starts with that byte already taken and its match
  // waiting in `early`.
  MatchTrees::Found found = trees.Match();
  std::optional<MatchTrees::Found> early;
  do {
    int matchLength = std::min(found.length, len);
    if (matchLength < kShortestMatch) {
      matchLength = 1;
      tables->code.Encode(ring[early ? (r - 1) & kRingMask : r], bits);  // r is one ahead then
    } else {
      tables->code.Encode(kFirstMatchSymbol + matchLength, bits);
      lzh::EncodePosition(found.position, bits);
    }
    int i = 0;
    if (early) {
      found = *early;
      early.reset();
      i = 1;
    }
    for (int c; i < matchLength && (c = in.Next()) >= 0; ++i) {
      take(c);
      ++coded;
      const int first = r;
      const int second = (r + 1) & kRingMask;
      if (ring[first] != ring[second] && !trees.SameTree(first, s) && (c = in.Next()) >= 0) {
        take(c);
        ++coded;
        const MatchTrees::Found firstMatch = trees.InsertTwo(first, second);
        if (++i < matchLength) {
          found = trees.Match();
        } else {
          found = firstMatch;
          early = trees.Match();
        }
      } else {
        trees.Insert(r);
        found = trees.Match();
      }
    }
    for (; i < matchLength; ++i) {
      trees.Delete(s);
      advance();
      if (--len != 0) {
        trees.Insert(r);
        found = trees.Match();
      }
    }
  } while (len > 0);
  bits.Finish();
  out.Flush();
  return coded;
}

std::uint64_t TLZH::Decode(std::uint64_t length, const ChunkSink& write, const ChunkSource& read) {
  const auto tables = MakeTables<DecoderTables>();
  std::uint8_t* ring = tables->ring.data();
  BitReader bits(read);

  // The decoded bytes are exactly the bytes stored into the ring, so the ring itself is handed on,
  // a piece each time it wraps and once at the end.
  int r = kStart;
  int handedOn = kStart;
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
    int from = (r - static_cast<int>(lzh::DecodePosition(bits)) - 1) & kRingMask;
    if (r + count < kRingSize && from + count <= kRingSize) {
      // Neither end wraps: a plain forward copy, byte by byte since the source may overlap.
      for (int k = 0; k < count; ++k) ring[r + k] = ring[from + k];
      r += count;
    } else {
      for (int k = 0; k < count; ++k) {
        store(ring[from]);
        from = (from + 1) & kRingMask;
      }
    }
    produced += count;
  }
  if (r != handedOn) write(std::span<const std::uint8_t>(ring + handedOn, r - handedOn));
  return produced;
}

}  // namespace quorvel
