/*
 * Checks new-game setup. GenerateGame fills a GameState from its preset state count and map side,
 * using a seeded Random and a TextSource. DrawTurnSlots, TakeState and ChooseTerritories then seat
 * humans and computers on the generated states. The Generated helper sets both counts before
 * generation, so the same seed always rebuilds the same map.
 */
#include "world/new_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace quorvel {
namespace {

// Texts that show which id was asked for, long enough to be cut.
class NumberedTexts final : public TextSource {
 public:
  using TextSource::Text;
  // The fallback is ignored, so each name is the 12-character prefix plus at least one digit,
  // which always reaches the 13-character cut.
  std::string Text(int id, std::string_view) const override { return "Государство-" + std::to_string(id); }
};

// Narrows the counts to the byte fields GameState keeps. Out-of-range counts still reach
// GenerateGame and are refused there.
GameState Generated(int nStates, int side, std::uint64_t seed = 1) {
  GameState gs;
  gs.NStates = static_cast<std::uint8_t>(nStates);
  gs.MapSide = static_cast<std::uint8_t>(side);
  Random random(seed);
  GenerateGame(gs, random, DefaultTexts());
  return gs;
}

TEST(GenerateGame, StartingFiguresFollowTheMapSize) {
  struct Case {
    int side, nStates;
    std::int32_t peasants, cost;
    float growth;
  };
  // The expected peasants fit side² / (1.1 × states), rounded, e.g. 10000 / 22 ≈ 455 and 2500 / 22
  // ≈ 114. Each growth is a fifth of the science cost, e.g. 433 / 5 = 86.6.
  for (const Case& c : {Case{100, 20, 455, 100, 20}, Case{100, 2, 4545, 433, 86.6f}, Case{50, 20, 114, 25, 5}}) {
    SCOPED_TRACE(testing::Message() << c.side << " x " << c.side << ", " << c.nStates << " states");
    const GameState gs = Generated(c.nStates, c.side);
    EXPECT_FLOAT_EQ(gs.ScienceCostGrowth, c.growth);
    int cells = 0;
    for (int r = 1; r <= c.nStates; ++r) {
      const TGos& gos = gs.mGos[r];
      EXPECT_EQ(gos.Peasants, c.peasants);
      EXPECT_EQ(gos.Grain, 2 * c.peasants);
      // A state's territory is its cell count on the map, and the sum checked after the loop shows
      // the states cover all side × side cells between them.
      EXPECT_EQ(gos.Territory, gs.GameMap.Area(r));
      for (const TScience& science : gos.Science) EXPECT_EQ(science.Cost, c.cost);
      cells += gos.Territory;
    }
    EXPECT_EQ(cells, c.side * c.side);
  }
}

TEST(GenerateGame, EveryStateStartsUntakenWithFullTrustAndBaseSciences) {
  const GameState gs = Generated(20, 100, 7);
  EXPECT_EQ(gs.Year, 1);
  for (int r = 1; r <= 20; ++r) {
    const TGos& gos = gs.mGos[r];
    EXPECT_EQ(gos.Alive, 0);
    EXPECT_EQ(gos.PlayerId, 0);
    EXPECT_EQ(gos.Money, 0);
    EXPECT_EQ(gos.Name.Utf8(), "Ошибка");
    // r % 20 + 1 is the next state round the ring, so state 20 is checked against state 1.
    EXPECT_EQ(gos.Relation[r % 20 + 1].Trust, 100);
    EXPECT_EQ(gos.Relation[r % 20 + 1].Grudge, 0);
    // Characters run through 1, 2, 3 from a random start.
    EXPECT_EQ(gos.Character, r == 1 ? gos.Character : gs.mGos[r - 1].Character % 3 + 1);
    EXPECT_FLOAT_EQ(gos.Science[kDensity].Value, 1);
    EXPECT_FLOAT_EQ(gos.Science[kFinance].Value, 10);
    EXPECT_FLOAT_EQ(gos.Science[kMilitary].Step, 10);
    EXPECT_FLOAT_EQ(gos.Science[kResearch].Step, 0.1f);
  }
  for (int g = 1; g <= kGeneralSlots; ++g) {
    EXPECT_EQ(gs.mGeneral[g].Id, g);
    EXPECT_EQ(gs.mGeneral[g].Owner, 0);
    EXPECT_EQ(gs.mGeneral[g].Mode, kModeRest);
  }
}

TEST(GenerateGame, StateNamesComeFromTheLanguageCutTo13Characters) {
  GameState gs;
  gs.NStates = 3;
  gs.MapSide = 50;
  Random random(3);
  GenerateGame(gs, random, NumberedTexts());
  EXPECT_EQ(gs.mGos[1].Name.Utf8(), "Государство-1");
  EXPECT_EQ(gs.mGos[3].Name.Utf8(), "Государство-1");
  // Length counts characters, not UTF-8 bytes.
  EXPECT_EQ(gs.mGos[3].Name.length, 13);
}

TEST(GenerateGame, GeneratingAgainStartsAFreshGame) {
  // Each field changed below must be cleared by GenerateGame, so regeneration cannot rely on a
  // freshly constructed GameState.
  GameState gs = Generated(4, 60);
  gs.Year = 57;
  gs.mGos[2].Money = 12345;
  gs.mGos[2].Alive = 1;
  gs.mGeneral[2].Owner = 2;
  gs.History[1][3].Peasants = 99;
  gs.MesList.emplace_back();
  Random random(9);
  GenerateGame(gs, random, DefaultTexts());
  EXPECT_EQ(gs.Year, 1);
  EXPECT_EQ(gs.mGos[2].Money, 0);
  EXPECT_EQ(gs.mGos[2].Alive, 0);
  EXPECT_EQ(gs.mGeneral[2].Owner, 0);
  EXPECT_EQ(gs.History[1][3].Peasants, 0);
  EXPECT_TRUE(gs.MesList.empty());
}

TEST(GenerateGame, RefusesSizesOutsideTheRules) {
  // Map sides outside 50..100 raise MapSideError and state counts outside 2..20 raise
  // std::invalid_argument, each checked just past both ends.
  EXPECT_THROW(Generated(20, 49), MapSideError);
  EXPECT_THROW(Generated(20, 101), MapSideError);
  EXPECT_THROW(Generated(1, 50), std::invalid_argument);
  EXPECT_THROW(Generated(21, 50), std::invalid_argument);
}

TEST(DrawTurnSlots, SeatsEveryHumanOnce) {
  Random random(5);
  // A single human is always seated at slot 1, and slot 0 is never used. All draws share one
  // Random.
  const auto single = DrawTurnSlots(20, 1, random);
  EXPECT_TRUE(single[1]);
  EXPECT_EQ(std::count(single.begin(), single.end(), true), 1);
  for (int humans : {0, 2, 5, 20}) {
    const auto slots = DrawTurnSlots(20, humans, random);
    EXPECT_FALSE(slots[0]);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), true), humans);
  }
  EXPECT_THROW(DrawTurnSlots(3, 4, random), std::invalid_argument);
}

TEST(TakeState, ATakenStateIsRefused) {
  GameState gs = Generated(3, 50);
  // The player name is cut to 13 characters. The second call fails because the state already has a
  // player, and neither its id nor its name changes.
  EXPECT_TRUE(TakeState(gs, 2, 1, "Очень длинное имя игрока"));
  EXPECT_EQ(gs.mGos[2].PlayerName.Utf8(), "Очень длинное");
  EXPECT_FALSE(TakeState(gs, 2, 2, "Другой"));
  EXPECT_EQ(gs.mGos[2].PlayerId, 1);
  EXPECT_EQ(gs.mGos[2].PlayerName.Utf8(), "Очень длинное");
}

// Humans pick the first free state; computers take the rest.
TEST(ChooseTerritories, HumansAndComputersTakeEveryState) {
  GameState gs = Generated(5, 50);
  gs.NHumans = 2;
  // SaveCount starts non-zero so that its reset to 0 is observable.
  gs.SaveCount = 4;
  Random random(11);
  std::vector<std::string> announced;
  // Runs once per human turn with that turn's number, taking the first free state.
  // CurrentPlayerName is already set when it runs.
  const bool complete = ChooseTerritories(gs, random, [&](int turn) {
    announced.push_back(gs.CurrentPlayerName);
    for (int s = 1; s <= gs.NStates; ++s) {
      if (TakeState(gs, s, turn, DefaultPlayerName(DefaultTexts(), turn))) return true;
    }
    return false;
  });
  EXPECT_TRUE(complete);
  EXPECT_EQ(announced, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(gs.SaveCount, 0);
  std::set<int> turns;
  for (int s = 1; s <= 5; ++s) {
    const TGos& gos = gs.mGos[s];
    EXPECT_EQ(gos.Alive, 1);
    // Computer-run states are alive as well, but keep player id 0 and no player name.
    if (gos.PlayerId != 0) {
      turns.insert(gos.PlayerId);
    } else {
      EXPECT_TRUE(gos.PlayerName.Empty());
    }
  }
  EXPECT_EQ(turns, (std::set<int>{1, 2}));
}

TEST(ChooseTerritories, RejectingTheMapEndsTheChoice) {
  GameState gs = Generated(5, 50);
  gs.NHumans = 1;
  Random random(2);
  // A callback returning false makes ChooseTerritories return false before any state comes alive.
  EXPECT_FALSE(ChooseTerritories(gs, random, [](int) { return false; }));
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(gs.mGos[s].Alive, 0);  // the single human picks first
}

}  // namespace
}  // namespace quorvel
