#pragma once
// The language file: the program's INI file with the list of languages, one section of texts per
// language (texts by numeric id, pictures, help file, rules data file, fonts) and the settings.
// One object exists for the whole run; every window and the engine look their texts up here.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_file.h"
#include "core/texts.h"

namespace quorvel {

// The program stops with this exit code when the language file lists no language.
inline constexpr int kExitNoLanguages = 7;

class NoLanguagesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TLanguageFile final : public TIniFileEx, public TextSource {
 public:
  // Opens the file and reads its language list; NoLanguagesError when "Count" is below 1.
  // Relative names of pictures, help and rules data are taken from programFolder.
  TLanguageFile(const std::filesystem::path& file, std::filesystem::path programFolder);

  const std::vector<std::string>& Titles() const { return titles_; }
  const std::vector<std::string>& SectionNames() const { return sectionNames_; }
  // -1 when "Default" named no language: every text is then its compiled-in default.
  int CurrentIndex() const { return current_; }
  const std::string& CurrentSection() const { return currentSection_; }

  using TextSource::Text;
  std::string Text(int id, std::string_view fallback) const override { return GetText(id, fallback); }

  // The text with that id in the current language, every "|" turned into a line break.
  std::string GetText(int id, std::string_view fallback) const;
  // As GetText, but "|" stays (file-dialog filters use it as their separator).
  std::string GetRawText(int id, std::string_view fallback) const;
  // Fills lines with intro block n; leaves them as they were when the block is not defined.
  void GetIntro(int n, std::vector<std::string>& lines) const;
  // Picture n of the current language in the program's folder; empty when there is none.
  std::filesystem::path GetPicture(int n) const;
  std::filesystem::path GetDataFileName() const;
  std::filesystem::path GetHelpFileName() const;
  // Makes language i current and stores it as "Default"; an index outside the list is ignored.
  // False when the choice could not be written to the file (it still holds for this run).
  bool SetLanguage(int i);

 private:
  std::string Current(std::string_view key, std::string_view fallback) const;
  std::filesystem::path InProgramFolder(const std::string& name) const;

  std::filesystem::path programFolder_;
  std::vector<std::string> titles_;
  std::vector<std::string> sectionNames_;
  int current_ = -1;
  std::string currentSection_;
};

}  // namespace quorvel
