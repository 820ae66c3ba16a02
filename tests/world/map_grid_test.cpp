/*
 * Tests TSquares, the grid of cell owners that keeps per-cell SameNeighbours and, per region,
 * Borders, cell lists and NeighbourCount current while SetOwner and TransferCells change owners.
 * Picture and RandomMap set owners cell by cell and then call RebuildRegions so the lists match.
 * Small drawn maps pin single queries and transfers. Long random runs and a TMapGrid round trip
 * are then compared with the brute-force recounts of grid_check.h after each change.
 */
#include "world/map_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/byte_io.h"
#include "core/random.h"
#include "grid_check.h"

namespace quorvel {
namespace {

using testing_support::BordersExact;
using testing_support::RegionsExact;

// A map drawn as rows of letters: 'A' is region 1, '.' no owner.
TSquares Picture(const std::vector<std::string>& rows, int regionCount) {
  // Width comes from the first row and height from the row count, so every row must be as long as
  // the first.
  TSquares map(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), regionCount);
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      const char c = rows[y][x];
      // Letters map to region numbers by offset from 'A': 'C' becomes 3.
      map.SetOwner(MakePoint(x, y), c == '.' ? 0 : c - 'A' + 1);
    }
  }
  // SetOwner leaves the cell lists stale, so the rebuild is needed before any list or area query.
  map.RebuildRegions();
  return map;
}

// Owners are gathered column by column; the order only needs to be the same in every call being
// compared.
std::vector<std::uint8_t> Owners(const TSquares& map) {
  std::vector<std::uint8_t> owners;
  for (int x = 0; x < map.Width(); ++x) {
    for (int y = 0; y < map.Height(); ++y) owners.push_back(map.GetOwner(MakePoint(x, y)));
  }
  return owners;
}

// Every cell owned, by a random region.
TSquares RandomMap(int width, int height, int regionCount, Random& random) {
  TSquares map(width, height, regionCount);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) map.SetOwner(MakePoint(x, y), 1 + random.Int(regionCount));
  }
  map.RebuildRegions();
  return map;
}

TEST(MapGridTest, FreshGridCountsGridNeighboursAndNoBorders) {
  const TSquares map(4, 3, 2);
  // A fresh grid has one owner everywhere, so SameNeighbours is the number of on-grid sides: 2 in
  // corners, 3 on edges and 4 inside.
  const std::vector<std::string> expected = {"2332", "3443", "2332"};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(map.Square(MakePoint(x, y)).SameNeighbours, expected[y][x] - '0') << x << ", " << y;
    }
  }
  EXPECT_TRUE(RegionsExact(map));
  // Two regions plus the edge entry make three Borders entries, all zero while no region owns a
  // cell.
  EXPECT_EQ(map.Region(1).Borders, std::vector<std::uint16_t>(3, 0));
  EXPECT_EQ(map.Area(1), 0);
  EXPECT_EQ(map.RegionBounds(1).Right, 0);
  EXPECT_EQ(map.LongestRun(1).Length, 0);
}

TEST(MapGridTest, GetOwnerOffTheGridIsZero) {
  const TSquares map = Picture({"AB", "BA", "AA"}, 2);
  EXPECT_EQ(map.GetOwner(MakePoint(1, 2)), 1);
  EXPECT_EQ(map.GetOwner(MakePoint(2, 0)), 0);
  EXPECT_EQ(map.GetOwner(MakePoint(0, 3)), 0);
  // Coordinates far beyond the grid also read as unowned.
  EXPECT_EQ(map.GetOwner(MakePoint(255, 255)), 0);
}

TEST(MapGridTest, NoMapIsEmptyAndCopiesAreIndependent) {
  TSquares none;
  EXPECT_EQ(none.Width(), 0);
  EXPECT_EQ(none.RegionCount(), 0);
  TSquares map = Picture({"AB"}, 2);
  none = map;
  // After the assignment the copy has its own cells: making (0,0) region 2 turns the copy into
  // "BB" with no border, and the original keeps its own.
  none.SetOwner(MakePoint(0, 0), 2);
  EXPECT_EQ(map.GetOwner(MakePoint(0, 0)), 1);
  EXPECT_TRUE(map.IsNeighbour(1, 2));
  EXPECT_FALSE(none.IsNeighbour(1, 2));
}

TEST(MapGridTest, RejectsSizesItCannotHold) {
  EXPECT_THROW(TSquares(0, 5, 2), std::invalid_argument);
  EXPECT_THROW(TSquares(101, 50, 2), std::invalid_argument);
  EXPECT_THROW(TSquares(50, 50, 0), std::invalid_argument);
  EXPECT_THROW(TSquares(50, 50, 256), std::invalid_argument);
}

TEST(MapGridTest, OnlySharedSidesMakeNeighbours) {
  const TSquares map = Picture({"A.", ".B", "CC"}, 3);
  EXPECT_FALSE(map.IsNeighbour(1, 2));  // corner only
  EXPECT_TRUE(map.IsNeighbour(2, 3));
  EXPECT_FALSE(map.IsNeighbour(1, 3));  // an unowned cell between
  EXPECT_FALSE(map.IsNeighbour(3, 3));
  // Index 1 is region 2: C touches B only along the side between (1,1) and (1,2).
  EXPECT_EQ(map.Region(3).Borders[1], 1);
  EXPECT_EQ(map.Region(3).Borders[3], 4);  // edge sides: left, right, two at the bottom
  EXPECT_TRUE(RegionsExact(map));
}

TEST(MapGridTest, SetOwnerToThePresentOwnerChangesNothing) {
  TSquares map = Picture({"AAB", "ABB"}, 2);
  const TSquares before = map;
  // (1,0) is already A, so nothing may change, not even a neighbour count incremented and
  // decremented unevenly.
  map.SetOwner(MakePoint(1, 0), 1);
  EXPECT_EQ(map.Region(1).Borders, before.Region(1).Borders);
  EXPECT_EQ(map.Region(2).Borders, before.Region(2).Borders);
  EXPECT_EQ(map.Square(MakePoint(1, 0)).SameNeighbours, before.Square(MakePoint(1, 0)).SameNeighbours);
}

TEST(MapGridTest, BorderTestsCompareWithExistingNeighbours) {
  const TSquares map = Picture({"AAB", "ABB"}, 2);
  const TBytePoint p = MakePoint(1, 0);
  // For (1,0) in "AAB"/"ABB", the left cell is A and up is off the grid, so both are false; the
  // right and lower cells are B, so both are true.
  EXPECT_FALSE(map.BorderLeft(p));
  EXPECT_FALSE(map.BorderUp(p));  // the edge is no border
  EXPECT_TRUE(map.BorderRight(p));
  EXPECT_TRUE(map.BorderDown(p));
  EXPECT_FALSE(map.BorderRight(MakePoint(2, 1)));
  EXPECT_EQ(map.CountNeighboursOwnedBy(MakePoint(1, 1), 2), 1);
  EXPECT_EQ(map.CountNeighboursOwnedBy(MakePoint(1, 1), 1), 2);
  // Off-grid sides are not counted as owner 0, even though GetOwner reads them as 0.
  EXPECT_EQ(map.CountNeighboursOwnedBy(MakePoint(0, 0), 0), 0);
}

TEST(MapGridTest, FindNeighbourOwnedByStartsAnywhereButFindsOnlyThatOwner) {
  const TSquares map = Picture({".A.", "BCB", ".B."}, 3);
  Random random(5);
  const TBytePoint centre = MakePoint(1, 1);
  std::vector<TBytePoint> found;
  // Forty random calls must reach all three B cells around the centre, which shows the search does
  // not always start on the same side; the A and C results never vary.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(map.FindNeighbourOwnedBy(centre, 1, random), MakePoint(1, 0));
    found.push_back(map.FindNeighbourOwnedBy(centre, 2, random).value());
    EXPECT_FALSE(map.FindNeighbourOwnedBy(centre, 3, random).has_value());
  }
  std::ranges::sort(found);
  const auto distinct = std::ranges::unique(found);
  found.erase(distinct.begin(), distinct.end());
  EXPECT_EQ(found, (std::vector<TBytePoint>{MakePoint(0, 1), MakePoint(2, 1), MakePoint(1, 2)}));
  // (0,0) touches only A to the right and B below, so no C is found.
  EXPECT_FALSE(map.FindNeighbourOwnedBy(MakePoint(0, 0), 3, random).has_value());
}

TEST(MapGridTest, BoundsAndLongestFirstRun) {
  // Row 1's second run is longer but only first runs count; rows 2 and 3 tie and the top one wins.
  const TSquares map = Picture({"....B..",
                                "AB.AAAA",
                                ".AAA...",
                                "..AAA..",
                                "B......"}, 2);
  const TRegionBounds bounds = map.RegionBounds(1);
  // Right and Bottom are one past the last cell: A reaches x 6 and y 3, giving 7 and 4.
  EXPECT_EQ((std::vector<int>{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}),
            (std::vector<int>{0, 1, 7, 4}));
  const TRun run = map.LongestRun(1);
  EXPECT_EQ((std::vector<int>{run.Column, run.Row, run.Length}), (std::vector<int>{1, 2, 3}));
  const TRun b = map.LongestRun(2);
  // Region 2's three cells each form a first run of length 1, so the top one, (4,0), wins.
  EXPECT_EQ((std::vector<int>{b.Column, b.Row, b.Length}), (std::vector<int>{4, 0, 1}));
}

TEST(MapGridTest, TransferTakesTheCellThatSticksOutFirst) {
  TSquares map = Picture({"BBBB", "BABB", "AAAA"}, 2);
  // The single A cell at (1,1) has three B sides, more than any other A cell, so it goes first.
  map.TransferCells(1, 2, 1);
  EXPECT_EQ(map.GetOwner(MakePoint(1, 1)), 2);
  EXPECT_EQ(map.Area(1), 4);
  EXPECT_EQ(map.Area(2), 8);
  // The taker appends gained cells to the end of its list.
  EXPECT_EQ(map.Region(2).Cells.back(), MakePoint(1, 1));
  EXPECT_TRUE(RegionsExact(map));
}

TEST(MapGridTest, TransferWithoutBorderOrCountChangesNothing) {
  TSquares map = Picture({"A.B", "CCB"}, 3);
  const std::vector<std::uint8_t> before = Owners(map);
  for (const auto& [from, to, count] : std::vector<std::tuple<int, int, int>>{{1, 2, 5}, {2, 3, 0}, {2, 3, -1}, {1, 1, 3}}) {
    // Nothing may move when A and B do not touch, when the count is 0 or negative, or when giver
    // and taker are the same region.
    map.TransferCells(from, to, count);
    EXPECT_EQ(Owners(map), before) << from << " -> " << to << ", " << count;
  }
  EXPECT_TRUE(RegionsExact(map));
}

TEST(MapGridTest, TransferStopsWhenTheGiverRunsOut) {
  // A's strip is taken whole; its detached cell at the bottom right is out of reach.
  TSquares map = Picture({"BBBBB", "AAAAA", "CCCCC", "CCCCA"}, 3);
  // A's whole row of 5 moves to B, giving B 10 cells; the lone A cell at (4,3) touches only C, so
  // the transfer stops with 1 left instead of failing.
  map.TransferCells(1, 2, 100);
  EXPECT_EQ(map.Area(1), 1);
  EXPECT_EQ(map.GetOwner(MakePoint(4, 3)), 1);
  EXPECT_EQ(map.Area(2), 10);
  EXPECT_TRUE(RegionsExact(map));
  EXPECT_FALSE(map.IsNeighbour(1, 2));
  EXPECT_EQ(map.Region(1).NeighbourCount, 1);
}

// Long random runs of both updates, with everything recounted after every step.
TEST(MapGridTest, RandomUpdatesKeepEveryStatisticExact) {
  Random random(20240611);
  constexpr int kRegions = 6;
  TSquares map = RandomMap(19, 13, kRegions, random);
  bool listsStale = false;  // SetOwner leaves the cell lists to its caller
  for (int step = 0; step < 3000; ++step) {
    if (random.Int(4) == 0) {
      // The new owner may be 0, so cells also become unowned; only Borders and SameNeighbours are
      // checked, since the lists are stale.
      map.SetOwner(MakePoint(random.Int(19), random.Int(13)), random.Int(kRegions + 1));
      ASSERT_TRUE(BordersExact(map)) << "step " << step;
      listsStale = true;
      continue;
    }
    if (listsStale) map.RebuildRegions();
    listsStale = false;
    // Giver and taker may coincide and the count may be negative, which covers the no-op paths as
    // well.
    const int from = 1 + random.Int(kRegions), to = 1 + random.Int(kRegions), count = random.Int(40) - 2;
    const bool bordered = map.IsNeighbour(from, to);
    const std::vector<std::uint8_t> before = Owners(map);
    const std::vector<TBytePoint> giverCells = map.Region(from).Cells, takerCells = map.Region(to).Cells;
    map.TransferCells(from, to, count);
    ASSERT_TRUE(RegionsExact(map)) << "step " << step;

    // moved is what the giver lost; it may never exceed a positive count, and it must be above
    // zero when the two regions border and the count is positive.
    const int moved = static_cast<int>(giverCells.size()) - map.Area(from);
    EXPECT_LE(moved, std::max(count, 0));
    if (bordered && count > 0) { EXPECT_GT(moved, 0) << "step " << step; }
    // When giver and taker coincide, the area stays the same and there is nothing to compare.
    if (from != to) { EXPECT_EQ(map.Area(to), static_cast<int>(takerCells.size()) + moved); }
    const std::vector<std::uint8_t> after = Owners(map);
    for (std::size_t i = 0; i < after.size(); ++i) {
      // Any changed cell must have gone from the giver to the taker; no other owner may be
      // touched.
      if (after[i] != before[i]) { ASSERT_TRUE(before[i] == from && after[i] == to) << "step " << step; }
    }
    // The giver keeps its order; the taker's gains come after its old list.
    std::vector<TBytePoint> kept = giverCells;
    std::erase_if(kept, [&](TBytePoint p) { return map.GetOwner(p) != from; });
    if (from != to) { EXPECT_EQ(map.Region(from).Cells, kept); }
    EXPECT_TRUE(std::equal(takerCells.begin(), takerCells.end(), map.Region(to).Cells.begin()));
  }
}

TEST(MapGridTest, GridRoundTripRebuildsEverythingInRowMajorOrder) {
  Random random(77);
  TSquares map = RandomMap(50, 50, 4, random);
  // Transfers with random pairs and counts up to 199 leave cell lists out of row order, which the
  // reload below must restore.
  for (int i = 0; i < 30; ++i) map.TransferCells(1 + random.Int(4), 1 + random.Int(4), random.Int(200));
  TMapGrid grid;
  // 0xEE marks every byte, so any byte SaveToGrid leaves unwritten shows up.
  grid.fill(0xEE);
  map.SaveToGrid(grid);
  for (int i = 0; i < kMapGridSide; ++i) {
    for (int j = 0; j < kMapGridSide; ++j) {
      // The map occupies indices 1..50 in both directions, with a zeroed frame; everything outside
      // that square must be 0.
      const bool inside = i >= 1 && i <= 50 && j >= 1 && j <= 50;
      if (!inside) { ASSERT_EQ(grid[i * kMapGridSide + j], 0) << i << ", " << j; }
    }
  }
  EXPECT_EQ(grid[MapGridOffset(3, 7)], map.GetOwner(MakePoint(3, 7)));

  // No map yet, one of the same size, one of another side, one with other regions.
  std::vector<TSquares> targets = {TSquares(), RandomMap(50, 50, 4, random), RandomMap(60, 60, 4, random),
                                   RandomMap(50, 50, 3, random)};
  for (TSquares& target : targets) {
    // Each target is fully replaced by the 50-side, 4-region map, whatever its earlier size or
    // region count.
    LoadFromGrid(target, grid, 50, 4);
    EXPECT_EQ(Owners(target), Owners(map));
    EXPECT_TRUE(RegionsExact(target));
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(target.Region(r).Borders, map.Region(r).Borders);
      std::vector<TBytePoint> rowMajor = map.Region(r).Cells;
      std::ranges::sort(rowMajor);  // a TBytePoint's value orders cells row by row
      EXPECT_EQ(target.Region(r).Cells, rowMajor);
    }
  }
}

TEST(MapGridTest, LoadFromGridRefusesBadGridsAndKeepsTheMap) {
  TSquares map = Picture({"AB", "BA"}, 2);
  TMapGrid grid{};
  for (int x = 0; x < 50; ++x) {
    // Owners cycle 1, 2, 3 along diagonals: (0,2) gets 3, which is out of range for only 2
    // regions.
    for (int y = 0; y < 50; ++y) grid[MapGridOffset(x, y)] = 1 + (x + y) % 3;
  }
  EXPECT_THROW(LoadFromGrid(map, grid, 50, 2), DecodeError);  // owner 3 of 2 regions
  // Sides 0 and 101 and 256 regions are rejected before any change, so the 2 × 2 map must survive
  // all four throws.
  EXPECT_THROW(LoadFromGrid(map, grid, 0, 3), DecodeError);
  EXPECT_THROW(LoadFromGrid(map, grid, 101, 3), DecodeError);
  EXPECT_THROW(LoadFromGrid(map, grid, 50, 256), DecodeError);
  EXPECT_EQ(map.Width(), 2);
  EXPECT_TRUE(map.IsNeighbour(1, 2));
  // With 3 regions the same grid is valid and replaces the map.
  LoadFromGrid(map, grid, 50, 3);
  EXPECT_EQ(map.Width(), 50);
  EXPECT_TRUE(RegionsExact(map));
}

}  // namespace
}  // namespace quorvel
