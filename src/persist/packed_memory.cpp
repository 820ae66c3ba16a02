/*
 * Packs bytes into a Good-mode compressed stream behind an 8-byte prefix, and unpacks such blocks.
 * Unpacking turns any failure into a report and an empty result.
 */
#include "persist/packed_memory.h"

#include <exception>

#include "persist/compressed_stream.h"
#include "persist/compression_errors.h"

namespace quorvel {
namespace {
constexpr std::size_t kPrefixSize = 8;
}  // namespace

Bytes PackMemory(std::span<const std::uint8_t> data) {
  MemoryReader input(data);
  // The output starts as 8 zero bytes and the coder writes from position 8. This leaves room for
  // the prefix, which can only be filled in after compression.
  MemoryStream output(Bytes(kPrefixSize, 0));
  output.Seek(kPrefixSize);
  Tlzrw1 coder;
  coder.CompressMode = TCompressMode::Good;
  coder.Compress(input, output);
  Bytes block = output.Take();
  ByteWriter prefix;
  prefix.I32(kPackedMemoryMarker);
  prefix.I32(static_cast<std::int32_t>(block.size()));
  // The marker and the total length overwrite the zero placeholder. The length counts the prefix
  // too: a 50-byte stream gives 58.
  std::copy(prefix.Data().begin(), prefix.Data().end(), block.begin());
  return block;
}

Bytes UnpackMemory(std::span<const std::uint8_t> block, const std::function<void(const std::string&)>& report) {
  try {
    MemoryReader input(block);
    input.Seek(kPrefixSize);
    MemoryStream output;
    Tlzrw1().Decompress(input, output);
    return output.Take();
  } catch (const ELzrw1Exception& e) {
    report(std::string("ELzrw1Exception: ") + e.what());
  } catch (const std::exception&) {
    report("Error detected!\rCompress DecompressMessgage");
  }
  return {};
}

void FreePackedMemory(Bytes& buffer) { Bytes().swap(buffer); }

}  // namespace quorvel
