// The state of the two armies between rounds: a readable part for the report, and after "~" the
// bare figures for whoever draws the battle.

#include "core/texts.h"
#include "engine/battles.h"
#include "engine/game_state.h"

namespace quorvel {
namespace {

// "Name: kind: n, kind: n, ". A name holds at most 13 characters, so "Name: " fits its 15.
std::string ArmyPart(const GameState& gs, int s, int e) {
  std::string part = gs.mGos[s].Name.Utf8() + ": ";
  const auto& troops = gs.mGos[s].Front[e].Troops;
  for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
    part += gs.Rules.TroopKindNames[k].Utf8() + ": " + std::to_string(troops[k]) + ", ";
  }
  return part;
}

// The first three kinds and the morale, each after a "~".
std::string Figures(const GameState& gs, int s, int e) {
  const auto& troops = gs.mGos[s].Front[e].Troops;
  std::string figures;
  for (const auto value : {troops[1], troops[2], troops[3], std::int32_t{gs.mGos[s].BattleMorale}}) {
    figures += '~';
    figures += std::to_string(value);
  }
  return figures;
}

}  // namespace

std::string BattleStateReport(const GameState& gs, const TextSource& texts, int a, int b) {
  const std::string morale = texts.Text(text::kBattleMorale);
  const auto line = [&](int s, int e) {
    return ArmyPart(gs, s, e) + morale + std::to_string(gs.mGos[s].BattleMorale) + "%\n";
  };
  std::string report = "\n";
  report += line(a, b) + line(b, a) + Figures(gs, a, b) + Figures(gs, b, a);
  return report;
}

}  // namespace quorvel
