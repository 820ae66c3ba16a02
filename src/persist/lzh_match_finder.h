#pragma once
// The matches of the LZH encoder, found ahead of the coding. Every input position enters the
// search trees and the oldest one leaves as the window moves on, whichever matches the coder then
// takes, so the match of a position depends on the input alone.

#include <array>
#include <cstdint>
#include <span>

#include "persist/lzh_match_tree.h"

namespace quorvel::lzh {

// The ring with its first kLookAhead - 1 bytes mirrored after its end: spaces before the first
// position written and zeros everywhere else, the mirror included. Those bytes take part in
// matches like any others.
class Ring {
 public:
  static constexpr int kMask = kRingSize - 1;
  static constexpr int kStart = kRingSize - kLookAhead;  // where the first input byte goes

  Ring();
  std::uint8_t operator[](int i) const { return bytes_[i]; }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  void Put(int i, std::uint8_t byte) {
    bytes_[i] = byte;
    if (i < kLookAhead - 1) bytes_[i + kRingSize] = byte;
  }

 private:
  std::array<std::uint8_t, kRingBytes> bytes_;
};

// Finds the matches position after position in the ring, as the classic coder does.
class InOrderFinder {
 public:
  // Finds the matches of the positions [from, to), writing each one's at found[position - from].
  // Calls go on from where the last one ended, starting at 0. `input` holds the input from `from`
  // on, through position to + kLookAhead - 2 unless the input ends sooner; `to` is at most the
  // input's length.
  void Find(std::span<const std::uint8_t> input, std::int64_t from, std::int64_t to, Found* found);

 private:
  void Start(std::span<const std::uint8_t> input);
  void Insert(std::int64_t position);
  void InsertWaiting();

  Ring ring_;
  MatchTrees<kRingSize> trees_{ring_.data()};
  int r_ = Ring::kStart;  // ring place of the position being inserted
  int s_ = 0;             // ring place of the oldest string, the next to leave
  // Where the current call writes its matches.
  Found* found_ = nullptr;
  std::int64_t from_ = 0;
  // An insertion held back to walk together with the next one (see Insert).
  bool waiting_ = false;
  int waitingPlace_ = 0;
  std::int64_t waitingPosition_ = 0;
};

}  // namespace quorvel::lzh
