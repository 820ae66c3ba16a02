#pragma once
// Reads a Standard MIDI File strictly enough to tell a valid one from a broken one.

#include <stdexcept>
#include <string>

namespace quorvel {

struct MidiSummary {
  int format = 0;
  int tracks = 0;
  int notes = 0;          // note-on events with a velocity
  double seconds = 0;     // to the last event, by the tempo map
};

class MidiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

MidiSummary ReadMidi(const std::string& bytes);

}  // namespace quorvel
