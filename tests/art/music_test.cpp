/*
 * Checks the shipped music. The play list in the data ini must hold three valid MIDI pieces of one
 * to three minutes, and the reader must reject damaged copies. Each committed .mid must match the
 * one built from its .music source, and each piece must render through fluidsynth to audible
 * sound. PlayList and ReadBytes feed the tests, and Measure reads the rendered WAV.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ini_file.h"
#include "midi_reader.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
const fs::path kData = QUORVEL_DATA_DIR;

// Gives an empty string when the file cannot be opened, which ReadMidi then rejects.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Entries are keys 0 to Count-1 of the Music section; a missing Count gives -1 and so an empty
// list.
std::vector<fs::path> PlayList() {
  const IniFile ini(kData / "quorvel.ini");
  std::vector<fs::path> files;
  for (int i = 0; i < ini.ReadInteger("Music", "Count", -1); ++i)
    files.push_back(kData / ini.ReadString("Music", std::to_string(i), ""));
  return files;
}

TEST(Music, PlayListHoldsThreeValidPiecesOfOneToThreeMinutes) {
  const std::vector<fs::path> files = PlayList();
  ASSERT_EQ(files.size(), 3u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(fs::is_regular_file(file));
    const MidiSummary midi = ReadMidi(ReadBytes(file));
    EXPECT_EQ(midi.format, 1);
    EXPECT_GE(midi.tracks, 2);
    EXPECT_GT(midi.notes, 100);
    EXPECT_GE(midi.seconds, 60);
    EXPECT_LE(midi.seconds, 180);
  }
}

TEST(Music, ReaderRejectsBrokenFiles) {
  const std::string good = ReadBytes(PlayList().front());
  // Each damage trips one check: the header tag, a last track longer than the bytes left, a broken
  // end-of-track, and a header with no length.
  const std::string wrongHeader = "MThx" + good.substr(4);
  const std::string cutShort = good.substr(0, good.size() - 10);
  std::string noEnd = good;
  noEnd[noEnd.size() - 2] = 0x01;  // the last end-of-track becomes a text event running past the end
  for (const std::string& broken : {wrongHeader, cutShort, noEnd, std::string("MThd")})
    EXPECT_THROW(ReadMidi(broken), MidiError);
}

TEST(Music, ShippedFilesMatchTheirSources) {
  int compared = 0;
  // Walks the .music sources, so a built file without a source is never compared.
  for (const auto& item : fs::directory_iterator(kData / "music")) {
    if (item.path().extension() != ".music") continue;
    const std::string name = item.path().stem().string() + ".mid";
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(fs::path(QUORVEL_BINARY_DIR) / "music" / name), ReadBytes(kData / "music" / name))
        << "data/music/" << name << " is older than its source: build the target update-music and commit it";
    ++compared;
  }
  EXPECT_EQ(compared, 3);
}

// Peak and loudness of a 16-bit PCM WAV file.
struct Loudness {
  int peak = 0;
  double rms = 0;
};

std::uint32_t Byte(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 | Byte(bytes, at + 3) << 24;
}

Loudness Measure(const std::string& wav) {
  Loudness loud;
  // Steps over chunks by their size plus one pad byte when the size is odd: a 9-byte chunk at 12
  // puts the next chunk at 12 + 8 + 9 + 1 = 30.
  for (std::size_t at = 12; at + 8 <= wav.size(); at += 8 + Le32(wav, at + 4) + (Le32(wav, at + 4) & 1)) {
    if (wav.compare(at, 4, "data") != 0) continue;  // chunks after "RIFF", size, "WAVE"
    // Clamped to the file size, so a truncated data chunk is measured as far as it goes.
    const std::size_t end = std::min<std::size_t>(wav.size(), at + 8 + Le32(wav, at + 4));
    double sum = 0;
    std::size_t samples = 0;
    // Reads signed 16-bit little-endian samples; the channels of a stereo file are counted
    // together, and an odd trailing byte is skipped.
    for (std::size_t i = at + 8; i + 1 < end; i += 2, ++samples) {
      const int s = static_cast<std::int16_t>(Byte(wav, i) | Byte(wav, i + 1) << 8);
      loud.peak = std::max(loud.peak, std::abs(s));
      sum += static_cast<double>(s) * s;
    }
    // rms is the square root of the mean squared sample; only the first data chunk is measured.
    loud.rms = samples ? std::sqrt(sum / samples) : 0;
    break;
  }
  return loud;
}

TEST(Music, EveryPieceSoundsThroughTheSynthesizer) {
  const fs::path soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  const std::string synth = FLUIDSYNTH_PROGRAM;
  // Skips instead of failing where the synthesizer or the sound font is absent.
  if (synth.empty() || !fs::exists(soundFont)) GTEST_SKIP() << "fluidsynth or the TimGM6mb sound font is not installed";
  for (const fs::path& file : PlayList()) {
    SCOPED_TRACE(file.string());
    const fs::path wav = fs::temp_directory_path() / ("quorvel-" + file.stem().string() + ".wav");
    // Paths are single-quoted for the shell and all output is discarded, so only the exit status
    // reports a failure.
    const std::string command = "'" + synth + "' -ni -q -r 22050 -F '" + wav.string() + "' '" +
                                soundFont.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Loudness loud = Measure(ReadBytes(wav));
    fs::remove(wav);
    // On the 16-bit scale that tops out at 32767, these floors tell a silent or near-silent render
    // from music.
    EXPECT_GT(loud.peak, 1000);
    EXPECT_GT(loud.rms, 100);
  }
}

}  // namespace
}  // namespace quorvel
