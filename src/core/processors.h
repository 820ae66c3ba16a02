#pragma once
// How many processors this process may run on: its affinity, where the system tells it, which can
// be fewer than the machine has.

namespace quorvel {

int UsableProcessors();

}  // namespace quorvel
