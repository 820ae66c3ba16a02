/*
 * Tests the yearly economy routines on a two-state ScriptedGame whose texts print as their id and
 * numbers, so each expected message reads as an id followed by the arguments the routine passed.
 * Salary and Leavers are checked as pure formulas. Harvest, Growth, Research and PaySalaries run
 * on state 1 and are judged by its record, its history and the messages posted to it. MaxSowable
 * is checked on a bare TGos.
 */
#include "engine/economy.h"

#include <gtest/gtest.h>

#include "scripted_game.h"

namespace quorvel {
namespace {

using testing::ScriptedGame;
using Messages = std::vector<std::string>;

// A 4×4 map split down the middle, so states 1 and 2 own eight cells each.
ScriptedGame OneState() { return ScriptedGame(2, {"1122", "1122", "1122", "1122"}); }

// Results are truncated, not rounded: 39.81 and 63.10 become 39 and 63. A count of zero or below
// pays nothing.
TEST(Salary, TruncatesThePower) {
  EXPECT_EQ(Salary(0, kSoldierSalaryExponent), 0);
  EXPECT_EQ(Salary(-5, kSoldierSalaryExponent), 0);
  EXPECT_EQ(Salary(1, kSoldierSalaryExponent), 1);
  EXPECT_EQ(Salary(10, kScientistSalaryExponent), 39);  // 39.81
  EXPECT_EQ(Salary(10, kSoldierSalaryExponent), 63);    // 63.10
  EXPECT_EQ(Salary(1000, kSoldierSalaryExponent), 251188);
}

TEST(Harvest, TwiceTheSowingCostPerCellCutToTheTerritory) {
  struct Case {
    int territory, sown;
    float perCell, price;
    std::int32_t harvest;
    const char* message;
  };
  // The harvest is the sown cells, cut to the territory, times the cost per cell, truncated and
  // then doubled: trunc(40 × 0.7f) = 27 gives 54, not 56. The second number in the message is the
  // harvest at the finance price, truncated: 14 × 1.25 = 17.5 shows as 17.
  const Case cases[] = {
      {60, 50, 1.5f, 2.0f, 150, "3203 150 300"},
      {40, 50, 1.5f, 2.0f, 120, "3203 120 240"},  // 20 of 60 cells lost in battle: 40 harvested
      {40, 40, 0.7f, 1.0f, 54, "3203 54 54"},     // 40 × 0.7f is 27.99999…: single precision shows
      {40, 0, 3.0f, 1.0f, 0, "3203 0 0"},
      {40, 7, 1.0f, 1.25f, 14, "3203 14 17"},
  };
  for (const auto& c : cases) {
    auto game = OneState();
    auto& gos = game.gs.mGos[1];
    gos.Territory = static_cast<std::uint16_t>(c.territory);
    gos.Sown = static_cast<std::uint16_t>(c.sown);
    gos.Grain = 5;
    gos.Science[kAgriculture].Value = c.perCell;
    gos.Science[kFinance].Value = c.price;
    // The year picks the history slot that receives the harvest.
    game.gs.Year = 7;
    Harvest(game.ctx, 1);
    EXPECT_EQ(gos.Grain, 5 + c.harvest) << c.sown;
    EXPECT_EQ(gos.Sown, 0);
    EXPECT_EQ(game.gs.History[1][7].Harvest, c.harvest);
    EXPECT_EQ(game.MessagesTo(1), Messages{c.message});
    EXPECT_EQ(game.gs.MesList.back().Color, kGreen);
  }
}

TEST(Growth, GrowsByRoundedPercentUpToTheMaximumAndNeverShrinks) {
  struct Case {
    int peasants, scientists, soldiers;
    float percent;
    int territory;
    int peasantsAfter;
    const char* message;
    std::int32_t color;
  };
  // Growth is peasants × percent / 100 + 1, rounded half to even, so an empty state still gains
  // one. When the people would pass the ceiling, peasants are filled to it with a red message.
  // Here the ceiling is 500, matching 50 cells at the density value 10 that ScriptedGame sets. A
  // state already at or above the ceiling keeps its peasants.
  const Case cases[] = {
      {100, 0, 0, 10, 100, 111, "3202 11", kBlue},   // round(10 + 1)
      {50, 0, 0, 1, 100, 52, "3202 2", kBlue},       // round(1.5) = 2
      {150, 0, 0, 1, 100, 152, "3202 2", kBlue},     // round(2.5) = 2, halves to even
      {400, 50, 45, 10, 50, 405, "3201", kRed},      // 495 + 51 > 500: filled to 500
      {500, 0, 0, 10, 50, 500, "3201", kRed},        // at the maximum
      {600, 10, 10, 10, 50, 600, "3201", kRed},      // above it after losing land: kept
      {0, 0, 0, 10, 100, 1, "3202 1", kBlue},
  };
  for (const auto& c : cases) {
    auto game = OneState();
    auto& gos = game.gs.mGos[1];
    gos.Peasants = c.peasants;
    // The free pools match the totals, so these people count toward the 495 in the fourth case.
    gos.Scientists = gos.FreeScientists = c.scientists;
    gos.Soldiers = gos.FreeSoldiers = c.soldiers;
    gos.Science[kGrowth].Value = c.percent;
    gos.Territory = static_cast<std::uint16_t>(c.territory);
    Growth(game.ctx, 1);
    EXPECT_EQ(gos.Peasants, c.peasantsAfter) << c.peasants;
    EXPECT_EQ(game.MessagesTo(1), Messages{c.message});
    EXPECT_EQ(game.gs.MesList.back().Color, c.color);
  }
}

TEST(Research, OneLevelAYearWithCostAndValueGrowth) {
  auto game = OneState();
  auto& gos = game.gs.mGos[1];
  game.gs.ScienceCostGrowth = 3;
  gos.Science[kResearch].Value = 1.5f;
  auto& density = gos.Science[kDensity];
  // The braces give Level, Value, a third figure, Progress, Cost and Workers, in the order the
  // checks read them back. Points are Workers × the research value 1.5, added to Progress.
  density = TScience{0, 2.0f, 1.0f, 5, 20, 10};  // 10 × 1.5 + 5 = 20 points: just enough
  auto& growth = gos.Science[kGrowth];
  // Points for several levels still buy only one level a year. What is left over the cost stays in
  // Progress.
  growth = TScience{4, 1.0f, 0.5f, 0, 20, 100};  // 150 points: one level, 130 kept
  auto& farming = gos.Science[kAgriculture];
  // 7 workers × 1.5 = 10.5, plus the 3 already held, truncates to 13. That is short of the cost of
  // 20, so level and cost stay.
  farming = TScience{0, 1.0f, 1.0f, 3, 20, 7};  // trunc(10.5 + 3) = 13: not yet

  Research(game.ctx, 1);
  EXPECT_EQ(density.Level, 1);
  EXPECT_EQ(density.Progress, 0);
  // The new cost adds the cost growth 3 and a term of 2.5 at level 1 and 12.5 at level 5.
  EXPECT_EQ(density.Cost, 26);  // round(20 + 3 + 2.5): 25.5 to even
  EXPECT_FLOAT_EQ(density.Value, 3.2f);
  EXPECT_EQ(growth.Level, 5);
  EXPECT_EQ(growth.Progress, 130);
  EXPECT_EQ(growth.Cost, 36);  // round(20 + 3 + 12.5) = round(35.5)
  EXPECT_FLOAT_EQ(growth.Value, 2.0f);  // 1 + 0.5 + 0.1 × 5
  EXPECT_EQ(farming.Level, 0);
  EXPECT_EQ(farming.Progress, 13);
  // One message per science that gained a level, each carrying its new level.
  EXPECT_EQ(game.MessagesTo(1), (Messages{"3204 1", "3205 5"}));
  EXPECT_EQ(game.gs.MesList.back().Color, kNavy);
}

// The formula is trunc((1 − paid/owed) × count) + 1. The added one makes an unpaid ten give 11,
// more people than there are.
TEST(Leavers, TheUnpaidShareDecides) {
  EXPECT_EQ(Leavers(10, 50, 100), 6);  // trunc(0.5 × 10) + 1
  EXPECT_EQ(Leavers(10, 0, 100), 11);  // nothing paid: everyone
  EXPECT_EQ(Leavers(10, 99, 100), 1);
}

struct PayCase {
  const char* name;
  int scientists, soldiers, money, grain, territory, peasants;
  int moneyAfter, grainAfter, scientistsAfter, soldiersAfter;
  Messages messages;
};

class PaySalariesTest : public ::testing::TestWithParam<PayCase> {};

TEST_P(PaySalariesTest, PaysSellsSurplusGrainOrLosesPeople) {
  const auto& c = GetParam();
  auto game = OneState();
  auto& gos = game.gs.mGos[1];
  gos.Scientists = c.scientists;
  gos.Science[kAgriculture].Workers = c.scientists;
  gos.Soldiers = c.soldiers;
  // The soldiers are spread over two fronts and several kinds, so a shortfall can be seen to pull
  // every one of them back.
  gos.Front[1].Troops = {0, c.soldiers / 2, 0, 0, 0, 0};
  gos.Front[2].Troops = {0, 0, 0, c.soldiers - c.soldiers / 2, 0, 0};
  gos.Money = c.money;
  gos.Grain = c.grain;
  gos.Territory = static_cast<std::uint16_t>(c.territory);
  gos.Peasants = c.peasants;
  // Agriculture value 2 sets the seed kept back: trunc(sowable cells × 2 + 1) tons.
  gos.Science[kAgriculture].Value = 2;

  PaySalaries(game.ctx, 1);
  EXPECT_EQ(gos.Money, c.moneyAfter);
  EXPECT_EQ(gos.Grain, c.grainAfter);
  EXPECT_EQ(gos.Scientists, c.scientistsAfter);
  EXPECT_EQ(gos.Soldiers, c.soldiersAfter);
  EXPECT_EQ(game.MessagesTo(1), c.messages);
  // Whoever stays after a shortfall waits in the free pools.
  if (c.soldiersAfter != c.soldiers) {
    EXPECT_EQ(gos.FreeSoldiers, c.soldiersAfter);
    EXPECT_EQ(FrontTroops(game.gs, 1, 1) + FrontTroops(game.gs, 1, 2), 0);
  }
  if (c.scientistsAfter != c.scientists) {
    EXPECT_EQ(gos.FreeScientists, c.scientistsAfter);
    EXPECT_EQ(gos.Science[kAgriculture].Workers, 0);
  }
}

// Ten scientists cost 39 and ten soldiers 63, and the scientists are paid first. In
// SurplusGrainSold, 999 tons bring 999 $: 10 + 999 − 63 = 946. ScientistsFirst leaves 1 of 63 $,
// so trunc((1 − 1/63) × 10) + 1 = 10 soldiers leave. ScientistsLeave pays 20 of 39, so trunc((1 −
// 20/39) × 10) + 1 = 5 scientists go.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaySalariesTest,
    ::testing::Values(
        PayCase{"NobodyToPay", 0, 0, 50, 0, 0, 0, 50, 0, 0, 0, {}},
        PayCase{"BothPaid", 10, 10, 200, 0, 0, 0, 98, 0, 10, 10, {"3210 39", "3214 63"}},
        // 1000 grain, the seed for 0 sowable cells is trunc(0 × 2 + 1) = 1 ton.
        PayCase{"SurplusGrainSold", 0, 10, 10, 1000, 0, 0, 946, 1, 0, 10, {"3215 999", "3214 63"}},
        // 10 sowable cells keep trunc(10 × 2 + 1) = 21 tons back.
        PayCase{"SeedKeptBack", 0, 10, 60, 25, 10, 100, 1, 21, 0, 10, {"3215 4", "3214 63"}},
        // 31 of 63 $: trunc((1 − 31/63) × 10) + 1 = 6 desert.
        PayCase{"SomeDesert", 0, 10, 31, 0, 0, 0, 0, 0, 0, 4, {"3217 6"}},
        PayCase{"AllDesert", 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, {"3216"}},
        // The scientists take the money; the soldiers then go unpaid.
        PayCase{"ScientistsFirst", 10, 10, 40, 0, 0, 0, 0, 0, 10, 0, {"3210 39", "3216"}},
        PayCase{"ScientistsLeave", 10, 0, 20, 0, 0, 0, 0, 0, 5, 0, {"3213 5"}}),
    [](const auto& info) { return info.param.name; });

TEST(MaxSowable, BoundedByLandPeasantsAndGrain) {
  struct Case {
    int territory, peasants, sown, grain;
    float perCell;
    std::int64_t expected;
  };
  // Sowable cells are min(territory, peasants) − sown, then cut to grain / cost per cell,
  // truncated, and never below zero. For example, 30 peasants with 10 sown gives 20.
  const Case cases[] = {
      {50, 100, 10, 1000, 1, 40},  // more peasants than land
      {100, 30, 10, 1000, 1, 20},  // fewer peasants than land
      {100, 100, 0, 25, 2, 12},    // grain for 12.5 cells
      {100, 100, 0, 1, 2, 0},      // grain below the cost of one cell
      {10, 100, 20, 1000, 1, 0},   // sown beyond the land lost in battle
      {100, 100, 0, 7, 0.7f, 10},  // 7 / 0.7f = 10.0000002
      {100, 100, 0, -5, 1, 0},
  };
  for (const auto& c : cases) {
    TGos gos;
    gos.Territory = static_cast<std::uint16_t>(c.territory);
    gos.Peasants = c.peasants;
    gos.Sown = static_cast<std::uint16_t>(c.sown);
    gos.Grain = c.grain;
    gos.Science[kAgriculture].Value = c.perCell;
    EXPECT_EQ(MaxSowable(gos), c.expected) << c.territory << " " << c.peasants << " " << c.grain;
  }
}

}  // namespace
}  // namespace quorvel
