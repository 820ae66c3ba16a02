/*
 * Prices a general as (speed term + 1) × land per state × (mastery + 1)/4 × grade factor, divided
 * by age/15. Example: speed 10 gives trunc(3^1.15) = 3, so the first factor is 4. With map side 20
 * and 4 states, mastery 3, grade 2 and age 30: 4 × 100 × 1 × 3 / 2 = 600.
 */
#include "engine/general_price.h"

#include <cmath>
#include <stdexcept>

#include "core/numeric.h"
#include "engine/game_state.h"

namespace quorvel {
namespace {

long double GradeFactor(int grade) {
  switch (grade) {
    case 2: return 3;
    case 3: return 9;
    case 4: return 18;
    case 5: return 36;
  }
  throw std::invalid_argument("general's grade outside 2..5: " + std::to_string(grade));
}

}  // namespace

std::int64_t GeneralPrice(const GameState& gs, int age, int mastery, int grade, int speed) {
  if (age < 1) throw std::invalid_argument("general's age below 1: " + std::to_string(age));
  if (speed < 0) throw std::invalid_argument("general's speed below 0: " + std::to_string(speed));
  if (gs.NStates == 0) throw std::invalid_argument("a general's price needs the number of states");
  const long double f = GradeFactor(grade);
  // Speed 0 costs like speed 1: exp of minus infinity is 0.
  const long double e = speed == 0 ? 0 : Trunc(std::exp(1.15L * std::log(0.3L * speed)));
  const long double w = static_cast<long double>(gs.MapSide) * gs.MapSide / gs.NStates;
  return Round((e + 1) * w * ((mastery + 1) / 4.0L) * f / (age / 15.0L));
}

}  // namespace quorvel
