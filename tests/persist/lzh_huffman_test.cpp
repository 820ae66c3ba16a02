// The adaptive Huffman code on its own: long codes, the rebuild, and what is kept while the tree's
// shape holds keep encoder and decoder in step.

#include "persist/lzh_huffman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <utility>

#include "core/byte_io.h"

namespace quorvel {
namespace {

// Codes the symbols with a fresh tree; returns the bytes.
Bytes EncodeSymbols(const std::vector<int>& symbols) {
  Bytes bytes;
  const ChunkSink sink = [&](std::span<const std::uint8_t> chunk) { bytes.insert(bytes.end(), chunk.begin(), chunk.end()); };
  ByteOutput out(sink);
  BitWriter bits(out);
  AdaptiveHuffman code;
  for (const int s : symbols) code.Encode(s, bits);
  bits.Finish();
  out.Flush();
  return bytes;
}

std::vector<int> DecodeSymbols(const Bytes& bytes, std::size_t count) {
  bool given = false;
  const ChunkSource source = [&] {
    const bool first = !given;
    given = true;
    return first ? std::span<const std::uint8_t>(bytes) : std::span<const std::uint8_t>();
  };
  BitReader bits(source);
  AdaptiveHuffman code;
  std::vector<int> symbols(count);
  for (auto& s : symbols) s = code.Decode(bits);
  return symbols;
}

// Symbol i occurs Fibonacci(i) times, the most frequent first: about the most skewed counts the code
// can meet before its rebuild.
std::vector<int> FibonacciSymbols() {
  std::vector<int> symbols;
  int a = 1;
  int b = 1;
  for (int symbol = 1; symbol <= 20; ++symbol) {
    symbols.insert(symbols.begin(), a, symbol);
    b = std::exchange(a, a + b);
  }
  return symbols;
}

TEST(AdaptiveHuffman, CodesLongerThanSixteenBitsAreWrittenWhole) {
  const std::vector<int> symbols = FibonacciSymbols();

  // Completing each code to a byte shows its length: three bytes hold 17 to 24 bits.
  std::size_t written = 0;
  const ChunkSink count = [&](std::span<const std::uint8_t> chunk) { written += chunk.size(); };
  ByteOutput out(count);
  BitWriter bits(out);
  AdaptiveHuffman code;
  std::size_t longest = 0;
  for (const int s : symbols) {
    const std::size_t before = written;
    code.Encode(s, bits);
    bits.Finish();
    out.Flush();
    longest = std::max(longest, written - before);
  }
  EXPECT_GE(longest, 3u);

  EXPECT_EQ(DecodeSymbols(EncodeSymbols(symbols), symbols.size()), symbols);
}

TEST(AdaptiveHuffman, EncoderAndDecoderRebuildAtTheSameSymbol) {
  // The 32455th symbol rebuilds the tree; run well past it twice.
  std::mt19937 random(9);
  std::vector<int> symbols(70000);
  for (auto& s : symbols) s = static_cast<int>(random() % 300);
  EXPECT_EQ(DecodeSymbols(EncodeSymbols(symbols), symbols.size()), symbols);
}

TEST(AdaptiveHuffman, KeptCodesAndShortcutsFollowTheTreeAsItsShapeSettlesAndChanges) {
  // Even symbols keep the shape for long stretches (the coder's kept codes serve); skewed stretches
  // between them move subtrees all the time, near the root too, and the decoder's shortcuts under
  // the moved places must be mended each time.
  std::mt19937 random(11);
  std::vector<int> symbols;
  for (int stretch = 0; stretch < 6; ++stretch) {
    for (int i = 0; i < 40000; ++i) {
      const auto r = static_cast<int>(random());
      symbols.push_back(stretch % 2 == 0 ? r & 255 : std::countr_zero(static_cast<unsigned>(r) | 1u << 30) * 9 % 314);
    }
  }
  EXPECT_EQ(DecodeSymbols(EncodeSymbols(symbols), symbols.size()), symbols);
}

}  // namespace
}  // namespace quorvel
