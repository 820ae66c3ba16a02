/*
 * Reads the language list from the "Languages" section when constructed, keeping titles and
 * section names in list order. Every text, picture and file-name lookup is then answered from the
 * section of the current language. Current returns the caller's fallback while no language is
 * current. SetLanguage switches the section and writes the choice back as Default.
 */
#include "shell/language_file.h"

#include <utility>

namespace quorvel {
namespace {

constexpr std::string_view kLanguages = "Languages";

// Each "|" becomes CR LF, so "a|b" turns into "a\r\nb".
std::string WithLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '|') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TLanguageFile::TLanguageFile(const std::filesystem::path& file, std::filesystem::path programFolder)
    : TIniFileEx(file), programFolder_(std::move(programFolder)) {
  const int count = ReadInteger(kLanguages, "Count", 0);
  if (count < 1) throw NoLanguagesError(file.string() + " lists no language");
  const int chosen = ReadInteger(kLanguages, "Default", 0);
  for (int i = 0; i < count; ++i) {
    // Entries are keyed "0", "1" and onward, each naming the section of one language.
    std::string section = ReadString(kLanguages, std::to_string(i), "");
    titles_.push_back(ReadString(section, "Title", ""));
    sectionNames_.push_back(std::move(section));
    // A Default outside 0..Count-1 matches no entry and leaves current_ at -1.
    if (i == chosen) {
      current_ = i;
      currentSection_ = sectionNames_.back();
    }
  }
}

std::string TLanguageFile::Current(std::string_view key, std::string_view fallback) const {
  // Without a current language the fallback is returned without reading the file.
  return current_ < 0 ? std::string(fallback) : ReadString(currentSection_, key, fallback);
}

std::filesystem::path TLanguageFile::InProgramFolder(const std::string& name) const {
  // An empty name gives an empty path, meaning no file. An absolute name replaces the folder, as
  // std::filesystem's operator/ does.
  return name.empty() ? std::filesystem::path() : programFolder_ / name;
}

std::string TLanguageFile::GetText(int id, std::string_view fallback) const {
  return WithLineBreaks(GetRawText(id, fallback));
}

std::string TLanguageFile::GetRawText(int id, std::string_view fallback) const {
  return Current(std::to_string(id), fallback);
}

void TLanguageFile::GetIntro(int n, std::vector<std::string>& lines) const {
  const std::string block = std::to_string(n);
  std::int32_t first = -1;
  std::int32_t count = -1;
  if (current_ >= 0) {
    first = ReadInteger(currentSection_, "FirstIDIntro" + block, -1);
    count = ReadInteger(currentSection_, "CountIntro" + block, -1);
  }
  // An undefined block leaves lines untouched, while a count of 0 clears them. FirstIDIntro2=100
  // with CountIntro2=3 reads texts 100, 101 and 102.
  if (first == -1 || count == -1) return;
  lines.clear();
  for (int i = 0; i < count; ++i) lines.push_back(GetText(first + i, "Ошибка"));
}

std::filesystem::path TLanguageFile::GetPicture(int n) const {
  // Picture 0 uses the key "Image"; picture n uses "Image" followed by n, such as "Image2".
  return InProgramFolder(Current(n == 0 ? "Image" : "Image" + std::to_string(n), ""));
}

std::filesystem::path TLanguageFile::GetDataFileName() const {
  return InProgramFolder(Current("dim.dat", ""));
}

std::filesystem::path TLanguageFile::GetHelpFileName() const {
  return InProgramFolder(Current("help", "quorvel.hlp"));
}

bool TLanguageFile::SetLanguage(int i) {
  // An index outside the list changes nothing and still reports success.
  if (i < 0 || i >= static_cast<int>(sectionNames_.size())) return true;
  current_ = i;
  currentSection_ = sectionNames_[i];
  // The language is switched before the write, so a failed write still changes it for this run.
  try {
    WriteInteger(kLanguages, "Default", i);
    Flush();
    return true;
  } catch (const IniError&) {
    return false;
  }
}

}  // namespace quorvel
