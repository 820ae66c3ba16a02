#pragma once
// What the engine's rules work with: the game state, the one random generator, the texts of the
// current language and the people at the screen.

#include "core/random.h"
#include "core/texts.h"
#include "engine/game_state.h"

namespace quorvel {

class People;  // engine/people.h

struct GameContext {
  GameState& gs;
  Random& random;
  const TextSource& texts;
  People& people;
};

}  // namespace quorvel
