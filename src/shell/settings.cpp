/*
 * Copies the player's settings and a language's fonts between their structs and the INI file. Each
 * read falls back to the matching field of a default-constructed struct, so a missing key keeps
 * the default. Saving writes only the Preferences keys that the settings window edits and then
 * flushes. FontFor chooses between a language's two fonts.
 */
#include "shell/settings.h"

namespace quorvel {
namespace {

constexpr std::string_view kPreferences = "Preferences";

}  // namespace

Settings LoadSettings(const IniFile& ini) {
  // The fallbacks all come from the member initializers of this default Settings.
  const Settings d;
  Settings s;
  const auto flag = [&](std::string_view key, bool fallback) { return ini.ReadBool(kPreferences, key, fallback); };
  const auto text = [&](std::string_view key, const std::string& fallback) {
    return ini.ReadString(kPreferences, key, fallback);
  };
  s.Music = flag("Music", d.Music);
  s.SinglePlayer = flag("SinglePlayer", d.SinglePlayer);
  s.HideGraphics = flag("HideGraphics", d.HideGraphics);
  s.ShowHint = flag("ShowHint", d.ShowHint);
  s.ShowScrollHelp = flag("ShowScrollHelp", d.ShowScrollHelp);
  s.ConfirmSaveGame = flag("ConfirmSaveGame", d.ConfirmSaveGame);
  s.DeadAfterMove = flag("DeadAfterMove", d.DeadAfterMove);
  s.InternetServer = text("InternetServer", d.InternetServer);
  s.RememberPage = flag("RememberPage", d.RememberPage);
  s.SaveChat = flag("SaveChat", d.SaveChat);
  s.ChatFileName = text("ChatFileName", d.ChatFileName);
  s.GivePopOnDestroy = flag("GivePopOnDestroy", d.GivePopOnDestroy);
  s.FontDefence = flag("FontDefence", d.FontDefence);
  s.TimeStamp = text("TimeStamp", d.TimeStamp);
  s.BreakPlayers = flag("BreakPlayers", d.BreakPlayers);
  s.PlayerName = text("PlayerName", d.PlayerName);
  s.DefaultLanguage = ini.ReadInteger("Languages", "Default", d.DefaultLanguage);
  // A missing Count reads as -1, and any count below 1 leaves MusicFiles empty. Each entry is
  // keyed by its index as decimal text, "0" to Count - 1, and a missing entry comes back as an
  // empty name, so the list still has Count entries.
  const int count = ini.ReadInteger("Music", "Count", -1);
  for (int i = 0; i < count; ++i) s.MusicFiles.push_back(ini.ReadString("Music", std::to_string(i), ""));
  return s;
}

void SaveSettings(IniFile& ini, const Settings& s) {
  ini.WriteBool(kPreferences, "Music", s.Music);
  ini.WriteBool(kPreferences, "SinglePlayer", s.SinglePlayer);
  ini.WriteBool(kPreferences, "HideGraphics", s.HideGraphics);
  ini.WriteBool(kPreferences, "ShowHint", s.ShowHint);
  ini.WriteBool(kPreferences, "ShowScrollHelp", s.ShowScrollHelp);
  ini.WriteBool(kPreferences, "ConfirmSaveGame", s.ConfirmSaveGame);
  ini.WriteBool(kPreferences, "DeadAfterMove", s.DeadAfterMove);
  ini.WriteString(kPreferences, "InternetServer", s.InternetServer);
  ini.WriteBool(kPreferences, "RememberPage", s.RememberPage);
  ini.WriteBool(kPreferences, "SaveChat", s.SaveChat);
  ini.WriteString(kPreferences, "ChatFileName", s.ChatFileName);
  ini.WriteBool(kPreferences, "GivePopOnDestroy", s.GivePopOnDestroy);
  ini.Flush();
}

LanguageFonts LoadFonts(const IniFile& ini, const std::string& languageSection) {
  const LanguageFonts d;
  // Braced initialization fills FontName, TTFFontName and Charset in declaration order, each with
  // its own default as fallback.
  return {ini.ReadString(languageSection, "FontName", d.FontName),
          ini.ReadString(languageSection, "TTFFontName", d.TTFFontName),
          ini.ReadInteger(languageSection, "Charset", d.Charset)};
}

std::string FontFor(const LanguageFonts& fonts, bool fontDefence, int pixelsPerInch) {
  // With defence on at 120 pixels per inch the result is TTFFontName; at exactly 96, or with
  // defence off, it is FontName.
  return fontDefence && pixelsPerInch != 96 ? fonts.TTFFontName : fonts.FontName;
}

}  // namespace quorvel
