#pragma once
// The adaptive Huffman code of the LZH coder: 314 symbols (256 bytes and the match lengths 3..60)
// in a tree whose nodes lie in order of non-decreasing count, rebuilt when the root count reaches
// 0x8000. Encoder and decoder update it identically after every symbol.

#include <array>
#include <cstdint>

#include "persist/lzh_bits.h"

namespace quorvel {

class AdaptiveHuffman {
 public:
  static constexpr int kSymbols = 314;
  static constexpr int kNodes = 2 * kSymbols - 1;
  static constexpr int kRoot = kNodes - 1;
  static constexpr unsigned kMaxFreq = 0x8000;

  AdaptiveHuffman();

  // Writes the symbol's code (the path from the root; bit 1 takes a second child), then updates.
  void Encode(int symbol, BitWriter& bits);
  // Walks from the root to a leaf, updates, and returns the leaf's symbol.
  int Decode(BitReader& bits);

 private:
  void Update(int leaf, int symbol);
  int Exchange(int node, unsigned count);
  int ExchangeInner(int node, unsigned count);
  void Rebuild();
  int LastBelow(int from, unsigned count) const;
  int EndOfBlock(int node, unsigned count);
  void FindBlockEnds();

  // How many following counts the search for an exchange partner of a large count compares at once.
  static constexpr int kScan = 16;
  // Node counts, followed by sentinels larger than any count.
  std::array<unsigned, kNodes + kScan> freq_;
  // Counts below this have a remembered block end; the blocks of larger ones are searched.
  static constexpr unsigned kEndsKept = 4096;
  // At v, a place at or after the last node whose count is at most v. Counts never decrease along
  // the nodes, so the nodes of one count form a block, and as counts only grow, the number of
  // nodes counting at most v only shrinks: the place stays at or after the block's end. It is set
  // exactly at each exchange and is only touched then, which keeps it out of the walk up.
  std::array<std::int16_t, kEndsKept> endAtMost_;
  // Parent of node i at i; parent of the leaf of symbol s at kNodes + s.
  // Unsigned, so that a place read from it serves as an index as it is.
  std::array<std::uint32_t, kNodes + kSymbols> parent_;
  // First child of an inner node (the second is the node after it); kNodes + symbol for a leaf.
  std::array<int, kNodes> child_;

  // The shape of the tree changes only when a subtree moves (two leaves trading places move none).
  std::uint64_t moves_ = 1;

  // The coder keeps each place's code as last found, with the count of moved subtrees at the time:
  // a code depends on the shape alone.
  struct Code {
    std::uint32_t bits;
    std::uint32_t length;
    std::uint64_t moves;
  };
  std::array<Code, kNodes> codes_{};

  // The decoder's shortcut: where the first kTableBits bits of a code lead, as the place reached
  // and the bits taken. An entry stays right while no place on its way from the root changes its
  // contents, so when a subtree moves, only the entries under the two places that traded contents
  // are made again, before the next symbol is decoded (the encoder never asks for them).
  void MakeTable(int place, int depth, unsigned prefix);
  void NoteMoved(int place);
  void RemakeMoved();
  void RemakeUnder(int place);
  static constexpr int kTableBits = 8;
  struct Shortcut {
    std::int16_t place;
    std::uint8_t bits;
  };
  std::array<Shortcut, 1 << kTableBits> table_{};
  // Places whose contents moved since the table was last mended; more than fit means all of it.
  static constexpr int kMovedKept = 64;
  std::array<std::int16_t, kMovedKept> moved_;
  int movedCount_ = 0;
};

}  // namespace quorvel
