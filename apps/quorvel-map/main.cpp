// quorvel-map: generates a map and prints it, as letters with a table of areas and neighbours, or
// with --grid as owner numbers for other programs to read.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.h"
#include "world/map_generation.h"
#include "world/map_grid.h"

namespace {

constexpr int kUsageError = 2;
// Printed after every usage error.
constexpr std::string_view kUsage = "usage: quorvel-map [--side S] [--states N] [--seed K] [--grid]";

// Without options: a 100 by 100 map with 20 states, and a seed from the clock, so runs differ
// unless --seed is given.
struct Options {
  int side = 100;
  int states = 20;
  std::uint64_t seed = quorvel::ClockSeed();
  bool grid = false;
};

// Thrown while reading the options; main prints the message and the usage and returns 2.
struct UsageError {
  std::string message;
};

// from_chars must take the whole text, so "", "12a" and values that overflow Number all fail, and
// so does a minus sign for the unsigned seed.
template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError{std::string(option) + " expects a whole number, got '" + std::string(text) + "'"};
  }
  return value;
}

int ParseInRange(std::string_view option, std::string_view text, std::string_view what, int low, int high) {
  // Parsed as long long, so a large value such as 5000000000 gets the range message instead of an
  // overflow error.
  const auto value = ParseNumber<long long>(option, text);
  if (value < low || value > high) {
    throw UsageError{std::string(what) + " must be " + std::to_string(low) + ".." + std::to_string(high) +
                     ", got " + std::string(text)};
  }
  return static_cast<int>(value);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  // An option may be given more than once, and the last value wins; --grid takes no value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--grid") {
      options.grid = true;
      continue;
    }
    if (option != "--side" && option != "--states" && option != "--seed") {
      throw UsageError{"unknown option '" + std::string(option) + "'"};
    }
    // An option that needs a value may not be the last argument.
    if (i + 1 == argc) throw UsageError{std::string(option) + " needs a value"};
    const std::string_view value = argv[++i];
    if (option == "--side") {
      options.side = ParseInRange(option, value, "the map side", 50, 100);
    } else if (option == "--states") {
      options.states = ParseInRange(option, value, "the number of states", 2, 20);
    } else {
      options.seed = ParseNumber<std::uint64_t>(option, value);
    }
  }
  return options;
}

// Owner 0 is '.', 1 is 'A' and 20 is 'T'; at most 20 states keeps every letter within A..T.
char Letter(int owner) { return owner == 0 ? '.' : static_cast<char>('A' + owner - 1); }

// One row of space-separated owner numbers per map row, then a line with the area of each region
// 1..RegionCount.
void PrintGrid(const quorvel::TSquares& map) {
  std::string out;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (x > 0) out += ' ';
      out += std::to_string(map.GetOwner(quorvel::MakePoint(x, y)));
    }
    out += '\n';
  }
  out += "areas:";
  for (int r = 1; r <= map.RegionCount(); ++r) out += ' ' + std::to_string(map.Area(r));
  std::cout << out << '\n';
}

// Starts with the settings, including the seed, then prints the map as letters and a table of each
// state's area and neighbours.
void PrintLetters(const quorvel::TSquares& map, const Options& options) {
  std::string out = "side " + std::to_string(options.side) + ", " + std::to_string(options.states) +
                    " states, seed " + std::to_string(options.seed) + "\n\n";
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) out += Letter(map.GetOwner(quorvel::MakePoint(x, y)));
    out += '\n';
  }
  out += "\nstate  area  neighbours\n";
  for (int r = 1; r <= map.RegionCount(); ++r) {
    const std::string area = std::to_string(map.Area(r));
    out += Letter(r);
    // Right-aligns the area in ten columns after the letter: "345" gets seven spaces.
    out.append(10 - area.size(), ' ');
    out += area;
    out += ' ';
    // Neighbours are listed in letter order, as IsNeighbour reports them.
    for (int s = 1; s <= map.RegionCount(); ++s) {
      if (!map.IsNeighbour(r, s)) continue;
      out += ' ';
      out += Letter(s);
    }
    out += '\n';
  }
  std::cout << out;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& error) {
    std::cerr << "quorvel-map: " << error.message << '\n' << kUsage << '\n';
    return kUsageError;
  }
  // A square map, options.side on each edge, split among options.states regions.
  quorvel::TSquares map(options.side, options.side, options.states);
  quorvel::Random random(options.seed);
  quorvel::MakeMap(map, random);
  if (options.grid) {
    PrintGrid(map);
  } else {
    PrintLetters(map, options);
  }
  return 0;
}
