/*
 * Drives the game loop: in each pass the humans play, then ProcessYear runs the computers, the
 * battles and the economy in a fixed order with a consistency check after each stage, and
 * CheckGameEnd decides whether to stop. ResumeHuman is the state kept across a save:
 * PlayHumanPhase skips humans numbered below it, and EndHumanPhase resets it to 1. A human leaving
 * ends RunGame after EndHumanPhase but before ProcessYear, so that year is neither played out nor
 * advanced.
 */
#include "engine/year_cycle.h"

#include <chrono>
#include <cmath>

#include "core/format.h"
#include "engine/battles.h"
#include "engine/computer_players.h"
#include "engine/consistency.h"
#include "engine/economy.h"
#include "engine/game_context.h"
#include "engine/people.h"
#include "engine/troops.h"

namespace quorvel {
namespace {

// Clock readings in days, the unit of TurnTime.
double NowInDays() {
  using Days = std::chrono::duration<double, std::ratio<86400>>;
  // Wall-clock time can jump, which is why the caller takes the absolute difference.
  return std::chrono::duration_cast<Days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool AnyHuman(const GameState& gs) {
  for (int s = 1; s <= gs.NStates; ++s) {
    // A nonzero PlayerId means a human controls the state.
    if (gs.mGos[s].PlayerId != 0) return true;
  }
  return false;
}

bool AnyLivingHuman(const GameState& gs) {
  for (int s = 1; s <= gs.NStates; ++s) {
    if (gs.mGos[s].PlayerId != 0 && gs.mGos[s].Alive == 1) return true;
  }
  return false;
}

// One human's turn; returns its result.
TurnResult PlayHumanTurn(GameContext& ctx, int s) {
  auto& gs = ctx.gs;
  PrepareHumanTurn(gs, s);
  // The handover is skipped only when there is exactly one human and the single-player setting is
  // on.
  if (!(gs.NHumans == 1 && ctx.people.Settings().SinglePlayer)) ctx.people.HandOver(s);
  const double start = NowInDays();
  // TurnInProgress is 1 only while People plays the turn.
  gs.TurnInProgress = 1;
  const TurnResult result = ctx.people.PlayTurn(s);
  gs.TurnInProgress = 0;
  // Only a finished turn re-deals troops; after a pass or an exit every front stays merged into
  // kind 1.
  if (result == TurnResult::kNext) FinishHumanTurn(gs, s);
  gs.mGos[s].TurnTime += std::abs(NowInDays() - start);
  return result;
}

// The state owning every cell of the map, or 0.
int WholeMapOwner(const GameState& gs) {
  const int w = gs.GameMap.GetOwner(MakePoint(0, 0));
  // A first cell owned by no state, or by a number above NStates, means there is no victor, with
  // no scan needed.
  if (w == 0 || w > gs.NStates) return 0;
  for (int y = 0; y < gs.MapSide; ++y) {
    for (int x = 0; x < gs.MapSide; ++x) {
      if (gs.GameMap.GetOwner(MakePoint(x, y)) != w) return 0;
    }
  }
  return w;
}

}  // namespace

bool PlayHumanPhase(GameContext& ctx) {
  auto& gs = ctx.gs;
  // Turns go by human number r and, within it, by state number, so a human owning several living
  // states plays each of them in state order.
  for (int r = 1; r <= gs.NHumans; ++r) {
    for (int s = 1; s <= gs.NStates; ++s) {
      auto& gos = gs.mGos[s];
      if (gos.PlayerId != r || gos.Alive != 1) continue;
      gos.Passed = 0;
      gs.CurrentPlayerName = gos.PlayerName.Utf8();
      gs.CurrentState = static_cast<std::uint8_t>(s);
      gs.CurrentHuman = static_cast<std::uint8_t>(r);
      // Passed and the current-player fields are set before this check, so a state skipped on
      // resume still has Passed cleared.
      if (gs.CurrentHuman < gs.ResumeHuman) continue;  // played before the game was saved
      const TurnResult result = PlayHumanTurn(ctx, s);
      // An exit stops the phase at once; the humans after it do not play.
      if (result == TurnResult::kExit) return true;
      if (result == TurnResult::kPass) gos.Passed = 1;
    }
  }
  return false;
}

void RunGame(GameContext& ctx) {
  auto& gs = ctx.gs;
  gs.HumanWon = 0;
  // A game without humans still runs; with no living human, CheckGameEnd then ends it after the
  // first year.
  if (!AnyHuman(gs)) ctx.people.ShowMessage(ctx.texts.Text(text::kNoHumans));
  ctx.people.StartGame();
  for (;;) {
    if (PlayHumanPhase(ctx)) {
      EndHumanPhase(gs);
      break;
    }
    ProcessYear(ctx);
    if (CheckGameEnd(ctx)) break;
  }
  gs.MesList.clear();
  // The hall of fame is entered only when exactly one human took part, however the game ended.
  if (gs.NHumans == 1) ctx.people.EnterHallOfFame();
}

void EndHumanPhase(GameState& gs) {
  gs.GameMap.SnapshotOwners();
  gs.ResumeHuman = 1;
  gs.MesList.clear();
  gs.YearLog.clear();
}

void ProcessYear(GameContext& ctx) {
  auto& gs = ctx.gs;
  // ProcessYear closes the human phase itself, so the year's messages and war log are gone before
  // the computers play.
  EndHumanPhase(gs);
  CheckConsistency(ctx, "Проверка после хода людей:");
  ctx.people.ShowYear(ctx.texts.Text(text::kProgressYear) + " " + std::to_string(gs.Year));
  PlayComputers(ctx);
  CheckConsistency(ctx, "Проверка после хода компьютеров:");
  // Chart records are taken after the computers have moved but before the battles and the economy,
  // under the year not yet advanced.
  for (int s = 1; s <= gs.NStates; ++s) RecordYear(gs, s);
  for (int s = 1; s <= gs.NStates; ++s) gs.mGos[s].Captured = 0;
  FightBattles(ctx);
  CheckConsistency(ctx, "Проверка после хода генералов:");
  SettleEconomy(ctx);
  // Advanced last, so CheckGameEnd compares the next year's number with the limit; finishing year
  // 119 makes it 120, and the game ends.
  gs.Year += 1;
}

void RecordYear(GameState& gs, int s) {
  if (gs.Year < 1 || gs.Year > kMaxYears) return;
  auto& record = gs.History[s][gs.Year];
  const auto& gos = gs.mGos[s];
  if (gos.Alive == 0) {
    const auto harvest = record.Harvest;  // written by the harvest, later in the year
    record = THistoryYear{};
    record.Harvest = harvest;
    return;
  }
  // Levels are cast to one byte, so only the low 8 bits of each level are kept.
  for (int i = 0; i < kSciences; ++i) record.Levels[i] = static_cast<std::uint8_t>(gos.Science[i].Level);
  record.Peasants = gos.Peasants;
  record.Territory = gos.Territory;
  record.Scientists = static_cast<std::uint16_t>(gos.Scientists);
  record.Soldiers = static_cast<std::uint16_t>(gos.Soldiers);
}

bool CheckGameEnd(GameContext& ctx) {
  auto& gs = ctx.gs;
  bool ended = false;
  // All three end conditions are checked; each one that holds shows its message, except the year
  // limit, which shows only if nothing else ended the game.
  if (const int w = WholeMapOwner(gs)) {
    ended = true;
    const auto& winner = gs.mGos[w];
    ctx.people.ShowMessage(Format(ctx.texts.Text(text::kWholeMapVictory), {winner.Name.Utf8()}));
    if (winner.PlayerId != 0) {
      gs.HumanWon = 1;
      ShowVictory(ctx, w);
      // The chat line goes out only when the game is not a local one.
      if (gs.GameKind != kLocalGame) {
        ctx.people.SendChatLine(Format(ctx.texts.Text(text::kWholeMapVictoryChat), {winner.PlayerName.Utf8()}),
                                kGreen);
      }
    }
  }
  if (!AnyLivingHuman(gs)) {
    ctx.people.ShowMessage(ctx.texts.Text(text::kAllHumansDead));
    ended = true;
  }
  // At or past the limit: a game loaded with a year beyond it ends too.
  if (gs.Year >= kMaxYears && !ended) {
    ctx.people.ShowMessage(ctx.texts.Text(text::kGameTooLong));
    ended = true;
  }
  if (ended) {
    // The charts and the closing message appear once, whatever ended the game.
    ctx.people.ShowCharts();
    ctx.people.ShowMessage(ctx.texts.Text(text::kThanksForPlaying));
  }
  return ended;
}

}  // namespace quorvel
