/*
 * Sets up and plays whole games without screens. DrawSize picks the number of states and the map
 * side, SetUpGame generates the world and seats each player at a free state drawn at random,
 * PlayGame runs the year cycle until an end condition, and Describe turns the outcome into text.
 * SetUpGame prepares the GameState that PlayGame then plays on the same context.
 */
#include "sim_game.h"

#include <algorithm>

#include "engine/year_cycle.h"
#include "world/new_game.h"

namespace quorvel::sim {
namespace {

constexpr int kLastYear = 119;

// Draws again until it hits a state whose Alive is 0.
int FreeStateAtRandom(const GameState& gs, Random& random) {
  int s = 0;
  do {
    s = 1 + random.Int(gs.NStates);
  } while (gs.mGos[s].Alive != 0);
  return s;
}

// The state owning every cell of the map, or 0.
int MapOwner(const GameState& gs) {
  const TSquares& map = gs.GameMap;
  const int owner = map.GetOwner(MakePoint(0, 0));
  // A winner must own every cell, so it must own the corner (0,0); checking that owner's area
  // against the whole map decides it.
  return owner != 0 && map.Area(owner) == map.Width() * map.Height() ? owner : 0;
}

bool AnyHumanAlive(const GameState& gs) {
  for (int s = 1; s <= gs.NStates; ++s) {
    // A human is a state with a nonzero PlayerId whose Alive is exactly 1.
    if (gs.mGos[s].PlayerId != 0 && gs.mGos[s].Alive == 1) return true;
  }
  return false;
}

}  // namespace

GameSize DrawSize(std::optional<int> states, std::optional<int> side, Random& random) {
  GameSize size;
  // Options given on the command line are used as they stand; otherwise the side is drawn as 50
  // plus a multiple of 5.
  size.states = states ? *states : 2 + random.Int(19);
  size.side = side ? *side : 50 + 5 * random.Int(11);
  return size;
}

void SetUpGame(GameContext& ctx, GameSize size, int humans, int difficulty) {
  GameState& gs = ctx.gs;
  gs.GameKind = kLocalGame;
  gs.Difficulty = static_cast<std::uint8_t>(difficulty);
  gs.NStates = static_cast<std::uint8_t>(size.states);
  gs.MapSide = static_cast<std::uint8_t>(size.side);
  GenerateGame(gs, ctx.random, ctx.texts);
  // There can be no more humans than states.
  gs.NHumans = static_cast<std::uint8_t>(std::min(humans, size.states));
  // Each turn of the choice takes a free state at random, under a default player name.
  ChooseTerritories(gs, ctx.random, [&](int turn) {
    return TakeState(gs, FreeStateAtRandom(gs, ctx.random), turn, DefaultPlayerName(ctx.texts, ctx.random.Int(10)));
  });
  FinishTerritoryChoice(ctx);
}

// The ends of the year cycle, without its screens; a game without humans plays on to the end.
Outcome PlayGame(GameContext& ctx, std::optional<int> years) {
  GameState& gs = ctx.gs;
  // Checked once before the loop, so the "humans dead" end applies only to games that began with a
  // living human.
  const bool humansSeated = AnyHumanAlive(gs);
  while (true) {
    PlayHumanPhase(ctx);  // the scripted humans pass and never leave
    ProcessYear(ctx);
    // After ProcessYear, the year just played is one less than Year.
    const int lastYear = gs.Year - 1;
    // The checks run in order: a win comes before humans dead, then the draw after year 119, then
    // the --years stop.
    if (const int owner = MapOwner(gs)) return {Result::kWon, owner, lastYear};
    if (humansSeated && !AnyHumanAlive(gs)) return {Result::kHumansDead, 0, lastYear};
    if (lastYear >= kLastYear) return {Result::kDraw, 0, lastYear};
    if (years && lastYear >= *years) return {Result::kStopped, 0, lastYear};
  }
}

std::string Describe(const GameState& gs, const Outcome& outcome) {
  switch (outcome.result) {
    case Result::kWon: return "won by " + gs.mGos[outcome.winner].Name.Utf8();
    case Result::kHumansDead: return "all humans dead";
    case Result::kDraw: return "draw";
    case Result::kStopped: return "stopped";
  }
  // Covers a result value outside the four cases.
  return "stopped";
}

}  // namespace quorvel::sim
