/*
 * Tests the computer players' decisions on small ScriptedGame maps: a full PlayComputers turn, the
 * threat check for each character, buying and picking generals, staffing sciences and training
 * people. Most tests call CheckFronts first so that fronts exist before any decision reads them.
 * The PlayComputers tests check totals and things that must stay unchanged rather than exact
 * choices, and the random allocation test only checks that scientists are conserved.
 */
#include "engine/computer_players.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/economy.h"
#include "engine/fronts.h"
#include "engine/general_price.h"
#include "scripted_game.h"

namespace quorvel {
namespace {

using testing::ScriptedGame;

// Two states side by side on a 6 x 6 map.
ScriptedGame& TwoNeighbours(ScriptedGame& game) {
  CheckFronts(game.ctx);
  return game;
}

// Each state holds 18 cells in three columns, and the two touch along the middle.
const std::vector<std::string> kSideBySide = {"111222", "111222", "111222", "111222", "111222", "111222"};
// The same two states with a strip of no man's land between them.
const std::vector<std::string> kApart = {"110022", "110022", "110022", "110022", "110022", "110022"};

void GivePeople(TGos& gos, int peasants, int money, int grain) {
  gos.Peasants = peasants;
  gos.Money = money;
  gos.Grain = grain;
}

// Walks state s's own slots (s, s + kMaxStates, and so on) and counts those that state s actually
// owns.
int OwnedGenerals(const GameState& gs, int s) {
  int n = 0;
  for (int g = s; g < kGeneralSlots; g += kMaxStates) n += gs.mGeneral[g].Owner == s ? 1 : 0;
  return n;
}

// Adds up in 64 bits so that the total of workers cannot overflow.
std::int64_t AssignedScientists(const TGos& gos) {
  return std::accumulate(gos.Science.begin(), gos.Science.end(), std::int64_t{0},
                         [](std::int64_t sum, const TScience& science) { return sum + science.Workers; });
}

// State 1 passed its turn, so the computer plays it. Its people total stays 15 + 6, since training
// only moves people between groups. Human state 2 must stay exactly as it was, except for its
// relations.
TEST(PlayComputers, AHumanWhoPassesIsPlayedWithAllHisMoneyGrainAndGenerals) {
  ScriptedGame game(2, kSideBySide);
  TwoNeighbours(game);
  GameState& gs = game.gs;
  gs.Year = 30;
  game.MakeHuman(1, 1);
  game.MakeHuman(2, 2);
  for (int s : {1, 2}) {
    GivePeople(gs.mGos[s], 15, 5000, 40);
    gs.mGos[s].Soldiers = gs.mGos[s].FreeSoldiers = 6;
    gs.mGeneral[s].Owner = static_cast<std::uint8_t>(s);
    gs.mGeneral[s].Age = 30;
    gs.mGos[s].GeneralsCount = 1;
  }
  gs.mGos[1].Passed = 1;
  // Copied before the turn so the whole human state can be compared afterwards.
  const TGos untouched = gs.mGos[2];

  PlayComputers(game.ctx);

  const TGos& played = gs.mGos[1];
  EXPECT_EQ(played.Sown, 15);  // every peasant sows
  EXPECT_EQ(played.Grain, 0);  // the rest is sold
  EXPECT_NE(played.Money, 5000);
  EXPECT_EQ(played.FreeSoldiers, 0);  // every soldier placed
  EXPECT_EQ(played.Peasants + played.Scientists + played.Soldiers, 15 + 6);
  EXPECT_NE(gs.mGeneral[1].Mode, kModeRest) << "his general got an order";

  TGos human = gs.mGos[2];
  human.Relation = untouched.Relation;  // attitudes change for everyone
  EXPECT_EQ(human, untouched);
}

// State 1 has no people, so its money, grain and sowing stay as they were, but its grudge still
// falls from 3 to 2 and its trust in state 2 still moves.
TEST(PlayComputers, AStateWithoutPeopleIsSkippedButItsAttitudesChange) {
  ScriptedGame game(2, kSideBySide);
  TwoNeighbours(game);
  GameState& gs = game.gs;
  gs.mGos[1].Money = 700;
  gs.mGos[1].Grain = 50;
  gs.mGos[1].Relation[2] = {60, 3};
  gs.mGos[2].Peasants = 20;

  PlayComputers(game.ctx);

  EXPECT_EQ(gs.mGos[1].Money, 700);
  EXPECT_EQ(gs.mGos[1].Grain, 50);
  EXPECT_EQ(gs.mGos[1].Sown, 0);
  EXPECT_EQ(gs.mGos[1].Relation[2].Grudge, 2);
  EXPECT_EQ(gs.mGos[1].Relation[2].Trust, 60 - 8 - 2);  // grudge 2 cubed; 1.56 times stronger
}

TEST(PlayComputers, EveryGrainLeftAfterSowingIsSold) {
  struct Case {
    int peasants, grain;
    float seedPerCell, price;
  };
  for (const Case& c : {Case{10, 100, 1, 10}, Case{30, 7, 1, 3}, Case{5, 20, 2.5f, 7.5f}}) {
    SCOPED_TRACE(::testing::Message() << c.peasants << " peasants, " << c.grain << " grain");
    ScriptedGame game(2, kApart);
    CheckFronts(game.ctx);
    TGos& gos = game.gs.mGos[1];
    GivePeople(gos, c.peasants, 0, c.grain);
    gos.Science[kAgriculture].Value = c.seedPerCell;
    gos.Science[kFinance].Value = c.price;
    // Computed before the turn, because PlayComputers changes the grain.
    const std::int64_t sown = MaxSowable(gos);

    PlayComputers(game.ctx);

    EXPECT_EQ(gos.Sown, sown);
    EXPECT_EQ(gos.Grain, 0);
  }
}

// With no man's land between them the states have no neighbour, so all soldiers, free and on front
// 2, end up on the home front 1. Each year rewrites the inputs, which shows that the result does
// not depend on the year.
TEST(PlayComputers, WithNoNeighbourEverySoldierStaysHome) {
  ScriptedGame game(2, kApart);
  CheckFronts(game.ctx);
  GameState& gs = game.gs;
  for (int year : {1, 40, 100}) {
    gs.Year = static_cast<std::uint8_t>(year);
    TGos& gos = gs.mGos[1];
    GivePeople(gos, 12, 3000, 30);
    gos.Soldiers = 40;
    gos.FreeSoldiers = 25;
    gos.Front[1].Troops = {};
    gos.Front[2].Troops = {0, 5, 5, 5};

    PlayComputers(game.ctx);

    EXPECT_EQ(gos.FreeSoldiers, 0) << "year " << year;
    EXPECT_EQ(FrontTroops(gs, 1, 1), gos.Soldiers) << "year " << year;
  }
}

// State 2's people make it stronger than the empty state 1 by 1 + p / 36 on this map.
TEST(AssessSituation, EachCharacterHasItsOwnNerve) {
  struct Case {
    int character, people;
    bool threatened, safe;
  };
  // Each character's cut-offs fall at different people counts: character 1 is safe at 4 and
  // threatened at 11. For character 2 the band between safe and threatened spans 7 to 9.
  for (const Case& c : {Case{1, 4, false, true}, Case{1, 8, false, false}, Case{1, 11, true, false},
                        Case{2, 6, false, true}, Case{2, 7, false, false}, Case{2, 9, false, false},
                        Case{2, 10, true, false}, Case{3, 5, false, true}, Case{3, 6, false, false},
                        Case{3, 8, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character << ", " << c.people << " people");
    ScriptedGame game(2, kSideBySide);
    TwoNeighbours(game);
    game.gs.Year = 30;
    game.gs.mGos[1].Character = c.character;
    game.gs.mGos[2].Peasants = c.people;
    const Situation situation = AssessSituation(game.gs, 1);
    EXPECT_EQ(situation.Threatened, c.threatened);
    EXPECT_EQ(situation.Safe, c.safe);
    EXPECT_FALSE(situation.Dominant);
    EXPECT_FALSE(situation.Outgrown);
  }
}

// Ten owned generals are the cap here: each call shows message text 0 and changes neither the
// state nor any general.
TEST(ComputerBuysGeneral, WithTenGeneralsItSaysSoAndBuysNothing) {
  ScriptedGame game(2, kSideBySide);
  GameState& gs = game.gs;
  for (int g = 1; g < kGeneralSlots; g += kMaxStates) gs.mGeneral[g].Owner = 1;
  gs.mGos[1].GeneralsCount = 10;
  gs.mGos[1].Money = 1000000;
  const GameState before = gs;

  for (bool urgent : {true, false}) ComputerBuysGeneral(game.ctx, 1, urgent);

  EXPECT_EQ(game.people.Messages, (std::vector<std::string>{"0", "0"}));  // text 0 twice
  EXPECT_EQ(gs.mGos[1], before.mGos[1]);
  EXPECT_EQ(gs.mGeneral, before.mGeneral);
}

// With 30 money below the 40 price, nothing is bought. With plenty of money, the urgent buy fills
// slot 22 and the ordinary one fills slot 42, which are state 2's next free slots after slot 2.
// Each time it pays exactly GeneralPrice for the stats it got, and money never goes below zero.
TEST(ComputerBuysGeneral, BuysTheBestItCanPayForAndNeverOnCredit) {
  ScriptedGame game(2, kSideBySide);
  GameState& gs = game.gs;
  TGos& gos = gs.mGos[2];
  gos.GeneralsCount = 1;
  gs.mGeneral[2].Owner = 2;  // the first slot is taken

  gos.Money = 30;  // less than the plainest general costs (40 $ on this small map)
  ComputerBuysGeneral(game.ctx, 2, true);
  EXPECT_EQ(gos.Money, 30);
  EXPECT_EQ(OwnedGenerals(gs, 2), 1);

  for (bool urgent : {true, false}) {
    const std::int32_t money = 1000000;
    gos.Money = money;
    const int slot = urgent ? 22 : 42;
    ComputerBuysGeneral(game.ctx, 2, urgent);
    const TGeneral& bought = gs.mGeneral[slot];
    EXPECT_EQ(bought.Owner, 2);
    EXPECT_EQ(bought.Mode, kModeRest);
    EXPECT_EQ(money - gos.Money, GeneralPrice(gs, bought.Age, bought.Mastery, bought.Grade, bought.Speed));
    EXPECT_GE(gos.Money, 0);
  }
  EXPECT_EQ(gos.GeneralsCount, 3);
  // Money enough for every step of the urgent ladder: young, masterly, top grade, fast.
  EXPECT_EQ(gs.mGeneral[22].Age, 14);
  EXPECT_EQ(gs.mGeneral[22].Mastery, 31);
  EXPECT_EQ(gs.mGeneral[22].Grade, 5);
  EXPECT_EQ(gs.mGeneral[22].Speed, 96);
}

TEST(PickGeneral, ScoresByJob) {
  ScriptedGame game(2, kSideBySide);
  GameState& gs = game.gs;
  gs.Rules.TacticCount = 2;
  gs.Rules.Tactics[2] = {{}, 50, 60, 90};  // needs mastery 50; his morale counts for both thresholds
  struct Spec {
    int slot, age, speed, mastery, morale;
  };
  // Slot 1: old and slow. Slot 21: young and fast. Slot 41: a master with high morale.
  for (const Spec& g : {Spec{1, 60, 10, 0, 50}, Spec{21, 20, 90, 0, 50}, Spec{41, 40, 40, 60, 95}}) {
    TGeneral& general = gs.mGeneral[g.slot];
    general.Owner = 1;
    general.Age = static_cast<std::uint8_t>(g.age);
    general.Speed = static_cast<std::uint8_t>(g.speed);
    general.Mastery = static_cast<std::uint8_t>(g.mastery);
    general.Morale = static_cast<std::uint8_t>(g.morale);
  }
  // balanced: 2 + 0.5 + 2 + 5 = 9.5; 2 + 4.5 + 0.67 + 5 = 12.2; 4 + 2 + 1.33 + 9.5 = 16.8
  EXPECT_EQ(PickGeneral(gs, 1, GeneralJob::kBalanced), 41);
  // offensive: 2 + 2 + 1.5 + 5 = 10.5; 2 + 18 + 0.5 + 5 = 25.5; 4 + 8 + 1 + 9.5 = 22.5
  EXPECT_EQ(PickGeneral(gs, 1, GeneralJob::kOffensive), 21);
  // defensive: 12 - 2 - 2 = 8; 4 - 18 - 2 = -16; 8 - 8 - 4 = -4
  EXPECT_EQ(PickGeneral(gs, 1, GeneralJob::kDefensive), 1);

  // A general on a front is not free to pick, so the defensive pick moves to the next best score,
  // slot 41.
  gs.mGeneral[1].Front = 1;  // on duty: not free
  EXPECT_EQ(PickGeneral(gs, 1, GeneralJob::kDefensive), 41);
  EXPECT_EQ(PickGeneral(gs, 2, GeneralJob::kBalanced), 0);  // state 2 has none
}

TEST(StaffScience, GivesJustEnoughForTheNextLevel) {
  struct Case {
    int cost, progress;
    float research;
    int free, workers;
  };
  // Every expected count fits one worker past the remaining cost divided by the research rate,
  // capped by the free scientists. For example, (100 − 40) / 2.5 = 24 gives 25, and 100 progress
  // gives 1. Progress beyond the cost, 250 against 100, gets 0.
  for (const Case& c : {Case{100, 0, 1, 500, 101}, Case{100, 40, 2.5f, 500, 25}, Case{100, 0, 1, 30, 30},
                        Case{100, 100, 1, 10, 1}, Case{100, 250, 1, 10, 0}}) {
    SCOPED_TRACE(::testing::Message() << "cost " << c.cost << ", progress " << c.progress);
    ScriptedGame game(2, kSideBySide);
    TGos& gos = game.gs.mGos[1];
    gos.Scientists = gos.FreeScientists = c.free;
    gos.Science[kFinance].Cost = c.cost;
    gos.Science[kFinance].Progress = c.progress;
    gos.Science[kResearch].Value = c.research;
    StaffScience(game.gs, 1, kFinance);
    EXPECT_EQ(gos.Science[kFinance].Workers, c.workers);
    EXPECT_EQ(gos.FreeScientists, c.free - c.workers);
  }
}

// 200 seeds vary the year, the people, the levels, the costs and the progress. The test checks
// only the invariants: no negative counts, and workers plus free scientists always add up to
// Scientists.
TEST(AllocateScientists, NeverAssignsMoreScientistsThanAreFree) {
  for (int seed = 1; seed <= 200; ++seed) {
    ScriptedGame game(2, kSideBySide);
    game.random = Random(seed);
    GameState& gs = game.gs;
    gs.Year = static_cast<std::uint8_t>(1 + seed % 119);
    gs.AliveCount = static_cast<std::uint8_t>(1 + seed % 2);
    TGos& gos = gs.mGos[1];
    gos.Peasants = 5 + seed % 40;
    gos.Scientists = seed % 37;
    gos.FreeScientists = gos.Scientists / 2;
    // Half the scientists already work on growth, so the allocator starts with some scientists
    // taken.
    gos.Science[kGrowth].Workers = gos.Scientists - gos.FreeScientists;
    for (int i = 0; i < kSciences; ++i) {
      gos.Science[i].Level = (seed * (i + 3)) % 9;
      gos.Science[i].Cost = 1 + (seed * (i + 7)) % 50;
      gos.Science[i].Progress = (seed * (i + 1)) % 80;  // some beyond their cost
    }
    const Situation situation{seed % 3 == 0, seed % 2 == 0, seed % 5 == 0, false};
    const ScienceThresholds thresholds = {20, 40, 60, 80, 1, 100};

    AllocateScientists(game.ctx, 1, situation, thresholds);

    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    EXPECT_GE(gos.FreeScientists, 0);
    for (const TScience& science : gos.Science) EXPECT_GE(science.Workers, 0);
    EXPECT_EQ(AssignedScientists(gos) + gos.FreeScientists, gos.Scientists);
  }
}

// With shares 0.3 and 0.2 of 100 people, about 30 become scientists and exactly 20 become
// soldiers, at 100 money each. Everyone newly trained stays free, and the total stays at 100.
TEST(TrainPeople, TrainsUpToTheSharesWithoutOverspending) {
  ScriptedGame game(2, kSideBySide);
  GameState& gs = game.gs;
  gs.Year = 10;
  TGos& gos = gs.mGos[1];
  GivePeople(gos, 100, 100000, 0);
  gos.Sown = 100;
  gos.Territory = 18;

  TrainPeople(gs, 1, Situation{}, 0.3L, 0.2L);

  EXPECT_EQ(gos.Scientists, gos.FreeScientists);
  EXPECT_EQ(gos.Soldiers, gos.FreeSoldiers);
  EXPECT_EQ(gos.Peasants + gos.Scientists + gos.Soldiers, 100);
  EXPECT_NEAR(gos.Scientists / 100.0, 0.3, 0.03);
  EXPECT_EQ(gos.Soldiers, 20);
  EXPECT_EQ(gos.Money, 100000 - 100 * (gos.Scientists + gos.Soldiers));
}

}  // namespace
}  // namespace quorvel
