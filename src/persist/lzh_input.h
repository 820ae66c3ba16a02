#pragma once
// The input of the LZH encoder as its match search sees it, read as far ahead as needed: the
// kLookAhead spaces before the first byte (the strings that enter the trees first), the input,
// and once it has ended, what the ring still holds after it.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "persist/lzh_bits.h"
#include "persist/lzh_share_finder.h"

namespace quorvel::lzh {

class Input {
 public:
  explicit Input(const ChunkSource& read) : read_(read), bytes_(kLookAhead, ' ') {}

  // Reads until the input reaches position `end` or has ended.
  void ReadTo(std::int64_t end) {
    while (!ended_ && End() < end) {
      const auto chunk = read_();
      bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
      end_ += std::ssize(chunk);
      if (chunk.empty()) AddTail();
    }
  }
  // Forgets the bytes before `position`.
  void DropBefore(std::int64_t position) {
    if (position <= base_) return;
    bytes_.erase(bytes_.begin(), bytes_.begin() + (position - base_));
    base_ = position;
  }

  // Where the input read so far ends.
  std::int64_t End() const { return end_; }
  std::uint8_t operator[](std::int64_t position) const { return bytes_[position - base_]; }
  // The input itself from `position` on, as far as it has been read.
  std::span<const std::uint8_t> From(std::int64_t position) const {
    return std::span<const std::uint8_t>(bytes_).subspan(position - base_, end_ - position);
  }
  // Everything kept, the spaces before and the bytes after the input included.
  InputView View() const { return {bytes_, base_}; }
  // How much of a match at `position` the input has room for.
  int Left(std::int64_t position) const { return static_cast<int>(std::min<std::int64_t>(end_ - position, kLookAhead)); }

 private:
  // After the end the ring keeps the byte of kRingSize positions before, or its first contents:
  // spaces, and zeros where the first input went. (In inputs of up to 2 * kLookAhead - 2 bytes a
  // string that runs over the ring's end reads zeros from the mirror there instead of spaces; the
  // window is only used for longer inputs.)
  void AddTail() {
    ended_ = true;
    // Kept as far as a comparison of the last string reads.
    for (std::int64_t t = end_; t < end_ + kReach; ++t) {
      const std::int64_t earlier = t - kRingSize;
      bytes_.push_back(earlier >= base_ ? (*this)[earlier] : t < kLookAhead ? 0 : ' ');
    }
  }

  const ChunkSource& read_;
  std::vector<std::uint8_t> bytes_;
  std::int64_t base_ = -kLookAhead;
  std::int64_t end_ = 0;
  bool ended_ = false;
};

}  // namespace quorvel::lzh
