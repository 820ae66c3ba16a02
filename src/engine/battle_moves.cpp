// The moves of a battle: choosing a tactic, striking, and the home army taking over a front.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/numeric.h"
#include "engine/battles.h"
#include "engine/game_context.h"
#include "engine/people.h"

namespace quorvel {
namespace {

// Tactics that an army outnumbered by more than 1.5 to 1 always prefers when it may use them.
bool IsDesperateTactic(int t) { return t == 6 || t == 7; }

long double Military(const GameState& gs, int s) { return gs.mGos[s].Science[kMilitary].Value; }

std::uint8_t Morale(std::int64_t value) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 100)); }

using Losses = std::array<std::int64_t, kMaxTroopKinds + 1>;

// Deaths go round the kinds one soldier at a time, skipping kinds already empty. Whole turns of
// that round are taken at once; `kills` must be below the soldiers on the front.
Losses KillSoldiers(GameState& gs, int o, int m, std::int64_t kills) {
  auto& troops = gs.mGos[o].Front[m].Troops;
  Losses losses{};
  const auto kill = [&](int k, std::int64_t dead) {
    troops[k] -= static_cast<std::int32_t>(dead);
    losses[k] += dead;
    kills -= dead;
  };
  while (kills > 0) {
    std::vector<int> filled;
    for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
      if (troops[k] > 0) filled.push_back(k);
    }
    std::int64_t smallest = troops[filled.front()];
    for (const int k : filled) smallest = std::min<std::int64_t>(smallest, troops[k]);
    const std::int64_t turns = std::min<std::int64_t>(smallest, kills / static_cast<std::int64_t>(filled.size()));
    for (const int k : filled) {
      if (turns > 0) {
        kill(k, turns);
      } else if (kills > 0) {
        kill(k, 1);  // the last turn, cut short
      }
    }
  }
  return losses;
}

void WipeOut(GameContext& ctx, int o, int m) {
  auto& gs = ctx.gs;
  auto& gos = gs.mGos[o];
  PostBattleMessage(gs, kRed, Format(ctx.texts.Text(text::kBattleArmyWipedOut), {gos.Name.Utf8()}));
  auto& front = gos.Front[m];
  const int c = front.General;
  if (c >= 1 && c < kSubstituteGeneral) {  // the substitute is dismissed by the battle itself
    gs.mGeneral[c].Front = 0;
    gs.mGeneral[c].Mode = kModeRest;
    front.General = 0;
  }
  for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
    gos.Soldiers -= front.Troops[k];
    front.Troops[k] = 0;
  }
}

}  // namespace

int ChooseTactic(GameContext& ctx, int s, int e, int c, int other) {
  const auto& gs = ctx.gs;
  const auto& rules = gs.Rules;
  const auto& commander = gs.mGeneral[c];
  const auto& troops = gs.mGos[s].Front[e].Troops;
  const bool outnumbered = FrontTroops(gs, s, e) < FrontTroops(gs, e, s) / 1.5L;
  int best = 0;
  long double bestScore = 0;
  for (int t = 1; t <= rules.TacticCount; ++t) {
    const auto& tactic = rules.Tactics[t];
    if (commander.Mastery < tactic.MinMastery || commander.Morale < tactic.MinMorale ||
        gs.mGos[s].BattleMorale < tactic.MinArmyMorale) {
      continue;
    }
    long double score = 0;
    for (int k = 1; k <= rules.TroopKinds; ++k) {
      score += troops[k] * static_cast<long double>(rules.BattleTable[t][other][k].Strength) + 1;
    }
    if (outnumbered && IsDesperateTactic(t)) score *= 1000;
    if (best == 0 || score >= bestScore) {  // the later of equal tactics
      best = t;
      bestScore = score;
    }
  }
  if (best == 0) ctx.people.ShowMessage(ctx.texts.Text(text::kNoTacticQualifies));
  return best;
}

bool Exchange(GameContext& ctx, int m, int o, int x, int w) {
  auto& gs = ctx.gs;
  const auto& rules = gs.Rules;
  auto& mover = gs.mGos[m];
  auto& target = gs.mGos[o];
  const long double fortified = target.Front[m].Fortified == 1 ? 1.75L : 1.0L;
  long double attack = 0;
  std::int64_t gain = 0;
  std::int64_t damage = 0;
  for (int k = 1; k <= rules.TroopKinds; ++k) {
    const long double t = mover.Front[o].Troops[k];
    const auto& entry = rules.BattleTable[x][w][k];
    attack += t * entry.Strength * Military(gs, m) / 100 / fortified;
    gain += Round(t * entry.MoraleGain);
    damage += Round(t * entry.MoraleDamage);
  }
  // A move kills at least one soldier.
  const std::int64_t kills = std::max<std::int64_t>(Round(attack / Military(gs, o)), 1);

  if (kills >= FrontTroops(gs, o, m)) {
    WipeOut(ctx, o, m);
    return true;
  }
  const Losses losses = KillSoldiers(gs, o, m, kills);
  target.Soldiers -= static_cast<std::int32_t>(kills);
  const std::int64_t u = FrontTroops(gs, m, o);  // a mover without soldiers has no morale to raise
  const std::int64_t r = FrontTroops(gs, o, m);
  if (u > 0) mover.BattleMorale = Morale(Round((u * mover.BattleMorale + gain) / static_cast<long double>(u)));
  target.BattleMorale = Morale(Round((target.BattleMorale * r - damage) / static_cast<long double>(r)));

  std::string report = ctx.texts.Text(text::kBattleLosses);
  for (int k = 1; k <= rules.TroopKinds; ++k) {
    report += rules.TroopKindNames[k].Utf8() + ": " + std::to_string(losses[k]) + ", ";
  }
  PostBattleMessage(gs, kRed, report);
  return false;
}

void SwapWithHome(GameState& gs, int s, int e) {
  auto& front = gs.mGos[s].Front[e];
  auto& home = gs.mGos[s].Front[s];
  for (int k = 1; k <= gs.Rules.TroopKinds; ++k) std::swap(front.Troops[k], home.Troops[k]);
  std::swap(front.General, home.General);
  if (front.General != 0) gs.mGeneral[front.General].Front = static_cast<std::uint8_t>(e);
  if (home.General != 0) gs.mGeneral[home.General].Front = static_cast<std::uint8_t>(s);
}

}  // namespace quorvel
