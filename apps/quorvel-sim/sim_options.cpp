/*
 * Turns the command line into Options, starting from the clock seed and overwriting fields as
 * options appear, so a repeated option keeps its last value. Every option but --quiet takes the
 * next argument as its value. Numbers must parse as a whole and fall in a fixed range, and any
 * malformed, missing or unknown item throws UsageError with a readable message. The check of
 * humans against states runs after the loop, so it holds whichever order the two options come in.
 */
#include "sim_options.h"

#include <charconv>
#include <string>

namespace quorvel::sim {
namespace {

template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text and trailing characters are rejected as well, so "12x" fails instead of reading as
  // 12; for the unsigned seed a leading minus also fails.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError(std::string(option) + " expects a whole number, got '" + std::string(text) + "'");
  }
  return value;
}

int ParseInRange(std::string_view option, std::string_view text, long long low, long long high) {
  // The text is parsed as long long, so a value far outside the range gets the range message, not
  // an overflow. The cast back to int is then exact, because every range passed here fits in int.
  const auto value = ParseNumber<long long>(option, text);
  if (value < low || value > high) {
    throw UsageError(std::string(option) + " must be " + std::to_string(low) + ".." + std::to_string(high) +
                     ", got " + std::string(text));
  }
  return static_cast<int>(value);
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv, std::uint64_t clockSeed) {
  Options options;
  options.seed = clockSeed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--quiet") {
      options.quiet = true;
      continue;
    }
    // An option at the end of argv has no value left to take. The ++i on the next line consumes
    // the value, so the loop does not read it again as an option.
    if (i + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
    const std::string_view value = argv[++i];
    if (option == "--states") {
      options.states = ParseInRange(option, value, 2, 20);
    } else if (option == "--side") {
      options.side = ParseInRange(option, value, 50, 100);
    } else if (option == "--seed") {
      options.seed = ParseNumber<std::uint64_t>(option, value);
    } else if (option == "--years") {
      options.years = ParseInRange(option, value, 1, 119);
    } else if (option == "--games") {
      options.games = ParseInRange(option, value, 1, 1000000);
    } else if (option == "--humans") {
      options.humans = ParseInRange(option, value, 0, 20);
    } else if (option == "--difficulty") {
      options.difficulty = ParseInRange(option, value, 0, 2);
    } else if (option == "--data") {
      if (value.empty()) throw UsageError("--data needs a folder");
      options.data = std::filesystem::path(value);
    } else if (option == "--autosave" || option == "--load") {
      if (value.empty()) throw UsageError(std::string(option) + " needs a path");
      (option == "--load" ? options.load : options.autosave) = std::filesystem::path(value);
    } else {
      throw UsageError("unknown option " + std::string(option));
    }
  }
  // When --states is absent, the count is drawn per game, so this check is skipped; with --states
  // 4, --humans 5 fails here.
  if (options.states && options.humans > *options.states) {
    throw UsageError("--humans cannot exceed --states");
  }
  return options;
}

}  // namespace quorvel::sim
