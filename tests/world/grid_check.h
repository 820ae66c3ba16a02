/*
 * BordersExact walks every cell once and counts its four sides into a table by the cell's owner
 * and the neighbour's owner or an extra edge column. It then compares that table and each cell's
 * same-owner count with what the grid stores. RegionsExact runs it first and then checks the cell
 * lists, total area and NeighbourCount. Both return an AssertionResult naming the first mismatch,
 * so tests can wrap them in EXPECT_TRUE or ASSERT_TRUE and see which figure drifted.
 */
#pragma once
// Brute-force recounts of what the map grid keeps incrementally, for tests of the grid and of map
// generation.

#include <gtest/gtest.h>

#include <vector>

#include "world/map_grid.h"

namespace quorvel::testing_support {

// SameNeighbours of every cell and every Borders entry (other regions and the map edge) against a
// recount from the owners, and IsNeighbour symmetric and agreeing with the recount.
inline ::testing::AssertionResult BordersExact(const TCustomSquares& map) {
  const int n = map.RegionCount();
  // Rows are owners 0..n and columns are owners 1..n, with column n + 1 for the map edge. Row 0,
  // for unowned cells, is filled but never compared, and column 0 stays zero because a side toward
  // an unowned cell is no border.
  std::vector<std::vector<int>> borders(n + 1, std::vector<int>(n + 2, 0));  // [r][s], edge at n + 1
  for (int x = 0; x < map.Width(); ++x) {
    for (int y = 0; y < map.Height(); ++y) {
      const TBytePoint p = MakePoint(x, y);
      const int owner = map.GetOwner(p);
      int same = 0;
      // An off-grid side counts only as edge. An on-grid side adds to same when the owners match,
      // so two unowned cells count as same neighbours too.
      const auto side = [&](bool exists, TBytePoint q) {
        if (!exists) {
          borders[owner][n + 1] += 1;
          return;
        }
        same += map.GetOwner(q) == owner;
        if (map.GetOwner(q) != 0) borders[owner][map.GetOwner(q)] += 1;
      };
      side(x > 0, MakePoint(x - 1, y));
      side(y > 0, MakePoint(x, y - 1));
      side(x < map.Width() - 1, MakePoint(x + 1, y));
      side(y < map.Height() - 1, MakePoint(x, y + 1));
      if (map.Square(p).SameNeighbours != same) {
        return ::testing::AssertionFailure() << "SameNeighbours of (" << x << ", " << y << ") is "
                                             << int{map.Square(p).SameNeighbours} << ", recount " << same;
      }
    }
  }
  for (int r = 1; r <= n; ++r) {
    const std::vector<std::uint16_t>& kept = map.Region(r).Borders;
    // Borders holds n + 1 entries: region s at index s - 1 and the map edge at index n. A region's
    // own entry is never checked.
    if (kept[n] != borders[r][n + 1]) {
      return ::testing::AssertionFailure() << "edge border of " << r << " is " << kept[n] << ", recount "
                                           << borders[r][n + 1];
    }
    for (int s = 1; s <= n; ++s) {
      if (s == r) continue;
      if (kept[s - 1] != borders[r][s]) {
        return ::testing::AssertionFailure() << "border of " << r << " with " << s << " is " << kept[s - 1]
                                             << ", recount " << borders[r][s];
      }
      // IsNeighbour must be true exactly when at least one shared side was counted, and it must
      // agree in both orders.
      if (map.IsNeighbour(r, s) != (borders[r][s] > 0) || map.IsNeighbour(r, s) != map.IsNeighbour(s, r)) {
        return ::testing::AssertionFailure() << "IsNeighbour(" << r << ", " << s << ") wrong";
      }
    }
    if (map.IsNeighbour(r, r)) return ::testing::AssertionFailure() << r << " borders itself";
  }
  return ::testing::AssertionSuccess();
}

// Borders as above, and every region's cell list holding exactly its cells, each once, and its
// NeighbourCount right.
inline ::testing::AssertionResult RegionsExact(const TCustomSquares& map) {
  if (auto borders = BordersExact(map); !borders) return borders;
  // One counter per cell, indexed x * Height + y, to catch a cell listed twice across all regions.
  std::vector<int> listed(map.Width() * map.Height(), 0);
  int total = 0;
  for (int r = 1; r <= map.RegionCount(); ++r) {
    for (const TBytePoint p : map.Region(r).Cells) {
      if (map.GetOwner(p) != r) return ::testing::AssertionFailure() << "region " << r << " lists a cell it lacks";
      if (++listed[PointX(p) * map.Height() + PointY(p)] > 1) {
        return ::testing::AssertionFailure() << "region " << r << " lists a cell twice";
      }
    }
    // The summed areas are compared with the owned-cell count at the end; with the owner and
    // duplicate checks, this proves every owned cell is listed exactly once.
    total += map.Area(r);
    int neighbours = 0;
    for (int s = 1; s <= map.RegionCount(); ++s) neighbours += map.IsNeighbour(r, s);
    if (map.Region(r).NeighbourCount != neighbours) {
      return ::testing::AssertionFailure() << "NeighbourCount of " << r << " is " << map.Region(r).NeighbourCount
                                           << ", recount " << neighbours;
    }
  }
  int owned = 0;
  for (int x = 0; x < map.Width(); ++x) {
    for (int y = 0; y < map.Height(); ++y) owned += map.GetOwner(MakePoint(x, y)) != 0;
  }
  if (owned != total) return ::testing::AssertionFailure() << owned << " owned cells, " << total << " listed";
  return ::testing::AssertionSuccess();
}

}  // namespace quorvel::testing_support
