// The pieces of a battle: tactics, one move, the state report, experience, cells and conquest.

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/battles.h"

namespace quorvel::battle_testing {
namespace {

// Tactics 3 to 7 require mastery 20 and the general has exactly 20, so each is open: the threshold
// counts as met when equal. Tactic 4 stays shut because the commander's morale of 80 is below its
// 90. Tactic 5 depends only on the army's BattleMorale, so raising that from 50 to 60 opens it and
// makes it the best at strength 5.
TEST_F(BattleTest, ChooseTacticTakesTheStrongestOpenTactic) {
  gs.Rules.TacticCount = 7;
  for (int t = 3; t <= 7; ++t) gs.Rules.Tactics[t].MinMastery = 20;
  gs.Rules.Tactics[4].MinMorale = 90;
  gs.Rules.Tactics[5].MinArmyMorale = 60;
  // Against tactic 3: tactic t has strength t, the ambush and the sortie (6, 7) only 1.
  for (int t = 1; t <= 7; ++t) {
    // Every kind (k from 1 to 3) gets the same strength, so the pick depends only on the tactic: 1
    // to 5 score their own number, 6 and 7 score 1.
    for (int k = 1; k <= 3; ++k) gs.Rules.BattleTable[t][3][k].Strength = t <= 5 ? t : 1;
  }
  Hire(1, 2, kModeAttack, 5, 20, 80);
  Army(1, 2, {10, 0, 0});
  Army(2, 1, {15, 0, 0});
  gs.mGos[1].BattleMorale = 50;
  // 2 needs a master, 4 a braver commander, 5 a braver army: 3 is the best open one.
  EXPECT_EQ(ChooseTactic(ctx, 1, 2, 1, 3), 3);
  gs.mGos[1].BattleMorale = 60;
  EXPECT_EQ(ChooseTactic(ctx, 1, 2, 1, 3), 5);
  // Outnumbered by more than 1.5 to 1, the ambush and the sortie count a thousand times; the
  // later of the two equals wins.
  Army(2, 1, {16, 0, 0});
  EXPECT_EQ(ChooseTactic(ctx, 1, 2, 1, 3), 7);
  // Tactic 7 now needs 30 mastery, more than the general's 20, so tactic 6 wins alone.
  gs.Rules.Tactics[7].MinMastery = 30;
  EXPECT_EQ(ChooseTactic(ctx, 1, 2, 1, 3), 6);
  // A successful choice opens no message box; only the empty case below does.
  EXPECT_TRUE(people.Messages.empty());
}

// The general's morale of 40 is under tactic 1's 50, and ChooseTactic finds no other tactic open
// to mastery 0. It returns 0 and raises message 3314 exactly once.
TEST_F(BattleTest, ChooseTacticWithNothingOpenSaysSo) {
  gs.Rules.Tactics[1].MinMorale = 50;
  Hire(1, 2, kModeAttack, 5, 0, 40);
  EXPECT_EQ(ChooseTactic(ctx, 1, 2, 1, 1), 0);
  EXPECT_EQ(people.Messages, std::vector<std::string>{"3314"});
}

// One exchange per row. The mover's troops, the table entry (strength, gain, damage) written for
// all three kinds, the target front's fortification, the target's military science and both
// morales form the input. The last four fields hold the expected wipe flag, the target's troops
// and both morales afterwards.
struct ExchangeCase {
  const char* what;
  std::array<std::int32_t, 3> mover;
  double strength, gain, damage;
  std::uint8_t fortified;
  float targetMilitary;
  std::array<std::int32_t, 3> target;
  int moverMorale, targetMorale;
  // Expected.
  bool wiped;
  std::array<std::int32_t, 3> target1;
  int moverMorale1, targetMorale1;
};

// Worked rows: 60 × 10 = 600 kills 6 at military 100, taken one kind at a time, so {5, 1, 3} loses
// 3, 1 and 2. Military 200 halves 600 to 3 kills. 1000 × 15 = 15000 kills 150: {100, 40, 70} loses
// 55, 40 and 55, because the emptied horse is skipped. Clamping: the mover's (500 − 600) / 10 =
// −10 becomes 0, and (900 + 300) / 10 = 120 becomes 100. The last row kills 6 of exactly 6, so
// Exchange reports the wipe.
TEST_F(BattleTest, ExchangeKillsInTurnsOverTheKindsAndMovesMorale) {
  const ExchangeCase cases[] = {
      {"600 strength: 6 die, round the kinds", {60, 0, 0}, 10, 0, 0, 0, 100, {5, 1, 3}, 50, 50, false, {2, 0, 1}, 50, 50},
      {"fortified: 600 / 1.75 is 3.4", {60, 0, 0}, 10, 0, 0, 1, 100, {5, 1, 3}, 50, 50, false, {4, 0, 2}, 50, 50},
      {"a better trained target", {60, 0, 0}, 10, 0, 0, 0, 200, {5, 1, 3}, 50, 50, false, {4, 0, 2}, 50, 50},
      {"2.5 rounds to 2", {25, 0, 0}, 10, 0, 0, 0, 100, {5, 1, 3}, 50, 50, false, {4, 0, 3}, 50, 50},
      {"at least one dies", {5, 0, 0}, 0, 0, 0, 0, 100, {5, 1, 3}, 50, 50, false, {4, 1, 3}, 50, 50},
      {"many turns at once", {1000, 0, 0}, 15, 0, 0, 0, 100, {100, 40, 70}, 50, 50, false, {45, 0, 15}, 50, 50},
      // (10 × 50 + 20) / 10 = 52; (60 × 20 − 30) / 20 = 58.5, to even 58.
      {"morale", {10, 0, 0}, 0, 2, 3, 0, 100, {21, 0, 0}, 50, 60, false, {20, 0, 0}, 52, 58},
      {"morale stays within 0..100", {10, 0, 0}, 0, -60, -50, 0, 100, {21, 0, 0}, 50, 60, false, {20, 0, 0}, 0, 85},
      {"capped at 100", {10, 0, 0}, 0, 30, -50, 0, 100, {21, 0, 0}, 90, 90, false, {20, 0, 0}, 100, 100},
      {"as many as there are", {60, 0, 0}, 10, 0, 0, 0, 100, {2, 2, 2}, 50, 50, true, {0, 0, 0}, 50, 50},
  };
  // The fixture carries over between rows, so each row rewrites every input it relies on: both
  // armies, the table entry, fortification, science and morale.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Army(1, 2, c.mover);
    Army(2, 1, c.target);
    auto& entry = gs.Rules.BattleTable[1][1];
    for (int k = 1; k <= 3; ++k) entry[k] = {c.strength, c.gain, c.damage};
    gs.mGos[2].Front[1].Fortified = c.fortified;
    gs.mGos[2].Science[kMilitary].Value = c.targetMilitary;
    gs.mGos[1].BattleMorale = static_cast<std::uint8_t>(c.moverMorale);
    gs.mGos[2].BattleMorale = static_cast<std::uint8_t>(c.targetMorale);
    // Soldiers killed must also come off the state's total, so the total is taken before the
    // exchange and compared with the expected dead.
    const auto soldiers = gs.mGos[2].Soldiers;

    EXPECT_EQ(Exchange(ctx, 1, 2, 1, 1), c.wiped);
    const auto& troops = gs.mGos[2].Front[1].Troops;
    EXPECT_EQ((std::array<std::int32_t, 3>{troops[1], troops[2], troops[3]}), c.target1);
    const int dead = c.target[0] + c.target[1] + c.target[2] - (c.target1[0] + c.target1[1] + c.target1[2]);
    EXPECT_EQ(gs.mGos[2].Soldiers, soldiers - dead);
    EXPECT_EQ(gs.mGos[1].BattleMorale, c.moverMorale1);
    EXPECT_EQ(gs.mGos[2].BattleMorale, c.targetMorale1);
  }
}

TEST_F(BattleTest, ExchangeReportsLossesOrTheWipeOut) {
  // Report(1) only sees the messages if state 1 is part of the battle, so attacker and defender
  // are set first.
  gs.BattleAttacker = 1;
  gs.BattleDefender = 2;
  Hire(22, 1, kModeDefence, 5);
  Army(1, 2, {60, 0, 0});
  Army(2, 1, {5, 1, 3});
  EXPECT_FALSE(Exchange(ctx, 1, 2, 1, 1));
  // The losses are listed per kind in the target's kind order: {5, 1, 3} at 600 strength loses 3,
  // 1 and 2.
  EXPECT_EQ(Report(1), (std::vector<Line>{{"3316 пех: 3, кон: 1, луч: 2, ", kRed}}));

  // Only 4 soldiers face 6 kills. Clearing MesList leaves Report showing only this second
  // exchange.
  Army(2, 1, {3, 0, 1});
  gs.MesList.clear();
  EXPECT_TRUE(Exchange(ctx, 1, 2, 1, 1));
  EXPECT_EQ(Report(1), (std::vector<Line>{{"3315 Beta", kRed}}));
  // A wiped front loses its general: he leaves the front and goes to rest, but state 2 keeps him.
  EXPECT_EQ(gs.mGos[2].Front[1].General, 0);
  EXPECT_EQ(gs.mGeneral[22].Front, 0);
  EXPECT_EQ(gs.mGeneral[22].Mode, kModeRest);
  EXPECT_EQ(gs.mGeneral[22].Owner, 2);
}

// SwapWithHome trades both the troops and the general between front 1 and the home front 2.
// Calling it a second time puts everything back, as the last two checks show.
TEST_F(BattleTest, SwapWithHomeExchangesArmiesAndGenerals) {
  Hire(22, 2, kModeDefence, 5);
  Army(2, 2, {7, 8, 9});
  Army(2, 1, {1, 2, 3});
  SwapWithHome(gs, 2, 1);
  EXPECT_EQ(gs.mGos[2].Front[1].General, 22);
  EXPECT_EQ(gs.mGeneral[22].Front, 1);
  EXPECT_EQ(gs.mGos[2].Front[2].General, 0);
  EXPECT_EQ(gs.mGos[2].Front[1].Troops, (std::array<std::int32_t, 6>{0, 7, 8, 9, 0, 0}));
  EXPECT_EQ(gs.mGos[2].Front[2].Troops, (std::array<std::int32_t, 6>{0, 1, 2, 3, 0, 0}));
  SwapWithHome(gs, 2, 1);
  EXPECT_EQ(gs.mGeneral[22].Front, 2);
  EXPECT_EQ(gs.mGos[2].Front[2].General, 22);
}

TEST_F(BattleTest, BattleStateReportShowsBothArmies) {
  Army(1, 2, {10, 20, 30});
  Army(2, 1, {4, 5, 6});
  gs.mGos[1].BattleMorale = 77;
  gs.mGos[2].BattleMorale = 3;
  // The report gives each side's line with its morale as a percentage, then a tilde-separated tail
  // repeating the same eight numbers in order.
  EXPECT_EQ(BattleStateReport(gs, texts, 1, 2),
            "\nAlpha: пех: 10, кон: 20, луч: 30, m77%\nBeta: пех: 4, кон: 5, луч: 6, m3%\n~10~20~30~77~4~5~6~3");
}

// Mastery rises by half the rounds, rounded down, and stops at 100. One round gives 0 and no note.
// With 97 mastery and 20 rounds, the note still shows the full 10 although only 3 are added. At
// 100 nothing is added and no note appears.
TEST_F(BattleTest, GainExperienceIsHalfTheRounds) {
  struct Case {
    int rounds, mastery, mastery1;
    const char* note;  // empty: none
  };
  const Case cases[] = {
      {1, 10, 10, ""},          {2, 10, 11, "3218 Ген1 1у"}, {5, 10, 12, "3218 Ген1 2ы"},
      {9, 10, 14, "3218 Ген1 4ы"}, {20, 10, 20, "3218 Ген1 10"}, {20, 97, 100, "3218 Ген1 10"},
      {20, 100, 100, ""},
  };
  Hire(1, 0, kModeRest, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rounds);
    gs.MesList.clear();
    gs.mGeneral[1].Mastery = static_cast<std::uint8_t>(c.mastery);
    GainExperience(ctx, 1, c.rounds);
    EXPECT_EQ(gs.mGeneral[1].Mastery, c.mastery1);
    EXPECT_EQ(Notes(1), *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
  }
  // The substitute commander never gains mastery, even from 20 rounds.
  GainExperience(ctx, kSubstituteGeneral, 20);
  EXPECT_EQ(gs.mGeneral[kSubstituteGeneral].Mastery, 0);
}

TEST(CellsToTake, CountsInSinglePrecision) {
  struct Case {
    int speed;
    std::int64_t soldiers;
    int cells;
  };
  const Case cases[] = {
      {1, 0, 0},     {1, 1, 0},           {1, 2, 1},
      {166, 1000, 1337},
      {9, 5000, 1384},  // 1383 in extended precision
      {67, 20000, 2205},  // 2206 in extended precision
      {255, 100000, 4469}, {255, 2000000000, 4469},  // the sum stops growing long before
  };
  // The expected cells come from single-precision sums. Two rows differ by one from a wider type,
  // and at speed 255 the total stops rising, so 100000 and 2000000000 soldiers take the same 4469
  // cells.
  for (const auto& c : cases) EXPECT_EQ(CellsToTake(c.speed, c.soldiers), c.cells) << c.speed << " " << c.soldiers;
}

// On this map Alpha holds 4 cells, Beta 12 and Gamma 2. The cells moved are checked against the
// map, while the trust loss reads Beta's Territory field, which is set separately for each case.
TEST(Conquer, TakesCellsAndTrustByTheShareTaken) {
  struct Case {
    std::int32_t soldiers;
    std::uint16_t territory;  // Beta's before the battle
    int cells;
    int trust;  // Beta's trust in Alpha, from 90
  };
  // A general of speed 1 takes a little over 0.7 cells a soldier; Beta's trust falls by how
  // many times over it could lose as much: round(territory / (cells + 1)).
  const Case cases[] = {
      {1, 12, 0, 89}, {1, 9, 0, 83}, {1, 7, 0, 70}, {2, 12, 1, 70}, {3, 12, 2, 55}, {5, 12, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soldiers);
    // Conquer changes the map and the relations, so each case builds a fresh war.
    SmallWar war({"112222", "112222", "332222"});
    war.Hire(1, 2, kModeAttack, 1);
    war.Army(1, 2, {c.soldiers, 0, 0});
    war.gs.mGos[2].Territory = c.territory;
    war.gs.BattleAttacker = 1;
    EXPECT_EQ(Conquer(war.ctx, 1, 2, 1), c.cells);
    EXPECT_EQ(war.gs.GameMap.Area(2), 12 - c.cells);
    EXPECT_EQ(war.gs.GameMap.Area(1), 4 + c.cells);
    EXPECT_EQ(war.gs.mGos[1].Captured, c.cells);
    EXPECT_EQ(war.gs.mGos[2].Relation[1].Trust, c.trust);
    EXPECT_EQ(war.gs.mGos[2].Alive, 1);
    EXPECT_EQ(war.Report(1), (std::vector<Line>{{"3318 Alpha " + std::to_string(c.cells), kGreen}}));
  }
}

// Beta has 5 cells: four next to Alpha and one in the bottom-left corner cut off by Gamma's cells.
// Speed 100 with 100 soldiers could take far more, yet only the 4 reachable cells change hands.
// Captured and the report both count those 4, and Beta survives with 1.
TEST(Conquer, CountsOnlyTheCellsThatChangedHands) {
  // Beta's cell in the corner lies behind Gamma, out of the front's reach.
  SmallWar war({"1122", "1122", "3333", "2333"});
  war.Hire(1, 2, kModeAttack, 100);
  war.Army(1, 2, {100, 0, 0});
  war.gs.BattleAttacker = 1;
  EXPECT_EQ(Conquer(war.ctx, 1, 2, 1), 4);
  EXPECT_EQ(war.gs.mGos[1].Captured, 4);
  EXPECT_EQ(war.gs.GameMap.Area(2), 1);
  EXPECT_EQ(war.gs.mGos[2].Alive, 1);
  EXPECT_EQ(war.Report(1), (std::vector<Line>{{"3318 Alpha 4", kGreen}}));
}

}  // namespace
}  // namespace quorvel::battle_testing
