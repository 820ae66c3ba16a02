#pragma once
// What the game shows, as the language file names it: the numbered pictures of every language
// and the icon strip with each entry's rectangle, joined to their SVG sources in data/art.

#include <filesystem>
#include <string>
#include <vector>

#include <QRect>

namespace quorvel {

struct PictureArt {
  int number = 0;        // 0 for key "Image", n for key "Image<n>"
  std::string file;      // shipped PNG, relative to the data folder
  std::filesystem::path source;
};

struct IconArt {
  int entry = 0;
  QRect rect;            // in the strip
  std::filesystem::path source;
};

struct ArtSet {
  std::vector<PictureArt> pictures;  // each file once, in the order the languages name them
  std::string stripFile;
  std::vector<IconArt> icons;        // every entry 0..Count-1
};

// Reads the language file and data/art/icons.txt. Throws std::runtime_error naming what is
// missing or malformed.
ArtSet LoadArtSet(const std::filesystem::path& artDir, const std::filesystem::path& iniFile);

}  // namespace quorvel
