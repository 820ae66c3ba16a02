#pragma once
// Turns the SVG sources into the images the game ships.

#include <filesystem>
#include <vector>

#include <QImage>

#include "art_set.h"

namespace quorvel {

// The SVG at its own size (its width and height, or its view box).
QImage RenderPicture(const std::filesystem::path& svg);

// One transparent image just large enough for every rectangle, each glyph drawn into its own.
QImage RenderStrip(const std::vector<IconArt>& icons);

}  // namespace quorvel
