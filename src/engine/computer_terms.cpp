/*
 * Measures the computer player weighs states by: strength and strength ratios, borders, the fair
 * share of map cells per living state, the share of states alive, fronts, income, salaries and a
 * character clamped to 1..3. Ratio builds on Strength; every function only reads GameState.
 */
#include "engine/computer_terms.h"

#include <algorithm>

#include "core/numeric.h"
#include "engine/economy.h"

namespace quorvel {

long double Strength(const GameState& gs, int x) {
  const long double territory = gs.mGos[x].Territory;
  // Population counts for half, capped at twice the territory. Example: 100 cells and 300 people
  // give 100 + 100 = 200.
  return territory + std::min<long double>(Population(gs, x), 2 * territory) / 2;
}

long double Ratio(const GameState& gs, int x, int y) { return Strength(gs, x) / Strength(gs, y); }

bool IsNeighbour(const GameState& gs, int s, int u) { return gs.mGos[s].Front[u].Border == 1; }

long double FairShare(const GameState& gs) {
  return static_cast<long double>(gs.MapSide) * gs.MapSide / gs.AliveCount;
}

long double AliveShare(const GameState& gs) { return static_cast<long double>(gs.AliveCount) / gs.NStates; }

int FrontCount(const GameState& gs, int x) {
  const int last = gs.GameMap.Width() - 1;
  const TBytePoint corners[] = {MakePoint(0, 0), MakePoint(last, 0), MakePoint(0, last), MakePoint(last, last)};
  const int neighbours = gs.mGos[x].Neighbours;
  for (TBytePoint corner : corners) {
    // A state holding a map corner has fewer fronts: 5 neighbours count as 3.
    if (gs.GameMap.GetOwner(corner) == x) return neighbours / 2 + 1;
  }
  return neighbours;
}

std::int64_t Income(const GameState& gs, int s) {
  const TGos& gos = gs.mGos[s];
  // The sown value, truncated to whole money.
  return Trunc(static_cast<long double>(gos.Sown) * gos.Science[kAgriculture].Value * gos.Science[kFinance].Value);
}

std::int64_t ScientistsSalary(const GameState& gs, int s) {
  return Salary(gs.mGos[s].Scientists, kScientistSalaryExponent);
}

std::int64_t SoldiersSalary(const GameState& gs, int s) {
  return Salary(gs.mGos[s].Soldiers, kSoldierSalaryExponent);
}

int CharacterOf(const GameState& gs, int s) { return std::clamp(gs.mGos[s].Character, 1, 3); }

}  // namespace quorvel
