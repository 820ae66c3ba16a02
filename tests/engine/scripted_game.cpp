/*
 * Builds the small test game: a square digit map, plain state figures, one tactic in which every
 * troop kind has strength 1, and texts that print as ids.
 */
#include "scripted_game.h"

#include <algorithm>
#include <stdexcept>

#include "core/format.h"

namespace quorvel::testing {

std::string IdTexts::Text(int id, std::string_view fallback) const {
  static const std::map<int, std::string> kArguments = {
      {3102, " %s"}, {3103, " %s"}, {3200, " %s"}, {3202, " %d"}, {3203, " %d %d"}, {3204, " %d"}, {3205, " %d"},
      {3206, " %d"}, {3207, " %d"}, {3208, " %d"}, {3209, " %d"}, {3210, " %d"}, {3211, " %d"}, {3213, " %d"},
      {3214, " %d"}, {3215, " %d"}, {3217, " %d"}};
  // The year-progress text keeps its fallback wording. Any other id prints as its number plus the
  // argument slots listed above.
  if (id == text::kProgressYear.id) return std::string(fallback);
  const auto found = kArguments.find(id);
  return std::to_string(id) + (found == kArguments.end() ? "" : found->second);
}

ScriptedGame::ScriptedGame(int nStates, const std::vector<std::string>& rows) {
  // NStates is set before the map is loaded, because LoadFromGrid receives it.
  gs.NStates = static_cast<std::uint8_t>(nStates);
  RedrawMap(rows);
  gs.GameKind = kLocalGame;
  gs.MapSide = static_cast<std::uint8_t>(rows.size());
  gs.Year = 1;
  gs.ResumeHuman = 1;
  gs.AliveCount = static_cast<std::uint8_t>(nStates);
  gs.ScienceCostGrowth = 3;
  gs.Rules.TroopKinds = 3;
  gs.Rules.TacticCount = 1;
  for (int k = 1; k <= 3; ++k) gs.Rules.BattleTable[1][1][k].Strength = 1;
  for (int s = 1; s <= nStates; ++s) {
    auto& gos = gs.mGos[s];
    gos.Name = ShortString<13>::FromUtf8(Format("S%d", {std::int64_t{s}}));
    gos.Alive = 1;
    // Territory and borders come from the map as first drawn. A later RedrawMap leaves them stale
    // until CheckFronts recounts.
    gos.Territory = static_cast<std::uint16_t>(gs.GameMap.Area(s));
    for (int e = 1; e <= nStates; ++e) gos.Front[e].Border = gs.GameMap.IsNeighbour(s, e) ? 1 : 0;
    gos.Science[kDensity].Value = 10;
    gos.Science[kGrowth].Value = 10;
    gos.Science[kAgriculture].Value = 1;
    gos.Science[kFinance].Value = 1;
    gos.Science[kMilitary].Value = 100;
    gos.Science[kResearch].Value = 1;
    // Every science costs 1000 points, so research levels nothing unless a test lowers the cost.
    for (auto& science : gos.Science) science.Cost = 1000;
  }
  for (int g = 1; g <= kGeneralSlots; ++g) ResetGeneral(gs, g, random);
}

void ScriptedGame::RedrawMap(const std::vector<std::string>& rows) {
  const int side = static_cast<int>(rows.size());
  TMapGrid grid{};
  for (int y = 0; y < side; ++y) {
    if (static_cast<int>(rows[y].size()) != side) throw std::invalid_argument("the test map must be square");
    // Each character minus '0' is the owner, so only owners 0 to 9 can be drawn.
    for (int x = 0; x < side; ++x) grid[MapGridOffset(x, y)] = static_cast<std::uint8_t>(rows[y][x] - '0');
  }
  LoadFromGrid(gs.GameMap, grid, side, gs.NStates);
}

void ScriptedGame::MakeHuman(int s, int turn) {
  gs.mGos[s].PlayerId = turn;
  gs.mGos[s].PlayerName = ShortString<13>::FromUtf8(Format("P%d", {std::int64_t{turn}}));
  // NHumans keeps the highest turn number given.
  gs.NHumans = std::max<std::uint8_t>(gs.NHumans, static_cast<std::uint8_t>(turn));
}

int ScriptedGame::OrderAttack(int s, int e) {
  auto& gos = gs.mGos[s];
  // The general used is the slot with the state's own number.
  auto& general = gs.mGeneral[s];
  general.Owner = static_cast<std::uint8_t>(s);
  general.Age = 30;
  general.MaxAge = 70;
  general.Speed = 100;
  general.Mastery = 100;
  gos.GeneralsCount = 1;
  Station(s, e, kModeAttack);
  // Every free soldier joins the front as kind 1.
  gos.Front[e].Troops[1] += gos.FreeSoldiers;
  gos.FreeSoldiers = 0;
  return s;
}

void ScriptedGame::Station(int g, int front, std::uint8_t mode) {
  auto& general = gs.mGeneral[g];
  general.Front = static_cast<std::uint8_t>(front);
  general.Mode = mode;
  // Owner must be set first, since the front record written is the owner's.
  gs.mGos[general.Owner].Front[front].General = static_cast<std::uint8_t>(g);
}

std::vector<std::string> ScriptedGame::MessagesTo(int s) const {
  std::vector<std::string> texts;
  for (const auto& m : gs.MesList) {
    if (m.Recipient == s) texts.push_back(m.Text.Utf8());
  }
  return texts;
}

}  // namespace quorvel::testing
