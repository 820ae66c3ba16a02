#pragma once
// The program's INI file, read and written the way Windows profile functions do it: sections and
// keys in any letter case, the first occurrence wins, blanks around keys and values (and one pair
// of matching quotes around a value) are dropped, and a missing file reads as an empty one.
// The file is Windows-1251 unless it starts with a UTF-8 byte-order mark; values are UTF-8 in
// memory. Writing a key replaces just that value in place, so every other byte of the file stays.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel {

class IniError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IniFile {
 public:
  // Reads the file; IniError when it exists but cannot be read.
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }
  bool IsUtf8() const { return utf8_; }

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A value that is not a 32-bit integer (decimal, or hexadecimal after "$" or "0x") gives fallback.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  // Stored as "1"/"0"; any integer other than 0 reads as true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Changes the file in memory; Flush writes it. A value cannot hold a line break (IniError).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Writes the file under a temporary name and renames it over the old one; IniError on failure.
  void Flush() const;

 private:
  struct Line {
    std::string raw;  // as stored, without the line end
    std::string end;  // "\r\n", "\n" or "" for the last line
  };
  struct Entry {
    std::size_t line;
    std::string value;  // UTF-8, trimmed, quotes removed
  };
  struct Section {
    std::size_t header;  // line of "[name]"
    std::size_t end;     // first line after the section
    std::unordered_map<std::string, Entry> keys;  // folded key -> first occurrence
  };

  void Parse(std::string_view bytes);
  void Index();
  const Entry* Find(std::string_view section, std::string_view key) const;
  std::string Decode(std::string_view raw) const;
  std::string Encode(std::string_view text) const;
  std::string LineEnd() const;

  std::filesystem::path path_;
  bool utf8_ = false;
  std::vector<Line> lines_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> first section
};

// An INI file with a current section whose values are lists of fields separated by commas.
class TIniFileEx : public IniFile {
 public:
  using IniFile::IniFile;

  std::string Section;

  // Field n (1-based) of text, trimmed; n = 0 gives "", and a text with fewer fields gives its last.
  static std::string GetField(std::string_view text, int n);
  // Field n of the key's value in the current section; n = 0 gives the whole value.
  std::string ReadField(std::string_view key, int n) const;
  // As ReadField, converted to an integer; IniError when the field is not a number.
  std::int32_t ReadFieldInt(std::string_view key, int n) const;
};

// Parses a 32-bit integer the way the platform's string-to-integer conversion does.
bool ParseInteger(std::string_view text, std::int32_t& value);

}  // namespace quorvel
