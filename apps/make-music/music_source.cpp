/*
 * Parses the music source text into a Song line by line and throws MusicSourceError, carrying the
 * current line number, at the first mistake. Top-level lines set the title, tempo and meter,
 * declare parts, open a section or play sections. Inside a section each "name:" line adds notes
 * for one part, and "end" checks that every written part fills the same whole number of bars.
 * Sections keep their notes relative to their own start; Play copies them into the parts at the
 * song's current length and then extends it, so a section can be played more than once.
 */
#include "music_source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

namespace quorvel {
namespace {

// The channel whose notes all sound for a fixed short time, whatever their written length.
constexpr int kDrumChannel = 10;

// Velocities for dynamic marks; each part starts every section at mf (85).
const std::map<std::string, int> kDynamics = {{"pp", 40}, {"p", 55}, {"mp", 70}, {"mf", 85}, {"f", 100}, {"ff", 115}};

// length is set by CloseSection; cursor counts the ticks each part has written so far, and
// velocity is each part's current dynamic, both carried across that part's lines within the
// section.
struct Section {
  int length = 0;
  std::map<std::string, std::vector<Note>> notes;  // by part, starts relative to the section
  std::map<std::string, int> cursor;              // how far each part has been written
  std::map<std::string, int> velocity;
};

class Parser {
 public:
  Song Parse(const std::string& text);

 private:
  // The message carries line_, so a mistake found after the text ends reports the last line.
  [[noreturn]] void Fail(const std::string& what) const {
    throw MusicSourceError("line " + std::to_string(line_) + ": " + what);
  }
  int Number(const std::string& word, int low, int high) const;
  // Ticks in one bar are the beats times a whole note divided by the unit: 3/4 gives 3*1920/4 =
  // 1440, and 6/8 gives 6*1920/8 = 1440.
  int BarTicks() const { return song_.beats * kTicksPerQuarter * 4 / song_.unit; }
  Part* FindPart(const std::string& name);
  void ReadPart(std::istringstream& words);
  void ReadNotes(const std::string& part, std::istringstream& words);
  int ReadLength(const std::string& text, int previous) const;
  int ReadPitch(const std::string& text) const;
  void CloseSection();
  void Play(const std::string& name);

  Song song_;
  int line_ = 0;
  std::map<std::string, Section> sections_;
  std::string open_;  // the section being written, if any
};

// The whole word must be digits of one number in range, so "12x" fails the used check; stoi's
// invalid_argument and out_of_range both derive from logic_error.
int Parser::Number(const std::string& word, int low, int high) const {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::logic_error&) {
    Fail("\"" + word + "\" is not a number");
  }
  if (used != word.size() || value < low || value > high)
    Fail("\"" + word + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// Linear search by name. The pointer points into song_.parts, so it holds only until another part
// is pushed.
Part* Parser::FindPart(const std::string& name) {
  for (Part& part : song_.parts)
    if (part.name == name) return &part;
  return nullptr;
}

// part <name> program <0..127> channel <1..16> [volume <0..127>] [pan <0..127>]
void Parser::ReadPart(std::istringstream& words) {
  Part part;
  // Part names must be unique, because notes and sections find parts by name.
  if (!(words >> part.name) || FindPart(part.name)) Fail("part needs a new name");
  bool hasChannel = false;
  for (std::string key, value; words >> key;) {
    if (!(words >> value)) Fail(key + " needs a value");
    if (key == "program") part.program = Number(value, 0, 127);
    else if (key == "channel") part.channel = Number(value, 1, 16), hasChannel = true;
    else if (key == "volume") part.volume = Number(value, 0, 127);
    else if (key == "pan") part.pan = Number(value, 0, 127);
    else Fail("unknown part setting \"" + key + "\"");
  }
  // Program, volume and pan may be left out and keep Part's defaults, but a channel is required.
  if (!hasChannel) Fail("part " + part.name + " needs a channel");
  song_.parts.push_back(part);
}

// 1 2 4 8 16 32, then "." for dotted, or "t" for a triplet.
int Parser::ReadLength(const std::string& text, int previous) const {
  // An empty text means the note word had no "/", so the note keeps the length of the note before
  // it on the line.
  if (text.empty()) return previous;
  std::string digits = text;
  const char mark = digits.back();
  if (mark == '.' || mark == 't') digits.pop_back();
  const int division = Number(digits, 1, 32);
  // A whole note is 1920 ticks, so a division such as 7 leaves a remainder and is rejected, while
  // 3 is accepted.
  if ((kTicksPerQuarter * 4) % division != 0) Fail("length /" + text + " does not divide a whole note");
  int ticks = kTicksPerQuarter * 4 / division;
  // Dotted adds half: "8." gives 240 + 120 = 360. A triplet takes two thirds: "8t" gives 240*2/3 =
  // 160.
  if (mark == '.') ticks += ticks / 2;
  if (mark == 't') ticks = ticks * 2 / 3;
  return ticks;
}

// c4 is middle C (60); a letter, then "#" or "b", then the octave.
int Parser::ReadPitch(const std::string& text) const {
  static const std::map<char, int> steps = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
  if (text.empty() || !steps.count(text[0])) Fail("\"" + text + "\" is not a note");
  int pitch = steps.at(text[0]);
  std::size_t at = 1;
  // "b" is read as a flat only when at least one character follows it, and the rest must then be
  // the octave.
  if (at < text.size() && text[at] == '#') ++pitch, ++at;
  else if (at + 1 < text.size() && text[at] == 'b') --pitch, ++at;
  // The octave adds 12*(n+1): c4 gives 60 and a4 gives 9 + 60 = 69.
  pitch += 12 * (Number(text.substr(at), 0, 8) + 1);
  if (pitch > 127) Fail("\"" + text + "\" is too high");
  return pitch;
}

void Parser::ReadNotes(const std::string& name, std::istringstream& words) {
  const Part* part = FindPart(name);
  if (!part) Fail("unknown part \"" + name + "\"");
  // The entry already exists, because the section line created it.
  Section& section = sections_[open_];
  int& cursor = section.cursor[name];
  // try_emplace sets mf only the first time this part appears in the section; later lines keep the
  // last dynamic.
  int& velocity = section.velocity.try_emplace(name, kDynamics.at("mf")).first->second;
  // The length goes back to a quarter at the start of every line.
  int length = kTicksPerQuarter;
  for (std::string word; words >> word;) {
    if (word == "|") {
      // A bar line adds no time; it only checks that the cursor sits on a bar boundary.
      if (cursor % BarTicks() != 0) Fail("bar line in the middle of a bar of " + name);
      continue;
    }
    if (kDynamics.count(word)) {
      velocity = kDynamics.at(word);
      continue;
    }
    const auto slash = word.find('/');
    length = ReadLength(slash == std::string::npos ? "" : word.substr(slash + 1), length);
    const std::string pitches = word.substr(0, slash);
    if (pitches != "r") {
      std::stringstream chord(pitches);
      // A chord such as "c4+e4+g4" gives three notes at the same cursor, and the cursor then moves
      // once; "r" writes nothing but still advances it.
      for (std::string pitch; std::getline(chord, pitch, '+');) {
        // The first beat of a bar gets 6 more velocity, capped at 127, so mf becomes 91.
        const bool downbeat = cursor % BarTicks() == 0;
        // Other parts sound 92% of the written length, at least 1 tick: a quarter of 480 sounds
        // 441; drums sound 60.
        const int sounding = part->channel == kDrumChannel ? kTicksPerQuarter / 8 : std::max(1, length * 92 / 100);
        section.notes[name].push_back({cursor, sounding, ReadPitch(pitch), std::min(127, velocity + (downbeat ? 6 : 0))});
      }
    }
    cursor += length;
  }
}

void Parser::CloseSection() {
  Section& section = sections_[open_];
  // The section's length is the longest part; a part with no line in the section has no cursor
  // entry and stays silent there.
  for (const auto& [name, cursor] : section.cursor) section.length = std::max(section.length, cursor);
  for (const auto& [name, cursor] : section.cursor)
    if (cursor != section.length) Fail("section " + open_ + ": part " + name + " is shorter than the others");
  // An empty section, or one ending partway through a bar, is rejected.
  if (section.length == 0 || section.length % BarTicks() != 0) Fail("section " + open_ + " is not whole bars");
  // Clearing open_ sends the following lines back to the top-level words.
  open_.clear();
}

void Parser::Play(const std::string& name) {
  if (!sections_.count(name)) Fail("unknown section \"" + name + "\"");
  const Section& section = sections_.at(name);
  for (const auto& [partName, notes] : section.notes)
    for (Note note : notes) {
      // The section's notes are shifted by the song's current length, so sections follow one after
      // another in the order they are played.
      note.start += song_.lengthTicks;
      // Never null: ReadNotes only stores notes under names of declared parts.
      FindPart(partName)->notes.push_back(note);
    }
  song_.lengthTicks += section.length;
}

Song Parser::Parse(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    ++line_;
    // A comment starts with "#" after a blank; a "#" right after a letter is a sharp.
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
      if (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1]))) {
        line.erase(at);
        break;
      }
    std::istringstream words(line);
    std::string word;
    // Lines that are blank or hold only a comment are skipped.
    if (!(words >> word)) continue;
    if (!open_.empty()) {
      if (word == "end") CloseSection();
      else if (word.back() == ':') ReadNotes(word.substr(0, word.size() - 1), words);
      else Fail("expected \"part:\" or \"end\" inside section " + open_);
    } else if (word == "title") {
      // The rest of the line, without its leading blanks, becomes the title.
      std::getline(words >> std::ws, song_.title);
    } else if (word == "tempo") {
      // With no value, word stays "tempo" and Number rejects it.
      words >> word;
      song_.tempo = Number(word, 20, 300);
    } else if (word == "meter") {
      words >> word;
      const auto slash = word.find('/');
      if (slash == std::string::npos) Fail("meter is beats/unit");
      song_.beats = Number(word.substr(0, slash), 1, 16);
      song_.unit = Number(word.substr(slash + 1), 1, 16);
      // unit & (unit - 1) is zero only for powers of two: 8 & 7 = 0, but 6 & 5 = 4.
      if (song_.unit & (song_.unit - 1)) Fail("the meter's unit must be a power of two");
    } else if (word == "part") {
      ReadPart(words);
    } else if (word == "section") {
      if (!(words >> open_) || sections_.count(open_)) Fail("section needs a new name");
      // Creates the empty entry at once, so a second section with this name fails and ReadNotes
      // finds the entry.
      sections_[open_];
    } else if (word == "play") {
      while (words >> word) Play(word);
    } else {
      Fail("unknown word \"" + word + "\"");
    }
  }
  if (!open_.empty()) Fail("section " + open_ + " has no end");
  // A source must play at least one section.
  if (song_.lengthTicks == 0) Fail("nothing is played");
  return song_;
}

}  // namespace

// Every call uses a new Parser, so no state carries over between texts.
Song ParseMusicSource(const std::string& text) { return Parser().Parse(text); }

}  // namespace quorvel
