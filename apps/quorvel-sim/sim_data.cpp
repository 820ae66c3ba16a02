/*
 * Loads what a simulated game needs from a folder: the language file, the rules data file it
 * names, and three engine settings read through the language file. Every failure is raised as
 * DataError with the file named in the message, so the caller can report it and stop before any
 * game starts.
 */
#include "sim_data.h"

#include <string>

#include "shell/program_folder.h"
#include "shell/settings.h"

namespace quorvel::sim {

GameData LoadGameData(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kLanguageFileName;
  // Checked first, so a missing file gives this message instead of an error from the constructor.
  if (!std::filesystem::is_regular_file(file)) throw DataError("no language file " + file.string());
  GameData data;
  try {
    data.language = std::make_unique<TLanguageFile>(file, folder);
  } catch (const std::exception& error) {
    throw DataError(file.string() + ": " + error.what());
  }
  std::string problem;
  // A true result means the rules could not be read; the callback keeps the last message reported
  // for the error text.
  const bool broken = LoadRulesData(data.language->GetDataFileName(), *data.language, data.rules,
                                    [&problem](const std::string& text) { problem = text; });
  if (broken) throw DataError("cannot read the rules data " + data.language->GetDataFileName().string() + ": " + problem);
  const Settings settings = LoadSettings(*data.language);
  // Only these three settings are passed on to the engine.
  data.settings = {settings.SinglePlayer, settings.DeadAfterMove, settings.GivePopOnDestroy};
  return data;
}

}  // namespace quorvel::sim
