/*
 * Loads the whole file as a list of lines, each keeping its raw bytes and its own line ending, and
 * builds an index of sections and keys over them. Reads go through the index. Every write edits
 * the line list and rebuilds the index, because inserted lines shift the line numbers the index
 * holds. Flush joins the lines again, so unchanged lines keep their bytes.
 */
#include "core/ini_file.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "core/cp1251.h"
#include "core/replace_file.h"

namespace quorvel {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Drops only spaces and tabs; a line holding nothing else gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// One pair of matching quotes around a value is not part of it.
std::string_view Unquote(std::string_view s) {
  // Both ends must hold the same quote: "a" gives a, while "a' is kept whole.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

// Letter case does not matter for section and key names: Latin and Cyrillic letters compare
// in the language's code page, where both have one-byte forms.
std::string Fold(std::string_view utf8) {
  // Names are trimmed and converted to the code page before lowering, so two names whose differing
  // characters have no one-byte form both become "?" there and match.
  std::string s = Utf8ToCp1251(Trim(utf8));
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) {
      c = static_cast<char>(b + 0x20);
    } else if (b == 0xA8) {  // Ё
      c = static_cast<char>(0xB8);
    }
  }
  return s;
}

bool IsHexDigit(char c, int& digit) {
  if (c >= '0' && c <= '9') digit = c - '0';
  else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  else return false;
  return true;
}

// The name runs to the first ']' or to the end of the line: "[Main] x" gives Main, and "[Main"
// gives Main too.
std::string_view SectionName(std::string_view trimmedLine) {
  auto name = trimmedLine.substr(1);
  return name.substr(0, name.find(']'));
}

}  // namespace

bool ParseInteger(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it, or an empty text, fails; trailing blanks fail too,
  // since a blank is no digit.
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = 0;
    if (!IsHexDigit(text[i], digit) || digit >= base) return false;
    magnitude = magnitude * base + digit;
    if (magnitude > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) return false;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  // Only decimal is range-checked as signed: 2147483648 fails, while $80000000 passes and becomes
  // the lowest int32.
  if (base == 10 && (signedValue < std::numeric_limits<std::int32_t>::min() ||
                     signedValue > std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  // Hexadecimal digits name the 32 bits, so $FFFFFFFF is -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(signedValue));
  return true;
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  // An error while checking also counts as a missing file, which starts empty and in UTF-8.
  if (!std::filesystem::exists(path_, ec)) {
    utf8_ = true;  // a file the program creates is written in UTF-8
    Index();
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) throw IniError("cannot open " + path_.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IniError("cannot read " + path_.string());
  Parse(bytes);
}

void IniFile::Parse(std::string_view bytes) {
  utf8_ = bytes.starts_with(kBom);
  if (utf8_) bytes.remove_prefix(kBom.size());
  lines_.clear();
  while (!bytes.empty()) {
    const auto lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    const char* end = "";
    if (lf != std::string_view::npos) {
      end = "\n";
      // A "\r" is dropped only before "\n"; a last line without a break keeps an empty end, so
      // Flush writes no break after it.
      if (line.ends_with('\r')) {
        line.remove_suffix(1);
        end = "\r\n";
      }
    }
    lines_.push_back({std::string(line), end});
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
  }
  Index();
}

void IniFile::Index() {
  sections_.clear();
  sectionIndex_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view line = Trim(lines_[i].raw);
    if (line.starts_with('[')) {
      // Each header closes the previous section; the last section runs to the end of the file.
      if (!sections_.empty()) sections_.back().end = i;
      sections_.push_back({i, lines_.size(), {}});
      // try_emplace keeps the first section of a name; keys under a later header of the same name
      // go into that later section, which the index does not lead to.
      sectionIndex_.try_emplace(Fold(Decode(SectionName(line))), sections_.size() - 1);
      continue;
    }
    const auto eq = line.find('=');
    // Lines before the first header, lines starting with ';' and lines without '=' are not keys.
    if (sections_.empty() || line.starts_with(';') || eq == std::string_view::npos) continue;
    const std::string value = Decode(Unquote(Trim(line.substr(eq + 1))));
    // The key is everything before the first '=', so "a=b=c" gives key a with value b=c; a
    // repeated key keeps its first line.
    sections_.back().keys.try_emplace(Fold(Decode(line.substr(0, eq))), Entry{i, value});
  }
}

std::string IniFile::Decode(std::string_view raw) const {
  return utf8_ ? std::string(raw) : Cp1251ToUtf8(raw);
}

std::string IniFile::Encode(std::string_view text) const {
  return utf8_ ? std::string(text) : Utf8ToCp1251(text);
}

std::string IniFile::LineEnd() const {
  // New lines copy the first line's ending; an empty file, or one whose only line has no break,
  // uses "\r\n".
  return lines_.empty() || lines_.front().end.empty() ? "\r\n" : lines_.front().end;
}

bool IniFile::SectionExists(std::string_view section) const {
  return sectionIndex_.contains(Fold(section));
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  const auto s = sectionIndex_.find(Fold(section));
  if (s == sectionIndex_.end()) return nullptr;
  const auto& keys = sections_[s->second].keys;
  const auto k = keys.find(Fold(key));
  return k == keys.end() ? nullptr : &k->second;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return Find(section, key) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const Entry* e = Find(section, key);
  return e ? e->value : std::string(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const Entry* e = Find(section, key);
  std::int32_t value = 0;
  return e && ParseInteger(e->value, value) ? value : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // A value that is no integer, such as "true", gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw IniError("the value of " + std::string(key) + " holds a line break");
  }
  const std::string encoded = Encode(value);
  if (const Entry* e = Find(section, key)) {
    std::string& raw = lines_[e->line].raw;
    // Keeps the line up to and including '=', with the key's own spelling and spacing, and
    // replaces the rest; any quotes around the old value go with it.
    raw = raw.substr(0, raw.find('=') + 1) + encoded;
  } else if (const auto s = sectionIndex_.find(Fold(section)); s != sectionIndex_.end()) {
    // After the last line of the section that is not blank.
    std::size_t at = sections_[s->second].end;
    while (at > sections_[s->second].header + 1 && Trim(lines_[at - 1].raw).empty()) --at;
    // The line before the insertion point gets an ending if it was the file's last line, so the
    // new line does not join it.
    if (lines_[at - 1].end.empty()) lines_[at - 1].end = LineEnd();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{Encode(key) + "=" + encoded, LineEnd()});
  } else {
    const std::string end = LineEnd();
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
    // A blank line separates the new section from the text before it, unless the file already ends
    // with one.
    if (!lines_.empty() && !Trim(lines_.back().raw).empty()) lines_.push_back({"", end});
    std::string header(1, '[');
    header.append(Encode(section)).append(1, ']');
    lines_.push_back({std::move(header), end});
    lines_.push_back({Encode(key) + "=" + encoded, end});
  }
  Index();
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::Flush() const {
  // The mark is written back only for UTF-8 files, which include a file that did not exist when it
  // was read.
  std::string bytes = utf8_ ? std::string(kBom) : std::string();
  for (const Line& line : lines_) bytes += line.raw + line.end;
  try {
    ReplaceFile(path_, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const std::system_error& e) {
    throw IniError(e.what());
  }
}

std::string TIniFileEx::GetField(std::string_view text, int n) {
  if (n <= 0) return {};
  std::string_view field;
  // Each pass takes the text up to the next comma; when none is left, the loop stops on the last
  // field, so "a, b" with n = 5 gives b.
  for (int i = 1; i <= n; ++i) {
    const auto comma = text.find(',');
    field = text.substr(0, comma);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return std::string(Trim(field));
}

std::string TIniFileEx::ReadField(std::string_view key, int n) const {
  const std::string value = ReadString(Section, key, "");
  return n == 0 ? value : GetField(value, n);
}

std::int32_t TIniFileEx::ReadFieldInt(std::string_view key, int n) const {
  const std::string field = ReadField(key, n);
  std::int32_t value = 0;
  // An empty or missing value fails here too, since ParseInteger needs at least one digit.
  if (!ParseInteger(field, value)) {
    throw IniError("[" + Section + "] " + std::string(key) + ": field " + std::to_string(n) + " \"" +
                   field + "\" is not a number");
  }
  return value;
}

}  // namespace quorvel
