/*
 * Tests how soldiers are dealt among troop kinds on a front. It also tests the human-turn pair
 * that merges kinds into kind 1 before a turn and deals them out again after.
 */
#include "engine/troops.h"

#include <gtest/gtest.h>

#include "engine/game_state.h"

namespace quorvel {
namespace {

using Troops = std::array<std::int32_t, kMaxTroopKinds + 1>;

GameState ThreeStates(int kinds) {
  GameState gs;
  gs.NStates = 3;
  gs.Rules.TroopKinds = static_cast<std::uint8_t>(kinds);
  return gs;
}

TEST(DealTroops, GathersTheFrontAndDealsItOverThreeKinds) {
  GameState gs = ThreeStates(5);
  auto& gos = gs.mGos[1];
  gos.Front[2].Troops = {0, 1, 0, 0, 0, 2};  // kind 5 is gathered but not dealt to
  gos.FreeSoldiers = 5;
  // The front's 3 soldiers rejoin the pool of 5. Then 3 + 4 = 7 are dealt in turn over kinds 1 to
  // 3 as 3, 2, 2, leaving 1 free.
  DealTroops(gs, 1, 2, 4);
  EXPECT_EQ(gos.Front[2].Troops, (Troops{0, 3, 2, 2, 0, 0}));
  EXPECT_EQ(gos.FreeSoldiers, 1);
}

TEST(DealTroops, StopsWhenThePoolIsEmpty) {
  GameState gs = ThreeStates(3);
  auto& gos = gs.mGos[1];
  gos.FreeSoldiers = 2;
  DealTroops(gs, 1, 3, 10);
  EXPECT_EQ(gos.Front[3].Troops, (Troops{0, 1, 1, 0, 0, 0}));
  EXPECT_EQ(gos.FreeSoldiers, 0);
}

TEST(DealTroops, FewerKindsThanThreeKeepEverySoldierCounted) {
  GameState gs = ThreeStates(2);
  auto& gos = gs.mGos[1];
  gos.FreeSoldiers = 5;
  DealTroops(gs, 1, 1, 5);
  // With two kinds in play, the five go 3 and 2.
  EXPECT_EQ(gos.Front[1].Troops, (Troops{0, 3, 2, 0, 0, 0}));
}

TEST(HumanTurn, KindsMergedBeforeAndDealtAfter) {
  GameState gs = ThreeStates(3);
  auto& gos = gs.mGos[2];
  gos.Front[1].Troops = {0, 1, 2, 3, 0, 0};
  gos.Front[2].Troops = {0, 0, 4, 0, 0, 0};
  gos.FreeSoldiers = 3;
  gos.Soldiers = 13;
  PrepareHumanTurn(gs, 2);
  EXPECT_EQ(gos.Front[1].Troops, (Troops{0, 6, 0, 0, 0, 0}));
  EXPECT_EQ(gos.Front[2].Troops, (Troops{0, 4, 0, 0, 0, 0}));

  FinishHumanTurn(gs, 2);
  EXPECT_EQ(gos.FreeSoldiers, 0);
  // Front 2 is state 2's home front, so it also takes the free soldiers. Front 1's 6 are dealt as
  // 2, 2, 2.
  EXPECT_EQ(gos.Front[2].Troops, (Troops{0, 3, 2, 2, 0, 0}));  // 4 at home and the 3 free
  EXPECT_EQ(gos.Front[1].Troops, (Troops{0, 2, 2, 2, 0, 0}));
  EXPECT_EQ(gos.Front[3].Troops, (Troops{}));
}

}  // namespace
}  // namespace quorvel
