#pragma once
// The computer player: after the humans' turns it governs every state no human governs this year
// (computer states with people left, and human states whose human passed).

#include <array>

#include "engine/game_context.h"

namespace quorvel {

// How a state sees itself against its neighbours this year.
struct Situation {
  bool Threatened = false;
  bool Safe = true;
  bool Dominant = true;
  bool Outgrown = false;
};

// What a commander is picked for.
enum class GeneralJob { kBalanced, kOffensive, kDefensive };

// Cumulative percentage thresholds for sciences 0..5 used to place the remaining scientists.
using ScienceThresholds = std::array<int, 6>;

// Plays every state of the year in index order; attitudes change for every state.
void PlayComputers(GameContext& ctx);

Situation AssessSituation(const GameState& gs, int s);

// Buys one general for s into its first free slot; the urgent purchase takes the fastest, most
// masterly general it can afford, the regular one starts from a randomly chosen profile.
void ComputerBuysGeneral(GameContext& ctx, int s, bool urgent);

// The free general of s (no front) best suited to the job, 0 when none qualifies.
int PickGeneral(const GameState& gs, int s, GeneralJob job);

// Trains scientists and soldiers from peasants for 100 $ a head until the shares are reached or
// the state cannot afford more.
void TrainPeople(GameState& gs, int s, const Situation& situation, long double sciShare, long double solShare);

// The yearly assignment of all scientists to the six sciences.
void AllocateScientists(GameContext& ctx, int s, const Situation& situation, const ScienceThresholds& thresholds);

// Gives science i just enough free scientists for its next level, if it has none yet.
void StaffScience(GameState& gs, int s, int i);

}  // namespace quorvel
