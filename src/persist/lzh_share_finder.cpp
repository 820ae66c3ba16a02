#include "persist/lzh_share_finder.h"

namespace quorvel::lzh {
namespace {

int Place(std::int64_t position) { return static_cast<int>(position & (WindowStrings::kPlaces - 1)); }

// A step removes the string kRingSize - kLookAhead + 1 positions older than the one it inserts.
constexpr std::int64_t kLifetime = kRingSize - kLookAhead + 1;

}  // namespace

ShareFinder::ShareFinder(const ByteSet& mine) : mine_(mine) {}

void ShareFinder::Find(const InputView& input, std::int64_t from, std::int64_t to, Found* found) {
  Sort(input, from, to);
  Run(input, from, found);
}

// Lists each step's removal, then its insertion, tree after tree. At step 0 the strings before the
// first position enter first, nearest first.
void ShareFinder::Sort(const InputView& input, std::int64_t from, std::int64_t to) {
  std::vector<std::int32_t> steps;
  std::vector<std::uint8_t> trees;
  steps.reserve(static_cast<std::size_t>(2 * (to - from) + kLookAhead));
  trees.reserve(steps.capacity());
  const auto add = [&](std::int64_t position, bool insertion) {
    steps.push_back(static_cast<std::int32_t>(2 * (position - from) + insertion));
    trees.push_back(*input.At(position));
  };
  for (std::int64_t position = from; position < to; ++position) {
    if (position == 0) {
      for (int i = 1; i <= kLookAhead; ++i) add(-i, true);
    } else if (position - kLifetime >= -kLookAhead) {
      add(position - kLifetime, false);
    }
    add(position, true);
  }
  std::array<std::int32_t, 257> count{};
  for (const std::uint8_t tree : trees) ++count[tree + 1];
  for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
  treeStart_ = count;
  operations_.resize(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) operations_[count[trees[i]]++] = steps[i];
}

void ShareFinder::Run(const InputView& input, std::int64_t from, Found* found) {
  const auto place = [&](std::int32_t op) { return Place(from + (op >> 1)); };
  const auto key = [&](std::int32_t op) { return input.At(from + (op >> 1)); };
  // The strings before the input have no match to report.
  const auto report = [&](std::int32_t op, Found match) {
    if (op >= 0) found[op >> 1] = match;
  };
  const auto one = [&](std::int32_t op) {
    if (op & 1) {
      trees_.Insert(place(op), key(op));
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
    const Found first = trees_.InsertTwo(place(x), key(x), place(y), key(y));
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
