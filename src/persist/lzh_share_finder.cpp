#include "persist/lzh_share_finder.h"

namespace quorvel::lzh {
namespace {

int Place(std::int64_t position) { return static_cast<int>(position & (ShareFinder::kPlaces - 1)); }

}  // namespace

ShareFinder::ShareFinder(const ByteSet& mine) : mine_(mine) {}

void ShareFinder::Find(const InputView& input, std::int64_t from, std::int64_t to, Found* found) {
  Copy(input, to);
  Sort(from, to);
  Run(from, found);
}

// Puts the bytes up to the end of the last string's comparison in place, over strings that have
// left their trees, and mirrors the ring's start after its end.
void ShareFinder::Copy(const InputView& input, std::int64_t to) {
  for (; copied_ < to + kReach; ++copied_) {
    const int place = Place(copied_);
    ring_[place] = input[copied_];
    if (place < kReach) ring_[place + kPlaces] = ring_[place];
  }
}

// Lists each step's removal, then its insertion, tree after tree: counts the operations of each
// tree, then puts each in its place. At step 0 the strings before the first position enter
// first, nearest first.
void ShareFinder::Sort(std::int64_t from, std::int64_t to) {
  const auto forEach = [&](const auto& visit) {
    for (std::int64_t position = from; position < to; ++position) {
      if (position == 0) {
        for (int i = 1; i <= kLookAhead; ++i) visit(-i, true);
      } else if (position - kLifetime >= -kLookAhead) {
        visit(position - kLifetime, false);
      }
      visit(position, true);
    }
  };
  std::array<std::int32_t, 257> next{};
  const auto tree = [&](std::int64_t position) { return ring_[Place(position)]; };
  forEach([&](std::int64_t position, bool) { ++next[tree(position) + 1]; });
  for (int b = 0; b < 256; ++b) next[b + 1] += next[b];
  treeStart_ = next;
  operations_.resize(static_cast<std::size_t>(next[256]));
  forEach([&](std::int64_t position, bool insertion) {
    operations_[next[tree(position)]++] = static_cast<std::int32_t>(2 * (position - from) + insertion);
  });
}

void ShareFinder::Run(std::int64_t from, Found* found) {
  const auto place = [&](std::int32_t op) { return Place(from + (op >> 1)); };
  // The strings before the input have no match to report.
  const auto report = [&](std::int32_t op, Found match) {
    if (op >= 0) found[op >> 1] = match;
  };
  const auto one = [&](std::int32_t op) {
    if (op & 1) {
      trees_.Insert(place(op));
      report(op, trees_.Match());
    } else {
      trees_.Delete(place(op));
    }
  };

  // Two lanes, each taking the next tree of the share when its own is done.
  struct Lane {
    const std::int32_t* next = nullptr;
    const std::int32_t* end = nullptr;
  };
  int tree = 0;
  const auto refill = [&](Lane& lane) {
    for (; lane.next == lane.end; ++tree) {
      if (tree == 256) return false;
      if (mine_[tree]) lane = {operations_.data() + treeStart_[tree], operations_.data() + treeStart_[tree + 1]};
    }
    return true;
  };
  Lane a;
  Lane b;
  bool haveA = refill(a);
  bool haveB = refill(b);
  while (haveA && haveB) {
    const std::int32_t x = *a.next;
    const std::int32_t y = *b.next;
    if ((x & y & 1) == 0) {
      // Removals go alone.
      if ((x & 1) == 0) {
        one(x);
        ++a.next;
        haveA = refill(a);
      } else {
        one(y);
        ++b.next;
        haveB = refill(b);
      }
      continue;
    }
    const Found first = trees_.InsertTwo(place(x), place(y));
    report(x, first);
    report(y, trees_.Match());
    ++a.next;
    ++b.next;
    haveA = refill(a);
    haveB = refill(b);
  }
  Lane& rest = haveA ? a : b;
  if (haveA || haveB) {
    do {
      one(*rest.next++);
    } while (refill(rest));
  }
}

}  // namespace quorvel::lzh
