/*
 * Implements Tlzrw1 on top of two coders. Fast runs TLZR block by block through a fixed pair of
 * buffers, while Good hands the stream to TLZH through a read callback and a write callback.
 * Compress writes an 8-byte header of signature and length, then the payload. Decompress picks the
 * coder from the signature alone and checks that the bytes produced equal the stored length.
 * Advise codes two sample blocks with TLZR and puts the input back where it found it. Read, write,
 * position and allocation failures surface as ELzrw1Exception.
 */
#include "persist/compressed_stream.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "core/format.h"
#include "persist/compression_errors.h"

namespace quorvel {
namespace {

constexpr std::size_t kBlockSize = TLZR::kBlockSize;
constexpr std::size_t kMaxBlockLength = kBlockSize + 1;  // stored block: flag byte and the data
// Sixteen bytes of slack over a block, so a coded block a little longer than its input still fits
// either buffer.
constexpr std::size_t kBufferSize = kBlockSize + 16;
constexpr std::array<std::uint8_t, 4> kFastSignature = {'W', 'R', 'Z', 'L'};
constexpr std::array<std::uint8_t, 4> kGoodSignature = {'!', 'H', 'Z', 'L'};

// The input and output buffers of one call.
struct IoBuffers {
  // A function try block turns a failed allocation into ELzrw1Exception carrying the caller's
  // message; the buffers start uninitialised.
  explicit IoBuffers(const char* failure) try
      : in(std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize)),
        out(std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize)) {
  } catch (const std::bad_alloc&) {
    throw ELzrw1Exception(failure);
  }
  // A view of the first size bytes of the input buffer; size must not exceed kBufferSize, which
  // kMaxBlockLength respects.
  std::span<std::uint8_t> InBlock(std::size_t size) { return {in.get(), size}; }
  std::span<std::uint8_t> Out() { return {out.get(), kBufferSize}; }

  std::unique_ptr<std::uint8_t[]> in;
  std::unique_ptr<std::uint8_t[]> out;
};

void WriteAll(Stream& output, std::span<const std::uint8_t> bytes) {
  if (output.Write(bytes) != bytes.size()) throw ELzrw1Exception(lzrw1_text::kWriteError);
}

void ReadExact(Stream& input, std::span<std::uint8_t> into) {
  // Any count other than the full size, end of stream included, is an error.
  if (input.Read(into) != static_cast<std::int64_t>(into.size())) throw ELzrw1Exception(lzrw1_text::kReadError);
}

// Returns the input's position after checking that both positions are known.
std::int64_t CheckPositions(Stream& input, Stream& output) {
  // A negative position means the stream cannot report one; the output's position is only checked,
  // not returned.
  const std::int64_t start = input.Position();
  if (start < 0) throw ELzrw1Exception(lzrw1_text::kBadInputPosition);
  if (output.Position() < 0) throw ELzrw1Exception(lzrw1_text::kBadOutputPosition);
  return start;
}

// Reads the next piece of input for the LZH coder into the input buffer.
ChunkSource LzhReader(Stream& input, IoBuffers& buffers) {
  // The callback holds references to input and buffers, so it is valid only inside the call that
  // made it, and each read overwrites the span the previous read returned.
  return [&input, &buffers] {
    const std::int64_t got = input.Read(buffers.InBlock(kBlockSize));
    if (got < 0) throw ELzrw1Exception(lzrw1_text::kLzhReadError);
    return std::span<const std::uint8_t>(buffers.in.get(), static_cast<std::size_t>(got));
  };
}

std::int64_t CompressFast(TLZR& coder, Stream& input, Stream& output, IoBuffers& buffers) {
  std::int64_t written = 0;
  for (;;) {
    const std::int64_t got = input.Read(buffers.InBlock(kBlockSize));
    if (got < 0) throw ELzrw1Exception(lzrw1_text::kLzrReadError);
    const std::size_t length = coder.Encode(buffers.InBlock(static_cast<std::size_t>(got)), buffers.Out());
    // The coded length goes first, as two little-endian bytes.
    const std::array<std::uint8_t, 2> prefix = {static_cast<std::uint8_t>(length),
                                                static_cast<std::uint8_t>(length >> 8)};
    WriteAll(output, prefix);
    WriteAll(output, {buffers.out.get(), length});
    written += static_cast<std::int64_t>(prefix.size() + length);
    // A short read marks the last block, so an input that is an exact multiple of the block size
    // ends with an empty block: 65536 bytes give blocks of 32768, 32768 and 0 input bytes.
    if (got != static_cast<std::int64_t>(kBlockSize)) return written;
  }
}

std::int64_t CompressGood(TLZH& coder, Stream& input, Stream& output, IoBuffers& buffers) {
  std::int64_t written = 0;
  coder.Encode(LzhReader(input, buffers), [&](std::span<const std::uint8_t> chunk) {
    WriteAll(output, chunk);
    written += static_cast<std::int64_t>(chunk.size());
  });
  return written;
}

std::int64_t DecompressFast(Stream& input, Stream& output, std::int64_t length, IoBuffers& buffers) {
  std::int64_t total = 0;
  for (;;) {
    std::array<std::uint8_t, 2> prefix;
    ReadExact(input, prefix);
    const std::size_t blockLength = prefix[0] | prefix[1] << 8;
    // Rejected before reading, so the block always fits the input buffer.
    if (blockLength > kMaxBlockLength) {
      throw ELzrw1Exception(Format("Lzrw1 (decompression LZRW1/KH) : block length %d is above %d !",
                                   {static_cast<std::int64_t>(blockLength), std::int64_t{kMaxBlockLength}}));
    }
    const auto block = buffers.InBlock(blockLength);
    ReadExact(input, block);
    const std::size_t produced = TLZR::Decode(block, buffers.Out());
    total += static_cast<std::int64_t>(produced);
    // Checked before writing, so no more than the stored length ever reaches the output.
    if (total > length) throw ELzrw1Exception(lzrw1_text::kFastSizeMismatch);
    WriteAll(output, {buffers.out.get(), produced});
    // Mirrors the writer: the first block that decodes to less than a full block is the last one.
    if (produced != kBlockSize) break;
  }
  // A stream that ends short of the stored length fails here.
  if (total != length) throw ELzrw1Exception(lzrw1_text::kFastSizeMismatch);
  return total;
}

std::int64_t DecompressGood(TLZH& coder, Stream& input, Stream& output, std::int64_t length, IoBuffers& buffers) {
  const std::uint64_t produced = coder.Decode(
      static_cast<std::uint64_t>(length), [&](std::span<const std::uint8_t> chunk) { WriteAll(output, chunk); },
      LzhReader(input, buffers));
  // The LZH coder is told the length up front and must produce exactly that many bytes.
  if (produced != static_cast<std::uint64_t>(length)) throw ELzrw1Exception(lzrw1_text::kGoodSizeMismatch);
  return length;
}

}  // namespace

std::int64_t Tlzrw1::Compress(Stream& input, Stream& output) {
  // Auto is resolved before anything is written, and Advise puts the input back where it was.
  const TCompressMode mode = CompressMode == TCompressMode::Auto ? Advise(input) : CompressMode;
  IoBuffers buffers(lzrw1_text::kNoBufferMemory);
  const std::int64_t size = input.Size();
  if (size < 0) throw ELzrw1Exception(lzrw1_text::kNoInputSize);
  // The stored length is what is left from the position, so that a stream compressed from the
  // middle of its input still decodes to what was compressed.
  const std::int64_t length = std::max<std::int64_t>(size - CheckPositions(input, output), 0);
  if (length > kMaxUncompressedLength) {
    throw ELzrw1Exception(Format("Lzrw1 compression : the input of %d bytes is above the limit of %d bytes !",
                                 {length, kMaxUncompressedLength}));
  }
  ByteWriter header;
  header.Raw(mode == TCompressMode::Fast ? kFastSignature : kGoodSignature);
  header.I32(static_cast<std::int32_t>(length));
  WriteAll(output, header.Data());
  const std::int64_t payload = mode == TCompressMode::Fast ? CompressFast(lzr_, input, output, buffers)
                                                           : CompressGood(lzh_, input, output, buffers);
  return static_cast<std::int64_t>(header.Size()) + payload;
}

std::int64_t Tlzrw1::Decompress(Stream& input, Stream& output) {
  IoBuffers buffers(lzrw1_text::kNoBufferMemory);
  // The returned position is not needed; the call only fails early on streams that cannot report a
  // position.
  CheckPositions(input, output);
  std::array<std::uint8_t, 8> header;
  ReadExact(input, header);
  const std::span<const std::uint8_t, 4> signature(header.data(), 4);
  const bool fast = std::ranges::equal(signature, kFastSignature);
  if (!fast && !std::ranges::equal(signature, kGoodSignature)) throw ELzrw1Exception(lzrw1_text::kNoHeader);
  // Bytes 4 to 7 hold the length as a signed 32-bit little-endian value.
  const std::int64_t length = ByteReader(std::span(header).subspan(4)).I32();
  if (length < 0) {
    throw ELzrw1Exception(Format("Lzrw1 decompression : the stored length %d is negative !", {length}));
  }
  if (length > kMaxUncompressedLength) {
    throw ELzrw1Exception(Format("Lzrw1 decompression : the stored length %d is above the limit of %d bytes !",
                                 {length, kMaxUncompressedLength}));
  }
  // The coder follows the signature, not CompressMode.
  return fast ? DecompressFast(input, output, length, buffers) : DecompressGood(lzh_, input, output, length, buffers);
}

TCompressMode Tlzrw1::Advise(Stream& input) {
  IoBuffers buffers(lzrw1_text::kAdviseBuffers);
  const std::int64_t start = input.Position();
  if (start < 0) throw ELzrw1Exception(lzrw1_text::kAdviseSeek);
  const std::int64_t size = input.Size();
  if (size < 0) throw ELzrw1Exception(lzrw1_text::kAdviseSize);
  constexpr auto kBlock = static_cast<std::int64_t>(kBlockSize);
  TCompressMode advice = TCompressMode::Good;
  // Inputs under three blocks are never sampled and always get Good.
  if (size >= 3 * kBlock) {
    // Two samples, from the block boundaries at or before one third and two thirds of the input.
    std::int64_t coded = 0;
    // For 100000 bytes with 32768-byte blocks, the samples start at 32768 and 65536; because the
    // size is at least three blocks, each full-block read stays inside the input.
    for (const std::int64_t at : {size / 3, 2 * size / 3}) {
      if (!input.Seek(at / kBlock * kBlock)) throw ELzrw1Exception(lzrw1_text::kAdviseSeek);
      if (input.Read(buffers.InBlock(kBlockSize)) != kBlock) throw ELzrw1Exception(lzrw1_text::kAdviseRead);
      coded += static_cast<std::int64_t>(lzr_.Encode(buffers.InBlock(kBlockSize), buffers.Out()));
    }
    // Fast wins when the two samples together coded to less than Threshold percent of their 2 ×
    // kBlock bytes; with Threshold 40 and 32768-byte blocks, that means 26214 coded bytes or
    // fewer.
    if (coded * 100 < 2 * kBlock * Threshold) advice = TCompressMode::Fast;
  }
  // The position is restored only on this path; an exception during sampling leaves the input
  // where the sampling moved it.
  if (!input.Seek(start)) throw ELzrw1Exception(lzrw1_text::kAdviseSeek);
  return advice;
}

Bytes CompressBytes(std::span<const std::uint8_t> data, TCompressMode mode) {
  MemoryReader input(data);
  MemoryStream output;
  Tlzrw1 coder;
  coder.CompressMode = mode;
  // The byte count from Compress is not needed, since the whole output is returned.
  coder.Compress(input, output);
  return output.Take();
}

Bytes DecompressBytes(std::span<const std::uint8_t> stream) {
  MemoryReader input(stream);
  MemoryStream output;
  // A fresh coder is used each time, and the mode comes from the stream's signature.
  Tlzrw1().Decompress(input, output);
  return output.Take();
}

}  // namespace quorvel
