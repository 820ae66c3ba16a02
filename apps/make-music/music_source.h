#pragma once
// Reads the readable music source of data/music (its grammar is described in data/music/README.md).

#include <stdexcept>
#include <string>

#include "song.h"

namespace quorvel {

class MusicSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws MusicSourceError with the line number of the first mistake.
Song ParseMusicSource(const std::string& text);

}  // namespace quorvel
