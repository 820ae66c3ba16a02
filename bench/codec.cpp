// Coding and decoding speed of both codecs on 1 MB of text-like and 1 MB of random bytes, in MB/s
// of uncompressed data, by the clock on the wall: the Good coder works on two threads.

#include <benchmark/benchmark.h>

#include <string>

#include "core/cp1251.h"
#include "core/random.h"
#include "persist/compressed_stream.h"

namespace quorvel {
namespace {

// Uses Google Benchmark to time CompressBytes and DecompressBytes in Fast and Good mode. There are
// two fixed 1 MiB inputs: random bytes from seed 7, and report-like text from seed 11. Each input
// is built once, on first use, in a function static and shared by every benchmark that needs it.
// Encoding runs also report the compressed-to-input size ratio. Decoding runs compress once before
// their timed loop.
constexpr std::size_t kInputSize = 1 << 20;

Bytes RandomInput() {
  Random random(7);
  Bytes bytes(kInputSize);
  // The fixed seed yields the same bytes on every run, so results from different runs compare.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random.Int(256));
  return bytes;
}

// Report lines as the game writes them (code page 1251, CR LF): a stock of phrases with changing
// names and numbers.
Bytes TextInput() {
  static const char* const kStates[] = {"Аркадия", "Борея", "Валезия", "Гардия", "Дорания", "Ельтания"};
  static const char* const kPhrases[] = {
      "Урожай собран: %s получила %d тонн зерна.\r\n",
      "Генерал армии %s отступил, потеряв %d солдат.\r\n",
      "Население страны %s выросло до %d человек.\r\n",
      "Учёные %s открыли новую технологию за %d лет.\r\n",
      "Войска %s заняли %d клеток на северной границе.\r\n",
      "Казна %s пополнилась на %d монет после продажи зерна.\r\n"};
  Random random(11);
  std::string text;
  while (text.size() < kInputSize) {
    // Each phrase holds exactly one %s and one %d, so one replacement each fills a line
    // completely.
    std::string line = kPhrases[random.Int(std::size(kPhrases))];
    line.replace(line.find("%s"), 2, kStates[random.Int(std::size(kStates))]);
    line.replace(line.find("%d"), 2, std::to_string(random.Int(100000)));
    // Converted line by line to code page 1251, where each Cyrillic letter is one byte, so the
    // size test counts bytes as stored.
    text += Utf8ToCp1251(line);
  }
  // The loop overshoots 1 MiB by up to one line; the copy keeps exactly kInputSize bytes, cutting
  // the last line short.
  return Bytes(text.begin(), text.begin() + kInputSize);
}

void Encode(benchmark::State& state, const Bytes& input, TCompressMode mode) {
  for (auto _ : state) benchmark::DoNotOptimize(CompressBytes(input, mode));
  // Throughput counts uncompressed input bytes, so MB/s figures compare across modes and between
  // coding and decoding.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
  // One more untimed compression gives the ratio; 0.25 would mean output a quarter the size of the
  // input.
  state.counters["ratio"] = static_cast<double>(CompressBytes(input, mode).size()) / input.size();
}

void Decode(benchmark::State& state, const Bytes& input, TCompressMode mode) {
  // The stream is built before the loop, so only decoding is timed.
  const Bytes stream = CompressBytes(input, mode);
  for (auto _ : state) benchmark::DoNotOptimize(DecompressBytes(stream));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

const Bytes& Text() {
  // A function-local static is built on the first call, which happens before the first timed loop,
  // so building the input is never timed.
  static const Bytes bytes = TextInput();
  return bytes;
}
const Bytes& Noise() {
  static const Bytes bytes = RandomInput();
  return bytes;
}

void BM_FastEncodeText(benchmark::State& s) { Encode(s, Text(), TCompressMode::Fast); }
void BM_FastDecodeText(benchmark::State& s) { Decode(s, Text(), TCompressMode::Fast); }
void BM_FastEncodeRandom(benchmark::State& s) { Encode(s, Noise(), TCompressMode::Fast); }
void BM_FastDecodeRandom(benchmark::State& s) { Decode(s, Noise(), TCompressMode::Fast); }
void BM_GoodEncodeText(benchmark::State& s) { Encode(s, Text(), TCompressMode::Good); }
void BM_GoodDecodeText(benchmark::State& s) { Decode(s, Text(), TCompressMode::Good); }
void BM_GoodEncodeRandom(benchmark::State& s) { Encode(s, Noise(), TCompressMode::Good); }
void BM_GoodDecodeRandom(benchmark::State& s) { Decode(s, Noise(), TCompressMode::Good); }

// Each benchmark reports milliseconds of wall time, not the CPU time of the calling thread.
BENCHMARK(BM_FastEncodeText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FastDecodeText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FastEncodeRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FastDecodeRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GoodEncodeText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GoodDecodeText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GoodEncodeRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GoodDecodeRandom)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvel
