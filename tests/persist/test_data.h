/*
 * Inline helpers for the compression tests: ReadVector loads a named file from the vectors folder
 * under QUORVEL_TEST_DATA, and three generators build inputs of an exact size from a seed. Noise
 * draws every byte independently, Text joins stock words and numbers, and Runs repeats single
 * values. Each generator seeds its own Random, so the same arguments give the same bytes on every
 * call.
 */
#pragma once
// Shared helpers of the compression tests: reading the golden vectors and making inputs.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/byte_io.h"
#include "core/random.h"

namespace quorvel::test {

inline Bytes ReadVector(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(QUORVEL_TEST_DATA) / "vectors" / name;
  std::ifstream file(path, std::ios::binary);
  // A missing vector throws rather than reading as empty, so it cannot pass as the "empty" case.
  if (!file) throw std::runtime_error("missing test vector " + path.string());
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

inline Bytes Noise(std::size_t size, std::uint64_t seed) {
  Random random(seed);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random.Int(256));
  return bytes;
}

// Sentences from a small stock with changing numbers: the kind of text games and messages hold.
inline Bytes Text(std::size_t size, std::uint64_t seed) {
  static const char* const kWords[] = {"the ",    "army ",  "of ",     "state ", "grain ",  "harvest ",
                                       "general ", "moves ", "against ", "north ", "border ", "year ",
                                       "peasants ", "sold ", "science ", "rises ", ". ",     ", "};
  Random random(seed);
  Bytes bytes;
  while (bytes.size() < size) {
    // A number below 2000 replaces the word whenever Int(8) returns 0.
    const std::string word = random.Int(8) == 0 ? std::to_string(random.Int(2000)) + " "
                                                : kWords[random.Int(std::size(kWords))];
    bytes.insert(bytes.end(), word.begin(), word.end());
  }
  // The last word may run past the size, so the result is cut to it, possibly mid-word.
  bytes.resize(size);
  return bytes;
}

inline Bytes Runs(std::size_t size, std::uint64_t seed) {
  Random random(seed);
  Bytes bytes;
  while (bytes.size() < size) bytes.insert(bytes.end(), 1 + random.Int(5000), static_cast<std::uint8_t>(random.Int(4)));
  bytes.resize(size);
  return bytes;
}

}  // namespace quorvel::test
