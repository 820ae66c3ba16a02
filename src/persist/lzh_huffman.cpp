#include "persist/lzh_huffman.h"

#include <algorithm>

namespace quorvel {

AdaptiveHuffman::AdaptiveHuffman() {
  for (int i = 0; i < kSymbols; ++i) {
    freq_[i] = 1;
    child_[i] = i + kNodes;
    parent_[i + kNodes] = i;
  }
  for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
    freq_[j] = freq_[i] + freq_[i + 1];
    child_[j] = i;
    parent_[i] = parent_[i + 1] = j;
  }
  std::fill(freq_.begin() + kNodes, freq_.end(), 0xFFFF);
  parent_[kRoot] = 0;
  FindBlockEnds();
  MakeTable(kRoot, 0, 0);
}

void AdaptiveHuffman::Encode(int symbol, BitWriter& bits) {
  const int leaf = parent_[symbol + kNodes];
  Code& code = codes_[leaf];
  if (code.moves != moves_) {
    // First children sit at even places and second children right after them, so a node's
    // place tells which way the path goes. Counts stay below 0x8000, which keeps codes far
    // shorter than 32 bits (a code of length d needs a root count above the (d + 2)-th Fibonacci
    // number).
    code = {0, 0, moves_};
    for (int node = leaf; node != kRoot; node = parent_[node]) {
      code.bits |= static_cast<std::uint32_t>(node & 1) << code.length;
      ++code.length;
    }
  }
  bits.Put(code.bits, code.length);
  Update(leaf, symbol);
}

int AdaptiveHuffman::Decode(BitReader& bits) {
  if (movedCount_ != 0) RemakeMoved();
  // A code is far shorter than the 57 bits a peek gives (see Encode).
  std::uint64_t next = bits.Peek();
  const Shortcut shortcut = table_[next >> (64 - kTableBits)];
  int used = shortcut.bits;
  next <<= used;
  int leaf = shortcut.place;
  int node = child_[leaf];
  while (node < kNodes) {
    leaf = node + static_cast<int>(next >> 63);
    node = child_[leaf];
    next <<= 1;
    ++used;
  }
  bits.Skip(used);
  const int symbol = node - kNodes;
  Update(leaf, symbol);
  return symbol;
}

// Fills the shortcuts of the codes that start with `prefix` (depth bits), which lead to `place`.
void AdaptiveHuffman::MakeTable(int place, int depth, unsigned prefix) {
  const int first = child_[place];
  if (first >= kNodes || depth == kTableBits) {
    const unsigned from = prefix << (kTableBits - depth);
    std::fill_n(table_.begin() + from, 1u << (kTableBits - depth),
                Shortcut{static_cast<std::int16_t>(place), static_cast<std::uint8_t>(depth)});
    return;
  }
  MakeTable(first, depth + 1, prefix << 1);
  MakeTable(first + 1, depth + 1, prefix << 1 | 1);
}

// Notes a place whose contents moved with a subtree; past kMovedKept of them the whole table is
// made again.
void AdaptiveHuffman::NoteMoved(int place) {
  if (movedCount_ < kMovedKept) moved_[movedCount_] = static_cast<std::int16_t>(place);
  if (movedCount_ <= kMovedKept) ++movedCount_;
}

void AdaptiveHuffman::RemakeMoved() {
  if (movedCount_ > kMovedKept) {
    MakeTable(kRoot, 0, 0);
  } else {
    for (int i = 0; i < movedCount_; ++i) RemakeUnder(moved_[i]);
  }
  movedCount_ = 0;
}

// Makes again the entries of the codes that pass through the place where it now lies, if that is
// less than kTableBits deep (entries that stop at a place stay right whatever it holds).
void AdaptiveHuffman::RemakeUnder(int place) {
  int depth = 0;
  unsigned prefix = 0;
  for (int node = place; node != kRoot; node = parent_[node]) {
    if (++depth == kTableBits) return;
    prefix |= static_cast<unsigned>(node & 1) << (depth - 1);
  }
  MakeTable(place, depth, prefix);
}

// The last node after `from` whose count is below `count`, freq_[from + 1] being below it. Counts
// never decrease along the nodes, so the nodes below `count` in a group of kScan are the first ones
// of the group, and counting them finds the place without a branch per node.
int AdaptiveHuffman::LastBelow(int from, unsigned count) const {
  int last = from;
  for (;;) {
    int below = 0;
    for (int i = 1; i <= kScan; ++i) below += freq_[last + i] < count;
    last += below;
    if (below < kScan) return last;
  }
}

// The last node of the block the node leaves, its count having grown to `count` while the next
// node's has not (so the search back stops there at the latest). The remembered end is behind by
// as many nodes as left the block without an exchange since it was set, seldom more than one.
int AdaptiveHuffman::EndOfBlock(int node, unsigned count) {
  if (count > kEndsKept) return LastBelow(node, count);
  int end = endAtMost_[count - 1];
  // The first step back, needed about as often as not, is taken without a branch.
  end -= freq_[end] >= count;
  while (freq_[end] >= count) --end;
  // The node takes that place and leaves the block, which then ends just before it.
  endAtMost_[count - 1] = static_cast<std::int16_t>(end - 1);
  return end;
}

// Exchanges the node (with its subtree) with the last node still below its new count.
inline int AdaptiveHuffman::Exchange(int node, unsigned count) {
  const int other = EndOfBlock(node, count);
  freq_[node] = freq_[other];
  freq_[other] = count;
  const int mine = child_[node];
  parent_[mine] = other;
  if (mine < kNodes) parent_[mine + 1] = other;
  const int theirs = child_[other];
  if (mine < kNodes || theirs < kNodes) {
    ++moves_;
    NoteMoved(node);
    NoteMoved(other);
  }
  child_[other] = mine;
  parent_[theirs] = node;
  if (theirs < kNodes) parent_[theirs + 1] = node;
  child_[node] = theirs;
  return other;
}

// Out of line, so that the walk up the tree, where it is seldom needed, stays short.
[[gnu::noinline]] int AdaptiveHuffman::ExchangeInner(int node, unsigned count) { return Exchange(node, count); }

// Adds one to the counts of the symbol's leaf, found at `leaf`, and of every node above it.
void AdaptiveHuffman::Update(int leaf, int symbol) {
  if (freq_[kRoot] == kMaxFreq) {
    Rebuild();
    leaf = static_cast<int>(parent_[symbol + kNodes]);
  }
  // The leaf is handled on its own: leaves often share their count with many others and move, inner
  // nodes seldom do, and separate branches let the processor learn both.
  const unsigned count = ++freq_[leaf];
  std::uint32_t node = count > freq_[leaf + 1] ? Exchange(leaf, count) : leaf;
  while ((node = parent_[node]) != 0) {
    const unsigned up = ++freq_[node];
    if (up > freq_[node + 1]) [[unlikely]] node = ExchangeInner(static_cast<int>(node), up);
  }
}

void AdaptiveHuffman::Rebuild() {
  // Gather the leaves at the front with halved counts.
  int leaves = 0;
  for (int i = 0; i < kNodes; ++i) {
    if (child_[i] >= kNodes) {
      freq_[leaves] = (freq_[i] + 1) / 2;
      child_[leaves] = child_[i];
      ++leaves;
    }
  }
  // Pair nodes 0-1, 2-3, ...; each new node goes after the last node whose count is not greater.
  for (int i = 0, j = kSymbols; j < kNodes; i += 2, ++j) {
    const unsigned count = freq_[i] + freq_[i + 1];
    int place = j - 1;
    while (count < freq_[place]) --place;
    ++place;
    std::copy_backward(freq_.begin() + place, freq_.begin() + j, freq_.begin() + j + 1);
    std::copy_backward(child_.begin() + place, child_.begin() + j, child_.begin() + j + 1);
    freq_[place] = count;
    child_[place] = i;
  }
  for (int i = 0; i < kNodes; ++i) {
    const int c = child_[i];
    parent_[c] = i;
    if (c < kNodes) parent_[c + 1] = i;
  }
  FindBlockEnds();
  ++moves_;
  movedCount_ = kMovedKept + 1;
}

void AdaptiveHuffman::FindBlockEnds() {
  // No count is 0; each node ends the blocks from its count up to the next node's.
  endAtMost_[0] = -1;
  for (int i = 0; i < kNodes; ++i) {
    const auto from = std::min(freq_[i], kEndsKept);
    const auto to = std::min(freq_[i + 1], kEndsKept);
    std::fill(endAtMost_.begin() + from, endAtMost_.begin() + to, static_cast<std::int16_t>(i));
  }
}

}  // namespace quorvel
