#pragma once
// The yearly economy of one state, settled after the battles: harvest, population growth,
// research and salaries, each posting its messages for the state's human.

#include <cstdint>

namespace quorvel {

struct GameContext;
struct GameState;
struct TGos;

// The yearly upkeep of n people with exponent e: trunc(n^e), computed as exp(e ln n); 0 for none
// (and for a negative count, which has no logarithm).
std::int64_t Salary(std::int64_t n, long double e);
inline constexpr long double kScientistSalaryExponent = 1.6L;
inline constexpr long double kSoldierSalaryExponent = 1.8L;

// Cells the state can still sow this year, bounded by its territory, its peasants and its grain
// (a sowing cost of 0 or less sets no grain bound).
std::int64_t MaxSowable(const TGos& gos);

// How many of n unpaid people leave when only `paid` of the `due` salary could be paid.
std::int64_t Leavers(std::int64_t n, long double paid, long double due);

void Harvest(GameContext& ctx, int s);
void Growth(GameContext& ctx, int s);
void Research(GameContext& ctx, int s);
void PaySalaries(GameContext& ctx, int s);

// The four steps for every state in index order.
void SettleEconomy(GameContext& ctx);

}  // namespace quorvel
