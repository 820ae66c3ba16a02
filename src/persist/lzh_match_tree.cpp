#include "persist/lzh_match_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quorvel {
namespace {

static_assert(std::endian::native == std::endian::little, "the string compare reads words little-endian");

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

struct Comparison {
  int length;  // of the common prefix, up to kLookAhead
  int above;   // 1 when the key's first differing byte is greater (and when length is kLookAhead)
};

// All ones when the condition holds, else zero: selections written with it stay free of branches,
// which the compiler would otherwise bring back into the walk.
std::uint64_t Mask(bool condition) { return 0 - static_cast<std::uint64_t>(condition); }
int Select(bool condition, int ifTrue, int ifFalse) {
  return ifFalse ^ ((ifTrue ^ ifFalse) & static_cast<int>(Mask(condition)));
}

// Compares the strings at key and other when their first `known` bytes are already known to be
// equal. Sixteen bytes are compared without a branch, which settles most compares at once, and the
// order is taken from the words already read.
Comparison Compare(const std::uint8_t* key, const std::uint8_t* other, int known) {
  for (int i = known; i < lzh::kLookAhead; i += 16) {
    const std::uint64_t keyLow = Load64(key + i);
    const std::uint64_t keyHigh = Load64(key + i + 8);
    const std::uint64_t otherLow = Load64(other + i);
    const std::uint64_t otherHigh = Load64(other + i + 8);
    const std::uint64_t low = keyLow ^ otherLow;
    const std::uint64_t high = keyHigh ^ otherHigh;
    if ((low | high) != 0) {
      const std::uint64_t inLow = Mask(low != 0);
      const int at = i + static_cast<int>(~inLow & 8) + std::countr_zero((low & inLow) | (high & ~inLow)) / 8;
      // With the bytes in reading order, the words compare as the strings do.
      const std::uint64_t keyWord = __builtin_bswap64((keyLow & inLow) | (keyHigh & ~inLow));
      const std::uint64_t otherWord = __builtin_bswap64((otherLow & inLow) | (otherHigh & ~inLow));
      return {std::min(at, lzh::kLookAhead), keyWord > otherWord};
    }
  }
  return {lzh::kLookAhead, 1};
}

// Both children of a node, read at once so that the read need not wait for the choice between them.
std::uint32_t LoadChildren(const std::array<std::int16_t, 2>& children) {
  std::uint32_t pair;
  std::memcpy(&pair, children.data(), sizeof pair);
  return pair;
}

int Child(std::uint32_t pair, int side) { return static_cast<std::int16_t>(pair >> (16 * side)); }

}  // namespace

MatchTrees::MatchTrees(const std::uint8_t* ring) : ring_(ring) {
  for (auto& pair : children_) pair = {kNil, kNil};
  parent_.fill(kNil);
}

void MatchTrees::Insert(int r) {
  const std::uint8_t* key = ring_ + r;
  int p = kNil + 1 + key[0];
  int side = kRight;
  // Every string of the subtree reached lies between the last nodes the walk passed on either
  // side, so it shares with the key at least the shorter of their common prefixes (the first byte
  // is common to the whole tree).
  int commonBelow = 1;
  int commonAbove = 1;
  int bestLength = 0;
  int bestPosition = matchPosition_;
  Left(r) = Right(r) = kNil;
  // The choices below are selections rather than branches: which way the walk goes is too
  // irregular for branch prediction.
  std::uint32_t children = LoadChildren(children_[p]);
  for (;;) {
    const int next = Child(children, side);
    if (next == kNil) {
      children_[p][side] = static_cast<std::int16_t>(r);
      parent_[r] = static_cast<std::int16_t>(p);
      matchLength_ = bestLength;
      matchPosition_ = bestPosition;
      return;
    }
    p = next;
    children = LoadChildren(children_[p]);
    const auto [length, above] = Compare(key, ring_ + p, std::min(commonBelow, commonAbove));
    const int position = ((r - p) & (lzh::kRingSize - 1)) - 1;
    const bool better = (length >= lzh::kShortestMatch) &
                        ((length > bestLength) | ((length == bestLength) & (position < bestPosition)));
    bestPosition = Select(better, position, bestPosition);
    bestLength = Select(better, length, bestLength);
    if (length == lzh::kLookAhead) break;
    side = above;  // kRight when not below
    commonBelow = Select(above, length, commonBelow);
    commonAbove = Select(above, commonAbove, length);
  }
  matchLength_ = bestLength;
  matchPosition_ = bestPosition;
  // r takes the place of p, whose string is the same.
  parent_[r] = parent_[p];
  children_[r] = children_[p];
  const auto self = static_cast<std::int16_t>(r);
  parent_[Left(p)] = self;
  parent_[Right(p)] = self;
  const int up = parent_[p];
  children_[up][Right(up) == p ? kRight : kLeft] = self;
  parent_[p] = kNil;
}

void MatchTrees::Delete(int p) {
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

}  // namespace quorvel
