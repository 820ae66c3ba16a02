// The LZH match search: two finders sharing the trees, tree after tree, report exactly the matches
// of the search in order through the ring, and the encoder's output does not depend on how its
// input arrives.

#include <gtest/gtest.h>

#include <vector>

#include "persist/lzh.h"
#include "persist/lzh_input.h"
#include "persist/lzh_match_finder.h"
#include "persist/lzh_share_finder.h"
#include "test_data.h"

namespace quorvel {
namespace {

// Hands out the input in spans of at most `size` bytes, then empty spans once it is used up. It
// captures `bytes` by reference, so the caller must keep it alive.
ChunkSource ChunksOf(const Bytes& bytes, std::size_t size) {
  return [&bytes, size, at = std::size_t{0}]() mutable {
    const std::size_t n = std::min(size, bytes.size() - at);
    const auto chunk = std::span<const std::uint8_t>(bytes).subspan(at, n);
    at += n;
    return chunk;
  };
}

// The reference answer: one InOrderFinder fed 32768 positions at a time. Each call sees the whole
// rest of the input and writes into the results for positions from..to.
std::vector<lzh::Found> InOrder(const Bytes& input) {
  constexpr std::int64_t kPiece = 32768;
  const auto n = std::ssize(input);
  std::vector<lzh::Found> found(input.size());
  const auto finder = std::make_unique<lzh::InOrderFinder>();
  for (std::int64_t from = 0; from < n; from += kPiece) {
    const std::int64_t to = std::min(from + kPiece, n);
    finder->Find(std::span<const std::uint8_t>(input).subspan(from), from, to, found.data() + from);
  }
  return found;
}

TEST(LzhMatchFinders, SharedTreesFindWhatTheOrderedSearchFinds) {
  Bytes mixed = test::Text(60000, 1);
  for (const Bytes& part : {test::Runs(30000, 2), test::Noise(20000, 3), test::Text(40000, 4)}) {
    mixed.insert(mixed.end(), part.begin(), part.end());
  }
  // The shortest input the window serves, one whose end the ring still holds from its first
  // contents, and a long one.
  for (const Bytes& input : {test::Text(2 * lzh::kLookAhead - 1, 5), test::Runs(3000, 6), mixed}) {
    const std::vector<lzh::Found> expected = InOrder(input);

    const ChunkSource source = ChunksOf(input, input.size());
    lzh::Input window(source);
    window.ReadTo(std::ssize(input) + 1);
    lzh::ByteSet odd{};
    lzh::ByteSet even{};
    for (int b = 0; b < 256; ++b) (b % 2 ? odd : even)[b] = true;
    // Two finders split the positions by the parity of their byte: shares[0] takes even bytes,
    // shares[1] odd ones.
    const auto shares = std::array{std::make_unique<lzh::ShareFinder>(even), std::make_unique<lzh::ShareFinder>(odd)};
    std::array<std::vector<lzh::Found>, 2> found{std::vector<lzh::Found>(input.size()),
                                                 std::vector<lzh::Found>(input.size())};
    // Positions go in steps of kMaxPositions, the most one Find call handles.
    for (std::int64_t from = 0; from < std::ssize(input); from += lzh::ShareFinder::kMaxPositions) {
      const std::int64_t to = std::min<std::int64_t>(from + lzh::ShareFinder::kMaxPositions, std::ssize(input));
      for (int i = 0; i < 2; ++i) shares[i]->Find(window.View(), from, to, found[i].data() + from);
    }

    for (std::size_t position = 0; position < input.size(); ++position) {
      // The byte's parity picks the finder that owned this position, and its match must equal the
      // ordered search in both length and distance.
      const lzh::Found& match = found[input[position] % 2][position];
      ASSERT_EQ(match.length, expected[position].length) << "size " << input.size() << " position " << position;
      ASSERT_EQ(match.position, expected[position].position) << "size " << input.size() << " position " << position;
    }
  }
}

// The same text, whole or in 777-byte chunks, must give byte-identical output, and Encode returns
// the number of input bytes it consumed.
TEST(LzhMatchFinders, OutputDoesNotDependOnHowTheInputArrives) {
  const Bytes input = test::Text(300000, 7);
  Bytes whole;
  Bytes pieces;
  const auto collect = [](Bytes& into) {
    return [&into](std::span<const std::uint8_t> chunk) { into.insert(into.end(), chunk.begin(), chunk.end()); };
  };
  EXPECT_EQ(TLZH().Encode(ChunksOf(input, input.size()), collect(whole)), input.size());
  EXPECT_EQ(TLZH().Encode(ChunksOf(input, 777), collect(pieces)), input.size());
  EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace quorvel
