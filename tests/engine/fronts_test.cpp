/*
 * Tests the front recount and the consistency check on a 5×5 map of three states. A test may
 * redraw the map with kSplit so that states 1 and 2 stop touching. It then calls CheckFronts,
 * which checks consistency first, re-derives territories, borders, neighbour counts and the living
 * count, and frees generals whose front has vanished. CheckConsistency compares soldier and
 * scientist totals with the pools and fronts holding them. It throws ConsistencyError on a
 * mismatch and only warns the scripted people about negative counts.
 */
#include "engine/fronts.h"

#include <gtest/gtest.h>

#include "engine/consistency.h"
#include "scripted_game.h"

namespace quorvel {
namespace {

using testing::ScriptedGame;

// States 1 and 2 share a border in the top rows; state 3 lies below both.
const std::vector<std::string> kMap = {"11222", "11222", "33333", "33333", "33333"};
// Column 2 of the top rows goes to state 3: states 1 and 2 no longer touch.
const std::vector<std::string> kSplit = {"11322", "11322", "33333", "33333", "33333"};

TEST(CheckFronts, RecountsTerritoryBordersAndTheLiving) {
  ScriptedGame game(3, kMap);
  // Alive is cleared without taking land, so AliveCount falls to 2 although state 3 still owns
  // cells.
  game.gs.mGos[3].Alive = 0;
  game.RedrawMap(kSplit);
  CheckFronts(game.ctx);
  const auto& one = game.gs.mGos[1];
  EXPECT_EQ(one.Territory, 4);
  // Its 15 cells below, plus the two cells of column 2 taken from the top rows.
  EXPECT_EQ(game.gs.mGos[3].Territory, 17);
  EXPECT_EQ(one.Front[2].Border, 0);
  EXPECT_EQ(one.Front[3].Border, 1);
  EXPECT_EQ(one.Front[1].Border, 0);  // never its own
  EXPECT_EQ(one.Neighbours, 1);
  EXPECT_EQ(game.gs.mGos[3].Neighbours, 2);
  EXPECT_EQ(game.gs.AliveCount, 2);
}

TEST(CheckFronts, AGeneralOnAVanishedFrontRestsAndHisSoldiersReturn) {
  ScriptedGame game(3, kMap);
  auto& gs = game.gs;
  auto& one = gs.mGos[1];
  gs.mGeneral[1].Owner = 1;
  gs.mGeneral[21].Owner = 1;
  gs.mGeneral[41].Owner = 1;
  game.Station(1, 2, kModeAttack);
  game.Station(21, 1, kModeDefence);
  game.Station(41, 3, kModeAttack);
  // 7 here, 3 at home and 5 on front 3 add up to the 15 Soldiers, so the check that CheckFronts
  // runs first passes.
  one.Front[2].Troops = {0, 4, 2, 1, 0, 0};
  one.Front[1].Troops = {0, 3, 0, 0, 0, 0};
  one.Front[3].Troops = {0, 5, 0, 0, 0, 0};
  one.Soldiers = 15;
  // A destroyed state keeps whatever its fronts held.
  auto& two = gs.mGos[2];
  // Its front toward state 1 stays filled, even though the border between them disappears.
  two.Alive = 0;
  two.Front[1].Troops = {0, 6, 0, 0, 0, 0};
  two.Soldiers = 6;

  game.RedrawMap(kSplit);
  CheckFronts(game.ctx);

  EXPECT_EQ(gs.mGeneral[1].Front, 0);
  EXPECT_EQ(gs.mGeneral[1].Mode, kModeRest);
  EXPECT_EQ(one.Front[2].General, 0);
  EXPECT_EQ(one.Front[2].Troops, (std::array<std::int32_t, 6>{}));
  // All 7 from the vanished front go back to the free pool, whatever their kind.
  EXPECT_EQ(one.FreeSoldiers, 7);
  // The home front and the front that still exists keep their generals and soldiers.
  EXPECT_EQ(gs.mGeneral[21].Front, 1);
  EXPECT_EQ(one.Front[1].General, 21);
  EXPECT_EQ(FrontTroops(gs, 1, 1), 3);
  EXPECT_EQ(gs.mGeneral[41].Front, 3);
  EXPECT_EQ(FrontTroops(gs, 1, 3), 5);
  EXPECT_EQ(FrontTroops(gs, 2, 1), 6);

  // The only message names the general sent to rest. It is a blue state message.
  ASSERT_EQ(game.MessagesTo(1), std::vector<std::string>{"3200 " + gs.mGeneral[1].Name.Utf8()});
  EXPECT_EQ(gs.MesList[0].Kind, kStateMessage);
  EXPECT_EQ(gs.MesList[0].Color, kBlue);
}

TEST(CheckFronts, RefusesABrokenStateBeforeTouchingIt) {
  ScriptedGame game(3, kMap);
  // One soldier that no pool or front holds is a mismatch, so the throw comes before any recount
  // and the territory of 99 survives.
  game.gs.mGos[2].Soldiers = 1;
  game.gs.mGos[1].Territory = 99;
  EXPECT_THROW(CheckFronts(game.ctx), ConsistencyError);
  EXPECT_EQ(game.gs.mGos[1].Territory, 99);
}

TEST(CheckConsistency, SoldiersThatDoNotAddUpEndTheGame) {
  ScriptedGame game(3, kMap);
  auto& gos = game.gs.mGos[2];
  gos.Soldiers = 10;
  gos.FreeSoldiers = 4;
  gos.Front[1].Troops = {0, 2, 1, 0, 0, 0};
  gos.Front[2].Troops = {0, 0, 0, 2, 0, 0};
  game.gs.mGos[3].Soldiers = 1;  // not looked at: the first mismatch ends the count
  try {
    CheckConsistency(game.ctx, "Проверка после хода людей:");
    FAIL() << "no error";
  } catch (const ConsistencyError& error) {
    ASSERT_EQ(error.Problems().size(), 1u);
    // The figures run together after the text: recorded total 10, counted 9 (4 free plus 5 on
    // fronts), and the 5 on fronts. what() ends with the problem, a newline and the closing id.
    EXPECT_EQ(error.Problems()[0], "Проверка после хода людей: S2 количество солдат не сходится10 9 5");
    EXPECT_EQ(error.Closing(), "3121");
    EXPECT_TRUE(std::string(error.what()).ends_with("количество солдат не сходится10 9 5\n3121"));
  }
}

TEST(CheckConsistency, NegativeCountsAreOnlyWarnings) {
  ScriptedGame game(3, kMap);
  auto& gos = game.gs.mGos[1];
  // −2 on a front plus 2 free makes 0, matching Soldiers 0, so only the sign is reported. The −3
  // scientists likewise agree with the −3 free.
  gos.Front[3].Troops = {0, -2, 0, 0, 0, 0};
  gos.FreeSoldiers = 2;
  gos.Peasants = -1;
  gos.FreeScientists = -3;
  gos.Scientists = -3;
  CheckConsistency(game.ctx, "x");
  // Each warning goes to the people, and nothing is thrown.
  EXPECT_EQ(game.people.Messages, (std::vector<std::string>{
                                      "У гос-ва S1 количество солдат на границе с S3отрицательное",
                                      "У гос-ва S1 количество крестьян отрицательное",
                                      "У гос-ва S1 количество свободных ученых отрицательное"}));
}

TEST(CheckConsistency, AGeneralMustKnowHisFrontUnlessTheFrontIsGone) {
  ScriptedGame game(3, kMap);
  auto& gs = game.gs;
  gs.mGeneral[1].Owner = 1;
  gs.mGos[1].Front[2].General = 1;  // the general's own record says no front
  EXPECT_THROW(CheckConsistency(game.ctx, "x"), ConsistencyError);

  // Cleared before the recount, because CheckFronts would otherwise fail its own check first.
  gs.mGos[1].Front[2].General = 0;
  game.RedrawMap(kSplit);
  CheckFronts(game.ctx);
  gs.mGos[1].Front[2].General = 1;  // no border toward state 2 any more
  EXPECT_NO_THROW(CheckConsistency(game.ctx, "x"));

  gs.mGos[1].Front[1].General = 1;  // the home front is always examined
  try {
    CheckConsistency(game.ctx, "Перед битвой");
    FAIL() << "no error";
  } catch (const ConsistencyError& error) {
    EXPECT_EQ(error.Problems()[0],
              "Перед битвой У гос-ва S1 на границе сS1 генерал стоит, а у генерала инф. о границе не хватает ! "
              "фронт номер 0");
  }
}

TEST(CheckConsistency, NeverRunsOnANetworkClient) {
  ScriptedGame game(3, kMap);
  // On a network client the check is skipped entirely: neither the mismatch nor the negative
  // peasants produce an error or a warning.
  game.gs.GameKind = kNetworkClient;
  game.gs.mGos[1].Soldiers = 5;
  game.gs.mGos[1].Peasants = -1;
  EXPECT_NO_THROW(CheckConsistency(game.ctx, "x"));
  EXPECT_TRUE(game.people.Messages.empty());
}

}  // namespace
}  // namespace quorvel
