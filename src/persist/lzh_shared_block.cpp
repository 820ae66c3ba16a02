#include "persist/lzh_shared_block.h"

#include <algorithm>

namespace quorvel::lzh {

SharedBlock::SharedBlock(int pieces, Find find, Code code)
    : pieces_(pieces), find_(std::move(find)), code_(std::move(code)) {}

// The thread whose finder is not behind codes what is ready, so that both finders and the coding
// end together; otherwise each keeps to its own finder, then helps with the other's.
SharedBlock::Task SharedBlock::Next(int self) {
  const int other = 1 - self;
  const bool canCode = !coding_.busy && coding_.done < std::min(finding_[0].done, finding_[1].done);
  if (canCode && finding_[self].done >= finding_[other].done) return {&coding_};
  for (const int finder : {self, other}) {
    Line& line = finding_[finder];
    if (!line.busy && line.done < pieces_) return {&line, finder};
  }
  if (canCode) return {&coding_};
  return {};
}

void SharedBlock::Work(int self) noexcept {
  std::unique_lock lock(mutex_);
  while (!failure_ && coding_.done < pieces_) {
    const Task task = Next(self);
    if (task.line == nullptr) {
      changed_.wait(lock);
      continue;
    }
    task.line->busy = true;
    const int piece = task.line->done;
    const int count = task.finder < 0 ? std::min(finding_[0].done, finding_[1].done) - piece : 1;
    lock.unlock();
    try {
      if (task.finder < 0) {
        for (int k = 0; k < count; ++k) code_(piece + k);
      } else {
        find_(task.finder, piece);
      }
    } catch (...) {
      lock.lock();
      failure_ = std::current_exception();
      changed_.notify_all();
      return;
    }
    lock.lock();
    task.line->busy = false;
    task.line->done += count;
    changed_.notify_all();
  }
}

void SharedBlock::Rethrow() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace quorvel::lzh
