/*
 * Sums n float steps that each shrink by 0.9995, then truncates: speed 0 with n = 2 gives 0.69965
 * + 0.6993, which is 1.
 */
#include "turn/army_rules.h"

#include "core/numeric.h"

namespace quorvel {

std::int64_t Advance(int speed, std::int64_t n) {
  float b = static_cast<float>(speed / 166.0L + 0.7L);
  float sum = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    b = static_cast<float>(b * 0.9995L);
    sum = static_cast<float>(static_cast<long double>(sum) + b);
  }
  return Trunc(sum);
}

}  // namespace quorvel
