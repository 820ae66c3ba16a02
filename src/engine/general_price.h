#pragma once
// The price of a general, shared by the generals page and the computer players. It grows with
// speed, mastery and grade and with the land per state, and falls with age.

#include <cstdint>

namespace quorvel {

struct GameState;

// Age 1.., mastery, grade 2..5, speed 0..; anything else throws std::invalid_argument, as does a
// game without states.
std::int64_t GeneralPrice(const GameState& gs, int age, int mastery, int grade, int speed);

}  // namespace quorvel
