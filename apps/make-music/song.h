#pragma once
// A piece of music as the generator understands it: a tempo, a meter and parts of timed notes.

#include <string>
#include <vector>

namespace quorvel {

inline constexpr int kTicksPerQuarter = 480;

struct Note {
  int start = 0;     // ticks from the beginning
  int length = 0;    // ticks sounding
  int pitch = 60;    // MIDI key, 60 = c4
  int velocity = 80;
};

struct Part {
  std::string name;
  int program = 0;   // General MIDI instrument 0..127
  int channel = 1;   // 1..16; 10 is percussion
  int volume = 100;
  int pan = 64;
  std::vector<Note> notes;
};

struct Song {
  std::string title;
  int tempo = 120;   // quarter notes a minute
  int beats = 4;     // meter beats / unit
  int unit = 4;
  int lengthTicks = 0;
  std::vector<Part> parts;
};

}  // namespace quorvel
