#include "persist/lzh_match_finder.h"

#include <algorithm>

namespace quorvel::lzh {

Ring::Ring() {
  bytes_.fill(0);
  std::fill(bytes_.begin(), bytes_.begin() + kStart, ' ');
}

void InOrderFinder::Find(std::span<const std::uint8_t> input, std::int64_t from, std::int64_t to,
                         Found* found) {
  found_ = found;
  from_ = from;
  std::int64_t position = from;
  if (position == 0) {
    Start(input);
    ++position;
  }
  for (; position < to; ++position) {
    // The oldest string leaves and the next input byte takes its place. A held-back insertion goes
    // in first when the string leaving is in its tree.
    if (waiting_ && trees_.Holds(s_) && ring_[s_] == ring_[waitingPlace_]) InsertWaiting();
    trees_.Delete(s_);
    const std::int64_t incoming = position + kLookAhead - 1 - from;
    if (incoming < std::ssize(input)) ring_.Put(s_, input[incoming]);
    s_ = (s_ + 1) & Ring::kMask;
    r_ = (r_ + 1) & Ring::kMask;
    Insert(position);
  }
  // The held-back match belongs to this call's positions.
  if (waiting_) InsertWaiting();
}

void InOrderFinder::Start(std::span<const std::uint8_t> input) {
  const int lookAhead = static_cast<int>(std::min<std::size_t>(kLookAhead, input.size()));
  for (int i = 0; i < lookAhead; ++i) ring_.Put(r_ + i, input[i]);
  // Only the strings just before the first position enter at the start, nearest first.
  for (int i = 1; i <= kLookAhead; ++i) trees_.Insert(r_ - i);
  Insert(0);
}

// Insertions into two different trees walk at once: each is held back until the next one comes,
// and the two go in together when their trees differ. Nothing in between may touch the held-back
// one's tree or string (see Find).
void InOrderFinder::Insert(std::int64_t position) {
  if (!waiting_) {
    waiting_ = true;
    waitingPlace_ = r_;
    waitingPosition_ = position;
    return;
  }
  if (ring_[waitingPlace_] == ring_[r_]) {
    InsertWaiting();
    Insert(position);
    return;
  }
  found_[waitingPosition_ - from_] = trees_.InsertTwo(waitingPlace_, r_);
  found_[position - from_] = trees_.Match();
  waiting_ = false;
}

void InOrderFinder::InsertWaiting() {
  trees_.Insert(waitingPlace_);
  found_[waitingPosition_ - from_] = trees_.Match();
  waiting_ = false;
}

}  // namespace quorvel::lzh
