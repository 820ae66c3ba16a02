// quorvel-sim: whole games without a window. Prints one line per game and a summary; the exit
// code is 0 only when no game failed its consistency checks.

#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/consistency.h"
#include "engine/game_context.h"
#include "persist/saved_game.h"
#include "shell/program_folder.h"
#include "sim_data.h"
#include "sim_game.h"
#include "sim_options.h"
#include "sim_people.h"

namespace {

using namespace quorvel;
using namespace quorvel::sim;

constexpr int kSomeGameFailed = 1;
constexpr int kUsageError = 2;
constexpr int kDataError = 3;
constexpr int kLoadRefused = 3;

// A saved game that --load cannot play; the message it was refused with is printed.
struct LoadRefused {};

// Loads the saved game as the title menu does: a game at one computer, not from the game hall.
void LoadSavedGame(GameContext& ctx, const std::filesystem::path& file, const EngineSettings& settings) {
  GameState& gs = ctx.gs;
  gs.GameKind = kLocalGame;
  SimPeople loader(settings, [](const std::string& text) { std::cerr << "quorvel-sim: " << text << '\n'; });
  GameContext loading{gs, ctx.random, ctx.texts, loader};
  if (!LoadGame(loading, file, false)) throw LoadRefused{};
}

// The program's folder as the game finds it; from the build tree, the data folder the build uses.
std::filesystem::path DefaultDataFolder(const char* program) {
  const char* home = std::getenv("QUORVEL_HOME");
  const std::filesystem::path folder = FindProgramFolder(std::filesystem::absolute(program), home ? home : "");
  if (std::filesystem::exists(folder / kLanguageFileName)) return folder;
  return QUORVEL_BUILD_DATA_DIR;
}

struct Tally {
  int won = 0, drawn = 0, other = 0, failed = 0;
};

// Plays game i; returns its outcome, or nothing when a check failed (the report is printed).
std::optional<Outcome> RunOne(const Options& options, const GameData& data, int i) {
  const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i - 1);
  Random random(seed);
  GameSize size = DrawSize(options.states, options.side, random);
  const std::string name = "game " + std::to_string(i);
  SimPeople people(data.settings, [&](const std::string& text) {
    if (!options.quiet) std::cerr << name << ": " << text << '\n';
  });
  auto gs = std::make_unique<GameState>();
  gs->Rules = data.rules;
  LoadGeneralNamePrefixes(*gs, *data.language);
  GameContext ctx{*gs, random, *data.language, people};
  // With a folder to save in, every turn saves the game automatically, as the main window does.
  if (options.autosave) people.AtEachTurn([&] { AutoSave(ctx, *options.autosave); });
  if (options.load) {
    LoadSavedGame(ctx, *options.load, data.settings);
    size = {gs->NStates, gs->MapSide};
  }
  try {
    if (!options.load) SetUpGame(ctx, size, options.humans, options.difficulty);
    const Outcome outcome = PlayGame(ctx, options.years);
    std::cout << name << ": seed " << seed << ", states " << size.states << ", side " << size.side << ", last year "
              << outcome.lastYear << ", result " << Describe(*gs, outcome) << std::endl;
    return outcome;
  } catch (const ConsistencyError& error) {
    std::cerr << name << ": seed " << seed << ", states " << size.states << ", side " << size.side
              << ", failed check in year " << int{gs->Year} << ":\n";
    for (const std::string& problem : error.Problems()) std::cerr << problem << '\n';
    std::cerr << error.Closing() << '\n';
  } catch (const std::exception& error) {
    std::cerr << name << ": seed " << seed << ", states " << size.states << ", side " << size.side
              << ", failed in year " << int{gs->Year} << ": " << error.what() << '\n';
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv, ClockSeed());
  } catch (const UsageError& error) {
    std::cerr << "quorvel-sim: " << error.what() << '\n' << kUsage << '\n';
    return kUsageError;
  }
  GameData data;
  try {
    data = LoadGameData(options.data ? *options.data : DefaultDataFolder(argv[0]));
  } catch (const DataError& error) {
    std::cerr << "quorvel-sim: " << error.what() << '\n';
    return kDataError;
  }

  Tally tally;
  for (int i = 1; i <= options.games; ++i) {
    std::optional<Outcome> outcome;
    try {
      outcome = RunOne(options, data, i);
    } catch (const LoadRefused&) {
      return kLoadRefused;
    }
    if (!outcome) {
      tally.failed += 1;
    } else if (outcome->result == Result::kWon) {
      tally.won += 1;
    } else if (outcome->result == Result::kDraw) {
      tally.drawn += 1;
    } else {
      tally.other += 1;
    }
  }
  std::cout << options.games << " games: " << tally.won << " won, " << tally.drawn << " drawn, " << tally.other
            << " other, " << tally.failed << " failed" << std::endl;
  return tally.failed == 0 ? 0 : kSomeGameFailed;
}
