#pragma once
// The front check: recomputes every state's territory, borders and neighbour count from the map,
// then clears what a vanished border leaves behind. A general on a front that no longer exists
// goes to rest; soldiers on such a front return to the free pool.

namespace quorvel {

struct GameContext;

void CheckFronts(GameContext& ctx);

}  // namespace quorvel
