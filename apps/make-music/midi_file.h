#pragma once
// Writes a song as a Standard MIDI File, format 1: a conductor track, then one track a part.

#include <string>

#include "song.h"

namespace quorvel {

std::string MidiFileBytes(const Song& song);

}  // namespace quorvel
