#pragma once
// Match search of the LZH encoder: for each first byte one binary search tree of ring positions,
// ordered by the 60-byte strings that start there. Which match an insertion reports decides the
// encoder's bytes, so the walk, the tie rule and the deletion follow the classic coder exactly.

#include <array>
#include <cstdint>

namespace quorvel::lzh {

inline constexpr int kRingSize = 4096;     // N
inline constexpr int kLookAhead = 60;      // F: look-ahead size and longest match
inline constexpr int kShortestMatch = 3;   // shorter matches are sent as literals
// Bytes a comparison may read from the start of a string: it compares 32 bytes at a time.
inline constexpr int kReach = kLookAhead + 32;
// The ring with its first kLookAhead - 1 bytes mirrored after its end, plus room for comparing.
inline constexpr int kRingBytes = kRingSize + kReach - 1;

// The longest match among the nodes on an insertion's search path (the nearer one among equally
// long); length 0 when none reaches kShortestMatch.
struct Found {
  std::uint16_t length;
  std::uint16_t position;  // distance minus one (0..4094)
};

// The nodes are numbered by their places in a ring of kPlaces bytes, where their strings lie: the
// ring mirrors at least its first kLookAhead - 1 bytes after its end and has room for comparing
// 32 bytes at a time beyond them.
template <int kPlaces>
class MatchTrees {
 public:
  explicit MatchTrees(const std::uint8_t* ring);

  // Inserts the string at ring place r and reports its match. A node whose 60 bytes all equal
  // leaves the tree for r.
  void Insert(int r);
  // Inserts first, then second, as two Insert calls would: returns first's match and reports
  // second's. The two must go to different trees (their first bytes differ): their walks then
  // overlap.
  Found InsertTwo(int first, int second);
  // Whether place p holds a node.
  bool Holds(int p) const { return parent_[p] != kNil; }
  // Removes place p; a place not in any tree is ignored.
  void Delete(int p);

  // The match of the last insertion.
  Found Match() const { return match_; }

 private:
  static constexpr int kNil = kPlaces;

  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;
  std::int16_t& Left(int p) { return children_[p][kLeft]; }
  std::int16_t& Right(int p) { return children_[p][kRight]; }

  struct Walk;
  Walk Start(int r);
  bool Step(Walk& walk) const;
  void Finish(const Walk& walk);

  const std::uint8_t* ring_;
  // Lower and higher child of each place; kNil + 1 + b is the root of byte b's tree, which hangs
  // its tree on the higher side. 16-bit entries keep the tables in the first-level cache.
  std::array<std::array<std::int16_t, 2>, kNil + 1 + 256> children_;
  std::array<std::int16_t, kNil + 1> parent_;
  Found match_{};
};

}  // namespace quorvel::lzh
