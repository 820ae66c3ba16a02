/*
 * Parses a Standard MIDI File byte by byte and sums up its format, track count, sounding notes and
 * playing time, throwing MidiError at the first structural fault. A Cursor walks a byte range and
 * checks the bounds of every read. ReadMidi uses one Cursor over the whole file for the header and
 * chunk tags, and hands each MTrk body to ReadTrack in a Cursor limited to that chunk. ReadTrack
 * adds notes to the shared summary and writes tempo changes into a tick-keyed map shared by all
 * tracks. ReadMidi then turns that map and the latest end tick into seconds.
 */
#include "midi_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace quorvel {
namespace {

// Holds a reference to the bytes, so the string must outlive the cursor; any read past end_ throws
// instead of returning a value.
class Cursor {
 public:
  Cursor(const std::string& bytes, std::size_t begin, std::size_t end) : bytes_(bytes), at_(begin), end_(end) {}
  bool AtEnd() const { return at_ >= end_; }
  int Byte() {
    if (AtEnd()) throw MidiError("data runs past the end of its chunk");
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  // Big-endian: the bytes 0x07 0xA1 0x20 give 500000.
  std::uint32_t Fixed(int count) {
    std::uint32_t v = 0;
    while (count--) v = v << 8 | static_cast<std::uint32_t>(Byte());
    return v;
  }
  // Seven bits a byte, with the high bit meaning more bytes follow: 0x81 0x00 gives 1 << 7 = 128;
  // a fifth continuation byte throws.
  std::uint32_t VarLen() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const int b = Byte();
      v = v << 7 | static_cast<std::uint32_t>(b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    throw MidiError("variable-length number longer than four bytes");
  }
  void Skip(std::uint32_t count) {
    // Compares count against the bytes left instead of adding it to at_, so a huge count cannot
    // wrap the position.
    if (count > end_ - at_) throw MidiError("data runs past the end of its chunk");
    at_ += count;
  }
  std::size_t At() const { return at_; }

 private:
  const std::string& bytes_;
  std::size_t at_;
  std::size_t end_;
};

std::string Tag(Cursor& c) {
  std::string tag;
  for (int i = 0; i < 4; ++i) tag += static_cast<char>(c.Byte());
  return tag;
}

// Reads one track; notes its tempo changes (tick → microseconds a quarter) and its last tick.
long ReadTrack(Cursor& c, MidiSummary& summary, std::map<long, std::uint32_t>& tempos) {
  long tick = 0;
  int status = 0;
  for (;;) {
    // Delta times accumulate, so tick is absolute within this track.
    tick += c.VarLen();
    int first = c.Byte();
    if (first == 0xFF) {
      const int type = c.Byte();
      const std::uint32_t length = c.VarLen();
      if (type == 0x2F) {
        // End-of-track must be empty and sit exactly at the chunk end, which rejects chunks that
        // hold bytes after it.
        if (length != 0 || !c.AtEnd()) throw MidiError("end of track is not the track's last event");
        return tick;
      }
      if (type == 0x51) {
        if (length != 3) throw MidiError("tempo event of the wrong length");
        // A later tempo at the same tick, from any track, replaces an earlier one.
        tempos[tick] = c.Fixed(3);
      } else {
        c.Skip(length);
      }
      continue;
    }
    if (first == 0xF0 || first == 0xF7) {
      c.Skip(c.VarLen());
      continue;
    }
    // A status byte is remembered for running status; otherwise the byte just read is already the
    // first data byte.
    if (first & 0x80) {
      status = first;
      first = c.Byte();
    } else if (!status) {
      throw MidiError("running status without a status byte");
    }
    const int kind = status & 0xF0;
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte; other channel
    // messages carry two.
    const int second = (kind == 0xC0 || kind == 0xD0) ? 0 : c.Byte();
    if ((first | second) & 0x80) throw MidiError("data byte above 127");
    // A note-on with velocity 0 acts as a note-off, so only nonzero velocities are counted.
    if (kind == 0x90 && second > 0) ++summary.notes;
  }
}

}  // namespace

MidiSummary ReadMidi(const std::string& bytes) {
  Cursor file(bytes, 0, bytes.size());
  if (Tag(file) != "MThd" || file.Fixed(4) != 6) throw MidiError("no MThd header of six bytes");
  MidiSummary summary;
  summary.format = static_cast<int>(file.Fixed(2));
  summary.tracks = static_cast<int>(file.Fixed(2));
  const std::uint32_t division = file.Fixed(2);
  if (summary.format > 2 || summary.tracks < 1) throw MidiError("unknown format or no tracks");
  // A set top bit means SMPTE time rather than ticks a quarter, which the seconds sum cannot use.
  if (division == 0 || division & 0x8000) throw MidiError("division must be ticks a quarter note");

  // The MIDI default of 500000 microseconds a quarter holds until the first tempo event.
  std::map<long, std::uint32_t> tempos = {{0, 500000}};
  long lastTick = 0;
  for (int t = 0; t < summary.tracks; ++t) {
    if (Tag(file) != "MTrk") throw MidiError("track " + std::to_string(t) + " has no MTrk chunk");
    const std::uint32_t length = file.Fixed(4);
    // Clamped to the bytes present, so the cursor never reaches past the string even before the
    // length is checked.
    Cursor track(bytes, file.At(), file.At() + std::min<std::size_t>(length, bytes.size() - file.At()));
    if (length > bytes.size() - file.At()) throw MidiError("track " + std::to_string(t) + " is cut short");
    // Tracks play together, so the piece lasts until the latest end-of-track tick among them.
    lastTick = std::max(lastTick, ReadTrack(track, summary, tempos));
    file.Skip(length);
  }
  if (!file.AtEnd()) throw MidiError("bytes after the last track");

  // Each tempo holds from its tick until the next tempo or lastTick. With division 480, 960 ticks
  // at 500000 add 960 / 480 × 0.5 = 1 second. Tempos at or after lastTick add nothing.
  for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
    const long until = std::next(it) == tempos.end() ? lastTick : std::min(lastTick, std::next(it)->first);
    summary.seconds += static_cast<double>(until - it->first) / division * it->second / 1e6;
  }
  return summary;
}

}  // namespace quorvel
