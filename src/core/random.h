#pragma once
// The game's one pseudo-random generator. The same seed gives the same sequence on every machine.

#include <cstdint>
#include <random>

namespace quorvel {

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  // Uniform integer in 0..n-1; 0 when n <= 0.
  int Int(int n);
  // Uniform real in [0, 1).
  long double Real();

 private:
  std::mt19937_64 engine_;
};

// A seed from the clock, for a game nobody asked to repeat.
std::uint64_t ClockSeed();

}  // namespace quorvel
