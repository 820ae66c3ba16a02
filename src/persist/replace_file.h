#pragma once
// Writing a file so that a crash, a full disk or a failing write never leaves half of it: the
// bytes go to a temporary file beside the target, which is renamed over the target only once every
// byte is on disk.

#include <cstdint>
#include <filesystem>
#include <span>

namespace quorvel {

// Throws std::system_error naming the file when any step fails; the target is then untouched and
// the temporary file removed.
void ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace quorvel
