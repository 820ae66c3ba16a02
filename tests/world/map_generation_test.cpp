/*
 * Runs MakeMap over many square grids, state counts and seeds, and checks each result with
 * ExpectSoundMap. A sound map has every cell owned, region bookkeeping matching RegionsExact,
 * seeds inside the margin and apart, and areas within one cell of each other in most maps. Further
 * tests pin the split for three states on 50, that a seed reproduces its map on a reused grid, and
 * which grids MakeMap refuses.
 */
#include "world/map_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <vector>

#include "core/numeric.h"
#include "core/random.h"
#include "grid_check.h"

namespace quorvel {
namespace {

std::vector<int> Areas(const TSquares& map) {
  std::vector<int> areas;
  for (int r = 1; r <= map.RegionCount(); ++r) areas.push_back(map.Area(r));
  return areas;
}

// What every generated map must satisfy; returns whether the areas came out balanced.
bool ExpectSoundMap(const TSquares& map, const SeedPlacement& seeds) {
  const int side = map.Width(), n = map.RegionCount();
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      const TSquare& square = map.Square(MakePoint(x, y));
      EXPECT_TRUE(square.Owner >= 1 && square.Owner <= n) << x << ", " << y;
      // Right after generation, the owner at the start of the year must equal the present owner on
      // every cell.
      EXPECT_EQ(square.YearStartOwner, square.Owner);
    }
  }
  EXPECT_TRUE(testing_support::RegionsExact(map));
  const std::vector<int> areas = Areas(map);
  // Every cell belongs to a state, so the areas must add up to side squared.
  EXPECT_EQ(std::accumulate(areas.begin(), areas.end(), 0), side * side);

  EXPECT_EQ(std::ssize(seeds.Seeds), n);
  EXPECT_GE(seeds.Margin, 2);
  EXPECT_GE(seeds.MinDistance, 3);
  for (std::size_t i = 0; i < seeds.Seeds.size(); ++i) {
    const int x = PointX(seeds.Seeds[i]), y = PointY(seeds.Seeds[i]);
    // The bound is strict on all four sides: for side 50 and margin 2, a seed's x and y must lie
    // in 3..47.
    EXPECT_TRUE(x > seeds.Margin && y > seeds.Margin && side - x > seeds.Margin && side - y > seeds.Margin)
        << "seed " << i + 1 << " at " << x << ", " << y << " inside the margin " << seeds.Margin;
    for (std::size_t j = 0; j < i; ++j) {
      const long double dx = x - PointX(seeds.Seeds[j]), dy = y - PointY(seeds.Seeds[j]);
      // The distance is rounded with Round before the comparison, so 2.6 counts as 3.
      EXPECT_GE(Round(std::sqrt(dx * dx + dy * dy)), seeds.MinDistance) << "seeds " << j + 1 << " and " << i + 1;
    }
  }
  const auto [smallest, largest] = std::ranges::minmax(areas);
  // Balanced means the largest area exceeds the smallest by at most one, as 833 against 834.
  return largest - smallest <= 1;
}

TEST(MapGenerationTest, EverySideAndStateCountGivesASoundMap) {
  int maps = 0;
  std::vector<std::string> unbalanced;
  for (int side = 50; side <= 100; side += 5) {
    for (int n = 2; n <= 20; ++n) {
      for (const std::uint64_t seed : {1u, 2u, 3u}) {
        TSquares map(side, side, n);
        // Each side, count and seed gets its own stream: side 50, 2 states, seed 1 gives 1000 +
        // 1050 + 2 = 2052.
        Random random(seed * 1000 + side * 21 + n);
        const SeedPlacement seeds = MakeMap(map, random);
        ++maps;
        if (!ExpectSoundMap(map, seeds)) {
          const auto [smallest, largest] = std::ranges::minmax(Areas(map));
          unbalanced.push_back(std::to_string(side) + "/" + std::to_string(n) + "/" + std::to_string(seed) + ": " +
                               std::to_string(smallest) + ".." + std::to_string(largest));
        }
        // Stops at the first failing map, which the message names, instead of reporting hundreds
        // more.
        if (::testing::Test::HasFailure()) FAIL() << "side " << side << ", " << n << " states, seed " << seed;
      }
    }
  }
  // Balancing may stop short within its iteration limit; that must stay rare.
  std::cout << unbalanced.size() << " of " << maps << " maps unbalanced (side/states/seed: areas)\n";
  for (const std::string& map : unbalanced) std::cout << "  " << map << '\n';
  // There are 11 sides × 19 counts × 3 seeds = 627 maps, so at most 31 may be unbalanced.
  EXPECT_LE(unbalanced.size() * 20, static_cast<std::size_t>(maps));
}

TEST(MapGenerationTest, TheOddCellOfThreeStatesOnFiftyGoesToOneState) {
  for (const std::uint64_t seed : {4u, 5u, 6u, 7u}) {
    TSquares map(50, 50, 3);
    Random random(seed);
    MakeMap(map, random);
    std::vector<int> areas = Areas(map);
    std::ranges::sort(areas);
    // 2500 cells do not split evenly three ways: 3 × 833 = 2499 leaves one cell, which goes to
    // exactly one state.
    EXPECT_EQ(areas, (std::vector<int>{833, 833, 834})) << "seed " << seed;
  }
}

TEST(MapGenerationTest, SameSeedSameMapAlsoOnAUsedGrid) {
  TSquares fresh(70, 70, 9);
  Random first(42);
  MakeMap(fresh, first);

  TSquares used(70, 70, 9);
  Random other(43);
  MakeMap(used, other);
  Random again(42);
  // The grid still holds the map from seed 43, so MakeMap must reset everything it keeps, or the
  // result would differ from the fresh grid.
  MakeMap(used, again);
  for (int x = 0; x < 70; ++x) {
    for (int y = 0; y < 70; ++y) ASSERT_EQ(used.GetOwner(MakePoint(x, y)), fresh.GetOwner(MakePoint(x, y)));
  }
}

TEST(MapGenerationTest, RefusesGridsOutsideTheGame) {
  Random random(1);
  // Side 49 is below 50, 60 × 61 is not square, and 1 and 21 states lie outside 2..20.
  for (TSquares map : {TSquares(49, 49, 5), TSquares(60, 61, 5), TSquares(60, 60, 1), TSquares(60, 60, 21)}) {
    EXPECT_THROW(MakeMap(map, random), std::invalid_argument) << map.Width() << " x " << map.Height();
  }
}

}  // namespace
}  // namespace quorvel
