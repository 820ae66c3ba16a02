#include "persist/lzh_match_tree.h"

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

// Length of the common prefix of the strings at a and b, both known to share their first byte,
// up to kLookAhead.
int CommonLength(const std::uint8_t* a, const std::uint8_t* b) {
  for (int i = 1; i < lzh::kLookAhead; i += 8) {
    const std::uint64_t diff = Load64(a + i) ^ Load64(b + i);
    if (diff != 0) {
      const int at = i + std::countr_zero(diff) / 8;
      return at < lzh::kLookAhead ? at : lzh::kLookAhead;
    }
  }
  return lzh::kLookAhead;
}

}  // namespace

MatchTrees::MatchTrees(const std::uint8_t* ring) : ring_(ring) {
  right_.fill(kNil);
  left_.fill(kNil);
  parent_.fill(kNil);
}

void MatchTrees::Insert(int r) {
  const std::uint8_t* key = ring_ + r;
  int p = kNil + 1 + key[0];
  bool greater = true;
  left_[r] = right_[r] = kNil;
  matchLength_ = 0;
  for (;;) {
    int& next = greater ? right_[p] : left_[p];
    if (next == kNil) {
      next = r;
      parent_[r] = p;
      return;
    }
    p = next;
    const int length = CommonLength(key, ring_ + p);
    if (length >= lzh::kShortestMatch) {
      const int position = ((r - p) & (lzh::kRingSize - 1)) - 1;
      if (length > matchLength_) {
        matchPosition_ = position;
        matchLength_ = length;
        if (length == lzh::kLookAhead) break;
      } else if (length == matchLength_ && position < matchPosition_) {
        matchPosition_ = position;
      }
    }
    greater = key[length] >= ring_[p + length];
  }
  // r takes the place of p, whose string is the same.
  parent_[r] = parent_[p];
  left_[r] = left_[p];
  right_[r] = right_[p];
  parent_[left_[p]] = r;
  parent_[right_[p]] = r;
  if (right_[parent_[p]] == p) {
    right_[parent_[p]] = r;
  } else {
    left_[parent_[p]] = r;
  }
  parent_[p] = kNil;
}

void MatchTrees::Delete(int p) {
  if (parent_[p] == kNil) return;
  int q;
  if (right_[p] == kNil) {
    q = left_[p];
  } else if (left_[p] == kNil) {
    q = right_[p];
  } else {
    // Replace p by its in-order predecessor.
    q = left_[p];
    if (right_[q] != kNil) {
      do {
        q = right_[q];
      } while (right_[q] != kNil);
      right_[parent_[q]] = left_[q];
      parent_[left_[q]] = parent_[q];
      left_[q] = left_[p];
      parent_[left_[p]] = q;
    }
    right_[q] = right_[p];
    parent_[right_[p]] = q;
  }
  parent_[q] = parent_[p];
  if (right_[parent_[p]] == p) {
    right_[parent_[p]] = q;
  } else {
    left_[parent_[p]] = q;
  }
  parent_[p] = kNil;
}

}  // namespace quorvel
