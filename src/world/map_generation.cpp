/*
 * Divides a fresh square map among its regions in the fixed order set by MapMaker::Make. First
 * comes random seeding under margin and spacing limits, then growth in step until the map is full,
 * then three kinds of rebalancing. MapMaker writes the map's cell lists directly as a friend, so
 * each cell it claims goes both to SetOwner and to its region's list.
 */
#include "world/map_generation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "core/numeric.h"
#include "core/random.h"

namespace quorvel {

namespace {

constexpr int kSeedTries = 50;     // tries of one seed within an attempt
constexpr int kBalanceLimit = 80;  // iterations of either balancing step

}  // namespace

// One generation; its members are the working data, gone when it is.
class MapMaker {
 public:
  MapMaker(TCustomSquares& map, Random& random) : map_(map), random_(random), n_(map.RegionCount()) {}

  SeedPlacement Make() {
    map_.Clear();
    PrepareWorkingData();
    PrepareRegions();
    SeedPlacement seeds = PlaceSeeds();
    Grow();
    // Growth changes borders without refreshing NeighbourCount. RouteBalance reads that count, so
    // it is made exact here.
    map_.RecountNeighbours();
    Balance();
    for (const int percent : {5, 75, 55, 15, 5}) MixBorders(percent);
    RouteBalance();
    map_.SnapshotOwners();
    return seeds;
  }

 private:
  struct RegionPlan {
    int Area = 0, Target = 0, NeighbourCount = 0, Deficit = 0;
  };
  struct RouteStep {
    int From = 0, To = 0, Amount = 0;
  };

  int Target(int r) const { return targetArea_[r - 1]; }
  std::vector<TBytePoint>& Cells(int r) { return map_.regions_[r - 1].Cells; }
  // SetOwner leaves cell lists to its callers, so Claim keeps the owner grid and the region's list
  // in step.
  void Claim(TBytePoint p, int r) {
    map_.SetOwner(p, static_cast<std::uint8_t>(r));
    Cells(r).push_back(p);
  }

  void PrepareWorkingData() {
    totalCells_ = map_.Width() * map_.Height();
    // On 50 x 50 with 3 regions, each target is 2500 / 3 = 833, and the one leftover cell raises a
    // random region to 834.
    targetArea_.assign(n_, totalCells_ / n_);
    // The cells left over go to consecutive regions from a random one on.
    const int first = random_.Int(n_);
    for (int i = 0; i < totalCells_ % n_; ++i) ++targetArea_[(first + i) % n_];
    // For width 50 and 3 regions, seeds start at least 50 / 3 + 4 = 20 apart.
    minDistance_ = map_.Width() / n_ + 4;
    busy_.assign(n_, false);
    growPos_.assign(n_, 0);
  }

  void PrepareRegions() {
    map_.ResetRegionStats();
    for (int r = 1; r <= n_; ++r) Cells(r).reserve(Target(r));
  }

  // Attempts until every region has a seed, loosening the margin and the distance after each.
  SeedPlacement PlaceSeeds() {
    // Fewer regions get wider margins. On side 50, 4 regions give 50 / 4 / 4 = 3, and 12 regions
    // give 50 / 12 + 1 = 5.
    const int divisor = n_ <= 5 ? 4 : n_ <= 9 ? 2 : 1;
    margin_ = map_.Width() / n_ / divisor + (divisor == 1 ? 1 : 0);
    const int m0 = margin_;
    // Candidate seeds lie on every other column and row, offset by m0 - 1. The spread rx, ry stays
    // fixed by the first margin even as margin_ loosens.
    const int rx = (map_.Width() - 2 * m0) / 2;
    const int ry = (map_.Height() - 2 * m0) / 2;
    SeedPlacement placed;
    for (;;) {
      placed = {{}, margin_, minDistance_};
      // Setting tries back to 1 after an accepted seed allows 49 more consecutive rejections; an
      // attempt ends there or once all seeds are placed.
      for (int tries = 1; std::ssize(placed.Seeds) < n_ && tries <= kSeedTries; ++tries) {
        const int x = 2 * random_.Int(rx) + m0 - 1;
        const int y = 2 * random_.Int(ry) + m0 - 1;
        if (!AcceptsSeed(x, y, placed.Seeds)) continue;
        placed.Seeds.push_back(MakePoint(x, y));
        Claim(placed.Seeds.back(), static_cast<int>(placed.Seeds.size()));
        tries = 1;
      }
      // The limits loosen after every attempt, but the placement returned keeps the limits it was
      // made under. The floors are 3 and 2.
      minDistance_ = std::max(3, minDistance_ - 1);
      margin_ = std::max(2, margin_ - 1);
      if (std::ssize(placed.Seeds) == n_) return placed;
      for (int r = 1; r <= std::ssize(placed.Seeds); ++r) {
        map_.SetOwner(placed.Seeds[r - 1], 0);
        Cells(r).clear();
      }
    }
  }

  bool AcceptsSeed(int x, int y, const std::vector<TBytePoint>& seeds) const {
    if (map_.GetOwner(MakePoint(x, y)) != 0) return false;
    if (x <= margin_ || y <= margin_ || map_.Width() - x <= margin_ || map_.Height() - y <= margin_) return false;
    return std::ranges::all_of(seeds, [&](TBytePoint seed) {
      const long double dx = x - PointX(seed), dy = y - PointY(seed);
      // Distances are rounded before comparing, so with minDistance_ 20 a pair 19.6 apart passes.
      return Round(std::sqrt(dx * dx + dy * dy)) >= minDistance_;
    });
  }

  // Passes in which every region still able to grow takes one free cell, until none can.
  void Grow() {
    bool grew = true;
    while (grew) {
      grew = false;
      for (int r = 1; r <= n_; ++r) {
        if (busy_[r - 1]) continue;
        busy_[r - 1] = true;  // stays set once the region finds no free neighbour at all
        const std::vector<TBytePoint>& cells = Cells(r);
        // The scan resumes at the last cell found with no free neighbour. Cells before it stay
        // surrounded, because growth never frees a cell.
        for (int p = growPos_[r - 1]; p < std::ssize(cells); ++p) {
          // One claim ends the region's turn, so each region gains at most one cell per pass.
          if (const auto free = map_.FindNeighbourOwnedBy(cells[p], 0, random_)) {
            Claim(*free, r);
            busy_[r - 1] = false;
            grew = true;
            break;
          }
          growPos_[r - 1] = p;
        }
      }
    }
  }

  // Moves the surplus of the largest oversized region to its smallest neighbour, over and over.
  void Balance() {
    std::vector<bool> donor(n_, false);
    for (int i = 0; i < kBalanceLimit; ++i) {
      int oversized = 0;
      for (int r = 1; r <= n_; ++r) {
        if (oversized == 0 ? map_.Area(r) > Target(r) : map_.Area(r) > map_.Area(oversized)) oversized = r;
      }
      if (oversized == 0) return;
      int receiver = 0;
      for (int r = 1; r <= n_; ++r) {
        if (!map_.IsNeighbour(oversized, r) || donor[r - 1]) continue;
        if (receiver == 0 || map_.Area(r) < map_.Area(receiver)) receiver = r;
      }
      // When every neighbour has already given, the donor marks are reset and this iteration moves
      // nothing.
      if (receiver == 0) {
        donor.assign(n_, false);
        continue;
      }
      donor[oversized - 1] = true;
      // The donor gives its whole surplus: area 840 with target 834 gives 6. The receiver may
      // become the next oversized region.
      map_.TransferCells(oversized, receiver, map_.Area(oversized) - Target(oversized));
    }
  }

  // Reshapes every border by moving a share of a region to its neighbour and back again.
  void MixBorders(int percent) {
    const double share = std::clamp(percent, 0, 100) / 100.0;
    for (int row = 1; row <= n_; ++row) {
      for (int col = 1; col <= n_; ++col) {
        if (!map_.IsNeighbour(row, col)) continue;
        const int before = map_.Area(row);
        // Area 834 at 75% moves Trunc(625.5) = 625 cells.
        const int count = static_cast<int>(Trunc(before * static_cast<long double>(share)));
        map_.TransferCells(row, col, count);
        // A short transfer leaves areas off target, so Balance repairs them and the return trip is
        // skipped.
        if (map_.Area(row) != before - count) {
          Balance();
          continue;
        }
        const int colBefore = map_.Area(col);
        map_.TransferCells(col, row, count);
        if (map_.Area(col) != colBefore - count) Balance();
      }
    }
  }

  // Pushes the surplus of the largest region along a chain of neighbours, each passing on what it
  // holds above its target.
  void RouteBalance() {
    std::vector<RegionPlan> plan(n_);
    std::vector<int> order(n_);
    std::iota(order.begin(), order.end(), 1);
    const auto refresh = [&] {
      for (int r = 1; r <= n_; ++r) {
        plan[r - 1].Area = map_.Area(r);
        plan[r - 1].NeighbourCount = map_.regions_[r - 1].NeighbourCount;
        plan[r - 1].Deficit = plan[r - 1].Target - plan[r - 1].Area;
      }
      SortByArea(order, plan, 0, n_ - 1);
    };
    for (RegionPlan& region : plan) region.Target = totalCells_ / n_;
    refresh();
    // The remainder cells here go to the largest regions after the first sort, not to the random
    // ones chosen in PrepareWorkingData.
    for (int i = 0; i < totalCells_ % n_; ++i) ++plan[order[i] - 1].Target;

    std::vector<bool> visited;
    std::vector<RouteStep> route;
    for (int iteration = 0; iteration < kBalanceLimit; ++iteration) {
      refresh();
      // The chain starts at the largest region. Each step goes to an unvisited neighbour with the
      // fewest neighbours of its own, the lowest number on ties.
      int cur = order[0];
      visited.assign(n_ + 1, false);
      visited[cur] = true;
      route.clear();
      while (std::ssize(route) < n_) {
        int next = 0;
        for (int s = 1; s <= n_; ++s) {
          if (visited[s] || !map_.IsNeighbour(cur, s)) continue;
          if (next == 0 || plan[s - 1].NeighbourCount < plan[next - 1].NeighbourCount) next = s;
        }
        if (next == 0) break;
        RegionPlan& from = plan[cur - 1];
        RegionPlan& to = plan[next - 1];
        // A region passes on all it holds above target, including what it just received. If the
        // largest holds 840 with target 834, it passes 6, and a neighbour at 830 with target 833
        // then holds 836 and passes 3.
        const int amount = std::max(0, -from.Deficit);
        from.Area -= amount;
        from.Deficit = 0;
        to.Area += amount;
        to.Deficit = to.Target - to.Area;
        route.push_back({cur, next, amount});
        visited[next] = true;
        cur = next;
      }
      for (const RouteStep& step : route) {
        if (step.Amount > 0) map_.TransferCells(step.From, step.To, step.Amount);
      }
      // This test reads the planned areas; the next iteration's refresh reads the real ones from
      // the map.
      if (std::ranges::all_of(plan, [](const RegionPlan& r) { return r.Area == r.Target; })) return;
    }
  }

  // Largest area first; ties fall where this particular quicksort puts them.
  static void SortByArea(std::vector<int>& order, const std::vector<RegionPlan>& plan, int lo, int hi) {
    const auto area = [&](int i) { return plan[order[i] - 1].Area; };
    int i = 0;
    // A descending quicksort with the middle pivot. It recurses on the left part and loops on the
    // right part.
    do {
      i = lo;
      int j = hi;
      const int pivot = area((lo + hi) / 2);
      do {
        while (area(i) > pivot) ++i;
        while (area(j) < pivot) --j;
        if (i <= j) {
          std::swap(order[i], order[j]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (lo < j) SortByArea(order, plan, lo, j);
      lo = i;
    } while (i < hi);
  }

  TCustomSquares& map_;
  Random& random_;
  const int n_;
  int totalCells_ = 0;
  std::vector<int> targetArea_;  // region r at r - 1
  int minDistance_ = 0;
  int margin_ = 0;
  std::vector<bool> busy_;
  std::vector<int> growPos_;
};

SeedPlacement MakeMap(TCustomSquares& map, Random& random) {
  const int side = map.Width();
  if (map.Height() != side || side < 50 || side > kMaxMapSide || map.RegionCount() < 2 || map.RegionCount() > 20) {
    throw std::invalid_argument("a map is made on a square of side 50..100 with 2..20 regions");
  }
  return MapMaker(map, random).Make();
}

}  // namespace quorvel
