#pragma once
// Troop kinds around a human's turn: during the turn each front keeps all its soldiers in kind 1;
// afterwards they are dealt out evenly over the kinds again.

namespace quorvel {

struct GameState;

// Gathers the soldiers of s's front toward e into the free pool, adds n more from the pool, and
// deals that many out to the front over kinds 1, 2, 3, 1, … one at a time while the pool lasts.
// Kinds 4 and 5 get nothing; a rules table with fewer than three kinds is dealt over the kinds it
// has, so that no soldier ends up outside the counted kinds.
void DealTroops(GameState& gs, int s, int e, int n);

// Before the turn: every front's kinds merged into kind 1.
void PrepareHumanTurn(GameState& gs, int s);
// After a turn ended with "&Next": free soldiers go home, every front is dealt out again.
void FinishHumanTurn(GameState& gs, int s);

}  // namespace quorvel
