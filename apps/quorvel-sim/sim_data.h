#pragma once
// What a game needs from the program's folder: the language file's texts and settings, and the
// rules data file it names.

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/people.h"
#include "shell/language_file.h"
#include "world/rules_data.h"

namespace quorvel::sim {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameData {
  std::unique_ptr<TLanguageFile> language;
  RulesTables rules;
  EngineSettings settings;
};

// DataError when the language file or the rules data cannot be read.
GameData LoadGameData(const std::filesystem::path& folder);

}  // namespace quorvel::sim
