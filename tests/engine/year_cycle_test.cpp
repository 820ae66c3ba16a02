/*
 * Drives RunGame, CheckGameEnd and RecordYear through a ScriptedGame whose people object hands
 * back scripted turn results from Turns and logs every call the engine makes into it. Each test
 * can then compare the exact order of handovers, turns, year processing, numbered messages, charts
 * and the hall of fame. Each test first marks which states are human with MakeHuman(state, order).
 * The order decides who plays first, and ResumeHuman counts in that order. The engine's shared
 * state lives in game.gs (year, history, messages, per-state data in mGos), and the tests read it
 * after RunGame returns.
 */
#include "engine/year_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scripted_game.h"

namespace quorvel {
namespace {

using testing::ScriptedGame;
using Log = std::vector<std::string>;

// Short names so that a Turns script reads as a list of answers, one per human turn.
constexpr TurnResult kNext = TurnResult::kNext;
constexpr TurnResult kPass = TurnResult::kPass;
constexpr TurnResult kExit = TurnResult::kExit;

// Three states side by side; the third is a computer state without people, which nobody plays.
struct ThreeStates : ScriptedGame {
  // Each string is one map row of six cells, and each digit names the owning state, so states 1, 2
  // and 3 own two cells per row, 12 cells each.
  ThreeStates() : ScriptedGame(3, {"112233", "112233", "112233", "112233", "112233", "112233"}) {
    // Only the two playable states get peasants, money and three free soldiers; state 3 keeps
    // whatever ScriptedGame gives it.
    for (int s = 1; s <= 2; ++s) {
      auto& gos = gs.mGos[s];
      gos.Peasants = 100;
      gos.Money = 10000;
      gos.Soldiers = gos.FreeSoldiers = 3;
    }
  }
};

// True when the log holds the exact entry anywhere, for tests that care about one line rather than
// the whole order.
bool Contains(const Log& log, const std::string& entry) { return std::ranges::find(log, entry) != log.end(); }

// State 2 is first in order, so it plays before state 1. The three answers are Next for state 2,
// Next for state 1 (which ends year 1), then Exit on state 2's turn in year 2, which leaves Year
// at 2 and ResumeHuman at 1, the order of the human who exited.
TEST(RunGame, HumansPlayInTurnOrderAndTheYearIsProcessed) {
  ThreeStates game;
  game.MakeHuman(2, 1);
  game.MakeHuman(1, 2);
  game.people.Turns = {kNext, kNext, kExit};
  RunGame(game.ctx);

  EXPECT_EQ(game.people.Log, (Log{"start", "handover 2", "turn 2", "handover 1", "turn 1", "year Год: 1",
                                  "handover 2", "turn 2"}));
  auto& gs = game.gs;
  EXPECT_EQ(gs.Year, 2);
  // After "&Next" the free soldiers stand at home, dealt over the kinds.
  EXPECT_EQ(gs.mGos[1].FreeSoldiers, 0);
  // The three free soldiers are dealt one each into kinds 1 to 3 of Front[1].
  EXPECT_EQ(gs.mGos[1].Front[1].Troops, (std::array<std::int32_t, 6>{0, 1, 1, 1, 0, 0}));
  // Year 1's history holds the values from before the economy ran: 100 peasants, the 12 cells
  // drawn in the fixture, and 3 soldiers.
  EXPECT_EQ(gs.History[1][1].Peasants, 100);
  EXPECT_EQ(gs.History[1][1].Territory, 12);
  EXPECT_EQ(gs.History[1][1].Soldiers, 3);
  EXPECT_GT(gs.mGos[1].Peasants, 100);  // the economy ran
  EXPECT_GE(gs.mGos[1].TurnTime, 0);
  EXPECT_EQ(gs.TurnInProgress, 0);
  EXPECT_TRUE(gs.MesList.empty());
  EXPECT_EQ(gs.ResumeHuman, 1);
}

// Exit on the very first turn stops before any year processing, so Year, history and peasants are
// untouched. The pending message and YearLog are still cleared.
TEST(RunGame, ExitByTheFirstHumanEndsTheGameAtOnce) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.MakeHuman(2, 2);
  PostMessage(game.gs, kStateMessage, 1, kRed, "last year's news");
  game.gs.YearLog = "S1 - S2\n";
  game.people.Turns = {kExit};
  RunGame(game.ctx);

  EXPECT_EQ(game.people.Log, (Log{"start", "handover 1", "turn 1"}));  // nor the hall of fame: two humans
  auto& gs = game.gs;
  EXPECT_EQ(gs.Year, 1);
  EXPECT_EQ(gs.History[1][1], THistoryYear{});
  EXPECT_EQ(gs.mGos[1].Peasants, 100);
  EXPECT_TRUE(gs.MesList.empty());
  EXPECT_TRUE(gs.YearLog.empty());
}

// Six soldiers with three on the front leave three free ones. Pass keeps those undealt and sets
// Passed, while the front's 0/1/1/1 is merged into kind 1 as 3.
TEST(RunGame, PassLeavesTheSoldiersForTheComputer) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.MakeHuman(2, 2);
  auto& one = game.gs.mGos[1];
  one.Front[1].Troops = {0, 1, 1, 1, 0, 0};
  one.Soldiers = 6;
  game.people.Turns = {kPass, kExit};
  RunGame(game.ctx);

  EXPECT_EQ(game.people.Log, (Log{"start", "handover 1", "turn 1", "handover 2", "turn 2"}));
  EXPECT_EQ(one.Passed, 1);
  EXPECT_EQ(one.FreeSoldiers, 3);  // not dealt out
  EXPECT_EQ(one.Front[1].Troops, (std::array<std::int32_t, 6>{0, 3, 0, 0, 0, 0}));  // merged for the turn
}

// ResumeHuman = 2 starts year 1 at the second human in order, state 2. After the year, play starts
// again from the first human.
TEST(RunGame, ALoadedYearResumesWithTheHumanWhoseTurnWasInterrupted) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.MakeHuman(2, 2);
  game.gs.ResumeHuman = 2;
  game.people.Turns = {kNext, kExit};
  RunGame(game.ctx);

  EXPECT_EQ(game.people.Log, (Log{"start", "handover 2", "turn 2", "year Год: 1", "handover 1", "turn 1"}));
  EXPECT_EQ(game.gs.ResumeHuman, 1);
}

// With SinglePlayer set there is no handover before each turn, and a lone human reaches the hall
// of fame after the exit.
TEST(RunGame, OneHumanWithoutHandOverEntersTheHallOfFame) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.people.Options.SinglePlayer = true;
  game.people.Turns = {kNext, kExit};
  RunGame(game.ctx);
  EXPECT_EQ(game.people.Log, (Log{"start", "turn 1", "year Год: 1", "turn 1", "hall of fame"}));
}

// With no human the warning comes first, one year runs by itself, and the game ends with the
// end-of-game messages and charts.
TEST(RunGame, WithoutHumansWarnsAndEndsAfterTheYear) {
  ThreeStates game;
  RunGame(game.ctx);
  EXPECT_EQ(game.people.Log, (Log{"message 3101", "start", "year Год: 1", "message 3104", "charts",
                                  "message 3106"}));
}

// RedrawMap leaves state 2 a single cell, and state 1 attacks it with 20 soldiers in year 1. In
// year 2 the dead state still gets its handover, but the engine logs a defeat instead of a turn.
TEST(RunGame, ADestroyedHumanIsSkipped) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.MakeHuman(2, 2);
  game.RedrawMap({"111233", "111133", "111133", "111133", "111133", "111133"});  // state 2 down to one cell
  game.gs.mGos[2].Soldiers = game.gs.mGos[2].FreeSoldiers = 0;
  game.gs.mGos[1].Soldiers = game.gs.mGos[1].FreeSoldiers = 20;
  game.people.OnTurn = [&](int s) {
    if (s == 1 && game.gs.Year == 1) game.OrderAttack(1, 2);
  };
  game.people.Turns = {kNext, kNext, kExit};
  RunGame(game.ctx);

  EXPECT_EQ(game.people.Log, (Log{"start", "handover 1", "turn 1", "handover 2", "turn 2", "year Год: 1",
                                  "handover 2", "defeat 2", "handover 1", "turn 1"}));
  EXPECT_EQ(game.gs.mGos[2].Alive, 0);
}

// The OnTurn hook wipes state 1 off the map and marks it dead. The year still runs, and then the
// game ends with no human winner.
TEST(RunGame, TheGameEndsWhenTheLastHumanStateIsDestroyed) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  // During the year the state loses its last cell, as a battle would take it.
  game.people.OnTurn = [&](int) {
    game.RedrawMap({"332233", "332233", "332233", "332233", "332233", "332233"});
    game.gs.mGos[1].Alive = 0;
  };
  RunGame(game.ctx);
  EXPECT_EQ(game.people.Log, (Log{"start", "handover 1", "turn 1", "year Год: 1", "message 3104", "charts",
                                  "message 3106", "hall of fame"}));
  EXPECT_EQ(game.gs.HumanWon, 0);
}

// On a 3 by 3 map state 2 owns one cell, and state 1 attacks it each turn. After year 1 the map
// belongs to state 1, the victory is logged after a handover, and Year has already moved to 2.
TEST(RunGame, WholeMapVictory) {
  ScriptedGame game(2, {"111", "111", "112"});
  game.MakeHuman(1, 1);
  auto& one = game.gs.mGos[1];
  one.Money = 10000;
  one.Soldiers = one.FreeSoldiers = 10;
  game.people.OnTurn = [&](int) { game.OrderAttack(1, 2); };
  RunGame(game.ctx);

  EXPECT_EQ(game.people.Log, (Log{"start", "handover 1", "turn 1", "year Год: 1", "message 3102 S1",
                                  "handover 1", "victory 1", "charts", "message 3106", "hall of fame"}));
  EXPECT_EQ(game.gs.HumanWon, 1);
  EXPECT_EQ(game.gs.Year, 2);
}

// Starting at 118, two years are played, 118 and 119. The game then ends with Year at 120, and
// history is still recorded for 119.
TEST(RunGame, TheLastYearPlayedIs119) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.gs.Year = 118;
  RunGame(game.ctx);
  EXPECT_EQ(game.people.Log, (Log{"start", "handover 1", "turn 1", "year Год: 118", "handover 1", "turn 1",
                                  "year Год: 119", "message 3105", "charts", "message 3106", "hall of fame"}));
  EXPECT_EQ(game.gs.Year, 120);
  EXPECT_EQ(game.gs.History[1][119].Territory, 12);
}

// Called directly: the only human is dead and computer state 2 owns the whole map, so the game
// ends with HumanWon 0.
TEST(CheckGameEnd, AComputerOwningTheMapAfterTheHumansDied) {
  ScriptedGame game(2, {"22", "22"});
  game.MakeHuman(1, 1);
  game.gs.mGos[1].Alive = 0;
  game.gs.GameKind = kNetworkHost;
  EXPECT_TRUE(CheckGameEnd(game.ctx));
  EXPECT_EQ(game.people.Log, (Log{"message 3102 S2", "message 3104", "charts", "message 3106"}));
  EXPECT_EQ(game.gs.HumanWon, 0);
}

// In a network-hosted game the human's win is also sent as a chat entry.
TEST(CheckGameEnd, ANetworkVictoryIsAnnouncedInTheChat) {
  ScriptedGame game(2, {"22", "22"});
  game.MakeHuman(2, 1);
  game.gs.GameKind = kNetworkHost;
  EXPECT_TRUE(CheckGameEnd(game.ctx));
  EXPECT_TRUE(Contains(game.people.Log, "chat 32768 3103 P1"));
  EXPECT_EQ(game.gs.HumanWon, 1);
}

// Year 119 alone does not end the game, and a false result logs nothing.
TEST(CheckGameEnd, GoesOnWhileNothingHolds) {
  ThreeStates game;
  game.MakeHuman(1, 1);
  game.gs.Year = 119;
  EXPECT_FALSE(CheckGameEnd(game.ctx));
  EXPECT_TRUE(game.people.Log.empty());
}

// Levels are kept in a byte, so 300 becomes 300 - 256 = 44. Soldiers are kept to 16 bits, so 70000
// becomes 70000 - 65536 = 4464.
TEST(RecordYear, ADestroyedStateRecordsZeros) {
  ThreeStates game;
  auto& gs = game.gs;
  gs.Year = 5;
  gs.mGos[1].Science[kMilitary].Level = 300;  // kept to its low byte
  gs.mGos[1].Soldiers = 70000;
  RecordYear(gs, 1);
  EXPECT_EQ(gs.History[1][5].Levels[kMilitary], 44);
  EXPECT_EQ(gs.History[1][5].Soldiers, 70000 - 65536);

  // For a dead state RecordYear zeroes the entry except its second field, so 77 survives and the
  // levels and last four fields become zero.
  gs.History[2][5] = THistoryYear{{1, 2, 3, 4, 5, 6}, 77, 8, 9, 10, 11};
  gs.mGos[2].Alive = 0;
  RecordYear(gs, 2);
  EXPECT_EQ(gs.History[2][5], (THistoryYear{{}, 77, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace quorvel
