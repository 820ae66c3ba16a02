#pragma once
// The map: the owner of every cell and, for every region, its cells, its border lengths with every
// other region and with the map edge, and its neighbour count. All of it is kept up to date cell by
// cell as owners change, so nobody has to rescan the map to learn who borders whom.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

class Random;

// A cell address: low byte the column x, high byte the row y.
using TBytePoint = std::uint16_t;

constexpr TBytePoint MakePoint(int x, int y) { return static_cast<TBytePoint>(x + 256 * y); }
constexpr int PointX(TBytePoint p) { return p & 0xFF; }
constexpr int PointY(TBytePoint p) { return p >> 8; }

struct TSquare {
  std::uint8_t Owner = 0;           // region 1..RegionCount, 0 = none
  std::uint8_t SameNeighbours = 0;  // existing 4-neighbours with the same owner, 0..4
  std::uint8_t YearStartOwner = 0;  // owner at the last SnapshotOwners
  std::uint8_t Mark = 0;            // scratch flag of TransferCells
};

struct TRegionRec {
  std::int32_t NeighbourCount = 0;  // regions bordering this one, as of the last RecountNeighbours
  // The region's cells; its size is the region's area.
  std::vector<TBytePoint> Cells;
  // Entry s-1: cell sides shared with region s. Last entry: cell sides on the map edge. The entry of
  // the region itself counts each inner side twice and means nothing.
  std::vector<std::uint16_t> Borders;
};

struct TRegionBounds {
  std::uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom one past the last cell
};

struct TRun {
  int Column = 0, Row = 0, Length = 0;
};

// The largest map side; also the side of the framed owner grid minus its frame.
constexpr int kMaxMapSide = 100;
constexpr int kMapGridSide = kMaxMapSide + 2;

// Owners of a map of side <= 100 inside a one-cell frame of zeros, first index the column: the
// form in which saved games and network messages carry the map.
using TMapGrid = std::array<std::uint8_t, kMapGridSide * kMapGridSide>;
constexpr int MapGridOffset(int x, int y) { return (x + 1) * kMapGridSide + (y + 1); }

class TCustomSquares {
 public:
  // No map: 0 x 0 cells, no regions.
  TCustomSquares() = default;
  // A map of empty cells. Sides 1..100, 1..255 regions; anything else throws std::invalid_argument.
  TCustomSquares(int width, int height, int regionCount);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int RegionCount() const { return regionCount_; }

  // Whole-grid operations.
  void Clear();
  void ResetSquares();
  void ResetRegionStats();
  void RebuildRegions();
  void RecountNeighbours();
  void RebuildCellLists();
  void SnapshotOwners();

  // Cells. Every TBytePoint passed must lie on the grid, except to GetOwner.
  const TSquare& Square(TBytePoint p) const { return squares_[Index(p)]; }
  std::uint8_t GetOwner(TBytePoint p) const;
  // Keeps Borders and SameNeighbours exact; the region's cell list is the caller's business.
  void SetOwner(TBytePoint p, std::uint8_t owner);

  bool HasLeft(TBytePoint p) const { return PointX(p) > 0; }
  bool HasUp(TBytePoint p) const { return PointY(p) > 0; }
  bool HasRight(TBytePoint p) const { return PointX(p) < width_ - 1; }
  bool HasDown(TBytePoint p) const { return PointY(p) < height_ - 1; }
  static TBytePoint LeftOf(TBytePoint p) { return p - 1; }
  static TBytePoint UpOf(TBytePoint p) { return p - 256; }
  static TBytePoint RightOf(TBytePoint p) { return p + 1; }
  static TBytePoint DownOf(TBytePoint p) { return p + 256; }

  int CountNeighboursOwnedBy(TBytePoint p, std::uint8_t owner) const;
  bool BorderLeft(TBytePoint p) const { return HasLeft(p) && OwnerAt(LeftOf(p)) != OwnerAt(p); }
  bool BorderUp(TBytePoint p) const { return HasUp(p) && OwnerAt(UpOf(p)) != OwnerAt(p); }
  bool BorderRight(TBytePoint p) const { return HasRight(p) && OwnerAt(RightOf(p)) != OwnerAt(p); }
  bool BorderDown(TBytePoint p) const { return HasDown(p) && OwnerAt(DownOf(p)) != OwnerAt(p); }
  // A neighbour owned by `owner`, looking left, up, right, down cyclically from a random direction.
  std::optional<TBytePoint> FindNeighbourOwnedBy(TBytePoint p, std::uint8_t owner, Random& random) const;

  // Regions, numbered 1..RegionCount.
  const TRegionRec& Region(int r) const { return regions_[r - 1]; }
  int Area(int r) const { return static_cast<int>(regions_[r - 1].Cells.size()); }
  bool IsNeighbour(int a, int b) const { return a != b && regions_[a - 1].Borders[b - 1] != 0; }
  TRegionBounds RegionBounds(int r) const;
  // The longest first run of r in any row, the topmost of equals; all zero when r has no cells.
  TRun LongestRun(int r) const;
  // Moves up to `count` cells of `from` along its border with `to` over to `to`, the cells that
  // stick out of `from` first. Gives fewer when `from` runs out of reachable cells.
  void TransferCells(int from, int to, int count);

  // Zeros, then the owner of every cell.
  void SaveToGrid(TMapGrid& grid) const;

 private:
  friend class MapMaker;  // map generation grows regions cell by cell

  int Index(TBytePoint p) const { return PointX(p) * height_ + PointY(p); }
  std::uint8_t OwnerAt(TBytePoint p) const { return squares_[Index(p)].Owner; }
  std::uint16_t& BorderEntry(int r, int s) { return regions_[r - 1].Borders[s - 1]; }
  std::uint16_t& EdgeEntry(int r) { return regions_[r - 1].Borders[regionCount_]; }
  void ShiftBorder(std::uint8_t oldOwner, std::uint8_t newOwner, bool exists, TBytePoint q);
  // Collects the cells of `from` touching the front past `frontStart` into buckets by SameNeighbours.
  int CollectCandidates(std::uint8_t from, std::size_t frontStart, int& weak);

  int width_ = 0;
  int height_ = 0;
  int regionCount_ = 0;
  std::vector<TSquare> squares_;  // cell (x, y) at x * height_ + y
  std::vector<TRegionRec> regions_;

  // Working lists of TransferCells, kept to spare allocations on every call.
  std::vector<TBytePoint> front_;
  std::array<std::vector<TBytePoint>, 4> buckets_;
};

// The game's map grid.
class TSquares : public TCustomSquares {
 public:
  using TCustomSquares::TCustomSquares;
};

// Makes `map` a side x side map with `regionCount` regions owned as in `grid` (reusing it when the
// dimensions match), with exact cell lists in row-major order. Owners above `regionCount`, a side
// outside 1..100 or a region count outside 1..255 throw DecodeError and leave `map` unchanged.
void LoadFromGrid(TSquares& map, const TMapGrid& grid, int side, int regionCount);

}  // namespace quorvel
