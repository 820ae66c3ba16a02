#pragma once
// What a saved game holds: a 200-byte header a person can read in any text viewer, and the state
// block — the game variables in their stored order — with the checksum that tells a file of this
// version from an edited, damaged or older one.

#include <array>
#include <cstdint>
#include <span>

#include "core/byte_io.h"
#include "engine/game_state.h"
#include "world/map_grid.h"

namespace quorvel {

inline constexpr std::size_t kSavedGameHeaderSize = 200;
// YearLog travels as two String[250]: characters 1..245, then 246..495; the rest is dropped.
inline constexpr std::size_t kYearLogFirstPart = 245;
inline constexpr std::size_t kYearLogStored = 495;

using SavedGameHeader = std::array<std::uint8_t, kSavedGameHeaderSize>;

// The header in Windows-1251: title, year, difficulty, states and humans, kind of game, each line
// ended by LF CR, padded with CR.
SavedGameHeader MakeSavedGameHeader(const GameState& gs);

// Sum over the states' figures, the generals and the map that the loader recomputes.
std::uint64_t StateChecksum(const GameState& gs);

// The state block of gs as it stands, its checksum included. The caller counts the save and sets
// the resume point first.
Bytes EncodeStateBlock(const GameState& gs);

// What the block holds besides the game variables: the map's owners and the stored checksum.
struct BlockTail {
  TMapGrid map{};
  std::uint64_t checksum = 0;
};

// Reads a state block into the saved variables of gs: the resume byte goes to ResumeHuman and the
// stored messages replace MesList. The map is left to the caller, who checks it first. A block that
// ends early raises DecodeError, with gs partly overwritten.
BlockTail DecodeStateBlock(std::span<const std::uint8_t> block, GameState& gs);

// Whether the counts and the indexes of a decoded game stay inside the arrays the engine uses.
bool DescribesAGame(const GameState& gs);

}  // namespace quorvel
