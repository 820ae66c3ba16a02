// The LZH encoder: the match search runs a piece of input ahead of the coding, which takes the
// match of each position it reaches (the search reports one for every position, whichever the
// coding takes). Longer inputs share the search trees between two finders, and two threads share
// the finding and the coding.

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "core/processors.h"
#include "core/round_crew.h"
#include "persist/compression_errors.h"
#include "persist/lzh.h"
#include "persist/lzh_huffman.h"
#include "persist/lzh_input.h"
#include "persist/lzh_match_finder.h"
#include "persist/lzh_position_code.h"
#include "persist/lzh_share_finder.h"
#include "persist/lzh_shared_block.h"

namespace quorvel {
namespace {

using lzh::Found;
using lzh::kLookAhead;

// Positions searched at a time by one finder, and by a finder of a share.
constexpr std::int64_t kPiece = 32768;
constexpr std::int64_t kSharePiece = lzh::ShareFinder::kMaxPositions;
// Positions read at a time when two finders share the search; they report as each piece is done.
constexpr std::int64_t kBlock = 64 * kSharePiece;
// How far the finders read around the positions they search: back to the oldest string in a
// tree and to what the ring holds after the input (see lzh::Input), ahead to the end of the
// last string's comparison.
constexpr std::int64_t kHistory = lzh::kRingSize + lzh::kReach;
constexpr std::int64_t kAhead = lzh::kReach;

// Codes the positions in order: a literal where the match is too short, else the match.
class Coder {
 public:
  explicit Coder(const ChunkSink& write) : out_(write), bits_(out_) {}

  // Codes until `to`, the match of each position coming from matchAt.
  template <typename MatchAt>
  void CodeTo(std::int64_t to, const lzh::Input& input, const MatchAt& matchAt) {
    constexpr int kFirstMatchSymbol = 256 - lzh::kShortestMatch;  // symbol = kFirstMatchSymbol + length
    while (position_ < to) {
      const Found match = matchAt(position_);
      const int length = std::min<int>(match.length, input.Left(position_));
      if (length < lzh::kShortestMatch) {
        code_->Encode(input[position_], bits_);
        ++position_;
      } else {
        code_->Encode(kFirstMatchSymbol + length, bits_);
        lzh::EncodePosition(match.position, bits_);
        position_ += length;
      }
    }
  }

  void Finish() {
    bits_.Finish();
    out_.Flush();
  }

 private:
  std::unique_ptr<AdaptiveHuffman> code_ = std::make_unique<AdaptiveHuffman>();
  ByteOutput out_;
  BitWriter bits_;
  std::int64_t position_ = 0;
};

// One finder for all trees, a piece at a time, each piece coded before the next is searched.
void EncodeInOrder(lzh::Input& input, const ChunkSink& write) {
  Coder coder(write);
  const auto finder = std::make_unique<lzh::InOrderFinder>();
  std::vector<Found> found(static_cast<std::size_t>(std::min(kPiece, input.End())));
  for (std::int64_t from = 0; from < input.End();) {
    const std::int64_t to = std::min(from + kPiece, input.End());
    finder->Find(input.From(from), from, to, found.data());
    coder.CodeTo(to, input, [&](std::int64_t position) { return found[position - from]; });
    from = to;
    input.DropBefore(from);
    input.ReadTo(from + kPiece + kLookAhead - 1);
  }
  coder.Finish();
}

// Splits the byte values between two finders so that the first bytes of the sample weigh about
// the same on both sides; returns the second finder's share.
lzh::ByteSet SecondShare(std::span<const std::uint8_t> sample) {
  std::array<std::int64_t, 256> count{};
  for (const std::uint8_t b : sample) ++count[b];
  std::array<int, 256> order;
  for (int b = 0; b < 256; ++b) order[b] = b;
  std::ranges::stable_sort(order, std::greater<>(), [&](int b) { return count[b]; });
  lzh::ByteSet second{};
  std::array<std::int64_t, 2> weight{};
  for (const int b : order) {
    const int side = weight[1] < weight[0];
    second[b] = side == 1;
    weight[side] += count[b];
  }
  return second;
}

// A finder of a share of the trees with the matches of the block.
struct Share {
  explicit Share(const lzh::ByteSet& mine) : finder(mine), found(new Found[kBlock]) {}
  lzh::ShareFinder finder;
  // Only the positions of the finder's own trees are written, and only those are read.
  std::unique_ptr<Found[]> found;
};

// Hands on what the coding has written since the last time.
void HandOn(std::vector<std::uint8_t>& output, const ChunkSink& write) {
  if (!output.empty()) write(output);
  output.clear();
}

void EncodeShared(lzh::Input& input, const ChunkSink& write) {
  std::unique_ptr<lzh::SharedBlock> block;
  std::optional<RoundCrew> crew;
  try {
    crew.emplace(std::vector<std::function<void()>>{[&block] { block->Work(1); }});
  } catch (const std::system_error&) {
    // No thread to share with: the search goes in order.
    EncodeInOrder(input, write);
    return;
  }

  const lzh::ByteSet second = SecondShare(input.From(0).first(kPiece));
  lzh::ByteSet first;
  std::ranges::transform(second, first.begin(), std::logical_not<>());
  const std::array<std::unique_ptr<Share>, 2> shares = {std::make_unique<Share>(first), std::make_unique<Share>(second)};
  // Either thread may code, so the coding collects the output, which this thread hands on.
  std::vector<std::uint8_t> output;
  const ChunkSink collect = [&](std::span<const std::uint8_t> chunk) { output.insert(output.end(), chunk.begin(), chunk.end()); };
  Coder coder(collect);

  std::int64_t blockFrom = 0;
  std::int64_t blockTo = 0;
  lzh::InputView view;
  const auto pieceFrom = [&](int piece) { return blockFrom + piece * kSharePiece; };
  const auto pieceTo = [&](int piece) { return std::min(pieceFrom(piece + 1), blockTo); };
  const auto find = [&](int finder, int piece) {
    Share& share = *shares[finder];
    share.finder.Find(view, pieceFrom(piece), pieceTo(piece), share.found.get() + (pieceFrom(piece) - blockFrom));
  };
  const auto matchAt = [&](std::int64_t position) {
    return shares[second[input[position]]]->found[position - blockFrom];
  };
  const auto code = [&](int piece) { coder.CodeTo(pieceTo(piece), input, matchAt); };

  for (; blockFrom < input.End(); blockFrom = blockTo) {
    input.DropBefore(blockFrom - kHistory);
    input.ReadTo(blockFrom + kBlock + kAhead);
    blockTo = std::min(blockFrom + kBlock, input.End());
    view = input.View();
    const auto pieces = static_cast<int>((blockTo - blockFrom + kSharePiece - 1) / kSharePiece);
    block = std::make_unique<lzh::SharedBlock>(pieces, find, code);
    crew->Round([&block] { block->Work(0); });
    block->Rethrow();
    HandOn(output, write);
  }
  coder.Finish();
  HandOn(output, write);
}

}  // namespace

std::uint64_t TLZH::Encode(const ChunkSource& read, const ChunkSink& write) try {
  lzh::Input input(read);
  input.ReadTo(kPiece + kAhead);
  if (input.End() == 0) return 0;
  // Threads pay for themselves only beyond a piece (and the shared search gives every string the
  // ring's bytes only in inputs longer than 2 * kLookAhead - 2 bytes, see lzh::Input).
  if (input.End() > kPiece && UsableProcessors() >= 2) {
    EncodeShared(input, write);
  } else {
    EncodeInOrder(input, write);
  }
  return static_cast<std::uint64_t>(input.End());
} catch (const std::bad_alloc&) {
  throw ElzhException(lzrw1_text::kNoLzhMemory);
}

}  // namespace quorvel
