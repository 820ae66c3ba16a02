#include "turn/army_rules.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Advance, EachSoldierAddsALittleLessThanTheLast) {
  struct Case {
    int speed;
    std::int64_t soldiers, cells;
  };
  const Case cases[] = {
      {1, 0, 0},     {1, -5, 0},        {1, 1, 0},  // 0.7057: under one cell
      {1, 10, 7},    {100, 10, 12},     {166, 100, 165},
      {100, 1000, 1024},  // 1.3 cells a head would be 1300
  };
  for (const auto& c : cases) EXPECT_EQ(Advance(c.speed, c.soldiers), c.cells) << c.speed << " " << c.soldiers;
}

}  // namespace
}  // namespace quorvel
