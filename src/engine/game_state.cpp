/*
 * Helpers over GameState: population and front-troop sums, message posting to MesList, battle
 * reports for the human sides of the current battle, resetting a general slot, and the history
 * encoding.
 */
#include "engine/game_state.h"

#include <numeric>

namespace quorvel {

void LoadGeneralNamePrefixes(GameState& gs, const TextSource& texts) {
  static constexpr const TextDef* kPrefixes[] = {
      &text::kGeneralPrefix0, &text::kGeneralPrefix1, &text::kGeneralPrefix2, &text::kGeneralPrefix3,
      &text::kGeneralPrefix4, &text::kGeneralPrefix5, &text::kGeneralPrefix6, &text::kGeneralPrefix7,
      &text::kGeneralPrefix8, &text::kGeneralPrefix9, &text::kGeneralPrefix10};
  for (std::size_t i = 0; i < gs.GeneralNamePrefix.size(); ++i) gs.GeneralNamePrefix[i] = texts.Text(*kPrefixes[i]);
}

std::int64_t Population(const GameState& gs, int s) {
  const auto& g = gs.mGos[s];
  return std::int64_t{g.Peasants} + g.Scientists + g.Soldiers;
}

std::int64_t FrontTroops(const GameState& gs, int s, int e) {
  const auto& troops = gs.mGos[s].Front[e].Troops;
  // Troops is indexed from 1; element 0 is skipped.
  return std::accumulate(troops.begin() + 1, troops.begin() + 1 + gs.Rules.TroopKinds, std::int64_t{0});
}

void PostMessage(GameState& gs, std::uint8_t kind, std::uint8_t recipient, std::int32_t color, std::string_view text) {
  TMessage m;
  m.Kind = kind;
  m.Recipient = recipient;
  m.Color = color;
  m.Text = ShortString<255>::FromUtf8(text);
  gs.MesList.push_back(m);
}

void PostBattleMessage(GameState& gs, std::int32_t color, std::string_view text) {
  for (int s : {gs.BattleAttacker, gs.BattleDefender}) {
    // Sides governed by the computer (PlayerId 0) get no battle message.
    if (s >= 1 && s <= kMaxStates && gs.mGos[s].PlayerId != 0) {
      PostMessage(gs, kBattleReport, static_cast<std::uint8_t>(s), color, text);
    }
  }
}

void PostBattleParagraph(GameState& gs, std::string_view text) {
  const auto cr = text.find('\r');
  PostBattleMessage(gs, kGreen, text.substr(0, cr));
  if (cr == std::string_view::npos) return;
  auto rest = text.substr(cr + 1);
  // Both "\r\n" and a bare "\r" end the headline. Example: "A\r\nB" posts "A" in green and "B" in
  // navy.
  if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
  if (!rest.empty()) PostBattleMessage(gs, kNavy, rest);
}

void ResetGeneral(GameState& gs, int g, Random& random) {
  auto& general = gs.mGeneral[g];
  // The owner's front is unlinked first so that no front keeps naming this slot, which
  // CheckConsistency would reject.
  if (general.Owner >= 1 && general.Owner <= kMaxStates && general.Front >= 1 && general.Front <= kMaxStates) {
    gs.mGos[general.Owner].Front[general.Front].General = 0;
  }
  general.Id = static_cast<std::uint8_t>(g);
  general.Front = 0;
  general.Owner = 0;
  general.Mode = kModeRest;
  general.Speed = 1;
  general.Morale = 100;
  general.Mastery = 0;

  const int c = random.Int(40);
  int d;
  // Half the time d = c/3; otherwise d = c or c/2 with equal odds. Example: c = 30 gives MaxAge
  // 90, 75 or 70.
  if (random.Real() >= 0.5L) {
    d = random.Real() >= 0.5L ? c : c / 2;
  } else {
    d = c / 3;
  }
  general.MaxAge = static_cast<std::uint8_t>(60 + d);
  // Example: slot 45 takes prefix 2 and the number 5.
  general.Name = ShortString<13>::FromUtf8(gs.GeneralNamePrefix[(g - 1) / 20] + std::to_string(g - g / 20 * 20));
}

void EncodeHistory(const GameState& gs, ByteWriter& w) {
  for (int s = 1; s <= kMaxStates; ++s) {
    // State-major order: all years of state 1, then state 2, and so on. DecodeHistory reads in the
    // same order.
    for (int y = 1; y <= kMaxYears; ++y) gs.History[s][y].Encode(w);
  }
}

void DecodeHistory(GameState& gs, ByteReader& r) {
  for (int s = 1; s <= kMaxStates; ++s) {
    for (int y = 1; y <= kMaxYears; ++y) gs.History[s][y] = THistoryYear::Decode(r);
  }
}

}  // namespace quorvel
