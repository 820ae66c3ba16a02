#pragma once
// Finds the matches of a share of the search trees, tree after tree. Trees of different first
// bytes never touch each other, and in a window of the input every string lies where its position
// does and stays as it is while it is in a tree, so each tree can take its insertions and
// removals on its own. Several finders then share the trees, each on a thread of its own, and
// each finder walks two trees at once.
//
// The window must give every string the bytes the ring would give it. It does for inputs longer
// than 2 * kLookAhead - 2 bytes; in shorter ones the ring's mirrored bytes still hold their first
// zeros at the end while the bytes they mirror hold spaces, so those inputs go in order through
// the ring (InOrderFinder).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "persist/lzh_match_finder.h"

namespace quorvel::lzh {

using ByteSet = std::array<bool, 256>;

// The input as the strings see it, from position `base` (at least -kLookAhead: the spaces before
// the input) on: the input itself, then what the ring keeps after the input's end.
struct InputView {
  std::span<const std::uint8_t> bytes;
  std::int64_t base;
  const std::uint8_t* At(std::int64_t position) const { return bytes.data() + (position - base); }
};

class ShareFinder {
 public:
  // Keeps the trees of the first bytes marked in `mine`.
  explicit ShareFinder(const ByteSet& mine);

  // At most this many positions a call: a place then never holds two strings at once.
  static constexpr std::int64_t kMaxPositions = WindowStrings::kPlaces - kRingSize;

  // Finds the matches of the positions [from, to) whose first byte is its own, writing each one's
  // at found[position - from]. Calls go on from where the last one ended, starting at 0. `input`
  // reaches from position from - kRingSize - kLookAhead (or its start) to to + kLookAhead + 31.
  void Find(const InputView& input, std::int64_t from, std::int64_t to, Found* found);

 private:
  void Sort(const InputView& input, std::int64_t from, std::int64_t to);
  void Run(const InputView& input, std::int64_t from, Found* found);

  ByteSet mine_;
  MatchTrees<WindowStrings> trees_{WindowStrings{}};
  // The insertions and removals of the current call, tree after tree and in order within a tree:
  // twice the position relative to `from`, plus one for an insertion.
  std::vector<std::int32_t> operations_;
  std::array<std::int32_t, 257> treeStart_{};
};

}  // namespace quorvel::lzh
