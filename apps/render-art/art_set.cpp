/*
 * Builds an ArtSet from a language INI file and the art folder's icons.txt. Pictures come from
 * each language section listed under Languages, through keys Image to Image20; each PNG is kept
 * once and mapped to an SVG of the same stem under pictures/. Icons come from entries 0..Count-1
 * of the Icons section, each rectangle paired with the glyph icons.txt gives that entry and an SVG
 * under icons/. Any missing or malformed item throws std::runtime_error, so no partial set is ever
 * returned.
 */
#include "art_set.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/ini_file.h"

namespace quorvel {
namespace {

// Picture keys are looked for from "Image" up to "Image20".
constexpr int kMaxPictureNumber = 20;

int ToInt(const std::string& text, const std::string& what) {
  std::int32_t value = 0;
  // A bad number is reported with the label `what`, so the message tells which file or field held
  // it.
  if (!ParseInteger(text, value)) throw std::runtime_error(what + ": \"" + text + "\" is not a number");
  return value;
}

std::string PngStem(const std::string& file) {
  const std::filesystem::path path(file);
  // Only .png names pass, because the stem is reused for the source: "title.png" maps to
  // pictures/title.svg.
  if (path.extension() != ".png") throw std::runtime_error("picture \"" + file + "\" is not a .png file");
  return path.stem().string();
}

std::vector<PictureArt> LoadPictures(const std::filesystem::path& artDir, const IniFile& ini) {
  std::vector<PictureArt> pictures;
  std::set<std::string> seen;
  // A missing Count reads as 0 and gives an empty picture list rather than an error.
  const int count = ini.ReadInteger("Languages", "Count", 0);
  for (int i = 0; i < count; ++i) {
    const std::string section = ini.ReadString("Languages", std::to_string(i), "");
    for (int n = 0; n <= kMaxPictureNumber; ++n) {
      const std::string file = ini.ReadString(section, n == 0 ? "Image" : "Image" + std::to_string(n), "");
      // Empty keys are skipped. A file named by several languages or keys is kept at its first
      // appearance, so its number is the one from that first key.
      if (file.empty() || !seen.insert(file).second) continue;
      pictures.push_back({n, file, artDir / "pictures" / (PngStem(file) + ".svg")});
    }
  }
  return pictures;
}

// icons.txt: one "entry glyph" pair a line; "#" starts a comment.
std::map<int, std::string> LoadGlyphNames(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::map<int, std::string> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    // Text from "#" on is dropped before splitting, so a blank or comment-only line yields no
    // entry and is skipped; words after the glyph are ignored.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string entry, glyph;
    if (!(words >> entry)) continue;
    if (!(words >> glyph)) throw std::runtime_error("icons.txt: entry " + entry + " has no glyph");
    // If an entry appears on two lines, the later line's glyph wins.
    glyphs[ToInt(entry, "icons.txt entry")] = glyph;
  }
  return glyphs;
}

// "left, top, width, height", as the language file gives an icon's rectangle.
QRect ParseIconRect(const std::string& value) {
  int fields[4];
  // The comma count demands exactly four fields, and width and height must be positive:
  // "0,0,32,32" passes, while "0,0,0,32" throws.
  for (int n = 0; n < 4; ++n) fields[n] = ToInt(TIniFileEx::GetField(value, n + 1), "icon field");
  if (std::count(value.begin(), value.end(), ',') != 3 || fields[2] <= 0 || fields[3] <= 0)
    throw std::runtime_error("icon rectangle \"" + value + "\" is not left, top, width, height");
  return QRect(fields[0], fields[1], fields[2], fields[3]);
}

}  // namespace

ArtSet LoadArtSet(const std::filesystem::path& artDir, const std::filesystem::path& iniFile) {
  if (!std::filesystem::exists(iniFile)) throw std::runtime_error("cannot read " + iniFile.string());
  const IniFile ini(iniFile);
  ArtSet art;
  art.pictures = LoadPictures(artDir, ini);

  art.stripFile = ini.ReadString("Icons", "Icons", "");
  const int count = ini.ReadInteger("Icons", "Count", 0);
  // Unlike pictures, the icon strip is required, with at least one entry.
  if (art.stripFile.empty() || count <= 0) throw std::runtime_error("section Icons names no strip or no entries");
  const std::map<int, std::string> glyphs = LoadGlyphNames(artDir / "icons.txt");
  for (int entry = 0; entry < count; ++entry) {
    const std::string key = std::to_string(entry);
    const std::string rect = ini.ReadString("Icons", key, "");
    if (rect.empty()) throw std::runtime_error("section Icons lacks entry " + key);
    // Glyphs listed in icons.txt for entries at or beyond Count are never used; only 0..Count-1
    // must each have one.
    if (!glyphs.count(entry)) throw std::runtime_error("icons.txt has no glyph for entry " + key);
    art.icons.push_back({entry, ParseIconRect(rect), artDir / "icons" / (glyphs.at(entry) + ".svg")});
  }
  return art;
}

}  // namespace quorvel
