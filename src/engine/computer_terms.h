#pragma once
// The measures the computer player judges by: strength, ratios, shares of the map, salaries.

#include <cstdint>

#include "engine/game_state.h"

namespace quorvel {

// Territory plus half the people, counting at most two people a cell.
long double Strength(const GameState& gs, int x);
// Strength(x) / Strength(y).
long double Ratio(const GameState& gs, int x, int y);
bool IsNeighbour(const GameState& gs, int s, int u);
// Cells a state would own if the map were shared equally among the living.
long double FairShare(const GameState& gs);
long double AliveShare(const GameState& gs);
// Neighbours of x; a state in a corner of the map has fewer fronts to guard.
int FrontCount(const GameState& gs, int x);
// The value of this year's sowing of s in $.
std::int64_t Income(const GameState& gs, int s);
std::int64_t ScientistsSalary(const GameState& gs, int s);
std::int64_t SoldiersSalary(const GameState& gs, int s);
// Character 1..3; anything else in a damaged record counts as the nearest of them.
int CharacterOf(const GameState& gs, int s);

}  // namespace quorvel
