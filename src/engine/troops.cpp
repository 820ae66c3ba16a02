/*
 * Moves soldiers between a state's fronts and its free pool around a human turn: PrepareHumanTurn
 * merges each front into kind 1, and FinishHumanTurn deals them back out through DealTroops.
 */
#include "engine/troops.h"

#include <algorithm>

#include "engine/game_state.h"

namespace quorvel {

void DealTroops(GameState& gs, int s, int e, int n) {
  auto& gos = gs.mGos[s];
  auto& troops = gos.Front[e].Troops;
  const int kinds = gs.Rules.TroopKinds;
  // Held in 64 bits so that n plus the gathered troops cannot overflow.
  std::int64_t count = n;
  for (int k = 1; k <= kinds; ++k) {
    gos.FreeSoldiers += troops[k];
    count += troops[k];
    troops[k] = 0;
  }
  // The cycle runs over the first dealt kinds; if dealt were 3, seven soldiers would give kinds 1,
  // 2 and 3 counts of 3, 2 and 2.
  const int dealt = std::min(kinds, kMinTroopKinds);
  // Once the pool is empty the remaining steps of the cycle give nothing.
  for (std::int64_t i = 0; i < count && dealt > 0 && gos.FreeSoldiers > 0; ++i) {
    troops[1 + i % dealt] += 1;
    gos.FreeSoldiers -= 1;
  }
}

void PrepareHumanTurn(GameState& gs, int s) {
  for (int e = 1; e <= gs.NStates; ++e) {
    auto& troops = gs.mGos[s].Front[e].Troops;
    // Starting at kind 2 leaves kind 1 holding the whole front.
    for (int k = 2; k <= gs.Rules.TroopKinds; ++k) {
      troops[1] += troops[k];
      troops[k] = 0;
    }
  }
}

void FinishHumanTurn(GameState& gs, int s) {
  // Every free soldier goes to the home front first; the passes with n = 0 then only re-deal what
  // each front already holds, the home front included.
  DealTroops(gs, s, s, gs.mGos[s].FreeSoldiers);
  for (int e = 1; e <= gs.NStates; ++e) DealTroops(gs, s, e, 0);
}

}  // namespace quorvel
