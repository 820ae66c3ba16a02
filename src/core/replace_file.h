#pragma once
// Writing a file so that a crash, a full disk or a failing write never leaves half of it: the
// bytes go to a temporary file beside the target, which is renamed over the target only once every
// byte has been written and the file closed without error. There is no fsync: it would cost more
// than writing a whole saved game, and ext4 and btrfs already write a file's data before a rename
// that makes it replace another.

#include <cstdint>
#include <filesystem>
#include <span>

namespace quorvel {

// Throws std::system_error naming the file when any step fails; the target is then untouched and
// the temporary file removed.
void ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace quorvel
