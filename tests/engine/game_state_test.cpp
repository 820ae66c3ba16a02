/*
 * Tests GameState helpers: resetting a general slot, posting a battle paragraph to the sides,
 * summing population and front troops, and the byte order of the history table.
 */
#include "engine/game_state.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class PrefixTexts final : public TextSource {
 public:
  using TextSource::Text;
  // Text id 1100 + n gives "Ген<n>-", so each name shows which prefix index was picked.
  std::string Text(int id, std::string_view) const override { return "Ген" + std::to_string(id - 1100) + "-"; }
};

TEST(GameState, ResetGeneralMakesAFreeNamedGeneral) {
  GameState gs;
  LoadGeneralNamePrefixes(gs, PrefixTexts());
  Random random(7);
  gs.mGeneral[23] = TGeneral{23, {}, 5, 3, 41, 70, 6, 55, 12, 4, kModeAttack};
  // This record points at the general although his own Owner and Front say state 5 and front 3,
  // and the reset still clears it.
  gs.mGos[3].Front[5].General = 23;

  ResetGeneral(gs, 23, random);
  const auto& g = gs.mGeneral[23];
  EXPECT_EQ(gs.mGos[3].Front[5].General, 0);
  EXPECT_EQ(g.Id, 23);
  EXPECT_EQ(g.Owner, 0);
  EXPECT_EQ(g.Front, 0);
  EXPECT_EQ(g.Mode, kModeRest);
  EXPECT_EQ(g.Speed, 1);
  EXPECT_EQ(g.Morale, 100);
  EXPECT_EQ(g.Mastery, 0);
  EXPECT_EQ(g.Age, 41);  // kept
  EXPECT_EQ(g.Grade, 4);  // kept
  EXPECT_GE(g.MaxAge, 60);
  EXPECT_LE(g.MaxAge, 99);
  EXPECT_EQ(g.Name.Utf8(), "Ген1-3");

  // A name is prefix (slot − 1) / 20 followed by slot % 20. Slot 20 gives prefix 0 and 0, and slot
  // 201 gives prefix 10 and 1.
  const std::pair<int, const char*> names[] = {{1, "Ген0-1"}, {20, "Ген0-0"}, {21, "Ген1-1"}, {40, "Ген1-0"}, {201, "Ген10-1"}};
  for (auto [slot, name] : names) {
    ResetGeneral(gs, slot, random);
    EXPECT_EQ(gs.mGeneral[slot].Name.Utf8(), name);
  }
}

TEST(GameState, MaxAgeDrawsCoverTheirRange) {
  GameState gs;
  Random random(1);
  int low = 100, high = 0;
  // 2000 draws with seed 1 reach both ends of 60 to 99.
  for (int i = 0; i < 2000; ++i) {
    ResetGeneral(gs, 1, random);
    low = std::min<int>(low, gs.mGeneral[1].MaxAge);
    high = std::max<int>(high, gs.mGeneral[1].MaxAge);
  }
  EXPECT_EQ(low, 60);
  EXPECT_EQ(high, 99);
}

TEST(GameState, BattleMessagesGoToHumanSidesAttackerFirst) {
  GameState gs;
  gs.BattleAttacker = 4;
  gs.BattleDefender = 2;
  gs.mGos[4].PlayerId = 1;
  gs.mGos[2].PlayerId = 2;
  // Each line becomes one message to each human side, attacker first. The first line is green and
  // later lines are navy.
  PostBattleParagraph(gs, "Удар с фланга\r\nКонница смяла пехоту.");
  ASSERT_EQ(gs.MesList.size(), 4u);
  EXPECT_EQ(gs.MesList[0].Recipient, 4);
  EXPECT_EQ(gs.MesList[0].Color, kGreen);
  EXPECT_EQ(gs.MesList[0].Text.Utf8(), "Удар с фланга");
  EXPECT_EQ(gs.MesList[1].Recipient, 2);
  EXPECT_EQ(gs.MesList[2].Color, kNavy);
  EXPECT_EQ(gs.MesList[2].Text.Utf8(), "Конница смяла пехоту.");
  EXPECT_EQ(gs.MesList[2].Kind, kBattleReport);

  gs.MesList.clear();
  gs.mGos[2].PlayerId = 0;  // computer players get no report
  PostBattleParagraph(gs, "Без перевода строки");
  ASSERT_EQ(gs.MesList.size(), 1u);
  EXPECT_EQ(gs.MesList[0].Recipient, 4);
  EXPECT_EQ(gs.MesList[0].Color, kGreen);
}

TEST(GameState, PopulationAndFrontTroops) {
  GameState gs;
  gs.Rules.TroopKinds = 3;
  auto& s = gs.mGos[1];
  s.Peasants = 2000000000;
  s.Scientists = 2000000000;
  s.Soldiers = 7;
  s.Front[2].Troops = {0, 1, 2, 3, 100, 100};  // kinds 4 and 5 are not in play
  // 4 000 000 007 is past the 32-bit range, so the sum is 64-bit.
  EXPECT_EQ(Population(gs, 1), 4000000007LL);
  // Only kinds 1 to TroopKinds count: 1 + 2 + 3.
  EXPECT_EQ(FrontTroops(gs, 1, 2), 6);
}

TEST(GameState, HistoryIsStateMajor) {
  GameState gs;
  gs.History[2][3].Harvest = 77;
  ByteWriter w;
  EncodeHistory(gs, w);
  ASSERT_EQ(w.Size(), kHistorySize);
  // Each year record is 24 bytes with Harvest at byte 8, and each state takes 120 of them before
  // the next.
  EXPECT_EQ(w.Data()[((2 - 1) * 120 + (3 - 1)) * 24 + 8], 77);
  GameState back;
  ByteReader r(w.Data());
  DecodeHistory(back, r);
  EXPECT_EQ(back.History, gs.History);
}

}  // namespace
}  // namespace quorvel
