#pragma once
// The command line of quorvel-sim.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quorvel::sim {

inline constexpr std::string_view kUsage =
    "usage: quorvel-sim [--states N] [--side S] [--seed K] [--years Y] [--games G] [--humans H]\n"
    "                   [--difficulty D] [--data DIR] [--quiet] [--autosave DIR] [--load FILE]";

struct Options {
  std::optional<int> states;  // 2..20; drawn per game from its seed when absent
  std::optional<int> side;    // 50..100; drawn per game (in steps of 5) when absent
  std::uint64_t seed = 0;     // seed of game 1; game i plays seed + i - 1
  std::optional<int> years;   // years to play at most; to the end of the game when absent
  int games = 1;
  int humans = 0;  // scripted humans, never more than a game's states
  int difficulty = 0;
  std::optional<std::filesystem::path> data;  // the folder with the language file and rules data
  bool quiet = false;                         // leave out the consistency check's warnings
  std::optional<std::filesystem::path> autosave;  // every pass saves automatically into its "save" folder
  std::optional<std::filesystem::path> load;      // a saved game to play on instead of a new one
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `clockSeed` is the seed when the command line names none.
Options ParseOptions(int argc, const char* const* argv, std::uint64_t clockSeed);

}  // namespace quorvel::sim
