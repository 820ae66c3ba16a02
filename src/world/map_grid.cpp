/*
 * Implements the owner grid with region statistics that are updated one cell at a time. SetOwner
 * changes one owner and, through ShiftBorder, fixes SameNeighbours for the cell and its four
 * neighbours and adjusts the border and edge counts on every side. Cell lists are left to callers.
 * TransferCells moves cells across a border on top of this, and RebuildRegions restores lists and
 * neighbour counts after bulk loads. SaveToGrid and LoadFromGrid convert to and from the framed
 * byte grid.
 */
#include "world/map_grid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/byte_io.h"
#include "core/random.h"

namespace quorvel {

TCustomSquares::TCustomSquares(int width, int height, int regionCount) {
  if (width < 1 || width > kMaxMapSide || height < 1 || height > kMaxMapSide) {
    throw std::invalid_argument("map sides must be 1..100, got " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  if (regionCount < 1 || regionCount > 255) {
    throw std::invalid_argument("region count must be 1..255, got " + std::to_string(regionCount));
  }
  width_ = width;
  height_ = height;
  regionCount_ = regionCount;
  squares_.resize(static_cast<std::size_t>(width) * height);
  regions_.resize(regionCount);
  // Clear sizes every Borders vector and sets SameNeighbours, which the resizes alone leave empty
  // or zero.
  Clear();
}

void TCustomSquares::Clear() {
  ResetRegionStats();
  // YearStartOwner is zeroed here and not in ResetSquares, so a map reused by LoadFromGrid keeps
  // its previous snapshot.
  for (TSquare& square : squares_) square.YearStartOwner = 0;
  ResetSquares();
}

void TCustomSquares::ResetSquares() {
  // With every owner 0 each cell has all its grid neighbours as same-owner neighbours.
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      const TBytePoint p = MakePoint(x, y);
      TSquare& square = squares_[Index(p)];
      square.Owner = 0;
      square.Mark = 0;
      // A corner cell gets 2, an edge cell 3 and an inner cell 4.
      square.SameNeighbours = HasLeft(p) + HasUp(p) + HasRight(p) + HasDown(p);
    }
  }
}

void TCustomSquares::ResetRegionStats() {
  for (TRegionRec& region : regions_) {
    region.Cells.clear();  // the area is the list's size; its capacity stays
    region.NeighbourCount = 0;
    // There is one entry per region plus the edge entry at index regionCount_. All zeros matches
    // an unowned map, because unowned cells add no counts.
    region.Borders.assign(regionCount_ + 1, 0);
  }
}

void TCustomSquares::RebuildRegions() {
  RecountNeighbours();
  RebuildCellLists();
}

void TCustomSquares::RecountNeighbours() {
  for (int r = 1; r <= regionCount_; ++r) {
    int count = 0;
    for (int s = 1; s <= regionCount_; ++s) count += IsNeighbour(s, r);
    regions_[r - 1].NeighbourCount = count;
  }
}

void TCustomSquares::RebuildCellLists() {
  for (TRegionRec& region : regions_) region.Cells.clear();
  // Row-major order: TransferCells scans the lists in this order.
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const TBytePoint p = MakePoint(x, y);
      const int owner = OwnerAt(p);
      if (owner >= 1 && owner <= regionCount_) regions_[owner - 1].Cells.push_back(p);
    }
  }
}

void TCustomSquares::SnapshotOwners() {
  for (TSquare& square : squares_) square.YearStartOwner = square.Owner;
}

std::uint8_t TCustomSquares::GetOwner(TBytePoint p) const {
  // Only the upper bounds need checking, since both coordinates are unsigned bytes.
  if (PointX(p) >= width_ || PointY(p) >= height_) return 0;
  return OwnerAt(p);
}

int TCustomSquares::CountNeighboursOwnedBy(TBytePoint p, std::uint8_t owner) const {
  return (HasLeft(p) && OwnerAt(LeftOf(p)) == owner) + (HasUp(p) && OwnerAt(UpOf(p)) == owner) +
         (HasRight(p) && OwnerAt(RightOf(p)) == owner) + (HasDown(p) && OwnerAt(DownOf(p)) == owner);
}

void TCustomSquares::SetOwner(TBytePoint p, std::uint8_t owner) {
  TSquare& square = squares_[Index(p)];
  const std::uint8_t old = square.Owner;
  // Without this return, ShiftBorder would add a same-owner side to the neighbours for a change
  // that did not happen.
  if (owner == old) return;
  square.Owner = owner;
  square.SameNeighbours = CountNeighboursOwnedBy(p, owner);
  ShiftBorder(old, owner, HasLeft(p), LeftOf(p));
  ShiftBorder(old, owner, HasUp(p), UpOf(p));
  ShiftBorder(old, owner, HasRight(p), RightOf(p));
  ShiftBorder(old, owner, HasDown(p), DownOf(p));
}

// One side of a cell that passes from oldOwner to newOwner; q is the cell across it, if it exists.
void TCustomSquares::ShiftBorder(std::uint8_t oldOwner, std::uint8_t newOwner, bool exists, TBytePoint q) {
  if (!exists) {
    if (oldOwner != 0) --EdgeEntry(oldOwner);
    if (newOwner != 0) ++EdgeEntry(newOwner);
    return;
  }
  TSquare& across = squares_[Index(q)];
  const std::uint8_t o = across.Owner;
  // A neighbour gains a same-owner side when the cell joins its owner and loses one when the cell
  // leaves it. Owner 0 is tracked here like any other owner.
  if (o == newOwner) {
    ++across.SameNeighbours;
  } else if (o == oldOwner) {
    --across.SameNeighbours;
  }
  if (o == 0) return;  // sides with unowned cells are not counted
  // If a cell passes from 2 to 3 beside a region-5 cell, one side moves from the 2/5 pair to the
  // 3/5 pair, in both regions' entries.
  if (oldOwner != 0) {
    --BorderEntry(oldOwner, o);
    --BorderEntry(o, oldOwner);
  }
  if (newOwner != 0) {
    ++BorderEntry(newOwner, o);
    ++BorderEntry(o, newOwner);
  }
}

std::optional<TBytePoint> TCustomSquares::FindNeighbourOwnedBy(TBytePoint p, std::uint8_t owner,
                                                               Random& random) const {
  const int first = random.Int(4);
  for (int i = 0; i < 4; ++i) {
    switch ((first + i) % 4) {
      case 0:
        if (HasLeft(p) && OwnerAt(LeftOf(p)) == owner) return LeftOf(p);
        break;
      case 1:
        if (HasUp(p) && OwnerAt(UpOf(p)) == owner) return UpOf(p);
        break;
      case 2:
        if (HasRight(p) && OwnerAt(RightOf(p)) == owner) return RightOf(p);
        break;
      default:
        if (HasDown(p) && OwnerAt(DownOf(p)) == owner) return DownOf(p);
        break;
    }
  }
  return std::nullopt;
}

TRegionBounds TCustomSquares::RegionBounds(int r) const {
  const std::vector<TBytePoint>& cells = regions_[r - 1].Cells;
  if (cells.empty()) return {};
  // The bounds start at the map size so that any cell lowers them. Cells in columns 3..7 give Left
  // 3 and Right 8.
  int left = width_, top = height_, right = 0, bottom = 0;
  for (const TBytePoint p : cells) {
    left = std::min(left, PointX(p));
    top = std::min(top, PointY(p));
    right = std::max(right, PointX(p) + 1);
    bottom = std::max(bottom, PointY(p) + 1);
  }
  return {static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(right),
          static_cast<std::uint8_t>(bottom)};
}

TRun TCustomSquares::LongestRun(int r) const {
  const TRegionBounds bounds = RegionBounds(r);
  TRun best;
  for (int y = bounds.Top; y < bounds.Bottom; ++y) {
    // Only the first run of r in each row is measured. A row holding r at columns 2..4 and 8..15
    // counts as 3, and a row without r counts as 0.
    int x = 0;
    while (x < width_ && OwnerAt(MakePoint(x, y)) != r) ++x;
    const int start = x;
    while (x < width_ && OwnerAt(MakePoint(x, y)) == r) ++x;
    if (x - start > best.Length) best = {start, y, x - start};
  }
  return best;
}

int TCustomSquares::CollectCandidates(std::uint8_t from, std::size_t frontStart, int& weak) {
  int candidates = 0;
  weak = 0;
  const auto consider = [&](bool exists, TBytePoint q) {
    if (!exists) return;
    TSquare& square = squares_[Index(q)];
    // The mark stops a giver cell from being bucketed twice when it touches several front cells.
    if (square.Owner != from || square.Mark != 0) return;
    square.Mark = 1;
    // It touches a front cell, so it has at most three neighbours of its own.
    buckets_[square.SameNeighbours].push_back(q);
    ++candidates;
    if (square.SameNeighbours <= 1) ++weak;
  };
  for (std::size_t i = frontStart; i < front_.size(); ++i) {
    const TBytePoint p = front_[i];
    consider(HasLeft(p), LeftOf(p));
    consider(HasUp(p), UpOf(p));
    consider(HasDown(p), DownOf(p));
    consider(HasRight(p), RightOf(p));
  }
  return candidates;
}

void TCustomSquares::TransferCells(int from, int to, int count) {
  if (count <= 0 || !IsNeighbour(from, to)) return;
  const auto a = static_cast<std::uint8_t>(from);
  const auto b = static_cast<std::uint8_t>(to);
  TRegionRec& giver = regions_[from - 1];
  TRegionRec& taker = regions_[to - 1];

  // The front: cells of `to` touching `from`; cells gained are appended behind it.
  front_.clear();
  for (const TBytePoint c : taker.Cells) {
    // A cell with four own neighbours cannot touch the giver, so the cheap count is tested first.
    if (squares_[Index(c)].SameNeighbours < 4 && CountNeighboursOwnedBy(c, a) > 0) front_.push_back(c);
  }
  if (front_.empty()) return;
  const std::size_t gainedFrom = front_.size();
  // Earlier calls can leave marks set, so the giver's marks are cleared first.
  for (const TBytePoint c : giver.Cells) squares_[Index(c)].Mark = 0;

  std::size_t frontStart = 0;
  while (count > 0) {
    for (auto& bucket : buckets_) bucket.clear();
    int weak = 0;
    if (CollectCandidates(a, frontStart, weak) == 0) break;
    // Cells sticking out of `from` go before any cell of a straight or concave stretch of border.
    const int usedBuckets = weak > 0 ? 2 : 4;
    for (int w = 0; w < usedBuckets && count > 0; ++w) {
      for (const TBytePoint c : buckets_[w]) {
        SetOwner(c, b);
        // Gained cells join the front, so the next round reaches one step deeper into the giver.
        front_.push_back(c);
        if (--count == 0) break;
      }
    }
    if (count == 0) break;
    for (const auto& bucket : buckets_) {
      for (const TBytePoint c : bucket) squares_[Index(c)].Mark = 0;
    }
    while (frontStart < front_.size() && CountNeighboursOwnedBy(front_[frontStart], a) == 0) ++frontStart;
  }

  // The front entries past gainedFrom are exactly the gained cells, in order of capture.
  taker.Cells.insert(taker.Cells.end(), front_.begin() + gainedFrom, front_.end());
  std::erase_if(giver.Cells, [&](TBytePoint c) { return squares_[Index(c)].Owner != a; });
  // The giver may lose its last side with some region and the taker may gain a new neighbour.
  RecountNeighbours();
}

void TCustomSquares::SaveToGrid(TMapGrid& grid) const {
  grid.fill(0);
  for (int x = 0; x < width_; ++x) {
    // Offsets are column-major inside the frame, so cell (0, 0) lands at 103.
    for (int y = 0; y < height_; ++y) grid[MapGridOffset(x, y)] = OwnerAt(MakePoint(x, y));
  }
}

void LoadFromGrid(TSquares& map, const TMapGrid& grid, int side, int regionCount) {
  if (side < 1 || side > kMaxMapSide) throw DecodeError("map side must be 1..100, got " + std::to_string(side));
  if (regionCount < 1 || regionCount > 255) {
    throw DecodeError("region count must be 1..255, got " + std::to_string(regionCount));
  }
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      // Only the side x side corner is read; the frame and anything beyond the side are ignored.
      const int owner = grid[MapGridOffset(x, y)];
      if (owner > regionCount) {
        throw DecodeError("map cell (" + std::to_string(x) + ", " + std::to_string(y) + ") has owner " +
                          std::to_string(owner) + ", above the region count " + std::to_string(regionCount));
      }
    }
  }
  if (map.Width() == side && map.Height() == side && map.RegionCount() == regionCount) {
    // When the dimensions match, owners are reset in place, keeping the vectors and
    // YearStartOwner. Otherwise a fresh map replaces the old one.
    map.ResetSquares();
  } else {
    map = TSquares(side, side, regionCount);
  }
  // Statistics start from zero so that the border counts build up as owners are laid down.
  map.ResetRegionStats();
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) map.SetOwner(MakePoint(x, y), grid[MapGridOffset(x, y)]);
  }
  map.RebuildRegions();
}

}  // namespace quorvel
