#pragma once
// The work on one block of input when two finders share the search: each finder's pieces in
// order, and the coding of the pieces both finders have been through, in order. Two threads
// share the work; each keeps to its own finder while it can (its trees stay in its caches) and
// otherwise codes or takes the other finder's next piece, so neither waits while there is work
// the other is not doing.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace quorvel::lzh {

class SharedBlock {
 public:
  using Find = std::function<void(int finder, int piece)>;
  using Code = std::function<void(int piece)>;

  SharedBlock(int pieces, Find find, Code code);

  // Does work as thread `self` (0 or 1) until every piece is coded or some work has failed.
  void Work(int self) noexcept;
  // Throws what some work threw, if it did.
  void Rethrow() const;

 private:
  // A line of work done in order, one piece at a time.
  struct Line {
    int done = 0;
    bool busy = false;
  };
  struct Task {
    Line* line = nullptr;
    int finder = -1;  // -1 for the coding
  };
  Task Next(int self);

  const int pieces_;
  const Find find_;
  const Code code_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Line finding_[2];
  Line coding_;
  std::exception_ptr failure_;
};

}  // namespace quorvel::lzh
