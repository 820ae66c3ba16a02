/*
 * Pins the binary rules record and its loader. EncodeRulesData and DecodeRulesData must keep the
 * stored byte layout and round-trip exactly. LoadRulesData refuses short, missing, unnamed or
 * unplayable records without copying them, and still lets language texts replace names and battle
 * narratives within the counts in force. The fixture writes each test's record to its own
 * temporary file and counts the broken-file messages.
 */
#include "world/rules_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace quorvel {
namespace {

// Returns the mapped text for an id, else the caller's fallback, so an empty map reveals what
// fallback the loader passes.
class FakeTexts final : public TextSource {
 public:
  using TextSource::Text;
  std::map<int, std::string> texts;
  std::string Text(int id, std::string_view fallback) const override {
    const auto it = texts.find(id);
    return it == texts.end() ? std::string(fallback) : it->second;
  }
};

// A small but valid rules record: three kinds, two tactics, distinct values everywhere.
RulesTables Sample() {
  RulesTables t;
  t.TroopKinds = 3;
  t.TacticCount = 2;
  // All five kind names, all ten tactics and every table cell are filled although the counts are 3
  // and 2, so tests can tell which entries the loader touches.
  for (int k = 1; k <= 5; ++k) t.TroopKindNames[k] = ShortString<10>::FromUtf8("kind" + std::to_string(k));
  for (int x = 1; x <= 10; ++x) {
    // Tactic 1 has all three thresholds zero, making it the open tactic the loader requires.
    // Tactic x otherwise gets x, 2x and 3x, e.g. 3, 6 and 9 for tactic 3.
    t.Tactics[x] = {ShortString<40>::FromUtf8("tactic" + std::to_string(x)), static_cast<std::uint8_t>(x == 1 ? 0 : x),
                    static_cast<std::uint8_t>(x == 1 ? 0 : 2 * x), static_cast<std::uint8_t>(x == 1 ? 0 : 3 * x)};
    for (int w = 1; w <= 10; ++w) {
      t.BattleTexts[x][w] = ShortString<255>::FromUtf8("text" + std::to_string(x) + "/" + std::to_string(w));
      // Strength encodes the three indices, e.g. [2][3][4] gives 2.34, so a misplaced entry shows
      // at once.
      for (int k = 1; k <= 5; ++k) t.BattleTable[x][w][k] = {x + w / 10.0 + k / 100.0, 0.5 * k, 0.25 * w};
    }
  }
  return t;
}

class RulesDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("rules_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".dat");
  }
  void TearDown() override { std::filesystem::remove(path_); }

  void WriteFile(Bytes bytes, std::size_t size) {
    // A smaller size truncates the record, and a larger one pads it with 0xEE so a longer file
    // carries non-zero trailing bytes.
    bytes.resize(size, 0xEE);
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  // Loads into tables; returns RulesDataBroken and counts the messages.
  bool Load(RulesTables& tables) {
    // Every message the loader emits must be this exact text.
    return LoadRulesData(path_, texts_, tables, [this](const std::string& m) {
      ++messages_;
      EXPECT_EQ(m, "У вас испорчен файл загрузки DIM.DAT");
    });
  }

  std::filesystem::path path_;
  FakeTexts texts_;
  int messages_ = 0;
};

TEST(RulesDataRecord, HasTheStoredLayout) {
  const RulesTables t = Sample();
  const Bytes b = EncodeRulesData(t);
  ASSERT_EQ(b.size(), kRulesDataSize);
  const auto f64At = [&](std::size_t offset) {
    ByteReader r(std::span<const std::uint8_t>(b).subspan(offset, 8));
    return r.F64();
  };
  // BattleTable[2][3][4]: entry ((2-1)*50 + (3-1)*5 + (4-1)) of 24 bytes.
  EXPECT_EQ(f64At(24 * (50 + 10 + 3)), t.BattleTable[2][3][4].Strength);
  EXPECT_EQ(f64At(24 * (50 + 10 + 3) + 8), t.BattleTable[2][3][4].MoraleGain);
  EXPECT_EQ(f64At(24 * 499 + 16), t.BattleTable[10][10][5].MoraleDamage);
  // Ten × ten × five entries of 24 bytes fill the first 12000 bytes, so the two counts sit at
  // 12000 and 12001.
  EXPECT_EQ(b[12000], 2);  // TacticCount
  EXPECT_EQ(b[12001], 3);  // TroopKinds
  // Kind names take 11 bytes each, a length byte then up to 10 characters, so name 5 starts 44
  // bytes in and the tactics begin at 12002 + 55 = 12057.
  EXPECT_EQ(b[12002 + 11 * 4], 5);  // length of TroopKindNames[5]
  EXPECT_EQ(b[12002 + 11 * 4 + 1], 'k');
  // Tactics[3]: name, then the three thresholds.
  EXPECT_EQ(b[12057 + 44 * 2], 7);
  EXPECT_EQ(b[12057 + 44 * 2 + 41], 3);
  EXPECT_EQ(b[12057 + 44 * 2 + 42], 6);
  EXPECT_EQ(b[12057 + 44 * 2 + 43], 9);
  // BattleTexts[a][b] at 12497 + 2560(a-1) + 256(b-1).
  const std::size_t text47 = 12497 + 2560 * 3 + 256 * 6;
  EXPECT_EQ(std::string(b.begin() + text47 + 1, b.begin() + text47 + 8), "text4/7");
  EXPECT_EQ(b[text47], 7);
  EXPECT_EQ(DecodeRulesData(b), t);
}

TEST_F(RulesDataFile, FilesOfExactlyTheRecordOrLongerLoadTheSame) {
  const RulesTables sample = Sample();
  for (std::size_t size : {kRulesDataSize, std::size_t{40000}}) {
    WriteFile(EncodeRulesData(sample), size);
    RulesTables tables;
    // Load returns false when the record is not broken, and the trailing 0xEE bytes of the
    // 40000-byte file are ignored.
    EXPECT_FALSE(Load(tables)) << size;
    EXPECT_EQ(tables.BattleTable, sample.BattleTable);
    EXPECT_EQ(tables.Tactics[2].MinArmyMorale, 6);
    EXPECT_EQ(tables.Tactics[10].Name, sample.Tactics[10].Name);
  }
  EXPECT_EQ(messages_, 0);
}

TEST_F(RulesDataFile, AShortMissingOrUnnamedFileIsBrokenAndChangesNothing) {
  const RulesTables before = Sample();
  // One byte short of the record already counts as broken, whatever the bytes hold.
  WriteFile(EncodeRulesData(RulesTables{}), kRulesDataSize - 1);
  RulesTables tables = before;
  EXPECT_TRUE(Load(tables));
  std::filesystem::remove(path_);
  EXPECT_TRUE(Load(tables));
  // An empty path is broken too, and this callback counts without checking the text.
  EXPECT_TRUE(LoadRulesData({}, texts_, tables, [this](const std::string&) { ++messages_; }));
  EXPECT_EQ(messages_, 3);
  // The language overrides still run with the counts in force: every text is missing, so blank.
  EXPECT_EQ(tables.BattleTable, before.BattleTable);
  EXPECT_TRUE(tables.TroopKindNames[3].Empty());
  EXPECT_EQ(tables.TroopKindNames[4], before.TroopKindNames[4]);
  EXPECT_TRUE(tables.Tactics[2].Name.Empty());
  EXPECT_EQ(tables.Tactics[3].Name, before.Tactics[3].Name);
  EXPECT_EQ(tables.Tactics[2].MinMastery, before.Tactics[2].MinMastery);
}

TEST_F(RulesDataFile, CountsThatCannotBePlayedAreRefused) {
  const struct {
    int tactics, kinds;
    bool openTactic;
  } cases[] = {
      {0, 3, true}, {2, 0, true}, {11, 3, true}, {255, 3, true}, {2, 6, true}, {2, 2, true}, {2, 3, false},
  };
  // The cases are tactic counts of 0, 11 and 255, kind counts of 0, 6 and 2, and a first tactic
  // that needs morale. Each must be refused both by the loader and by RulesDataProblem.
  for (const auto& c : cases) {
    RulesTables bad = Sample();
    bad.TacticCount = static_cast<std::uint8_t>(c.tactics);
    bad.TroopKinds = static_cast<std::uint8_t>(c.kinds);
    if (!c.openTactic) bad.Tactics[1].MinMorale = 1;
    WriteFile(EncodeRulesData(bad), kRulesDataSize);
    RulesTables tables = Sample();
    // TacticCount is set to 1 beforehand so that any copy from the refused record would show.
    tables.TacticCount = 1;
    EXPECT_TRUE(Load(tables)) << c.tactics << " " << c.kinds;
    EXPECT_EQ(tables.TacticCount, 1);
    EXPECT_EQ(tables.TroopKinds, 3);
    EXPECT_FALSE(RulesDataProblem(bad).empty());
  }
  EXPECT_EQ(messages_, 7);
  EXPECT_EQ(RulesDataProblem(Sample()), "");
}

TEST_F(RulesDataFile, LanguageTextsReplaceNamesAndNarrativesOfTheCountsInForce) {
  // Kind k reads id 7049 + k, tactic x reads 7099 + x, and BattleTexts[a][b] reads 7200 + 10(b −
  // 1) + a. Ids past TroopKinds 3 or TacticCount 2 (7053, 7102, 7203, 7221) are never applied.
  texts_.texts = {{7050, "Пехотинцы-ветераны"}, {7051, "Конница"},     {7052, "Лучники"}, {7053, "Гвардия"},
                  {7100, "Лобовая атака"},      {7101, "Оборона"},     {7102, "Третья"},  {7201, "A1 vs 1"},
                  {7202, "A2 vs 1"},            {7211, "A1 vs 2"},     {7212, "A2 vs 2"}, {7203, "A3 vs 1"},
                  {7221, "A1 vs 3"}};
  const RulesTables sample = Sample();
  WriteFile(EncodeRulesData(sample), kRulesDataSize);
  RulesTables tables;
  EXPECT_FALSE(Load(tables));
  EXPECT_EQ(tables.TroopKindNames[1].Utf8(), "Пехотинцы-");  // cut to 10 characters
  EXPECT_EQ(tables.TroopKindNames[3].Utf8(), "Лучники");
  EXPECT_EQ(tables.TroopKindNames[4], sample.TroopKindNames[4]);
  EXPECT_EQ(tables.Tactics[1].Name.Utf8(), "Лобовая атака");
  EXPECT_EQ(tables.Tactics[2].Name.Utf8(), "Оборона");
  EXPECT_EQ(tables.Tactics[3].Name, sample.Tactics[3].Name);
  EXPECT_EQ(tables.Tactics[2].MinMastery, sample.Tactics[2].MinMastery);
  EXPECT_EQ(tables.BattleTexts[1][1].Utf8(), "A1 vs 1");
  EXPECT_EQ(tables.BattleTexts[2][1].Utf8(), "A2 vs 1");
  EXPECT_EQ(tables.BattleTexts[1][2].Utf8(), "A1 vs 2");
  EXPECT_EQ(tables.BattleTexts[2][2].Utf8(), "A2 vs 2");
  EXPECT_EQ(tables.BattleTexts[3][1], sample.BattleTexts[3][1]);
  EXPECT_EQ(tables.BattleTexts[1][3], sample.BattleTexts[1][3]);

  // A 300-character text is cut to the 255 a battle text holds. Loading again over the same tables
  // reapplies both the file and the texts.
  texts_.texts[7212] = std::string(300, 'x');
  EXPECT_FALSE(Load(tables));
  EXPECT_EQ(tables.BattleTexts[2][2].Utf8(), std::string(255, 'x'));
}

}  // namespace
}  // namespace quorvel
