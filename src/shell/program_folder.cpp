/*
 * Finds the program's data folder by checking two candidate folders in order for the language
 * file.
 */
#include "shell/program_folder.h"

namespace quorvel {

std::filesystem::path FindProgramFolder(const std::filesystem::path& executable, std::string_view home) {
  if (!home.empty()) return std::filesystem::path(home);
  const std::filesystem::path own = executable.parent_path();
  for (const auto& folder : {own, (own / ".." / "share" / "quorvel").lexically_normal()}) {
    std::error_code ec;
    // The error_code overload turns an unreadable path into a miss instead of a throw.
    if (std::filesystem::is_regular_file(folder / kLanguageFileName, ec)) return folder;
  }
  return own;
}

}  // namespace quorvel
