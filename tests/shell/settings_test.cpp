/*
 * Checks that LoadSettings fills a Settings from an IniFile and falls back to the values of a
 * default-constructed Settings for absent keys. It also checks that SaveSettings rewrites its own
 * keys in place and appends missing ones while leaving other lines as they were, and how LoadFonts
 * and FontFor pick a font name. Each test writes an ini file into the per-test folder of
 * TempFolderTest and reads it back through IniFile.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace quorvel {
namespace {

using SettingsTest = TempFolderTest;

TEST_F(SettingsTest, AFileWithoutPreferencesGivesTheDefaults) {
  const Settings s = LoadSettings(IniFile(Write("q.ini", "[Languages]\nCount=1\n")));
  // The file has a Languages section but no Preferences, so each field keeps its default; the
  // single checks name the changed default on failure before the whole-struct comparison below.
  EXPECT_TRUE(s.Music);
  EXPECT_TRUE(s.RememberPage);
  EXPECT_FALSE(s.SaveChat);
  EXPECT_FALSE(s.ShowHint);
  EXPECT_TRUE(s.FontDefence);
  EXPECT_EQ(s.ChatFileName, "quorchat.txt");
  EXPECT_EQ(s.TimeStamp, "yyyy.mm.dd hh:nn:ss");
  EXPECT_EQ(s.DefaultLanguage, 0);
  EXPECT_TRUE(s.MusicFiles.empty());
  EXPECT_EQ(s, Settings{});
}

TEST_F(SettingsTest, ReadsEveryKeyFromItsSection) {
  const Settings s = LoadSettings(IniFile(Write(
      "q.ini",
      "[Languages]\nDefault=1\n[Music]\nCount=2\n0=a.mid\n1=b.mid\n"
      "[Preferences]\nMusic=0\nSinglePlayer=1\nHideGraphics=1\nShowHint=1\nShowScrollHelp=1\n"
      "ConfirmSaveGame=1\nDeadAfterMove=1\nInternetServer=hall.example\nRememberPage=0\nSaveChat=1\n"
      "ChatFileName=chat.log\nGivePopOnDestroy=1\nFontDefence=0\nTimeStamp=hh:nn\nBreakPlayers=1\nPlayerName=Ann\n")));
  Settings expected;
  expected.Music = false;
  expected.SinglePlayer = expected.HideGraphics = expected.ShowHint = expected.ShowScrollHelp = true;
  expected.ConfirmSaveGame = expected.DeadAfterMove = true;
  expected.InternetServer = "hall.example";
  expected.RememberPage = false;
  expected.SaveChat = true;
  expected.ChatFileName = "chat.log";
  expected.GivePopOnDestroy = true;
  expected.FontDefence = false;
  expected.TimeStamp = "hh:nn";
  expected.BreakPlayers = true;
  expected.PlayerName = "Ann";
  expected.DefaultLanguage = 1;
  expected.MusicFiles = {"a.mid", "b.mid"};
  EXPECT_EQ(s, expected);
}

TEST_F(SettingsTest, SavingWritesTheWindowsKeysAndKeepsTheRest) {
  // Music=1 is already present, so the save must overwrite it in its line rather than add a second
  // Music key.
  const auto path = Write("q.ini", "[Languages]\nDefault=1\n[Preferences]\nPlayerName=Ann\nMusic=1\n");
  IniFile ini(path);
  Settings s = LoadSettings(ini);
  s.Music = false;
  s.SaveChat = true;
  s.InternetServer = "hall.example";
  // The expected file below still says PlayerName=Ann, so SaveSettings does not write PlayerName;
  // it writes only the keys from Music through GivePopOnDestroy and appends those not yet present
  // after the existing lines.
  s.PlayerName = "not stored here";
  SaveSettings(ini, s);
  EXPECT_EQ(Read(path),
            "[Languages]\nDefault=1\n[Preferences]\nPlayerName=Ann\nMusic=0\nSinglePlayer=0\nHideGraphics=0\n"
            "ShowHint=0\nShowScrollHelp=0\nConfirmSaveGame=0\nDeadAfterMove=0\nInternetServer=hall.example\n"
            "RememberPage=1\nSaveChat=1\nChatFileName=quorchat.txt\nGivePopOnDestroy=0\n");
  // Restoring the name that is still on disk makes the reloaded Settings equal, which shows every
  // other field survived the save and reload.
  s.PlayerName = "Ann";
  EXPECT_EQ(LoadSettings(IniFile(path)), s);
}

TEST_F(SettingsTest, FontRule) {
  const IniFile ini(Write("q.ini", "[Eng]\nFontName=Tahoma\nTTFFontName=Verdana\nCharset=x\n"));
  const LanguageFonts fonts = LoadFonts(ini, "Eng");
  EXPECT_EQ(fonts, (LanguageFonts{"Tahoma", "Verdana", 1}));
  // A section that does not exist at all yields a default LanguageFonts.
  EXPECT_EQ(LoadFonts(ini, "Rus"), LanguageFonts{});
  // Of these three checks, only a true flag together with 120 picks TTFFontName; 96 with true and
  // 120 with false both give FontName.
  EXPECT_EQ(FontFor(fonts, true, 96), "Tahoma");
  EXPECT_EQ(FontFor(fonts, true, 120), "Verdana");
  EXPECT_EQ(FontFor(fonts, false, 120), "Tahoma");
}

}  // namespace
}  // namespace quorvel
