// make-music SOURCE OUT.mid
// Turns a readable music source of data/music into a Standard MIDI File.

#include <fstream>
#include <iostream>
#include <sstream>

#include "midi_file.h"
#include "music_source.h"

// Exit code 2 is for wrong usage, and 1 for any read, parse or write failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-music SOURCE OUT.mid\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make-music: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  // Reads the whole file into one string, because the parser takes the full text.
  text << in.rdbuf();
  try {
    const std::string bytes = quorvel::MidiFileBytes(quorvel::ParseMusicSource(text.str()));
    std::ofstream out(argv[2], std::ios::binary);
    // An output file that cannot be opened also fails this write, so both cases are reported as
    // "cannot write".
    if (!(out << bytes)) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make-music: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
