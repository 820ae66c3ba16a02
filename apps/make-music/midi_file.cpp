/*
 * Builds the bytes of a format-1 Standard MIDI File from a Song: a header chunk, a conductor track
 * with the title, tempo and meter, then one track for each part in order. Each track starts as a
 * list of events with absolute ticks, and Track sorts them and writes them as delta times, closing
 * with an end-of-track meta event at the song's length. Chunk prefixes data with a big-endian
 * 32-bit length, and Meta prefixes it with a variable-length quantity.
 */
#include "midi_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvel {
namespace {

// One message waiting to be placed in a track: its absolute tick, a tie-break rank for events at
// the same tick, and the raw MIDI or meta bytes.
struct Event {
  int tick;
  int order;  // at the same tick: note-offs before note-ons
  std::string bytes;
};

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Writes a variable-length quantity with 7 bits a byte, most significant group first, and the high
// bit set on every byte but the last. For example, 200 gives 0x48 first, then 0x81 for the
// remaining 1, and reversing them writes 0x81 0x48.
void PutVarLen(std::string& out, std::uint32_t v) {
  std::string reversed(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) reversed += static_cast<char>(0x80 | (v & 0x7F));
  out.append(reversed.rbegin(), reversed.rend());
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::string Meta(int type, const std::string& data) {
  std::string out = Bytes({0xFF, type});
  PutVarLen(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

std::string Chunk(const std::string& type, const std::string& data) {
  std::string out = type;
  Put32(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

std::string Track(std::vector<Event> events, int endTick) {
  // The sort is by tick and then by order, and being stable it keeps insertion order for equal
  // keys, so the notes of a chord stay in the order they were written.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
  std::string data;
  int now = 0;
  for (const Event& e : events) {
    // Deltas are never negative, because the events are sorted by tick.
    PutVarLen(data, static_cast<std::uint32_t>(e.tick - now));
    data += e.bytes;
    now = e.tick;
  }
  // The end of the track goes at endTick, or at delta 0 right after the last event if that event
  // is later.
  PutVarLen(data, static_cast<std::uint32_t>(std::max(0, endTick - now)));
  data += Meta(0x2F, "");
  return Chunk("MTrk", data);
}

std::string Conductor(const Song& song) {
  // The tempo meta event holds microseconds per quarter in three bytes, so 120 beats a minute
  // gives 500000.
  const std::uint32_t microsPerQuarter = 60'000'000u / static_cast<std::uint32_t>(song.tempo);
  int unitPower = 0;
  while ((1 << unitPower) < song.unit) ++unitPower;
  std::vector<Event> events = {
      {0, 0, Meta(0x03, song.title)},
      {0, 1, Meta(0x51, Bytes({int(microsPerQuarter >> 16) & 0xFF, int(microsPerQuarter >> 8) & 0xFF,
                               int(microsPerQuarter) & 0xFF}))},
      {0, 2, Meta(0x58, Bytes({song.beats, unitPower, 24, 8}))},
  };
  return Track(events, song.lengthTicks);
}

std::string PartTrack(const Part& part, int endTick) {
  // The low nibble of a channel message is the channel 0..15, so part channels 1..16 are shifted
  // down by one.
  const int ch = part.channel - 1;
  std::vector<Event> events = {
      {0, 0, Meta(0x03, part.name)},
      {0, 1, Bytes({0xB0 | ch, 7, part.volume})},
      {0, 2, Bytes({0xB0 | ch, 10, part.pan})},
      {0, 3, Bytes({0xB0 | ch, 91, 40})},  // a little hall reverb
      {0, 4, Bytes({0xC0 | ch, part.program})},
  };
  for (const Note& note : part.notes) {
    // Note-offs (rank 5) sort before note-ons (rank 6) at the same tick, so a pitch that ends
    // where it starts again is released before it is struck. Setup events, ranked 0..4, come first
    // at tick 0.
    events.push_back({note.start, 6, Bytes({0x90 | ch, note.pitch, note.velocity})});
    events.push_back({note.start + note.length, 5, Bytes({0x80 | ch, note.pitch, 0})});
  }
  return Track(std::move(events), endTick);
}

}  // namespace

std::string MidiFileBytes(const Song& song) {
  std::string header;
  header += Bytes({0, 1});  // format 1
  // One conductor track plus one for each part; the count, like the format and the ticks per
  // quarter, is written as two big-endian bytes.
  const int tracks = 1 + static_cast<int>(song.parts.size());
  header += Bytes({(tracks >> 8) & 0xFF, tracks & 0xFF, (kTicksPerQuarter >> 8) & 0xFF, kTicksPerQuarter & 0xFF});
  std::string file = Chunk("MThd", header) + Conductor(song);
  for (const Part& part : song.parts) file += PartTrack(part, song.lengthTicks);
  return file;
}

}  // namespace quorvel
