#include "persist/lzh_match_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::lzh {
namespace {

// For 32 bytes at a and b: bit i of `differ` is set where the bytes differ, bit i of `greater`
// where a's byte is the greater or equal one.
struct Masks {
  std::uint32_t differ;
  std::uint32_t greater;
};

#if defined(__SSE2__)
Masks Compare16(const std::uint8_t* a, const std::uint8_t* b) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const auto equal = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
  const auto notLess = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, y), x)));
  return {equal ^ 0xFFFF, notLess};
}
#else
Masks Compare16(const std::uint8_t* a, const std::uint8_t* b) {
  Masks masks{0, 0};
  for (int i = 0; i < 16; ++i) {
    masks.differ |= static_cast<std::uint32_t>(a[i] != b[i]) << i;
    masks.greater |= static_cast<std::uint32_t>(a[i] >= b[i]) << i;
  }
  return masks;
}
#endif

Masks Compare32(const std::uint8_t* a, const std::uint8_t* b) {
  const Masks low = Compare16(a, b);
  const Masks high = Compare16(a + 16, b + 16);
  return {low.differ | high.differ << 16, low.greater | high.greater << 16};
}

struct Comparison {
  int length;  // of the common prefix, up to kLookAhead
  int above;   // 1 when the key's first differing byte is greater (and when length is kLookAhead)
};

// Compares the strings at key and other when their first `known` bytes are already known to be
// equal, 32 bytes at a time: one round settles nearly every compare, and a second always reaches
// past kLookAhead. The ring has room for the bytes read beyond it. Kept inline (as are the walk's
// parts below) so that two walks stepped in turns interleave instead of calling out.
[[gnu::always_inline]] inline Comparison Compare(const std::uint8_t* key, const std::uint8_t* other, int known) {
  for (int i = known;; i += 32) {
    const auto [differ, greater] = Compare32(key + i, other + i);
    if (differ != 0) {
      // The lowest differing bit gives the order without waiting for its index.
      const int above = (differ & (0 - differ) & greater) != 0;
      return {std::min(i + std::countr_zero(differ), kLookAhead), above};
    }
    if (i + 32 >= kLookAhead) return {kLookAhead, 1};
  }
}

// Selections written with a mask stay free of branches, which the compiler would otherwise bring
// back into the walk.
int Select(bool condition, int ifTrue, int ifFalse) {
  return ifFalse ^ ((ifTrue ^ ifFalse) & -static_cast<int>(condition));
}

// Both children of a node, read at once so that the read need not wait for the choice between them.
std::uint32_t LoadChildren(const std::array<std::int16_t, 2>& children) {
  std::uint32_t pair;
  std::memcpy(&pair, children.data(), sizeof pair);
  return pair;
}

// The lower child is side 0, the higher side 1.
int Child(std::uint32_t pair, int side) {
  return Select(side != 0, static_cast<std::int16_t>(pair >> 16), static_cast<std::int16_t>(pair));
}

// A candidate match as one number: longer wins, and among equally long the nearer, whose
// (p - r) mod kRingSize is the larger. One maximum then applies the whole tie rule.
constexpr int kNearBits = 12;
static_assert(kRingSize == 1 << kNearBits);
int Score(int length, int r, int p) { return (length << kNearBits) | ((p - r) & (kRingSize - 1)); }

}  // namespace

template <int kPlaces>
MatchTrees<kPlaces>::MatchTrees(const std::uint8_t* ring) : ring_(ring) {
  for (auto& pair : children_) pair = {kNil, kNil};
  parent_.fill(kNil);
}

// One insertion's way down its tree. Two of them in different trees depend on nothing of each
// other, so stepping them in turns lets the processor work on both at once. The state is kept
// small so that two walks fit the processor's registers.
template <int kPlaces>
struct MatchTrees<kPlaces>::Walk {
  int r;
  int p;     // the last node reached
  int next;  // the node to reach next, kNil at the end of the way
  int side = kRight;  // of p where next hangs
  // Every string of the subtree reached lies between the last nodes the walk passed on either
  // side, so it shares with the key at least the shorter of their common prefixes (the first byte
  // is common to the whole tree).
  int commonBelow = 1;
  int commonAbove = 1;
  // The bound as it stood one step earlier: still a bound, and the next compare need not wait
  // for the current one to settle where it starts.
  int known = 1;
  // The best match so far as a Score; a whole-length one means the key replaces p.
  int best = 0;
};

template <int kPlaces>
[[gnu::always_inline]] inline typename MatchTrees<kPlaces>::Walk MatchTrees<kPlaces>::Start(int r) {
  children_[r] = {kNil, kNil};
  const int root = kNil + 1 + ring_[r];
  return {.r = r, .p = root, .next = Child(LoadChildren(children_[root]), kRight)};
}

template <int kPlaces>
[[gnu::always_inline]] inline bool MatchTrees<kPlaces>::Step(Walk& walk) const {
  const int next = walk.next;
  if (next == kNil) return false;
  walk.p = next;
  const std::uint32_t children = LoadChildren(children_[next]);
  const auto [length, above] = Compare(ring_ + walk.r, ring_ + next, walk.known);
  walk.known = std::min(walk.commonBelow, walk.commonAbove);
  walk.best = std::max(walk.best, Score(length, walk.r, next));
  if (length == kLookAhead) return false;
  // Selections rather than branches: which way the walk goes is too irregular to predict.
  walk.side = above;  // kRight when not below
  walk.next = Child(children, above);
  walk.commonBelow = Select(above, length, walk.commonBelow);
  walk.commonAbove = Select(above, walk.commonAbove, length);
  return true;
}

template <int kPlaces>
[[gnu::always_inline]] inline void MatchTrees<kPlaces>::Finish(const Walk& walk) {
  const int bestLength = walk.best >> kNearBits;
  match_ = {static_cast<std::uint16_t>(bestLength >= kShortestMatch ? bestLength : 0),
            static_cast<std::uint16_t>(kRingSize - 1 - (walk.best & (kRingSize - 1)))};
  const int r = walk.r;
  const int p = walk.p;
  const auto self = static_cast<std::int16_t>(r);
  if (bestLength != kLookAhead) {
    // The way ended below p, on the side of the key.
    children_[p][walk.side] = self;
    parent_[r] = static_cast<std::int16_t>(p);
    return;
  }
  // r takes the place of p, whose string is the same.
  parent_[r] = parent_[p];
  children_[r] = children_[p];
  parent_[Left(p)] = self;
  parent_[Right(p)] = self;
  const int up = parent_[p];
  children_[up][Right(up) == p ? kRight : kLeft] = self;
  parent_[p] = kNil;
}

template <int kPlaces>
void MatchTrees<kPlaces>::Insert(int r) {
  Walk walk = Start(r);
  while (Step(walk)) {
  }
  Finish(walk);
}

template <int kPlaces>
Found MatchTrees<kPlaces>::InsertTwo(int first, int second) {
  Walk a = Start(first);
  Walk b = Start(second);
  bool goingA = true;
  bool goingB = true;
  while (goingA & goingB) {
    goingA = Step(a);
    goingB = Step(b);
  }
  while (goingA && Step(a)) {
  }
  while (goingB && Step(b)) {
  }
  Finish(a);
  const Found firstMatch = match_;
  Finish(b);
  return firstMatch;
}

template <int kPlaces>
void MatchTrees<kPlaces>::Delete(int p) {
  if (parent_[p] == kNil) return;
  std::int16_t q;
  if (Right(p) == kNil) {
    q = Left(p);
  } else if (Left(p) == kNil) {
    q = Right(p);
  } else {
    // Replace p by its in-order predecessor.
    q = Left(p);
    if (Right(q) != kNil) {
      do {
        q = Right(q);
      } while (Right(q) != kNil);
      Right(parent_[q]) = Left(q);
      parent_[Left(q)] = parent_[q];
      Left(q) = Left(p);
      parent_[Left(p)] = q;
    }
    Right(q) = Right(p);
    parent_[Right(p)] = q;
  }
  parent_[q] = parent_[p];
  const int up = parent_[p];
  children_[up][Right(up) == p ? kRight : kLeft] = q;
  parent_[p] = kNil;
}

template class MatchTrees<kRingSize>;
template class MatchTrees<2 * kRingSize>;

}  // namespace quorvel::lzh
