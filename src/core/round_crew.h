#pragma once
// Jobs that run on threads of their own, in rounds: each round runs every job once while the
// calling thread does its own part, and ends when all of them are done. The threads live as long
// as the crew, so a round costs two meetings, not thread starts.

#include <barrier>
#include <functional>
#include <thread>
#include <vector>

namespace quorvel {

class RoundCrew {
 public:
  // Starts one thread per job; std::system_error when a thread cannot be started.
  explicit RoundCrew(std::vector<std::function<void()>> jobs);
  ~RoundCrew();
  RoundCrew(const RoundCrew&) = delete;
  RoundCrew& operator=(const RoundCrew&) = delete;

  // Runs every job once and `own` on the calling thread. What `own` throws is thrown on once the
  // jobs are done; the jobs themselves must not throw.
  void Round(const std::function<void()>& own);

 private:
  void Serve(const std::function<void()>& job);

  std::vector<std::function<void()>> jobs_;
  std::barrier<> start_;
  std::barrier<> done_;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace quorvel
