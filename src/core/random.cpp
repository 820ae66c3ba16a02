#include "core/random.h"

#include <chrono>

namespace quorvel {

int Random::Int(int n) {
  if (n <= 0) return 0;
  // Multiply-shift keeps the draw unbiased enough for n far below 2^32 and is exact to reproduce.
  const auto high = static_cast<unsigned __int128>(engine_()) * static_cast<unsigned>(n);
  return static_cast<int>(high >> 64);
}

long double Random::Real() { return static_cast<long double>(engine_() >> 11) * 0x1.0p-53L; }

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace quorvel
