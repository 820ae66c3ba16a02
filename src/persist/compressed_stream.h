#pragma once
// The compression component: turns a byte stream into a self-describing compressed stream and
// back. A stream is a 4-byte signature ("WRZL" for Fast, "!HZL" for Good), the uncompressed
// length (signed 32-bit little-endian), then the payload: LZRW1/KH blocks of 32768 input bytes,
// each after its 2-byte length, for Fast; one LZH bit stream for Good.

#include <cstdint>
#include <span>

#include "core/byte_io.h"
#include "persist/lzh.h"
#include "persist/lzrw1kh.h"
#include "persist/streams.h"

namespace quorvel {

enum class TCompressMode : std::uint8_t { Good = 0, Fast = 1, Auto = 2 };

class Tlzrw1 {
 public:
  TCompressMode CompressMode = TCompressMode::Good;
  // Percent used by Advise: Fast pays off when its samples shrink below this share.
  int Threshold = 40;

  // Compresses the input from its position to its end onto the output at its position; returns
  // the bytes written, header included. Auto asks Advise for this call only.
  std::int64_t Compress(Stream& input, Stream& output);
  // Decompresses the stream at the input's position, whatever CompressMode says; returns the
  // bytes written. Damaged input raises ELzrw1Exception.
  std::int64_t Decompress(Stream& input, Stream& output);
  // Recommends Fast or Good for the input by coding two samples with LZRW1/KH; the input's
  // position is kept.
  TCompressMode Advise(Stream& input);

 private:
  TLZR lzr_;
  TLZH lzh_;
};

// Whole-buffer forms for callers that hold their data in memory.
Bytes CompressBytes(std::span<const std::uint8_t> data, TCompressMode mode);
Bytes DecompressBytes(std::span<const std::uint8_t> stream);

}  // namespace quorvel
