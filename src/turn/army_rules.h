#pragma once
// Figures of the army pages.

#include <cstdint>

namespace quorvel {

// The cells a victory of a general of this speed with n soldiers would take: each soldier adds a
// little under 0.7 + speed / 166 cells, with diminishing returns. Single precision throughout.
std::int64_t Advance(int speed, std::int64_t n);

}  // namespace quorvel
