/*
 * Exercises ReadRulesSource, which builds a RulesTables from kinds.csv, tactics.csv and
 * matchups.csv in one directory. On a mistake it throws RulesSourceError naming the file and line.
 * The fixture writes a valid set of all three files, and each error case overwrites one of them.
 */
#include "world/rules_source.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quorvel {
namespace {

class RulesSource : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("rules_source_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
    // Both the # line and the header line are skipped, leaving three kinds.
    Write("kinds.csv", "# troop kinds\nkind,name\n1,Пехота\n2,Конница\n3,Лучники\n");
    Write("tactics.csv",
          "tactic,name,mastery,morale,army,inf,cav,arch,gain,damage\n"
          "1,Лоб,0,0,0,10,8,6,2,4\n"
          "2,Щит,10,20,30,5,4,3,1,2\n");
    // Rows are the moving tactic and columns the opposing tactic. Each value scales the mover's
    // strength, gain and damage.
    Write("matchups.csv", "mover,1,2\n1,1.0,0.5\n2,2.0,1.5\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  std::filesystem::path dir_;
};

TEST_F(RulesSource, BuildsTheTableFromTacticsAndMatchups) {
  const RulesTables t = ReadRulesSource(dir_);
  EXPECT_EQ(t.TroopKinds, 3);
  EXPECT_EQ(t.TacticCount, 2);
  EXPECT_EQ(t.TroopKindNames[2].Utf8(), "Конница");
  EXPECT_EQ(t.Tactics[2].Name.Utf8(), "Щит");
  EXPECT_EQ(t.Tactics[2].MinMastery, 10);
  EXPECT_EQ(t.Tactics[2].MinMorale, 20);
  EXPECT_EQ(t.Tactics[2].MinArmyMorale, 30);
  // Entry [mover][opponent][kind]: tactic 1's infantry 10, gain 2 and damage 4, times the 0.5
  // matchup, give 5, 1 and 2. [2][1][3] is archers 3, gain 1 and damage 2, times 2.0.
  EXPECT_EQ(t.BattleTable[1][2][1], (TBattleEntry{5, 1, 2}));
  EXPECT_EQ(t.BattleTable[2][1][3], (TBattleEntry{6, 2, 4}));
  EXPECT_EQ(t.BattleTable[2][2][2], (TBattleEntry{6, 1.5, 3}));
  // Tactics past the count stay zero.
  EXPECT_EQ(t.BattleTable[3][1][1], TBattleEntry{});
}

TEST_F(RulesSource, NamesTheFileAndLineOfAMistake) {
  const struct {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {"matchups.csv", "mover,1,2\n1,1.0\n2,1,1\n", "matchups.csv:2: 3 columns expected, 2 found"},
      {"matchups.csv", "mover,1,2\n1,1,x\n2,1,1\n", "matchups.csv:2: \"x\" is not a number"},
      {"tactics.csv", "h\n1,A,0,0,0,1,1,1,1,1\n3,B,0,0,0,1,1,1,1,1\n", "tactics.csv:3: tactics must be numbered"},
      {"tactics.csv", "h\n1,A,0,0,101,1,1,1,1,1\n2,B,0,0,0,1,1,1,1,1\n", "tactics.csv:2: \"101\" is not a number in 0..100"},
      {"tactics.csv", "h\n1,A,5,0,0,1,1,1,1,1\n2,B,0,1,0,1,1,1,1,1\n", "no tactic is open to an untrained commander"},
      {"kinds.csv", "h\n1,A\n2,B\n", "troop kind count 2 is outside 3..5"},
  };
  for (const auto& c : cases) {
    // SetUp rewrites the valid files first, so each case breaks only the file it names.
    SetUp();
    Write(c.file, c.text);
    try {
      ReadRulesSource(dir_);
      ADD_FAILURE() << c.message;
    } catch (const RulesSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A missing kinds file is an error as well.
  std::filesystem::remove(dir_ / "kinds.csv");
  EXPECT_THROW(ReadRulesSource(dir_), RulesSourceError);
}

TEST(ShippedRulesSource, BuildsTheShippedFile) {
  const RulesTables t = ReadRulesSource(std::filesystem::path(QUORVEL_DATA_DIR) / "rules");
  EXPECT_EQ(t.TroopKinds, 3);
  EXPECT_EQ(t.TacticCount, 10);
  const auto& first = t.Tactics[1];
  // The thresholds are unsigned bytes, so a zero sum means the first shipped tactic needs nothing.
  EXPECT_EQ(first.MinMastery + first.MinMorale + first.MinArmyMorale, 0);
}

}  // namespace
}  // namespace quorvel
