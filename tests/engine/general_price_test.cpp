#include "engine/general_price.h"

#include <gtest/gtest.h>

#include "engine/game_state.h"

namespace quorvel {
namespace {

GameState Map(int side, int states) {
  GameState gs;
  gs.MapSide = static_cast<std::uint8_t>(side);
  gs.NStates = static_cast<std::uint8_t>(states);
  return gs;
}

TEST(GeneralPrice, Extremes) {
  const GameState gs = Map(100, 20);  // 500 cells a state
  // trunc(30^1.15) = 49: 50 × 500 × 31/4 × 36.
  EXPECT_EQ(GeneralPrice(gs, 15, 30, 5, 100), 6975000);
  // trunc(0.3^1.15) = 0: 1 × 500 × 2/4 × 3 / 4 = 187.5, rounded to even.
  EXPECT_EQ(GeneralPrice(gs, 60, 1, 2, 1), 188);
  // The computer player's cheapest start: speed 0 is priced like speed 1.
  EXPECT_EQ(GeneralPrice(gs, 60, 1, 2, 0), 188);
}

TEST(GeneralPrice, ScalesWithAgeMapAndStates) {
  const auto price = GeneralPrice(Map(100, 20), 15, 3, 3, 50);
  EXPECT_EQ(price, 103500);  // (trunc(15^1.15) + 1) × 500 × 1 × 9
  EXPECT_EQ(GeneralPrice(Map(100, 20), 30, 3, 3, 50) * 2, price);  // double the age, half the price
  EXPECT_EQ(GeneralPrice(Map(50, 20), 15, 3, 3, 50) * 4, price);   // the square of the side
  EXPECT_EQ(GeneralPrice(Map(100, 10), 15, 3, 3, 50), price * 2);  // fewer states, more land each
  const int factors[] = {3, 9, 18, 36};
  for (int grade = 2; grade <= 5; ++grade) {
    EXPECT_EQ(GeneralPrice(Map(100, 20), 15, 3, grade, 1), 500 * factors[grade - 2]) << grade;
  }
}

TEST(GeneralPrice, RefusesWhatHasNoPrice) {
  EXPECT_THROW(GeneralPrice(Map(100, 20), 0, 1, 2, 1), std::invalid_argument);
  EXPECT_THROW(GeneralPrice(Map(100, 20), 15, 1, 1, 1), std::invalid_argument);
  EXPECT_THROW(GeneralPrice(Map(100, 20), 15, 1, 6, 1), std::invalid_argument);
  EXPECT_THROW(GeneralPrice(Map(100, 20), 15, 1, 2, -1), std::invalid_argument);
  EXPECT_THROW(GeneralPrice(Map(100, 0), 15, 1, 2, 1), std::invalid_argument);
}

}  // namespace
}  // namespace quorvel
