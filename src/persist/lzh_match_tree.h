#pragma once
// Match search of the LZH encoder: for each first byte one binary search tree of ring positions,
// ordered by the 60-byte strings that start there. Which match an insertion reports decides the
// encoder's bytes, so the walk, the tie rule and the deletion follow the classic coder exactly.

#include <array>
#include <cstdint>

namespace quorvel {

namespace lzh {
inline constexpr int kRingSize = 4096;     // N
inline constexpr int kLookAhead = 60;      // F: look-ahead size and longest match
inline constexpr int kShortestMatch = 3;   // shorter matches are sent as literals
// The ring with its first kLookAhead - 1 bytes mirrored after its end, plus room for comparing
// eight bytes at a time.
inline constexpr int kRingBytes = kRingSize + kLookAhead - 1 + 8;
}  // namespace lzh

class MatchTrees {
 public:
  explicit MatchTrees(const std::uint8_t* ring);

  // Inserts the string at r and reports the longest match among the nodes on its search path
  // (the nearer one among equally long). A node whose 60 bytes all equal leaves the tree for r.
  void Insert(int r);
  // Removes position p; a position not in any tree is ignored.
  void Delete(int p);

  int MatchLength() const { return matchLength_; }
  // Distance minus one (0..4094) of the reported match.
  int MatchPosition() const { return matchPosition_; }

 private:
  static constexpr int kNil = lzh::kRingSize;

  const std::uint8_t* ring_;
  std::array<int, lzh::kRingSize + 1> left_;
  std::array<int, lzh::kRingSize + 1 + 256> right_;  // kRingSize + 1 + b is the root of byte b
  std::array<int, lzh::kRingSize + 1> parent_;
  int matchLength_ = 0;
  int matchPosition_ = 0;
};

}  // namespace quorvel
