#pragma once
// LZH coder: LZSS over a 4096-byte ring whose literals and match lengths are coded with an
// adaptive Huffman code and whose match positions with a fixed prefix code (the LZHUF scheme).

#include <cstdint>

#include "persist/lzh_bits.h"

namespace quorvel {

class TLZH {
 public:
  // Codes the whole input; returns the number of input bytes coded. An empty input writes nothing.
  // Inputs longer than 32 KB are coded with a second thread where the process may run on two
  // processors; the output is the same either way.
  std::uint64_t Encode(const ChunkSource& read, const ChunkSink& write);

  // Decodes symbols until at least `length` bytes are produced (past the end of the input it reads
  // zero bits). Returns the bytes produced: more than `length` only when damaged input ends in a
  // match that runs past it.
  std::uint64_t Decode(std::uint64_t length, const ChunkSink& write, const ChunkSource& read);
};

}  // namespace quorvel
