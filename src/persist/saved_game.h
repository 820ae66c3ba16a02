#pragma once
// Saved games: writing the whole game to a file, loading it back to resume the year at the human
// whose turn was interrupted, the automatic save after every turn and the names both kinds of save
// take. The file is the readable header and the state block compressed in Fast mode.

#include <filesystem>
#include <string>

#include "engine/game_context.h"

namespace quorvel {

inline constexpr char kSavedGameExtension[] = ".qrv";

// The "save" folder under the program's folder, created when missing (a failure to create it
// shows when a save is written there).
std::filesystem::path SaveFolder(const std::filesystem::path& programFolder);

// "autosave.qrv" at one computer; in a network game "autosave" followed by "_" and the player name
// of every living human state, in alphabetical order regardless of letter case, then ".qrv".
std::string AutoSaveName(const GameState& gs);

// The name the save dialog proposes: the save folder, the player name of CurrentState, "_" and
// the year.
std::filesystem::path ProposedSaveName(const GameState& gs, const std::filesystem::path& programFolder);

// Checks the game, counts the save and writes the file; a failure is shown to the people and
// leaves any earlier file of that name as it was. A call while another save runs does nothing.
// Returns whether the file was written.
bool SaveGame(GameContext& ctx, const std::filesystem::path& fileName);

// After "&Next" or "&Pass": the automatic save, except at the professional difficulty and on a
// network client. Returns whether a file was written.
bool AutoSave(GameContext& ctx, const std::filesystem::path& programFolder);

// Reads a saved game for the kind of game being loaded (ctx.gs.GameKind, and whether it comes from
// the Internet game hall). A file that cannot be read, is damaged or of another version, or is of
// the wrong kind is refused, with its message shown, and leaves the game as it was; a loaded game
// replaces the saved variables and the map, and the year resumes at ResumeHuman.
bool LoadGame(GameContext& ctx, const std::filesystem::path& fileName, bool internetMode);

}  // namespace quorvel
