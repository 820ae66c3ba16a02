/*
 * Counts the processors in this process's affinity set on Linux, and otherwise the hardware thread
 * count, which may be 0.
 */
#include "core/processors.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace quorvel {

int UsableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace quorvel
