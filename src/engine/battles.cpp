// The yearly pass over the generals, fastest first: age, training, rest, duty and attack.

#include <algorithm>
#include <vector>

#include "core/format.h"
#include "engine/battles.h"
#include "engine/game_context.h"
#include "engine/people.h"

namespace quorvel {
namespace {

// Slots by decreasing speed, equal speeds in slot order; a slot of speed 0 takes no part.
std::vector<int> SpeedOrder(const GameState& gs) {
  std::vector<int> order;
  for (int g = 1; g <= kGeneralSlots; ++g) {
    if (gs.mGeneral[g].Speed != 0) order.push_back(g);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](int x, int y) { return gs.mGeneral[x].Speed > gs.mGeneral[y].Speed; });
  return order;
}

void LeaveService(GameContext& ctx, int g, const TextDef& farewell) {
  auto& gs = ctx.gs;
  const int owner = gs.mGeneral[g].Owner;
  PostMessage(gs, kStateMessage, static_cast<std::uint8_t>(owner), kRed,
              Format(ctx.texts.Text(farewell), {gs.mGeneral[g].Name.Utf8()}));
  --gs.mGos[owner].GeneralsCount;
  ResetGeneral(gs, g, ctx.random);
}

// A year of training, rest or duty. The orders are looked at in this sequence, so a general
// who completes his training rests from the same year.
void ServeYear(TGeneral& general) {
  if (general.Mode == kModeTraining) {
    if (general.Mastery + general.Grade > 100) {
      general.Mastery = 100;
      if (general.Morale < 100) general.Mode = kModeRest;
    } else {
      general.Mastery = static_cast<std::uint8_t>(general.Mastery + general.Grade);
    }
  }
  if (general.Mode == kModeRest) {
    if (general.Morale > 95) {
      general.Morale = 100;
      if (general.Mastery < 100) general.Mode = kModeTraining;
    } else {
      general.Morale = static_cast<std::uint8_t>(general.Morale + 5);
    }
  }
  if (general.Mode == kModeDefence) general.Morale = static_cast<std::uint8_t>(std::max(0, general.Morale - 3));
}

std::string_view MasteryEnding(int points) {
  if (points == 1) return "у";
  if (points <= 4) return "ы";
  return "";
}

}  // namespace

void GainExperience(GameContext& ctx, int c, int rounds) {
  const int points = rounds / 2;
  if (points <= 0 || c >= kSubstituteGeneral) return;
  auto& general = ctx.gs.mGeneral[c];
  if (general.Mastery >= 100) return;
  general.Mastery = static_cast<std::uint8_t>(std::min(100, general.Mastery + points));
  PostMessage(ctx.gs, kStateMessage, general.Owner, kBlack,
              Format(ctx.texts.Text(text::kGeneralGainedExperience),
                     {general.Name.Utf8(), std::int64_t{points}, std::string(MasteryEnding(points))}));
}

void FightBattles(GameContext& ctx) {
  auto& gs = ctx.gs;
  const bool leaveAfterBattles = ctx.people.Settings().DeadAfterMove;
  for (int s = 1; s <= gs.NStates; ++s) {
    for (int e = 1; e <= gs.NStates; ++e) gs.mGos[s].Front[e].Fortified = 0;
  }

  std::vector<bool> leaving(kGeneralSlots + 1, false);
  int battleNumber = 0;
  int visited = 0;
  for (const int g : SpeedOrder(gs)) {
    ctx.people.ShowProgress(ProgressBar::kBattles, ++visited, kGeneralSlots);
    auto& general = gs.mGeneral[g];
    if (general.Owner == 0) continue;
    // A general serves through the year of his MaxAge and leaves in the next.
    if (general.Age > general.MaxAge) {
      if (leaveAfterBattles) {
        leaving[g] = true;
      } else {
        LeaveService(ctx, g, text::kGeneralRetired);
      }
      continue;
    }
    ++general.Age;
    ServeYear(general);
    if (general.Mode == kModeAttack) FightBattle(ctx, g, battleNumber);
  }

  for (int g = 1; g < kSubstituteGeneral; ++g) {
    if (!leaving[g]) continue;
    LeaveService(ctx, g,
                 gs.mGeneral[g].Mode == kModeAttack ? text::kGeneralRetiredAfterCampaign : text::kGeneralRetired);
  }
}

}  // namespace quorvel
