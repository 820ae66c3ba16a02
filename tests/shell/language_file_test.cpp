/*
 * Tests TLanguageFile, which reads an INI-style file listing language sections and gives texts by
 * number, intro blocks and file paths under the program folder, and tests FindProgramFolder, which
 * picks that folder. The fixture supplies dir_ and writes and reads files in it. Most tests read a
 * file with two languages; others check a missing list, a default outside the list, a file without
 * a byte order mark read as Windows-1251, and that changing the language rewrites only the Default
 * line.
 */
#include "shell/language_file.h"

#include <gtest/gtest.h>

#include "shell/program_folder.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

// A byte order mark and CRLF lines; Default=1 picks Eng, the intro blocks differ in their counts
// and Image5 is empty.
constexpr const char* kTwoLanguages =
    "\xEF\xBB\xBF[Languages]\r\nCount=2\r\nDefault=1\r\n0=Rus\r\n1=Eng\r\n"
    "[Rus]\r\nTitle=Русский\r\n"
    "[Eng]\r\nTitle=English\r\n1001=Network game\r\n1002=one|two\r\n1174=Saved games|*.qrv|All|*.*\r\n"
    "FirstIDIntro0=1001\r\nCountIntro0=2\r\nFirstIDIntro1=1001\r\nCountIntro1=0\r\nFirstIDIntro2=1001\r\n"
    "Image=pictures/title.png\r\nImage4=wait.png\r\nImage5=\r\ndim.dat=rules.dat\r\n";

using LanguageFileTest = TempFolderTest;

TEST_F(LanguageFileTest, ReadsTheLanguageList) {
  const TLanguageFile file(Write("q.ini", kTwoLanguages), dir_);
  EXPECT_EQ(file.Titles(), (std::vector<std::string>{"Русский", "English"}));
  EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Rus", "Eng"}));
  EXPECT_EQ(file.CurrentIndex(), 1);
  EXPECT_EQ(file.CurrentSection(), "Eng");
}

TEST_F(LanguageFileTest, NoLanguagesIsFatal) {
  // An empty file, a count of zero and a count that is not a number each throw.
  for (const char* text : {"", "[Languages]\nCount=0\n", "[Languages]\nCount=x\n0=Rus\n"}) {
    EXPECT_THROW(TLanguageFile(Write("q.ini", text), dir_), NoLanguagesError) << text;
  }
  EXPECT_THROW(TLanguageFile(dir_ / "missing.ini", dir_), NoLanguagesError);
}

TEST_F(LanguageFileTest, TextsWithLineBreaksRawTextsAndDefaults) {
  const TLanguageFile file(Write("q.ini", kTwoLanguages), dir_);
  EXPECT_EQ(file.GetText(1001, "Сетевая игра"), "Network game");
  // "|" becomes "\r\n", in stored texts and in defaults alike.
  EXPECT_EQ(file.GetText(1002, ""), "one\r\ntwo");
  EXPECT_EQ(file.GetText(1003, "Загрузить игру"), "Загрузить игру");
  EXPECT_EQ(file.GetText(1004, "a|b"), "a\r\nb");
  // GetRawText leaves "|" in place, as a file filter list needs.
  EXPECT_EQ(file.GetRawText(1174, ""), "Saved games|*.qrv|All|*.*");
  const TextSource& source = file;
  // Through the TextSource interface, a TextDef's number gives the same text.
  EXPECT_EQ(source.Text(TextDef{1001, "x"}), "Network game");
}

TEST_F(LanguageFileTest, DefaultOutsideTheListLeavesEveryTextAtItsDefaultUntilChosen) {
  // Default=5 lies outside the two listed languages.
  const auto path = Write("q.ini", "\xEF\xBB\xBF[Languages]\nCount=2\nDefault=5\n0=Rus\n1=Eng\n[Rus]\n1001=Сеть\n[Eng]\n1001=Net\n");
  TLanguageFile file(path, dir_);
  EXPECT_EQ(file.CurrentIndex(), -1);
  EXPECT_EQ(file.GetText(1001, "default"), "default");
  EXPECT_EQ(file.GetPicture(0), std::filesystem::path());
  // An index outside the list is ignored and no language is chosen.
  file.SetLanguage(7);
  EXPECT_EQ(file.CurrentIndex(), -1);
  EXPECT_TRUE(file.SetLanguage(0));
  EXPECT_EQ(file.GetText(1001, "default"), "Сеть");
  // A new object reads the rewritten Default=0 from disk.
  EXPECT_EQ(TLanguageFile(path, dir_).CurrentIndex(), 0);
}

TEST_F(LanguageFileTest, IntroBlocks) {
  const TLanguageFile file(Write("q.ini", kTwoLanguages), dir_);
  std::vector<std::string> lines{"old"};
  file.GetIntro(0, lines);
  // Block 0 reads two texts from 1001 on, 1001 and 1002.
  EXPECT_EQ(lines, (std::vector<std::string>{"Network game", "one\r\ntwo"}));
  file.GetIntro(1, lines);  // a count of 0 empties the text
  EXPECT_TRUE(lines.empty());
  lines = {"old"};
  // Block 2 has a first number but no count, and block 3 neither.
  file.GetIntro(2, lines);  // no count: unchanged
  file.GetIntro(3, lines);
  EXPECT_EQ(lines, std::vector<std::string>{"old"});
  const TLanguageFile missing(Write("m.ini", "[Languages]\nCount=1\n0=L\n[L]\nFirstIDIntro0=5\nCountIntro0=1\n"), dir_);
  missing.GetIntro(0, lines);
  // A missing text in a block is replaced by this fixed word.
  EXPECT_EQ(lines, std::vector<std::string>{"Ошибка"});
}

TEST_F(LanguageFileTest, FileNamesAreInTheProgramFolder) {
  // Paths are joined to the given program folder, not the folder of the file.
  const TLanguageFile file(Write("q.ini", kTwoLanguages), dir_ / "home");
  EXPECT_EQ(file.GetPicture(0), dir_ / "home" / "pictures/title.png");
  EXPECT_EQ(file.GetPicture(4), dir_ / "home" / "wait.png");
  // An empty Image5 and an absent Image6 both give an empty path.
  EXPECT_EQ(file.GetPicture(5), std::filesystem::path());
  EXPECT_EQ(file.GetPicture(6), std::filesystem::path());
  EXPECT_EQ(file.GetDataFileName(), dir_ / "home" / "rules.dat");
  // With no help name in the file, quorvel.hlp in the program folder is used.
  EXPECT_EQ(file.GetHelpFileName(), dir_ / "home" / "quorvel.hlp");
}

TEST_F(LanguageFileTest, ChangingTheLanguageRewritesOnlyDefault) {
  const auto path = Write("q.ini", kTwoLanguages);
  TLanguageFile file(path, dir_);
  EXPECT_TRUE(file.SetLanguage(0));
  EXPECT_EQ(file.CurrentSection(), "Rus");
  std::string expected = kTwoLanguages;
  // Only the Default value changes; the byte order mark, CRLF endings and every other line stay
  // byte for byte.
  expected.replace(expected.find("Default=1"), 9, "Default=0");
  EXPECT_EQ(Read(path), expected);
}

TEST_F(LanguageFileTest, ReadsAWindows1251File) {
  // [Languages] Count=1 0=Р  [Р] 3107=Файл|испорчен
  const TLanguageFile file(Write("q.ini", "[Languages]\nCount=1\n0=\xD0\n[\xD0]\n3107=\xD4\xE0\xE9\xEB|\xE8\xF1\xEF\xEE\xF0\xF7\xE5\xED\n"), dir_);
  EXPECT_EQ(file.CurrentSection(), "Р");
  EXPECT_EQ(file.GetText(3107, ""), "Файл\r\nиспорчен");
}

TEST_F(LanguageFileTest, FindsTheProgramFolder) {
  const auto installed = dir_ / "usr";
  Write("usr/share/quorvel/quorvel.ini", "");
  Write("portable/quorvel.ini", "");
  // From bin/quorvel the share/quorvel folder holding quorvel.ini is found, a folder with
  // quorvel.ini beside the program is used as it is, a given folder wins, and with none found the
  // program's own folder is used.
  EXPECT_EQ(FindProgramFolder(installed / "bin" / "quorvel", ""), (installed / "share" / "quorvel"));
  EXPECT_EQ(FindProgramFolder(dir_ / "portable" / "quorvel", ""), dir_ / "portable");
  EXPECT_EQ(FindProgramFolder(dir_ / "portable" / "quorvel", "/opt/q"), std::filesystem::path("/opt/q"));
  EXPECT_EQ(FindProgramFolder(dir_ / "nowhere" / "quorvel", ""), dir_ / "nowhere");
}

}  // namespace
}  // namespace quorvel
