#pragma once
// The player's settings, kept in the program's INI file: section "Preferences", the current
// language in "Languages", the title music's play list in "Music" and the fonts of each language.
// A missing key gives its default.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ini_file.h"

namespace quorvel {

struct Settings {
  bool Music = true;
  bool SinglePlayer = false;
  bool HideGraphics = false;
  bool ShowHint = false;
  bool ShowScrollHelp = false;
  bool ConfirmSaveGame = false;
  bool DeadAfterMove = false;
  std::string InternetServer;
  bool RememberPage = true;
  bool SaveChat = false;
  std::string ChatFileName = "quorchat.txt";
  bool GivePopOnDestroy = false;
  bool FontDefence = true;
  std::string TimeStamp = "yyyy.mm.dd hh:nn:ss";
  bool BreakPlayers = false;
  std::string PlayerName;
  std::int32_t DefaultLanguage = 0;
  // The title music, as listed (names relative to the program's folder).
  std::vector<std::string> MusicFiles;

  bool operator==(const Settings&) const = default;
};

// Fonts of one language section.
struct LanguageFonts {
  std::string FontName = "MS Sans Serif";
  std::string TTFFontName = "Arial";
  std::int32_t Charset = 1;

  bool operator==(const LanguageFonts&) const = default;
};

Settings LoadSettings(const IniFile& ini);
// Writes what the settings window stores, in its order, and flushes the file. The language,
// the player's hall name and the lists are stored by their own owners.
void SaveSettings(IniFile& ini, const Settings& settings);

LanguageFonts LoadFonts(const IniFile& ini, const std::string& languageSection);
// The font every window uses: the TrueType one when font defence is on and the screen is not at
// 96 pixels per inch.
std::string FontFor(const LanguageFonts& fonts, bool fontDefence, int pixelsPerInch);

}  // namespace quorvel
