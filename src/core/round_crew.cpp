#include "core/round_crew.h"

#include <exception>

namespace quorvel {

RoundCrew::RoundCrew(std::vector<std::function<void()>> jobs)
    : jobs_(std::move(jobs)),
      start_(static_cast<std::ptrdiff_t>(jobs_.size() + 1)),
      done_(static_cast<std::ptrdiff_t>(jobs_.size() + 1)) {
  try {
    for (const auto& job : jobs_) threads_.emplace_back([this, &job] { Serve(job); });
  } catch (...) {
    // The threads already running wait at the start for a crew that will never gather: the ones
    // that could not start take their places at that meeting, and all of them stop.
    stopping_ = true;
    for (std::size_t missing = threads_.size(); missing < jobs_.size(); ++missing) start_.arrive_and_drop();
    start_.arrive_and_wait();
    throw;
  }
}

RoundCrew::~RoundCrew() {
  stopping_ = true;
  start_.arrive_and_wait();
}

void RoundCrew::Serve(const std::function<void()>& job) {
  for (;;) {
    start_.arrive_and_wait();
    if (stopping_) return;
    job();
    done_.arrive_and_wait();
  }
}

void RoundCrew::Round(const std::function<void()>& own) {
  start_.arrive_and_wait();
  std::exception_ptr failure;
  try {
    own();
  } catch (...) {
    failure = std::current_exception();
  }
  done_.arrive_and_wait();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace quorvel
