#pragma once
// One image of the whole set for a reviewer: the title as the player sees it (picture 0 with its
// overlays 2 and 3), every other picture, and every icon entry enlarged with its number.

#include <map>
#include <string>

#include <QImage>

#include "art_set.h"

namespace quorvel {

QImage ContactSheet(const ArtSet& art, const std::map<std::string, QImage>& pictures, const QImage& strip);

}  // namespace quorvel
