/*
 * Tests the training rules: TrainingCost charges 100 $ per head. MaxTrainable bounds how many
 * scientists or soldiers a treasury can train by money, upkeep of both kinds, available peasants
 * and a cap. TrainingFill gives a count up to a slider value without relying on this year's
 * sowing. Treasury builds the TGos each case starts from.
 */
#include "turn/economy_rules.h"

#include <gtest/gtest.h>

#include "engine/records.h"

namespace quorvel {
namespace {

TGos Treasury(int money, int scientists, int soldiers, int peasants) {
  TGos gos;
  gos.Money = money;
  gos.Scientists = scientists;
  gos.Soldiers = soldiers;
  gos.Peasants = peasants;
  // Agriculture and Finance are fixed at 1 so that every case shares the same science levels and
  // only the counts and money differ.
  gos.Science[kAgriculture].Value = 1;
  gos.Science[kFinance].Value = 1;
  return gos;
}

TEST(TrainingCost, HundredDollarsAHead) {
  EXPECT_EQ(TrainingCost(0), 0);
  EXPECT_EQ(TrainingCost(1), 100);
  EXPECT_EQ(TrainingCost(37), 3700);
}

TEST(MaxTrainable, BoundedByMoneyUpkeepPeasantsAndTheCap) {
  struct Case {
    const char* what;
    TGos gos;
    Trainee kind;
    std::int64_t expected;
  };
  TGos withHarvest = Treasury(1000, 0, 0, 1000);
  withHarvest.Sown = 100;  // 100 $ of sowing this year
  // The cap cases show that 40000 heads of a kind allow no more and 39990 allow 10; a treasury at
  // or above the cap gives 0, not a negative count.
  const Case cases[] = {
      {"less than one head of money", Treasury(99, 0, 0, 1000), Trainee::kScientists, 0},
      // 10 scientists cost all 1000 $ and 39 $ upkeep; 9 leave 100 $ for 33 $.
      {"upkeep", Treasury(1000, 0, 0, 1000), Trainee::kScientists, 9},
      {"soldiers' upkeep", Treasury(1000, 0, 0, 1000), Trainee::kSoldiers, 9},
      {"the sowing pays the upkeep", withHarvest, Trainee::kScientists, 10},
      {"peasants", Treasury(100000, 0, 0, 7), Trainee::kSoldiers, 7},
      {"cap reached", Treasury(10000000, 40000, 0, 1000), Trainee::kScientists, 0},
      {"up to the cap", Treasury(2000000000, 39990, 0, 1000), Trainee::kScientists, 10},
      {"the other kind's upkeep", Treasury(10000000, 0, 40000, 1000), Trainee::kScientists, 0},
      {"beyond the cap", Treasury(10000000, 40010, 0, 1000), Trainee::kScientists, 0},
      {"debts", Treasury(-500, 0, 0, 1000), Trainee::kSoldiers, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MaxTrainable(c.gos, c.kind), c.expected) << c.what;
}

TEST(TrainingFill, IgnoresTheSowingAndMayStopBelowTheMaximum) {
  TGos gos = Treasury(1000, 0, 0, 1000);
  gos.Sown = 100;
  const auto maximum = MaxTrainable(gos, Trainee::kScientists);
  EXPECT_EQ(maximum, 10);
  // The sowing raised the maximum to 10, but the fill leaves it out and stops at 9, as the plain
  // upkeep case does.
  EXPECT_EQ(TrainingFill(gos, Trainee::kScientists, maximum), 9);
  EXPECT_EQ(TrainingFill(gos, Trainee::kScientists, 4), 4);  // never beyond the slider
  EXPECT_EQ(TrainingFill(gos, Trainee::kScientists, 0), 0);
  // Existing soldiers' upkeep counts: 20 soldiers cost trunc(20^1.8) = 220 $.
  gos.Soldiers = 20;
  EXPECT_EQ(TrainingFill(gos, Trainee::kScientists, 10), 7);  // 1000 − 700 − 22 − 220 ≥ 0; 8 would not
  EXPECT_EQ(TrainingFill(gos, Trainee::kSoldiers, 10), 6);  // trunc(26^1.8) = 352
}

}  // namespace
}  // namespace quorvel
