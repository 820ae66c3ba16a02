#pragma once
// Finds the matches of a share of the search trees, tree after tree. Trees of different first
// bytes never touch each other, and a string does not change while it is in a tree, so each
// tree can take its insertions and removals on its own as long as every string it meets is in
// place. The finder keeps them in a ring twice the coder's: a call copies in the bytes of its
// positions, and the strings of the last kRingSize positions before them stay where they are.
// Several finders then share the trees, each walking two of its trees at once.
//
// The strings must read what the coder's ring gives them. They do in inputs longer than
// 2 * kLookAhead - 2 bytes; in shorter ones the coder's ring still holds its first zeros where it
// mirrors its start at its end while the start holds spaces, so those inputs go in order through
// a ring of the coder's size (InOrderFinder).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "persist/lzh_match_finder.h"

namespace quorvel::lzh {

using ByteSet = std::array<bool, 256>;

// The input as the strings see it, from position `base` (at least -kLookAhead: the spaces before
// the input) on: the input itself, then what the coder's ring keeps after the input's end.
struct InputView {
  std::span<const std::uint8_t> bytes;
  std::int64_t base;
  std::uint8_t operator[](std::int64_t position) const { return bytes[position - base]; }
};

class ShareFinder {
 public:
  static constexpr int kPlaces = 2 * kRingSize;
  // A step removes the string this many positions older than the one it inserts.
  static constexpr int kLifetime = kRingSize - kLookAhead + 1;
  // At most this many positions a call, so that the ring holds every string the call meets.
  static constexpr std::int64_t kMaxPositions = kPlaces - kLifetime - kReach;

  // Keeps the trees of the first bytes marked in `mine`.
  explicit ShareFinder(const ByteSet& mine);

  // Finds the matches of the positions [from, to) whose first byte is its own, writing each one's
  // at found[position - from]. Calls go on from where the last one ended, starting at 0. `input`
  // reaches from position from - kLifetime (or its start) to to + kReach - 1.
  void Find(const InputView& input, std::int64_t from, std::int64_t to, Found* found);

 private:
  void Copy(const InputView& input, std::int64_t to);
  void Sort(std::int64_t from, std::int64_t to);
  void Run(std::int64_t from, Found* found);

  ByteSet mine_;
  std::array<std::uint8_t, kPlaces + kReach> ring_{};
  MatchTrees<kPlaces> trees_{ring_.data()};
  std::int64_t copied_ = -kLookAhead;  // the ring holds the positions before this one
  // The insertions and removals of the current call, tree after tree and in order within a tree:
  // twice the position relative to `from`, plus one for an insertion.
  std::vector<std::int32_t> operations_;
  std::array<std::int32_t, 257> treeStart_{};
};

}  // namespace quorvel::lzh
