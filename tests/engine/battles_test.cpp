// The yearly pass and whole battles on a small map.

#include "engine/battles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.h"

namespace quorvel::battle_testing {
namespace {

// Compares whole lines, so both the text and the colour must match.
bool Contains(const std::vector<Line>& lines, const Line& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Drops the colours so that positions can be searched by text alone.
std::vector<std::string> Texts(const std::vector<Line>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  return texts;
}

// The lines that start with `prefix`, in order.
std::vector<std::string> Starting(const std::vector<Line>& lines, std::string_view prefix) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line.text.starts_with(prefix)) found.push_back(line.text);
  }
  return found;
}

// One general's yearly pass: his mode, age, maximum age, mastery and morale before it, then the
// expected mode, age, mastery and morale after it.
struct YearCase {
  const char* what;
  std::uint8_t mode;
  int age, maxAge, mastery, morale;
  // Expected afterwards.
  std::uint8_t mode1;
  int age1, mastery1, morale1;
};

// Worked rows: training adds 3 mastery (50 to 53) and stops at 100 (97 to 100). Finishing training
// with morale below 100 switches him to rest in the same year, where he gains 5 morale (80 to 85).
// Rest adds 5 up to 100 (96 to 100), and then a general short of full mastery goes back to
// training. Duty costs 3 morale, with a floor of 0 (2 to 0). Age goes up by one in every mode, and
// at exactly MaxAge the general still serves.
TEST_F(BattleTest, GeneralsAgeTrainRestAndServe) {
  const YearCase cases[] = {
      {"training", kModeTraining, 30, 70, 50, 80, kModeTraining, 31, 53, 80},
      {"training to exactly 100", kModeTraining, 30, 70, 97, 80, kModeTraining, 31, 100, 80},
      // Done with training and tired: he rests from the same year.
      {"training done", kModeTraining, 30, 70, 98, 80, kModeRest, 31, 100, 85},
      {"training done, fresh", kModeTraining, 30, 70, 98, 100, kModeTraining, 31, 100, 100},
      {"rest", kModeRest, 30, 70, 40, 50, kModeRest, 31, 40, 55},
      {"rested, back to training", kModeRest, 30, 70, 40, 96, kModeTraining, 31, 40, 100},
      {"rested master", kModeRest, 30, 70, 100, 96, kModeRest, 31, 100, 100},
      {"duty", kModeDefence, 30, 70, 40, 50, kModeDefence, 31, 40, 47},
      {"duty, worn out", kModeDefence, 30, 70, 40, 2, kModeDefence, 31, 40, 0},
      {"at MaxAge still serves", kModeDefence, 70, 70, 40, 50, kModeDefence, 71, 40, 47},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the defence case is placed on a front (1); the others sit at front 0.
    auto& general = Hire(1, c.mode == kModeDefence ? 1 : 0, c.mode, 5, c.mastery, c.morale);
    general.Age = static_cast<std::uint8_t>(c.age);
    general.MaxAge = static_cast<std::uint8_t>(c.maxAge);
    FightBattles(ctx);
    EXPECT_EQ(general.Owner, 1);
    EXPECT_EQ(general.Mode, c.mode1);
    EXPECT_EQ(general.Age, c.age1);
    EXPECT_EQ(general.Mastery, c.mastery1);
    EXPECT_EQ(general.Morale, c.morale1);
    // Resetting the slot and the count lets the next row hire into slot 1 from scratch.
    ResetGeneral(gs, 1, random);
    gs.mGos[1].GeneralsCount = 0;
  }
  // None of these yearly changes writes a message.
  EXPECT_TRUE(gs.MesList.empty());
}

// General 1 at age 71 leaves while general 21 stays. His front is cleared, the count falls from 2
// to 1, and his owner gets a note shown in red.
TEST_F(BattleTest, AGeneralPastMaxAgeLeavesTheService) {
  Hire(1, 1, kModeDefence, 5).Age = 71;
  Hire(21, 0, kModeRest, 5);
  FightBattles(ctx);
  EXPECT_EQ(gs.mGeneral[1].Owner, 0);
  EXPECT_EQ(gs.mGos[1].Front[1].General, 0);
  EXPECT_EQ(gs.mGos[1].GeneralsCount, 1);
  EXPECT_EQ(Notes(1), std::vector<std::string>{"3219 Ген1"});
  EXPECT_EQ(gs.MesList[0].Color, kRed);
}

// With DeadAfterMove, old generals leave only once all battles are over, and until then they do
// nothing. General 23 (speed 9) would otherwise attack first, so only Alpha's battle is logged.
// General 41 was never on duty, so his morale stays at the reset 100. The attacker who stood still
// gets note 3227, while the defender gets the same 3219 note as above.
TEST_F(BattleTest, WithDeadAfterMoveTheOldLeaveAfterAllBattlesWithoutActing) {
  people.Options.DeadAfterMove = true;
  Hire(23, 2, kModeAttack, 9).Age = 71;  // would attack first
  Army(3, 2, {5, 0, 0});
  Hire(41, 1, kModeDefence, 3).Age = 71;
  Hire(1, 2, kModeAttack, 5);
  Army(1, 2, {5, 0, 0});
  FightBattles(ctx);
  EXPECT_EQ(gs.YearLog, "Alpha - Beta\n");  // one battle: the old attacker stayed still
  EXPECT_EQ(gs.mGeneral[23].Owner, 0);
  EXPECT_EQ(gs.mGeneral[41].Owner, 0);
  EXPECT_EQ(gs.mGeneral[41].Morale, 100);  // reset, never on duty this year
  EXPECT_EQ(Notes(3), std::vector<std::string>{"3227 Ген23"});
  EXPECT_EQ(Notes(1).back(), "3219 Ген41");
  EXPECT_EQ(gs.mGos[1].GeneralsCount, 1);
}

// Generals 22 (speed 9) moves first. At the equal speed of 5, slot 1 fights before slot 3, even
// though slot 3 was hired first, so slot order decides ties, not hiring order. BattleProgress ends
// at kGeneralSlots once every slot has been looked at.
TEST_F(BattleTest, FasterGeneralsActFirstAndEqualSpeedsInSlotOrder) {
  SetStrength(0);  // one soldier a move: every battle lasts its 20 rounds
  Hire(3, 2, kModeAttack, 5);
  Hire(1, 2, kModeAttack, 5);
  Hire(22, 3, kModeAttack, 9);
  Army(1, 2, {50, 0, 0});
  Army(3, 2, {50, 0, 0});
  Army(2, 3, {50, 0, 0});
  Army(2, 2, {100, 0, 0});
  Army(3, 3, {100, 0, 0});
  FightBattles(ctx);
  EXPECT_EQ(gs.YearLog, "Beta - Gamma\nAlpha - Beta\nGamma - Beta\n");
  EXPECT_EQ(people.BattleProgress, kGeneralSlots);
  // The battles are numbered through the year.
  const auto summaries = Starting(Report(2), "3322");
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_TRUE(summaries[0].ends_with("~1"));
  EXPECT_TRUE(summaries[2].ends_with("~3"));
}

// Alpha's front 2 is empty, so the attack changes only two things: Beta's AttacksSuffered goes up
// by 1 and its grudge against Alpha by 2. No general, message, log line or battle number changes.
TEST_F(BattleTest, AnAttackWithoutSoldiersIsNoBattle) {
  Hire(1, 2, kModeAttack, 5);
  Hire(22, 2, kModeDefence, 9);
  Army(2, 2, {10, 0, 0});
  const GameState before = gs;
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);

  auto expected = before.mGos;
  expected[2].AttacksSuffered += 1;
  expected[2].Relation[1].Grudge += 2;
  EXPECT_EQ(gs.mGos, expected);
  EXPECT_EQ(gs.mGeneral, before.mGeneral);
  EXPECT_TRUE(gs.MesList.empty());
  EXPECT_TRUE(gs.YearLog.empty());
  EXPECT_EQ(battleNumber, 0);
}

// Beta's front 1 has 4 soldiers but no general, so the home army of 30 under general 22 (mastery
// 60, speed 9 against 5) is swapped in. It meets Alpha's 10 soldiers, and the front's own 4
// soldiers are not touched.
TEST_F(BattleTest, TheHomeArmyMeetsAnAttackOnAFrontWithoutGeneral) {
  Hire(1, 2, kModeAttack, 5);
  Hire(22, 2, kModeDefence, 9, 60);  // on home duty, faster: the defence is fortified
  Army(1, 2, {10, 0, 0});
  Army(2, 1, {4, 0, 0});
  Army(2, 2, {30, 0, 0});
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);

  const auto report = Report(1);
  // Without this guard, taking the first 14 lines could read past the end of a shorter report.
  ASSERT_GE(report.size(), 14u);
  const std::vector<Line> opening(report.begin(), report.begin() + 14);
  EXPECT_EQ(opening, (std::vector<Line>{
                         {"3305", kBlue},
                         {"3306", kRed},
                         {"3300 Alpha Beta~Alpha~Beta", kNavy},
                         {"3304 Ген1", kBlue},
                         {"Командовать войсками защиты будет Ген22", kBlue},
                         {"Он хорошо подготовил войска к защите и теперь не позавидуешь нападающим", kGreen},
                         {"3311", kRed},
                         {"\nAlpha: пех: 10, кон: 0, луч: 0, m100%\nBeta: пех: 30, кон: 0, луч: 0, m100%\n"
                          "~10~0~0~100~30~0~0~100",
                          kBlack},
                         {"Ходит Alpha", kBlue},
                         {"Натиск", kGreen},
                         {"Войска сходятся", kNavy},
                         // 10 soldiers at strength 10 against a fortified defence: 0.57, one dies.
                         {"3316 пех: 1, кон: 0, луч: 0, ", kRed},
                         {"Ходит Beta", kBlue},
                         // A master picks the later of two equal tactics.
                         {"Клин", kGreen},
                     }));
  // Both states are human, so each gets the same full report.
  EXPECT_EQ(report, Report(2));  // both are humans
  // A narrative without a carriage return is all headline.
  EXPECT_TRUE(Contains(report, {"Натиск на клин", kGreen}));

  // Alpha's army fell; the home army and its general are back where they were.
  EXPECT_EQ(FrontTroops(gs, 1, 2), 0);
  EXPECT_EQ(gs.mGeneral[1].Mode, kModeRest);
  EXPECT_EQ(gs.mGeneral[1].Front, 0);
  EXPECT_EQ(gs.mGos[2].Front[2].General, 22);
  EXPECT_EQ(gs.mGeneral[22].Front, 2);
  EXPECT_EQ(gs.mGos[2].Front[1].General, 0);
  EXPECT_EQ(gs.mGos[2].Front[1].Troops[1], 4);
  EXPECT_LT(gs.mGos[2].Front[2].Troops[1], 30);
  for (int e = 1; e <= 3; ++e) EXPECT_EQ(gs.mGos[2].Front[e].Fortified, 0);
  EXPECT_EQ(gs.mGos[1].Relation[2].Trust, 90 - 4);
  EXPECT_EQ(gs.mGos[2].Relation[1].Trust, 90 - 3);
  const auto summaries = Starting(report, "3322");
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_TRUE(summaries[0].starts_with("3322 Alpha Ген1 Beta Ген22 0:1 10->0 30->")) << summaries[0];
}

// Beta has no general on any front, so the substitute commander fights. Afterwards he is released
// and renamed, and neither of Beta's fronts keeps a general.
TEST_F(BattleTest, WithoutAnyCommanderTheSubstituteDefendsAndIsDismissed) {
  SetStrength(0);
  Hire(1, 2, kModeAttack, 5);
  Army(1, 2, {50, 0, 0});
  Army(2, 2, {40, 0, 0});
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);

  const auto report = Report(1);
  EXPECT_TRUE(Contains(report, {"У защищающейся стороны нет командира, пришлось выбрать кандидатуру из народа", kRed}));
  EXPECT_TRUE(Contains(report, {"Командовать войсками защиты будет Бортан", kBlue}));
  const auto& substitute = gs.mGeneral[kSubstituteGeneral];
  EXPECT_EQ(substitute.Owner, 0);
  EXPECT_EQ(substitute.Front, 0);
  EXPECT_NE(substitute.Name.Utf8(), "Бортан");
  EXPECT_EQ(gs.mGos[2].Front[1].General, 0);
  EXPECT_EQ(gs.mGos[2].Front[2].General, 0);
  // Twenty rounds of one soldier a move: undecided, each side keeps the rest, at home again.
  EXPECT_TRUE(Contains(report, {"3313 Alpha Beta", kGreen}));
  EXPECT_EQ(FrontTroops(gs, 1, 2), 30);
  EXPECT_EQ(FrontTroops(gs, 2, 2), 20);
  EXPECT_EQ(FrontTroops(gs, 2, 1), 0);
  EXPECT_EQ(gs.mGos[2].Soldiers, 20);
  EXPECT_EQ(gs.mGos[1].Soldiers, 30);
  EXPECT_EQ(gs.mGos[2].Territory, 4);
  // The summary names the commander who fought.
  EXPECT_EQ(report.back(), (Line{"3322 Alpha Ген1 Beta Бортан 0.5:0.5 50->30 40->20 r20~1", kBlue}));
  EXPECT_EQ(report[report.size() - 2], (Line{"", kBlue}));
  // Ten rounds' mastery for the attacker, less morale for a battle without a general against him.
  EXPECT_EQ(gs.mGeneral[1].Mastery, 10);
  EXPECT_EQ(gs.mGeneral[1].Morale, 90);
  EXPECT_EQ(Notes(1), std::vector<std::string>{"3218 Ген1 10"});
}

// At strength 100, Alpha's 3 soldiers wipe the front's 2 in one round. General 22 goes to rest
// with 5 less morale (80 to 75). The home army of 3 then fights a second battle inside the same
// FightBattle call, so there are two log lines, two summaries numbered 1 and 2, and battleNumber
// ends at 2.
TEST_F(BattleTest, AFallenFrontArmyRestsItsGeneralAndTheHomeArmyFightsOn) {
  SetStrength(100);  // every soldier kills one
  Hire(1, 2, kModeAttack, 5);
  Hire(22, 1, kModeDefence, 3, 0, 80);
  Army(1, 2, {3, 0, 0});
  Army(2, 1, {2, 0, 0});
  Army(2, 2, {3, 0, 0});
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);

  EXPECT_EQ(gs.mGeneral[22].Mode, kModeRest);
  EXPECT_EQ(gs.mGeneral[22].Front, 0);
  EXPECT_EQ(gs.mGeneral[22].Morale, 75);
  EXPECT_EQ(gs.mGos[2].Front[1].General, 0);
  EXPECT_EQ(gs.YearLog, "Alpha - Beta\nAlpha - Beta\n");
  EXPECT_EQ(gs.mGos[2].AttacksSuffered, 1);
  EXPECT_EQ(gs.mGos[2].Relation[1].Grudge, 0);  // +2 for the attack, -2 for the fallen front army
  const auto report = Report(1);
  EXPECT_EQ(Starting(report, "3305").size(), 2u);
  // The second battle meets Alpha with the home army, so this opening line appears only once.
  EXPECT_EQ(Starting(report, "3301").size(), 1u);  // only a front army meets the attack at the border
  EXPECT_EQ(Starting(report, "3315"), (std::vector<std::string>{"3315 Beta", "3315 Beta"}));
  EXPECT_EQ(Starting(report, "332"), (std::vector<std::string>{"3322 Alpha Ген1 Beta Ген22 1:0 3->3 2->0 r1~1",
                                                               "3323 Alpha Ген1 Beta Бортан 1:0 3->3 3->0 r1 c2~2"}));
  EXPECT_EQ(battleNumber, 2);
  EXPECT_EQ(gs.mGos[2].Soldiers, 0);
  EXPECT_EQ(gs.mGos[2].Territory, 2);
  EXPECT_EQ(gs.mGos[1].Captured, 2);
}

// Beta has no army left, and speed 200 could take more than 4 cells, as the ASSERT_GT checks. So
// Beta's own 4 cells are the limit, and Alpha grows from 6 to 10. With GivePopOnDestroy, Beta's
// 300 peasants go to Alpha (1000 to 1300). Gamma's trust in Alpha drops from 90 to 30, and the
// people log records the handover before the defeat.
TEST_F(BattleTest, TheLastCellsOfADestroyedState) {
  people.Options.GivePopOnDestroy = true;
  Hire(1, 2, kModeAttack, 200);
  Army(1, 2, {100, 0, 0});
  gs.mGos[1].Peasants = 1000;
  gs.mGos[2].Peasants = 300;
  gs.mGos[3].Relation[1].Trust = 90;
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);

  ASSERT_GT(CellsToTake(200, 100), 4);
  const auto& alpha = gs.mGos[1];
  const auto& beta = gs.mGos[2];
  EXPECT_EQ(gs.GameMap.Area(2), 0);
  EXPECT_EQ(gs.GameMap.Area(1), 10);
  EXPECT_EQ(alpha.Captured, 4);
  EXPECT_EQ(beta.Alive, 0);
  EXPECT_EQ(beta.Territory, 0);
  EXPECT_EQ(gs.AliveCount, 2);
  EXPECT_EQ(alpha.Peasants, 1300);
  EXPECT_EQ(alpha.Destroyed, 1);
  EXPECT_EQ(alpha.DestroyedAsHuman, 1);
  EXPECT_EQ(alpha.HumanVictimCount, 1);
  EXPECT_EQ(alpha.HumanVictims[1], 2);
  EXPECT_EQ(gs.mGos[3].Relation[1].Trust, 30);
  EXPECT_EQ(gs.YearLog, "Alpha - Beta\n3319 Beta\n3320 ИгрокBeta\n");
  const auto report = Report(1);
  EXPECT_TRUE(Contains(report, {"3318 Alpha 4", kGreen}));
  EXPECT_TRUE(Contains(report, {"3319 Beta", kGreen}));
  EXPECT_TRUE(report.back().text.starts_with("3323 Alpha Ген1 Beta Бортан 1:0 100->100 0->0 r1 c4~1"));
  EXPECT_EQ(people.Log, (std::vector<std::string>{"handover 2", "defeat 2"}));
  EXPECT_EQ(gs.CurrentPlayerName, "ИгрокBeta");
}

// As network host, the destroyed human is announced through chat, and that chat line is the only
// entry in the log.
TEST_F(BattleTest, ADestroyedHumanIsAnnouncedInTheChatOfANetworkGame) {
  gs.GameKind = kNetworkHost;
  Hire(1, 2, kModeAttack, 200);
  Army(1, 2, {100, 0, 0});
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);
  EXPECT_EQ(people.Log, (std::vector<std::string>{"chat 896 3320 ИгрокBeta"}));
}

// Alpha's general (mastery 60) can use tactic 1, but the substitute cannot. Every Beta move shows
// message 3314 and kills no one, while Alpha still removes 20 of Beta's 40 over the rounds.
TEST_F(BattleTest, ASideWithoutAnOpenTacticHoldsStill) {
  SetStrength(0);
  gs.Rules.Tactics[1].MinMastery = 10;
  Hire(1, 2, kModeAttack, 5, 60);
  Army(1, 2, {50, 0, 0});
  Army(2, 2, {40, 0, 0});
  int battleNumber = 0;
  FightBattle(ctx, 1, battleNumber);

  // The substitute may use no tactic: twenty message boxes, and Alpha loses nobody.
  EXPECT_EQ(people.Messages, std::vector<std::string>(kMaxRounds, "3314"));
  EXPECT_EQ(FrontTroops(gs, 1, 2), 50);
  EXPECT_EQ(FrontTroops(gs, 2, 2), 20);
  const auto texts = Texts(Report(1));
  const auto beta = std::find(texts.begin(), texts.end(), "Ходит Beta");
  ASSERT_NE(beta, texts.end());
  // The state report of the next round follows straight after Beta's turn header, with no tactic
  // line in between.
  EXPECT_TRUE(beta[1].starts_with("\nAlpha:")) << beta[1];  // straight on to the next round
}

}  // namespace
}  // namespace quorvel::battle_testing
