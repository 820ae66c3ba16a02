#pragma once
// A new game: generating the map and every starting figure, then the choice of territories in
// which humans and computers take the states one by one.

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/texts.h"
#include "engine/game_context.h"

namespace quorvel {

// The program stops with this exit code when asked for a map side outside 50..100; the shell
// sees it modulo 256 (180).
inline constexpr int kExitBadMapSide = 50100;

class MapSideError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fresh game of gs.NStates states on a gs.MapSide square: a new identifier, a new map, every
// state's starting figures, fresh generals, an empty history and year 1. MapSideError when the
// side is outside 50..100; std::invalid_argument when the state count is outside 2..20.
void GenerateGame(GameState& gs, Random& random, const TextSource& texts);

// Turn slots 1..nStates: which places in the picking order a human takes. Several humans are
// spread with a bias toward the first places; a single human picks first.
// std::invalid_argument unless 0 <= nHumans <= nStates <= 20.
std::array<bool, kMaxStates + 1> DrawTurnSlots(int nStates, int nHumans, Random& random);

// A human confirms state s: false (and no change) when it is already taken.
bool TakeState(GameState& gs, int s, int turnNumber, std::string_view playerName);

// One of the ten default player names, i = 0..9.
std::string DefaultPlayerName(const TextSource& texts, int i);

// The picking order of a new game for gs.NHumans humans: humans and computers in slot order, a
// computer taking a random free state. humanChooses(turnNumber) lets that human pick (with
// TakeState) and returns false when he rejects the map, which ends the choice. Returns whether
// every slot has picked.
bool ChooseTerritories(GameState& gs, Random& random, const std::function<bool(int turnNumber)>& humanChooses);

// After a complete choice: fronts and territories from the map, and the first year starts with
// the first human.
void FinishTerritoryChoice(GameContext& ctx);

}  // namespace quorvel
