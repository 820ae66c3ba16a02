#pragma once
// The two roundings the rules use, on extended precision.

#include <cmath>
#include <cstdint>

namespace quorvel {

// Nearest integer, halves to even.
inline std::int64_t Round(long double x) { return std::llrint(x); }

// Toward zero.
inline std::int64_t Trunc(long double x) { return static_cast<std::int64_t>(std::trunc(x)); }

}  // namespace quorvel
