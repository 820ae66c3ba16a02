// The language file and rules data that ship with the game.

#include <gtest/gtest.h>

#include <map>

#include "core/cp1251.h"
#include "core/texts.h"
#include "shell/language_file.h"
#include "shell/program_folder.h"
#include "temp_folder.h"
#include "world/rules_data.h"

namespace quorvel {
namespace {

// Folder of the shipped data files, taken from the QUORVEL_DATA_DIR macro.
const std::filesystem::path kData = QUORVEL_DATA_DIR;

// Ids 7201 through 7300, one hundred narrative texts.
std::vector<int> NarrativeIds() {
  std::vector<int> ids;
  for (int id = 7201; id <= 7300; ++id) ids.push_back(id);
  return ids;
}

// The %s and %d of a pattern, in order.
std::string Conversions(const std::string& text) {
  // A letter counts only right after a '%', and the character after each '%' is always skipped, so
  // "%%s" gives "" and a width such as "%5d" gives "" too; a '%' in the last position is ignored.
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] == 's' || text[i + 1] == 'd') out += text[i + 1];
    ++i;
  }
  return out;
}

// Every language section of the shipped file, each made current in turn.
class ShippedLanguages : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The shipped file is copied because SetLanguage writes to it (see
    // ChangingTheLanguageRewritesOnlyDefault), and the data in kData must stay untouched.
    std::filesystem::copy_file(kData / "quorvel.ini", dir_ / "quorvel.ini");
    file_ = std::make_unique<TLanguageFile>(dir_ / "quorvel.ini", kData);
  }
  template <typename Check>
  void ForEachLanguage(Check check) {
    // Leaves the last section current when done; tests relying on the initial language must not
    // call this first.
    for (int i = 0; i < static_cast<int>(file_->SectionNames().size()); ++i) {
      file_->SetLanguage(i);
      SCOPED_TRACE(file_->CurrentSection());
      check(*file_);
    }
  }
  std::unique_ptr<TLanguageFile> file_;
};

TEST_F(ShippedLanguages, HasRussianFirstAndEnglish) {
  EXPECT_EQ(file_->Titles(), (std::vector<std::string>{"Русский", "English"}));
  // Index 0 is current right after opening the copy, matching Default=0 in the shipped file.
  EXPECT_EQ(file_->CurrentIndex(), 0);
}

TEST_F(ShippedLanguages, EveryLanguageHasEveryTextTheProgramLooksUp) {
  ForEachLanguage([](const TLanguageFile& file) {
    std::vector<int> missing;
    for (const TextDef& def : AllTexts()) {
      // Texts are keyed by their decimal id within the current language section.
      if (!file.ValueExists(file.CurrentSection(), std::to_string(def.id))) missing.push_back(def.id);
    }
    EXPECT_EQ(missing, std::vector<int>{});
  });
}

TEST_F(ShippedLanguages, BattleNarrativesHaveAHeadlineALineBreakAndFit) {
  ForEachLanguage([](const TLanguageFile& file) {
    for (int id : NarrativeIds()) {
      const std::string text = file.GetText(id, "");
      // Each narrative needs exactly one CRLF, neither at the start nor at the end, so it splits
      // into a headline and a non-empty body.
      const auto br = text.find("\r\n");
      ASSERT_NE(br, std::string::npos) << id;
      EXPECT_GT(br, 0u) << id;
      EXPECT_EQ(text.find("\r\n", br + 2), std::string::npos) << id;
      EXPECT_GT(text.size(), br + 2) << id;
      // 255 is the limit Utf8Length must respect for the whole text, headline and break included.
      EXPECT_LE(Utf8Length(text), 255u) << id;
    }
  });
}

TEST_F(ShippedLanguages, TextsFitTheirRecordsAndTheMessageFormat) {
  ForEachLanguage([](const TLanguageFile& file) {
    for (const TextDef& def : AllTexts()) {
      const std::string text = file.GetText(def.id, "");
      // "~" separates the fields of a battle report line.
      EXPECT_EQ(text.find('~'), std::string::npos) << def.id;
      // Everything must survive the 1251 code page of saved games and messages.
      EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(text)), text) << def.id;
    }
    // Tighter length limits for id ranges: 7050..7054 at most 10, 7100..7109 at most 40,
    // 1100..1110 at most 11.
    for (int id = 7050; id <= 7054; ++id) EXPECT_LE(Utf8Length(file.GetText(id, "")), 10u) << id;
    for (int id = 7100; id <= 7109; ++id) EXPECT_LE(Utf8Length(file.GetText(id, "")), 40u) << id;
    for (int id = 1100; id <= 1110; ++id) EXPECT_LE(Utf8Length(file.GetText(id, "")), 11u) << id;
  });
}

TEST_F(ShippedLanguages, PatternsTakeTheArgumentsTheirCallersPass) {
  const std::map<int, std::string> expected = {
      {1011, "s"},  {1175, "s"},  {1590, "d"},  {1593, "d"},  {1597, "d"},  {3102, "s"},  {3103, "s"},
      {3114, "d"},  {3115, "d"},  {3118, "d"},  {3128, "s"},  {3129, "s"},  {3142, "s"},  {3144, "d"},
      {3200, "s"},  {3201, ""},   {3202, "d"},  {3203, "dd"}, {3204, "d"},  {3205, "d"},  {3206, "d"},
      {3207, "d"},  {3208, "d"},  {3209, "d"},  {3210, "d"},  {3211, "d"},  {3212, ""},   {3213, "d"},
      {3214, "d"},  {3215, "d"},  {3216, ""},   {3217, "d"},  {3218, "sds"}, {3219, "s"}, {3227, "s"},
      {3300, "ss"}, {3301, "ss"}, {3302, ""},   {3303, ""},   {3304, "s"},  {3305, ""},   {3306, ""},
      {3307, "s"},  {3308, ""},   {3309, ""},   {3311, ""},   {3312, "s"},  {3313, "ss"}, {3315, "s"},
      {3316, ""},   {3318, "sd"}, {3319, "s"},  {3320, "s"},  {3322, "ssssssddddd"},
      {3323, "ssssssdddddd"},     {5070, "d"},  {7012, "s"},  {7013, "s"},
  };
  ForEachLanguage([&](const TLanguageFile& file) {
    for (const auto& [id, conversions] : expected) {
      std::string actual = Conversions(file.GetText(id, ""));
      // The engine passes a Russian word ending last; other languages may leave it out.
      if (id == 3218 && actual == "sd") actual += 's';
      EXPECT_EQ(actual, conversions) << id;
    }
    // Texts not listed above must take the same %s/%d sequence as the fallback compiled into
    // AllTexts.
    for (const TextDef& def : AllTexts()) {
      if (!expected.contains(def.id)) {
        EXPECT_EQ(Conversions(file.GetText(def.id, "")), Conversions(std::string(def.fallback))) << def.id;
      }
    }
  });
}

TEST_F(ShippedLanguages, BattleReportTextsKeepTheirRoles) {
  ForEachLanguage([](const TLanguageFile& file) {
    // Text 3305 must differ from every other text so that it can be recognised on its own.
    const std::string header = file.GetText(3305, "");
    EXPECT_FALSE(header.empty());
    for (const TextDef& def : AllTexts()) {
      if (def.id != 3305) {
        EXPECT_NE(file.GetText(def.id, ""), header) << def.id;
      }
    }
    // "<..>" finds the result of every exchange and of the battle by this mark.
    const std::string mark = file.GetText(3321, "");
    EXPECT_FALSE(mark.empty());
    // Each of 3313, 3315, 3316 and 3318 must contain the mark text 3321 somewhere.
    for (int id : {3313, 3315, 3316, 3318}) EXPECT_NE(file.GetText(id, "").find(mark), std::string::npos) << id;
    EXPECT_FALSE(file.GetText(3310, "").empty());
  });
}

TEST_F(ShippedLanguages, ChangingTheLanguageRewritesOnlyDefault) {
  const std::string before = Read(dir_ / "quorvel.ini");
  ASSERT_TRUE(file_->SetLanguage(1));
  std::string expected = before;
  // 9 is the length of "Default=0"; every other byte of the file must stay the same.
  expected.replace(expected.find("Default=0"), 9, "Default=1");
  EXPECT_EQ(Read(dir_ / "quorvel.ini"), expected);
}

void ExpectRulesLoad(const TLanguageFile& file) {
  RulesTables tables;
  int messages = 0;
  // The test takes a false return with no reported messages as a successful load.
  EXPECT_FALSE(LoadRulesData(file.GetDataFileName(), file, tables, [&](const std::string&) { ++messages; }));
  EXPECT_EQ(messages, 0);
  // The index pairs pin the table layout: 7202 sits at [2][1] and 7211 at [1][2], so swapping the
  // two indices would fail these checks.
  EXPECT_EQ(tables.TroopKinds, 3);
  EXPECT_EQ(tables.TacticCount, 10);
  EXPECT_EQ(tables.TroopKindNames[1].Utf8(), file.GetText(7050, ""));
  EXPECT_EQ(tables.Tactics[10].Name.Utf8(), file.GetText(7109, ""));
  EXPECT_EQ(tables.BattleTexts[2][1].Utf8(), file.GetText(7202, ""));
  EXPECT_EQ(tables.BattleTexts[1][2].Utf8(), file.GetText(7211, ""));
}

TEST(ShippedData, LoadsFromTheBuildTree) {
  // Build-tree layout: the language file and rules.dat are both read from kData.
  const TLanguageFile file(kData / kLanguageFileName, kData);
  ExpectRulesLoad(file);
}

TEST_F(ShippedLanguages, LoadsFromAnInstalledLayoutInEveryLanguage) {
  const auto share = dir_ / "usr" / "share" / "quorvel";
  std::filesystem::create_directories(share);
  std::filesystem::copy_file(kData / "quorvel.ini", share / "quorvel.ini");
  std::filesystem::copy_file(kData / "rules.dat", share / "rules.dat");
  // From an executable under usr/bin, FindProgramFolder must find the sibling usr/share/quorvel
  // folder, given an empty second argument.
  const auto folder = FindProgramFolder(dir_ / "usr" / "bin" / "quorvel", "");
  ASSERT_EQ(folder, share);
  TLanguageFile file(folder / kLanguageFileName, folder);
  // Both shipped languages, with the rules data reloaded each time through the current section's
  // texts.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(file.SetLanguage(i));
    SCOPED_TRACE(file.CurrentSection());
    ExpectRulesLoad(file);
  }
}

}  // namespace
}  // namespace quorvel
