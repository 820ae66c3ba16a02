/*
 * Prices training at 100 a head and bounds the training sliders of a TGos. UpkeepWith adds the h
 * trainees to the chosen group and prices both groups through Salary. MaxTrainable counts this
 * year's sowing value as income and scans down from the affordable head count. TrainingFill counts
 * money only and scans up.
 */
#include "turn/economy_rules.h"

#include <algorithm>

#include "core/numeric.h"
#include "engine/economy.h"
#include "engine/records.h"

namespace quorvel {
namespace {

// The yearly upkeep of both groups with h more people of the trained kind.
std::int64_t UpkeepWith(const TGos& gos, Trainee kind, std::int64_t h) {
  const std::int64_t extraScientists = kind == Trainee::kScientists ? h : 0;
  return Salary(gos.Scientists + extraScientists, kScientistSalaryExponent) +
         Salary(gos.Soldiers + (h - extraScientists), kSoldierSalaryExponent);
}

std::int64_t Trained(const TGos& gos, Trainee kind) {
  return kind == Trainee::kScientists ? gos.Scientists : gos.Soldiers;
}

}  // namespace

std::int64_t TrainingCost(std::int64_t n) { return Trunc(n * 100.0L); }

std::int64_t MaxTrainable(const TGos& gos, Trainee kind) {
  // This is how many heads the money pays for. A negative Money gives a negative h, which the
  // clamp at the end turns into 0.
  std::int64_t h = gos.Money / TrainingCost(1);
  h = std::min(h, kMaxTrained - Trained(gos, kind));
  const long double sowingValue = gos.Sown * static_cast<long double>(gos.Science[kAgriculture].Value) *
                                  static_cast<long double>(gos.Science[kFinance].Value);
  // The first h whose upkeep fits stops the scan. If none fits, h ends at 0.
  for (; h > 0; --h) {
    if (UpkeepWith(gos, kind, h) <= gos.Money + sowingValue - TrainingCost(h)) break;
  }
  return std::max<std::int64_t>(0, std::min<std::int64_t>(h, gos.Peasants));
}

std::int64_t TrainingFill(const TGos& gos, Trainee kind, std::int64_t maximum) {
  for (std::int64_t n = 1; n <= maximum; ++n) {
    // The first n that takes the money below zero stops the scan. If n = 3 fails, for example, the
    // answer is 2.
    if (gos.Money - TrainingCost(n) - UpkeepWith(gos, kind, n) < 0) return n - 1;
  }
  // A negative maximum gives 0.
  return std::max<std::int64_t>(maximum, 0);
}

}  // namespace quorvel
