#pragma once
// A small war for battle tests: three states on a hand-drawn map, three troop kinds, two tactics
// of equal strength (the second for masters), texts that show their id and arguments.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/texts.h"
#include "engine/game_context.h"
#include "engine/scripted_people.h"

namespace quorvel::battle_testing {

// Texts without a built-in default show their id and their conversions; those with one keep it.
class PatternTexts final : public TextSource {
 public:
  using TextSource::Text;
  std::string Text(int id, std::string_view fallback) const override;
};

struct Line {
  std::string text;
  std::int32_t color;
  bool operator==(const Line&) const = default;
};
void PrintTo(const Line& line, std::ostream* os);

// States 1 "Alpha", 2 "Beta" and 3 "Gamma" on a map drawn with a digit per cell; Alpha and Beta
// are humans. Everything else is zero until a test sets it.
struct SmallWar {
  explicit SmallWar(const std::vector<std::string>& rows);
  SmallWar(const SmallWar&) = delete;  // the context refers to the members

  // General g of state (g - 1) % 20 + 1, named "Ген<g>", on `front` under order `mode`.
  TGeneral& Hire(int g, int front, std::uint8_t mode, int speed, int mastery = 0, int morale = 100);
  // Soldiers of s on its front against e (e = s: home), counted in its Soldiers.
  void Army(int s, int e, std::array<std::int32_t, 3> troops);
  // Every tactic pair gets this strength per soldier for every kind.
  void SetStrength(double strength);

  // The battle report lines posted to state s, and the texts of the messages to it.
  std::vector<Line> Report(int s) const;
  std::vector<std::string> Notes(int s) const;

  GameState gs;
  Random random{2024};
  PatternTexts texts;
  ScriptedPeople people;
  GameContext ctx{gs, random, texts, people};
};

// Alpha (6 cells) and Gamma (4 cells) both border Beta (4 cells) only.
class BattleTest : public ::testing::Test, public SmallWar {
 protected:
  BattleTest() : SmallWar({"1112233", "1112233"}) {}
};

}  // namespace quorvel::battle_testing
