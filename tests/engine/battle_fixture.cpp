/*
 * Builds the small war shared by the battle tests and reads back its messages. SmallWar's
 * constructor paints the map from digit rows and sets rules for three troop kinds and two tactics.
 * It then fills three states and resets every general slot before CheckFronts derives the fronts.
 * Tests call Hire, Army and SetStrength to shape a battle, then Report and Notes to collect what
 * it posted. PatternTexts supplies texts that make each report line show its id and arguments.
 */
#include "battle_fixture.h"

#include <ostream>

#include "engine/fronts.h"

namespace quorvel::battle_testing {
namespace {

// Each pattern starts with its id and keeps the conversions it is given, so an assertion shows
// which text was used and with what.
const std::map<int, std::string> kPatterns = {
    {3218, "3218 %s %d%s"},  {3219, "3219 %s"},       {3227, "3227 %s"},    {3300, "3300 %s %s"},
    {3301, "3301 %s %s"},    {3302, "3302"},          {3303, "3303"},       {3304, "3304 %s"},
    {3305, "3305"},          {3306, "3306"},          {3311, "3311"},       {3313, "3313 %s %s"},
    {3314, "3314"},          {3315, "3315 %s"},       {3316, "3316 "},      {3317, "m"},
    {3318, "3318 %s %d"},    {3319, "3319 %s"},       {3320, "3320 %s"},
    {3322, "3322 %s %s %s %s %s:%s %d->%d %d->%d r%d"},
    {3323, "3323 %s %s %s %s %s:%s %d->%d %d->%d r%d c%d"},
};

}  // namespace

std::string PatternTexts::Text(int id, std::string_view fallback) const {
  const auto it = kPatterns.find(id);
  // Ids without a pattern keep the engine's own fallback text.
  return it != kPatterns.end() ? it->second : std::string(fallback);
}

// Lets gtest print a Line in a failed comparison as its text and colour.
void PrintTo(const Line& line, std::ostream* os) { *os << "{\"" << line.text << "\", " << line.color << "}"; }

SmallWar::SmallWar(const std::vector<std::string>& rows) {
  gs.GameKind = kLocalGame;
  gs.NStates = 3;
  gs.NHumans = 2;
  // The width comes from the first row, so every row must be at least that long.
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  gs.GameMap = TSquares(width, height, 3);
  for (int y = 0; y < height; ++y) {
    // Each digit is the owning state: a row of 1112233 gives Alpha three cells, Beta two and Gamma
    // two.
    for (int x = 0; x < width; ++x) gs.GameMap.SetOwner(MakePoint(x, y), static_cast<std::uint8_t>(rows[y][x] - '0'));
  }
  // Regions are rebuilt once, after all owners are set.
  gs.GameMap.RebuildRegions();

  auto& rules = gs.Rules;
  rules.TroopKinds = 3;
  rules.TacticCount = 2;
  const char* kinds[] = {"", "пех", "кон", "луч"};
  for (int k = 1; k <= 3; ++k) rules.TroopKindNames[k] = ShortString<10>::FromUtf8(kinds[k]);
  // Only tactic 2 has a mastery floor, of 50.
  rules.Tactics[2].MinMastery = 50;
  rules.BattleTexts[1][1] = ShortString<255>::FromUtf8("Натиск\r\nВойска сходятся");
  rules.BattleTexts[1][2] = ShortString<255>::FromUtf8("Натиск на клин");
  rules.BattleTexts[2][1] = ShortString<255>::FromUtf8("Клин\r\nПрорыв");
  rules.BattleTexts[2][2] = ShortString<255>::FromUtf8("Клин на клин");
  SetStrength(10);

  const char* names[] = {"", "Alpha", "Beta", "Gamma"};
  for (int s = 1; s <= 3; ++s) {
    auto& gos = gs.mGos[s];
    gos.Name = ShortString<13>::FromUtf8(names[s]);
    gos.Alive = 1;
    // Gamma gets player id 0, so only Alpha and Beta are humans.
    gos.PlayerId = s <= 2 ? s : 0;
    if (s <= 2) gos.PlayerName = ShortString<13>::FromUtf8(std::string("Игрок") + names[s]);
    gos.Science[kMilitary].Value = 100;
    for (int j = 1; j <= 3; ++j) gos.Relation[j].Trust = 90;
  }
  // CheckFronts runs last, once the map, rules, states and generals are in place.
  for (int g = 1; g <= kGeneralSlots; ++g) ResetGeneral(gs, g, random);
  CheckFronts(ctx);
}

TGeneral& SmallWar::Hire(int g, int front, std::uint8_t mode, int speed, int mastery, int morale) {
  auto& general = gs.mGeneral[g];
  // Owners cycle through 20 states: general 21 belongs to state 1 again.
  general.Owner = static_cast<std::uint8_t>((g - 1) % 20 + 1);
  general.Name = ShortString<13>::FromUtf8("Ген" + std::to_string(g));
  general.Front = static_cast<std::uint8_t>(front);
  general.Mode = mode;
  general.Speed = static_cast<std::uint8_t>(speed);
  general.Mastery = static_cast<std::uint8_t>(mastery);
  general.Morale = static_cast<std::uint8_t>(morale);
  general.Age = 30;
  general.MaxAge = 70;
  general.Grade = 3;
  ++gs.mGos[general.Owner].GeneralsCount;
  // Only an attacking or defending general on a nonzero front becomes that front's commander.
  if (front != 0 && (mode == kModeAttack || mode == kModeDefence)) {
    gs.mGos[general.Owner].Front[front].General = static_cast<std::uint8_t>(g);
  }
  return general;
}

void SmallWar::Army(int s, int e, std::array<std::int32_t, 3> troops) {
  for (int k = 1; k <= 3; ++k) {
    // Soldiers changes by the difference, so setting a front twice counts it once: going from 5 to
    // 8 foot adds 3.
    gs.mGos[s].Soldiers += troops[k - 1] - gs.mGos[s].Front[e].Troops[k];
    gs.mGos[s].Front[e].Troops[k] = troops[k - 1];
  }
}

void SmallWar::SetStrength(double strength) {
  for (int x = 1; x <= kMaxTactics; ++x) {
    for (int w = 1; w <= kMaxTactics; ++w) {
      // The indices run from 1 to the rule maxima, which also covers kinds and tactics beyond the
      // three and two in use.
      for (int k = 1; k <= kMaxTroopKinds; ++k) gs.Rules.BattleTable[x][w][k].Strength = strength;
    }
  }
}

std::vector<Line> SmallWar::Report(int s) const {
  std::vector<Line> lines;
  for (const auto& m : gs.MesList) {
    // Messages keep their posting order, and only battle reports to s are taken.
    if (m.Kind == kBattleReport && m.Recipient == s) lines.push_back({m.Text.Utf8(), m.Color});
  }
  return lines;
}

std::vector<std::string> SmallWar::Notes(int s) const {
  std::vector<std::string> notes;
  for (const auto& m : gs.MesList) {
    if (m.Kind == kStateMessage && m.Recipient == s) notes.push_back(m.Text.Utf8());
  }
  return notes;
}

}  // namespace quorvel::battle_testing
