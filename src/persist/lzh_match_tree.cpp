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

// Length of the common prefix of the strings at a and b, up to kLookAhead, when their first
// `known` bytes are already known to be equal. Sixteen bytes are compared without a branch, which
// settles most compares at once.
int CommonLength(const std::uint8_t* a, const std::uint8_t* b, int known) {
  for (int i = known; i < lzh::kLookAhead; i += 16) {
    const std::uint64_t low = Load64(a + i) ^ Load64(b + i);
    const std::uint64_t high = Load64(a + i + 8) ^ Load64(b + i + 8);
    if ((low | high) != 0) {
      const int at = i + std::countr_zero(low) / 8 + (low == 0 ? std::countr_zero(high) / 8 : 0);
      return std::min(at, lzh::kLookAhead);
    }
  }
  return lzh::kLookAhead;
}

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
  std::array<int, 2> common = {1, 1};
  int bestLength = 0;
  int bestPosition = matchPosition_;
  Left(r) = Right(r) = kNil;
  // The choices below are selections rather than branches: which way the walk goes is too
  // irregular for branch prediction.
  for (;;) {
    const int next = children_[p][side];
    if (next == kNil) {
      children_[p][side] = static_cast<std::int16_t>(r);
      parent_[r] = static_cast<std::int16_t>(p);
      matchLength_ = bestLength;
      matchPosition_ = bestPosition;
      return;
    }
    p = next;
    const int length = CommonLength(key, ring_ + p, std::min(common[kLeft], common[kRight]));
    const int position = ((r - p) & (lzh::kRingSize - 1)) - 1;
    const bool better = length >= lzh::kShortestMatch &&
                        (length > bestLength || (length == bestLength && position < bestPosition));
    bestPosition = better ? position : bestPosition;
    bestLength = better ? length : bestLength;
    if (length == lzh::kLookAhead) break;
    side = key[length] >= ring_[p + length];  // kRight when not below
    common[1 - side] = length;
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
