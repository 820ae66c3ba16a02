#pragma once
// The program's folder: where the language file, the rules data, pictures, music and help are.

#include <filesystem>
#include <string_view>

namespace quorvel {

inline constexpr std::string_view kLanguageFileName = "quorvel.ini";

// QUORVEL_HOME when it is set (home, non-empty); otherwise the executable's own folder or
// ../share/quorvel beside it, whichever holds the language file; otherwise the executable's folder.
std::filesystem::path FindProgramFolder(const std::filesystem::path& executable, std::string_view home);

}  // namespace quorvel
