#pragma once
// Divides a fresh map among its regions: one seed each, growth in step, then balancing until the
// areas differ by at most one cell where the map allows it.

#include <vector>

#include "world/map_grid.h"

namespace quorvel {

class Random;

// Where the seeds went, in the attempt that placed them all.
struct SeedPlacement {
  std::vector<TBytePoint> Seeds;  // seed of region r at r - 1
  int Margin = 0;                 // every seed lies more than this many cells inside each edge
  int MinDistance = 0;            // no two seeds are closer than this (rounded distance)
};

// Fills `map`, a square of side 50..100 with 2..20 regions (anything else throws
// std::invalid_argument): afterwards every cell is owned, every region's statistics are exact and
// the owners are snapshotted.
SeedPlacement MakeMap(TCustomSquares& map, Random& random);

}  // namespace quorvel
