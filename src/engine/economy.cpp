/*
 * Settles one state's year: Harvest turns sown cells into grain, Growth adds people up to the
 * land's density limit, Research turns workers into progress and levels, and PaySalaries pays
 * scientists and then soldiers. Both paid groups go through the same Pay routine. A PayGroup
 * names, by member pointers, the group's total and free pool, its texts and how to release its
 * workers. When money falls short, Pay sells surplus grain; if that is still not enough, it
 * releases every worker and keeps only as many people as the money covers.
 */
#include "engine/economy.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numeric.h"
#include "engine/game_context.h"

namespace quorvel {
namespace {

void Post(GameContext& ctx, int s, std::int32_t color, const TextDef& text, std::initializer_list<FormatArg> args) {
  PostMessage(ctx.gs, kStateMessage, static_cast<std::uint8_t>(s), color, Format(ctx.texts.Text(text), args));
}

// Null when the year is outside 1..kMaxYears, so Harvest skips the record instead of indexing past
// History.
THistoryYear* YearRecord(GameState& gs, int s) {
  return gs.Year >= 1 && gs.Year <= kMaxYears ? &gs.History[s][gs.Year] : nullptr;
}

// One paid group of people: scientists or soldiers.
struct PayGroup {
  long double exponent;
  std::int32_t TGos::*people;
  std::int32_t TGos::*pool;
  const TextDef& paid;
  const TextDef& grainSold;
  const TextDef& allLeft;
  const TextDef& someLeft;
  // Puts everyone of the group into its free pool.
  void (*release)(GameState& gs, TGos& gos);
};

void ReleaseScientists(GameState&, TGos& gos) {
  for (auto& science : gos.Science) {
    gos.FreeScientists += science.Workers;
    science.Workers = 0;
  }
}

void ReleaseSoldiers(GameState& gs, TGos& gos) {
  for (int e = 1; e <= gs.NStates; ++e) {
    for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
      gos.FreeSoldiers += gos.Front[e].Troops[k];
      gos.Front[e].Troops[k] = 0;
    }
  }
}

const PayGroup kScientistPay{kScientistSalaryExponent, &TGos::Scientists, &TGos::FreeScientists,
                             text::kScientistsPaid,    text::kGrainSoldForScientists,
                             text::kAllScientistsLeft, text::kSomeScientistsLeft,
                             ReleaseScientists};
const PayGroup kSoldierPay{kSoldierSalaryExponent, &TGos::Soldiers,  &TGos::FreeSoldiers,
                           text::kSoldiersPaid,    text::kGrainSoldForSoldiers,
                           text::kAllSoldiersLeft, text::kSomeSoldiersLeft,
                           ReleaseSoldiers};

// Sells the grain beyond the seed still needed for every sowable cell; the proceeds replace Money.
void SellSurplusGrain(GameContext& ctx, int s, const PayGroup& group) {
  auto& gos = ctx.gs.mGos[s];
  // Grain kept back is the seed for every cell still sowable, plus one. Example: 10 sowable cells
  // at cost 2.0 give a reserve of 21, so 50 grain leaves a surplus of 29.
  const std::int64_t reserve = Trunc(MaxSowable(gos) * static_cast<long double>(gos.Science[kAgriculture].Value) + 1);
  const std::int64_t surplus = gos.Grain - reserve;
  if (surplus <= 0) return;
  // Money is replaced rather than added to, because Pay has already zeroed it and holds the old
  // amount in kept. Example: a surplus of 29 at finance 1.5 gives Money 43.
  gos.Money = static_cast<std::int32_t>(Trunc(surplus * static_cast<long double>(gos.Science[kFinance].Value)));
  gos.Grain -= static_cast<std::int32_t>(surplus);
  Post(ctx, s, kOlive, group.grainSold, {std::int64_t{gos.Money}});
}

// Pay works in three stages: pay from money; otherwise sell surplus grain and pay from money plus
// proceeds; otherwise release everyone, spend all the money, and keep n - q people.
void Pay(GameContext& ctx, int s, const PayGroup& group) {
  auto& gos = ctx.gs.mGos[s];
  const std::int64_t n = gos.*group.people;
  const std::int64_t due = Salary(n, group.exponent);
  if (due <= 0) return;
  if (due <= gos.Money) {
    gos.Money -= static_cast<std::int32_t>(due);
    Post(ctx, s, kOlive, group.paid, {due});
    return;
  }
  // Saved here because SellSurplusGrain overwrites Money with the sale proceeds.
  std::int64_t kept = gos.Money;
  gos.Money = 0;
  SellSurplusGrain(ctx, s, group);
  if (due <= gos.Money + kept) {
    gos.Money = static_cast<std::int32_t>(gos.Money + kept - due);
    Post(ctx, s, kOlive, group.paid, {due});
    return;
  }
  // Release empties every science or front into the free pool, so the total and the pool can then
  // both be set to the remaining count.
  group.release(ctx.gs, gos);
  kept += gos.Money;
  gos.Money = 0;
  // Example: n = 100, kept 30, due 60 gives q = trunc(0.5 × 100) + 1 = 51, so 49 stay.
  const std::int64_t q = Leavers(n, kept, due);
  if (q < n) {
    gos.*group.people = static_cast<std::int32_t>(n - q);
    gos.*group.pool = static_cast<std::int32_t>(n - q);
    Post(ctx, s, kRed, group.someLeft, {q});
  } else {
    gos.*group.people = 0;
    gos.*group.pool = 0;
    Post(ctx, s, kRed, group.allLeft, {});
  }
}

}  // namespace

// Example: 100 scientists at exponent 1.6 give 100^1.6 ≈ 1584.9, so 1584.
std::int64_t Salary(std::int64_t n, long double e) {
  if (n <= 0) return 0;
  return Trunc(std::exp(e * std::log(static_cast<long double>(n))));
}

std::int64_t MaxSowable(const TGos& gos) {
  // One peasant sows one cell, and cells already sown this year are subtracted. A negative result
  // is clamped to 0 on return.
  std::int64_t a = std::min<std::int64_t>(gos.Territory, gos.Peasants) - gos.Sown;
  const long double perCell = gos.Science[kAgriculture].Value;
  // Compared before truncating, so that a tiny sowing cost cannot overflow the bound.
  if (perCell > 0 && a > gos.Grain / perCell) a = Trunc(gos.Grain / perCell);
  return std::max<std::int64_t>(a, 0);
}

// The +1 makes at least one person leave on any shortfall. With nothing paid the result is n + 1,
// which Pay treats as everyone leaving.
std::int64_t Leavers(std::int64_t n, long double paid, long double due) { return Trunc((1 - paid / due) * n) + 1; }

void Harvest(GameContext& ctx, int s) {
  auto& gos = ctx.gs.mGos[s];
  if (gos.Territory < gos.Sown) gos.Sown = gos.Territory;  // land lost in battle
  // Example: 10 cells sown at cost 2.0 give 2 × 20 = 40 grain. The message also shows that
  // harvest's value at the finance rate.
  const std::int64_t h = 2 * Trunc(gos.Sown * static_cast<long double>(gos.Science[kAgriculture].Value));
  gos.Grain += static_cast<std::int32_t>(h);
  Post(ctx, s, kGreen, text::kHarvest, {h, Trunc(h * static_cast<long double>(gos.Science[kFinance].Value))});
  // Reset because MaxSowable subtracts Sown from next year's sowable cells.
  gos.Sown = 0;
  if (auto* record = YearRecord(ctx.gs, s)) record->Harvest = static_cast<std::int32_t>(h);
}

void Growth(GameContext& ctx, int s) {
  auto& gos = ctx.gs.mGos[s];
  const std::int64_t pop = Population(ctx.gs, s);
  // Example: 1000 people at growth 5 give round(50 + 1) = 51.
  const std::int64_t g = Round(pop * static_cast<long double>(gos.Science[kGrowth].Value) / 100 + 1);
  const long double max = gos.Territory * static_cast<long double>(gos.Science[kDensity].Value);
  // Example: territory 100 at density 10 allows 1000. If 980 + 51 exceeds that, peasants are set
  // so the population is exactly 1000.
  if (pop + g > max) {
    // Filled up to the maximum; a state above it (after losing land) keeps its people.
    if (pop < max) gos.Peasants = static_cast<std::int32_t>(Round(max) - gos.Scientists - gos.Soldiers);
    Post(ctx, s, kRed, text::kPopulationAtMaximum, {});
  } else {
    gos.Peasants += static_cast<std::int32_t>(g);
    Post(ctx, s, kBlue, text::kPopulationGrew, {g});
  }
}

void Research(GameContext& ctx, int s) {
  static constexpr const TextDef* kLevelTexts[kSciences] = {&text::kScienceLevel0, &text::kScienceLevel1,
                                                            &text::kScienceLevel2, &text::kScienceLevel3,
                                                            &text::kScienceLevel4, &text::kScienceLevel5};
  auto& gos = ctx.gs.mGos[s];
  const long double growth = ctx.gs.ScienceCostGrowth;
  for (int i = 0; i < kSciences; ++i) {
    auto& science = gos.Science[i];
    science.Progress = static_cast<std::int32_t>(
        Trunc(science.Workers * static_cast<long double>(gos.Science[kResearch].Value) + science.Progress));
    if (science.Progress < science.Cost) continue;
    // At most one level a year; the points beyond the cost are kept.
    science.Level += 1;
    science.Progress -= science.Cost;
    // Example: cost 100 with growth 12, reaching level 2, gives 100 + 12 + 10 × 2 = 132.
    science.Cost = static_cast<std::int32_t>(Round(science.Cost + growth + growth / 1.2L * science.Level));
    const long double step = science.Step;
    // Example: step 1.0 at new level 2 adds 1.0 + 0.4 = 1.4.
    science.Value = static_cast<float>(science.Value + step + step / 5 * science.Level);
    Post(ctx, s, kNavy, *kLevelTexts[i], {std::int64_t{science.Level}});
  }
}

void PaySalaries(GameContext& ctx, int s) {
  // Scientists are paid first, so they have first claim on money and surplus grain.
  Pay(ctx, s, kScientistPay);
  Pay(ctx, s, kSoldierPay);
}

void SettleEconomy(GameContext& ctx) {
  for (int s = 1; s <= ctx.gs.NStates; ++s) {
    Harvest(ctx, s);
    Growth(ctx, s);
    Research(ctx, s);
    PaySalaries(ctx, s);
  }
}

}  // namespace quorvel
