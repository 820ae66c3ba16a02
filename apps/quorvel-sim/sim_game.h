#pragma once
// One headless game: set up as the set-up window would, with scripted humans who pass every
// turn, then played year by year until it ends or the year limit is reached.

#include <optional>
#include <string>

#include "engine/game_context.h"

namespace quorvel::sim {

struct GameSize {
  int states = 0;
  int side = 0;
};

// The size asked for, or drawn from the game's generator: 2..20 states, side 50..100 in steps of 5.
GameSize DrawSize(std::optional<int> states, std::optional<int> side, Random& random);

// Generates the game and lets `humans` scripted humans (at most the states) each take a random
// free state; the computers take the rest.
void SetUpGame(GameContext& ctx, GameSize size, int humans, int difficulty);

enum class Result { kWon, kHumansDead, kDraw, kStopped };

struct Outcome {
  Result result = Result::kStopped;
  int winner = 0;    // the state owning the whole map
  int lastYear = 0;  // the last year played
};

// Plays whole years until one state owns the map, the humans (if any were seated) are all gone,
// year 119 is over, or `years` years have been played. A year resumes at ResumeHuman.
Outcome PlayGame(GameContext& ctx, std::optional<int> years);

// "won by NAME", "all humans dead", "draw" or "stopped".
std::string Describe(const GameState& gs, const Outcome& outcome);

}  // namespace quorvel::sim
